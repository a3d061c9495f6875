// CFileDialog and CColorDialog over the system's common dialogs, with test hooks.
#include "platform/CommonDialogs.h"

#include "platform/CenterPopup.h"
#include "platform/Wnd.h"

#include <cstring>
#include <utility>

// Runs the system's open, save and colour dialogs from structures filled in by the constructors.
// DoModal first looks for an installed hook, which then replaces the system dialog and supplies
// the return code. The system dialog and the SetResult methods leave the chosen names in the same
// character buffer, and the path getters parse that buffer on each call. A position is a pointer
// into this buffer, so it must not be kept across a new result. The hooks and the custom colours
// are shared by the whole process.
IMPLEMENT_DYNAMIC(CFileDialog, CObject)
IMPLEMENT_DYNAMIC(CColorDialog, CObject)

namespace {

// The local static is built on first use, so a hook can be set even while other globals are still
// being initialised.
FileDialogHook& FileHook()
{
    static FileDialogHook hook;
    return hook;
}

ColorDialogHook& ColorHook()
{
    static ColorDialogHook hook;
    return hook;
}

HWND OwnerOf(CWnd* parent)
{
    CWnd* owner = CWnd::GetSafeOwner(parent);
    return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

// The file dialog's hook: once the dialog is complete, it is centred over its owner (the
// system would leave it where it first appeared). Everything else is the dialog's own.
UINT_PTR CALLBACK CenteringFileDialogHook(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    // An Explorer-style dialog passes its hook a child window, so the dialog to be centred is that
    // window's parent.
    if (message == WM_NOTIFY && lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE)
        CenterPopupOverOwner(::GetParent(hook));
    return 0;
}

CString FileNameOf(const CString& path)
{
    // ReverseFind gives -1 when there is no separator, so a bare name starts at 0 and comes back
    // whole. For "C:\a/b.txt" the positions are 2 and 4, and the text from 5 is "b.txt".
    const int slash = path.ReverseFind('\\');
    const int other = path.ReverseFind('/');
    return path.Mid((slash > other ? slash : other) + 1);
}

}  // namespace

// Returns the hook that was in place, so the caller can put it back afterwards.
FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    FileDialogHook previous = std::move(FileHook());
    FileHook() = std::move(hook);
    return previous;
}

ColorDialogHook SetColorDialogHook(ColorDialogHook hook)
{
    ColorDialogHook previous = std::move(ColorHook());
    ColorHook() = std::move(hook);
    return previous;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strFilterText(lpszFilter), m_strDefExt(lpszDefExt)
{
    std::memset(&m_ofn, 0, sizeof(m_ofn));
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    // A multiple selection needs room for many names.
    m_fileBuffer.assign((dwFlags & OFN_ALLOWMULTISELECT) != 0 ? 65536 : MAX_PATH * 2, '\0');
    // strncpy adds no NUL when it cuts a long name; the last byte, already zero from the fill,
    // ends the text.
    if (lpszFileName != nullptr)
        strncpy(m_fileBuffer.data(), lpszFileName, m_fileBuffer.size() - 1);
    // The structure points into members of this object, so the buffer must not be resized while
    // m_ofn is in use.
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = (DWORD)m_fileBuffer.size();
    if (!m_strDefExt.IsEmpty())
        m_ofn.lpstrDefExt = m_strDefExt;
    if (!m_strFilterText.IsEmpty()) {
        // "Text|*.txt" becomes "Text", NUL, "*.txt", NUL, NUL: the system's list of pairs, closed
        // by an empty string.
        const char* text = m_strFilterText;
        m_filter.assign(text, text + m_strFilterText.GetLength());
        for (char& ch : m_filter) {
            if (ch == '|')
                ch = '\0';
        }
        // Two closing NULs whatever the caller's text ended with.
        m_filter.push_back('\0');
        m_filter.push_back('\0');
        // Taken only after the last push_back, which may move the vector's storage.
        m_ofn.lpstrFilter = m_filter.data();
    }
}

INT_PTR CFileDialog::DoModal()
{
    if (FileHook())
        return FileHook()(*this);
    if (m_ofn.hwndOwner == nullptr)
        m_ofn.hwndOwner = OwnerOf(nullptr);
    // A caller that set OFN_ENABLEHOOK keeps its own hook procedure and gets no centring from
    // here.
    if ((m_ofn.Flags & OFN_ENABLEHOOK) == 0) {
        m_ofn.Flags |= OFN_ENABLEHOOK;
        m_ofn.lpfnHook = &CenteringFileDialogHook;
    }
    const BOOL ok = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    // The system returns FALSE for an error as well as for a cancel, so both give IDCANCEL.
    return ok ? IDOK : IDCANCEL;
}

BOOL CFileDialog::SetResultPath(LPCTSTR lpszPath)
{
    const size_t length = strlen(lpszPath);
    // Room for the path and two NULs; the second one tells GetNextPathName that no further names
    // follow.
    if (length + 2 > m_fileBuffer.size())
        return FALSE;
    std::fill(m_fileBuffer.begin(), m_fileBuffer.end(), '\0');
    std::memcpy(m_fileBuffer.data(), lpszPath, length);
    m_ofn.nFileOffset = (WORD)(length - FileNameOf(lpszPath).GetLength());
    return TRUE;
}

BOOL CFileDialog::SetResultPaths(LPCTSTR lpszFolder, const std::vector<CString>& names)
{
    if (names.size() == 1) {
        CString path(lpszFolder);
        if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\')
            path += '\\';
        return SetResultPath(path + names[0]);
    }
    // Counts the folder, its NUL and the final NUL, then each name with its NUL. "C:\a" with
    // "x.txt" and "y.txt" needs 6 + 6 + 6 = 18 bytes, and the first name starts at offset 5.
    size_t total = strlen(lpszFolder) + 2;
    for (const CString& name : names)
        total += (size_t)name.GetLength() + 1;
    if (total > m_fileBuffer.size())
        return FALSE;
    std::fill(m_fileBuffer.begin(), m_fileBuffer.end(), '\0');
    char* out = m_fileBuffer.data();
    const size_t folderLength = strlen(lpszFolder);
    std::memcpy(out, lpszFolder, folderLength);
    out += folderLength + 1;
    m_ofn.nFileOffset = (WORD)(folderLength + 1);
    for (const CString& name : names) {
        std::memcpy(out, (const char*)name, (size_t)name.GetLength());
        out += name.GetLength() + 1;
    }
    return TRUE;
}

// An empty buffer gives nullptr, so a loop over the positions ends before its first step.
POSITION CFileDialog::GetStartPosition() const
{
    return m_fileBuffer[0] != '\0' ? reinterpret_cast<POSITION>(const_cast<char*>(m_fileBuffer.data()))
                                   : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* base = m_fileBuffer.data();
    const char* current = reinterpret_cast<const char*>(pos);
    const size_t firstLength = strlen(base);
    // One name: the buffer holds a whole path. Several: the folder, then NUL-separated names.
    const bool multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0 &&
                          firstLength + 1 < m_fileBuffer.size() && base[firstLength + 1] != '\0';
    if (!multiple) {
        pos = nullptr;
        return CString(base);
    }
    // The start position is the folder itself, so the first call steps over it. With "C:\a",
    // "x.txt" and "y.txt" it reads at 5 and leaves pos at 11; the second call finds a NUL at 17
    // and ends the walk.
    if (current == base)
        current = base + firstLength + 1;
    CString path(base);
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\')
        path += '\\';
    path += current;
    const char* next = current + strlen(current) + 1;
    pos = (next < base + m_fileBuffer.size() && *next != '\0')
              ? reinterpret_cast<POSITION>(const_cast<char*>(next))
              : nullptr;
    return path;
}

// With several names selected this is the first of them.
CString CFileDialog::GetPathName() const
{
    POSITION pos = GetStartPosition();
    return pos != nullptr ? GetNextPathName(pos) : CString();
}

CString CFileDialog::GetFileName() const { return FileNameOf(GetPathName()); }

// Only the last dot counts and it is left out: "a.tar.gz" gives "gz" here and "a.tar" in
// GetFileTitle.
CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

// ---------------------------------------------------------------------------

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // ChooseColor reads and writes all 16 entries through lpCustColors, so colours defined in one
    // dialog appear in the next until the process ends.
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    std::memset(&m_cc, 0, sizeof(m_cc));
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.hwndOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = GetSavedCustomColors();
    // Without CC_RGBINIT the system would ignore clrInit in rgbResult and start from black.
    m_cc.Flags = dwFlags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    if (ColorHook())
        return ColorHook()(*this);
    if (m_cc.hwndOwner == nullptr)
        m_cc.hwndOwner = OwnerOf(nullptr);
    return ChooseColorA(&m_cc) ? IDOK : IDCANCEL;
}
