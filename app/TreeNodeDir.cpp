// CTreeNodeDir and CTreeNodeResourceDir: scanning a folder, adding files, filters.
#include "app/TreeNodeDir.h"

#include "app/ProjectTreeHost.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "app/TreeNodeFile.h"
#include "app/TreeNodePeer.h"
#include "app/TreeNodeProject.h"
#include "graphics/PathFunctions.h"
#include "res/ProjectTreeIds.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Builds the folder part of the project tree. Populate fills a folder in two passes, first from
// the host's open documents and then from the disk, and goes deeper by calling Rescan on child
// folders; AddFile places a single path without a new scan. For both, the nearest folder with a
// filter of its own decides which files are kept. A file inside the project is stored relative to
// its parent and one outside it with its full path, and duplicates are found by that stored path.
IMPLEMENT_DYNAMIC(CTreeNodeDir, CTreeNodePath)
IMPLEMENT_DYNAMIC(CTreeNodeResourceDir, CTreeNodeDir)

namespace {
// An empty folder stays empty instead of becoming "\", because Populate takes the empty result to
// mean that there is nothing to list. Callers also cut paths at this string's length, which works
// only because the final separator is counted.
CString WithBackslash(CString folder)
{
    folder.Replace('/', '\\');
    if (!folder.IsEmpty() && folder.Right(1) != "\\")
        folder += '\\';
    return folder;
}

CString FileNamePart(const CString& path)
{
    // Remembers the last separator seen. For "C:\maps\a.zcl" cut ends at 7 and the name starts at
    // 8; with no separator it stays -1 and the whole text is the name.
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i) {
        const unsigned char c = (unsigned char)path[i];
        // The second byte of a double-byte character can have the value of '\', so both bytes are
        // skipped together.
        if (::IsDBCSLeadByte(c) && i + 1 < path.GetLength()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':')
            cut = i;
    }
    CString name = path.Mid(cut + 1);
    return name.GetLength() > MAX_PATH ? name.Left(MAX_PATH) : name;
}

// The ';'-separated patterns of a list, trimmed, empty ones left out.
std::vector<CString> SplitPatterns(const CString& list)
{
    std::vector<CString> patterns;
    int start = 0;
    // The loop runs up to and including the length, so text after the last ';' is taken too. Each
    // pass moves start beyond end, which guarantees that it stops. "*.zcl; ;*.zcg" gives two
    // patterns and an empty list gives none.
    while (start <= list.GetLength()) {
        int end = list.Find(';', start);
        if (end < 0)
            end = list.GetLength();
        CString pattern = list.Mid(start, end - start);
        pattern.Trim();
        if (!pattern.IsEmpty())
            patterns.push_back(pattern);
        start = end + 1;
    }
    return patterns;
}

// TRUE when name matches one of patterns; "*.ext" patterns are compared directly, others
// go through the system's matching.
bool MatchesAny(const char* name, const std::vector<CString>& patterns)
{
    const char* dot = strrchr(name, '.');
    for (const CString& pattern : patterns) {
        const char* text = pattern.GetString();
        // The short comparison sees only the text after the last dot of the name. A pattern with a
        // further dot, such as "*.a.b", could never equal that, so it is left to PathMatchSpecA
        // along with those holding more wildcards.
        if (text[0] == '*' && text[1] == '.' && strpbrk(text + 2, "*?.") == nullptr) {
            if (dot != nullptr && _stricmp(dot + 1, text + 2) == 0)
                return true;
            continue;
        }
        if (::PathMatchSpecA(name, text))
            return true;
    }
    return false;
}

bool HasSeparator(const CString& text) { return text.Find('\\') >= 0 || text.Find('/') >= 0; }
}  // namespace

// Splits the list on every call. Populate therefore splits its filter once and calls MatchesAny
// for each entry.
BOOL MatchesPatternList(LPCTSTR name, LPCTSTR patterns)
{
    if (name == nullptr || patterns == nullptr)
        return FALSE;
    return MatchesAny(name, SplitPatterns(patterns)) ? TRUE : FALSE;
}

// ===== CTreeNodeDir ============================================================

CTreeNodeDir::CTreeNodeDir(LPCTSTR name, LPCTSTR path, LPCTSTR filter)
    : CTreeNodePath(name, path), m_filter(filter != nullptr ? filter : "")
{}

BOOL CTreeNodeDir::Rescan()
{
    // The children give up their peers while they still exist; DeleteChildren then frees the
    // nodes.
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->GetNextSibling())
        child->DetachPeers();
    DeleteChildren();
    return Populate();
}

// Walks upwards and stops at the first folder with a filter, so filters are never merged: a
// folder's own filter fully replaces its ancestors'. Reaching a node that is not a folder, or the
// top, without finding one means that no file matches.
BOOL CTreeNodeDir::MatchesFilter(LPCTSTR name)
{
    for (CTreeNode* node = this; node != nullptr; node = node->GetParent()) {
        CTreeNodeDir* folder = DYNAMIC_DOWNCAST(CTreeNodeDir, node);
        if (folder == nullptr)
            return FALSE;
        if (!folder->m_filter.IsEmpty())
            return MatchesPatternList(name, folder->m_filter);
    }
    return FALSE;
}

BOOL CTreeNodeDir::IsShadowedOlderFile(LPCTSTR name)
{
    // Pairs each older format with the extension that replaces it. An extension added here must
    // also be added to the test below, which returns before the table is read.
    static const struct {
        const char* patterns;
        const char* native;
    } kPairs[] = {{"*.vcl", ".zcl"}, {"*.vcg", ".zcg"}, {"*.zob;*.vob", ".zce"}, {"*.vsc", ".zsc"}};
    const CString text(name != nullptr ? name : "");
    const int dot = text.ReverseFind('.');
    if (dot < 0)
        return FALSE;
    // Only the older extensions can be shadowed.
    const CString extension = text.Mid(dot + 1);
    if (extension.CompareNoCase("vcl") != 0 && extension.CompareNoCase("vcg") != 0 &&
        extension.CompareNoCase("zob") != 0 && extension.CompareNoCase("vob") != 0 &&
        extension.CompareNoCase("vsc") != 0)
        return FALSE;
    for (const auto& pair : kPairs) {
        if (MatchesPatternList(text, pair.patterns)) {
            // Only the extension is exchanged: "arm.vob" has its dot at 3 and matches the third
            // pair, so "arm.zce" is looked for in this folder.
            const CString native = WithBackslash(GetFullPath()) + text.Left(dot) + pair.native;
            return ::GetFileAttributesA(native) != INVALID_FILE_ATTRIBUTES;
        }
    }
    return FALSE;
}

// Expects folder to end in a backslash, as Populate passes it, since the remainder is cut at its
// length.
void CTreeNodeDir::AddOpenDocument(const CString& path, const CString& folder, const CString& project)
{
    // A document outside the project can only go to a folder with its own filter. If the root
    // knows a resource folder for the last three characters of the path, that folder alone takes
    // it; otherwise the filtered folder being populated does.
    if (project.IsEmpty() || !IsPathInFolder(path, project)) {
        if (m_filter.IsEmpty())
            return;
        if (CTreeNodeProject* root = DYNAMIC_DOWNCAST(CTreeNodeProject, GetRoot())) {
            CTreeNodeResourceDir* kind = root->FindResourceDirByExtension(path.Right(3));
            if (kind != nullptr && kind != this)
                return;
        }
        if (FindChildByRelativePath(path) == nullptr)
            AppendChild(new CTreeNodeFile(FileNamePart(path), path));
        return;
    }
    if (!IsPathInFolder(path, folder))
        return;
    const CString rest = path.Mid(folder.GetLength());
    // Only files directly in this folder are added. For folder "C:\proj\" the path
    // "C:\proj\a\b.zcl" leaves "a\b.zcl", whose separator rejects it here; the node for "a" picks
    // it up when it is populated.
    if (!rest.IsEmpty() && !HasSeparator(rest) && FindChildByRelativePath(rest) == nullptr)
        AppendChild(new CTreeNodeFile(rest, rest));
}

BOOL CTreeNodeDir::Populate()
{
    const CString folder = WithBackslash(GetFullPath());
    if (folder.IsEmpty())
        return TRUE;
    const CString project = WithBackslash(GetTreeProjectFolder(this));
    IProjectTreeHost* host = GetProjectTreeHost();
    // Open documents come first, so they get a node even when the display filter keeps the other
    // files on disk out.
    if (host != nullptr) {
        CStringArray open;
        host->GetOpenDocumentPaths(open);
        for (INT_PTR i = 0; i < open.GetSize(); ++i) {
            if (MatchesFilter(FileNamePart(open[i])))
                AddOpenDocument(open[i], folder, project);
        }
    }
    const BOOL displayFilter = host != nullptr && host->IsDisplayFilterOn();
    // The filter that applies here is the same for every entry of the listing.
    std::vector<CString> filter;
    // Same search as in MatchesFilter, done once ahead of the listing. If no filter is found the
    // vector stays empty and MatchesAny refuses every file.
    for (CTreeNode* node = this; node != nullptr; node = node->GetParent()) {
        CTreeNodeDir* folderNode = DYNAMIC_DOWNCAST(CTreeNodeDir, node);
        if (folderNode == nullptr)
            break;
        if (!folderNode->m_filter.IsEmpty()) {
            filter = SplitPatterns(folderNode->m_filter);
            break;
        }
    }

    // Children made before the listing (open documents, resource folders) are matched by
    // name; entries of one listing are unique, so new children need no lookup.
    std::vector<CTreeNodePath*> earlier;
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->GetNextSibling())
        if (CTreeNodePath* path = DYNAMIC_DOWNCAST(CTreeNodePath, child))
            earlier.push_back(path);

    WIN32_FIND_DATAA entry;
    HANDLE find =
        ::FindFirstFileExA(folder + "*.*", FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return TRUE;  // a missing or unreadable folder lists nothing
    int counted = 0;
    do {
        // Skips "." and "..", and with them every other name starting with a dot. A continue in
        // this loop still evaluates the FindNextFileA condition, so the listing moves on.
        if (entry.cFileName[0] == '.')
            continue;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        CTreeNodePath* child = nullptr;
        for (CTreeNodePath* candidate : earlier) {
            if (candidate->MatchesRelativePath(entry.cFileName)) {
                child = candidate;
                break;
            }
        }
        if (child == nullptr) {
            if (isFolder) {
                child = new CTreeNodeDir(entry.cFileName, entry.cFileName);
            } else {
                // With the display filter on, files found on disk get no new nodes; only those
                // already present as open documents remain.
                if (displayFilter)
                    continue;
                if (!MatchesAny(entry.cFileName, filter)) {
                    // Refused files count towards the limit as well, so a huge folder of unrelated
                    // files also ends the scan.
                    if (++counted >= kFolderEntryLimit)
                        break;
                    continue;
                }
                if (IsShadowedOlderFile(entry.cFileName))
                    continue;
                child = new CTreeNodeFile(entry.cFileName, entry.cFileName);
            }
            AppendChild(child);
        }
        ++counted;
        if (CTreeNodeDir* childFolder = DYNAMIC_DOWNCAST(CTreeNodeDir, child)) {
            // A folder link is listed but not entered: it may lead out of the project or
            // back into one of its own ancestors.
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
                childFolder->Rescan();
            // Checked after the child's Rescan, when its open documents have been added at every
            // depth. Under the display filter a folder without any is dropped.
            if (displayFilter && childFolder->HasNoFiles()) {
                // The pointer has to leave the list before the node is deleted, because later
                // entries are still compared with everything in it.
                earlier.erase(std::remove(earlier.begin(), earlier.end(), childFolder), earlier.end());
                childFolder->DetachPeers();
                childFolder->Unlink();
                delete childFolder;
            }
        }
        if (counted >= kFolderEntryLimit)
            break;
    } while (::FindNextFileA(find, &entry));
    ::FindClose(find);
    return TRUE;
}

BOOL CTreeNodeDir::HasNoFiles() { return FindDescendantOfClass(RUNTIME_CLASS(CTreeNodeFile)) == nullptr; }

// Goes down one path component per call, creating missing folders, until the file name alone is
// left. For folder "C:\proj\" and "C:\proj\a\b.zcl" the component is "a", and that child receives
// the full path again and cuts off its own part. Returns nullptr for a file that is already
// present, not only for one that is refused.
CTreeNode* CTreeNodeDir::AddFile(LPCTSTR fullPath)
{
    if (fullPath == nullptr || *fullPath == '\0')
        return nullptr;
    const CString path(fullPath);
    const CString project = GetTreeProjectFolder(this);
    const CString folder = WithBackslash(GetFullPath());
    if (!IsPathInFolder(path, project)) {
        // Outside the project the folder's own filter is required; an inherited one is not enough.
        // The full path then serves as the stored path.
        if (m_filter.IsEmpty() || !MatchesFilter(FileNamePart(path)) ||
            FindChildByRelativePath(path) != nullptr)
            return nullptr;
        CTreeNodeFile* file = new CTreeNodeFile(FileNamePart(path), path);
        AppendChild(file);
        return file;
    }
    if (!IsPathInFolder(path, folder))
        return nullptr;
    CString rest = path.Mid(folder.GetLength());
    rest.Replace('/', '\\');
    const int separator = rest.Find('\\');
    if (separator >= 0) {
        const CString component = rest.Left(separator);
        // Refuses a doubled separator, which gives an empty component, and a path ending in a
        // separator, which names no file.
        if (component.IsEmpty() || separator + 1 >= rest.GetLength())
            return nullptr;
        CTreeNodeDir* child = DYNAMIC_DOWNCAST(CTreeNodeDir, FindChildByRelativePath(component));
        if (child == nullptr) {
            child = new CTreeNodeDir(component, component);
            AppendChild(child);
        }
        return child->AddFile(path);
    }
    if (!MatchesFilter(rest) || FindChildByRelativePath(rest) != nullptr)
        return nullptr;
    CTreeNodeFile* file = new CTreeNodeFile(rest, rest);
    AppendChild(file);
    return file;
}

COLORREF CTreeNodeDir::GetTextColor(CTreeNodePeer* peer)
{
    if (peer != nullptr && peer->IsSelected())
        return ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    // Asks the disk each time the colour is needed, so a folder removed outside the program turns
    // grey without a rescan.
    const DWORD attributes = ::GetFileAttributesA(GetFullPath());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ::GetSysColor(COLOR_WINDOWTEXT);
    return ::GetSysColor(COLOR_GRAYTEXT);
}

COLORREF CTreeNodeDir::GetBackColor(CTreeNodePeer* peer)
{
    // The tree's own look of a selection without the focus is a pale face, under which the
    // highlight text of a selected folder could not be read.
    if (peer != nullptr && peer->IsSelected())
        return ::GetSysColor(COLOR_HIGHLIGHT);
    // Stands for the tree's own background, not for black.
    return 0;
}

// Adds to paths without clearing it. A null patterns accepts every file, whereas an empty string
// holds no pattern and accepts none.
void CTreeNodeDir::CollectFilePaths(CStringArray& paths, BOOL recursive, LPCTSTR patterns)
{
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->GetNextSibling()) {
        if (CTreeNodeFile* file = DYNAMIC_DOWNCAST(CTreeNodeFile, child)) {
            if (patterns == nullptr || MatchesPatternList(file->GetPath(), patterns))
                paths.Add(file->GetFullPath());
        } else if (recursive) {
            if (CTreeNodeDir* folder = DYNAMIC_DOWNCAST(CTreeNodeDir, child))
                folder->CollectFilePaths(paths, recursive, patterns);
        }
    }
}

// Looks at direct children only and removes a single leading "./". The scan and both ways of
// adding files depend on it, or on the same MatchesRelativePath test, to avoid a second node for
// one file.
CTreeNodePath* CTreeNodeDir::FindChildByRelativePath(LPCTSTR relativePath)
{
    if (relativePath == nullptr)
        return nullptr;
    CString text(relativePath);
    if (text.Left(2) == "./" || text.Left(2) == ".\\")
        text = text.Mid(2);
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->GetNextSibling()) {
        CTreeNodePath* path = DYNAMIC_DOWNCAST(CTreeNodePath, child);
        if (path != nullptr && path->MatchesRelativePath(text))
            return path;
    }
    return nullptr;
}

// ===== CTreeNodeResourceDir ====================================================

CTreeNodeResourceDir::CTreeNodeResourceDir(LPCTSTR name, LPCTSTR path, LPCTSTR filter, LPCTSTR extensionName,
                                           int flag, int index)
    : CTreeNodeDir(name, path, filter), m_extensionName(extensionName != nullptr ? extensionName : ""),
      m_flag(flag), m_index(index)
{}

HTREEITEM CTreeNodeResourceDir::InsertIntoTree(CTreeCtrlEx* tree, HTREEITEM parent, HTREEITEM after)
{
    // A hidden folder keeps its node and children and merely gets no tree item. Flag 2 hides it,
    // flag 3 shows it.
    if ((m_flag & 1) == 0)
        return nullptr;
    return CTreeNodeDir::InsertIntoTree(tree, parent, after);
}

int CTreeNodeResourceDir::GetKind() { return m_index; }

BOOL CTreeNodeResourceDir::IsNewFileKind()
{
    for (const char* kind : {"zcg", "zsc", "zcl", "zce", "zmc"}) {
        if (m_extensionName.CompareNoCase(kind) == 0)
            return TRUE;
    }
    return FALSE;
}

// Does not consult IsNewFileKind, so callers have to ask that first if they want to offer only
// those kinds. The manager expects the extension with its dot, for example ".zcl".
BOOL CTreeNodeResourceDir::NewFile()
{
    CTessarinApp* app = GetTessarinApp();
    CSceneDocManager* manager = app != nullptr ? app->GetSceneDocManager() : nullptr;
    return manager != nullptr && manager->NewDocumentByExtension("." + m_extensionName) != nullptr;
}

int CTreeNodeResourceDir::GetPropertyRows(CPropInfo*& rows)
{
    // The rows are filled again on each call, so they follow the current name and path. The caller
    // gets a pointer into this node, valid only while the node lives.
    SetUpDirectoryRows(m_rows, m_name, m_path);
    rows = m_rows;
    return 3;
}

// Writes rows 0 to 2, so the caller's array needs at least three elements.
void SetUpDirectoryRows(CPropInfo* rows, const CString& name, const CString& folder)
{
    // The folder kind of editor (5) shows the path; none of the rows can be edited.
    constexpr int kFolderEditKind = 5;
    rows[0].SetUp(IDS_PROP_DIRECTORY_INFORMATION, -1, CPropInfo::ColorModeGroup);
    rows[1].SetUp(IDS_PROP_NAME, 0, CPropInfo::ColorModeItem);
    rows[1].m_value = name;
    rows[2].SetUp(IDS_PROP_DIRECTORY, 0, CPropInfo::ColorModeItem);
    rows[2].m_value = folder;
    rows[2].m_editKind = kFolderEditKind;
}
