// The system's common dialogs as objects: CFileDialog (open, save and multi-select, with
// '|'-separated filters) and CColorDialog. Both go through a replaceable hook before the
// real dialog is shown, so that tests choose a file or colour without a modal window.
#pragma once

#include "platform/Platform.h"

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <vector>

class CWnd;
class CFileDialog;
class CColorDialog;

// A hook answers a dialog instead of showing it: it fills in the result (for file
// dialogs with CFileDialog::SetResultPath/SetResultPaths, for colour dialogs with
// CColorDialog::SetResultColor) and returns IDOK or IDCANCEL.
using FileDialogHook = std::function<INT_PTR(CFileDialog&)>;
using ColorDialogHook = std::function<INT_PTR(CColorDialog&)>;
// Installs the hook of all file dialogs (empty: real dialogs); returns the previous one.
FileDialogHook SetFileDialogHook(FileDialogHook hook);
// Installs the hook of all colour dialogs (empty: real dialogs); returns the previous one.
ColorDialogHook SetColorDialogHook(ColorDialogHook hook);

class CFileDialog : public CObject
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // bOpenFileDialog: open (TRUE) or save (FALSE). lpszDefExt: extension added to names
    // typed without one (no dot). lpszFileName: the proposed name or path. lpszFilter:
    // "Text|*.ext;*.ex2|Other|*.x||". With OFN_ALLOWMULTISELECT the buffer holds many names.
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // Shows the dialog (or asks the hook); IDOK or IDCANCEL. A buffer too small for the
    // chosen names also gives IDCANCEL.
    virtual INT_PTR DoModal();

    // TRUE for an open dialog, FALSE for a save dialog.
    BOOL IsOpenDialog() const { return m_bOpenFileDialog; }
    // The full path chosen (the first one for a multiple selection).
    CString GetPathName() const;
    // The file name with extension of the chosen path.
    CString GetFileName() const;
    // The extension of the chosen file, without the dot.
    CString GetFileExt() const;
    // The file name without extension.
    CString GetFileTitle() const;
    // TRUE when the read-only box was checked.
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Position of the first chosen path (multiple selection), nullptr when none.
    POSITION GetStartPosition() const;
    // The chosen path at pos; pos moves on (nullptr after the last).
    CString GetNextPathName(POSITION& pos) const;

    // For hooks: sets the chosen path. FALSE when it does not fit the buffer.
    BOOL SetResultPath(LPCTSTR lpszPath);
    // For hooks: sets a multiple selection of names in one folder. FALSE when too long.
    BOOL SetResultPaths(LPCTSTR lpszFolder, const std::vector<CString>& names);
    // The title set in m_ofn.lpstrTitle ("" when none).
    CString GetTitle() const { return m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : ""; }
    // The filter as given to the constructor ('|'-separated).
    const CString& GetFilterText() const { return m_strFilterText; }

    OPENFILENAMEA m_ofn;  // the system's structure; callers may adjust it before DoModal

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilterText;         // the filter with '|'
    std::vector<char> m_filter;      // the filter with NULs
    std::vector<char> m_fileBuffer;  // the names chosen
    CString m_strDefExt;
};

class CColorDialog : public CObject
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    // clrInit: the colour selected at first. dwFlags: CC_ flags (CC_RGBINIT is added).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    CColorDialog(const CColorDialog&) = delete;
    CColorDialog& operator=(const CColorDialog&) = delete;

    // Shows the dialog (or asks the hook); IDOK or IDCANCEL.
    virtual INT_PTR DoModal();
    // The colour chosen.
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // For hooks: sets the colour chosen.
    void SetResultColor(COLORREF color) { m_cc.rgbResult = color; }
    // The sixteen custom colours shared by all colour dialogs of the program.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORA m_cc;  // the system's structure
};
