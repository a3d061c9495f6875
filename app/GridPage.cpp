// CGridPage: the grid, guide, image-frame and centre-line options of the editor windows.
#include "app/GridPage.h"

#include "app/OptionPages.h"
#include "platform/CommonDialogs.h"
#include "platform/DataExchange.h"
#include "res/OptionsIds.h"

namespace {

// The controls of one element; 0 where the element has none.
struct ElementControls {
    // The check box. The screen material grid has 0 here, so DoDataExchange leaves its switch at
    // the value the field already holds.
    int on;
    int color;
    int width, widthSpin;
    int height, heightSpin;
    // One pair of limits serves both width and height, for the spins as well as for the check in
    // DoDataExchange.
    int minSize, maxSize;
};

// One row for each element, in the order of CGridPage::Element. The row number is also the index
// into m_items, m_colorButtons and kDefaults, so a new element needs its row at the same place in
// both tables.
const ElementControls kControls[CGridPage::ElementCount] = {
    {IDC_GRID_CHR_DOT_ON, IDC_GRID_CHR_DOT_COLOR, 0, 0, 0, 0, 0, 0},
    {IDC_GRID_CHR_GRID_ON, IDC_GRID_CHR_GRID_COLOR, IDC_GRID_CHR_GRID_X, IDC_GRID_CHR_GRID_X_SPIN,
     IDC_GRID_CHR_GRID_Y, IDC_GRID_CHR_GRID_Y_SPIN, CGridPage::SizeMin, CGridPage::SizeMax},
    {IDC_GRID_CHR_GUIDE_ON, IDC_GRID_CHR_GUIDE_COLOR, IDC_GRID_CHR_GUIDE_X, IDC_GRID_CHR_GUIDE_X_SPIN,
     IDC_GRID_CHR_GUIDE_Y, IDC_GRID_CHR_GUIDE_Y_SPIN, CGridPage::SizeMin, CGridPage::SizeMax},
    {0, IDC_GRID_SCR_MATERIAL_COLOR, IDC_GRID_SCR_MATERIAL_X, IDC_GRID_SCR_MATERIAL_X_SPIN,
     IDC_GRID_SCR_MATERIAL_Y, IDC_GRID_SCR_MATERIAL_Y_SPIN, CGridPage::SizeMin, CGridPage::SizeMax},
    {IDC_GRID_SCR_CHAR_ON, IDC_GRID_SCR_CHAR_COLOR, IDC_GRID_SCR_CHAR_X, IDC_GRID_SCR_CHAR_X_SPIN,
     IDC_GRID_SCR_CHAR_Y, IDC_GRID_SCR_CHAR_Y_SPIN, CGridPage::SizeMin, CGridPage::SizeMax},
    {IDC_GRID_SCR_GUIDE_ON, IDC_GRID_SCR_GUIDE_COLOR, IDC_GRID_SCR_GUIDE_X, IDC_GRID_SCR_GUIDE_X_SPIN,
     IDC_GRID_SCR_GUIDE_Y, IDC_GRID_SCR_GUIDE_Y_SPIN, CGridPage::SizeMin, CGridPage::SizeMax},
    {IDC_GRID_SCR_FRAME_ON, IDC_GRID_SCR_FRAME_COLOR, IDC_GRID_SCR_FRAME_W, IDC_GRID_SCR_FRAME_W_SPIN,
     IDC_GRID_SCR_FRAME_H, IDC_GRID_SCR_FRAME_H_SPIN, CGridPage::FrameSizeMin, CGridPage::FrameSizeMax},
    {IDC_GRID_CELL_GRID_ON, IDC_GRID_CELL_GRID_COLOR, IDC_GRID_CELL_GRID_X, IDC_GRID_CELL_GRID_X_SPIN,
     IDC_GRID_CELL_GRID_Y, IDC_GRID_CELL_GRID_Y_SPIN, CGridPage::SizeMin, CGridPage::SizeMax},
    {IDC_GRID_CELL_DOT_ON, IDC_GRID_CELL_DOT_COLOR, 0, 0, 0, 0, 0, 0},
    {IDC_GRID_CELL_GUIDE_ON, IDC_GRID_CELL_GUIDE_COLOR, IDC_GRID_CELL_GUIDE_X, IDC_GRID_CELL_GUIDE_X_SPIN,
     IDC_GRID_CELL_GUIDE_Y, IDC_GRID_CELL_GUIDE_Y_SPIN, CGridPage::SizeMin, CGridPage::SizeMax},
    {IDC_GRID_CELL_FRAME_ON, IDC_GRID_CELL_FRAME_COLOR, IDC_GRID_CELL_FRAME_W, IDC_GRID_CELL_FRAME_W_SPIN,
     IDC_GRID_CELL_FRAME_H, IDC_GRID_CELL_FRAME_H_SPIN, CGridPage::FrameSizeMin, CGridPage::FrameSizeMax},
    {IDC_GRID_CENTER_ON, IDC_GRID_CENTER_COLOR, 0, 0, 0, 0, 0, 0},
};

// Rows follow the same order as kControls. The dot grids and the centre line have no size edits,
// so their width and height of 1 are never exchanged with a control.
const CGridPage::Item kDefaults[CGridPage::ElementCount] = {
    {1, RGB(0, 128, 0), 1, 1},      // character dot grid
    {1, RGB(0, 255, 0), 1, 1},      // character grid
    {1, RGB(0, 255, 255), 8, 8},    // character guide
    {0, RGB(0, 255, 0), 8, 8},      // screen material grid
    {1, RGB(0, 128, 0), 1, 1},      // screen character grid
    {1, RGB(0, 255, 255), 8, 8},    // screen guide
    {1, RGB(255, 255, 0), 32, 24},  // screen image frame
    {1, RGB(0, 255, 0), 1, 1},      // cell grid
    {1, RGB(0, 128, 0), 1, 1},      // cell dot grid
    {0, RGB(0, 255, 255), 8, 8},    // cell guide
    {1, RGB(255, 255, 0), 32, 24},  // cell image frame
    {1, RGB(255, 0, 0), 1, 1},      // centre line
};

// The location edits of the two image frames and their spins.
struct LocationControls {
    int x, xSpin, y, ySpin;
    // The two frames differ in their limits: the screen frame starts at 0 or above, while the cell
    // frame may also lie at negative positions, from -511 to 512.
    int minValue, maxValue;
};
const LocationControls kScrFrameLocation = {IDC_GRID_SCR_FRAME_X,           IDC_GRID_SCR_FRAME_X_SPIN,
                                            IDC_GRID_SCR_FRAME_Y,           IDC_GRID_SCR_FRAME_Y_SPIN,
                                            CGridPage::ScrFrameLocationMin, CGridPage::ScrFrameLocationMax};
const LocationControls kCellFrameLocation = {
    IDC_GRID_CELL_FRAME_X,      IDC_GRID_CELL_FRAME_X_SPIN,      IDC_GRID_CELL_FRAME_Y,
    IDC_GRID_CELL_FRAME_Y_SPIN, CGridPage::CellFrameLocationMin, CGridPage::CellFrameLocationMax};

void SetSpinPos(CWnd* page, int nIDSpin, int value)
{
    // An id without a control is skipped, which lets OnReset run over the whole table, including
    // rows whose spin ids are 0.
    HWND spin = ::GetDlgItem(page->GetSafeHwnd(), nIDSpin);
    if (spin != nullptr)
        ::SendMessageA(spin, UDM_SETPOS32, 0, (LPARAM)value);
}

void EnableControl(CWnd* page, int id, BOOL enable)
{
    HWND control = ::GetDlgItem(page->GetSafeHwnd(), id);
    if (control != nullptr)
        ::EnableWindow(control, enable);
}

// Exchanges a magnification (1 to 15) with its list, whose entries are the values.
void ExchangeMagnification(CDataExchange* pDX, int nIDC, int& magnification)
{
    // The list counts from 0 and its entries from 1, so magnification 8 is shown by selecting
    // index 7, and index 7 is read back as 8.
    int index = magnification - 1;
    DDX_CBIndex(pDX, nIDC, index);
    // With nothing selected the index is -1; the old magnification then stays instead of becoming
    // 0, which is outside its range.
    if (pDX->m_bSaveAndValidate && index >= 0)
        magnification = index + 1;
}

}  // namespace

// The fields hold valid values from the start, so the page can be shown even when the caller sets
// none of them.
CGridPage::CGridPage() : CPropertyPage(IDD_OPTION_GRID) { SetDefaults(); }

void CGridPage::SetDefaults()
{
    for (int i = 0; i < ElementCount; ++i)
        m_items[i] = kDefaults[i];
    m_chrDotMagnification = MagnificationDefault;
    m_cellDotMagnification = MagnificationDefault;
    m_scrFrameX = 0;
    m_scrFrameY = 0;
    m_cellFrameX = -128;
    m_cellFrameY = -96;
    m_centerLineAlways = 1;
    m_dottedLines = 1;
}

BOOL CGridPage::OnInitDialog()
{
    // The lists must be filled before the base class call below, whose data exchange selects an
    // entry by index; in an empty list there would be nothing to select.
    for (int id : {IDC_GRID_CHR_DOT_MAG, IDC_GRID_CELL_DOT_MAG}) {
        for (int value = 1; value <= MagnificationCount; ++value) {
            CString text;
            text.Format("%d", value);
            SendDlgItemMessage(id, CB_ADDSTRING, 0, (LPARAM)(const char*)text);
        }
    }
    for (const ElementControls& controls : kControls) {
        // The spins get the same limits that DoDataExchange checks, so that stepping with the
        // arrows stays within what validation accepts.
        SetSpinRange(this, controls.widthSpin, controls.minSize, controls.maxSize);
        SetSpinRange(this, controls.heightSpin, controls.minSize, controls.maxSize);
    }
    for (const LocationControls* location : {&kScrFrameLocation, &kCellFrameLocation}) {
        SetSpinRange(this, location->xSpin, location->minValue, location->maxValue);
        SetSpinRange(this, location->ySpin, location->minValue, location->maxValue);
    }
    const BOOL result = CPropertyPage::OnInitDialog();
    // Both updates have to follow the base call: its data exchange attaches the colour buttons to
    // their windows and sets the check boxes that UpdateEnabledStates reads.
    UpdateColorButtons();
    UpdateEnabledStates();
    return result;
}

void CGridPage::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < ElementCount; ++i) {
        const ElementControls& controls = kControls[i];
        Item& item = m_items[i];
        // The buttons are only attached here. Their colours are not part of the exchange:
        // UpdateColorButtons shows them and OnCommand changes them.
        DDX_Control(pDX, controls.color, m_colorButtons[i]);
        if (controls.on != 0)
            DDX_Check(pDX, controls.on, item.on);
        // Every size pair is checked, the hidden ones too.
        if (controls.width != 0) {
            // Each check has to follow its own DDX_Text directly, because a failing check returns
            // the focus to the control exchanged last. A grid width of 40, for example, fails
            // against 1 to 32 and ends the exchange there.
            DDX_Text(pDX, controls.width, item.width);
            DDV_MinMaxInt(pDX, item.width, controls.minSize, controls.maxSize);
            DDX_Text(pDX, controls.height, item.height);
            DDV_MinMaxInt(pDX, item.height, controls.minSize, controls.maxSize);
        }
        // The frame positions are handled within the loop, right after their sizes, so that wrong
        // entries are reported in the order of the elements.
        if (i == ScrFrame) {
            DDX_Text(pDX, kScrFrameLocation.x, m_scrFrameX);
            DDV_MinMaxInt(pDX, m_scrFrameX, ScrFrameLocationMin, ScrFrameLocationMax);
            DDX_Text(pDX, kScrFrameLocation.y, m_scrFrameY);
            DDV_MinMaxInt(pDX, m_scrFrameY, ScrFrameLocationMin, ScrFrameLocationMax);
        } else if (i == CellFrame) {
            DDX_Text(pDX, kCellFrameLocation.x, m_cellFrameX);
            DDV_MinMaxInt(pDX, m_cellFrameX, CellFrameLocationMin, CellFrameLocationMax);
            DDX_Text(pDX, kCellFrameLocation.y, m_cellFrameY);
            DDV_MinMaxInt(pDX, m_cellFrameY, CellFrameLocationMin, CellFrameLocationMax);
        }
    }
    ExchangeMagnification(pDX, IDC_GRID_CHR_DOT_MAG, m_chrDotMagnification);
    ExchangeMagnification(pDX, IDC_GRID_CELL_DOT_MAG, m_cellDotMagnification);
    DDX_Check(pDX, IDC_GRID_CENTER_ALWAYS, m_centerLineAlways);
    DDX_Check(pDX, IDC_GRID_DOTTED_LINES, m_dottedLines);
}

void CGridPage::UpdateColorButtons()
{
    for (int i = 0; i < ElementCount; ++i)
        if (m_colorButtons[i].GetSafeHwnd() != nullptr)
            m_colorButtons[i].SetColors(::GetSysColor(COLOR_BTNTEXT), m_items[i].color);
}

void CGridPage::UpdateEnabledStates()
{
    const struct {
        int check;
        int sizeControls;
        const LocationControls* location;
    } frames[] = {{IDC_GRID_SCR_FRAME_ON, ScrFrame, &kScrFrameLocation},
                  {IDC_GRID_CELL_FRAME_ON, CellFrame, &kCellFrameLocation}};
    for (const auto& frame : frames) {
        // The check box itself is asked, not the field: after a click the field still holds the
        // old value until the next data exchange.
        const BOOL on = IsDlgButtonChecked(frame.check) == BST_CHECKED;
        const ElementControls& controls = kControls[frame.sizeControls];
        for (int id : {controls.width, controls.widthSpin, controls.height, controls.heightSpin,
                       frame.location->x, frame.location->xSpin, frame.location->y, frame.location->ySpin})
            EnableControl(this, id, on);
    }
    EnableControl(this, IDC_GRID_CENTER_ALWAYS, IsDlgButtonChecked(IDC_GRID_CENTER_ON) == BST_CHECKED);
}

void CGridPage::OnReset()
{
    SetDefaults();
    // This writes the defaults to the edits, lists and check boxes. Colours and spin positions are
    // outside the exchange and follow separately.
    UpdateData(FALSE);
    UpdateColorButtons();
    for (int i = 0; i < ElementCount; ++i) {
        // The spins keep positions of their own, so they are set to the new values along with the
        // edits.
        SetSpinPos(this, kControls[i].widthSpin, m_items[i].width);
        SetSpinPos(this, kControls[i].heightSpin, m_items[i].height);
    }
    SetSpinPos(this, kScrFrameLocation.xSpin, m_scrFrameX);
    SetSpinPos(this, kScrFrameLocation.ySpin, m_scrFrameY);
    SetSpinPos(this, kCellFrameLocation.xSpin, m_cellFrameX);
    SetSpinPos(this, kCellFrameLocation.ySpin, m_cellFrameY);
    // Check boxes set by the exchange send no click, so the dependent controls have to be updated
    // here.
    UpdateEnabledStates();
}

BOOL CGridPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word carries the control's id and the high word its notification code.
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_GRID_RESET) {
            OnReset();
            return TRUE;
        }
        if (id == IDC_GRID_SCR_FRAME_ON || id == IDC_GRID_CELL_FRAME_ON || id == IDC_GRID_CENTER_ON) {
            UpdateEnabledStates();
            return TRUE;
        }
        for (int i = 0; i < ElementCount; ++i) {
            // The matching row gives the element: the button of row 2 changes the colour of
            // m_items[2], the character guide.
            if (kControls[i].color != id)
                continue;
            CColorDialog dialog(m_items[i].color, CC_FULLOPEN, this);
            if (dialog.DoModal() == IDOK) {
                // The colour goes into the field at once, without waiting for a data exchange.
                // Cancelling the colour dialog leaves it as it was, and the click counts as
                // handled either way.
                m_items[i].color = dialog.GetColor();
                UpdateColorButtons();
            }
            return TRUE;
        }
    }
    // Other notifications, and clicks on controls not named above, take the base class's usual
    // way.
    return CPropertyPage::OnCommand(wParam, lParam);
}
