// CTessarinApp: the Merge Cell Files command. The merge dialog belongs to the cell editor,
// which the application library does not see; the program installs the command that shows
// it, and the application hands it the main window and the remembered output name.
#include "app/TessarinApp.h"

namespace {
CTessarinApp::CellFileMergeCommand g_cellFileMergeCommand = nullptr;
}  // namespace

CTessarinApp::CellFileMergeCommand CTessarinApp::SetCellFileMergeCommand(CellFileMergeCommand command)
{
    const CellFileMergeCommand previous = g_cellFileMergeCommand;
    g_cellFileMergeCommand = command;
    return previous;
}

void CTessarinApp::OnCellFileMerge()
{
    if (g_cellFileMergeCommand)
        g_cellFileMergeCommand(m_pMainWnd, m_outputMergedCellFile);
}
