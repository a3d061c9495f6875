// CTessarinApp: the Merge Cell Files command. The program installs the command that shows
// the cell editor's merge dialog (a test installs one that gives the dialog its own files);
// the application hands it the main window and the remembered output name.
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
