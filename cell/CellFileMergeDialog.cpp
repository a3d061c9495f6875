/*
 * Lets the user check cell files and name an output, then hands both to CCellFileMergeRun. Rows
 * find their path in m_paths through their item data, so the list can be reordered while m_paths
 * keeps its order. A change of name or check re-evaluates the Combine button, and OnOK repeats
 * that test before it starts the merge. RunCommand wraps the modal dialog, carrying the remembered
 * name in and the merged file's path out.
 */
#include "CellFileMergeDialog.h"

#include "CellFileMergeRun.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Project.h"
#include "framework/AppHelpers.h"
#include "platform/CommonDialogs.h"
#include "platform/DataExchange.h"
#include "platform/DocTemplate.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CCellFileMergeDialog, CDialog)

BEGIN_MESSAGE_MAP(CCellFileMergeDialog, CDialog)
    ON_EN_CHANGE(IDC_MERGE_OUTPUT, &CCellFileMergeDialog::OnOutputChanged)
    ON_BN_CLICKED(IDC_MERGE_BROWSE, &CCellFileMergeDialog::OnBrowse)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_MERGE_LIST, &CCellFileMergeDialog::OnListItemChanged)
END_MESSAGE_MAP()

CCellFileMergeDialog::CCellFileMergeDialog(CWnd* pParent) : CDialog(IDD_CELL_FILE_MERGE, pParent) {}

BOOL CCellFileMergeDialog::RunCommand(CWnd* pParent, CString& rememberedOutput, CCellFileMergeDialog* dialog)
{
    // A caller may pass a dialog it has already prepared, for example with SetCellFiles; otherwise
    // this local one is shown.
    CCellFileMergeDialog own(pParent);
    CCellFileMergeDialog& shown = dialog ? *dialog : own;
    shown.m_outputName = rememberedOutput;
    if (shown.DoModal() != IDOK)
        return FALSE;
    rememberedOutput = shown.m_outputName;
    // Run also reports Merged when the program left no output file, so the path is tested before
    // it is opened; a folder of that name is not opened either.
    const DWORD attributes = GetFileAttributesA(rememberedOutput);
    CWinApp* app = AfxGetApp();
    if (app && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        app->OpenDocumentFile(rememberedOutput);
    return TRUE;
}

void CCellFileMergeDialog::SetCellFiles(const CStringArray& paths)
{
    m_paths.RemoveAll();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        m_paths.Add(paths[i]);
    // Set even for an empty list, so that OnInitDialog does not fill in the project's files
    // instead.
    m_pathsGiven = true;
}

void CCellFileMergeDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MERGE_LIST, m_list);
    DDX_Text(pDX, IDC_MERGE_OUTPUT, m_outputName);
}

BOOL CCellFileMergeDialog::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list to its control; the list cannot be
    // used before that.
    CDialog::OnInitDialog();
    SetUpCheckList(m_list, IDS_MERGE_COLUMN);
    m_list.RegisterDropTarget();

    CProject* project = EditorProject();
    if (!m_pathsGiven) {
        m_paths.RemoveAll();
        if (project && !project->GetFolder().IsEmpty())
            project->CollectFiles(m_paths, ".zce");
    }
    for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
        const CString shown = project ? project->GetDisplayPath(m_paths[i], FALSE) : m_paths[i];
        const int row = m_list.InsertItem(m_list.GetItemCount(), shown);
        if (row < 0)
            continue;
        // The index into m_paths travels with the row, because the row number stops matching it
        // once the user drags rows.
        m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
        m_list.SetCheck(row, FALSE);
    }
    UpdateCombineButton();
    return TRUE;
}

std::vector<CString> CCellFileMergeDialog::GetCheckedPaths() const
{
    std::vector<CString> paths;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (!m_list.GetCheck(row))
            continue;
        const DWORD_PTR index = m_list.GetItemData(row);
        if (index < static_cast<DWORD_PTR>(m_paths.GetSize()))
            paths.push_back(m_paths[static_cast<INT_PTR>(index)]);
    }
    return paths;
}

BOOL CCellFileMergeDialog::UpdateCombineButton()
{
    CString output;
    // The name is read from the control, since m_outputName does not follow the typing.
    GetDlgItemText(IDC_MERGE_OUTPUT, output);
    const BOOL enable = !output.IsEmpty() && GetCheckedPaths().size() >= 2;
    if (CWnd* combine = GetDlgItem(IDOK))
        combine->EnableWindow(enable);
    return enable;
}

void CCellFileMergeDialog::OnOutputChanged() { UpdateCombineButton(); }

void CCellFileMergeDialog::OnListItemChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    UpdateCombineButton();
    *pResult = 0;
}

void CCellFileMergeDialog::OnBrowse()
{
    CString output;
    GetDlgItemText(IDC_MERGE_OUTPUT, output);
    CString name = "Cell Files";
    const COpenDocumentRegistry* documents = EditorDocuments();
    if (CDocTemplate* cells = documents ? documents->GetTemplateOfKind(kindCell) : nullptr)
        cells->GetDocString(name, CDocTemplate::filterName);

    // With the default name this gives "Cell Files|*.zce|All Files(*.*)|*.*||"; the double bar
    // ends the filter list.
    CString filter;
    filter.Format("%s|*%s|All Files(*.*)|*.*||", name.GetString(), ".zce");
    CFileDialog dialog(FALSE, "zce", output, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_MERGE_OUTPUT, dialog.GetPathName());
    UpdateCombineButton();
}

void CCellFileMergeDialog::OnOK()
{
    if (!UpdateCombineButton())
        return;  // Enter reaches here even while Combine is disabled
    CString output;
    GetDlgItemText(IDC_MERGE_OUTPUT, output);
    m_outputName = output;

    CCellFileMergeRun run(m_programFolder);
    CString full;
    if (!run.MakeOutputPath(output, full)) {
        run.ReportOutcome(CCellFileMergeRun::BadOutputName);
        return;
    }
    CString folder;
    CProject* project = EditorProject();
    if (project)
        folder = project->GetFolder();
    // Without a project folder the merge program is started in the current directory.
    if (folder.IsEmpty()) {
        char current[MAX_PATH] = {};
        if (GetCurrentDirectoryA(MAX_PATH, current) > 0)
            folder = current;
    }
    const CCellFileMergeRun::Outcome outcome = run.Run(GetCheckedPaths(), full, folder, m_timeout);
    if (outcome != CCellFileMergeRun::Merged) {
        run.ReportOutcome(outcome);
        return;
    }
    // EndDialog is called directly because CDialog::OnOK would run the data exchange again and
    // overwrite this full path with the text as typed.
    m_outputName = full;
    EndDialog(IDOK);
}
