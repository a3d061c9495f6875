// CTreeNodeProject: the root of the project tree. It reads the list of resource folders
// from "workset.ini" (the project's, else the one beside the program, else a built-in
// table), builds its resource folders and scans the project folder, and keeps the last
// scene and export folder that "workset.ini" remembers.
#pragma once

#include "app/ShellFloor.h"

#include "app/TreeNodeDir.h"

#include <vector>

// One resource folder of the list: the kind's extension name (key), the file patterns,
// the folder (relative to the project or absolute), the labels and the flag (bit 0: shown).
struct ResourceFolderEntry {
    CString Name;
    CString Filter;
    CString Dir;
    CString LabelSJIS;
    CString Label;
    int Flag = 0;
};

// The filter of the project root.
extern const char kProjectFilter[];

class CTreeNodeProject : public CTreeNodeDir
{
    DECLARE_DYNAMIC(CTreeNodeProject)
public:
    // The root named name on the project folder (absolute); reads the resource list.
    CTreeNodeProject(LPCTSTR name, LPCTSTR folder);

    // The project folder.
    CString GetFullPath() override;
    // Appends the resource folders that exist, then scans the project folder; TRUE.
    BOOL Populate() override;
    // A resource folder of the file's extension is asked first, then the project itself.
    CTreeNode* AddFile(LPCTSTR fullPath) override;
    // Rescans the whole tree; TRUE.
    BOOL Rebuild() { return Rescan(); }

    // Fills the resource list; FALSE when it stays empty.
    BOOL ReadResourceList();
    // Reads the last scene and export folder from the project's "workset.ini"; FALSE when
    // there is none.
    BOOL ReadWorksetRecent();
    // Writes them (the last scene only while that file exists); FALSE when a write fails.
    BOOL WriteWorksetRecent();
    // Keeps fullPath as the last scene, relative to the project folder.
    void SetLastScene(LPCTSTR fullPath);
    // The last scene made absolute, empty when none.
    CString GetLastScenePath();
    // Creates the resource folders that are missing below projectFolder (one level each).
    // Unless silent, question 249 comes before the first one: No creates nothing more and
    // gives TRUE, Cancel gives FALSE. A folder that cannot be made is reported with the
    // system's text and the rest are still tried; FALSE when one failed.
    BOOL CreateMaterialFolders(LPCTSTR projectFolder, BOOL silent);
    // Copies the files (scenes and every document their layouts name) into exportFolder,
    // laid out as in this project, asking before overwriting (297); files outside the
    // project are skipped. FALSE, after its message, when the folder cannot be made (300,
    // 298, 296), a file would be copied onto itself (294), the user cancelled or a copy
    // failed (299); TRUE after message 301 with the number copied.
    BOOL ExportScene(const CStringArray& files, LPCTSTR exportFolder);
    // The child resource folder of extension (no case); nullptr when none.
    CTreeNodeResourceDir* FindResourceDirByExtension(LPCTSTR extension);
    // "Directory Information" with the project name and folder.
    int GetPropertyRows(CPropInfo*& rows) override;
    // The first entry whose filter matches fileName; nullptr when none.
    const ResourceFolderEntry* FindResourceEntryForFile(LPCTSTR fileName) const;

    const std::vector<ResourceFolderEntry>& GetResourceList() const { return m_resources; }
    BOOL HasWorkset() const { return m_hasWorkset; }
    const CString& GetExportFolder() const { return m_exportFolder; }
    void SetExportFolder(LPCTSTR folder) { m_exportFolder = folder != nullptr ? folder : ""; }

private:
    CString WorksetPath() const;

    std::vector<ResourceFolderEntry> m_resources;
    CString m_lastScene;
    CString m_exportFolder;
    BOOL m_hasWorkset = FALSE;
    CPropInfo m_rows[3];
};
