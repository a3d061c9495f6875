/*
 * Checks that a docking layout survives being written as text and read back, and that text which
 * cannot be trusted is refused. Written and ReadText carry most cases through an in-memory file
 * and an archive, so a test can compare the exact text or alter it before reading. SampleFrame and
 * AddDockBarRecord supply the two halves of a layout, its frames and its dock state. One test
 * fills a property list directly to reach defaults that written text would not show. The last test
 * goes through a scratch profile, where a failed save must leave the stored layout as it was.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "framework/DockingLayout.h"
#include "platform/Platform.h"
#include "platform/CmdTarget.h"
#include "support/MessageBoxRecorder.h"
#include "../platform/ScratchProfile.h"

namespace {

// Differs from the header used when none is given, so a Write that ignored its argument would show
// up in the text.
const char kHeader[] = "Tessarin Docking layout format version 0.01";

// Moves the file position to the start and then to the end of what it reads, so a caller that goes
// on using the file must seek first.
std::string TextOf(CMemFile& file)
{
    std::string bytes((size_t)file.GetLength(), '\0');
    file.SeekToBegin();
    // An empty file skips the read, because there is then no first byte to read into.
    if (!bytes.empty())
        file.Read(&bytes[0], (UINT)bytes.size());
    return bytes;
}

// Returns the complete text whether or not Write succeeded. A test that cares about the result
// passes ok.
std::string Written(const CDockingLayout& layout, const char* header, BOOL* ok = nullptr)
{
    CMemFile file;
    BOOL result;
    {
        // The archive buffers what it is given, so it is closed, and its scope ended, before
        // TextOf looks at the file. Without that the end of the text could still be in the buffer.
        CArchive ar(&file, CArchive::store);
        result = layout.Write(ar, header);
        ar.Close();
    }
    if (ok != nullptr)
        *ok = result;
    return TextOf(file);
}

// An empty text leaves the file with no bytes at all, which is the "empty" case of the damaged
// texts.
BOOL ReadText(CDockingLayout& layout, const std::string& text, const char* header)
{
    CMemFile file;
    if (!text.empty())
        file.Write(text.data(), (UINT)text.size());
    // Writing left the position at the end, and the archive loads from the current position, so
    // without this seek every text would look empty.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return layout.Read(ar, header);
}

// The numbers within each size, point and rectangle differ wherever a swap of two of them should
// be noticed. Both the expected text and the round trip rest on these values, so a change here
// must be repeated in the first test.
CDockFrameLayout SampleFrame()
{
    CDockFrameLayout frame;
    frame.nFrameId = 3000;
    frame.nDockingState = 2;
    frame.bVisible = FALSE;
    frame.sizeHorz = CSize(150, 151);
    frame.sizeVert = CSize(152, 153);
    frame.rectFloat = CRect(10, 20, 330, 440);
    // The structure is eleven four-byte fields, 44 bytes, and this length is itself the first
    // number of the MDISize line. The flags are not set here, and the expected text has them as 0.
    frame.placement.length = 44;
    frame.placement.showCmd = 1;
    frame.placement.ptMinPosition = CPoint(-1, -1);
    frame.placement.ptMaxPosition = CPoint(-8, -30);
    frame.placement.rcNormalPosition = CRect(30, 40, 830, 740);
    frame.pageIds = {32801, 32803};
    frame.nActivePage = 1;
    return frame;
}

// Adds one dock bar with the ids of the bars it holds. An id of 0 stands for no bar, so a list of
// just {0} describes a dock bar that is empty.
void AddDockBarRecord(CDockState& state, UINT id, bool floating, std::vector<UINT> ids)
{
    // The state is handed the pointer and nothing here deletes the record, so it has to be a heap
    // object and not a local.
    auto* info = new CControlBarInfo;
    info->m_nBarID = id;
    info->m_bDockBar = TRUE;
    info->m_bFloating = floating;
    for (UINT barId : ids)
        info->m_arrBarID.Add(barId);
    state.Add(info);
}

}  // namespace

TEST(DockingLayout, WritesTheHeaderTheFrameKeysInOrderAndTheDockState)
{
    CDockingLayout layout;
    layout.m_frames.push_back(SampleFrame());
    layout.m_state.m_sizeScreen = CSize(1280, 1024);
    CByteArray stateBytes;
    // The expected bytes come from the same state object, so the test fixes how they are spelled
    // as text without fixing what a dock state looks like in binary.
    layout.m_state.SaveToBytes(stateBytes);
    BOOL ok = FALSE;
    const std::string text = Written(layout, kHeader, &ok);
    ASSERT_TRUE(ok);

    std::string hex;
    char piece[16];
    // The byte count comes first as eight hexadecimal digits, then two digits for each byte. Three
    // bytes 01 AB FF would give "00000003,01,AB,FF", with no comma after the last one.
    snprintf(piece, sizeof piece, "%08X,", (unsigned)stateBytes.GetSize());
    hex = piece;
    for (INT_PTR i = 0; i < stateBytes.GetSize(); i++) {
        snprintf(piece, sizeof piece, i + 1 < stateBytes.GetSize() ? "%02X," : "%02X", stateBytes[i]);
        hex += piece;
    }
    const std::string expected = std::string(kHeader) + "\n" +
                                 "DPL.VER 100/LINE 14\n"
                                 "Docking\\DockingFrameCount\t=\t1\n"
                                 "Docking\\FrameID.0\t=\t3000\n"
                                 "DFWC\\FramID.3000.Version\t=\t0\n"
                                 "DFWC\\FramID.3000.DockingState\t=\t2\n"
                                 "DFWC\\FramID.3000.Visible\t=\t0\n"
                                 "DFWC\\FramID.3000.HorzSize\t=\t150,151\n"
                                 "DFWC\\FramID.3000.VertSize\t=\t152,153\n"
                                 "DFWC\\FramID.3000.FloatSize\t=\t10,20,330,440\n"
                                 "DFWC\\FramID.3000.MDISize\t=\t44,0,1,-1,-1,-8,-30,30,40,830,740\n"
                                 "DFWC\\FramID.3000.DockingWindowCount\t=\t2\n"
                                 "DFWC\\FramID.3000.DockingWindowID.1\t=\t32801\n"
                                 "DFWC\\FramID.3000.DockingWindowID.2\t=\t32803\n"
                                 "DFWC\\FramID.3000.ActivePage\t=\t1\n"
                                 "Docking\\Internal\t=\t" +
                                 hex + "\n";
    EXPECT_EQ(expected, text);
    // Without a header the default one is written.
    EXPECT_EQ(0u, Written(layout, nullptr).find("BRAMWELD Co.,Ltd. Docking layout format version 1.00\n"));
}

TEST(DockingLayout, ReadsBackWhatWasWrittenAndDropsEmptyFloatingDockBars)
{
    CDockingLayout layout;
    layout.m_frames.push_back(SampleFrame());
    // Sets just an id and a page, so the second frame shows that keys of different frames do not
    // mix.
    CDockFrameLayout second;
    second.nFrameId = 3005;
    second.pageIds = {33068};
    layout.m_frames.push_back(second);
    // Four records go in. The two floating ones that hold only 0 are expected to vanish, which
    // leaves the top dock bar and the floating one with frame 3000.
    AddDockBarRecord(layout.m_state, AFX_IDW_DOCKBAR_TOP, false, {0, 3005, 0});
    AddDockBarRecord(layout.m_state, AFX_IDW_DOCKBAR_FLOAT, true, {0});
    AddDockBarRecord(layout.m_state, AFX_IDW_DOCKBAR_FLOAT, true, {0, 3000, 0});
    AddDockBarRecord(layout.m_state, AFX_IDW_DOCKBAR_FLOAT, true, {0});
    const std::string text = Written(layout, kHeader);

    CDockingLayout read;
    ASSERT_TRUE(ReadText(read, text, kHeader));
    ASSERT_EQ(2u, read.m_frames.size());
    const CDockFrameLayout& a = read.m_frames[0];
    const CDockFrameLayout want = SampleFrame();
    EXPECT_EQ(want.nFrameId, a.nFrameId);
    EXPECT_EQ(want.nDockingState, a.nDockingState);
    EXPECT_EQ(want.bVisible, a.bVisible);
    EXPECT_EQ(want.sizeHorz, a.sizeHorz);
    EXPECT_EQ(want.sizeVert, a.sizeVert);
    EXPECT_EQ(want.rectFloat, a.rectFloat);
    // A byte comparison is enough because the structure has no padding between its four-byte
    // fields.
    EXPECT_EQ(0, memcmp(&want.placement, &a.placement, sizeof want.placement));
    EXPECT_EQ(want.pageIds, a.pageIds);
    EXPECT_EQ(want.nActivePage, a.nActivePage);
    EXPECT_EQ(3005, read.m_frames[1].nFrameId);
    EXPECT_EQ(std::vector<int>{33068}, read.m_frames[1].pageIds);

    EXPECT_TRUE(read.m_bStateUsable);
    // An assertion and not an expectation, because the lines below index into the records.
    ASSERT_EQ(2, read.m_state.GetCount());
    EXPECT_EQ((UINT)AFX_IDW_DOCKBAR_TOP, read.m_state.GetAt(0)->m_nBarID);
    // The surviving floating record has the three ids 0, 3000, 0. A dropped one would have had a
    // single id.
    EXPECT_EQ(3, (int)read.m_state.GetAt(1)->m_arrBarID.GetSize());
}

// Each case changes one thing in a text that is known to read back, so a refusal can be put down
// to that change. Only a differing header is worth telling the user about; the other refusals are
// silent.
TEST(DockingLayout, DamagedOrForeignTextsAreRefused)
{
    CDockingLayout layout;
    layout.m_frames.push_back(SampleFrame());
    const std::string good = Written(layout, kHeader);
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        bool message;
    };
    std::string version = good;
    // The eleven characters replaced are the key's end, two tabs, the equals sign and the 0. The
    // header has "version" in lower case, so the first match is the frame's own key.
    version.replace(version.find("Version\t=\t0"), 11, "Version\t=\t1");
    // Cuts off the ActivePage and Internal lines, so 12 entries remain where the text still
    // announces 14.
    std::string fewer = good.substr(0, good.find("DFWC\\FramID.3000.ActivePage"));
    std::string header = good;
    // Turns 0.01 into 0.02, leaving the header's length the same.
    header[header.find("0.01") + 3] = '2';
    std::string listVersion = good;
    listVersion.replace(listVersion.find("VER 100"), 7, "VER 101");
    const Case cases[] = {
        {"as written", good, true, false},
        {"empty", "", false, false},
        {"header differs by one character", header, false, true},
        {"frame version 1", version, false, false},
        {"fewer lines than announced", fewer, false, false},
        {"list version 101", listVersion, false, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case starts its count at zero, so a message from one case cannot
        // be counted in the next.
        MessageBoxRecorder recorder;
        CDockingLayout read;
        EXPECT_EQ(c.ok, ReadText(read, c.text, kHeader) != FALSE) << c.name;
        // Stops the test on a wrong count, since the checks below ask for the last message and
        // need one to be there.
        ASSERT_EQ(c.message ? 1u : 0u, recorder.Count()) << c.name;
        if (c.message) {
            EXPECT_EQ((UINT)IDS_DOCKING_LAYOUT_VERSION, recorder.Last().stringId);
            EXPECT_TRUE(recorder.Last().type & MB_ICONINFORMATION);
        }
    }
}

// Works on a property list directly, so keys can be left out or given values that Write would not
// produce.
TEST(DockingLayout, MissingFloatSizeTakesTheVertSizeTextAndMissingInternalIsUnusable)
{
    CDockPropertyList list;
    list.SetInt("Docking", "DockingFrameCount", 1);
    list.SetInt("Docking", "FrameID.0", 3001);
    list.SetString("DFWC", "FramID.3001.VertSize", "160,170");
    // The part that is no number reads as 0 and the part after the comma still counts, giving the
    // size (0, 5).
    list.SetString("DFWC", "FramID.3001.HorzSize", "x,5");
    // The list has six entries in all, so a loop or an allocation that believed this count would
    // run far beyond them.
    list.SetInt("DFWC", "FramID.3001.DockingWindowCount", 2000000000);
    list.SetInt("DFWC", "FramID.3001.DockingWindowID.1", 99999);
    CDockingLayout layout;
    layout.ReadFrom(list);
    ASSERT_EQ(1u, layout.m_frames.size());
    EXPECT_EQ(CRect(160, 170, 0, 0), layout.m_frames[0].rectFloat);
    EXPECT_EQ(CSize(0, 5), layout.m_frames[0].sizeHorz);
    EXPECT_TRUE(layout.m_frames[0].bVisible);  // default 1
    // An absurd page count reads only what the list can hold; the unknown id is the
    // caller's to skip.
    ASSERT_FALSE(layout.m_frames[0].pageIds.empty());
    EXPECT_EQ(99999, layout.m_frames[0].pageIds[0]);
    EXPECT_LE(layout.m_frames[0].pageIds.size(), (size_t)list.GetCount());
    EXPECT_FALSE(layout.m_bStateUsable);

    // Announces three bytes but holds two. That is treated like a missing value: no exception,
    // just a state marked unusable.
    list.SetString("Docking", "Internal", "00000003,01,AB");
    EXPECT_NO_THROW(layout.ReadFrom(list));
    EXPECT_FALSE(layout.m_bStateUsable);
    // Well-formed hexadecimal that is no dock state: the load fails.
    list.SetString("Docking", "Internal", "00000003,01,AB,FF");
    bool thrown = false;
    try {
        layout.ReadFrom(list);
    } catch (CArchiveException* e) {
        thrown = true;
        // The exception is thrown by pointer, so whoever catches it has to release it.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(DockingLayout, MoreThan532BarRecordsAreStoredEmptyAndCannotBeApplied)
{
    CDockingLayout layout;
    // One record beyond the limit drops the whole state, not just the extra record: the text then
    // has a byte count of zero and no bytes. The layout as a whole still reads successfully.
    for (int i = 0; i < CDockingLayout::kMaxDockStateRecords + 1; i++)
        AddDockBarRecord(layout.m_state, 3000 + i, false, {0});
    const std::string text = Written(layout, kHeader);
    EXPECT_NE(std::string::npos, text.find("Docking\\Internal\t=\t00000000,\n"));
    CDockingLayout read;
    ASSERT_TRUE(ReadText(read, text, kHeader));
    EXPECT_FALSE(read.m_bStateUsable);

    // Exactly 532 are kept.
    CDockingLayout limit;
    for (int i = 0; i < CDockingLayout::kMaxDockStateRecords; i++)
        AddDockBarRecord(limit.m_state, 3000 + i, false, {0});
    CDockingLayout readLimit;
    ASSERT_TRUE(ReadText(readLimit, Written(limit, kHeader), kHeader));
    EXPECT_TRUE(readLimit.m_bStateUsable);
    EXPECT_EQ(CDockingLayout::kMaxDockStateRecords, (int)readLimit.m_state.GetCount());
}

TEST(DockingLayout, AnArchiveFailureWhileWritingIsReportedAsFailure)
{
    CDockingLayout layout;
    layout.m_frames.push_back(SampleFrame());
    // An archive that cannot take the text throws an archive exception at the first write.
    CMemFile file;
    CArchive loading(&file, CArchive::load);
    // Write has to catch the exception itself and answer FALSE; one that escaped would also fail
    // this test.
    EXPECT_FALSE(layout.Write(loading, kHeader));
}

TEST(DockingLayout, AProfileSaveThatFailsPartWayKeepsThePreviousLayout)
{
    ScratchProfile profile("DockingLayout");
    CDockingLayout first;
    first.m_frames.push_back(SampleFrame());
    auto saveFirst = [&](CArchive& ar) { return first.Write(ar, kHeader); };
    ASSERT_TRUE(SaveDockingLayoutToProfile(profile.store, "Settings", "DockingLayout", saveFirst));

    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(profile.store.GetProfileBinary("Settings", "DockingLayout", &data, &size));
    // Copied with its explicit size before the buffer, which belongs to the caller, is released.
    const std::string stored(reinterpret_cast<char*>(data), size);
    delete[] data;
    EXPECT_EQ(Written(first, kHeader), stored);

    // A second layout whose save breaks off after part of the text was written.
    CDockingLayout second;
    second.m_frames.push_back(SampleFrame());
    // The different id is what tells the two layouts apart when the profile is read at the end.
    second.m_frames[0].nFrameId = 3100;
    // The return type is spelled out because the body has no return statement and would otherwise
    // be taken as returning nothing.
    auto breaksOff = [&](CArchive& ar) -> BOOL {
        second.Write(ar, kHeader);
        AfxThrowArchiveException(CArchiveException::genericException, "CDockPropertyList");
    };
    EXPECT_FALSE(SaveDockingLayoutToProfile(profile.store, "Settings", "DockingLayout", breaksOff));
    // A save that reports failure stores nothing either.
    auto fails = [&](CArchive& ar) -> BOOL {
        // The real archive receives a full text first, then a second write to a loading archive
        // yields FALSE. Judging by the text alone, this save would look complete.
        CMemFile other;
        CArchive wrongWay(&other, CArchive::load);
        second.Write(ar, kHeader);
        return second.Write(wrongWay, kHeader);
    };
    EXPECT_FALSE(SaveDockingLayoutToProfile(profile.store, "Settings", "DockingLayout", fails));

    CDockingLayout loaded;
    auto load = [&](CArchive& ar) { return loaded.Read(ar, kHeader); };
    ASSERT_TRUE(LoadDockingLayoutFromProfile(profile.store, "Settings", "DockingLayout", load));
    ASSERT_EQ(1u, loaded.m_frames.size());
    // 3000 is the first layout's id. 3100 here would mean that one of the two failed saves had
    // reached the profile.
    EXPECT_EQ(3000, loaded.m_frames[0].nFrameId);

    EXPECT_FALSE(LoadDockingLayoutFromProfile(profile.store, "Settings", "NoSuchLayout", load));
}
