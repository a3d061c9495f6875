// CTreeNodeProject: the resource list, building the tree and the "workset.ini" values.
#include "app/TreeNodeProject.h"

#include "app/SceneFiles.h"
#include "app/TreeNodeFile.h"
#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>

// Reads a list of resource folders, makes child nodes of those that exist, and keeps the last
// scene and export folder in "workset.ini". The constructor only fills m_resources; Populate and
// CreateMaterialFolders work from that list and AddFile from the children made from it, so the
// list has to be read before the tree is built. Folder and scene paths stay stored as they were
// given or made relative, and copies of them are made absolute against the project folder when the
// disk is touched.
IMPLEMENT_DYNAMIC(CTreeNodeProject, CTreeNodeDir)

const char kProjectFilter[] = "*.zsn;*.zcl;*.zcg;*.zce;*.zmc;*.zsc;*.zpv";

namespace {
constexpr char kWorkset[] = "workset.ini";

struct BuiltInEntry {
    const char* name;
    const char* filter;
    const char* dir;
    const char* label;
    const char* labelJapanese;  // UTF-8 source, converted for the thread's code page
};
// Used when neither "workset.ini" gives a list. The name is the bare extension, without a dot,
// because AddFile looks a folder up by the text after the last dot.
const BuiltInEntry kBuiltIn[] = {
    {"zsn", "*.zsn", "./Scene/", "Scene", u8"シーン"},
    {"zcl", "*.zcl;*.vcl", "./ColorPalette/", "Color Palette", u8"カラーパレット"},
    {"zcg", "*.zcg;*.vcg", "./Character/", "Character", u8"キャラクタ"},
    {"zce", "*.zce;*.zob;*.vob", "./Cell/", "Cell", u8"セル"},
    {"zmc", "*.zmc", "./MultiCell/", "Multi Cell", u8"マルチセル"},
    {"zsc", "*.zsc;*.vsc", "./Screen/", "Screen", u8"スクリーン"},
    {"zpv", "*.zpv", "./Preview/", "Preview", u8"プレビュー"},
};

CString FromUtf8(const char* text)
{
    wchar_t wide[128] = {};
    ::MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 128);
    char narrow[256] = {};
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof(narrow), nullptr, nullptr);
    return CString(narrow);
}

// Removes every trailing slash of either kind, so "./Scene/" becomes "./Scene"; a text of slashes
// alone ends up empty, which the IsEmpty test catches.
void StripTrailingSeparators(CString& dir)
{
    while (!dir.IsEmpty() && (dir.Right(1) == "\\" || dir.Right(1) == "/"))
        dir = dir.Left(dir.GetLength() - 1);
}

CString ReadProfile(const CString& file, const char* key)
{
    char buffer[MAX_PATH] = {};
    ::GetPrivateProfileStringA("Directory", key, "", buffer, MAX_PATH, file);
    return CString(buffer);
}

CString ProgramFolder()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString text(path);
    const int slash = text.ReverseFind('\\');
    return slash >= 0 ? text.Left(slash) : CString();
}

bool IsJapaneseThread() { return PRIMARYLANGID(LANGIDFROMLCID(::GetThreadLocale())) == LANG_JAPANESE; }
}  // namespace

CTreeNodeProject::CTreeNodeProject(LPCTSTR name, LPCTSTR folder) : CTreeNodeDir(name, folder, kProjectFilter)
{
    ReadResourceList();
}

CString CTreeNodeProject::GetFullPath() { return m_path; }

CString CTreeNodeProject::WorksetPath() const
{
    CString path = m_path;
    if (!path.IsEmpty() && path.Right(1) != "\\")
        path += '\\';
    return path + kWorkset;
}

BOOL CTreeNodeProject::ReadResourceList()
{
    m_resources.clear();
    CString file = WorksetPath();
    // Tells of the project's own file only: it stays FALSE when the list comes from the program's
    // folder.
    m_hasWorkset = ::GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES;
    CString list = m_hasWorkset ? ReadProfile(file, "ExtList") : CString();
    if (list.IsEmpty()) {
        const CString programFile = ProgramFolder() + "\\" + kWorkset;
        if (::GetFileAttributesA(programFile) != INVALID_FILE_ATTRIBUTES) {
            list = ReadProfile(programFile, "ExtList");
            // The file is switched together with the list, so the ".Dir", ".Filter" and other keys
            // below are read from the file that named them.
            if (!list.IsEmpty())
                file = programFile;
        }
    }
    if (list.IsEmpty()) {
        for (const BuiltInEntry& entry : kBuiltIn) {
            ResourceFolderEntry row;
            row.Name = entry.name;
            row.Filter = entry.filter;
            row.Dir = entry.dir;
            StripTrailingSeparators(row.Dir);
            row.Label = entry.label;
            row.LabelSJIS = FromUtf8(entry.labelJapanese);
            // Built-in folders have bit 0 set; a listed folder without a ".Flag" key gets 0
            // instead.
            row.Flag = 1;
            m_resources.push_back(row);
        }
        return TRUE;
    }
    int start = 0;
    // For "zsn,zce" (length 7) the first pass takes 0 to 3 and sets start to 4; the second finds
    // no comma, takes 4 to 7 and sets start to 8, which ends the loop.
    while (start <= list.GetLength()) {
        int end = list.Find(',', start);
        if (end < 0)
            end = list.GetLength();
        CString name = list.Mid(start, end - start);
        name.Trim(" ");
        start = end + 1;
        // Skips blank names, as in "zsn,,zce"; start has already moved on, so the loop still
        // advances.
        if (name.IsEmpty())
            continue;
        ResourceFolderEntry row;
        row.Name = name;
        row.Dir = ReadProfile(file, name + ".Dir");
        StripTrailingSeparators(row.Dir);
        row.Filter = ReadProfile(file, name + ".Filter");
        row.Label = ReadProfile(file, name + ".Label");
        row.LabelSJIS = ReadProfile(file, name + ".LabelSJIS");
        row.Flag = (int)::GetPrivateProfileIntA("Directory", name + ".Flag", 0, file);
        m_resources.push_back(row);
    }
    // FALSE is possible here when the list holds nothing but commas and blanks; the built-in table
    // is not used in that case.
    return m_resources.empty() ? FALSE : TRUE;
}

BOOL CTreeNodeProject::Populate()
{
    int index = 0;
    for (const ResourceFolderEntry& entry : m_resources) {
        CString folder = entry.Dir;
        if (!MakeAbsolutePath(folder, m_path))
            continue;
        // The absolute path serves only for this test; the child below is given the folder as the
        // list wrote it.
        if (!NormalizeFolderPath(folder) || !IsExistingFolder(folder))
            continue;
        const CString label =
            IsJapaneseThread() && !entry.LabelSJIS.IsEmpty() ? entry.LabelSJIS : entry.Label;
        // The index goes up only for folders that are appended, so the children are numbered
        // without gaps even when entries were skipped.
        AppendChild(
            new CTreeNodeResourceDir(label, entry.Dir, entry.Filter, entry.Name, entry.Flag, index++));
    }
    // The scan of the project folder comes last, after the resource folders are in place as
    // children.
    return CTreeNodeDir::Populate();
}

CTreeNode* CTreeNodeProject::AddFile(LPCTSTR fullPath)
{
    const CString path(fullPath != nullptr ? fullPath : "");
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    // Refuses a path without an extension: no dot, a dot that belongs to a folder ("C:\a.b\file"),
    // or a dot at the very end.
    if (dot < 0 || dot < slash || dot + 1 >= path.GetLength())
        return nullptr;
    // When the matching folder declines the file, or there is no such folder, the project's own
    // AddFile gets its turn.
    if (CTreeNodeResourceDir* kind = FindResourceDirByExtension(path.Mid(dot + 1))) {
        if (CTreeNode* added = kind->AddFile(fullPath))
            return added;
    }
    return CTreeNodeDir::AddFile(fullPath);
}

CTreeNodeResourceDir* CTreeNodeProject::FindResourceDirByExtension(LPCTSTR extension)
{
    if (extension == nullptr)
        return nullptr;
    for (CTreeNode* child = m_firstChild; child != nullptr; child = child->GetNextSibling()) {
        CTreeNodeResourceDir* folder = DYNAMIC_DOWNCAST(CTreeNodeResourceDir, child);
        // Compares with the extension name and not with the filter patterns; case is ignored.
        // Children of other classes are passed over.
        if (folder != nullptr && folder->GetExtensionName().CompareNoCase(extension) == 0)
            return folder;
    }
    return nullptr;
}

const ResourceFolderEntry* CTreeNodeProject::FindResourceEntryForFile(LPCTSTR fileName) const
{
    // With overlapping filters the earlier entry wins. The pointer returned goes into m_resources
    // and is invalid once ReadResourceList runs again.
    for (const ResourceFolderEntry& entry : m_resources) {
        if (MatchesPatternList(fileName, entry.Filter))
            return &entry;
    }
    return nullptr;
}

int CTreeNodeProject::GetPropertyRows(CPropInfo*& rows)
{
    SetUpDirectoryRows(m_rows, m_name, m_path);
    // The rows belong to this node, so the caller's pointer is good only as long as the node
    // lives; the count matches the size of m_rows.
    rows = m_rows;
    return 3;
}

BOOL CTreeNodeProject::ReadWorksetRecent()
{
    m_lastScene.Empty();
    const CString file = WorksetPath();
    if (::GetFileAttributesA(file) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    char buffer[1024] = {};
    ::GetPrivateProfileStringA("LastScene", "File", "", buffer, sizeof(buffer), file);
    // Kept as written in the file, usually relative; GetLastScenePath resolves it when needed.
    if (buffer[0] != '\0')
        m_lastScene = buffer;
    buffer[0] = '\0';
    ::GetPrivateProfileStringA("Recent", "ExportFolder", "", buffer, sizeof(buffer), file);
    if (buffer[0] != '\0')
        m_exportFolder = buffer;
    return TRUE;
}

BOOL CTreeNodeProject::WriteWorksetRecent()
{
    const CString file = WorksetPath();
    const CString scene = GetLastScenePath();
    // Existence is tested on the absolute path, while the stored form is what gets written. A
    // folder of that name does not count as a scene.
    const DWORD attributes = scene.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(scene);
    const bool sceneExists =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // An empty value replaces the old entry when the scene is gone, so the next read finds no last
    // scene.
    const BOOL first =
        ::WritePrivateProfileStringA("LastScene", "File", sceneExists ? m_lastScene.GetString() : "", file);
    // Both results are taken before they are combined; joining the calls with && would skip the
    // export folder after a failed first write.
    const BOOL second = ::WritePrivateProfileStringA("Recent", "ExportFolder", m_exportFolder, file);
    return first && second;
}

void CTreeNodeProject::SetLastScene(LPCTSTR fullPath)
{
    CString relative;
    MakeRelativePath(relative, m_path, fullPath != nullptr ? fullPath : "");
    m_lastScene = relative;
}

CString CTreeNodeProject::GetLastScenePath()
{
    if (m_lastScene.IsEmpty())
        return CString();
    // Works on a copy, because MakeAbsolutePath changes its argument and m_lastScene has to keep
    // its stored form.
    CString path = m_lastScene;
    if (!MakeAbsolutePath(path, m_path))
        return CString();
    return path;
}

BOOL CTreeNodeProject::CreateMaterialFolders(LPCTSTR projectFolder, BOOL silent)
{
    const CString base = projectFolder != nullptr && *projectFolder != '\0' ? CString(projectFolder) : m_path;
    // Silent counts as already asked. Otherwise the question waits for the first missing folder,
    // so nothing is asked when all exist, and one Yes covers the rest.
    BOOL asked = silent;
    BOOL ok = TRUE;
    for (const ResourceFolderEntry& entry : m_resources) {
        CString folder = entry.Dir;
        if (!MakeAbsolutePath(folder, base))
            continue;
        if (folder.GetLength() > 1 && folder.Right(1) == "\\")
            folder = folder.Left(folder.GetLength() - 1);
        if (IsExistingFolder(folder))
            continue;
        if (!asked) {
            CString question;
            question.Format(static_cast<UINT>(IDS_CREATE_SUBFOLDERS), (const char*)base);
            const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
            // No counts as success, so a caller such as ExportScene goes on; Cancel or closing the
            // box gives FALSE and stops it.
            if (answer == IDNO)
                return TRUE;
            if (answer != IDYES)
                return FALSE;
            asked = TRUE;
        }
        if (!::CreateDirectoryA(folder, nullptr)) {
            // The error code is read at once, before another system call can replace it. The loop
            // then goes on with the other folders.
            AfxMessageBox(SystemErrorText(::GetLastError()), MB_OK | MB_ICONERROR);
            ok = FALSE;
        }
    }
    return ok;
}
