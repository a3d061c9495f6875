// CTreeNodeProject::ExportScene: chosen scenes and every file they use copied into another
// folder laid out as this project.
#include "app/SceneFiles.h"
#include "app/TreeNodeProject.h"

#include "graphics/PathFunctions.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <map>
#include <memory>

namespace {

// Copies scenes and the files they use into another folder, keeping their places relative to the
// project. ExportScene first prepares the target's resource folders, then gathers the sources and
// plans all copies in a map from destination to source. Questions about overwriting are asked
// while planning, so a Cancel there leaves the files uncopied. Only then are the remaining folders
// made and the files copied, with failures gathered into one message per stage.
void ShowFormatted(UINT id, const CString& text, UINT type)
{
    CString message;
    message.Format(id, (const char*)text);
    AfxMessageBox(message, type);
}

// The folder with one trailing separator, '/' taken as '\'.
CString WithSeparator(CString folder)
{
    folder.Replace('/', '\\');
    if (!folder.IsEmpty() && folder.Right(1) != "\\")
        folder += '\\';
    return folder;
}

// Destinations compared without regard to case, as the file system does.
struct NoCaseLess {
    // As the map's order, this makes "A.zce" and "a.zce" one key, so a destination is copied to
    // once.
    bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

}  // namespace

BOOL CTreeNodeProject::ExportScene(const CStringArray& files, LPCTSTR exportFolder)
{
    // Without files or a folder the export ends with no message.
    if (files.GetSize() == 0 || exportFolder == nullptr || *exportFolder == '\0')
        return FALSE;
    CString target = exportFolder;
    MakeAbsolutePath(target, nullptr);
    if (!IsExistingFolder(target)) {
        if (AfxMessageBox(IDS_EXPORT_CREATE_FOLDER, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return FALSE;
        if (!CreateFolderTree(target, true))
            ShowFormatted(IDS_FOLDER_CREATE_FAILED, target, MB_OK | MB_ICONERROR);
    }

    // The export folder as a project of its own: its resource folders are made first.
    {
        // This temporary project reads its resource list for the target folder, so a "workset.ini"
        // there decides which folders are made. Populate is not called, so no tree is built.
        std::unique_ptr<CTreeNodeProject> external =
            std::make_unique<CTreeNodeProject>("External Project", target);
        if (!external->CreateMaterialFolders(target, FALSE)) {
            AfxMessageBox(IDS_EXPORT_FOLDER_FAILED, MB_OK | MB_ICONERROR);
            return FALSE;
        }
    }

    CStringArray all;
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        AddPathOnce(all, files[i]);
        CollectSceneFiles(m_path, files[i], all);
    }

    // The closing separator keeps a sibling folder out: with "C:\Game\" as prefix,
    // "C:\Game2\a.zsn" does not match.
    const CString project = WithSeparator(m_path);
    std::map<CString, CString, NoCaseLess> copies;  // destination -> source
    bool ontoItself = false;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        CString source = all[i];
        MakeAbsolutePath(source, m_path);
        // The prefix test below compares text, so slashes must have the same form as in project.
        source.Replace('/', '\\');
        // Only files of this project are exported, at their place within it.
        if (project.IsEmpty() || source.GetLength() <= project.GetLength() ||
            source.Left(project.GetLength()).CompareNoCase(project) != 0)
            continue;
        CString relative;
        MakeRelativePath(relative, m_path, source);
        if (relative.IsEmpty())
            continue;
        CString destination = relative;
        // The same relative path, resolved against the export folder, gives the file's place
        // there.
        if (!MakeAbsolutePath(destination, target))
            continue;
        if (destination.CompareNoCase(source) == 0) {
            // Happens when the export folder is the project folder. The loop only notes it; the
            // whole export is refused after it, before any copying.
            ontoItself = true;
            continue;
        }
        if (::GetFileAttributesA(destination) != INVALID_FILE_ATTRIBUTES) {
            CString question;
            question.Format(static_cast<UINT>(IDS_EXPORT_OVERWRITE), (const char*)relative);
            const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
            // No leaves this one file out of the map and goes on with the next; Cancel ends the
            // export.
            if (answer == IDNO)
                continue;
            if (answer != IDYES)
                return FALSE;
        }
        copies[destination] = source;
    }
    if (ontoItself) {
        AfxMessageBox(IDS_EXPORT_SAME_LOCATION, MB_OK | MB_ICONERROR);
        return FALSE;
    }

    CString failed;
    for (const auto& copy : copies) {
        CString folder, name;
        SplitFolderAndName(copy.first, folder, name);
        // The line break ends each entry, so a folder shared by several failed files is listed
        // once.
        if (!IsExistingFolder(folder) && !CreateFolderTree(folder, true) && failed.Find(folder + "\n") < 0)
            failed += folder + "\n";
    }
    if (!failed.IsEmpty()) {
        ShowFormatted(IDS_FOLDER_CREATE_FAILED, failed, MB_OK | MB_ICONERROR);
        return FALSE;
    }

    int copied = 0;
    for (const auto& copy : copies) {
        // FALSE lets the copy replace an existing file, which the user has agreed to above. A
        // failed copy does not stop the others.
        if (::CopyFileA(copy.second, copy.first, FALSE))
            ++copied;
        else
            failed += copy.first + "\n";
    }
    if (!failed.IsEmpty()) {
        ShowFormatted(IDS_EXPORT_COPY_FAILED, failed, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    CString done;
    done.Format(static_cast<UINT>(IDS_EXPORT_DONE), copied);
    AfxMessageBox(done, MB_OK);
    return TRUE;
}
