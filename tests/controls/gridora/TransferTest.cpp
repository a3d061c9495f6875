// Colour blocks: the block a copy writes, pastes with and without a veto, the checks on
// blocks from outside, and the steps of a drop and of a move inside one control, driven
// through the control's drop-target steps with a real data object.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "GridoraFixture.h"
#include "controls/gridora/GridoraBlock.h"
#include "platform/OleDataObject.h"
#include "platform/OleDataSource.h"
#include "support/MessagePump.h"

namespace {

// Tests how colour blocks leave one grid control and enter another, or the same one. Blocks come
// from a control's WriteBlock or are built word by word, then travel over the clipboard or inside
// a CBlockData that is handed to DragEnter, DragOver, and Drop or DragLeave in that order. The
// results are read back as fired events, palette values, displayed colours and the mapping. The
// expected numbers rest on a grid 16 cells wide, where cell (x, y) is entry 16y + x, and on entry
// i starting with palette value 0x1000 + i and colour RGB(i, 255 - i, 7).
std::vector<uint32_t> WordsOf(HGLOBAL global)
{
    std::vector<uint32_t> words(GlobalSize(global) / 4);
    const void* p = GlobalLock(global);
    std::memcpy(words.data(), p, words.size() * 4);
    GlobalUnlock(global);
    return words;
}

// Builds a block of exactly the requested size: words beyond it are cut off, even in the middle of
// a word, and missing ones read as zero. The caller receives the handle.
HGLOBAL GlobalOf(const std::vector<uint32_t>& words, size_t bytes)
{
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* p = GlobalLock(g);
    std::memset(p, 0, bytes);
    std::memcpy(p, words.data(), std::min(bytes, words.size() * 4));
    GlobalUnlock(g);
    return g;
}

// A data object holding one colour block, as a drop would bring it.
struct CBlockData {
    // Declared before object, so it is destroyed after it and the data stays available for as long
    // as object refers to it.
    COleDataSource source;
    COleDataObject object;
    explicit CBlockData(HGLOBAL block)
    {
        source.CacheGlobalData(CGridoraBlock::Format(), block);
        object.Attach(source.GetDataObject(), false);
    }
};

class GridoraTransfer : public ::testing::Test
{
protected:
    void SetUp() override { OleInitialize(nullptr); }
    void TearDown() override
    {
        // Empties the clipboard while OLE is still running, so a block copied by one test is not
        // found by the next.
        OleSetClipboard(nullptr);
        OleUninitialize();
    }
};

// The size is 8 header words, 6 palette words, 6 colour words and 2 tail words: 22 words of 4
// bytes, or 88.
TEST_F(GridoraTransfer, ARectangleOfTwoByThreeIsAnEightyEightByteBlock)
{
    CHostedGrid grid(0, 0);
    ASSERT_TRUE(grid.control->SetSelections(2, 1, 3, 3));
    ASSERT_TRUE(grid.control->CopyToClipboard());
    // Copying fires its event last; the arguments are left, top, width and height. Columns 2 to 3
    // and rows 1 to 3, both ends included, give 2 by 3.
    const RecordedEvent& copied = grid.container->Sink()->events.back();
    ASSERT_EQ(evCopied, copied.id);
    EXPECT_EQ(2, copied.args[0].iVal);
    EXPECT_EQ(1, copied.args[1].iVal);
    EXPECT_EQ(2, copied.args[2].iVal);
    EXPECT_EQ(3, copied.args[3].iVal);

    HGLOBAL block = grid.control->WriteBlock();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(88u, GlobalSize(block));
    std::vector<uint32_t> w = WordsOf(block);
    GlobalFree(block);
    // The first word is the source window's handle cut to 32 bits, which is why the expected value
    // is cast the same way.
    EXPECT_EQ(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(grid.Window())), w[0]);
    EXPECT_EQ(0u, w[1]);
    EXPECT_EQ(2u, w[2]);  // origin: the anchor's cell after the copy
    EXPECT_EQ(1u, w[3]);
    EXPECT_EQ(2u, w[6]);
    EXPECT_EQ(3u, w[7]);
    // Row by row: 16 * 1 + 2 = 18 and 19, then 34 and 35, then 50 and 51.
    const int entries[6] = {18, 19, 34, 35, 50, 51};
    for (int k = 0; k < 6; ++k) {
        // Palette values start at word 8 and colours follow after all six of them, at 8 + 6 = 14.
        EXPECT_EQ(0x1000u + entries[k], w[8 + k]);
        EXPECT_EQ(static_cast<uint32_t>(RGB(entries[k], 255 - entries[k], 7)), w[14 + k]);
    }

    COleDataObject clip;
    ASSERT_TRUE(clip.AttachClipboard());
    HGLOBAL got = clip.GetGlobalData(CGridoraBlock::Format());
    ASSERT_NE(nullptr, got);
    // Not an exact comparison, since GlobalSize may report more than was asked for when a block is
    // allocated.
    EXPECT_GE(GlobalSize(got), 88u);
    EXPECT_EQ(0x1000u + 18, WordsOf(got)[8]);
    GlobalFree(got);
    EXPECT_TRUE(grid.control->CanPaste());
}

TEST_F(GridoraTransfer, ARunOfFiveIsFiveWideAndOneHigh)
{
    CHostedGrid grid(0, 0);
    grid.control->SetSelectMode(1);
    ASSERT_TRUE(grid.control->SetSelectLine(30, 5));
    ASSERT_TRUE(grid.control->CopyToClipboard());
    const RecordedEvent& copied = grid.container->Sink()->events.back();
    // Entry 30 is 16 * 1 + 14, so the origin is (14, 1). The run wraps to the next row after 31,
    // yet the block stays one row of five.
    EXPECT_EQ(14, copied.args[0].iVal);
    EXPECT_EQ(1, copied.args[1].iVal);
    EXPECT_EQ(5, copied.args[2].iVal);
    EXPECT_EQ(1, copied.args[3].iVal);
    HGLOBAL block = grid.control->WriteBlock();
    std::vector<uint32_t> w = WordsOf(block);
    GlobalFree(block);
    EXPECT_EQ(5u, w[6]);
    EXPECT_EQ(1u, w[7]);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(0x1000u + 30 + k, w[8 + k]);
}

TEST_F(GridoraTransfer, PasteWritesAtTheCellAndTheHostMayVetoIt)
{
    CHostedGrid from(0, 0), to(0, 0);
    from.control->SetSelections(1, 1, 2, 2);
    ASSERT_TRUE(from.control->CopyToClipboard());

    int veto = 0;
    std::vector<int> seenHeader;
    to.container->Sink()->handler = [&](DISPID id, DISPPARAMS* p) {
        if (id != evPrePaste)
            return;
        // The arguments lie in reverse: rgvarg[4] is the answer the host may write, [3] and [2]
        // the column and row, [1] the block and [0] the drop flag.
        const int* block = reinterpret_cast<const int*>(p->rgvarg[1].plVal);
        seenHeader = {block[2], block[3], block[6], block[7]};
        EXPECT_EQ(0, p->rgvarg[0].lVal);  // not a drop
        *reinterpret_cast<int*>(p->rgvarg[4].plVal) = veto ? 0 : 1;
    };
    veto = 1;
    // A veto makes Paste return false and no evPasted follows, though the host has seen the
    // block's header.
    EXPECT_FALSE(to.control->Paste(5, 6));
    EXPECT_EQ(std::vector<int>({1, 1, 2, 2}), seenHeader);
    EXPECT_EQ(0x1000 + 85, to.control->GetPalette(85));
    EXPECT_EQ(0, to.container->Sink()->Count(evPasted));

    veto = 0;
    to.control->SetKeepSelection(2);
    EXPECT_TRUE(to.control->Paste(5, 6));
    // Cell (5, 6) is 16 * 6 + 5 = 101 and receives the source's first entry, 16 * 1 + 1 = 17. The
    // second row lands one grid row lower, at 117 and 118.
    EXPECT_EQ(0x1000 + 17, to.control->GetPalette(101));
    EXPECT_EQ(0x1000 + 18, to.control->GetPalette(102));
    EXPECT_EQ(0x1000 + 33, to.control->GetPalette(117));
    EXPECT_EQ(0x1000 + 34, to.control->GetPalette(118));
    // The display colour travels with the palette value: source entry 34 has 255 - 34 = 221 as its
    // green part.
    EXPECT_EQ(static_cast<long>(RGB(34, 221, 7)), static_cast<long>(to.control->GetWindowsPalette(118)));
    ASSERT_EQ(1, to.container->Sink()->Count(evPasted));
    const RecordedEvent& pasted = to.container->Sink()->events.back();
    EXPECT_EQ(5, pasted.args[0].iVal);
    EXPECT_EQ(6, pasted.args[1].iVal);
    short l, t, r, b;
    // The selection now covers the pasted cells, ends included: two columns from 5 and two rows
    // from 6.
    ASSERT_TRUE(to.control->GetSelections(&l, &t, &r, &b));
    EXPECT_EQ(5, l);
    EXPECT_EQ(6, t);
    EXPECT_EQ(6, r);
    EXPECT_EQ(7, b);
    EXPECT_EQ(101, to.control->GetSelection(0));
}

// The controls differ in insert mode alone, which shows as 0x80 in the mode word. That is enough
// to refuse the drop, while the same run still pastes.
TEST_F(GridoraTransfer, ModeWordsMustMatchForADropButNotForAPaste)
{
    CHostedGrid from(0, 0), to(0, 0);
    from.control->SetSelectMode(1);
    from.control->SetEnableInsertMode(TRUE);
    from.control->SetSelectLine(4, 3);
    to.control->SetSelectMode(1);
    EXPECT_EQ(0x81, from.control->ModeWord());
    EXPECT_EQ(0x01, to.control->ModeWord());
    CBlockData data(from.control->WriteBlock());
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE),
              to.control->DragEnter(&data.object, 0, to.CellPoint(0, 0)));
    ASSERT_TRUE(from.control->CopyToClipboard());
    EXPECT_TRUE(to.control->Paste(0, 2));
    // Cell (0, 2) is entry 32, so the run 4 to 6 lands on 32 to 34.
    EXPECT_EQ(0x1000 + 4, to.control->GetPalette(32));
    EXPECT_EQ(0x1000 + 6, to.control->GetPalette(34));
}

// Blocks from outside whose header promises more than they hold, or too much.
struct Forged {
    const char* name;
    int width, height;
    size_t bytes;
    // The verdict expected from both ways in, the clipboard and the drop.
    bool accepted;
};

TEST_F(GridoraTransfer, ForgedBlocksAreRefusedBeforeAnythingIsRead)
{
    // A block needs 32 header bytes plus 8 per entry: 2 x 3 needs 80, so 79 fails and 80 passes
    // without the tail. The negative pair multiplies to a harmless-looking 6, and 65536 x 65536
    // wraps to 0 in 32 bits, so checking the product alone would miss both. 257 entries fail for
    // exceeding the control's 256, not for lack of room.
    const Forged cases[] = {
        {"a short header", 2, 3, 20, false},
        {"2 x 3 in 40 bytes", 2, 3, 40, false},
        {"2 x 3 one byte short", 2, 3, 79, false},
        {"2 x 3 without the reserved tail", 2, 3, 80, true},
        {"2 x 3 whole", 2, 3, 88, true},
        {"100 x 100 in a small block", 100, 100, 88, false},
        {"257 entries with room for them", 257, 1, 40 + 8 * 257, false},
        {"256 entries", 16, 16, 40 + 8 * 256, true},
        {"negative width and height", -2, -3, 200, false},
        {"zero width", 0, 3, 200, false},
        {"sizes whose product overflows", 65536, 65536, 200, false},
    };
    for (const Forged& f : cases) {
        SCOPED_TRACE(f.name);
        CHostedGrid grid(0, 0);
        std::vector<uint32_t> words = {
            0, 0, 0, 0, 0, 0, static_cast<uint32_t>(f.width), static_cast<uint32_t>(f.height)};
        // Two extra words make up for the division, so there is always enough to copy: 79 bytes
        // give 2 + 19 = 21 words, or 84 bytes. The filler is what an accepted paste must leave in
        // entry 0.
        words.resize(2 + f.bytes / 4, 0x00ABCDEF);
        // On the clipboard.
        auto* source = new COleDataSource;
        source->CacheGlobalData(CGridoraBlock::Format(), GlobalOf(words, f.bytes));
        ASSERT_TRUE(source->SetClipboard());
        EXPECT_EQ(f.accepted, grid.control->Paste(0, 0) != FALSE);
        // A refused block must not even reach the host's question.
        EXPECT_EQ(f.accepted ? 1 : 0, grid.container->Sink()->Count(evPrePaste));
        EXPECT_EQ(f.accepted ? 0x00ABCDEF : 0x1000, grid.control->GetPalette(0));
        // In a drop.
        CBlockData data(GlobalOf(words, f.bytes));
        // The check already happens on entry, before any drop. A fresh copy of the block is used
        // here.
        const DWORD effect = grid.control->DragEnter(&data.object, 0, grid.CellPoint(0, 0));
        EXPECT_EQ(f.accepted ? DROPEFFECT_COPY : DROPEFFECT_NONE, effect);
        grid.control->DragLeave();
    }
}

TEST_F(GridoraTransfer, BlockViewChecksEveryEntryAgainstTheBytesThere)
{
    std::vector<uint32_t> words = {0, 0, 0, 0, 0, 0, 2, 1, 11, 12, 21, 22, 0, 0};
    CGridoraBlock block;
    // Two entries need 32 + 2 * 8 = 48 bytes. The stated size decides, although the vector behind
    // it holds 56.
    EXPECT_FALSE(block.Attach(words.data(), 47, 256));
    ASSERT_TRUE(block.Attach(words.data(), 48, 256));
    EXPECT_EQ(2, block.Count());
    EXPECT_EQ(12u, block.Colour(1));
    EXPECT_EQ(21u, block.Display(0));
    // An index outside the block yields 0 on either side instead of reading past it.
    EXPECT_EQ(0u, block.Colour(2));
    EXPECT_EQ(0u, block.Display(-1));
    EXPECT_FALSE(block.Attach(words.data(), 48, 1));  // more entries than the control has
    // A failed Attach also drops the view that the earlier successful one had set up.
    EXPECT_FALSE(block.IsValid());
}

// A move of the run 2..4 to position 6 inside one control in insert mode.
class GridoraMove : public GridoraTransfer
{
protected:
    // Leaves the drag in progress, with the preview showing the run at position 6; each test then
    // ends it its own way.
    void Start(long style = 0)
    {
        grid = std::make_unique<CHostedGrid>(0, 0, style);
        CGridoraCtrl& c = *grid->control;
        c.SetSelectMode(1);
        c.SetEnableInsertMode(TRUE);
        c.SetSelectLine(2, 3);
        // The press on the run's first cell arms the drag with the grab at (0, 0).
        grid->Send(WM_LBUTTONDOWN, grid->CellPoint(2, 0), MK_LBUTTON);
        // No button-up message follows the press, so any mouse capture is given up here.
        ReleaseCapture();
        ASSERT_TRUE(c.IsDragArmed());
        data = std::make_unique<CBlockData>(c.WriteBlock());
        // The block comes from this same control, so entering counts as a move even though the
        // effect is still a copy; the first DragOver turns it into a move.
        ASSERT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), c.DragEnter(&data->object, 0, grid->CellPoint(2, 0)));
        ASSERT_TRUE(c.IsMoving());
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), c.DragOver(0, grid->CellPoint(6, 0)));
    }
    std::vector<long> Mapping(int n = 16) const
    {
        std::vector<long> m;
        for (int i = 0; i < n; ++i)
            m.push_back(grid->control->GetMapping(i));
        return m;
    }
    std::unique_ptr<CHostedGrid> grid;
    std::unique_ptr<CBlockData> data;
};

// The run leaves 2 to 4, entries 5 to 8 close up into 2 to 5, and the run takes 6 to 8. From 9 on
// nothing changes.
const std::vector<long> kMoved = {0, 1, 5, 6, 7, 8, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15};
std::vector<long> Identity(int n = 16)
{
    std::vector<long> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

TEST_F(GridoraMove, DraggingTheRunShowsTheNewOrderAndTheDropCommitsIt)
{
    Start();
    // The new order is already visible and mapped while dragging, before any drop.
    EXPECT_EQ(kMoved, grid->Colours());
    EXPECT_EQ(kMoved, Mapping());
    std::vector<long> seenPre, seenMoved;
    grid->container->Sink()->handler = [&](DISPID id, DISPPARAMS* p) {
        const long* m = nullptr;
        if (id == evPreMove)
            m = p->rgvarg[0].plVal;
        if (id == evMoved)
            m = p->rgvarg[0].plVal;
        // Copies the values during the event instead of keeping the sender's pointer.
        if (m)
            (id == evPreMove ? seenPre : seenMoved).assign(m, m + 16);
    };
    // Forgets the events of the setup, so the list compared below holds just those of the drop.
    grid->container->Sink()->events.clear();
    grid->control->SetKeepSelection(2);
    EXPECT_TRUE(grid->control->Drop(grid->CellPoint(6, 0)));
    EXPECT_EQ(std::vector<DISPID>({evPreMove, evMoved}), grid->CustomEvents());
    EXPECT_EQ(kMoved, seenPre);
    EXPECT_EQ(kMoved, seenMoved);
    EXPECT_EQ(kMoved, grid->Colours());
    short start, len;
    ASSERT_TRUE(grid->control->GetSelectLine(&start, &len));
    // The selection has moved along with the run.
    EXPECT_EQ(6, start);
    EXPECT_EQ(3, len);
    EXPECT_EQ(6, grid->control->GetSelection(0));
    EXPECT_FALSE(grid->control->IsMoving());
}

TEST_F(GridoraMove, LeavingTheControlRestoresTheOrder)
{
    Start();
    // The preview changed the mapping itself, so leaving has to put back both the order and the
    // colours.
    grid->control->DragLeave();
    EXPECT_EQ(Identity(), grid->Colours());
    EXPECT_EQ(Identity(), Mapping());
    EXPECT_FALSE(grid->control->IsMoving());
}

TEST_F(GridoraMove, AVetoedMoveRestoresTheOrderAndKeepsTheSelection)
{
    Start();
    grid->container->Sink()->handler = [&](DISPID id, DISPPARAMS* p) {
        // rgvarg[1] is the host's answer in this event; rgvarg[0] is the new order.
        if (id == evPreMove)
            *reinterpret_cast<int*>(p->rgvarg[1].plVal) = 0;
    };
    grid->container->Sink()->events.clear();
    // Drop reports true even though the move was vetoed; the missing evMoved and the restored
    // order show the veto.
    EXPECT_TRUE(grid->control->Drop(grid->CellPoint(6, 0)));
    EXPECT_EQ(std::vector<DISPID>({evPreMove}), grid->CustomEvents());
    EXPECT_EQ(Identity(), grid->Colours());
    EXPECT_EQ(Identity(), Mapping());
    short start, len;
    ASSERT_TRUE(grid->control->GetSelectLine(&start, &len));
    EXPECT_EQ(2, start);
    EXPECT_EQ(3, len);
}

TEST_F(GridoraMove, CtrlCopiesTheRunOverTheDropPosition)
{
    Start();
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY),
              grid->control->DragOver(MK_CONTROL, grid->CellPoint(6, 0)));
    // The originals stay at 2 to 4 and the copies cover 6 to 8, so nothing shifts. This too is a
    // preview that leaving undoes.
    EXPECT_EQ(std::vector<long>({0, 1, 2, 3, 4, 5, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15}), grid->Colours());
    grid->control->DragLeave();
    EXPECT_EQ(Identity(), grid->Colours());
}

TEST_F(GridoraMove, ARunHangingOffTheGridIsNoMoveAndLosesNothing)
{
    Start();
    std::vector<long> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(i);
    // Past the last entry and before the first: only part of the run would fit.
    for (POINT cell : {POINT{15, 15}, POINT{14, 15}}) {
        // With the grab on the run's first cell, the pointer's cell is where the run starts: (15,
        // 15) would need entries 255 to 257 and (14, 15) entries 254 to 256, but the last is 255.
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE),
                  grid->control->DragOver(0, grid->CellPoint(cell.x, cell.y)));
        EXPECT_EQ(all, grid->Colours(256));
        EXPECT_EQ(Identity(256), Mapping(256));
    }
    POINT before = grid->CellPoint(0, 0);
    before.x = grid->Grid().left - 12;  // one cell left of the grid
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), grid->control->DragOver(0, before));
    EXPECT_EQ(all, grid->Colours(256));
    // Back inside, the move shows again.
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), grid->control->DragOver(0, grid->CellPoint(6, 0)));
    EXPECT_EQ(kMoved, grid->Colours());
    grid->control->DragLeave();
}

TEST_F(GridoraMove, TheLineLimitKeepsTheRunInItsRowAtTheEnd)
{
    Start(0x200);
    // Pointer far right and on the next row: the run is held at the end of row 0.
    grid->control->DragOver(0, grid->CellPoint(15, 2));
    // A run of three in a row of 16 can start no later than 16 - 3 = 13.
    EXPECT_EQ(13, grid->control->GetDropCell().x);
    EXPECT_EQ(0, grid->control->GetDropCell().y);
    EXPECT_EQ(std::vector<long>({0, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2, 3, 4}), grid->Colours());
    grid->control->DragLeave();
}

TEST_F(GridoraTransfer, ADropFromAnotherControlAsksThenWritesAndSelects)
{
    CHostedGrid from(0, 0), to(0, 0);
    from.control->SetSelections(1, 1, 2, 2);
    // The press on the block's last cell sets the grab offset, (2, 2) - (1, 1) = (1, 1), which is
    // taken off the pointer's cell during the drag.
    from.Send(WM_LBUTTONDOWN, from.CellPoint(2, 2), MK_LBUTTON);  // grab (1, 1)
    ReleaseCapture();
    CBlockData data(from.control->WriteBlock());
    to.control->SetKeepSelection(2);
    ASSERT_EQ(static_cast<DWORD>(DROPEFFECT_COPY),
              to.control->DragEnter(&data.object, 0, to.CellPoint(8, 8)));
    EXPECT_FALSE(to.control->IsMoving());
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), to.control->DragOver(0, to.CellPoint(9, 10)));
    // The pointer at (9, 10) less the grab (1, 1) puts the block's corner at (8, 9).
    EXPECT_EQ(8, to.control->GetDropCell().x);
    EXPECT_EQ(9, to.control->GetDropCell().y);
    std::vector<long> seen;
    to.container->Sink()->handler = [&](DISPID id, DISPPARAMS* p) {
        // The last value is 1 because this is a drop; Paste reports 0. The answer is left
        // untouched, and the paste goes ahead.
        if (id == evPrePaste)
            seen = {p->rgvarg[3].iVal, p->rgvarg[2].iVal, p->rgvarg[0].lVal};
    };
    EXPECT_TRUE(to.control->Drop(to.CellPoint(9, 10)));
    EXPECT_EQ(std::vector<long>({8, 9, 1}), seen);
    // Entry 152 takes the block's first value, and 169, one column right and one row down, takes
    // its last.
    EXPECT_EQ(0x1000 + 17, to.control->GetPalette(16 * 9 + 8));
    EXPECT_EQ(0x1000 + 34, to.control->GetPalette(16 * 10 + 9));
    EXPECT_EQ(1, to.container->Sink()->Count(evPasted));
    EXPECT_EQ(16 * 9 + 8, to.control->GetSelection(0));
}

TEST_F(GridoraTransfer, TheCopiedBlockOutlivesItsControl)
{
    {
        // The inner scope destroys the source control before the paste, so the clipboard data must
        // not depend on its window or palette.
        CHostedGrid from(0, 0);
        from.control->SetSelections(3, 0, 4, 0);
        ASSERT_TRUE(from.control->CopyToClipboard());
    }
    CHostedGrid to(0, 0);
    EXPECT_TRUE(to.control->CanPaste());
    EXPECT_TRUE(to.control->Paste(0, 1));
    // Cell (0, 1) is entry 16, where the row of two begins.
    EXPECT_EQ(0x1000 + 3, to.control->GetPalette(16));
    EXPECT_EQ(0x1000 + 4, to.control->GetPalette(17));
}

TEST_F(GridoraTransfer, ReadOnlyControlsRefuseDropsButCopy)
{
    CHostedGrid grid(0, 0, 0x100);
    grid.control->SetSelections(0, 0, 1, 0);
    CBlockData data(grid.control->WriteBlock());
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE),
              grid.control->DragEnter(&data.object, 0, grid.CellPoint(3, 3)));
    // Drop refuses on its own as well, not merely because entering reported no effect.
    EXPECT_FALSE(grid.control->Drop(grid.CellPoint(3, 3)));
    // Copying leaves the grid's own entries alone, so it stays allowed.
    EXPECT_TRUE(grid.control->CopyToClipboard());
}

}  // namespace
