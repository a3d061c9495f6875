// Undo and redo in the assembled program with the documents' windows open: a cell file of 4
// cells (its cell window and animation window) and a multi-cell file of 4 multi-cells of 256
// placements linked to it (its window and animation window), beside their character sheet.
// Each file gets a run of edits; then each Undo and each Redo is chosen as the Edit menu's
// command and the program's loop runs until nothing is left to do (its queue empty, its idle
// work done): the milliseconds of that one step, wall and processor time (the median and the
// worst of the steps, the processor time over all of them), set against a frame of 16 ms and
// against one repaint of every window of the program (what a step must at least show). Not a
// test: run it by hand (scripts/wine-test build/tests/undo_bench.exe) and read the figures.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellAnimeTestFiles.h"
#include "tests/bench/BenchMessageLoop.h"
#include "tests/bench/BenchTiming.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "graphics/ObjSet.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellView.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kEdits = 30;

struct StepFigures {
    std::vector<double> wallMs;
    long long processorMs = 0;
    double Median() const
    {
        std::vector<double> v = wallMs;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    }
    double Worst() const { return wallMs.empty() ? 0.0 : *std::max_element(wallMs.begin(), wallMs.end()); }
    double ProcessorPerStep() const
    {
        return wallMs.empty() ? 0.0 : static_cast<double>(processorMs) / wallMs.size();
    }
};

// Chooses the command count times (0: posts a message that does nothing), timing each step
// to quiet.
StepFigures TimeSteps(UINT command, int count)
{
    StepFigures figures;
    RunUntilQuiet();
    const long long processor = ProcessorMs();
    for (int i = 0; i < count; ++i) {
        const double start = Now();
        if (command != 0)
            AfxGetApp()->m_pMainWnd->PostMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        else
            AfxGetApp()->m_pMainWnd->PostMessage(WM_NULL, 0, 0);
        RunUntilQuiet();
        ::GdiFlush();
        figures.wallMs.push_back((Now() - start) * 1000.0);
    }
    figures.processorMs = ProcessorMs() - processor;
    return figures;
}

// The baseline: every window of the program repainted once, count times.
StepFigures TimeRepaints(int count)
{
    StepFigures figures;
    RunUntilQuiet();
    const long long processor = ProcessorMs();
    for (int i = 0; i < count; ++i) {
        const double start = Now();
        ::RedrawWindow(AfxGetApp()->m_pMainWnd->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        RunUntilQuiet();
        ::GdiFlush();
        figures.wallMs.push_back((Now() - start) * 1000.0);
    }
    figures.processorMs = ProcessorMs() - processor;
    return figures;
}

void Print(const char* what, const StepFigures& f)
{
    std::printf("  %-46s wall median %7.1f ms, worst %7.1f ms; processor %7.1f ms a step (%d steps)\n", what,
                f.Median(), f.Worst(), f.ProcessorPerStep(), static_cast<int>(f.wallMs.size()));
}

class UndoStepBench : public AssembledProgram
{
protected:
    void BeforeStart() override { m_files = WriteMultiCellAnimeFiles(m_folder, 4, 256); }
    MultiCellFiles m_files;
};

}  // namespace

TEST_F(UndoStepBench, UndoAndRedoWithTheWindowsOpen)
{
    ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
    auto* cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
    ASSERT_NE(cells, nullptr);
    cells->OpenAnimationWindow();
    auto* multi = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
    ASSERT_NE(multi, nullptr);
    multi->OpenAnimationWindow();
    Settle(500);
    int windows = 0;
    for (HWND child = ::GetWindow(Frame().m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        windows += ::IsWindowVisible(child) ? 1 : 0;
    std::printf("document windows open: %d\n", windows);

    // The cell file: OBJs added to cell 0 one at a time, each an undo step.
    auto* cellFrame = dynamic_cast<CObjChildFrm*>(ViewOf<CObjView>(cells)->GetParentFrame());
    ASSERT_NE(cellFrame, nullptr);
    cellFrame->MDIActivate();
    Settle();
    for (int i = 0; i < kEdits; ++i) {
        cells->GetCell(0)->AddObjValues(0, (i % 8) * 8 - 32, (i / 8) * 8 - 16, 1 + i % 4, 0, 0x00, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0);
        cells->UpdateAllViews(nullptr, 4, nullptr);
        cells->PushUndoState(0, 1);
        RunUntilQuiet();
    }
    const StepFigures repaints = TimeRepaints(10);
    const StepFigures nothing = TimeSteps(0, kEdits);
    const StepFigures cellUndo = TimeSteps(ID_EDIT_UNDO, kEdits);
    const StepFigures cellRedo = TimeSteps(ID_EDIT_REDO, kEdits);

    // The multi-cell file: placements of multi-cell 0 moved one at a time, each an undo step.
    auto* multiFrame = ViewOf<CMultiCellView>(multi)->GetParentFrame();
    ASSERT_NE(multiFrame, nullptr);
    static_cast<CMDIChildWnd*>(multiFrame)->MDIActivate();
    Settle();
    for (int i = 0; i < kEdits; ++i) {
        CellPlacement record = multi->GetPlacement(0, i);
        record.y = record.y + 4;
        multi->SetPlacementRecord(0, i, record, TRUE);
        multi->PushUndoState(0, 1);
        RunUntilQuiet();
    }
    const StepFigures multiUndo = TimeSteps(ID_EDIT_UNDO, kEdits);
    const StepFigures multiRedo = TimeSteps(ID_EDIT_REDO, kEdits);

    std::printf("one step from the Edit menu's command to a quiet program (baseline: a frame of 16 ms):\n");
    Print("baseline: every window repainted once", repaints);
    Print("baseline: a message that does nothing", nothing);
    Print("cell file, Undo", cellUndo);
    Print("cell file, Redo", cellRedo);
    Print("multi-cell file, Undo", multiUndo);
    Print("multi-cell file, Redo", multiRedo);
}
