// The grid control's versioned state: the editor form's initial stream, fixtures of older
// versions built here, damaged streams and property bags.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>

#include <vector>

#include "controls/gridora/GridoraCtrl.h"
#include "support/ByteBuilding.h"
#include "support/PersistStubs.h"

namespace {

// One state in the stream form, from the version on.
struct Fixture {
    DWORD version = 0x00010004;
    long max = 0, columns = 0, rows = 0, offset = 0, style = 60;
    BYTE lineDraw = 0, insertMode = 1, shadow = 1;
    std::vector<DWORD> colours, winColours;  // winColours only from 1.1
    WORD selectMode = 0;                     // from 1.2
    BYTE restore = 0;                        // from 1.3
    WORD keep = 0;                           // from 1.4

    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> b;
        PutU32(b, version);
        PutU32(b, 6271);
        PutU32(b, 6800);
        PutU32(b, 0x60);
        PutU16(b, 0);
        b.push_back(1);
        for (long v : {max, columns, rows, offset, style})
            PutU32(b, static_cast<DWORD>(v));
        b.push_back(lineDraw);
        b.push_back(insertMode);
        b.push_back(shadow);
        for (DWORD c : colours)
            PutU32(b, c);
        if (version >= 0x00010001)
            for (DWORD c : winColours)
                PutU32(b, c);
        if (version >= 0x00010002)
            PutU16(b, selectMode);
        if (version >= 0x00010003)
            b.push_back(restore);
        if (version >= 0x00010004)
            PutU16(b, keep);
        return b;
    }
};

// The editor's palette form carries these 51 bytes for the control: a leading word for the
// container, then the control's stream.
const BYTE kFormData[51] = {0,    0,    0,    0,    0x04, 0x00, 0x01, 0x00, 0x7F, 0x18, 0x00, 0x00, 0x90,
                            0x1A, 0x00, 0x00, 0x60, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0,    0,    0,
                            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                            60,   0,    0,    0,    0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};

class GridoraState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        control = new CGridoraCtrl;
    }
    void TearDown() override
    {
        control->Release();
        OleUninitialize();
    }
    // Loads bytes through a stream that records reads past its end.
    HRESULT LoadBytes(const std::vector<BYTE>& bytes, bool* pastEnd = nullptr)
    {
        CCheckedStream stream(bytes);
        HRESULT hr = control->Load(static_cast<IStream*>(&stream));
        if (pastEnd)
            *pastEnd = stream.pastEnd;
        return hr;
    }
    std::vector<BYTE> SaveBytes()
    {
        IStream* out = nullptr;
        CreateStreamOnHGlobal(nullptr, TRUE, &out);
        EXPECT_EQ(S_OK, control->Save(out, TRUE));
        STATSTG stat = {};
        out->Stat(&stat, STATFLAG_NONAME);
        std::vector<BYTE> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
        LARGE_INTEGER zero = {};
        out->Seek(zero, STREAM_SEEK_SET, nullptr);
        ULONG read = 0;
        out->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        out->Release();
        return bytes;
    }
    CGridoraCtrl* control = nullptr;
};

TEST_F(GridoraState, FormDataLoadsAsTheEditorExpectsAndSavesBackByteForByte)
{
    // A control that shows something else first: the stream must set every value it holds.
    control->SetPaletteSize(4);
    control->SetStyle(0x3C3C);
    control->SetEnableLineDraw(TRUE);
    control->SetEnableInsertMode(FALSE);
    control->SetKeepSelection(2);
    const std::vector<BYTE> stream(kFormData + 4, kFormData + 51);
    bool pastEnd = true;
    ASSERT_EQ(S_OK, LoadBytes(stream, &pastEnd));
    EXPECT_FALSE(pastEnd);
    EXPECT_EQ(0, control->GetPaletteSize());  // the placeholder is shown
    EXPECT_EQ(60, control->GetStyle());
    EXPECT_TRUE(control->GetEnableInsertMode());
    EXPECT_TRUE(control->GetEnableShadowPalette());
    EXPECT_FALSE(control->GetEnableLineDraw());
    EXPECT_EQ(0, control->GetSelectMode());
    EXPECT_EQ(0, control->GetKeepSelection());
    EXPECT_FALSE(control->IsModified());
    EXPECT_EQ(stream, SaveBytes());
}

TEST_F(GridoraState, OlderVersionsLoadWithDefaultsForWhatTheyLack)
{
    struct Case {
        DWORD version;
        std::vector<DWORD> winColours;
        short selectMode;
        BYTE restore;
        WORD keep;
        std::vector<COLORREF> shown;
        short wantSelectMode;
        short wantKeep;
    };
    const Case cases[] = {
        // 1.0: each entry is shown in its colour value; no selection mode or keep state.
        {0x00010000, {}, 2, 1, 2, {10, 20, 30}, 0, 0},
        // 1.1: display colours of their own.
        {0x00010001, {11, 21, 31}, 2, 1, 2, {11, 21, 31}, 0, 0},
        // 1.3: a stored TRUE restore flag keeps the source selection.
        {0x00010003, {11, 21, 31}, 1, 1, 2, {11, 21, 31}, 1, 1},
        // 1.4: the restore flag is dropped, the keep state decides.
        {0x00010004, {11, 21, 31}, 2, 0, 2, {11, 21, 31}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CGridoraCtrl* fresh = new CGridoraCtrl;
        Fixture f;
        f.version = c.version;
        f.max = 3;
        f.columns = 3;
        f.rows = 1;
        f.colours = {10, 20, 30};
        f.winColours = c.winColours;
        f.selectMode = static_cast<WORD>(c.selectMode);
        f.restore = c.restore;
        f.keep = c.keep;
        CCheckedStream stream(f.Bytes());
        ASSERT_EQ(S_OK, fresh->Load(static_cast<IStream*>(&stream)));
        EXPECT_FALSE(stream.pastEnd);
        EXPECT_EQ(stream.Position(), f.Bytes().size());  // every byte of the version was read
        ASSERT_EQ(3, fresh->GetPaletteSize());
        for (short i = 0; i < 3; ++i) {
            EXPECT_EQ(static_cast<long>(f.colours[i]), fresh->GetPalette(i));
            EXPECT_EQ(c.shown[i], fresh->GetWindowsPalette(i));
        }
        EXPECT_EQ(c.wantSelectMode, fresh->GetSelectMode());
        EXPECT_EQ(c.wantKeep, fresh->GetKeepSelection());
        fresh->Release();
    }
}

TEST_F(GridoraState, SavingWritesTheCurrentVersionWithTheRestoreFlagAsAView)
{
    control->SetPaletteSize(2);
    control->SetViewPort(2, 1, 0);
    control->SetPalette(0, 0x7FFF);
    control->SetPalette(1, 0x001F);
    control->SetWindowsPalette(0, RGB(255, 255, 255));
    control->SetWindowsPalette(1, RGB(255, 0, 0));
    control->SetSelectMode(1);
    control->SetKeepSelection(2);
    Fixture f;
    f.max = 2;
    f.columns = 2;
    f.rows = 1;
    f.insertMode = 0;
    f.colours = {0x7FFF, 0x001F};
    f.winColours = {RGB(255, 255, 255), RGB(255, 0, 0)};
    f.selectMode = 1;
    f.restore = 1;
    f.keep = 2;
    std::vector<BYTE> want = f.Bytes();
    std::vector<BYTE> saved = SaveBytes();
    // The extent is the control's own; compare the rest.
    ASSERT_EQ(want.size(), saved.size());
    EXPECT_EQ(std::vector<BYTE>(want.begin() + 12, want.end()),
              std::vector<BYTE>(saved.begin() + 12, saved.end()));
    EXPECT_EQ(std::vector<BYTE>(want.begin(), want.begin() + 4),
              std::vector<BYTE>(saved.begin(), saved.begin() + 4));
}

TEST_F(GridoraState, DamagedStreamsLoadDefaultsAndNeverReadPastTheirEnd)
{
    Fixture full;
    full.max = 2;
    full.columns = 2;
    full.rows = 1;
    full.style = 0x1FF;
    full.lineDraw = 1;
    full.colours = {5, 6};
    full.winColours = {7, 8};
    full.selectMode = 1;
    full.keep = 1;
    const std::vector<BYTE> bytes = full.Bytes();
    // Every cut: what is there loads, what is not takes its default, nothing past the end.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        CGridoraCtrl* fresh = new CGridoraCtrl;
        CCheckedStream stream(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        EXPECT_EQ(S_OK, fresh->Load(static_cast<IStream*>(&stream)));
        EXPECT_FALSE(stream.pastEnd);
        // Offsets: max 19, style 35, colour 1 at 46, display colour 1 at 54, keep state at 61.
        EXPECT_EQ(cut >= 39 ? 0x1FF : 60, fresh->GetStyle());
        EXPECT_EQ(cut >= 23 ? 2 : 0, fresh->GetPaletteSize());
        if (fresh->GetPaletteSize() == 2) {
            EXPECT_EQ(cut >= 50 ? 6 : 0x808080, fresh->GetPalette(1));
            EXPECT_EQ(cut >= 58 ? 8u : 0x808080u, fresh->GetWindowsPalette(1));
        }
        EXPECT_EQ(cut >= 63 ? 1 : 0, fresh->GetKeepSelection());
        fresh->Release();
    }

    struct Bad {
        const char* what;
        Fixture fixture;
    };
    std::vector<Bad> bad;
    Fixture f = full;
    f.version = 0x00020000;  // another major version: a layout the control cannot know
    bad.push_back({"version 2.0", f});
    f = full;
    f.max = -5;
    bad.push_back({"negative count", f});
    f = full;
    f.max = 0x10002;
    bad.push_back({"count beyond 16 bits", f});
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        CGridoraCtrl* fresh = new CGridoraCtrl;
        CCheckedStream stream(b.fixture.Bytes());
        EXPECT_EQ(S_OK, fresh->Load(static_cast<IStream*>(&stream)));
        EXPECT_FALSE(stream.pastEnd);
        EXPECT_EQ(0, fresh->GetPaletteSize());
        fresh->Release();
    }

    // Values out of their ranges keep the control's own.
    f = full;
    f.selectMode = 7;
    f.keep = 9;
    f.columns = -3;
    CCheckedStream stream(f.Bytes());
    ASSERT_EQ(S_OK, control->Load(static_cast<IStream*>(&stream)));
    EXPECT_EQ(0, control->GetSelectMode());
    EXPECT_EQ(0, control->GetKeepSelection());
    short columns = -1, rows = -1;
    control->GetViewPort(&columns, &rows);
    EXPECT_EQ(0, columns);
    EXPECT_EQ(1, rows);
}

TEST_F(GridoraState, PropertyBagsRoundTripByNameAndFillGapsWithDefaults)
{
    control->SetPaletteSize(2);
    control->SetViewPort(2, 1, 0);
    control->SetPalette(0, 1);
    control->SetPalette(1, 2);
    control->SetWindowsPalette(0, 3);
    control->SetWindowsPalette(1, 4);
    control->SetStyle(0x43C);
    control->SetKeepSelection(2);
    control->SetSelectMode(2);
    CMemoryPropertyBag bag;
    ASSERT_EQ(S_OK, control->Save(&bag, TRUE, TRUE));
    EXPECT_EQ(0x00010004, bag.GetLong(L"_Version"));
    EXPECT_EQ(2, bag.GetLong(L"max"));
    EXPECT_EQ(0x43C, bag.GetLong(L"style"));
    EXPECT_EQ(4, bag.GetLong(L"wincol1"));
    EXPECT_EQ(-1, bag.GetLong(L"bRestoreSelections"));  // TRUE as a variant
    EXPECT_EQ(2, bag.GetLong(L"nKeepSelection"));

    CGridoraCtrl* copy = new CGridoraCtrl;
    ASSERT_EQ(S_OK, copy->Load(&bag, nullptr));
    EXPECT_EQ(2, copy->GetPaletteSize());
    EXPECT_EQ(2, copy->GetPalette(1));
    EXPECT_EQ(4u, copy->GetWindowsPalette(1));
    EXPECT_EQ(0x43C, copy->GetStyle());
    EXPECT_EQ(2, copy->GetSelectMode());
    EXPECT_EQ(2, copy->GetKeepSelection());
    copy->Release();

    // A version 1.1 bag without the display colour of entry 1, with a style that is no number.
    bag.SetLong(L"_Version", 0x00010001);
    bag.Remove(L"wincol1");
    bag.SetText(L"style", L"wide");
    copy = new CGridoraCtrl;
    ASSERT_EQ(S_OK, copy->Load(&bag, nullptr));
    EXPECT_EQ(3u, copy->GetWindowsPalette(0));
    EXPECT_EQ(0x808080u, copy->GetWindowsPalette(1));
    EXPECT_EQ(60, copy->GetStyle());
    EXPECT_EQ(0, copy->GetSelectMode());  // a 1.1 state has none: the constructor's
    copy->Release();
}

}  // namespace
