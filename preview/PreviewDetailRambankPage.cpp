// CPreviewDetailRambankPage: the bank grid, the viewer cells, the report and the priority.
#include "preview/PreviewDetailRambankPage.h"

#include "docbase/EditorContext.h"
#include "docbase/Project.h"
#include "platform/DataExchange.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewSession.h"
#include "preview/VideoBanks.h"
#include "preview/VramBankAssignment.h"
#include "preview/VramReport.h"
#include "res/PreviewRambankPageIds.h"

// Shows which use each video RAM bank A-G has in the current setup, colours the bank grid and
// viewer cells to match, and writes the VRAM report. No setup is held here: each method fetches
// the current document's setup again and does without it when there is none. The view drives the
// page through the store, show, reset, enable and refresh hooks. A click on a priority button goes
// the other way, through the view, which stores the choice, has the banks assigned again and shows
// the outcome. The assignment has to come before the colouring and the report, since both read the
// bank states it leaves in the setup.
IMPLEMENT_DYNAMIC(CPreviewDetailRambankPage, CPreviewDetailPage)

BEGIN_MESSAGE_MAP(CPreviewDetailRambankPage, CPreviewDetailPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PREVIEW_DETAILS_A, IDC_PREVIEW_DETAILS_G,
                     &CPreviewDetailRambankPage::OnDetails)
    ON_BN_CLICKED(IDC_PREVIEW_BG_PRIORITY, &CPreviewDetailRambankPage::OnPriority)
    ON_BN_CLICKED(IDC_PREVIEW_OBJ_PRIORITY, &CPreviewDetailRambankPage::OnPriority)
END_MESSAGE_MAP()

namespace {

// Per bank A-G, the radio and cell of each use column the bank allows.
const int kRadioIds[CPreviewDetailRambankPage::BankCount][CPreviewDetailRambankPage::UseColumnCount] = {
    {IDC_PREVIEW_RADIO_A0, IDC_PREVIEW_RADIO_A1, 0, 0},
    {IDC_PREVIEW_RADIO_B0, IDC_PREVIEW_RADIO_B1, 0, 0},
    {IDC_PREVIEW_RADIO_C0, 0, 0, 0},
    {IDC_PREVIEW_RADIO_D0, 0, 0, 0},
    {IDC_PREVIEW_RADIO_E0, IDC_PREVIEW_RADIO_E1, IDC_PREVIEW_RADIO_E2, 0},
    {IDC_PREVIEW_RADIO_F0, IDC_PREVIEW_RADIO_F1, IDC_PREVIEW_RADIO_F2, IDC_PREVIEW_RADIO_F3},
    {IDC_PREVIEW_RADIO_G0, IDC_PREVIEW_RADIO_G1, IDC_PREVIEW_RADIO_G2, IDC_PREVIEW_RADIO_G3},
};
// The zeros must stand in the same places as in kRadioIds: the loops test only the radio table for
// a use the bank lacks and then take the cell for granted.
const int kCellIds[CPreviewDetailRambankPage::BankCount][CPreviewDetailRambankPage::UseColumnCount] = {
    {IDC_PREVIEW_CELL_A0, IDC_PREVIEW_CELL_A1, 0, 0},
    {IDC_PREVIEW_CELL_B0, IDC_PREVIEW_CELL_B1, 0, 0},
    {IDC_PREVIEW_CELL_C0, 0, 0, 0},
    {IDC_PREVIEW_CELL_D0, 0, 0, 0},
    {IDC_PREVIEW_CELL_E0, IDC_PREVIEW_CELL_E1, IDC_PREVIEW_CELL_E2, 0},
    {IDC_PREVIEW_CELL_F0, IDC_PREVIEW_CELL_F1, IDC_PREVIEW_CELL_F2, IDC_PREVIEW_CELL_F3},
    {IDC_PREVIEW_CELL_G0, IDC_PREVIEW_CELL_G1, IDC_PREVIEW_CELL_G2, IDC_PREVIEW_CELL_G3},
};
// Bits of the mask that the view hands to its pages in turn, so a page tests for its own bits and
// ignores the rest. The first covers the priority choice, the second the radios and sizes of the
// bank rows, which this page shows but does not store.
const UINT kSectionVramOptimisation = 0x20, kSectionBankRows = 0x40;

// The use of bank in setup; 0 for a bank the setup lacks.
int UseOf(const CPreviewDetail& setup, int bank)
{
    // The use is one more than its grid column, so 0 matches no column and a bank the setup lacks
    // leaves its whole row idle.
    const CPreviewVramItem* vram = setup.m_rambank.GetVram(bank);
    return vram != nullptr ? CVideoBanks::GetUse(vram->GetState()) : BankUseNone;
}

// The running program's preview link, nullptr outside the program.
CPreviewLink* GetLink() { return GetPreviewLink(); }

// The text the report and the lists show for a file.
CString DisplayName(const CString& path)
{
    // The unset name is shown as a single blank instead of being sent through the project's path
    // handling.
    if (IsUnsetFileName(path))
        return CString(" ");
    // Without an open project there is nothing to shorten the path against, so it is shown as it
    // is.
    const CProject* project = EditorProject();
    return project != nullptr ? project->GetDisplayPath(path, TRUE) : path;
}

}  // namespace

CPreviewDetailRambankPage::CPreviewDetailRambankPage(CWnd* pView)
    : CPreviewDetailPage(IDD_PREVIEW_RAMBANK_PAGE, pView)
{}

int CPreviewDetailRambankPage::GetRadioId(int bank, int column)
{
    // 0 stands both for an index outside the grid and for a use the bank does not allow. Bank 2
    // with column 1 gives 0, while bank 4 with column 2 gives IDC_PREVIEW_RADIO_E2.
    return bank >= 0 && bank < BankCount && column >= 0 && column < UseColumnCount ? kRadioIds[bank][column]
                                                                                   : 0;
}

int CPreviewDetailRambankPage::GetCellId(int bank, int column)
{
    return bank >= 0 && bank < BankCount && column >= 0 && column < UseColumnCount ? kCellIds[bank][column]
                                                                                   : 0;
}

// The pointer leads into the current document, so callers fetch it for each task and do not keep
// it; it is null when no document is shown.
CPreviewDetail* CPreviewDetailRambankPage::GetDetail() const
{
    CPreviewDoc* doc = GetCurrentDocument();
    return doc != nullptr ? &doc->GetDetail() : nullptr;
}

BOOL CPreviewDetailRambankPage::OnInitDialog()
{
    // The grid is attached by hand because many of its slots have no control; the row heads, sizes
    // and buttons are attached in DoDataExchange.
    for (int bank = 0; bank < BankCount; ++bank) {
        for (int column = 0; column < UseColumnCount; ++column)
            if (kRadioIds[bank][column] != 0) {
                // The control arrays are indexed by column and then bank, the id tables by bank
                // and then column.
                m_radios[column][bank].SubclassDlgItem(kRadioIds[bank][column], this);
                m_cells[column][bank].SubclassDlgItem(kCellIds[bank][column], this);
            }
        m_viewerCells[bank].SubclassDlgItem(IDC_PREVIEW_VIEWER_A + bank, this);
    }
    // The base's initialisation runs the data exchange that attaches m_report, so the font can be
    // set only after it.
    CPreviewDetailPage::OnInitDialog();
    // The report's columns line up only in a fixed-pitch face; where the named face is
    // missing the system picks another fixed-pitch one.
    LOGFONT face = {};
    // CreatePointFontIndirect takes the height in tenths of a point, so 90 is 9 points.
    face.lfHeight = 90;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpynA(face.lfFaceName, "MS Gothic", LF_FACESIZE);
    m_reportFont.CreatePointFontIndirect(&face);
    // The control uses the font without owning it, which is why the font is a member and lives as
    // long as the page.
    m_report.SetFont(&m_reportFont, TRUE);
    for (int column = 0; column < UseColumnCount; ++column)
        for (int bank = 0; bank < BankCount; ++bank)
            if (kRadioIds[bank][column] != 0) {
                m_radios[column][bank].SetBackColor(clrBankIdle);
                m_cells[column][bank].SetBackColor(clrBankIdle);
            }
    for (CColorStatic& cell : m_viewerCells)
        cell.SetBackColor(clrViewerOff);
    return TRUE;
}

void CPreviewDetailRambankPage::DoDataExchange(CDataExchange* pDX)
{
    CPreviewDetailPage::DoDataExchange(pDX);
    for (int bank = 0; bank < BankCount; ++bank) {
        // The ids of each kind must run without a gap from A to G, since the bank number is simply
        // added to the first. The button range in the message map relies on the same order.
        DDX_Control(pDX, IDC_PREVIEW_ROW_A + bank, m_rowHeads[bank]);
        DDX_Control(pDX, IDC_PREVIEW_SIZE_A + bank, m_sizeTexts[bank]);
        DDX_Control(pDX, IDC_PREVIEW_DETAILS_A + bank, m_detailsButtons[bank]);
    }
    DDX_Control(pDX, IDC_PREVIEW_VRAM_REPORT, m_report);
    DDX_Control(pDX, IDC_PREVIEW_VRAM_OPTIMIZATION, m_optimisationGroup);
    DDX_Control(pDX, IDC_PREVIEW_BG_PRIORITY, m_bgPriority);
    DDX_Control(pDX, IDC_PREVIEW_OBJ_PRIORITY, m_objPriority);
}

BOOL CPreviewDetailRambankPage::PreTranslateMessage(MSG* pMsg)
{
    // Key-downs, F10 included, are left unhandled here so that the page's own dialog navigation
    // does not swallow them before the view sees them.
    if (pMsg->message == WM_KEYDOWN)
        return FALSE;
    return CPreviewDetailPage::PreTranslateMessage(pMsg);
}

void CPreviewDetailRambankPage::OnDetails(UINT id) { ShowBankDetails((int)(id - IDC_PREVIEW_DETAILS_A)); }

// Both priority buttons lead here. Which one was clicked need not be known, because the store
// reads the state of the OBJ button.
void CPreviewDetailRambankPage::OnPriority()
{
    CPreviewDetailView* view = GetView();
    if (view == nullptr)
        return;
    // The order matters: the new priority must be in the setup before the banks are assigned
    // again, and the rows are shown last so that they carry the new assignment.
    view->StoreSections(kSectionVramOptimisation);
    view->RefreshDerivedViews();
    view->ShowSections(kSectionVramOptimisation | kSectionBankRows);
}

// Returns 0 without a document, otherwise the assignment's own result. RefreshDerivedViews drops
// that result and reads the banks from the setup.
int CPreviewDetailRambankPage::AssignVramBanks()
{
    CPreviewDetail* setup = GetDetail();
    if (setup == nullptr)
        return 0;
    // The viewer tells which banks another tool holds; a failed connection is not reported.
    if (CPreviewLink* link = GetLink())
        link->EnsureStream(TRUE, FALSE);
    return CVramBankAssignment(*setup).AssignVramBanks(0);
}

void CPreviewDetailRambankPage::ShowBankDetails(int bank)
{
    CPreviewDetail* setup = GetDetail();
    if (setup == nullptr)
        return;
    // The mark is set in the setup first, because the report is built from the setup alone.
    MarkBankForDetails(setup->m_rambank, bank);
    UpdateVramReport();
}

void CPreviewDetailRambankPage::UpdateVramReport()
{
    const CPreviewDetail* setup = GetDetail();
    if (setup == nullptr || m_report.GetSafeHwnd() == nullptr)
        return;
    m_report.SetWindowText(BuildVramReport(*setup, DisplayName));
}

void CPreviewDetailRambankPage::ColourBankGrid()
{
    const CPreviewDetail* setup = GetDetail();
    if (setup == nullptr || GetSafeHwnd() == nullptr)
        return;
    for (int bank = 0; bank < BankCount; ++bank) {
        const int use = UseOf(*setup, bank);
        for (int column = 0; column < UseColumnCount; ++column) {
            if (kRadioIds[bank][column] == 0)
                continue;
            // Column 0 stands for use 1: a bank with use 2 lights column 1 and turns its other
            // columns idle. A use whose column the bank lacks lights nothing.
            const CColorSpec& colour = use == column + 1 ? clrBankInUse : clrBankIdle;
            m_cells[column][bank].SetBackColor(colour);
            m_radios[column][bank].SetBackColor(colour);
        }
    }
}

void CPreviewDetailRambankPage::ColourViewerSettingCells()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const CPreviewDetail* setup = GetDetail();
    CPreviewLink* link = GetLink();
    const bool open = link != nullptr && link->EnsureStream(FALSE, FALSE);
    for (int bank = 0; bank < BankCount; ++bank) {
        const bool reserved = setup != nullptr && UseOf(*setup, bank) == BankUse3D;
        // A closed connection outranks the use, so a bank used for 3D still gets the off colour
        // until the stream is open. Without a setup no bank counts as reserved.
        m_viewerCells[bank].SetBackColor(!open ? clrViewerOff : reserved ? clrViewer3D : clrViewer2D);
    }
}

void CPreviewDetailRambankPage::SetViewerCellText(int bank, UINT textId)
{
    if (bank < 0 || bank >= BankCount || m_viewerCells[bank].GetSafeHwnd() == nullptr)
        return;
    CString text;
    text.LoadString(textId);
    m_viewerCells[bank].SetWindowText(text);
    m_viewerCells[bank].InvalidateRect(nullptr, TRUE);
}

void CPreviewDetailRambankPage::StorePageSections(UINT mask, int, BOOL)
{
    CPreviewDetail* setup = GetDetail();
    // A store of other sections must leave the priority alone, as the same call reaches the other
    // pages too.
    if (setup == nullptr || GetSafeHwnd() == nullptr || (mask & kSectionVramOptimisation) == 0)
        return;
    // The OBJ button alone decides; the BG button is shown as its opposite. With OBJ unchecked the
    // second argument is 0 and the state bit is cleared.
    const bool objPriority = m_objPriority.GetCheck() == BST_CHECKED;
    setup->m_rambank.ModifyState(CPreviewRambankItem::StateObjPriority,
                                 objPriority ? CPreviewRambankItem::StateObjPriority : 0);
}

void CPreviewDetailRambankPage::ShowPageSections(UINT mask, int, BOOL)
{
    const CPreviewDetail* setup = GetDetail();
    if (setup == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (mask & kSectionVramOptimisation) {
        const bool objPriority = setup->m_rambank.HasState(CPreviewRambankItem::StateObjPriority);
        m_bgPriority.SetCheck(objPriority ? BST_UNCHECKED : BST_CHECKED);
        m_objPriority.SetCheck(objPriority ? BST_CHECKED : BST_UNCHECKED);
    }
    if (mask & kSectionBankRows) {
        for (int bank = 0; bank < BankCount; ++bank) {
            const int use = UseOf(*setup, bank);
            for (int column = 0; column < UseColumnCount; ++column)
                if (kRadioIds[bank][column] != 0)
                    m_radios[column][bank].SetCheck(use == column + 1 ? BST_CHECKED : BST_UNCHECKED);
            const CPreviewVramItem* vram = setup->m_rambank.GetVram(bank);
            m_sizeTexts[bank].SetWindowText(vram != nullptr ? FormatBankSize(*vram) : CString());
        }
        // Colours are set after the radios and from the same uses, so the checked radio and the
        // lit cell agree.
        ColourBankGrid();
    }
}

void CPreviewDetailRambankPage::ResetControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_report.SetWindowText("");
    // A fresh setup favours the BG layer until its own choice is shown.
    m_bgPriority.SetCheck(BST_CHECKED);
    m_objPriority.SetCheck(BST_UNCHECKED);
    // A default bank item supplies the size text of an empty row, so reset rows are worded by the
    // same formatter as filled ones.
    const CPreviewVramItem empty;
    for (int bank = 0; bank < BankCount; ++bank) {
        for (int column = 0; column < UseColumnCount; ++column)
            if (kRadioIds[bank][column] != 0) {
                m_radios[column][bank].SetCheck(BST_UNCHECKED);
                m_radios[column][bank].SetBackColor(clrBankIdle);
                m_cells[column][bank].SetBackColor(clrBankIdle);
            }
        SetViewerCellText(bank, IDS_PREVIEW_VIEWER_OFF);
        m_viewerCells[bank].SetBackColor(clrViewerOff);
        m_sizeTexts[bank].SetWindowText(FormatBankSize(empty));
    }
}

// The radios and viewer cells are not touched; only the details buttons, the report and the two
// priority buttons follow enable.
void CPreviewDetailRambankPage::EnableControls(BOOL enable)
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (CButton& button : m_detailsButtons)
        button.EnableWindow(enable);
    m_report.EnableWindow(enable);
    m_bgPriority.EnableWindow(enable);
    m_objPriority.EnableWindow(enable);
}

// The banks are assigned first, since the grid and the report would otherwise show the previous
// assignment.
void CPreviewDetailRambankPage::RefreshDerivedViews()
{
    AssignVramBanks();
    ColourBankGrid();
    UpdateVramReport();
}

// Only redraws from the setup: showing a document does not assign its banks again.
void CPreviewDetailRambankPage::OnDocumentShown()
{
    ColourBankGrid();
    UpdateVramReport();
}

void CPreviewDetailRambankPage::ShowViewerBankUsage() { ColourViewerSettingCells(); }
