// CProject: the project folder and the folders and display paths derived from it, the
// recent projects and the scene files of the project.
#include "docbase/Project.h"

#include "docbase/DocumentKinds.h"
#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"
#include "platform/Collections.h"
#include "platform/RecentFileList.h"

namespace {

// Menu commands of the recent projects (the project menu fills them from the list).
const UINT kFirstRecentProjectCommand = 33093;

// Adds every file with the extension (".zsn") in folder and its sub-folders.
void CollectFilesUnder(const CString& folder, const char* extension, CStringArray& paths, int depth)
{
    // Deep enough for any project; a loop of links cannot run forever.
    if (depth > 64)
        return;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(folder + "\\*", &found);
    // A folder that cannot be listed is skipped without an error, and there is no search handle to
    // close.
    if (find == INVALID_HANDLE_VALUE)
        return;
    // Sub-folders are only noted here and entered after FindClose, so a deep tree does not hold
    // one open search handle per level.
    CStringArray folders;
    // The length includes the dot: for ".zsn" it is 4, and a name must be longer than that, so a
    // file called just ".zsn" is not collected.
    const int extensionLength = lstrlenA(extension);
    do {
        const CString name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        const CString path = folder + "\\" + name;
        // Directories that are reparse points, such as junctions and symbolic links, are not
        // entered, as they may lead out of the project or back into it.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
                folders.Add(path);
        } else if (name.GetLength() > extensionLength &&
                   name.Right(extensionLength).CompareNoCase(extension) == 0) {
            paths.Add(path);
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i)
        CollectFilesUnder(folders[i], extension, paths, depth + 1);
}

}  // namespace

CProject::CProject()
    : m_recentProjects(
          std::make_unique<CRecentFileList>(kFirstRecentProjectCommand, "RecentProjects", "MRU%d", 8, 30))
{}

// Defaulted here, where RecentFileList.h is included, because deleting the list through its
// unique_ptr needs the complete type.
CProject::~CProject() = default;

BOOL CProject::SetFolder(LPCTSTR folder)
{
    // Clearing the folder leaves the process's current directory where it was. Otherwise the
    // result is that of the directory change, and m_folder keeps the new value even when that
    // change fails.
    if (folder == nullptr || *folder == '\0') {
        m_folder.Empty();
        return FALSE;
    }
    m_folder = folder;
    return SetCurrentDirectoryA(folder);
}

BOOL CProject::Open(LPCTSTR folder)
{
    if (folder == nullptr || *folder == '\0')
        return FALSE;
    // The folder is checked before anything is changed, so a missing folder or a plain file leaves
    // the present project and the recent list as they are.
    DWORD attributes = ::GetFileAttributesA(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return FALSE;
    SetFolder(folder);
    m_recentProjects->Add(folder);
    return TRUE;
}

BOOL CProject::IsInFolder(LPCTSTR path, const CString& projectFolder)
{
    CString folder = projectFolder;
    if (folder.IsEmpty() || path == nullptr)
        return FALSE;
    // The closing backslash makes the comparison stop at a whole folder name: "C:\work" becomes
    // "C:\work\", which "C:\work2\a.zsn" does not start with. The folder's own path without a
    // backslash is shorter and gives FALSE.
    folder.Replace('/', '\\');
    if (folder.GetLength() > 1 && folder.Right(1) != "\\")
        folder += '\\';
    CString text(path);
    text.Replace('/', '\\');
    return text.GetLength() >= folder.GetLength() && text.Left(folder.GetLength()).CompareNoCase(folder) == 0;
}

CString CProject::GetMaterialFolder(LPCTSTR name) const
{
    // The first entry of that name wins. An unknown or null name falls back to the project folder.
    for (const ResourceFolder& entry : m_resourceFolders) {
        if (name != nullptr && entry.name.CompareNoCase(name) == 0)
            return entry.folder;
    }
    return m_folder;
}

CString CProject::GetMaterialFolderFor(LPCTSTR path) const
{
    const CString ext = GetExtensionOfPath(path);
    if (ext.IsEmpty())
        return m_folder;
    // In-house and previous-generation files live with their native kind.
    static const struct {
        const char* ext;
        const char* folder;
    } kFolders[] = {{".vcl", "zcl"}, {".kcl", "zcl"}, {".vcg", "zcg"}, {".kcg", "zcg"}, {".vsc", "zsc"},
                    {".ksc", "zsc"}, {".vob", "zce"}, {".kob", "zce"}, {".zob", "zce"}};
    for (const auto& entry : kFolders) {
        if (ext.CompareNoCase(entry.ext) == 0)
            return GetMaterialFolder(entry.folder);
    }
    // Mid(1) drops the dot, so ".zsc" looks up "zsc". A foreign extension was translated above:
    // ".vcg" looks up "zcg".
    return GetMaterialFolder(ext.Mid(1));
}

CString CProject::GetDisplayPath(LPCTSTR path, BOOL byMaterialFolder) const
{
    if (path == nullptr || *path == '\0')
        return CString();
    // A path outside the project stays complete, since a relative form would hide where the file
    // lies.
    if (!Contains(path))
        return CString(path);
    CString out;
    if (byMaterialFolder) {
        CString material = GetMaterialFolderFor(path);
        if (!material.IsEmpty() && material.Right(1) != "\\")
            material += '\\';
        // The material folder serves as base only when the path really lies in it; otherwise the
        // path is shown relative to the project folder.
        if (!material.IsEmpty() && CString(path).Left(material.GetLength()).CompareNoCase(material) == 0) {
            MakeRelativePath(out, GetMaterialFolderFor(path), path);
            return out;
        }
    }
    MakeRelativePath(out, m_folder, path);
    return out;
}

CString CProject::GetLabelForExtension(LPCTSTR path) const
{
    if (m_resourceFolders.empty())
        return CString();
    // The label is found through the folder, not the extension, so kinds that share a folder all
    // get the label of its first entry.
    const CString folder = GetMaterialFolderFor(path);
    for (const ResourceFolder& entry : m_resourceFolders) {
        if (entry.folder.CompareNoCase(folder) == 0)
            return entry.label;
    }
    return CString();
}

void CProject::CollectSceneFiles(CStringArray& paths) const { CollectFiles(paths, ".zsn"); }

void CProject::CollectFiles(CStringArray& paths, LPCTSTR extension) const
{
    CString folder = m_folder;
    if (folder.IsEmpty() || !NormalizeFolderPath(folder))
        return;
    // A drive root keeps its backslash; every other folder comes without one.
    if (folder.GetLength() == 3 && folder[2] == '\\')
        folder = folder.Left(2);
    // For a drive the walk starts from "C:", and the joined pattern becomes "C:\*" with a single
    // backslash.
    CollectFilesUnder(folder, extension, paths, 0);
}
