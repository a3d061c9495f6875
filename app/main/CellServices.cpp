// The cell editing services of the program.
#include "CellServices.h"

#include "cell/CellCharacterLookup.h"
#include "cell/CellDocBase.h"
#include "cell/CellFileMergeDialog.h"
#include "cell/CellIndexRemapReceiver.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/NewMultiCellDlg.h"

#include "docbase/EditorContext.h"
#include "app/TessarinApp.h"

namespace {
CCellCharacterLookup g_lookup;

BOOL RunCellFileMergeCommand(CWnd* parent, CString& rememberedOutput)
{
    return CCellFileMergeDialog::RunCommand(parent, rememberedOutput);
}

// File New of a multi-cell document asks for its cell file once the main frame exists;
// before that (documents made during start-up) no link is chosen.
BOOL ChooseNewMultiCell(CString& cellFile)
{
    const CTessarinApp* app = GetTessarinApp();
    if (!app || !app->m_frameCreated)
        return TRUE;
    // The cell file open in the editor worked in last (or the one opened last).
    if (cellFile.IsEmpty())
        cellFile = ProposedReference(kindCell);
    return CZertaNewMultiCellDlg::ChooseNewMultiCell(cellFile);
}
}  // namespace

void InstallCellServices()
{
    SetCharacterImageLookup(&g_lookup);
    CCellDocBase::SetRemapNoticeSink(
        [](const CString& path, const std::vector<DWORD>& entries) { ForwardCellIndexRemap(path, entries); });
    CTessarinApp::SetCellFileMergeCommand(&RunCellFileMergeCommand);
    CMultiCellDoc::SetNewMultiCellChooser(&ChooseNewMultiCell);
}

void RemoveCellServices()
{
    // A lookup installed by someone else after this one stays.
    ICharacterImageLookup* previous = SetCharacterImageLookup(nullptr);
    if (previous != &g_lookup)
        SetCharacterImageLookup(previous);
    CCellDocBase::SetRemapNoticeSink(CCellDocBase::RemapNoticeSink());
    CTessarinApp::SetCellFileMergeCommand(nullptr);
    CMultiCellDoc::SetNewMultiCellChooser(nullptr);
}
