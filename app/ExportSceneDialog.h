// ExportSceneDialog.h - CExportSceneDialog, the choice of scenes and of an output folder
// for the scene export (dialog 322). The scenes of the open project are listed by their
// paths relative to the project, each with a check box; Export is enabled exactly while
// the folder exists and a scene is checked.
#pragma once

#include "app/ShellFloor.h"

#include "platform/Collections.h"
#include "platform/CommonControls.h"
#include "platform/Dialog.h"

class CExportSceneDialog : public CDialog
{
    DECLARE_DYNAMIC(CExportSceneDialog)
public:
    explicit CExportSceneDialog(CWnd* pParent = nullptr);

    // Sets up the list (one column "Scenes", full-row selection, check boxes), lists the
    // available scene files of the open project unchecked, shows m_strExportFolder and
    // enables Export by the rule above.
    BOOL OnInitDialog() override;
    // Export: collects the full paths of the checked scenes in list order into
    // m_scenePaths and the folder into m_strExportFolder; ends with IDOK only when the
    // folder exists and at least one path was collected, else stays open.
    void OnOK() override;

    // Enables Export exactly when the folder text names an existing folder and at least one
    // scene is checked; returns whether it is enabled.
    BOOL UpdateExportButton();
    // Asks for a folder with the shell's folder browser, starting at folder; TRUE with the
    // chosen folder in folder, FALSE when cancelled.
    virtual BOOL BrowseForFolder(CString& folder);

    CString m_strExportFolder;  // the export folder
    CStringArray m_scenePaths;  // full paths of the chosen scenes, filled on Export
    CListCtrl m_list;           // the scene list

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFolderKillFocus();
    void OnBrowse();
    void OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    // The folder text of the edit box.
    CString GetFolderText() const;

    DECLARE_MESSAGE_MAP()
};
