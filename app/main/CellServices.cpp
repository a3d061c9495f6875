// The cell editing services of the program.
#include "CellServices.h"

#include "cell/CellCharacterLookup.h"
#include "cell/CellDocBase.h"
#include "cell/CellFileMergeDialog.h"
#include "cell/CellIndexRemapReceiver.h"

#include "app/TessarinApp.h"

namespace {
CCellCharacterLookup g_lookup;

BOOL RunCellFileMergeCommand(CWnd* parent, CString& rememberedOutput)
{
    return CCellFileMergeDialog::RunCommand(parent, rememberedOutput);
}
}  // namespace

void InstallCellServices()
{
    SetCharacterImageLookup(&g_lookup);
    CCellDocBase::SetRemapNoticeSink(
        [](const CString& path, const std::vector<DWORD>& entries) { ForwardCellIndexRemap(path, entries); });
    CTessarinApp::SetCellFileMergeCommand(&RunCellFileMergeCommand);
}

void RemoveCellServices()
{
    // A lookup installed by someone else after this one stays.
    ICharacterImageLookup* previous = SetCharacterImageLookup(nullptr);
    if (previous != &g_lookup)
        SetCharacterImageLookup(previous);
    CCellDocBase::SetRemapNoticeSink(CCellDocBase::RemapNoticeSink());
    CTessarinApp::SetCellFileMergeCommand(nullptr);
}
