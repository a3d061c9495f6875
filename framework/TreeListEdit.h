// CTreeListEdit: the in-place editor a CTreeListCtrl opens on a cell. By the cell's editor
// type it is an edit box (with a spin button or a "..." button), a combo box, a file-name
// combo box (CTreeListCombo) or a windowless check box (CSpeedButton). It reports the end of
// editing to the control with WM_USER + 5, posted at most once.
#pragma once

#include "framework/SpeedButton.h"
#include "platform/Controls.h"

#include <memory>

class CTreeListCtrl;
class CComboBox;

class CTreeListEdit : public CEdit
{
    DECLARE_DYNAMIC(CTreeListEdit)
public:
    enum { EditId = 5140, CompanionId = 5397, ButtonWidth = 20 };

    CTreeListEdit() = default;
    // Destroys the companion, then the edit box.
    ~CTreeListEdit() override;

    // Opens the editor on the cell (id, column) of control; 0 (nothing created) when there
    // is no control or no such cell.
    int BeginEdit(CTreeListCtrl* control, int id, int column);
    // Posts WM_USER + 5 (accept) to the control unless it was posted already.
    void PostEnd(BOOL accept);
    // Hides the edit box and the companion.
    void Hide();

    int GetItemId() const { return m_itemId; }
    int GetColumn() const { return m_column; }
    int GetEditType() const { return m_editType; }
    bool IsEndPosted() const { return m_endPosted; }
    // The edit was ended by Tab: once it is taken, the focus moves on as Tab moves it from the
    // control itself.
    bool IsMovingOn() const { return m_movingOn; }
    // The edit box text (types 0, 1, 4, 5), the combo box text (2, 3, 6, 7); empty otherwise.
    CString GetValueText() const;
    // The companion window (spin, "...", combo), or null.
    CWnd* GetCompanion() const { return m_companion.get(); }
    // The combo box of types 2, 3, 6 and 7, or null.
    CComboBox* GetCombo() const;
    // The check box of type 8, or null.
    CSpeedButton* GetCheckButton() const { return m_check.get(); }
    // The window a press must lie in to stay inside the editor (screen coordinates); empty
    // for a check box.
    CRect GetEditorScreenRect() const;
    // Runs the file-open (type 4) or folder (type 5) dialog of the "..." button.
    void Browse();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Handles one key of the edit box; TRUE when consumed.
    BOOL HandleKey(UINT message, WPARAM key);

private:
    BOOL CreateEditBox(const CRect& rect);

    CTreeListCtrl* m_control = nullptr;
    int m_itemId = -1;
    int m_column = -1;
    bool m_endPosted = false;
    bool m_movingOn = false;
    std::unique_ptr<CWnd> m_companion;
    std::unique_ptr<CSpeedButton> m_check;
    int m_editType = 0;
};
