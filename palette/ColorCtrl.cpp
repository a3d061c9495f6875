/*
 * Keeps one number in step between a gradient box, an up-down, an edit and a bar, and tells the
 * view when the user changes it. Init makes the widget objects before it attaches them to
 * controls, then sets colour, range and value; the setters refuse with FALSE until view and
 * objects exist. Colour and mode changes run through ForStrips, which alters both strips and then
 * renders them. User input enters at OnCmdMsg, is clamped and shown by ShowValue, and leaves
 * through Send as a notification to the view.
 */
#include "palette/ColorCtrl.h"

#include "palette/ColorNotify.h"

#include <commctrl.h>
#include <tchar.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CColorCtrl, CCmdTarget)

CColorCtrl::~CColorCtrl()
{
    // The widgets are destroyed with the form; a row that outlives it only drops its objects.
    for (CWnd* w : {(CWnd*)m_box.get(), (CWnd*)m_spin.get(), (CWnd*)m_edit.get(), (CWnd*)m_bar.get()})
        if (w && w->GetSafeHwnd())
            w->UnsubclassWindow();
}

BOOL CColorCtrl::Init(CWnd* view, int notifyId, int boxId, int sliderId, int spinId, int editId, int barId,
                      COLORREF endColour, int min, int max, int value)
{
    if (view == nullptr)
        return FALSE;
    // IsReady tests the view and all four widget objects, so both must be in place before
    // AttachControls and the setters below, which otherwise return FALSE and do nothing.
    m_parent = view;
    m_notifyId = notifyId;
    CreateControls();
    const BOOL attached = AttachControls(boxId, sliderId, spinId, editId, barId);
    // A control that failed to attach does not stop the row: colour, range and value still go to
    // the others, and only the result reports the failure.
    SetEndColor(endColour);
    SetRangeAndValue(min, max, value);
    return attached;
}

// All four objects are made even for ids of -1, because IsReady asks for each of them and
// ForStrips reaches into the box and the bar without a check of its own.
BOOL CColorCtrl::CreateControls()
{
    if (!m_box)
        m_box = std::make_unique<CColorGradientBox>();
    if (!m_spin)
        m_spin = std::make_unique<CColorSpinCtrl>();
    if (!m_edit)
        m_edit = std::make_unique<CColorTextBox>();
    if (!m_bar)
        m_bar = std::make_unique<CColorArrowExCtrl>();
    return TRUE;
}

BOOL CColorCtrl::AttachControls(int boxId, int sliderId, int spinId, int editId, int barId)
{
    if (!IsReady())
        return FALSE;
    m_boxId = boxId;
    m_sliderId = sliderId;
    m_spinId = spinId;
    m_editId = editId;
    m_barId = barId;
    BOOL ok = TRUE;
    if (boxId != -1) {
        // An owner-drawn list box draws through its single entry.
        if (m_box->Attach((UINT)boxId, m_parent))
            m_box->AddString(TEXT("dummy"));
        else
            ok = FALSE;
    }
    if (spinId != -1 && !m_spin->Attach(spinId, m_parent))
        ok = FALSE;
    if (editId != -1 && !m_edit->Attach(editId, m_parent))
        ok = FALSE;
    if (barId != -1) {
        if (m_bar->SubclassDlgItem((UINT)barId, m_parent)) {
            m_bar->SetStyleFlags(CColorArrowExCtrl::StyleSunken | CColorArrowExCtrl::StyleRaisedArrow |
                                 CColorArrowExCtrl::StyleArrowBelow);
            m_bar->Render();
        } else {
            ok = FALSE;
        }
    }
    return ok;
}

void CColorCtrl::RenderStrips()
{
    if (HasBox())
        m_box->Render();
    if (HasBar())
        m_bar->Render();
}

// Applies f to both strips whether or not they have windows, so the settings are held in either
// case; RenderStrips then draws only the attached ones.
template <typename F>
BOOL CColorCtrl::ForStrips(F f)
{
    if (!IsReady())
        return FALSE;
    f(m_box->Strip());
    f(m_bar->Strip());
    RenderStrips();
    return TRUE;
}

BOOL CColorCtrl::SetEndColor(COLORREF colour)
{
    if (!IsReady())
        return FALSE;
    m_endColour = colour;
    return ForStrips([colour](CColorStrip& s) {
        s.m_end = colour;
        s.m_threeColours = false;
    });
}

BOOL CColorCtrl::SetGradientColors(COLORREF start, COLORREF middle, COLORREF end)
{
    return ForStrips([=](CColorStrip& s) {
        s.m_start = start;
        s.m_middle = middle;
        s.m_end = end;
        s.m_threeColours = true;
    });
}

BOOL CColorCtrl::SetStartEndColors(COLORREF start, COLORREF end)
{
    return ForStrips([=](CColorStrip& s) {
        s.m_start = start;
        s.m_end = end;
        s.m_threeColours = false;
    });
}

BOOL CColorCtrl::SetMidColor(COLORREF colour)
{
    if (!SetGradientColors(RGB(0, 0, 0), colour, RGB(255, 255, 255)))
        return FALSE;
    return Redraw();
}

BOOL CColorCtrl::SetRange(int min, int max)
{
    if (!IsReady())
        return FALSE;
    // The current value is not clamped again here; that happens at the next ShowValue, which
    // SetRangeAndValue calls straight after.
    m_min = min;
    m_max = max;
    // With 0..255 this gives 256 cells, with -255..255 it gives 511.
    const int count = CellCount();
    if (HasSpin())
        m_spin->SetRange32(min, max);
    return ForStrips([count](CColorStrip& s) { s.m_count = count; });
}

int CColorCtrl::Clamp(int value) const { return std::max(m_min, std::min(value, m_max)); }

BOOL CColorCtrl::ShowValue(int value)
{
    if (!IsReady())
        return FALSE;
    m_value = Clamp(value);
    // For -255..255 the value -255 lands on cell 0, 0 on 255 and 255 on 510. The shift adds max
    // while OnCmdMsg takes it off again by adding min, so the two agree only when min is -max.
    const int index = IndexOfValue(m_value);
    if (HasBox())
        m_box->SetCurSel(0);
    if (HasBar())
        m_bar->SetCurrent(index);
    if (HasSpin())
        m_spin->SetPos32(m_value);
    if (HasEdit()) {
        TCHAR text[16];
        wsprintf(text, TEXT("%d"), m_value);
        m_edit->SetWindowText(text);
    }
    return TRUE;
}

BOOL CColorCtrl::SetRangeAndValue(int min, int max, int value)
{
    if (!SetRange(min, max))
        return FALSE;
    return ShowValue(value);
}

BOOL CColorCtrl::Redraw()
{
    if (!IsReady())
        return FALSE;
    for (CWnd* w : {(CWnd*)m_box.get(), (CWnd*)m_spin.get(), (CWnd*)m_edit.get(), (CWnd*)m_bar.get()})
        if (w->GetSafeHwnd())
            ::RedrawWindow(w->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

LRESULT CColorCtrl::Send(UINT code, int detail, int value)
{
    HWND view = m_parent->GetSafeHwnd();
    return SendColorNotify(view, view, m_notifyId, code, detail, value);
}

BOOL CColorCtrl::SetValue(int value, int detail, BOOL notify)
{
    if (!IsReady())
        return FALSE;
    // This has to come before ShowValue, which overwrites m_value, the old value being reported.
    if (notify && HasBar() && m_bar->IsNumberMode())
        Send(ColorNotifyOldValue, detail, m_value);
    ShowValue(value);
    Redraw();
    if (!notify)
        return FALSE;
    return Send(ColorNotifyValue, detail, m_value) ? TRUE : FALSE;
}

BOOL CColorCtrl::ShowValueAndNotify(int value, int detail, BOOL notify)
{
    if (!IsReady())
        return FALSE;
    ShowValue(value);
    if (!notify)
        return FALSE;
    return Send(ColorNotifyValue, detail, m_value) ? TRUE : FALSE;
}

BOOL CColorCtrl::FocusEdit(BOOL selectAll)
{
    if (!IsReady() || !HasEdit())
        return FALSE;
    m_edit->SetFocus();
    if (selectAll) {
        m_edit->SetSel(0, 256);
        m_edit->SendMessage(EM_SCROLLCARET);
    }
    return TRUE;
}

BOOL CColorCtrl::CommitEdit(BOOL readText, BOOL notify)
{
    if (!IsReady())
        return FALSE;
    int value = m_value;
    if (readText && HasEdit()) {
        TCHAR text[64] = {};
        ::GetWindowText(m_edit->GetSafeHwnd(), text, 63);
        // Reading stops where the number ends: "12abc" gives 12 and an empty text 0. SetValue then
        // clamps, so 999 in a 0..255 row becomes 255.
        value = (int)_tcstol(text, nullptr, 10);
    }
    return SetValue(value, 1, notify);
}

BOOL CColorCtrl::CommitEditIfChanged()
{
    if (!IsReady() || !HasEdit())
        return FALSE;
    TCHAR text[64] = {};
    ::GetWindowText(m_edit->GetSafeHwnd(), text, 63);
    // The typed number is compared before clamping: with 0..255 at 255, "300" differs and is
    // committed as 255, while "0255" matches and is only rewritten as "255".
    if ((int)_tcstol(text, nullptr, 10) == m_value) {
        wsprintf(text, TEXT("%d"), m_value);
        m_edit->SetWindowText(text);
        ::RedrawWindow(m_edit->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return FALSE;
    }
    CommitEdit(TRUE, TRUE);
    return TRUE;
}

BOOL CColorCtrl::IsEditControl(const CWnd* window) const
{
    // Handles are compared, so a different CWnd object for the same window still matches; the null
    // test keeps two objects without windows from counting as equal.
    return m_editId != -1 && m_edit && window != nullptr && m_edit->GetSafeHwnd() != nullptr &&
           window->GetSafeHwnd() == m_edit->GetSafeHwnd();
}

BOOL CColorCtrl::OwnsId(int id) const
{
    // -1 marks an absent widget, so without this test it would match every id the row lacks.
    if (id == -1)
        return FALSE;
    return id == m_boxId || id == m_sliderId || id == m_spinId || id == m_editId || id == m_barId;
}

COLORREF CColorCtrl::GetGradientColor(int index, int count) const
{
    if (m_boxId == -1 || !m_box)
        return 0;
    return m_box->GradientColor(index, count);
}

BOOL CColorCtrl::SetHueMode(BOOL on)
{
    return ForStrips([on](CColorStrip& s) { s.m_hue = on != FALSE; });
}

BOOL CColorCtrl::SetSaturationRowsMode(BOOL on)
{
    return ForStrips([on](CColorStrip& s) { s.m_saturationRows = on != FALSE; });
}

BOOL CColorCtrl::SetBrightnessRowsMode(BOOL on)
{
    return ForStrips([on](CColorStrip& s) { s.m_brightnessRows = on != FALSE; });
}

BOOL CColorCtrl::SetCentred(BOOL on)
{
    return ForStrips([on](CColorStrip& s) { s.m_centred = on != FALSE; });
}

BOOL CColorCtrl::SetColorModel(int model)
{
    return ForStrips([model](CColorStrip& s) { s.m_model = model; });
}

BOOL CColorCtrl::SetBarStyle(int flags)
{
    if (!IsReady())
        return FALSE;
    m_bar->SetStyleFlags(flags);
    return RenderBar();
}

BOOL CColorCtrl::SetNumberMode(BOOL on)
{
    if (!IsReady())
        return FALSE;
    m_bar->SetNumberMode(on != FALSE);
    return RenderBar();
}

BOOL CColorCtrl::SetNumberEnable(int state)
{
    if (!IsReady())
        return FALSE;
    m_bar->SetNumberEnable(state);
    return RenderBar();
}

BOOL CColorCtrl::RenderBar()
{
    if (!IsReady())
        return FALSE;
    if (HasBar())
        m_bar->Render();
    return TRUE;
}

BOOL CColorCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A caller that passes pHandlerInfo only asks who would handle the message, so the row
    // declines instead of changing its value.
    if (!OwnsId((int)nID) || !IsReady() || pHandlerInfo != nullptr)
        return FALSE;
    // The high word of nCode names the message. The notification code is read from the header
    // instead of the low word, which is too narrow for codes such as UDN_DELTAPOS.
    if (HIWORD((DWORD)nCode) == WM_NOTIFY && pExtra != nullptr) {
        AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(pExtra);
        NMHDR* header = notify->pNMHDR;
        if (header == nullptr)
            return FALSE;
        if (header->code == UDN_DELTAPOS && (int)nID == m_spinId) {
            NMUPDOWN* step = reinterpret_cast<NMUPDOWN*>(header);
            // ShowValueAndNotify clamps the step, so the row's range has to contain -1 and 1 for
            // both directions to reach the view. An ordinary row at 254 stepped by 5 asks for 259
            // and, with a maximum of 255, stops there.
            if (IsStepRow())
                ShowValueAndNotify(step->iDelta, 0, TRUE);
            else
                SetValue(step->iPos + step->iDelta, 0, TRUE);
            // The value has set the control's position already.
            step->iDelta = 0;
            if (notify->pResult)
                *notify->pResult = 0;
            return TRUE;
        }
        if (header->code == ColorNotifyWidget) {
            const NMCOLORCTRL* record = reinterpret_cast<const NMCOLORCTRL*>(header);
            if ((int)nID == m_spinId) {
                if (IsStepRow())
                    ShowValueAndNotify(0, 1, TRUE);
                else
                    SetValue(record->value, record->detail, TRUE);
            } else {
                // A strip reports a cell index; for -255..255, index 255 turns back into value 0.
                const int value = m_min < 0 ? record->value + m_min : record->value;
                SetValue(value, record->detail, TRUE);
            }
            if (notify->pResult)
                *notify->pResult = 0;
            return TRUE;
        }
        return FALSE;
    }
    if (HIWORD((DWORD)nCode) == WM_COMMAND && (int)nID == m_editId) {
        const UINT code = LOWORD((DWORD)nCode);
        if (code == EN_KILLFOCUS) {
            CommitEditIfChanged();
            return TRUE;
        }
        // Typing and text written by ShowValue are taken without acting on them; the number counts
        // only once the edit loses the focus.
        return code == EN_CHANGE || code == EN_SETFOCUS;
    }
    return FALSE;
}
