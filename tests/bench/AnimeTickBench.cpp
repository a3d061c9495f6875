// Times the cell animation windows on the program's own 16 ms tick: the assembled program
// runs its message loop as it does for a user (waiting for messages, not polling), first
// with a bare ticker that only counts its ticks (the baseline: how many ticks a second the
// system's timer brings to the user-interface thread, aim 62.5), then with four animation
// windows playing at once, each a cell of 128 OBJs changing on every tick: ticks handled and
// missed a second per window, and the program's processor time while playing and while
// stopped. The seconds of each run come from TESSARIN_ANIME_BENCH (default 10). Not a test:
// run it by hand and read the figures.
#include "support/AssembledProgram.h"
#include "tests/bench/BenchMessageLoop.h"
#include "tests/assembled/CellTestFiles.h"

#include "docbase/AnimationTicker.h"
#include "docbase/Settings.h"
#include "cell/ObjAnime.h"
#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjDoc.h"
#include "graphics/AnimeSequence.h"
#include "graphics/ObjSet.h"
#include "res/AnimeWindowIds.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An animation target that only keeps the tickers' timers running (it counts as playing).
class IdleTarget : public CAnimationTickTarget
{
public:
    HWND GetAnimationWindow() const override { return nullptr; }
};

// A cell file of three cells of 128 OBJs and one animation stepping through them on every
// tick, looping.
void WriteBusyCellFile(const std::string& path, const std::string& character)
{
    CellTestObjDoc cells;
    cells.SetLinkedCharFile(character.c_str());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cells.AddCell(), c);
        for (int i = 0; i < 128; ++i) {
            const int code = SizeCodeList[(i + c) % 12];
            cells.GetCell(c)->AddObjValues(0, (i % 16) * 28 - 224 + c * 4, (i / 16) * 28 - 112, i % 64, 0,
                                           code, i % 4, 0, 0, 0, 0, 0, 0, 0, 0);
        }
    }
    EXPECT_EQ(cells.AddAnimation(0, 0), 1);
    CAnimeSequence* run = cells.GetAnimation(0);
    run->RemoveFrame(0);
    for (int c = 0; c < 3; ++c)
        run->AddFrame(c, 1, 1.0f, 1.0f, 0.0f, 0, 0, "");
    run->SetLoop(1);
    EXPECT_EQ(cells.WriteCellFile(path.c_str(), 1), 1);
}

class AnimeTickBench : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_palette = m_folder.Path("colors.zcl");
        m_character = m_folder.Path("tiles.zcg");
        WriteDistinctPalette(m_palette, 37, 11);
        WriteCharacterFile(m_character, m_palette, RECT{0, 0, 256, 256}, 3);
        for (int i = 0; i < 4; ++i) {
            m_cells.push_back(m_folder.Path(("run" + std::to_string(i) + ".zce").c_str()));
            WriteBusyCellFile(m_cells.back(), m_character);
        }
    }
    std::string m_palette, m_character;
    std::vector<std::string> m_cells;
};

}  // namespace

TEST_F(AnimeTickBench, FourWindowsPlayingAgainstTheBareTick)
{
    const char* seconds = std::getenv("TESSARIN_ANIME_BENCH");
    const int ms = (seconds != nullptr && std::atoi(seconds) > 0 ? std::atoi(seconds) : 10) * 1000;

    // The baseline: the system's timer through a bare ticker, nothing drawn.
    {
        IdleTarget keepsTimersRunning;
        keepsTimersRunning.m_animationPlaying = TRUE;
        long long ticks = 0;
        CAnimationTicker bare;
        ASSERT_TRUE(bare.Start(16, [&ticks]() { ++ticks; }));
        RunMessageLoop(300);
        ticks = 0;
        const DWORD start = ::GetTickCount();
        RunMessageLoop(ms);
        const DWORD elapsed = ::GetTickCount() - start;
        bare.Stop();
        std::printf("baseline, a bare 16 ms ticker: %lld ticks in %lu ms (%.1f per second)\n", ticks,
                    (unsigned long)elapsed, ticks * 1000.0 / elapsed);
    }

    // The program idle with its files open and no animation window: what stopped windows are
    // set against.
    ASSERT_NE(OpenThroughMenu(m_character), nullptr);
    std::vector<CObjDoc*> docs;
    for (const std::string& path : m_cells) {
        docs.push_back(dynamic_cast<CObjDoc*>(OpenThroughMenu(path)));
        ASSERT_NE(docs.back(), nullptr);
    }
    RunMessageLoop(300);
    const TimedLoop idleLoop = RunTimedMessageLoop(ms);
    const long long idle = idleLoop.processorMs;
    const DWORD idleElapsed = idleLoop.elapsedMs;

    std::vector<CObjAnimeChildFrm*> frames;
    for (CObjDoc* doc : docs) {
        doc->OpenAnimationWindow();
        Settle();
        POSITION position = doc->GetFirstViewPosition();
        CObjAnimeChildFrm* frame = nullptr;
        while (position != nullptr && frame == nullptr)
            if (CView* view = doc->GetNextView(position))
                frame = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame());
        ASSERT_NE(frame, nullptr);
        frames.push_back(frame);
    }
    // Every window plays, not only the active one; they are tiled so that each shows.
    GetTessarinApp()->m_objOption[CSettings::ObjPlayInactiveAnime] = TRUE;
    Frame().MDITile(MDITILE_VERTICAL);
    Settle();
    for (CObjAnimeChildFrm* frame : frames)
        frame->SendMessage(WM_COMMAND, ID_ANIME_PLAY);
    RunMessageLoop(300);
    std::vector<long long> handled0, missed0;
    for (CObjAnimeChildFrm* frame : frames) {
        handled0.push_back(frame->GetAnimeCanvas()->GetHandledTicks());
        missed0.push_back(frame->GetAnimeCanvas()->GetMissedTickTotal());
    }
    const long long cpu0 = ProcessorMs();
    const DWORD start = ::GetTickCount();
    RunMessageLoop(ms);
    const DWORD elapsed = ::GetTickCount() - start;
    const long long playing = ProcessorMs() - cpu0;
    for (size_t i = 0; i < frames.size(); ++i) {
        CObjAnime* canvas = frames[i]->GetAnimeCanvas();
        const long long handled = canvas->GetHandledTicks() - handled0[i];
        std::printf("window %d playing: %lld ticks handled, %lld missed in %lu ms (%.1f per second)\n",
                    (int)i, handled, canvas->GetMissedTickTotal() - missed0[i], (unsigned long)elapsed,
                    handled * 1000.0 / elapsed);
    }
    for (CObjAnimeChildFrm* frame : frames)
        frame->SendMessage(WM_COMMAND, ID_ANIME_STOP);
    RunMessageLoop(300);
    const long long cpu1 = ProcessorMs();
    const DWORD start2 = ::GetTickCount();
    RunMessageLoop(ms);
    const DWORD elapsed2 = ::GetTickCount() - start2;
    const long long stopped = ProcessorMs() - cpu1;
    std::printf("processor time playing: %lld ms in %lu ms (%.1f%%); stopped: %lld ms in %lu ms (%.1f%%); "
                "no animation window: %lld ms in %lu ms (%.1f%%)\n",
                playing, (unsigned long)elapsed, playing * 100.0 / elapsed, stopped, (unsigned long)elapsed2,
                stopped * 100.0 / elapsed2, idle, (unsigned long)idleElapsed, idle * 100.0 / idleElapsed);
}
