// WayfieldCtrl.h: CWayfieldCtrl, the path box control: a combo box with a history list
// and a browse button for one file or folder path, shown relative to a base folder when
// asked. It accepts files dropped from the shell and reports a typed change (ChangePath)
// and a committed path (UpdatePath). A path longer than MAX_PATH is refused, never cut.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "PathComboBox.h"
#include "platform/Controls.h"
#include "platform/OleControl.h"

// Shows the shell's folder browser. The control asks through this object, so that a test
// can answer in place of the user.
class CWayfieldFolderBrowser
{
public:
    virtual ~CWayfieldFolderBrowser() = default;
    // Shows the browser described by info; the chosen folder's item (freed by the caller
    // with CoTaskMemFree) or null when cancelled.
    virtual LPITEMIDLIST Browse(BROWSEINFOA& info) { return SHBrowseForFolderA(&info); }
};

class CWayfieldCtrl : public COleControl
{
public:
    // A new control with the defaults (style 0xC2, button "..." 24 wide, open-file mode,
    // filter "All Files (*.*)|*.*||", relative display and dropped files on).
    CWayfieldCtrl();
    ~CWayfieldCtrl() override;
    // Creates a control for the class factory; its reference count is 1.
    static IUnknown* CreateObject();

    // ---- properties ----
    long GetStyle() const { return m_dwStyle; }
    // Sets `dwStyle`: the box takes its combo-box bits, the button follows its disabled bit.
    void SetStyle(long style);
    short GetButtonWidth() const { return m_nButtonWidth; }
    // Sets `nButtonWidth` and lays the children out again.
    void SetButtonWidth(short width);
    const CString& GetButtonText() const { return m_strButton; }
    // Sets `strButton` (the button's caption).
    void SetButtonText(const char* text);
    short GetMode() const { return m_nMode; }
    // Sets `nMode`: 0 open-file dialog, 1 save-file dialog, 2 or more folder browser.
    void SetMode(short mode);
    const CString& GetDir() const { return m_strDir; }
    // Sets `strDir`, the base folder, and refills the list. A text longer than MAX_PATH
    // is refused (FALSE, nothing changes).
    BOOL SetDir(const char* dir);
    const CString& GetExt() const { return m_strExt; }
    // Sets `strExt`, the file dialogs' default extension.
    void SetExt(const char* ext);
    const CString& GetFilter() const { return m_strFilter; }
    // Sets `strFilter`, the file dialogs' filter ('|'-separated).
    void SetFilter(const char* filter);
    const CString& GetPath() const { return m_strPath; }
    // Sets `strPath` and shows it. A path longer than MAX_PATH is refused (FALSE).
    BOOL SetPath(const char* path);
    BOOL GetAcceptDropFile() const { return m_bAcceptDropFile; }
    // Sets `bAcceptDropFile`: the window accepts or refuses dropped files.
    void SetAcceptDropFile(BOOL accept);
    BOOL GetRelative() const { return m_bRelative; }
    // Sets `bRelative` and refills the list.
    void SetRelative(BOOL relative);
    // The stock Font as an automation font (AddRef'ed; null when none).
    IFontDisp* GetFontDisp() const;
    // Sets the stock Font from an automation font (a clone is kept); the children take it.
    void SetFontDisp(IFontDisp* font);

    // ---- methods ----
    // Appends a path to the history and its display form to the list; TRUE.
    BOOL AddPathName(const char* path);
    // Selects the list item showing path and commits it; its index, or -1 (the stored path
    // shown again and UpdatePath fired) when the list has no such item.
    short SelectPathName(const char* path);
    // Empties the history and the list.
    void RemoveAllPathName();

    // ---- the box's steps (also run by the window's notifications) ----
    // The box's text changed: its stored form becomes the path; fires ChangePath.
    void ChangeStep();
    // The text was committed: when its stored form is the path, fires UpdatePath.
    void CommitStep();
    // A list item was chosen: its history path becomes the path; fires UpdatePath.
    void ListStep();
    // The browse button: shows the file dialog or the folder browser starting in the base
    // folder (the process's current folder is never changed); a chosen path becomes the
    // path and fires UpdatePath.
    void Browse();
    // Takes the first of the dropped files as the path and fires UpdatePath; the drop is
    // finished. A name longer than MAX_PATH is refused.
    void DropFiles(HDROP drop);
    // Places the box and the button in the control's width (repainted when asked).
    virtual void LayoutChildren(BOOL bRepaint);

    // ---- for tests and the page ----
    // The path box (null before the window exists) and the button window.
    CPathComboBox* GetBox() { return m_box.GetSafeHwnd() ? &m_box : nullptr; }
    HWND GetButton() const { return m_button; }
    // The history entries.
    const std::vector<CString>& GetHistory() const { return m_history; }
    // Replaces the folder browser (null: the shell's); the caller keeps it.
    void SetFolderBrowser(CWayfieldFolderBrowser* browser)
    {
        m_browser = browser ? browser : &m_shellBrowser;
    }

    // ---- COleControl ----
    const COleDispatchTable& GetDispatchTable() const override;
    REFIID GetDispatchIID() const override;
    REFIID GetEventIID() const override;
    void GetTypeLibID(GUID* libId, WORD* major, WORD* minor, LCID* lcid) const override;
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    UINT GetUserTypeNameID() const override;
    DWORD GetMiscStatus() const override;
    int GetPropPageIDs(CLSID* pages, int max) const override;
    // Draws nothing: the children cover the control.
    void OnDraw(HDC dc, const RECT& bounds, const RECT& invalid) override;
    // Version 1.0: the platform's part, then the members in their fixed order.
    void DoPropExchange(CPropExchange* px) override;
    // Only Enabled of the stock properties is kept (the font comes from the container).
    DWORD GetStockPropMask() const override { return 0x40; }
    void OnEnabledChanged() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    std::string Display(const CString& path) const;
    void ShowPath();
    void RefillList();
    void ApplyFont();
    void FireUpdatePath();
    void FireChangePath();
    void TakeAmbientFont();
    CString BoxText() const;
    LRESULT OnCreate(LPARAM lp);

    CPathComboBox m_box;
    HWND m_button = nullptr;
    std::vector<CString> m_history;
    long m_dwStyle = 0xC2;
    short m_nButtonWidth = 24;
    CString m_strButton = "...";
    short m_nMode = 0;
    CString m_strDir;
    CString m_strExt;
    CString m_strFilter = "All Files (*.*)|*.*||";
    CString m_strPath;
    BOOL m_bAcceptDropFile = TRUE;
    BOOL m_bRelative = TRUE;
    IFont* m_font = nullptr;  // the stock Font (owned reference)
    CWayfieldFolderBrowser m_shellBrowser;
    CWayfieldFolderBrowser* m_browser = &m_shellBrowser;
};
