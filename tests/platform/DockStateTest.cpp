/*
 * Checks that a dock state survives being written to bytes and read back, and that damaged bytes
 * are refused without touching the state that tries to load them. One sample state with four
 * records feeds most of the tests: it is saved to a byte vector, loaded again either directly or
 * through an archive, and compared by field and by blob. The damage cases each alter a copy of
 * that good blob at a known offset, so they depend on the exact byte layout that a separate test
 * pins down.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "platform/Platform.h"
#include "platform/DockState.h"

namespace {

// A state with a dock bar holding two rows, a floating dock bar and two bar records.
void FillSample(CDockState& state)
{
    state.m_sizeScreen = CSize(1024, 768);
    CControlBarInfo* top = new CControlBarInfo;
    top->m_nBarID = 0xE81B;
    top->m_bDockBar = TRUE;
    top->m_bVisible = TRUE;
    top->m_bHorz = TRUE;
    // The zeros are row ends: 3000 and 3001 form the first row, 3002 the second.
    const UINT topIds[] = {0, 3000, 3001, 0, 3002, 0};
    for (UINT id : topIds)
        top->m_arrBarID.Add(id);
    state.Add(top);

    CControlBarInfo* floating = new CControlBarInfo;
    floating->m_nBarID = 0xE81F;
    floating->m_bDockBar = TRUE;
    floating->m_bFloating = TRUE;
    // A negative coordinate shows that the sign survives the trip through unsigned bytes.
    floating->m_pointPos = CPoint(-200, 300);
    floating->m_arrBarID.Add(0);
    floating->m_arrBarID.Add(3003);
    floating->m_arrBarID.Add(0);
    state.Add(floating);

    CControlBarInfo* bar = new CControlBarInfo;
    bar->m_nBarID = 3003;
    bar->m_bVisible = FALSE;
    bar->m_bFloating = TRUE;
    bar->m_bDocking = TRUE;
    bar->m_pointPos = CPoint(5, -7);
    // The remembered values differ from one another, so two fields swapped while saving or loading
    // would be noticed.
    bar->m_nMRUWidth = 321;
    bar->m_uMRUDockID = 0xE81C;
    bar->m_rectMRUDockPos = CRect(1, 2, 151, 402);
    bar->m_dwMRUFloatStyle = 0x2000;
    bar->m_ptMRUFloatPos = CPoint(640, 480);
    state.Add(bar);

    // Most fields keep their initial values here, so the round trip covers those as well.
    CControlBarInfo* hidden = new CControlBarInfo;
    hidden->m_nBarID = 3000;
    hidden->m_bHorz = TRUE;
    state.Add(hidden);
}

void ExpectSameRecord(const CControlBarInfo& a, const CControlBarInfo& b)
{
    EXPECT_EQ(a.m_nBarID, b.m_nBarID);
    // Flags are compared as true or false, because any nonzero BOOL counts as true and need not
    // come back as the same number.
    EXPECT_EQ(!!a.m_bVisible, !!b.m_bVisible);
    EXPECT_EQ(!!a.m_bFloating, !!b.m_bFloating);
    EXPECT_EQ(!!a.m_bHorz, !!b.m_bHorz);
    EXPECT_EQ(!!a.m_bDockBar, !!b.m_bDockBar);
    EXPECT_EQ(!!a.m_bDocking, !!b.m_bDocking);
    EXPECT_EQ(a.m_pointPos, b.m_pointPos);
    EXPECT_EQ(a.m_nMRUWidth, b.m_nMRUWidth);
    EXPECT_EQ(a.m_uMRUDockID, b.m_uMRUDockID);
    EXPECT_EQ(a.m_rectMRUDockPos, b.m_rectMRUDockPos);
    EXPECT_EQ(a.m_dwMRUFloatStyle, b.m_dwMRUFloatStyle);
    EXPECT_EQ(a.m_ptMRUFloatPos, b.m_ptMRUFloatPos);
    // A fatal check, since the loop below indexes both arrays by the first one's size.
    ASSERT_EQ(a.m_arrBarID.GetSize(), b.m_arrBarID.GetSize());
    for (INT_PTR i = 0; i < a.m_arrBarID.GetSize(); i++)
        EXPECT_EQ(a.m_arrBarID[i], b.m_arrBarID[i]) << "id " << i;
}

// A vector can be compared with == and edited byte by byte, which the damage cases need.
std::vector<BYTE> Bytes(const CDockState& state)
{
    CByteArray bytes;
    state.SaveToBytes(bytes);
    return std::vector<BYTE>(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

// Writes the lowest byte first, so 5 becomes 05 00 00 00. The caller must leave four bytes from
// the offset on.
void PutU32At(std::vector<BYTE>& bytes, size_t offset, DWORD v)
{
    for (int i = 0; i < 4; i++)
        bytes[offset + i] = (BYTE)(v >> (8 * i));
}

}  // namespace

TEST(DockState, RoundTripsThroughTheBlobAndAnArchiveExactly)
{
    CDockState original;
    FillSample(original);
    const std::vector<BYTE> blob = Bytes(original);

    CDockState fromBytes;
    ASSERT_TRUE(fromBytes.LoadFromBytes(blob.data(), blob.size()));
    EXPECT_EQ(fromBytes.m_sizeScreen, CSize(1024, 768));
    ASSERT_EQ(fromBytes.GetCount(), original.GetCount());
    for (INT_PTR i = 0; i < original.GetCount(); i++)
        ExpectSameRecord(*fromBytes.GetAt(i), *original.GetAt(i));
    EXPECT_EQ(Bytes(fromBytes), blob);

    // Through an archive over a memory file, with other data after it.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        original.Serialize(ar);
        // The marker reads back correctly only if loading consumes exactly the bytes that saving
        // wrote.
        ar << (DWORD)0xCAFEF00D;
        // Closing flushes the archive's buffer into the file before it is rewound.
        ar.Close();
    }
    file.SeekToBegin();
    CDockState fromArchive;
    DWORD after = 0;
    {
        CArchive ar(&file, CArchive::load);
        fromArchive.Serialize(ar);
        ar >> after;
    }
    EXPECT_EQ(after, 0xCAFEF00Du);
    EXPECT_EQ(Bytes(fromArchive), blob);
}

TEST(DockState, TheBlobIsLittleEndianWithSignatureVersionAndLength)
{
    CDockState state;
    state.m_sizeScreen = CSize(0x0102, 0x0304);
    const std::vector<BYTE> blob = Bytes(state);
    // Four signature bytes, version 1, a body length of 12, then the body: width, height and a
    // record count of 0, four bytes each. That makes 12 + 12 = 24 bytes.
    const BYTE expected[] = {'D',  'K',  'S', 'T', 1,    0,    0, 0, 12, 0, 0, 0,
                             0x02, 0x01, 0,   0,   0x04, 0x03, 0, 0, 0,  0, 0, 0};
    ASSERT_EQ(blob.size(), sizeof expected);
    EXPECT_EQ(0, memcmp(blob.data(), expected, sizeof expected));
}

TEST(DockState, DamagedBlobsAreRefusedAndLeaveTheStateAlone)
{
    CDockState sample;
    FillSample(sample);
    const std::vector<BYTE> good = Bytes(sample);
    // Offsets: header 12 bytes, body starts with cx, cy, record count (offset 20); the first
    // record's id count sits at 20 + 4 + 52.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header only", std::vector<BYTE>(good.begin(), good.begin() + 12)});
    cases.push_back({"truncated by one byte", std::vector<BYTE>(good.begin(), good.end() - 1)});
    cases.push_back({"cut in the middle", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)});
    std::vector<BYTE> extra = good;
    extra.push_back(0);
    cases.push_back({"one byte too many", extra});
    std::vector<BYTE> version = good;
    version[4] = 2;
    cases.push_back({"wrong version", version});
    std::vector<BYTE> signature = good;
    signature[0] = 'X';
    cases.push_back({"wrong signature", signature});
    std::vector<BYTE> records = good;
    PutU32At(records, 20, 0xFFFFFFFF);
    cases.push_back({"absurd record count", records});
    std::vector<BYTE> moreRecords = good;
    PutU32At(moreRecords, 20, 5);
    cases.push_back({"one record more than there is", moreRecords});
    std::vector<BYTE> ids = good;
    // 24 + 52 = 76 is the first record's id count; a huge value must be refused rather than used
    // as a size.
    PutU32At(ids, 24 + 52, 0x40000000);
    cases.push_back({"absurd id count", ids});
    std::vector<BYTE> length = good;
    PutU32At(length, 8, 0x7FFFFFFF);
    cases.push_back({"absurd body length", length});

    for (const Case& c : cases) {
        CDockState state;
        // The state starts filled, with a screen size unlike the blob's 1024 by 768, so even a
        // partly applied load would show.
        FillSample(state);
        state.m_sizeScreen = CSize(7, 7);
        EXPECT_FALSE(state.LoadFromBytes(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_EQ(state.GetCount(), 4) << c.name;
        EXPECT_EQ(state.m_sizeScreen, CSize(7, 7)) << c.name;

        // The archive form refuses the same bytes with an archive exception.
        CMemFile file;
        if (!c.bytes.empty())
            file.Write(c.bytes.data(), (UINT)c.bytes.size());
        if (c.bytes.size() > good.size())
            continue;  // extra bytes after a whole blob belong to whoever reads on
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        bool thrown = false;
        try {
            state.Serialize(ar);
        } catch (CArchiveException* e) {
            thrown = true;
            // The exception is caught by pointer and has to be released through its own Delete.
            e->Delete();
        }
        EXPECT_TRUE(thrown) << c.name;
        EXPECT_EQ(state.GetCount(), 4) << c.name;
    }
}

TEST(DockState, RemoveAtAndClearDeleteRecords)
{
    CDockState state;
    FillSample(state);
    state.RemoveAt(1);
    ASSERT_EQ(state.GetCount(), 3);
    // The records behind the removed one move up: the bar 3003 goes from index 2 to 1.
    EXPECT_EQ(state.GetAt(1)->m_nBarID, 3003u);
    EXPECT_THROW(
        {
            try {
                // With three records left, 3 is the first index past the end. The exception is a
                // pointer that must be deleted, so an int is thrown in its place for the macro to
                // match.
                state.RemoveAt(3);
            } catch (CInvalidArgException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
    state.Clear();
    EXPECT_EQ(state.GetCount(), 0);
}
