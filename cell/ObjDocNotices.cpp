// CObjDoc: what the cell document does when files open, close or move in the editor.
#include "ObjDoc.h"

namespace {
// Paths compare without regard to case; an empty path equals nothing.
bool SamePath(const CString& a, LPCTSTR b) { return b && *b && !a.IsEmpty() && a.CompareNoCase(b) == 0; }
// The longest path a link holds.
const int kMaxLinkedPath = 259;
}  // namespace

void CObjDoc::RefreshCellImagesAndNotify()
{
    RefreshCellImages();
    SendRemapNotice({});
}

void CObjDoc::OnFileOpened(LPCTSTR lpszPath)
{
    CCellDocBase::OnFileOpened(lpszPath);
    if (SamePath(m_linkedPath, lpszPath))
        RefreshCellImages();
    else if (SamePath(GetLinkedPalettePath(), lpszPath))
        RefreshCellImagesAndNotify();
}

void CObjDoc::OnFileClosed(LPCTSTR lpszPath)
{
    CCellDocBase::OnFileClosed(lpszPath);
    if (SamePath(m_linkedPath, lpszPath))
        RefreshCellImages();
    else if (SamePath(GetLinkedPalettePath(), lpszPath))
        RefreshCellImagesAndNotify();
}

void CObjDoc::OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath)
{
    CCellDocBase::OnFileRenamed(lpszOldPath, lpszNewPath);
    const CString newPath = lpszNewPath ? lpszNewPath : "";
    if (SamePath(m_linkedPath, lpszOldPath) && !newPath.IsEmpty() && newPath.GetLength() <= kMaxLinkedPath) {
        // The file names its characters under the new name once saved.
        SetLinkedCharFile(newPath);
        MarkChangedOutsideHistory();
        return;
    }
    const CString palette = GetLinkedPalettePath();
    if (palette.IsEmpty() || SamePath(palette, lpszOldPath) || SamePath(m_linkedPath, lpszNewPath))
        RefreshCellImages();
    else if (SamePath(palette, lpszNewPath))
        RefreshCellImagesAndNotify();
}
