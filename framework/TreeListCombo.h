// CTreeListCombo: the combo box of the tree-list's file editors. It keeps a full path while
// it shows only the file name, shows the full path while it has the focus, and shows the
// full path in a tip.
#pragma once

#include "platform/CommonControls.h"
#include "platform/Controls.h"

class CTreeListCombo : public CComboBox
{
    DECLARE_DYNAMIC(CTreeListCombo)
public:
    // The full path the combo box stands for.
    const CString& GetFullPath() const { return m_fullPath; }
    // Sets the full path and shows its file name; no failure.
    void SetFullPath(const char* path);
    // The file name and extension of path followed by one blank; the whole path and a blank
    // when it has no name.
    static CString ShownName(const char* path);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ShowName();
    void CreateTip();

    CString m_fullPath;
    CToolTipCtrl m_tip;
    bool m_tipCreated = false;
};
