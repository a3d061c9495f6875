// CCellFileMergeDialog: "Merge Cell Files" (dialog 393). It lists the cell files of the
// open project, each with a check box, in an order the user arranges by dragging; it asks
// for an output name and, on Combine, runs the merge program (CCellFileMergeRun) on the
// checked files in list order. Combine is enabled while the output name is not empty and
// at least two files are checked. After a failed run the dialog stays open with its
// choices; after a successful one it ends with IDOK and m_outputName holds the full path.
#pragma once

#include "DragListCtrl.h"

#include "platform/Collections.h"
#include "platform/Dialog.h"

class CCellFileMergeDialog : public CDialog
{
    DECLARE_DYNAMIC(CCellFileMergeDialog)
public:
    // The dialog with an empty output name; the files come from the open project unless
    // SetCellFiles gives them.
    explicit CCellFileMergeDialog(CWnd* pParent = nullptr);

    // The "Merge Cell Files" command: the dialog showing the remembered output name; after
    // a merge the full output path is remembered and the output opened through the
    // application when it exists. TRUE after a merge, FALSE when cancelled.
    static BOOL RunCommand(CWnd* pParent, CString& rememberedOutput, CCellFileMergeDialog* dialog = nullptr);
    // The full paths to list instead of the project's cell files (before DoModal).
    void SetCellFiles(const CStringArray& paths);
    // Sets up the column and check boxes, lists the files unchecked (shown relative to the
    // project) and enables Combine by the rule above.
    BOOL OnInitDialog() override;
    // Combine: runs the merge; ends with IDOK only when it succeeded.
    void OnOK() override;
    // Enables Combine by the rule above; returns whether it is enabled.
    BOOL UpdateCombineButton();
    // The full paths of the checked rows in list order.
    std::vector<CString> GetCheckedPaths() const;

    CString m_outputName;     // the output name; after IDOK its full path
    CString m_programFolder;  // where the merge program is (empty: the program's folder)
    DWORD m_timeout = 5000;   // the longest wait for the merge program, in ms
    CStringArray m_paths;     // the cell files, indexed by the rows' item data
    CDragListCtrl m_list;     // the list of cell files

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOutputChanged();
    void OnBrowse();
    void OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);

    bool m_pathsGiven = false;

    DECLARE_MESSAGE_MAP()
};
