// Playback of a multi-cell animation of 256 placements beside a cell animation window, both
// on the program's own 16 ms tick, in the assembled program: for the seconds given (30
// unless TESSARIN_ANIME_BENCH says otherwise) both windows play, and the ticks each handled
// and missed are printed beside those of a tick target that draws nothing, with the
// program's processor time; then the same time stopped, set against the same time with no
// animation window open. The program runs its own message loop (waiting, not polling), so
// what it costs while stopped is its own. Not a test: run it by hand
// (scripts/wine-test build/tests/multicell_anime_bench.exe).
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellAnimeTestFiles.h"
#include "tests/bench/BenchMessageLoop.h"

#include "docbase/Settings.h"
#include "cell/ObjAnime.h"
#include "cell/ObjAnimeChildFrm.h"
#include "multicell/MultiCellAnime.h"
#include "multicell/MultiCellAnimeChildFrm.h"
#include "res/resource.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The first frame of class F showing a view of doc.
template <class F>
F* FrameOf(CDocument* doc)
{
    POSITION position = doc->GetFirstViewPosition();
    while (position != nullptr)
        if (CView* view = doc->GetNextView(position))
            if (auto* frame = dynamic_cast<F*>(view->GetParentFrame()))
                return frame;
    return nullptr;
}

class MultiCellAnimeBench : public AssembledProgram
{
protected:
    void BeforeStart() override { m_files = WriteMultiCellAnimeFiles(m_folder, 4, 256); }
    MultiCellFiles m_files;
};

}  // namespace

TEST_F(MultiCellAnimeBench, PlaysBesideACellAnimationWindow)
{
    const char* given = std::getenv("TESSARIN_ANIME_BENCH");
    const int ms = (given != nullptr && std::atoi(given) > 0 ? std::atoi(given) : 30) * 1000;
    ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
    auto* cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
    ASSERT_NE(cells, nullptr);
    auto* doc = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetPlacementCount(0), 256);

    // The baseline of the ticks: a target that draws nothing on the same tick and loop.
    const BareTickFigures bare = RunBareTickTarget(ms);
    std::printf(
        "baseline, a tick target drawing nothing: %lld ticks handled, %lld missed in %lu ms (%.1f per "
        "second)\n",
        bare.handled, bare.missed, (unsigned long)bare.elapsedMs, bare.handled * 1000.0 / bare.elapsedMs);
    // The baseline of the processor time: the program with its files open and no animation
    // window.
    RunMessageLoop(300);
    const TimedLoop idle = RunTimedMessageLoop(ms);

    cells->OpenAnimationWindow();
    doc->OpenAnimationWindow();
    Settle();
    auto* cellFrame = FrameOf<CObjAnimeChildFrm>(cells);
    auto* multiFrame = FrameOf<CMultiCellAnimeChildFrm>(doc);
    ASSERT_NE(cellFrame, nullptr);
    ASSERT_NE(multiFrame, nullptr);
    cellFrame->MoveWindow(0, 0, 480, 300);
    multiFrame->MoveWindow(0, 300, 980, 360);
    // Both windows play, not only the active one.
    GetTessarinApp()->m_objOption[CSettings::ObjPlayInactiveAnime] = TRUE;
    Settle();
    CObjAnime* cellCanvas = cellFrame->GetAnimeCanvas();
    CMultiCellAnime* multiCanvas = multiFrame->GetAnimeCanvas();
    cellFrame->SendMessage(WM_COMMAND, ID_ANIME_PLAY);
    multiFrame->SendMessage(WM_COMMAND, ID_ANIME_PLAY);
    ASSERT_TRUE(cellCanvas->IsPlaying());
    ASSERT_TRUE(multiCanvas->IsPlaying());
    RunMessageLoop(300);
    const long long handled0[2] = {multiCanvas->GetHandledTicks(), cellCanvas->GetHandledTicks()};
    const long long missed0[2] = {multiCanvas->GetMissedTickTotal(), cellCanvas->GetMissedTickTotal()};
    const TimedLoop playing = RunTimedMessageLoop(ms);
    const long long handled[2] = {multiCanvas->GetHandledTicks() - handled0[0],
                                  cellCanvas->GetHandledTicks() - handled0[1]};
    const long long missed[2] = {multiCanvas->GetMissedTickTotal() - missed0[0],
                                 cellCanvas->GetMissedTickTotal() - missed0[1]};
    const char* names[2] = {"multi-cell animation (256 placements)", "cell animation"};
    for (int i = 0; i < 2; ++i)
        std::printf("%s: %lld ticks handled, %lld missed in %lu ms (%.1f per second)\n", names[i], handled[i],
                    missed[i], (unsigned long)playing.elapsedMs, handled[i] * 1000.0 / playing.elapsedMs);
    multiFrame->SendMessage(WM_COMMAND, ID_ANIME_STOP);
    cellFrame->SendMessage(WM_COMMAND, ID_ANIME_STOP);
    RunMessageLoop(300);
    const TimedLoop stopped = RunTimedMessageLoop(ms);
    std::printf("processor time playing: %lld ms in %lu ms (%.1f%%); stopped: %lld ms in %lu ms (%.1f%%); "
                "baseline, no animation window: %lld ms in %lu ms (%.1f%%)\n",
                playing.processorMs, (unsigned long)playing.elapsedMs, playing.Percent(), stopped.processorMs,
                (unsigned long)stopped.elapsedMs, stopped.Percent(), idle.processorMs,
                (unsigned long)idle.elapsedMs, idle.Percent());
}
