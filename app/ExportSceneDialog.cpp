// ExportSceneDialog.cpp - the choice of scenes and output folder for the scene export.
#include "app/ExportSceneDialog.h"

#include "app/TessarinApp.h"
#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"
#include "platform/DataExchange.h"
#include "platform/Resources.h"
#include "res/resource.h"

// Lets the user tick scenes of the open project and name a folder, and leaves the choice in
// m_scenePaths and m_strExportFolder. The list holds display paths only: OnInitDialog makes them
// from full paths, and OnOK resolves them back. Ticking, leaving the folder box and browsing all
// end in UpdateExportButton, whose answer OnOK also asks for before it closes the dialog.
IMPLEMENT_DYNAMIC(CExportSceneDialog, CDialog)

BEGIN_MESSAGE_MAP(CExportSceneDialog, CDialog)
    ON_EN_KILLFOCUS(IDC_EXPORT_FOLDER, &CExportSceneDialog::OnFolderKillFocus)
    ON_BN_CLICKED(IDC_EXPORT_FOLDER_BROWSE, &CExportSceneDialog::OnBrowse)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_EXPORT_SCENE_LIST, &CExportSceneDialog::OnListItemChanged)
END_MESSAGE_MAP()

namespace {

bool FolderExists(const CString& text)
{
    // Trimming works on a copy, so the text in the edit box stays as typed. A text of blanks alone
    // counts as no folder.
    CString folder = text;
    folder.Trim();
    return !folder.IsEmpty() && NormalizeFolderPath(folder);
}

}  // namespace

CExportSceneDialog::CExportSceneDialog(CWnd* pParent) : CDialog(IDD_EXPORT_SCENE, pParent) {}

void CExportSceneDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXPORT_SCENE_LIST, m_list);
    DDX_Text(pDX, IDC_EXPORT_FOLDER, m_strExportFolder);
}

BOOL CExportSceneDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpCheckList(m_list, IDS_EXPORT_SCENE_COLUMN);

    CTessarinApp* app = GetTessarinApp();
    if (app != nullptr && !app->GetProject().GetFolder().IsEmpty()) {
        CStringArray scenes;
        app->CollectProjectSceneFiles(scenes);
        for (INT_PTR i = 0; i < scenes.GetSize(); ++i) {
            if (!app->GetOpenDocuments().IsFileAvailable(scenes[i], FALSE, app->m_pSceneTemplate))
                continue;
            const CString shown = app->GetProject().GetDisplayPath(scenes[i], FALSE);
            const int item = m_list.InsertItem(m_list.GetItemCount(), shown);
            if (item >= 0)
                m_list.SetCheck(item, FALSE);
        }
    }
    // With no scenes listed no item change arrives, so the button's first state has to be set
    // here.
    UpdateExportButton();
    return TRUE;
}

CString CExportSceneDialog::GetFolderText() const
{
    CString text;
    GetDlgItemText(IDC_EXPORT_FOLDER, text);
    return text;
}

BOOL CExportSceneDialog::UpdateExportButton()
{
    bool anyChecked = false;
    for (int i = 0; i < m_list.GetItemCount() && !anyChecked; ++i)
        anyChecked = m_list.GetCheck(i) != FALSE;
    const BOOL enable = anyChecked && FolderExists(GetFolderText());
    if (CWnd* exportButton = GetDlgItem(IDOK))
        exportButton->EnableWindow(enable);
    return enable;
}

void CExportSceneDialog::OnFolderKillFocus() { UpdateExportButton(); }

void CExportSceneDialog::OnListItemChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    UpdateExportButton();
    *pResult = 0;
}

void CExportSceneDialog::OnBrowse()
{
    CString folder = GetFolderText();
    if (BrowseForFolder(folder))
        SetDlgItemText(IDC_EXPORT_FOLDER, folder);
    // Setting the text from code moves no focus, so OnFolderKillFocus would not notice the new
    // folder.
    UpdateExportButton();
}

BOOL CExportSceneDialog::BrowseForFolder(CString& folder)
{
    CString title;
    LoadResourceString(IDS_SPECIFY_PROJECT_LOCATION, title);
    // The leading :: picks the global function; without it the name would find this one-argument
    // member.
    return ::BrowseForFolder(GetSafeHwnd(), title, folder, TRUE);
}

void CExportSceneDialog::OnOK()
{
    m_strExportFolder = GetFolderText();
    // An earlier attempt may have left paths here while the dialog stayed open; they must not be
    // collected twice.
    m_scenePaths.RemoveAll();
    if (!UpdateExportButton())
        return;  // Enter reaches here even while Export is disabled
    CTessarinApp* app = GetTessarinApp();
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (!m_list.GetCheck(i))
            continue;
        const CString shown = m_list.GetItemText(i, 0);
        const CString path = app != nullptr
                                 ? app->GetOpenDocuments().ResolveLinkedFilePath(shown, TRUE, nullptr, TRUE)
                                 : shown;
        // A scene that cannot be resolved is dropped: of two checked scenes with one resolved, the
        // export goes on with one path. With none resolved the dialog stays open.
        if (!path.IsEmpty())
            m_scenePaths.Add(path);
    }
    if (m_scenePaths.GetSize() == 0)
        return;
    EndDialog(IDOK);
}
