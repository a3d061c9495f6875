// SceneFiles.cpp - the files a scene names.
#include "app/SceneFiles.h"

#include "app/TessarinApp.h"
#include "docbase/FileReporting.h"
#include "framework/PropertyList.h"
#include "graphics/PathFunctions.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

// Reads the property list of a scene file in two ways: as a text file, to gather the paths of the
// documents it names, and through an archive, to test that its layout section loads. Gathered
// paths pass through AddPathOnce, whose linear search ignores case, so the first spelling met is
// the one kept. The check builds on ReadSceneLayoutList and turns its failures into a message.
BOOL AddPathOnce(CStringArray& paths, const CString& path)
{
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        if (paths[i].CompareNoCase(path) == 0)
            return FALSE;
    }
    paths.Add(path);
    return TRUE;
}

BOOL CollectSceneFiles(LPCTSTR baseFolder, LPCTSTR scenePath, CStringArray& paths)
{
    if (scenePath == nullptr || *scenePath == '\0')
        return FALSE;
    CPropertyList list;
    if (!list.ReadFile(scenePath))
        return FALSE;
    CString folder;
    // A list without FILE.VERSION reads as 0 and so takes the baseFolder branch.
    if (list.GetInt("FILE", "VERSION", 0) > 0) {
        CString name;
        SplitFolderAndName(scenePath, folder, name);
    } else if (baseFolder != nullptr) {
        folder = baseFolder;
    }
    static const char* const kSections[] = {"PALETTE", "PREVIEW", "CHARACTER",
                                            "SCREEN",  "OBJECT",  "MULTICELL"};
    for (const char* section : kSections) {
        const long count = list.GetInt(section, "COUNT", 0);
        // A damaged count cannot name more documents than the file has lines.
        const long limit = count < list.GetCount() ? count : list.GetCount();
        for (long i = 0; i < limit; ++i) {
            CString key;
            key.Format("DOCUMENT%d", (int)i);
            CString path = list.GetPath(section, key);
            // A gap in the numbering is passed over, so later entries still count.
            if (path.IsEmpty())
                continue;
            // Must come before AddPathOnce, which compares text: a relative and an absolute
            // spelling of one file would both be added.
            if (!folder.IsEmpty())
                MakeAbsolutePath(path, folder);
            AddPathOnce(paths, path);
        }
    }
    return TRUE;
}

BOOL ReadSceneLayoutList(CArchive& ar, CPropertyList& list)
{
    CString header;
    // The header line has to be consumed first, as the list is read from where it ends.
    if (!ar.ReadString(header) || header != CTessarinApp::SceneLayoutHeader)
        return FALSE;
    try {
        list.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CheckSceneFile(LPCTSTR path)
{
    if (path == nullptr || *path == '\0' || !IsExistingFile(path)) {
        AfxMessageBox(MissingPathMessage(path != nullptr ? path : ""), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    CFile file;
    // Denying writers makes this fail while another program has the file open for writing.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return TRUE;
    BOOL readable = FALSE;
    try {
        CArchive archive(&file, CArchive::load, 4096);
        CPropertyList list;
        readable = ReadSceneLayoutList(archive, list);
        archive.Close();
    } catch (CException* e) {
        e->Delete();
        // Close can throw after a successful read, so the result is reset here.
        readable = FALSE;
    }
    if (!readable) {
        CString text;
        text.Format(static_cast<UINT>(IDS_DAMAGED_FILE), path);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
    }
    return readable;
}
