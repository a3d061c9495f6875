// The starting folder of the save dialog of a file never saved.
#include "docbase/NewFileFolder.h"

#include "graphics/PathFunctions.h"

#include <shlobj.h>
#include <windows.h>

namespace {

// The folder of an absolute path; empty for a relative one, which names no folder by itself.
CString FolderOfAbsolute(const CString& path)
{
    if (!IsAbsolutePath(path))
        return CString();
    CString folder = FolderPartOf(path);
    folder.Replace('/', '\\');
    // "C:" alone names the current folder of the drive, not its root.
    if (folder.GetLength() == 2 && folder[1] == ':')
        folder += '\\';
    return folder;
}

}  // namespace

CString ChooseNewFileFolder(const CString& lastFile, const std::vector<CString>& linkedFiles,
                            const CString& documentsFolder)
{
    const CString lastFolder = FolderOfAbsolute(lastFile);
    if (!lastFolder.IsEmpty() && IsExistingFolder(lastFolder))
        return lastFolder;
    for (const CString& linked : linkedFiles) {
        // A linked document never saved has no file yet, and its folder is no choice.
        const CString folder = FolderOfAbsolute(linked);
        if (!folder.IsEmpty() && IsExistingFile(linked))
            return folder;
    }
    return documentsFolder;
}

CString UserDocumentsFolder()
{
    char folder[MAX_PATH] = "";
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                                  folder)))
        return CString();
    return CString(folder);
}
