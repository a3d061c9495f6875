// CColorCtrl: the controller of one row of the colour edit panel (red, green, blue, hue,
// saturation, brightness, the gradation row, the RGB step and the palette number). It is
// not a window: it owns the row's widget objects (gradient box, up-down, value edit and
// gradient bar), subclasses the form's controls with them, keeps the row's value within its
// range, and reports each change to the view with code 5 under the row's notify id. The view
// offers every command and notification to every row; a row takes only its own ids.
#pragma once

#include "palette/ColorArrowExCtrl.h"
#include "palette/ColorGradientBox.h"
#include "palette/ColorSpinCtrl.h"
#include "palette/ColorTextBox.h"
#include "platform/CmdTarget.h"

#include <memory>

class CColorCtrl : public CCmdTarget
{
    DECLARE_DYNAMIC(CColorCtrl)
public:
    CColorCtrl() = default;
    ~CColorCtrl() override;

    // Stores view and notifyId, creates and attaches the widgets (ids of -1: none), sets the
    // end colour, then the range and value. FALSE when view is null.
    BOOL Init(CWnd* view, int notifyId, int boxId, int sliderId, int spinId, int editId, int barId,
              COLORREF endColour, int min, int max, int value);
    // Creates the widget objects that do not exist yet; TRUE.
    BOOL CreateControls();
    // Records the ids and subclasses each control whose id is not -1 on the view; FALSE when
    // the row is not ready or a named control could not be subclassed.
    BOOL AttachControls(int boxId, int sliderId, int spinId, int editId, int barId);
    // The end colour of the row's two-colour gradient (box and bar), re-rendered.
    BOOL SetEndColor(COLORREF colour);
    // The box's and bar's three colours (three-colour gradient), re-rendered.
    BOOL SetGradientColors(COLORREF start, COLORREF middle, COLORREF end);
    // The box's and bar's start and end colours (two-colour gradient), re-rendered.
    BOOL SetStartEndColors(COLORREF start, COLORREF end);
    // Black to colour to white, then a repaint.
    BOOL SetMidColor(COLORREF colour);
    // The range; the widgets get count cells (max + 1, or max - min + 1 when min is negative).
    BOOL SetRange(int min, int max);
    // Shows value (clamped) in every widget; sends nothing.
    BOOL ShowValue(int value);
    BOOL SetRangeAndValue(int min, int max, int value);
    // Repaints every attached control at once.
    BOOL Redraw();
    // With notify: code 6 with the old value first when the bar shows numbers; then shows
    // value and repaints; with notify, code 5 with the clamped value and detail. Returns the
    // answer to code 5, FALSE when nothing was sent.
    BOOL SetValue(int value, int detail, BOOL notify);
    // ShowValue, then (with notify) code 5 with the clamped value; no code 6, no repaint.
    BOOL ShowValueAndNotify(int value, int detail, BOOL notify);
    // Focuses the edit; with selectAll selects its whole text. FALSE without an edit.
    BOOL FocusEdit(BOOL selectAll);
    // SetValue (the edit's leading decimal number, 0 when none; or the current value), 1, notify.
    BOOL CommitEdit(BOOL readText, BOOL notify);
    // Commits the typed text when its number differs from the value (TRUE); else rewrites
    // the text as the value and returns FALSE.
    BOOL CommitEditIfChanged();
    // TRUE when the row has an edit and window is it.
    BOOL IsEditControl(const CWnd* window) const;
    // TRUE for the row's box, slider, up-down, edit and bar ids.
    BOOL OwnsId(int id) const;
    // The box's gradient colour at index of count cells; 0 without a box.
    COLORREF GetGradientColor(int index, int count) const;

    // Display modes of the box and the bar (re-rendered); FALSE when the row is not ready.
    BOOL SetHueMode(BOOL on);
    BOOL SetSaturationRowsMode(BOOL on);
    BOOL SetBrightnessRowsMode(BOOL on);
    BOOL SetCentred(BOOL on);
    BOOL SetColorModel(int model);
    // Bar only.
    BOOL SetBarStyle(int flags);
    BOOL SetNumberMode(BOOL on);
    BOOL SetNumberEnable(int state);
    BOOL RenderBar();

    int GetValue() const { return m_value; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetNotifyId() const { return m_notifyId; }
    // The widget index of a value (v, or v + max when the range is negative).
    int IndexOfValue(int value) const { return m_min < 0 ? value + m_max : value; }
    // The number of widget cells of the range.
    int CellCount() const { return m_min < 0 ? m_max - m_min + 1 : m_max + 1; }
    // The widgets (their windows exist only for attached ids).
    CColorGradientBox* GetBox() const { return m_box.get(); }
    CColorSpinCtrl* GetSpin() const { return m_spin.get(); }
    CColorTextBox* GetEdit() const { return m_edit.get(); }
    CColorArrowExCtrl* GetBar() const { return m_bar.get(); }

    // Takes the row's own notifications (up-down steps and release, bar and box reports,
    // the edit losing the focus); everything else is left to the caller.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    bool IsReady() const { return m_parent != nullptr && m_box && m_spin && m_edit && m_bar; }
    bool HasBox() const { return m_boxId != -1 && m_box && m_box->GetSafeHwnd(); }
    bool HasBar() const { return m_barId != -1 && m_bar && m_bar->GetSafeHwnd(); }
    bool HasSpin() const { return m_spinId != -1 && m_spin && m_spin->GetSafeHwnd(); }
    bool HasEdit() const { return m_editId != -1 && m_edit && m_edit->GetSafeHwnd(); }
    // A row with an up-down but no edit and no bar is a step control: it reports each
    // click as -1 or +1 and the release as 0.
    bool IsStepRow() const { return m_spinId != -1 && m_editId == -1 && m_barId == -1; }
    LRESULT Send(UINT code, int detail, int value);
    int Clamp(int value) const;
    void RenderStrips();
    template <typename F>
    BOOL ForStrips(F f);

    int m_boxId = -1;
    int m_sliderId = -1;
    int m_spinId = -1;
    int m_editId = -1;
    int m_notifyId = -1;
    CWnd* m_parent = nullptr;
    std::unique_ptr<CColorGradientBox> m_box;
    std::unique_ptr<CColorSpinCtrl> m_spin;
    std::unique_ptr<CColorTextBox> m_edit;
    std::unique_ptr<CColorArrowExCtrl> m_bar;
    int m_barId = -1;
    COLORREF m_endColour = (COLORREF)-1;
    int m_value = 0;
    int m_min = 0;
    int m_max = 0;
};
