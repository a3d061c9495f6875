// CTessarinApp: the import commands. Each shows the open dialog with its filter and opens
// the chosen file, which the document manager imports by its type; the multiple-BMP import
// makes one character document of several files.
#include "app/TessarinApp.h"

#include "app/SceneDocManager.h"
#include "graphics/PluginManager.h"
#include "platform/CommonDialogs.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"

namespace {
// Filter text is a row of label and pattern pairs parted by bars, and two bars together close it.
// This piece ends in one bar so that more pairs can follow; kPreviousFilter ends in two, so it has
// to come last.
const char kBmpFilter[] = "BMP files (*.bmp)|*.bmp|";
const char kPreviousFilter[] =
    "Orvanel Files (*.kcg;*.kcl;*.ksc;*.map;*.kob)|*.kcg;*.kcl;*.ksc;*.map;*.kob||";

// The image plug-ins' filter text, empty without plug-ins.
CString PluginFilter()
{
    CPluginManager* plugins = CPluginManager::GetInstalled();
    return plugins != nullptr ? plugins->BuildFilterString() : CString();
}
}  // namespace

// Returns the filter for an import command and sets the dialog's default extension. An id without
// a case gives an empty filter, on which OnImportFile stops before a dialog is shown.
CString CTessarinApp::GetImportFilter(UINT id, CString& defaultExt)
{
    CString filter;
    switch (id) {
    case ID_IMPORT_BMP_COMMAND:
        defaultExt = "bmp";
        // The plug-in text stands between two pieces, so it has to be empty or end in a single
        // bar; otherwise its last pattern would run into the next label.
        filter.Format("%s%s%s", kBmpFilter, (LPCTSTR)PluginFilter(), kPreviousFilter);
        break;
    case ID_IMPORT_PREVIOUS_COMMAND:
        defaultExt = "kcg";
        filter = "Orvanel Files (*.kcg;*.kcl;*.ksc;*.map;*.kob)|*.kcg;*.kcl;*.ksc;*.map;*.kob|KCG files "
                 "(*.kcg)|*.kcg|KCL files (*.kcl)|*.kcl|KSC files (*.ksc)|*.ksc|MAP files (*.map)|*.map|KOB "
                 "files (*.kob)|*.kob|BMP files (*.bmp)|*.bmp||";
        break;
    case ID_IMPORT_BMP_KCG_COMMAND:
        defaultExt = "bmp";
        // Without plug-ins the bar after *.kcg and the last one close the list; with them, the bar
        // ending their text takes the first one's place.
        filter.Format("BMP files (*.bmp)|*.bmp|KCG files (*.kcg)|*.kcg|%s|", (LPCTSTR)PluginFilter());
        break;
    case ID_IMPORT_KCL_COMMAND:
        defaultExt = "kcl";
        filter = "KCL files (*.kcl)|*.kcl||";
        break;
    case ID_IMPORT_KSC_COMMAND:
        defaultExt = "ksc";
        filter = "KSC files (*.ksc)|*.ksc|MAP files (*.map)|*.map||";
        break;
    case ID_IMPORT_KOB_COMMAND:
        defaultExt = "kob";
        filter = "KOB files (*.kob)|*.kob||";
        break;
    case ID_IMPORT_BMP_MULTIPLE_COMMAND:
        defaultExt = "bmp";
        filter = "BMP files (*.bmp)|*.bmp||";
        break;
    default: defaultExt.Empty(); break;
    }
    return filter;
}

// Fills paths afresh and returns TRUE only with at least one entry. After Cancel the list is
// empty, whatever the caller passed in.
BOOL CTessarinApp::AskImportFiles(const CString& filter, const CString& defaultExt, BOOL multiple,
                                  std::vector<CString>& paths)
{
    paths.clear();
    // For a single file, a typed name that does not exist brings a question; the multiple choice
    // accepts existing files only.
    DWORD flags = OFN_HIDEREADONLY | OFN_CREATEPROMPT;
    if (multiple)
        flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    CFileDialog dialog(TRUE, defaultExt, nullptr, flags, filter, m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (!multiple) {
        paths.push_back(dialog.GetPathName());
        return TRUE;
    }
    POSITION pos = dialog.GetStartPosition();
    // GetNextPathName hands out one path a call and sets pos to null after the last.
    while (pos != nullptr)
        paths.push_back(dialog.GetNextPathName(pos));
    return !paths.empty();
}

void CTessarinApp::OnImportFile(UINT id)
{
    CString defaultExt;
    const CString filter = GetImportFilter(id, defaultExt);
    std::vector<CString> paths;
    if (filter.IsEmpty() || !AskImportFiles(filter, defaultExt, FALSE, paths) || paths.empty())
        return;
    OpenDocumentFile(paths.front());
}

void CTessarinApp::OnImportMultipleBmp()
{
    CString defaultExt;
    const CString filter = GetImportFilter(ID_IMPORT_BMP_MULTIPLE_COMMAND, defaultExt);
    std::vector<CString> paths;
    if (!AskImportFiles(filter, defaultExt, TRUE, paths) || paths.empty())
        return;
    if (CSceneDocManager* manager = GetSceneDocManager())
        manager->ImportBmpListIntoNewDocument(paths);
}
