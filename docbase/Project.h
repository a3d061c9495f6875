// Project.h - CProject, the project the editor works in: its folder, the folders of its
// kinds of files, the recent projects and the folder of the project of the last session.
#pragma once

#include "platform/String.h"

#include <windows.h>

#include <memory>
#include <vector>

class CRecentFileList;
class CStringArray;

// The open project. Without an open project its folder is empty; every path question
// then answers as for a path outside any project.
class CProject
{
public:
    // No project open; an empty recent-projects list (8 entries, registry section
    // "RecentProjects", values "MRU%d").
    CProject();
    ~CProject();
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // The project folder (empty when no project is open).
    CString GetFolder() const { return m_folder; }
    // Stores a non-empty folder and makes it the current directory (that call's result),
    // or clears it for an empty or null folder (FALSE).
    BOOL SetFolder(LPCTSTR folder);
    // Opens folder as the project: stores it (the current directory follows) and puts it
    // first in the recent projects. FALSE (nothing changes) for an empty or missing folder.
    BOOL Open(LPCTSTR folder);
    // Closes the project: the folder and the resource folders are cleared.
    void Close()
    {
        SetFolder(nullptr);
        m_resourceFolders.clear();
    }

    // A resource folder of the open project: the kind's name ("zcg"...), its full path and
    // its label.
    struct ResourceFolder {
        CString name;
        CString folder;
        CString label;
    };
    // Takes the resource folders of the project tree (empty: none), which then answer the
    // material folder and label of their kinds.
    void SetResourceFolders(std::vector<ResourceFolder> folders) { m_resourceFolders = std::move(folders); }

    // The recent projects (never nullptr); the options read and write it.
    CRecentFileList* GetRecentProjects() const { return m_recentProjects.get(); }
    // The project folder of the last session, read from the options at start-up (empty
    // when there was none or the options were not read).
    const CString& GetLastFolder() const { return m_lastFolder; }
    void SetLastFolder(LPCTSTR folder) { m_lastFolder = folder != nullptr ? folder : ""; }

    // TRUE when path lies in the project folder (case ignored, '/' and '\' taken as equal).
    BOOL Contains(LPCTSTR path) const { return IsInFolder(path, m_folder); }
    // TRUE when path lies in folder, as Contains takes it; FALSE for an empty folder.
    static BOOL IsInFolder(LPCTSTR path, const CString& folder);
    // The project's resource folder of a kind's name ("zcg"...): the resource folder of that
    // name when one was given, else the project folder (empty without a project).
    CString GetMaterialFolder(LPCTSTR name) const;
    // The material folder of a path's kind (in-house and previous-generation extensions
    // use their native kind's folder); the project folder for a path without extension.
    CString GetMaterialFolderFor(LPCTSTR path) const;
    // The path as shown: relative to its material folder (when asked and inside it) or the
    // project folder when inside the project; other paths unchanged; empty for none.
    CString GetDisplayPath(LPCTSTR path, BOOL byMaterialFolder) const;
    // The label of the project's resource folder holding the path's kind; empty when the
    // kind has none.
    CString GetLabelForExtension(LPCTSTR path) const;
    // Adds the full paths of every "*.zsn" file under the project folder, sub-folders
    // included (at most 64 deep, links not followed); none without a project.
    void CollectSceneFiles(CStringArray& paths) const;
    // The same for the files of any extension (".zce").
    void CollectFiles(CStringArray& paths, LPCTSTR extension) const;

private:
    CString m_folder;
    CString m_lastFolder;
    std::unique_ptr<CRecentFileList> m_recentProjects;
    std::vector<ResourceFolder> m_resourceFolders;
};
