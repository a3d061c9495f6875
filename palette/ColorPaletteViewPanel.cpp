// CColorPaletteView: the colour edit panel of the form. With one entry selected the rows
// show its colour (5-bit red, green, blue and hue, saturation, brightness) and a change of a
// row sets that colour; with several entries selected the rows show offsets applied to all
// of them, computed from the colours taken when the selection was made. While a value is
// dragged the change is live (the document shows the grid's colours to the other editors);
// the release stores it into the document as one undo step.
#include "palette/ColorPaletteView.h"

#include "docbase/EditorContext.h"
#include "palette/ColorConversions.h"
#include "palette/ColorNotify.h"
#include "palette/ColorPaletteDockFrame.h"
#include "palette/PalDoc.h"
#include "palette/PaletteAdjust.h"
#include "platform/OpenEditEnd.h"
#include "res/resource.h"

#include <algorithm>

namespace {

// One row of the panel as the form configures it.
struct RowSetUp {
    // The ids of the row's controls, with -1 for a control the row does not have. Messages of the
    // row reach OnCmdMsg under notifyId.
    int notifyId, boxId, spinId, editId, barId;
    COLORREF endColour;
    int min, max;
};

// The order has to match the panel's row indexes, because SetUpPanel gives kRows[i] to m_rows[i]
// and the rest of the code picks rows by index. A COLORREF holds red in its lowest byte, so
// 0x000000FF is red. The limits are those for a single colour; ApplyPanelRanges changes them for
// several.
const RowSetUp kRows[CColorPaletteView::PanelRowCount] = {
    {IDN_COLOR_ROW_R, -1, IDC_COLOR_SPIN_R, IDC_COLOR_EDIT_R, IDC_COLOR_BAR_R, 0x000000FF, 0, 31},
    {IDN_COLOR_ROW_G, -1, IDC_COLOR_SPIN_G, IDC_COLOR_EDIT_G, IDC_COLOR_BAR_G, 0x0000FF00, 0, 31},
    {IDN_COLOR_ROW_B, -1, IDC_COLOR_SPIN_B, IDC_COLOR_EDIT_B, IDC_COLOR_BAR_B, 0x00FF0000, 0, 31},
    {IDN_COLOR_ROW_H, -1, IDC_COLOR_SPIN_H, IDC_COLOR_EDIT_H, IDC_COLOR_BAR_H, 0, 0, 1535},
    {IDN_COLOR_ROW_S, -1, IDC_COLOR_SPIN_S, IDC_COLOR_EDIT_S, IDC_COLOR_BAR_S, 0, 0, 255},
    {IDN_COLOR_ROW_V, -1, IDC_COLOR_SPIN_V, IDC_COLOR_EDIT_V, IDC_COLOR_BAR_V, 0, 0, 255},
    {IDN_COLOR_ROW_GRADATION, IDC_COLOR_GRADATION_BOX, -1, -1, -1, 0x00FFFFFF, 0, 31},
    {IDN_COLOR_ROW_STEP, -1, IDC_COLOR_SPIN_STEP, -1, -1, 0x00FFFFFF, -31, 31},
    {IDN_COLOR_ROW_PALETTE, -1, -1, -1, IDC_COLOR_PALETTE_NUMBER, 0x00FFFFFF, 0, 15},
};

// Label, edit and up-down of the six colour rows, centred on the rows' bars.
const int kRowControls[6][4] = {
    {IDC_COLOR_BAR_R, IDC_COLOR_LABEL_R, IDC_COLOR_EDIT_R, IDC_COLOR_SPIN_R},
    {IDC_COLOR_BAR_G, IDC_COLOR_LABEL_G, IDC_COLOR_EDIT_G, IDC_COLOR_SPIN_G},
    {IDC_COLOR_BAR_B, IDC_COLOR_LABEL_B, IDC_COLOR_EDIT_B, IDC_COLOR_SPIN_B},
    {IDC_COLOR_BAR_H, IDC_COLOR_LABEL_H, IDC_COLOR_EDIT_H, IDC_COLOR_SPIN_H},
    {IDC_COLOR_BAR_S, IDC_COLOR_LABEL_S, IDC_COLOR_EDIT_S, IDC_COLOR_SPIN_S},
    {IDC_COLOR_BAR_V, IDC_COLOR_LABEL_V, IDC_COLOR_EDIT_V, IDC_COLOR_SPIN_V},
};

// Every control of the panel, shown and enabled together.
const int kPanelControls[] = {
    IDC_COLOR_EDIT_R,     IDC_COLOR_EDIT_G,  IDC_COLOR_EDIT_B,  IDC_COLOR_EDIT_H,    IDC_COLOR_EDIT_S,
    IDC_COLOR_EDIT_V,     IDC_COLOR_LABEL_R, IDC_COLOR_LABEL_G, IDC_COLOR_LABEL_B,   IDC_COLOR_LABEL_H,
    IDC_COLOR_LABEL_S,    IDC_COLOR_LABEL_V, IDC_COLOR_SPIN_R,  IDC_COLOR_SPIN_G,    IDC_COLOR_SPIN_B,
    IDC_COLOR_SPIN_H,     IDC_COLOR_SPIN_S,  IDC_COLOR_SPIN_V,  IDC_COLOR_SPIN_STEP, IDC_COLOR_FIELD,
    IDC_COLOR_STEP_LABEL, IDC_COLOR_BAR_R,   IDC_COLOR_BAR_G,   IDC_COLOR_BAR_B,     IDC_COLOR_FIELD_FRAME,
    IDC_COLOR_BAR_H,      IDC_COLOR_BAR_S,   IDC_COLOR_BAR_V,   IDC_COLOR_KEY_H,     IDC_COLOR_KEY_S,
    IDC_COLOR_KEY_B,
};

// The rows in the red, green and blue group; the others change hue, saturation or brightness.
bool IsRgbGroup(int id)
{
    // The step row belongs here because it moves the three channels. OnPanelValue compares the
    // groups of two controls to decide whether a running live edit must be stored first.
    return id == IDN_COLOR_ROW_R || id == IDN_COLOR_ROW_G || id == IDN_COLOR_ROW_B ||
           id == IDN_COLOR_ROW_STEP;
}

// The colour field's axis mode of an HSB key (1 hue, 2 saturation, 0 brightness).
int AxisOfKey(int key)
{
    return key == 1   ? CColorPickerField::AxisHue
           : key == 2 ? CColorPickerField::AxisSaturation
                      : CColorPickerField::AxisBrightness;
}

}  // namespace

// Connects the rows and the colour field to the form's controls. A failure does not stop the loop,
// so the other rows are still set up, but m_panelReady then stays false and both
// RefreshPanelValues and OnPanelValue return without doing anything.
bool CColorPaletteView::SetUpPanel()
{
    // 16 by 16 gives one place for each of the 256 grid entries, so an entry number can index the
    // buffer directly.
    bool ok = m_workBuffer.Size(16, 16) != FALSE;
    for (int i = 0; i < PanelRowCount; ++i) {
        const RowSetUp& row = kRows[i];
        // A control missing from the form is left out of its row.
        auto present = [this](int id) { return id != -1 && GetDlgItem(id) != nullptr ? id : -1; };
        if (!m_rows[i].Init(this, row.notifyId, present(row.boxId), -1, present(row.spinId),
                            present(row.editId), present(row.barId), row.endColour, row.min, row.max, 0))
            ok = false;
    }
    m_rows[RowHue].SetHueMode(TRUE);
    m_rows[RowSaturation].SetSaturationRowsMode(TRUE);
    m_rows[RowBrightness].SetBrightnessRowsMode(TRUE);
    for (int i = RowHue; i <= RowBrightness; ++i)
        m_rows[i].SetColorModel(PanelModel());
    m_rows[RowPaletteNumber].SetBarStyle(CColorArrowExCtrl::StyleSunken |
                                         CColorArrowExCtrl::StyleRaisedArrow);
    m_rows[RowPaletteNumber].SetNumberMode(TRUE);
    m_rows[RowPaletteNumber].SetNumberEnable(1);
    if (GetDlgItem(IDC_COLOR_FIELD) != nullptr) {
        if (m_field.Attach(IDC_COLOR_FIELD, this))
            m_field.AddString("DUMMY");
        else
            ok = false;
    }
    m_field.SetModel(PanelModel());
    m_field.SetAxisMode(AxisOfKey(m_hsbKey));
    m_panelReady = ok;
    return ok;
}

void CColorPaletteView::StackPanelRows()
{
    // The bars are stacked at equal steps below the first; label, edit and up-down of each
    // row are centred on its bar.
    CWnd* first = GetDlgItem(kRowControls[0][0]);
    if (first == nullptr)
        return;
    CRect firstRect;
    first->GetWindowRect(&firstRect);
    ScreenToClient(&firstRect);
    // The step is the height of the first bar, so the bars touch. With the first bar at 10 and 20
    // high, the next ones start at 30, 50 and so on.
    const int step = firstRect.Height();
    for (int i = 0; i < 6; ++i) {
        CWnd* bar = GetDlgItem(kRowControls[i][0]);
        if (bar == nullptr)
            continue;
        const CRect rowRect(firstRect.left, firstRect.top + i * step, firstRect.right,
                            firstRect.bottom + i * step);
        // The windows are moved without a repaint, so the caller has to see to the redraw.
        bar->MoveWindow(&rowRect, FALSE);
        for (int k = 1; k < 4; ++k) {
            CWnd* control = GetDlgItem(kRowControls[i][k]);
            if (control == nullptr)
                continue;
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // A control 14 high beside a bar 20 high sits 3 below the bar's top. A control taller
            // than the bar sticks out above and below it.
            const int top = rowRect.top + (rowRect.Height() - rect.Height()) / 2;
            control->MoveWindow(rect.left, top, rect.Width(), rect.Height(), FALSE);
        }
    }
}

// Returns the caret's entry, or 0 when there is no grid, the grid fails or the number is out of
// range. The result is always a valid index, and callers use it on m_gridColors without a check of
// their own.
int CColorPaletteView::CurrentEntry()
{
    int entry = 0;
    if (HasGrid()) {
        try {
            entry = m_grid.GetSelection(0);
        } catch (COleException* e) {
            e->Delete();
        }
    }
    return entry >= 0 && entry < 256 ? entry : 0;
}

// Lists the selected entries in ascending order, each within 0 to 255. The caret's entry stands in
// when no block is selected, so the list is empty only without a document or grid, or when the
// grid cannot tell its selection.
std::vector<int> CColorPaletteView::GetSelectedEntries()
{
    std::vector<int> entries;
    if (GetCurrentPaletteDoc() == nullptr || !HasGrid())
        return entries;
    try {
        short left = 0, top = 0, right = 0, bottom = 0;
        const BOOL any = m_grid.GetSelections(&left, &top, &right, &bottom);
        const bool lineMode = m_flags[FlagEditMode] == 2 || m_flags[FlagSelectLine] != 0;
        // A block of one cell is treated like no block at all, in line mode too.
        if (!any || (left == right && top == bottom)) {
            entries.push_back(CurrentEntry());
        } else if (lineMode) {
            short start = 0, length = 0;
            if (m_grid.GetSelectLine(&start, &length)) {
                // A negative length means that the line runs backwards from its start. Start 20
                // with length -5 becomes start 16 with length 5, the entries 16 to 20.
                if (length < 0) {
                    start = (short)(start + length + 1);
                    length = (short)-length;
                }
                for (int i = 0; i < length; ++i)
                    if (start + i >= 0 && start + i < 256)
                        entries.push_back(start + i);
            }
        } else {
            for (int row = std::min(top, bottom); row <= std::max(top, bottom); ++row)
                for (int column = std::min(left, right); column <= std::max(left, right); ++column)
                    if (row >= 0 && row < 16 && column >= 0 && column < 16)
                        entries.push_back(16 * row + column);
        }
    } catch (COleException* e) {
        e->Delete();
    }
    return entries;
}

// Switches the panel between values and offsets, following m_singleColor. For several colours a
// row has to reach from the lowest to the highest value in either direction, so red runs from -31
// to 31 and hue from -1535 to 1535, with 0 for no change in the middle.
void CColorPaletteView::ApplyPanelRanges()
{
    if (m_singleColor) {
        for (int i = RowRed; i <= RowBlue; ++i)
            m_rows[i].SetRange(0, 31);
        m_rows[RowHue].SetRange(0, 1535);
        m_rows[RowSaturation].SetRange(0, 255);
        m_rows[RowBrightness].SetRange(0, 255);
        m_rows[RowStep].SetRange(-31, 31);
    } else {
        for (int i = RowRed; i <= RowBlue; ++i)
            m_rows[i].SetRange(-31, 31);
        m_rows[RowHue].SetRange(-1535, 1535);
        m_rows[RowSaturation].SetRange(-255, 255);
        m_rows[RowBrightness].SetRange(-255, 255);
        m_rows[RowStep].SetRange(-63, 63);
    }
    for (int i = RowRed; i <= RowBrightness; ++i)
        m_rows[i].SetCentred(!m_singleColor);
    m_field.SetRelative(!m_singleColor);
    const int keys[3] = {IDC_COLOR_KEY_H, IDC_COLOR_KEY_S, IDC_COLOR_KEY_B};
    const int checked = m_hsbKey == 1 ? IDC_COLOR_KEY_H : m_hsbKey == 2 ? IDC_COLOR_KEY_S : IDC_COLOR_KEY_B;
    // All three buttons are set, so exactly one ends up checked. BM_SETCHECK sends no click
    // notification, so this does not run OnHsbKey.
    for (int id : keys)
        if (CWnd* button = GetDlgItem(id))
            button->SendMessage(BM_SETCHECK, id == checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Loads the rows from the colour at the caret, or with zeros when several colours are selected,
// since the rows then hold offsets. The field comes after the rows because RefreshColorField reads
// its position from their values.
void CColorPaletteView::RefreshPanelValues()
{
    if (!m_panelReady)
        return;
    if (m_singleColor) {
        const COLORREF colour = m_gridColors[CurrentEntry()];
        m_rows[RowRed].ShowValue(ChannelBits(GetRValue(colour)));
        m_rows[RowGreen].ShowValue(ChannelBits(GetGValue(colour)));
        m_rows[RowBlue].ShowValue(ChannelBits(GetBValue(colour)));
        int h = 0, s = 0, v = 0;
        ColorToHsb(colour, PanelModel(), h, s, v);
        m_rows[RowHue].ShowValue(h);
        m_rows[RowSaturation].ShowValue(s);
        m_rows[RowBrightness].ShowValue(v);
    } else {
        for (int i = RowRed; i <= RowBrightness; ++i)
            m_rows[i].ShowValue(0);
    }
    // The step row holds a movement and no state, so it goes back to 0 in both cases.
    m_rows[RowStep].ShowValue(0);
    for (int i = RowRed; i <= RowBrightness; ++i)
        m_rows[i].Redraw();
    RefreshColorField();
    if (CWnd* swatch = GetDlgItem(IDC_COLOR_SWATCH))
        swatch->Invalidate();
}

void CColorPaletteView::RefreshColorField()
{
    if (m_field.GetSafeHwnd() == nullptr)
        return;
    const int h = m_rows[RowHue].GetValue(), s = m_rows[RowSaturation].GetValue(),
              v = m_rows[RowBrightness].GetValue();
    const int axis = m_field.GetAxisMode();
    // One component is held fixed by the axis mode, and the other two become the marker's
    // position. On the hue axis these are saturation and brightness; on the others hue runs
    // across.
    const int fixed = axis == CColorPickerField::AxisHue          ? h
                      : axis == CColorPickerField::AxisSaturation ? s
                                                                  : v;
    m_field.SetFixedValue(fixed);
    if (m_singleColor) {
        if (axis == CColorPickerField::AxisHue)
            m_field.SetMarkerByteScale(s, v);
        else
            m_field.SetMarkerHueScale(h, axis == CColorPickerField::AxisBrightness ? s : v);
    } else {
        // The centre of a relative field means no change.
        const int x = axis == CColorPickerField::AxisHue ? s + 255 : h + 1535;
        // Offsets are shifted so that they start at 0: hue from -1535..1535 to 0..3070, the others
        // from -255..255 to 0..510. An offset of 0 lands at 1535 or 255, the centre.
        const int y = (axis == CColorPickerField::AxisBrightness ? s : v) + 255;
        if (axis == CColorPickerField::AxisHue)
            m_field.SetMarkerByteScale(x, y);
        else
            m_field.SetMarkerHueScale(x, y);
    }
}

// Keeps m_gridColors and the grid control's own palettes in step. An entry out of range is
// ignored.
void CColorPaletteView::WriteGridEntry(int entry, COLORREF colour)
{
    if (entry < 0 || entry >= 256)
        return;
    // The array is written even without a grid or when the grid fails, because
    // StoreGridIntoDocument takes the colours from it.
    m_gridColors[entry] = colour;
    if (!HasGrid())
        return;
    try {
        m_grid.SetPalette((short)entry, (long)colour);
        m_grid.SetWindowsPalette((short)entry, colour);
    } catch (COleException* e) {
        e->Delete();
    }
}

// Works out the colour that a new value of control id makes from the given one. Returns false for
// a step of 0 or an unknown id and then leaves colour alone; true does not promise a different
// colour, so the caller compares.
bool CColorPaletteView::ChangeSingleColor(int id, int value, int extra, COLORREF& colour)
{
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    // Taken from the rows and not from the colour. A grey has no hue of its own, so converting
    // back would lose the hue chosen before the saturation went to 0.
    int h = m_rows[RowHue].GetValue(), s = m_rows[RowSaturation].GetValue(),
        v = m_rows[RowBrightness].GetValue();
    switch (id) {
    case IDN_COLOR_ROW_R: r = ExpandChannel(value); break;
    case IDN_COLOR_ROW_G: g = ExpandChannel(value); break;
    case IDN_COLOR_ROW_B: b = ExpandChannel(value); break;
    case IDN_COLOR_ROW_STEP:
        if (value == 0)
            return false;
        // The step is added to the 5-bit value, not to the byte, so a step of 1 moves a channel to
        // the next 5-bit level.
        r = ExpandChannel(ChannelBits(r) + value);
        g = ExpandChannel(ChannelBits(g) + value);
        b = ExpandChannel(ChannelBits(b) + value);
        break;
    case IDN_COLOR_ROW_H:
    case IDN_COLOR_ROW_S:
    case IDN_COLOR_ROW_V:
    case IDC_COLOR_FIELD: {
        // The field reports across in value and down in extra, and their meaning depends on its
        // axis mode. On the hue axis the width of 1536 is scaled to a saturation: 768 gives 128
        // and 1535 gives 255.
        if (id == IDN_COLOR_ROW_H)
            h = value;
        else if (id == IDN_COLOR_ROW_S)
            s = value;
        else if (id == IDN_COLOR_ROW_V)
            v = value;
        else if (m_field.GetAxisMode() == CColorPickerField::AxisBrightness)
            h = value, s = extra;
        else if (m_field.GetAxisMode() == CColorPickerField::AxisHue)
            s = std::min(255, value * 256 / 1536), v = extra;
        else
            h = value, v = extra;
        // The colour is brought to 5-bit channels at once, so neighbouring values of a row can
        // give the same colour.
        const COLORREF made = QuantizeColor(HsbToColor(h, s, v, PanelModel()));
        r = GetRValue(made), g = GetGValue(made), b = GetBValue(made);
        // The hue, saturation and brightness rows keep what was chosen, not what the
        // 5-bit colour converts back to.
        m_rows[RowHue].ShowValue(h);
        m_rows[RowSaturation].ShowValue(s);
        m_rows[RowBrightness].ShowValue(v);
        break;
    }
    default: return false;
    }
    colour = RGB(r, g, b);
    return true;
}

void CColorPaletteView::OnPanelValue(int id, int detail, int value, int extra)
{
    // Takes a new value from a row or the field, changes the grid, and then either shows the
    // change live or stores it. A detail of 0 means the drag is still going on, and ShowLive marks
    // the edit as running; any other detail ends it through EndLiveEdit.
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr || !m_panelReady)
        return;
    // A change of the other group first stores the running live edit.
    if (m_liveControl != 0 && IsRgbGroup(m_liveControl) != IsRgbGroup(id))
        EndLiveEdit();
    bool changed = false;
    if (m_singleColor) {
        const int entry = CurrentEntry();
        COLORREF colour = m_gridColors[entry];
        // A move that stays within the same 5-bit colour counts as no change, so it causes neither
        // a repaint of the grid nor a live update.
        if (ChangeSingleColor(id, value, extra, colour) && colour != m_gridColors[entry]) {
            WriteGridEntry(entry, colour);
            changed = true;
            // The other rows follow the colour.
            m_rows[RowRed].ShowValue(ChannelBits(GetRValue(colour)));
            m_rows[RowGreen].ShowValue(ChannelBits(GetGValue(colour)));
            m_rows[RowBlue].ShowValue(ChannelBits(GetBValue(colour)));
            // After a change of hue, saturation or brightness those rows were already set by
            // ChangeSingleColor. Converting the 5-bit colour back here would make them jump away
            // from the chosen values.
            if (IsRgbGroup(id)) {
                int h = 0, s = 0, v = 0;
                ColorToHsb(colour, PanelModel(), h, s, v);
                m_rows[RowHue].ShowValue(h);
                m_rows[RowSaturation].ShowValue(s);
                m_rows[RowBrightness].ShowValue(v);
            }
        }
    } else if (id == IDN_COLOR_ROW_STEP) {
        // Each click of the step moves every selected colour by one 5-bit step.
        if (value != 0) {
            // The step starts from the grid's current colours, so repeated clicks add up, unlike
            // the offsets below.
            for (int entry : GetSelectedEntries()) {
                const COLORREF c = m_gridColors[entry];
                WriteGridEntry(entry, RGB(ExpandChannel(ChannelBits(GetRValue(c)) + value),
                                          ExpandChannel(ChannelBits(GetGValue(c)) + value),
                                          ExpandChannel(ChannelBits(GetBValue(c)) + value)));
            }
            changed = true;
        }
    } else {
        // Offsets from the colours taken with the selection, so they never pile up.
        int dr = 0, dg = 0, db = 0, dh = 0, ds = 0, dv = 0;
        // The division is a whole number one and gives 8, so the full offset of 31 becomes 248.
        const int channelScale = 255 / 31;  // a 5-bit offset as a byte offset
        switch (id) {
        case IDN_COLOR_ROW_R: dr = value * channelScale; break;
        case IDN_COLOR_ROW_G: dg = value * channelScale; break;
        case IDN_COLOR_ROW_B: db = value * channelScale; break;
        case IDN_COLOR_ROW_H: dh = value; break;
        case IDN_COLOR_ROW_S: ds = value; break;
        case IDN_COLOR_ROW_V: dv = value; break;
        case IDC_COLOR_FIELD: {
            const int axis = m_field.GetAxisMode();
            if (axis == CColorPickerField::AxisHue) {
                // The relative field is 3071 wide for saturation as well, so the position is
                // scaled to 0..510 and then centred. The middle, 1535, gives 255 and so an offset
                // of 0; the right end, 3070, gives 510 and so 255.
                ds = std::min(510, value * 511 / 3071) - 255;
                dv = extra - 255;
            } else {
                // Hue runs across in both other modes. What runs down is saturation on the
                // brightness axis and brightness on the saturation axis.
                dh = value - 1535;
                (axis == CColorPickerField::AxisBrightness ? ds : dv) = extra - 255;
            }
            m_rows[RowHue].ShowValue(dh);
            m_rows[RowSaturation].ShowValue(ds);
            m_rows[RowBrightness].ShowValue(dv);
            break;
        }
        default: return;
        }
        for (int entry : GetSelectedEntries()) {
            // Reads the colour kept in the work buffer while the result goes to the grid. Reading
            // the grid instead would add the offset again on each move of the drag.
            COLORREF c = m_workBuffer.GetColor(entry);
            if (IsRgbGroup(id)) {
                c = AdjustColorRgb(c, dr, dg, db);
            } else {
                int h = 0, s = 0, v = 0;
                m_workBuffer.GetHsb(entry, h, s, v);
                c = AdjustColorHsb(h, s, v, dh, ds, dv);
            }
            WriteGridEntry(entry, QuantizeColor(c));
        }
        changed = true;
    }
    for (int i = RowRed; i <= RowBrightness; ++i)
        m_rows[i].Redraw();
    if (changed && HasGrid()) {
        m_grid.Invalidate();
        // Paints at once, since an ordinary paint message would wait until the mouse messages of a
        // drag are handled.
        m_grid.UpdateWindow();
    }
    if (changed)
        ShowGridInRealTime();
    // A message from the field already carries the field's own position, so only changes made in
    // the rows are passed on to it.
    if (id != IDC_COLOR_FIELD)
        RefreshColorField();
    if (CWnd* swatch = GetDlgItem(IDC_COLOR_SWATCH))
        swatch->Invalidate();
    if (detail == 0) {
        if (changed)
            ShowLive(id);
        return;
    }
    // The release (or a typed value): one undo step.
    if (m_liveControl != 0 || changed) {
        // A typed value has no live edit before it, and EndLiveEdit stores only while
        // m_liveControl is not 0. A release without a further change still gets here when a drag
        // is waiting to be stored.
        m_liveControl = id;
        EndLiveEdit();
    }
}

// Marks the edit as running under the control's id and tells the palette users. The document's
// colours are not written here; that waits for EndLiveEdit.
void CColorPaletteView::ShowLive(int id)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr)
        return;
    m_liveControl = id;
    doc->SetLiveEditFlag(true);
    doc->SetLiveView(m_dockingWindowId, false);
    NotifyPaletteUsers();
}

// Stores a running live edit as one undo step. It does nothing when none is running, so commands
// call it first without asking. It must run while the edited document and palette are still the
// current ones.
void CColorPaletteView::EndLiveEdit()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (m_liveControl == 0 || doc == nullptr) {
        m_liveControl = 0;
        return;
    }
    // Cleared before the store, so that a call which comes back here from the steps below finds
    // nothing to store a second time.
    m_liveControl = 0;
    StoreGridIntoDocument(true);
    doc->SetLiveEditFlag(false);
    doc->CopyColorsToAlternate();
    NotifyPaletteUsers();
    // Several colours: the next offsets start from the stored colours.
    if (!m_singleColor)
        OnGridSelectionChanged(TRUE);
}

void CColorPaletteView::StoreGridIntoDocument(bool undo)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr)
        return;
    const int kind = doc->GetPaletteType();
    // The undo step is taken before the first SetColor, while the document still holds the old
    // colours. During a live edit only the grid changes, so these are the colours from before the
    // drag.
    if (undo)
        doc->PushUndo(kind == 2 ? m_extendedPalette : 0);
    // A document without a width is treated as 16 wide, which also keeps the divisions below from
    // dividing by zero. With a width of 16, entry 35 goes to column 3 of row 2.
    const int width = doc->GetWidth() > 0 ? doc->GetWidth() : 16;
    for (int i = 0; i < 256; ++i) {
        if (kind == 0)
            doc->SetColor(i % width, i / width, m_gridColors[i]);
        else if (kind == 1)
            doc->SetColor(i, 0, m_gridColors[i]);
        else if (kind == 2)
            doc->SetColor(i, m_extendedPalette, m_gridColors[i]);
        else
            doc->SetColor(i % width, i / width, m_gridColors[i]);
    }
    doc->SetModifiedFlag(TRUE);
    doc->CopyColorsToAlternate();
    for (int id : {FirstColorPaletteViewId, SecondColorPaletteViewId}) {
        IPaletteDocViews* views = GetPaletteDocViews(id);
        if (views == nullptr)
            continue;
        // This view's grid is where the colours came from, so only the other window reloads, while
        // both refresh their entry for the document.
        if (views != static_cast<IPaletteDocViews*>(this))
            views->ReloadGridIfShown(doc);
        views->RefreshPaletteDocEntry(doc);
    }
}

// Puts 256 colours into the grid and, with commit, into the document as one undo step. Without
// commit the change is only shown. The array must hold all 256 entries, including those that stay
// the same.
void CColorPaletteView::StoreGridColors(const DWORD* colours, bool commit, bool refreshUsers)
{
    if (colours == nullptr)
        return;
    // This fills m_gridColors, which StoreGridIntoDocument reads afterwards, so it has to come
    // before the store.
    for (int i = 0; i < 256; ++i)
        WriteGridEntry(i, colours[i]);
    if (HasGrid()) {
        m_grid.Invalidate();
        m_grid.UpdateWindow();
    }
    ShowGridInRealTime();
    if (!commit)
        return;
    StoreGridIntoDocument(true);
    NotifyPaletteChanged(refreshUsers, true);
}

void CColorPaletteView::ShowGridInRealTime()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr || m_flags[FlagRealTime] == 0)
        return;
    // The live view belongs to this docking window's id, so the other window's setting is left
    // alone.
    doc->SetLiveView(m_dockingWindowId, true);
    NotifyPaletteUsers();
}

void CColorPaletteView::NotifyPaletteUsers() { NotifyPaletteChanged(true, true); }

void CColorPaletteView::NotifyPaletteChanged(bool refreshUsers, bool resend)
{
    IEditorShell* shell = EditorShell();
    if (refreshUsers && shell != nullptr)
        shell->RefreshPaletteUsers();

    CPalDoc* doc = GetCurrentPaletteDoc();
    // The busy flag stops the resend from starting again if it leads back to this method on the
    // same view.
    if (!resend || doc == nullptr || m_resendBusy)
        return;
    IDocumentWindowServices* windows = EditorDocumentWindows();
    if (windows == nullptr)
        return;
    m_resendBusy = true;
    const bool extended = doc->GetPaletteType() == 2;
    // Only an extended document names the palette to show; the other types pass -1.
    windows->ResendPaletteToPreview(doc, extended ? 8192 : 512, extended ? m_extendedPalette : -1);
    m_resendBusy = false;
}

void CColorPaletteView::ShowPanel()
{
    const bool shown = GetCurrentPaletteDoc() != nullptr;
    // Without a document the panel is hidden but its flag is kept, so it comes back with the next
    // document.
    const bool panel = shown && m_flags[FlagEditPanel] != 0;
    for (int id : kPanelControls) {
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(panel ? SW_SHOWNA : SW_HIDE);
            control->EnableWindow(panel);
        }
    }
    if (HasGrid() && (m_grid.IsWindowEnabled() != FALSE) != shown) {
        // The grid draws its empty look ("no palette") while disabled; it is not repainted
        // by the change of state alone, and would keep the last document's colours.
        m_grid.EnableWindow(shown);
        m_grid.Invalidate();
    }
    // Without a document the swatch's colour number is no one's.
    if (!shown)
        if (CWnd* hex = GetDlgItem(IDC_COLOR_SWATCH_TEXT))
            hex->SetWindowText("");
    if (CComboBox* combo = GetPaletteDocCombo())
        combo->EnableWindow(shown);
    // The form folds at the measured size of the panels shown.
    ApplyDockLayout();
    Invalidate();
}

void CColorPaletteView::OnToggleEditPanel()
{
    // Stores a running drag before the controls that made it are hidden or shown.
    EndLiveEdit();
    if (GetCurrentPaletteDoc() == nullptr)
        return;
    m_flags[FlagEditPanel] = m_flags[FlagEditPanel] ? 0 : 1;
    ShowPanel();
    OnGridSelectionChanged(TRUE);
}

void CColorPaletteView::OnUpdateToggleEditPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCurrentPaletteDoc() != nullptr);
    pCmdUI->SetCheck(m_flags[FlagEditPanel] != 0);
}

void CColorPaletteView::OnHsbKey(UINT id)
{
    // The same codes are read by AxisOfKey and ApplyPanelRanges: 1 for hue, 2 for saturation and 0
    // for brightness. The refresh at the end places the field's marker for the new axis.
    m_hsbKey = id == IDC_COLOR_KEY_H ? 1 : id == IDC_COLOR_KEY_S ? 2 : 0;
    m_field.SetAxisMode(AxisOfKey(m_hsbKey));
    OnGridSelectionChanged(TRUE);
}

BOOL CColorPaletteView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // MFC sends WM_NOTIFY through here with the message in the high word of nCode. A null
    // pHandlerInfo means that the message is to be handled and not just looked up.
    if (pHandlerInfo == nullptr && HIWORD((DWORD)nCode) == WM_NOTIFY && pExtra != nullptr) {
        AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(pExtra);
        const NMHDR* header = notify->pNMHDR;
        // The record is larger than a plain NMHDR, so its further fields are read only after the
        // id and the code have matched.
        const auto* record = reinterpret_cast<const NMCOLORCTRL*>(header);
        const int id = (int)nID;
        if (header != nullptr && header->code == ColorNotifyValue &&
            (id == IDC_COLOR_FIELD || (id >= IDN_COLOR_ROW_R && id <= IDN_COLOR_ROW_GRADATION))) {
            // The gradation row's message is answered but changes no colour.
            if (id != IDN_COLOR_ROW_GRADATION)
                OnPanelValue(id, record->detail, record->value, record->extra);
            if (notify->pResult)
                *notify->pResult = 1;
            return TRUE;
        }
        if (header != nullptr && id == IDN_COLOR_ROW_PALETTE &&
            (header->code == ColorNotifyValue || header->code == ColorNotifyOldValue)) {
            // The live edit is stored while m_extendedPalette still names the palette it was made
            // in. Changing the number first would store the colours into the wrong palette.
            if (header->code == ColorNotifyOldValue) {
                EndLiveEdit();
            } else if (record->value != m_extendedPalette) {
                m_extendedPalette = record->value;
                ReloadGrid();
            }
            if (notify->pResult)
                *notify->pResult = 1;
            return TRUE;
        }
    }
    // The rows come first so that they can take the messages of their own edit boxes and up-downs,
    // then the form, then the document.
    for (CColorCtrl& row : m_rows)
        if (row.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The window is no view of its documents: the shown one takes what is left (save, close).
    CPalDoc* doc = GetCurrentPaletteDoc();
    return doc != nullptr && doc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CColorPaletteView::PreTranslateMessage(MSG* pMsg)
{
    if (IsContextMenuKey(*pMsg)) {
        ShowContextMenu(CPoint(-1, -1), true);
        return TRUE;
    }
    // Handled before the form sees the keys, and only when the focus is in the edit box of one of
    // the six colour rows.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
        for (int i = RowRed; i <= RowBrightness; ++i) {
            if (!m_rows[i].IsEditControl(focus))
                continue;
            if (pMsg->wParam == VK_RETURN) {
                m_rows[i].CommitEdit(TRUE, TRUE);
                // Return moves on to the next row, from brightness back to red. Escape stays in
                // the same box.
                m_rows[i == RowBrightness ? RowRed : i + 1].FocusEdit(TRUE);
            } else {
                m_rows[i].CommitEdit(FALSE, FALSE);
                m_rows[i].FocusEdit(TRUE);
            }
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

LRESULT CColorPaletteView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A command that saves, asks, closes, prints or previews takes the value typed into a row's
    // box first, as the box's losing the focus would.
    if (message == OpenEditEndMessage()) {
        // The box with the focus is the one that can hold a typed value not yet taken. The result
        // tells the sender whether such a box was open, even if its text had not changed.
        CWnd* focus = CWnd::FromHandle(::GetFocus());
        for (int i = RowRed; i <= RowBrightness; ++i)
            if (m_rows[i].IsEditControl(focus)) {
                m_rows[i].CommitEditIfChanged();
                return OpenEditEnded;
            }
        return OpenEditNone;
    }
    return CFormView::WindowProc(message, wParam, lParam);
}
