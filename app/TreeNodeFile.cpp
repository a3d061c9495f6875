// CTreeNodeFile: file state, image, colours, renaming and the document notices.
#include "app/TreeNodeFile.h"

#include "framework/AppHelpers.h"

#include "docbase/DocumentKinds.h"
#include "app/ProjectTreeHost.h"
#include "app/ProjectView.h"
#include "app/SceneDoc.h"
#include "app/TessarinApp.h"
#include "app/TreeNodePeer.h"
#include "framework/TreeCtrlEx.h"
#include "graphics/BlockFile.h"
#include "graphics/PathFunctions.h"
#include "platform/MessageBox.h"
#include "platform/View.h"
#include "res/ProjectTreeIds.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Keeps a file node in step with its file on disk and its open document. RefreshState works out
// whether the file is open, in the project and outdated, and the tree image is computed from those
// three flags. A cell file is outdated when the character file it links is newer or has unsaved
// changes; when a character file's own mark changes, the root is told so that the cells check
// again. Rename and the document notices set the new paths before refreshing the items, and
// closing a document can delete the node itself.
IMPLEMENT_DYNAMIC(CTreeNodeFile, CTreeNodePath)

namespace {
constexpr UINT kOpenCommand = 33063;

CString ExtensionOf(LPCTSTR path)
{
    const CString text(path != nullptr ? path : "");
    const int dot = text.ReverseFind('.');
    const int slash = std::max(text.ReverseFind('\\'), text.ReverseFind('/'));
    // The dot counts only after the last separator. In "C:\v1.2\readme" the dot is at 5 and the
    // separator at 7, so there is no extension. With neither present both are -1 and the result is
    // empty too.
    return dot > slash ? text.Mid(dot + 1) : CString();
}

bool GetWriteTime(const CString& path, FILETIME& time)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    time = data.ftLastWriteTime;
    return true;
}
}  // namespace

// The value depends on the position in the table: "zce" is entry 3 and gives 0x10005. Reordering
// the table changes the numbers, and the loop bound must match its length.
int GetTreeFileKind(LPCTSTR path)
{
    static const char* const kKinds[] = {"zsn", "zcl", "zcg", "zce", "zmc", "zsc", "zpv"};
    const CString ext = ExtensionOf(path);
    for (int i = 0; i < 7; ++i) {
        if (ext.CompareNoCase(kKinds[i]) == 0)
            return 0x10002 + i;
    }
    return 0x10001;
}

// Each listed kind has eight consecutive images, one for every state computed in GetImages, which
// is why the offsets are 8 apart.
int GetTreeFileImageOffset(LPCTSTR path)
{
    static const struct {
        const char* ext;
        int offset;
    } kOffsets[] = {{"zcl", 7}, {"zcg", 15}, {"zsc", 23}, {"zce", 31}, {"zmc", 39}, {"zpv", 47}, {"zsn", 55}};
    const CString ext = ExtensionOf(path);
    for (const auto& entry : kOffsets) {
        if (ext.CompareNoCase(entry.ext) == 0)
            return entry.offset;
    }
    return 0;
}

BOOL IsUsableFileName(LPCTSTR name)
{
    if (name == nullptr || *name == '\0')
        return FALSE;
    const CString text(name);
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = (unsigned char)text[i];
        if (::IsDBCSLeadByte(c) && i + 1 < text.GetLength()) {
            ++i;  // a trail byte is never a separator
            continue;
        }
        // The control character test also covers zero, for which strchr would otherwise find the
        // terminator of its list.
        if (c < 32 || strchr("\\/:*?\"<>|", c) != nullptr)
            return FALSE;
    }
    // Windows drops a trailing space or dot from a name, so the file would end up with a name
    // other than the one stored in the node.
    const char last = text[text.GetLength() - 1];
    if (last == ' ' || last == '.')
        return FALSE;
    // The system takes these names as devices whatever their extension.
    CString base = text;
    // Cuts at the first dot, so "con.txt" and "nul.a.b" are both recognised. Trimming also catches
    // "nul .txt".
    const int dot = base.Find('.');
    if (dot >= 0)
        base = base.Left(dot);
    base.TrimRight();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (base.CompareNoCase(device) == 0)
            return FALSE;
    }
    // Exactly four characters are needed: "COM1.zcl" is refused, while "COM10" is an ordinary
    // name.
    if (base.GetLength() == 4 && base[3] >= '1' && base[3] <= '9' &&
        (base.Left(3).CompareNoCase("COM") == 0 || base.Left(3).CompareNoCase("LPT") == 0))
        return FALSE;
    return TRUE;
}

namespace {

// The open scene when its path is path (no case), else nullptr.
CSceneDoc* OpenSceneOf(const CString& path)
{
    CTessarinApp* app = GetTessarinApp();
    CSceneDoc* scene = app != nullptr
                           ? dynamic_cast<CSceneDoc*>(app->GetOpenDocuments().FindSceneDocument(nullptr))
                           : nullptr;
    return scene != nullptr && !path.IsEmpty() && scene->GetPathName().CompareNoCase(path) == 0 ? scene
                                                                                                : nullptr;
}

// The comment row is shown only for the open scene: its edits become that scene's comment.
int CommitSceneComment(CPropInfo* rows, int row, int, const char* text)
{
    CTessarinApp* app = GetTessarinApp();
    CSceneDoc* scene = app != nullptr
                           ? dynamic_cast<CSceneDoc*>(app->GetOpenDocuments().FindSceneDocument(nullptr))
                           : nullptr;
    // Row 4 is the comment row set up in the constructor; an edit of any other row is ignored.
    if (scene == nullptr || rows == nullptr || row != 4)
        return 1;
    rows[row].m_value = text != nullptr ? text : "";
    scene->SetComment(rows[row].m_value);
    return 1;
}

}  // namespace

CTreeNodeFile::CTreeNodeFile(LPCTSTR name, LPCTSTR path) : CTreeNodePath(name, path)
{
    // Rows 3 and 4, the comment heading and its text, are prepared for every file, but
    // GetPropertyRows includes them in its count only for the open scene.
    m_rows[0].SetUp(IDS_PROP_FILE_INFORMATION, -1, CPropInfo::ColorModeGroup);
    m_rows[1].SetUp(IDS_PROP_FILE_NAME, 0, CPropInfo::ColorModeItem);
    m_rows[2].SetUp(IDS_PROP_LAST_UPDATE, 0, CPropInfo::ColorModeItem);
    m_rows[3].SetUp(IDS_PROP_COMMENT, -1, CPropInfo::ColorModeGroup);
    m_rows[4].SetUp(0, 3, CPropInfo::ColorModeItem);
    m_rows[4].m_editKind = CPropInfo::EditKindComment;
    m_rows[4].m_editable = 1;
    m_rows[4].m_commit = &CommitSceneComment;
}

int CTreeNodeFile::GetPropertyRows(CPropInfo*& rows)
{
    m_rows[1].m_value = m_name;
    const CString full = GetFullPath();
    // Cleared first, so a path too long for the time lookup shows an empty field and not the time
    // from an earlier call.
    m_rows[2].m_value.Empty();
    if (full.GetLength() < MAX_PATH)
        m_rows[2].SetFileTime(full, IDS_PROP_TIME_FORMAT);
    rows = m_rows;
    CSceneDoc* scene = OpenSceneOf(full);
    if (scene == nullptr)
        return 3;
    m_rows[4].m_value = scene->GetComment();
    return 5;
}

HTREEITEM CTreeNodeFile::BindTreeItem(CTreeCtrlEx* tree, HTREEITEM item)
{
    // The flags are brought up to date before the item is bound, so the image matches the present
    // state.
    RefreshState();
    return CTreeNodePath::BindTreeItem(tree, item);
}

void CTreeNodeFile::GetImages(int& image, int& selectedImage)
{
    // Open adds 0 and closed 1, outside the project adds 2 and outdated adds 4, giving 1 to 8. A
    // closed "zcl" file in the project that is not outdated has state 2 and image 2 + 7 = 9.
    const int state = 1 + (m_open ? 0 : 1) + (m_inProject ? 0 : 2) + (m_outdated ? 4 : 0);
    image = state + GetTreeFileImageOffset(GetFullPath());
    selectedImage = image;
}

COLORREF CTreeNodeFile::GetTextColor(CTreeNodePeer* peer)
{
    IProjectTreeHost* host = GetProjectTreeHost();
    // A related file is drawn on the coloured background of GetBackColor even when it is not
    // selected, so it takes the highlight text colour as well.
    const bool related = host != nullptr && host->IsRelatedFile(GetFullPath());
    if ((peer != nullptr && peer->IsSelected()) || related)
        return ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CTreeNodeFile::GetBackColor(CTreeNodePeer* peer)
{
    if (peer != nullptr && peer->IsSelected())
        return ::GetSysColor(COLOR_HIGHLIGHT);
    IProjectTreeHost* host = GetProjectTreeHost();
    // COLORREF holds blue, green, red from the high byte down, so this value is a light red (red
    // F0, green and blue 80).
    if (host != nullptr && host->IsRelatedFile(GetFullPath()))
        return 0x8080F0;
    return ::GetSysColor(COLOR_WINDOW);
}

// Selecting a file makes it the one that IsRelatedFile is asked about when files are coloured. Its
// properties are shown only if the tree has the focus, so a selection made from elsewhere leaves
// the property view alone.
void CTreeNodeFile::OnSelect(CTreeNodePeer* peer)
{
    if (IProjectTreeHost* host = GetProjectTreeHost())
        host->SetRelatedFile(GetFullPath());
    if (peer != nullptr && peer->HasFocus())
        ShowProperties();
}

// Generation 0 clears the key on any node. Other values mark just the related file, and the
// remaining nodes keep the key they had.
void CTreeNodeFile::SetHighlightKey(int generation)
{
    if (generation == 0) {
        m_highlightKey = 0;
        return;
    }
    IProjectTreeHost* host = GetProjectTreeHost();
    if (host != nullptr && host->IsRelatedFile(GetFullPath()))
        m_highlightKey = generation;
}

void CTreeNodeFile::RefreshItems()
{
    RefreshState();
    // Works on a copy, so a change to m_peers during binding cannot upset the loop. The base class
    // binds directly here because RefreshState has already run once for all peers.
    const std::vector<CTreeNodePeer*> peers = m_peers;
    for (CTreeNodePeer* peer : peers) {
        if (peer->GetTree() != nullptr && peer->GetItem() != nullptr)
            CTreeNodePath::BindTreeItem(peer->GetTree(), peer->GetItem());
    }
}

int CTreeNodeFile::GetKind() { return GetTreeFileKind(GetPath()); }

void CTreeNodeFile::OnActivate(CView* view)
{
    // Posted rather than sent, so the command runs after the tree has finished handling the
    // activation.
    if (view != nullptr && view->GetSafeHwnd() != nullptr && view->IsKindOf(RUNTIME_CLASS(CProjectView)))
        view->PostMessage(WM_COMMAND, kOpenCommand, 0);
}

void CTreeNodeFile::RefreshState()
{
    const CString full = GetFullPath();
    // The open flag has to be settled before UpdateOutdated, which takes quite different paths for
    // open and closed files.
    m_open = FALSE;
    IProjectTreeHost* host = GetProjectTreeHost();
    if (host != nullptr) {
        CStringArray open;
        host->GetOpenDocumentPaths(open);
        for (INT_PTR i = 0; i < open.GetSize() && !m_open; ++i)
            m_open = open[i].CompareNoCase(full) == 0;
    }
    m_inProject = IsPathInFolder(full, GetTreeProjectFolder(this)) ? TRUE : FALSE;
    // UpdateOutdated starts by clearing the flag, so the old value is saved here to detect a
    // change.
    const BOOL wasOutdated = m_outdated;
    UpdateOutdated();
    // The cell files of the tree compare themselves with the character file again; while a
    // scene opens its documents they wait until every one is open.
    if (m_outdated != wasOutdated && GetKindForPath(GetPath()) == kindCharacter &&
        (host == nullptr || !host->IsLoadingScene()))
        GetRoot()->OnLinkedFileChanged(full, m_outdated);
}

// Every cell file checks again, whichever character file changed, since its own link is looked up
// in UpdateOutdated. Only character files send this notice and only cell files react, so the
// refresh cannot go round in circles.
void CTreeNodeFile::OnLinkedFileChanged(LPCTSTR path, BOOL /*outdated*/)
{
    if (GetKindForPath(GetPath()) == kindCell && GetKindForPath(path) == kindCharacter)
        RefreshItems();
}

void CTreeNodeFile::MarkOpenDocumentOutdated(IProjectTreeHost& host, const CString& full)
{
    // The flag is read back from the host, so the node shows what the document reports and not
    // what was asked for.
    host.MarkOpenDocumentModified(full);
    m_outdated = host.IsOpenDocumentModified(full);
}

// An open file follows its document's modified state first. After that only cell files go on: the
// link comes from the open document or from the file, and the write times decide. Each early
// return leaves the flag as set so far, so a missing link or an unreadable time counts as not
// outdated.
void CTreeNodeFile::UpdateOutdated()
{
    m_outdated = FALSE;
    IProjectTreeHost* host = GetProjectTreeHost();
    const CString full = GetFullPath();
    if (m_open && host != nullptr) {
        // Found older than its characters while it was closed: the document opened from
        // that file is modified, so that it keeps the mark until it is saved.
        if (m_pendingModified) {
            // Cleared before marking, so the document is marked once and a later save can remove
            // the mark.
            m_pendingModified = 0;
            MarkOpenDocumentOutdated(*host, full);
            return;
        }
        m_outdated = host->IsOpenDocumentModified(full);
        if (m_outdated)
            return;
    }
    // Only cell files are compared with the character file they link.
    if (GetKindForPath(GetPath()) != kindCell)
        return;
    CString linked;
    if (m_open) {
        // The open document knows its link and its mapping better than the file.
        m_linkedFile.Empty();
        m_dependsOnLink = 0;
        OpenDocumentLink link;
        if (host == nullptr || !host->GetOpenDocumentLink(full, link) || !link.dependsOnLink)
            return;
        if (link.linkChangedLater) {
            MarkOpenDocumentOutdated(*host, full);
            return;
        }
        linked = link.linkedPath;
    } else {
        // The link is read from the file once and kept for later refreshes. A relative link is
        // resolved against the folder of this file.
        if (m_linkedFile.IsEmpty()) {
            CString link;
            int flag = 0;
            if (!ReadBlockFileLinkInfo(full, link, flag) || link.IsEmpty())
                return;
            m_dependsOnLink = flag;
            m_linkedFile = IsAbsolutePath(link) ? link : ResolveDotPath(FolderPartOf(full), link);
        }
        if (m_dependsOnLink == 0)
            return;
        // Unsaved changes in the linked character do not show in its write time, so the host is
        // asked before the times are compared.
        if (host != nullptr && host->IsOpenDocumentModified(m_linkedFile)) {
            m_pendingModified = 1;
            m_outdated = TRUE;
            return;
        }
        linked = m_linkedFile;
    }
    FILETIME mine;
    FILETIME theirs;
    if (linked.IsEmpty() || !GetWriteTime(full, mine) || !GetWriteTime(linked, theirs))
        return;
    // Equal times count as up to date. With this file written at 10:00 and the linked one at 10:05
    // the result is negative, and the file is outdated.
    if (::CompareFileTime(&mine, &theirs) >= 0) {
        m_pendingModified = 0;
    } else if (m_open) {
        if (host != nullptr)
            MarkOpenDocumentOutdated(*host, full);
    } else {
        // The document is not open and cannot be marked yet; the pending flag does that at the
        // first refresh after it opens.
        m_pendingModified = 1;
        m_outdated = TRUE;
    }
}

// Checks everything before touching the disk, then moves the file, and updates the node only after
// the move has succeeded. A refused or failed rename leaves the node as it was, and most failures
// are reported in a message box.
BOOL CTreeNodeFile::Rename(LPCTSTR newName)
{
    if (newName == nullptr || *newName == '\0' || *newName == '.')
        return FALSE;
    const CString oldPath = GetFullPath();
    const DWORD attributes = ::GetFileAttributesA(oldPath);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        AfxMessageBox(IDS_RENAME_NO_FILE, MB_ICONERROR);
        return FALSE;
    }
    CString name(newName);
    const CString oldExtension = ExtensionOf(m_name.IsEmpty() ? oldPath : m_name);
    // The old extension is put back whatever was typed, because the file kind is derived from it.
    // A file without an extension takes the new name as given.
    if (!oldExtension.IsEmpty()) {
        CString replaced;
        ReplaceExtension(replaced, name, "." + oldExtension, nullptr);
        name = replaced;
    }
    if (!IsUsableFileName(name)) {
        AfxMessageBox(IDS_RENAME_BAD_CHARACTERS, MB_ICONERROR);
        return FALSE;
    }
    const CString newPath = FolderPartOf(oldPath) + "\\" + name;
    // A new name differing only in case would find the file itself, so the existence test is left
    // out for it.
    if (newPath.CompareNoCase(oldPath) != 0 && ::GetFileAttributesA(newPath) != INVALID_FILE_ATTRIBUTES) {
        AfxMessageBox(IDS_RENAME_EXISTS, MB_ICONERROR);
        return FALSE;
    }
    // MoveFile never replaces an existing file, so a name taken meanwhile fails here. A
    // change of case alone goes through a free temporary name, as some file systems take
    // the direct move for a move onto itself.
    BOOL moved = FALSE;
    if (newPath.CompareNoCase(oldPath) == 0 && newPath != oldPath) {
        CString temporary;
        for (int n = 0; n < 1000 && temporary.IsEmpty(); ++n) {
            CString candidate;
            candidate.Format("%s.rename%d", oldPath.GetString(), n);
            if (::GetFileAttributesA(candidate) == INVALID_FILE_ATTRIBUTES)
                temporary = candidate;
        }
        if (!temporary.IsEmpty() && ::MoveFileA(oldPath, temporary)) {
            moved = ::MoveFileA(temporary, newPath);
            if (!moved) {
                // Moving the file back may overwrite the last error, but the message below has to
                // explain the move that failed.
                const DWORD error = ::GetLastError();
                ::MoveFileA(temporary, oldPath);
                ::SetLastError(error);
            }
        }
    } else {
        moved = ::MoveFileA(oldPath, newPath);
    }
    if (!moved) {
        CString text;
        text.Format("\"%s\" --> \"%s\"\n\n%s", oldPath.GetString(), newPath.GetString(),
                    SystemErrorText(::GetLastError()).GetString());
        AfxMessageBox(text, MB_ICONERROR);
        return FALSE;
    }
    // The stored path is relative to the parent if possible. With parent "C:\proj\cells" (13
    // characters) and "C:\proj\cells\b.zce" the cut is at 14, leaving "b.zce"; a parent already
    // ending in a backslash needs no extra step.
    const CString parentFolder = m_parent != nullptr ? m_parent->GetFullPath() : CString();
    m_path = IsPathInFolder(newPath, parentFolder)
                 ? newPath.Mid(parentFolder.GetLength() + (parentFolder.Right(1) == "\\" ? 0 : 1))
                 : newPath;
    m_fullPath = newPath;
    m_name = name;
    // Runs after all three names are set, because it looks the file up by its full path.
    RefreshItems();
    if (IProjectTreeHost* host = GetProjectTreeHost())
        host->OnFileRenamed(oldPath, newPath);
    return TRUE;
}

void CTreeNodeFile::OnDocumentOpened(LPCTSTR path)
{
    if (path != nullptr && GetFullPath().CompareNoCase(path) == 0)
        RefreshItems();
}

// May delete this node, so a caller walking the siblings must fetch the next one before the call
// and must not use the node afterwards.
void CTreeNodeFile::OnDocumentClosed(LPCTSTR path)
{
    const CString full = GetFullPath();
    if (path == nullptr || full.CompareNoCase(path) != 0)
        return;
    // A file that still exists in the project keeps its node and just loses its open state.
    // Otherwise only the open document justified the node, and it is removed.
    if (IsPathInFolder(full, GetTreeProjectFolder(this)) &&
        ::GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES) {
        RefreshItems();
        return;
    }
    // Deleting peers may alter m_peers, so a copy is walked. Each tree item goes before its peer,
    // which is needed to reach it.
    const std::vector<CTreeNodePeer*> peers = m_peers;
    for (CTreeNodePeer* peer : peers) {
        peer->DeleteItem();
        delete peer;
    }
    DeleteChildren();
    // The node leaves its parent's list first, then the host is told while the pointer is still
    // valid. Nothing may touch a member after the delete.
    Unlink();
    if (IProjectTreeHost* host = GetProjectTreeHost())
        host->OnNodeDeleted(this);
    delete this;
}

// Acts only on the node whose full path was the old one and moves it to the new path in place,
// keeping the node and its tree items.
void CTreeNodeFile::OnDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath)
{
    if (oldPath == nullptr || newPath == nullptr || GetFullPath().CompareNoCase(oldPath) != 0)
        return;
    const CString path(newPath);
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    CString name = path.Mid(slash + 1);
    if (name.GetLength() > MAX_PATH)
        name = name.Left(MAX_PATH);
    m_name = name;
    m_path = IsPathInFolder(path, GetTreeProjectFolder(this)) ? name : path;
    m_fullPath = path;
    RefreshItems();
}
