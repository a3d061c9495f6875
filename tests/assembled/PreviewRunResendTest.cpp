// The live resend of a previewed character file in the assembled program, after F5 sent a
// setup that shows the file on two BG layers (the first with a screen of it) and on the OBJ
// layer. A click of the pen in the character window reaches the target once, at every place
// the file went. While the target takes nothing (the ring of outgoing messages full), edits of
// the characters and of the screen wait in their change marks, the program keeps answering,
// and once the target reads again the last state of both arrives and the marks go. Edits
// made while a new run is made ready wait for it and arrive behind it.
#include "tests/assembled/PreviewObjRunFixture.h"

#include "character/ScrDoc.h"
#include "character/ScrFile.h"
#include "platform/File.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewTransferMap.h"
#include "palette/ColorWord.h"
#include "tests/assembled/PreviewRunFixture.h"

#include <fstream>

namespace {

using preview_obj_run::kObjCharacters;
const unsigned long kBgMemory = 0x06000000ul, kBgMemorySize = 0x80000ul;

class PreviewRunResend : public preview_obj_run::Fixture
{
protected:
    void BeforeStart() override
    {
        preview_obj_run::Fixture::BeforeStart();
        // A 4 x 3 screen of the characters, every cell character 1 in palette 0.
        m_screen = m_folder.Path("stage.zsc");
        CScrFileContent screen;
        screen.width = 4;
        screen.height = 3;
        screen.cells.resize(4 * 3);
        for (CScrCell& cell : screen.cells)
            cell.character = 1;
        screen.link = m_files.character.substr(m_files.character.rfind('\\') + 1).c_str();
        CFile out;
        ASSERT_TRUE(out.Open(m_screen.c_str(), CFile::modeCreate | CFile::modeWrite));
        WriteZscFile(out, screen);
        out.Close();
    }
    // A new setup showing the character file on BG layers 0 and 1 (the first with the screen
    // when withScreen) and on the OBJ layer (with no cell file: its palette and characters
    // only), then F5; false when the run did not reach the target.
    bool RunTheSharedCharacters(ViewerPackage& package, bool withScreen = false)
    {
        return MakeTheSharedSetup(withScreen) && RunTheSetup(package);
    }
    // The files opened and the setup of RunTheSharedCharacters made (the OBJ layer showing the
    // first animation of the cell file when withCells, which has the converter run); false
    // when it could not be.
    bool MakeTheSharedSetup(bool withScreen, bool withCells = false)
    {
        OpenThroughTheMenu(withCells ? std::vector<std::string>{m_files.cell} : std::vector<std::string>{});
        if (withScreen) {
            m_screenDoc = dynamic_cast<CScrDoc*>(OpenThroughMenu(m_screen));
            if (m_screenDoc == nullptr)
                return false;
        }
        CPreviewDoc* setup = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        if (m_characters == nullptr || setup == nullptr)
            return false;
        CPreviewDetail& detail = setup->GetDetail();
        detail.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        detail.m_group.m_normalPaletteFile.m_fileName = m_files.palette.c_str();
        detail.m_group.RefreshNormalPaletteFile();
        detail.m_group.AddScreen();
        for (int i = 0; i < 2; ++i) {
            CPreviewScreenItem* layer = detail.m_group.GetScreen(i);
            layer->SetState(CPreviewScreenItem::StateShown);
            layer->m_characterFile.m_fileName = m_files.character.c_str();
            layer->RefreshCharacterFile(false);
            if (withScreen && i == 0) {
                layer->m_screenFile.m_fileName = m_screen.c_str();
                layer->RefreshScreenFile(false);
            }
        }
        detail.m_group.UpdateBgAssignment();
        ShowObjLayerWithoutCells(detail);
        if (withCells) {
            detail.m_cell.m_cellFile.m_fileName = m_files.cell.c_str();
            CPreviewAnimationItem* entry = detail.m_cell.AddAnimation();
            entry->SetState(CPreviewAnimationItem::StateShown);
            entry->m_labelId = 0;
            entry->m_positionX = 10;
            entry->m_positionY = 20;
            detail.m_cell.RefreshCellFile(true, false);
        }
        return true;
    }
    // F5 on the setup made; false when the run did not reach the target.
    bool RunTheSetup(ViewerPackage& package)
    {
        if (!Run(package))
            return false;
        // The BG layers share one copy of the characters; where it went.
        Settle(100);
        auto* map = dynamic_cast<CPreviewTransferMap*>(GetPreviewTransferMap());
        if (map == nullptr)
            return false;
        m_bgCharacters = ~0ul;
        for (const PreviewSentEntry& entry : map->GetLists().characters)
            if (entry.address >= kBgMemory && entry.address < kBgMemory + kBgMemorySize)
                m_bgCharacters = std::min<unsigned long>(m_bgCharacters, entry.address);
        return m_bgCharacters != ~0ul;
    }
    // The bytes the target received at the BG layers' and at the OBJ layer's characters (and
    // at the screen, when the run sent one): in all, in the run alone (up to its last message,
    // the write of the BG controls) or after it.
    enum class Part { all, run, afterTheRun };
    struct Sent {
        unsigned long bg, obj, screen;
    };
    Sent CharacterBytesSent(const ViewerPackage& package, Part part = Part::all)
    {
        std::vector<TargetLogRecord> writes;
        bool ended = false;
        for (const TargetLogRecord& record : Received(package)) {
            if (record.Get("type") == "259" && record.Number("address") == 0x04000008ul)
                ended = true;
            else if (record.Get("type") == "261" && (part == Part::all || (part == Part::run) != ended))
                writes.push_back(record);
        }
        auto* map = dynamic_cast<CPreviewTransferMap*>(GetPreviewTransferMap());
        const unsigned long screen =
            map != nullptr && !map->GetLists().screens.empty() ? map->GetLists().screens.front().address : 0;
        return {BytesWrittenFrom(writes, m_bgCharacters, 0x8000),
                BytesWrittenFrom(writes, kObjCharacters, 0x40000),
                screen != 0 ? BytesWrittenFrom(writes, screen, 0x800) : 0};
    }
    // Whether the target holds the character (column, row) as the document has it at both
    // places, waiting up to ms.
    bool TargetHoldsBoth(ViewerPackage& package, int column, int row, int ms)
    {
        const unsigned long offset = 32ul * (row * m_characters->GetImage()->GetTileWidth() + column);
        for (int waited = 0;; waited += 20) {
            const std::vector<BYTE> wanted = CharacterBytes(column, row);
            if (TargetMemory(package, m_bgCharacters + offset, 32) == wanted &&
                TargetMemory(package, kObjCharacters + offset, 32) == wanted)
                return true;
            if (waited >= ms)
                return false;
            Settle(20);
        }
    }
    bool IsMarked(int column, int row)
    {
        CChrImage* image = m_characters->GetImage();
        return (image->GetTile(row * image->GetTileWidth() + column).flags & 0x80) != 0;
    }

    // The 16-bit entry the target holds for cell (x, y) of the screen (sent in blocks of
    // 32 x 32 cells); -1 when it cannot be read.
    int TargetScreenEntry(ViewerPackage& package, int x, int y)
    {
        auto* map = dynamic_cast<CPreviewTransferMap*>(GetPreviewTransferMap());
        if (map == nullptr || map->GetLists().screens.empty())
            return -1;
        const std::vector<BYTE> entry =
            TargetMemory(package, map->GetLists().screens.front().address + 2ul * (y * 32 + x), 2);
        return entry.size() == 2 ? entry[0] | entry[1] << 8 : -1;
    }

    std::string m_screen;
    CScrDoc* m_screenDoc = nullptr;
    unsigned long m_bgCharacters = 0;
};

}  // namespace

TEST_F(PreviewRunResend, OneClickOfThePenReachesTheTargetOnceAtEveryPlace)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_TRUE(RunTheSharedCharacters(package));
    const Sent run = CharacterBytesSent(package);
    EXPECT_EQ(0x8000ul, run.bg);
    EXPECT_EQ(0x8000ul, run.obj);

    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 2 * click, 3));
        EXPECT_TRUE(TargetHoldsBoth(package, 1, 0, 2000));
        Settle(300);
        // One resend of the whole file to each place per click, no more.
        const Sent now = CharacterBytesSent(package);
        EXPECT_EQ(run.bg + click * 0x8000ul, now.bg);
        EXPECT_EQ(run.obj + click * 0x8000ul, now.obj);
        EXPECT_FALSE(IsMarked(1, 0));
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

// After a run the target is sent only what changes after it. Edits made before the run left
// their change marks on the characters and the screen, but the run sent what they made:
// nothing follows the run for them. A dot of the pen then reaches both places of the
// characters once, and a cell of the screen given another palette the screen once. Each
// arrival is waited for, and everything queued before it has arrived by then.
TEST_F(PreviewRunResend, AfterARunOnlyWhatChangesSinceIsSent)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_TRUE(MakeTheSharedSetup(true));
    // Before the run: a dot of the pen and a cell of the screen in palette 2.
    ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 4, 5));
    CScrCell cell = *m_screenDoc->GetCell(3, 2);
    cell.palette = 2;
    ASSERT_TRUE(m_screenDoc->SetCell(3, 2, cell));
    ASSERT_TRUE(IsMarked(1, 0));
    ASSERT_GE(m_screenDoc->FirstMarkedCell(0x80), 0);
    ASSERT_TRUE(RunTheSetup(package));
    EXPECT_EQ(0x2001, TargetScreenEntry(package, 3, 2));
    const Sent run = CharacterBytesSent(package, Part::run);
    EXPECT_EQ(0x8000ul, run.bg);
    EXPECT_EQ(0x8000ul, run.obj);
    ASSERT_GT(run.screen, 0ul);

    ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 6, 2));
    EXPECT_TRUE(TargetHoldsBoth(package, 1, 0, 2000));
    cell = *m_screenDoc->GetCell(1, 1);
    cell.palette = 3;
    ASSERT_TRUE(m_screenDoc->SetCell(1, 1, cell));
    for (int i = 0; i < 100 && TargetScreenEntry(package, 1, 1) != 0x3001; ++i)
        Settle(20);
    ASSERT_EQ(0x3001, TargetScreenEntry(package, 1, 1));
    const Sent since = CharacterBytesSent(package, Part::afterTheRun);
    EXPECT_EQ(0x8000ul, since.bg);
    EXPECT_EQ(0x8000ul, since.obj);
    EXPECT_EQ(run.screen, since.screen);
    EXPECT_FALSE(IsMarked(1, 0));
    EXPECT_LT(m_screenDoc->FirstMarkedCell(0x80), 0);
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(PreviewRunResend, AnEditWhileTheRingIsFullWaitsInItsMarksAndArrivesOnceTheTargetReadsAgain)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_TRUE(RunTheSharedCharacters(package, true));
    Settle(100);
    ASSERT_EQ(0x0001, TargetScreenEntry(package, 1, 0));
    CPreviewLink* link = dynamic_cast<CPreviewLink*>(App().GetPreviewSession().GetLink());
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->WaitForTransferThread(5000));

    // The target stops reading; edits made straight in the characters and the screen (as
    // their windows make them) are resent at idle until the ring holds no more, not even a
    // screen's.
    ASSERT_EQ("ok hold", package.Command("hold"));
    CChrImage* image = m_characters->GetImage();
    const DWORD colours[256] = {};
    bool full = false;
    for (int edit = 0; edit < 400 && !full; ++edit) {
        ASSERT_TRUE(image->SetPixelIndex(16 + edit % 8, edit / 8 % 8, 0, 1 + edit % 15, colours, 256));
        CScrCell cell = *m_screenDoc->GetCell(2, 1);
        cell.palette = static_cast<BYTE>(1 + edit % 5);
        ASSERT_TRUE(m_screenDoc->SetCell(2, 1, cell));
        Settle(30);
        full = IsMarked(2, 0) && m_screenDoc->FirstMarkedCell(0x80) >= 0;
    }
    ASSERT_TRUE(full) << "the ring never filled";
    EXPECT_LT(link->GetWritableSize(0), 4096);

    // A cell of the screen takes palette 6: it waits in its mark too.
    CScrCell cell = *m_screenDoc->GetCell(1, 0);
    cell.palette = 6;
    ASSERT_TRUE(m_screenDoc->SetCell(1, 0, cell));

    // A click of the pen now: the click returns while the ring is still full and the target
    // reads nothing, so it did not wait for room; the edit keeps its mark.
    ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 5, 6));
    EXPECT_LT(link->GetWritableSize(0), 4096);
    DWORD_PTR answer = 0;
    EXPECT_NE(0,
              ::SendMessageTimeoutA(Frame().GetSafeHwnd(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer));
    Settle(300);
    EXPECT_TRUE(IsMarked(1, 0));
    EXPECT_TRUE(IsMarked(2, 0));
    EXPECT_FALSE(TargetHoldsBoth(package, 1, 0, 0));
    EXPECT_GE(m_screenDoc->FirstMarkedCell(0x80), 0);
    EXPECT_EQ(0x0001, TargetScreenEntry(package, 1, 0));
    EXPECT_EQ(CPreviewLink::StateNone, link->GetErrorState());

    // The target reads again: the ring drains, then the last state of every edited
    // character arrives at both places and the marks go.
    ASSERT_EQ("ok resume", package.Command("resume"));
    EXPECT_TRUE(TargetHoldsBoth(package, 1, 0, 15000));
    EXPECT_TRUE(TargetHoldsBoth(package, 2, 0, 2000));
    EXPECT_FALSE(IsMarked(1, 0));
    EXPECT_FALSE(IsMarked(2, 0));
    for (int i = 0; i < 100 && TargetScreenEntry(package, 1, 0) != 0x6001; ++i)
        Settle(20);
    EXPECT_EQ(0x6001, TargetScreenEntry(package, 1, 0));
    EXPECT_LT(m_screenDoc->FirstMarkedCell(0x80), 0);
    EXPECT_GE(link->GetWritableSize(0), 0x80000);
    EXPECT_EQ(CPreviewLink::StateNone, link->GetErrorState());
    EXPECT_EQ(0u, m_boxes.Count());
    for (const TargetLogRecord& record : package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
}

// Edits made while F5's run is made ready (its converter still works) wait for the run: a dot
// of the pen keeps its change mark and a colour inverted in the palette window is not sent
// yet; once the run is queued both arrive behind it, at its places, and the target shows
// them, not the older copy the run took when F5 was pressed.
TEST_F(PreviewRunResend, EditsMadeWhileARunIsMadeReadyArriveAfterIt)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_TRUE(MakeTheSharedSetup(false, true));
    ASSERT_TRUE(RunTheSetup(package));
    CPreviewLink* link = GetPreviewLink();
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(preview_run::RunTheLoopUntil(
        App(), [&] { return link->WaitForTransferThread(0) && !link->IsRunUnderWay(); }, 30000));

    // F5 again; its converter works until the test lets it.
    const std::string go = m_folder.Path("go.txt");
    package.SetSwitch("zgxcvtr", "WaitForFile", go);
    link->GetTiming().converterWait = 900000;
    Key(VK_F5);
    ASSERT_TRUE(link->IsRunBeingPrepared());
    ASSERT_NO_FATAL_FAILURE(DrawDot(8 + 3, 4));
    CPalDoc* palette = nullptr;
    for (CDocument* doc : OpenDocuments())
        if (doc->GetPathName().CompareNoCase(m_files.palette.c_str()) == 0)
            palette = dynamic_cast<CPalDoc*>(doc);
    ASSERT_NE(palette, nullptr);
    int count = 0;
    const WORD before = ColorToWord(palette->GetColorArray(count)[11]);
    CColorPaletteView* colours = PaletteWindow();
    ASSERT_NE(colours, nullptr);
    Click(colours->GetGrid().GetSafeHwnd(), EntryPoint(colours, 11));
    Settle();
    ASSERT_EQ(11, colours->GetGrid().GetSelection(0));
    ASSERT_TRUE(ChooseMenu({"Palette|パレット", "Effect|効果", "Invert|色の反転"}));
    const WORD inverted = ColorToWord(palette->GetColorArray(count)[11]);
    ASSERT_NE(before, inverted);
    Settle(100);
    ASSERT_TRUE(link->IsRunBeingPrepared());
    EXPECT_TRUE(IsMarked(1, 0));

    // The converter ends: the run is sent, and the edits after it.
    std::ofstream(go).put('1');
    auto holds = [&](unsigned long address) {
        const std::vector<BYTE> word = TargetMemory(package, address + 2 * 11, 2);
        return word.size() == 2 && (word[0] | word[1] << 8) == inverted;
    };
    ASSERT_TRUE(preview_run::RunTheLoopUntil(
        App(), [&] { return link->WaitForTransferThread(0) != FALSE; }, 30000));
    EXPECT_TRUE(TargetHoldsBoth(package, 1, 0, 15000));
    for (int i = 0; i < 500 && !(holds(0x05000000ul) && holds(preview_obj_run::kObjPalette)); ++i)
        Settle(20);
    EXPECT_TRUE(holds(0x05000000ul));
    EXPECT_TRUE(holds(preview_obj_run::kObjPalette));
    EXPECT_FALSE(IsMarked(1, 0));
    EXPECT_EQ(CPreviewLink::StateNone, link->GetErrorState());
    EXPECT_EQ(0u, m_boxes.Count());
}
