// The preview file: the keys and values of version 4, byte-exact round trips, the readers of
// versions 0 to 3 and the files that are refused.
#include "PreviewTestSupport.h"

#include "preview/PreviewDetail.h"
#include "support/TempFiles.h"

#include <string>
#include <vector>

namespace {

// Gives the keys in list order, so comparing the result with an expected vector checks order,
// missing keys and extra keys in one step. An empty list gives an empty vector.
std::vector<std::string> Names(const CPropertyList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetLineName(i).GetString());
    return names;
}

// Writes the setup under base and returns the archive text.
std::string Store(CPreviewDetail& detail, const std::string& base)
{
    CPropertyList list;
    // The base comes before Write, because file names are stored relative to the folder of this
    // path.
    detail.SetBasePath(base.c_str());
    // EXPECT and not ASSERT: the fatal form leaves the function with a plain return, which does
    // not compile in a function that returns a string.
    EXPECT_EQ(1, detail.Write(&list, nullptr));
    return ArchiveText(list);
}

// Reads an archive text into the setup under base; returns Read's result.
int Load(CPreviewDetail& detail, const std::string& text, const std::string& base)
{
    // CMemFile works directly on a writable buffer, so the const text is copied first. The copy is
    // declared before the file and the archive and so outlives both; moving it below them would
    // leave them with a dead buffer.
    std::string copy = text;
    CMemFile file(reinterpret_cast<BYTE*>(&copy[0]), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    CPropertyList list;
    list.Serialize(ar);
    // Stored relative names are made full against this base while reading, so it has to be set
    // before Read.
    detail.SetBasePath(base.c_str());
    return detail.Read(&list, nullptr);
}

// Round trips run on this fixture: BuildFullSetup fills a setup, Store turns it into text and Load
// reads that text into another setup. The documents opened in m_docs stay open for both setups, so
// writer and reader see the same referenced files.
class PreviewFile : public PreviewModelFixture
{
protected:
    std::string Path(const std::string& name) const
    {
        char full[MAX_PATH] = {};
        GetFullPathNameA(m_folder.Path(name).c_str(), MAX_PATH, full, nullptr);
        return full;
    }

    // A setup with every kind of field set, its files open where the model asks, and the
    // values that the read recomputes already in place.
    void BuildFullSetup(CPreviewDetail& detail)
    {
        // The documents are opened before the Refresh calls below, which look for them under the
        // same full paths. Neither up.zsc nor root.zcg is opened, so the setup also holds
        // references to files that are not open.
        m_docs.OpenPalette(Path("bg.zcl"), 16, 16, 0);
        m_docs.OpenPalette(Path("ext.zcl"), 256, 16, 2);
        m_docs.OpenCharacter(Path("chr\\bg.zcg"), 7, 256, 128);
        m_docs.OpenScreen(Path("bg.zsc"), false, 32, 32);
        CPreviewCellFacts& cell = m_docs.OpenCell(Path("obj.zce"));
        // Labels and comments are parallel lists: index 0 is "Walk" with "walking", index 1 is
        // "Run" with "running fast". A change to one needs the same change in the other.
        cell.animations.labels = {"Walk", "Run"};
        cell.animations.comments = {"walking", "running fast"};

        detail.SetState(1);
        // Blank, percent sign, hash and line break in one text: the file keeps one entry per line,
        // so an unescaped line break would split this entry in two.
        detail.m_comment = "Stage 1: 50% done #2\r\nnext";
        CPreviewScreenGroup& group = detail.m_group;
        group.ModifyState(0xFF, 0x13);
        group.m_normalPaletteFile.m_fileName = Path("bg.zcl").c_str();
        group.m_3dPriority = 2;
        // Layer 0 exists already, since a new setup starts with one layer. The AddScreen below
        // therefore makes layer 1, which the tests reach with GetScreen(1).
        CPreviewScreenItem* text = group.GetScreen(0);
        text->ModifyState(CPreviewScreenItem::StateShown, CPreviewScreenItem::StateShown);
        text->m_screenFile.m_fileName = Path("bg.zsc").c_str();
        text->m_characterFile.m_fileName = Path("chr\\bg.zcg").c_str();
        text->m_positionX = -12;
        text->m_positionY = 40;
        text->m_startPositionX = 16;
        text->m_startPositionY = 8;
        CPreviewScreenItem* affine = group.AddScreen();
        affine->ModifyState(0xFFFFFFFF, CPreviewScreenItem::StateShown | CPreviewScreenItem::StateKindAffine |
                                            CPreviewScreenItem::StateExtended |
                                            CPreviewScreenItem::StateMosaic);
        // The names cover each relation to the preview file's folder: beside it (bg.zsc), below it
        // (chr\bg.zcg), above it (this one) and on another drive, where no relative form exists
        // and the full name has to be stored.
        affine->m_screenFile.m_fileName = Path("..\\up.zsc").c_str();
        affine->m_characterFile.m_fileName = "Q:\\other\\root.zcg";
        affine->m_extPaletteFile.m_fileName = Path("ext.zcl").c_str();
        // Scales are written with two decimals and the angle with none. 1.5, -0.25 and 45 survive
        // that unchanged; a value such as 1.234 would come back as 1.23.
        affine->m_affine.scaleX = 1.5;
        affine->m_affine.scaleY = -0.25;
        affine->m_affine.rotate = 45;
        affine->m_screenSizeX = 256;
        affine->m_screenSizeY = 256;
        affine->m_comment = "tabs\tand #hash";
        // Refreshing has to follow the assignment of the names. Without it the first text would
        // hold values from before the files were looked up, the reread setup would hold the
        // looked-up ones, and the byte comparison would fail.
        for (auto& layer : group.m_screens) {
            layer->RefreshScreenFile(false);
            layer->RefreshCharacterFile(false);
            layer->RefreshExtPaletteFile();
        }
        group.RefreshNormalPaletteFile();
        group.UpdateBgAssignment();

        CPreviewCellItem& obj = detail.m_cell;
        obj.ModifyState(CPreviewCellItem::StateShown, CPreviewCellItem::StateShown);
        obj.m_cellFile.m_fileName = Path("obj.zce").c_str();
        CPreviewAnimationItem* first = obj.GetAnimation(0);
        // Only the name is given here. "Run" stands at index 1 of the cell file's labels, which is
        // where the label id 1 and the comment "running fast" checked after the round trip come
        // from.
        first->m_labelName = "Run";
        first->m_positionX = 10;
        first->m_positionY = -4;
        CPreviewAnimationItem* second = obj.AddAnimation();
        second->ModifyState(0xFF, CPreviewAnimationItem::StateShown | CPreviewAnimationItem::StateMultiCell);
        // "Gone" is not among the labels of the cell file, so the id stays -1 and no label comment
        // replaces the typed one. This is the case where the animation's own comment has to
        // survive.
        second->m_labelId = -1;
        second->m_labelName = "Gone";
        second->m_comment = "kept\nas typed";
        obj.RefreshCellFile(true, false);
        obj.RefreshMultiCellFile(true, false);

        detail.m_rambank.ModifyState(0xFF, 0x31);
        detail.m_rambank.m_characterBaseOffset = 3;
        detail.m_rambank.m_screenBaseBlock[2] = 31;
        detail.m_rambank.GetVram(4)->m_currentSize = 0x8000;
        // Bit 19 keeps the BG choices per BG number, 0x3 switches the effect on with one of its
        // kinds, bit 20 is BG0 as first target and bit 31 is the mosaic of BG3. With bit 31 set
        // the state exceeds the range of a signed int, so the round trip covers that too.
        detail.m_effect.ModifyState(0xFFFFFFFF, 0x80000 | 0x3 | (1u << 20) | (1u << 31));
        detail.m_effect.m_alphaCoefficient0 = 12;
        detail.m_effect.m_objMosaicSizeY = 3;
        // 0x8007 is bit 15, which keeps the BG choices per BG number, plus the shown bits of the
        // OBJ window, window 0 and window 1. Bits 16 to 19 are BG0 to BG3 inside the OBJ window.
        detail.m_window.ModifyState(0xFFFFFFFF, 0x8007 | (0xFu << 16));
        // RECT takes left, top, right, bottom, while the file lists left, right, top, bottom: this
        // one is stored as 8, 200, 16, 180. Four different numbers make a swapped pair visible.
        detail.m_window.m_windowRect[1] = RECT{8, 16, 200, 180};
    }

    TempFolder m_folder;
};

TEST_F(PreviewFile, ANewSetupShowsNothingYet)
{
    CPreviewDetail detail;
    // ASSERT, because the next lines use layer 0 through the pointer GetScreen returns.
    ASSERT_EQ(1, detail.m_group.GetScreenCount());
    EXPECT_EQ(-1, detail.m_group.GetScreen(0)->m_bgSurface);
    EXPECT_FALSE(detail.m_group.GetScreen(0)->HasState(CPreviewScreenItem::StateShown));
    ASSERT_EQ(1, detail.m_cell.GetAnimationCount());
    // 128 and 96 are the middle of the 256 by 192 screen.
    EXPECT_EQ(128, detail.m_cell.GetAnimation(0)->m_positionX);
    EXPECT_EQ(96, detail.m_cell.GetAnimation(0)->m_positionY);
    EXPECT_EQ(0x12u, detail.m_group.GetState());
    EXPECT_EQ(0x4000u, detail.m_cell.GetState());
    // 0x80000 here and 0x8000 for the window are the bits that keep BG choices per BG number, so a
    // new setup starts in that mode and the setup pages use their BG boxes.
    EXPECT_EQ(0x80000u, detail.m_effect.GetState());
    EXPECT_EQ(0x8000u, detail.m_window.GetState());
    EXPECT_EQ(7, detail.m_rambank.GetVramCount());
    EXPECT_EQ(4, detail.m_version);
}

// The expected list is built by hand in file order and compared as a whole, so a new, dropped or
// moved key fails here. For a new setup it comes to 103 keys: one layer, one animation and seven
// memory banks.
TEST_F(PreviewFile, VersionFourIsWrittenInTheFileOrder)
{
    CPreviewDetail detail;
    CPropertyList list;
    detail.SetBasePath(Path("a.zpv").c_str());
    EXPECT_EQ(1, detail.Write(&list, nullptr));

    std::vector<std::string> expected = {"PreviewDetail_State", "PreviewDetail_Version",
                                         "PreviewDetail_Comment", "PreviewDetail_Bg_State"};
    // Each file reference takes three entries in a row; the prefix passed in has to end with the
    // underscore.
    auto file = [&](const std::string& key) {
        for (const char* field : {"State", "FileName", "DataSize"})
            expected.push_back(key + field);
    };
    file("PreviewDetail_Bg_NormalPaletteFile_");
    expected.push_back("PreviewDetail_Bg_Screens");
    // The index of a list element is written with four digits and stands before the element's
    // name, counted from 0000.
    const std::string layer = "PreviewDetail_Bg_0000Screen_";
    expected.push_back(layer + "State");
    file(layer + "ScreenFile_");
    file(layer + "CharacterFile_");
    file(layer + "ExtendPaletteFile_");
    for (const char* field : {"BgSurface", "PositionX", "PositionY", "StartPositionX", "StartPositionY",
                              "AffineParam_ScaleX", "AffineParam_ScaleY", "AffineParam_Rotate", "Priority",
                              "ScreenSizeX", "ScreenSizeY", "CharacterSizeX", "CharacterSizeY", "Comment"})
        expected.push_back(layer + field);
    expected.push_back("PreviewDetail_Bg_3DPriority");
    expected.push_back("PreviewDetail_Cell_State");
    for (const char* role : {"MultiCellFile_", "CellFile_", "CharacterFile_", "ColorPaletteFile_"})
        file(std::string("PreviewDetail_Cell_") + role);
    // Each list writes its count ahead of its elements, so a reader knows how many to expect
    // before the first one comes. Bg_Screens and Rambank_Vrams follow the same rule.
    expected.push_back("PreviewDetail_Cell_Animations");
    for (const char* field : {"State", "LabelId", "LabelName", "PositionX", "PositionY", "Comment"})
        expected.push_back(std::string("PreviewDetail_Cell_0000Animation_") + field);
    for (const char* field :
         {"State", "CharacterBaseOffset", "CharacterBaseBlock0", "CharacterBaseBlock1", "CharacterBaseBlock2",
          "CharacterBaseBlock3", "ScreenBaseOffset", "ScreenBaseBlock0", "ScreenBaseBlock1",
          "ScreenBaseBlock2", "ScreenBaseBlock3", "Vrams"})
        expected.push_back(std::string("PreviewDetail_Rambank_") + field);
    // Putting "000" before the number gives four digits only because the bank numbers stay below
    // 10.
    for (int bank = 0; bank < 7; ++bank)
        for (const char* field : {"State", "CurrentSize", "MaxSize"})
            expected.push_back("PreviewDetail_Rambank_000" + std::to_string(bank) + "Vram_" + field);
    for (const char* field : {"State", "AlphaCoefficient0", "AlphaCoefficient1", "BrightCoefficient",
                              "BgMosaicSizeX", "BgMosaicSizeY", "ObjMosaicSizeX", "ObjMosaicSizeY"})
        expected.push_back(std::string("PreviewDetail_Effect_") + field);
    for (const char* field :
         {"State", "WindowRect0Left", "WindowRect0Right", "WindowRect0Top", "WindowRect0Bottom",
          "WindowRect1Left", "WindowRect1Right", "WindowRect1Top", "WindowRect1Bottom"})
        expected.push_back(std::string("PreviewDetail_Window_") + field);
    EXPECT_EQ(expected, Names(list));

    EXPECT_EQ("4", ValueOf(list, "PreviewDetail_Version"));
    EXPECT_EQ("1.00", ValueOf(list, layer + "AffineParam_ScaleX"));
    EXPECT_EQ("0", ValueOf(list, layer + "AffineParam_Rotate"));
    EXPECT_EQ("-1", ValueOf(list, layer + "BgSurface"));
    EXPECT_EQ("13", ValueOf(list, "PreviewDetail_Cell_MultiCellFile_State"));  // kind 5, not open
    // States and sizes are written in decimal: 131072 is 0x20000, and the 248 below is 0xF8.
    EXPECT_EQ("131072", ValueOf(list, "PreviewDetail_Rambank_0000Vram_MaxSize"));
    EXPECT_EQ("248", ValueOf(list, "PreviewDetail_Rambank_0006Vram_State"));
    EXPECT_EQ("0", ValueOf(list, "PreviewDetail_Rambank_0006Vram_CurrentSize"));
    // Position 0 means the archive text begins with the header line. Its LINE value is the number
    // of entries, 103 for this setup, and has to agree with the list.
    EXPECT_EQ(0u, ArchiveText(list).find("#PROPLIST.VER 100/LINE " + std::to_string(list.GetCount()) + "\n"));
}

TEST_F(PreviewFile, VersionFourRoundTripsByteForByte)
{
    CPreviewDetail detail;
    BuildFullSetup(detail);
    const std::string first = Store(detail, Path("set.zpv"));

    CPreviewDetail reread;
    EXPECT_EQ(1, Load(reread, first, Path("set.zpv")));
    // ReadComplete means that no expected entry was missing, so a key that is written under one
    // name and read under another shows up here.
    EXPECT_EQ(CPreviewDetail::ReadComplete, reread.GetReadStatus());
    EXPECT_EQ(first, Store(reread, Path("set.zpv")));

    // Equal bytes alone would not reveal a value that is dropped in both writes, so the fields
    // most easily lost are also compared in memory.
    EXPECT_EQ(detail.m_comment, reread.m_comment);
    EXPECT_EQ(CString("tabs\tand #hash"), reread.m_group.GetScreen(1)->m_comment);
    EXPECT_EQ(CString("kept\nas typed"), reread.m_cell.GetAnimation(1)->m_comment);
    EXPECT_EQ(CString(Path("..\\up.zsc").c_str()), reread.m_group.GetScreen(1)->m_screenFile.m_fileName);
    EXPECT_EQ(CString("running fast"), reread.m_cell.GetAnimation(0)->m_comment);
    EXPECT_EQ(1, reread.m_cell.GetAnimation(0)->m_labelId);
}

TEST_F(PreviewFile, NamesAreStoredRelativeToThePreviewFile)
{
    CPreviewDetail detail;
    BuildFullSetup(detail);
    CPropertyList list;
    detail.SetBasePath(Path("set.zpv").c_str());
    detail.Write(&list, nullptr);
    EXPECT_EQ("bg.zcl", ValueOf(list, "PreviewDetail_Bg_NormalPaletteFile_FileName"));
    EXPECT_EQ("chr\\bg.zcg", ValueOf(list, "PreviewDetail_Bg_0000Screen_CharacterFile_FileName"));
    EXPECT_EQ("..\\up.zsc", ValueOf(list, "PreviewDetail_Bg_0001Screen_ScreenFile_FileName"));
    EXPECT_EQ("Q:\\other\\root.zcg", ValueOf(list, "PreviewDetail_Bg_0001Screen_CharacterFile_FileName"));
    // A missing name is a single blank in memory and an empty value in the file. The reader turns
    // the empty value back into the blank, as the reread setup shows below.
    EXPECT_EQ("", ValueOf(list, "PreviewDetail_Cell_MultiCellFile_FileName"));

    // Read back beside the preview file, wherever the program was started.
    CPreviewDetail reread;
    reread.SetBasePath(Path("set.zpv").c_str());
    reread.Read(&list, nullptr);
    EXPECT_EQ(CString(Path("chr\\bg.zcg").c_str()), reread.m_group.GetScreen(0)->m_characterFile.m_fileName);
    EXPECT_EQ(CString(" "), reread.m_cell.m_multiCellFile.m_fileName);
    // Each name was resolved together with the preview file's folder; a name resolved without it
    // would depend on the current directory of the process.
    for (bool withBase : m_docs.m_resolvedWithBase)
        EXPECT_TRUE(withBase);
}

TEST_F(PreviewFile, ValuesAreWrittenInTheirFormats)
{
    CPreviewDetail detail;
    CPreviewScreenItem* layer = detail.m_group.GetScreen(0);
    // 1.234 is cut to two decimals as 1.23, and 12.6 is rounded to the nearest whole angle, 13,
    // not truncated to 12.
    layer->m_affine.scaleX = 1.234;
    layer->m_affine.scaleY = 2.005;
    layer->m_affine.rotate = 12.6;
    // Blank and percent sign become %20 and %25; letters, digits and * - . @ _ stay as they are.
    // The percent sign has to be escaped as well, or a typed "%20" would be read back as a blank.
    detail.m_comment = "a b%c*-.@_Z9";
    CPropertyList list;
    detail.Write(&list, nullptr);
    EXPECT_EQ("1.23", ValueOf(list, "PreviewDetail_Bg_0000Screen_AffineParam_ScaleX"));
    EXPECT_EQ("13", ValueOf(list, "PreviewDetail_Bg_0000Screen_AffineParam_Rotate"));
    EXPECT_EQ("a%20b%25c*-.@_Z9", ValueOf(list, "PreviewDetail_Comment"));

    CPreviewDetail reread;
    reread.Read(&list, nullptr);
    // The reread values are the rounded ones, 1.23 and 13, not the 1.234 and 12.6 that were set.
    // Precision is lost at the save.
    EXPECT_DOUBLE_EQ(1.23, reread.m_group.GetScreen(0)->m_affine.scaleX);
    EXPECT_DOUBLE_EQ(13.0, reread.m_group.GetScreen(0)->m_affine.rotate);
    EXPECT_EQ(CString("a b%c*-.@_Z9"), reread.m_comment);
}

// A scale too small for two decimals is stored as 0: the reader takes it as 1, as the setup
// list does, instead of a scale that divides by zero.
TEST_F(PreviewFile, AScaleStoredAsZeroReadsAsOne)
{
    // -0.004 is not zero, but it is zero at two decimals. It counts as zero all the same and loses
    // its sign, so the result is 1 and not -1.
    auto list = ListOf({"PreviewDetail_Version = 4", "PreviewDetail_Bg_Screens = 1",
                        "PreviewDetail_Bg_0000Screen_AffineParam_ScaleX = 0.00",
                        "PreviewDetail_Bg_0000Screen_AffineParam_ScaleY = -0.004",
                        "PreviewDetail_Bg_0000Screen_AffineParam_Rotate = 0"});
    CPreviewDetail detail;
    detail.Read(list.get(), nullptr);
    EXPECT_DOUBLE_EQ(1.0, detail.m_group.GetScreen(0)->m_affine.scaleX);
    EXPECT_DOUBLE_EQ(1.0, detail.m_group.GetScreen(0)->m_affine.scaleY);
}

TEST_F(PreviewFile, OlderVersionsAreReadAndSavedAsVersionFour)
{
    const struct {
        int version;
        int startX;  // the start position after reading
    } cases[] = {{2, 0}, {3, 24}};
    // Version 2 entries for the start position are passed over and leave 0, while version 3
    // entries are used and give 24. Both files hold the same numbers, so only the version makes
    // the difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto list = ListOf({"PreviewDetail_Version = " + std::to_string(c.version),
                            "PreviewDetail_Comment = old%20raw", "PreviewDetail_Bg_Screens = 1",
                            "PreviewDetail_Bg_0000Screen_StartPositionX = 24",
                            "PreviewDetail_Bg_0000Screen_StartPositionY = 16",
                            "PreviewDetail_Bg_0000Screen_ScreenFile_FileName = Q:\\s.zsc",
                            "PreviewDetail_Bg_0000Screen_Comment = 5%25 off"});
        CPreviewDetail detail;
        detail.Read(list.get(), nullptr);
        EXPECT_EQ(4, detail.m_version);
        EXPECT_EQ(c.startX, detail.m_group.GetScreen(0)->m_startPositionX);
        // Before version 4 comments were stored without escapes, so "%20" in such a file is text
        // the user typed. Decoding it would turn it into a blank.
        EXPECT_EQ(CString("old%20raw"), detail.m_comment);
        EXPECT_EQ(CString("5%25 off"), detail.m_group.GetScreen(0)->m_comment);

        CPropertyList saved;
        detail.Write(&saved, nullptr);
        EXPECT_EQ("4", ValueOf(saved, "PreviewDetail_Version"));
        // Saving as version 4 escapes the percent sign itself: "old%20raw" is written as
        // "old%2520raw", which the version 4 reader turns back into "old%20raw".
        EXPECT_EQ("old%2520raw", ValueOf(saved, "PreviewDetail_Comment"));
    }
}

// A version 1 file is read without its own folder, so it keeps its version and its names are
// written in full: what it writes it reads back.
TEST_F(PreviewFile, AVersionOneFileKeepsItsVersionAndFullNames)
{
    auto list = ListOf({"PreviewDetail_Version = 1", "PreviewDetail_Bg_Screens = 1",
                        "PreviewDetail_Bg_NormalPaletteFile_FileName = Q:\\pal\\bg.zcl"});
    CPreviewDetail detail;
    detail.SetBasePath("Q:\\set\\a.zpv");
    detail.Read(list.get(), nullptr);
    // Unlike versions 2 and 3, which become 4 while being read, version 1 stays 1.
    EXPECT_EQ(1, detail.m_version);
    EXPECT_EQ(CString("Q:\\pal\\bg.zcl"), detail.m_group.m_normalPaletteFile.m_fileName);
    // ASSERT, because back() on an empty vector is undefined. The last name looked up must have
    // been resolved without the base, although one was set.
    ASSERT_FALSE(m_docs.m_resolvedWithBase.empty());
    EXPECT_FALSE(m_docs.m_resolvedWithBase.back());

    CPropertyList saved;
    // The base is moved into the palette's own folder, where a relative name would be just
    // "bg.zcl". Finding the full name in the saved list shows that version 1 does not shorten it.
    detail.SetBasePath("Q:\\pal\\a.zpv");
    detail.Write(&saved, nullptr);
    EXPECT_EQ("1", ValueOf(saved, "PreviewDetail_Version"));
    EXPECT_EQ("Q:\\pal\\bg.zcl", ValueOf(saved, "PreviewDetail_Bg_NormalPaletteFile_FileName"));
}

TEST_F(PreviewFile, NoLayersWhenTheFileHasNone)
{
    // 0 is a valid count and removes the layer a new setup starts with. GetScreenByBg then returns
    // null, so its callers have to check the result.
    auto list = ListOf({"PreviewDetail_Version = 4", "PreviewDetail_Bg_Screens = 0"});
    CPreviewDetail detail;
    detail.Read(list.get(), nullptr);
    EXPECT_EQ(0, detail.m_group.GetScreenCount());
    EXPECT_EQ(nullptr, detail.m_group.GetScreenByBg(0, true));
}

TEST_F(PreviewFile, NewerAndUnknownVersionsReadNothing)
{
    const struct {
        const char* version;
        CPreviewDetail::ReadStatus status;
    } cases[] = {{"5", CPreviewDetail::ReadNewer}, {"-1", CPreviewDetail::ReadDamaged}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        auto list = ListOf({std::string("PreviewDetail_Version = ") + c.version, "PreviewDetail_Comment = x",
                            "PreviewDetail_Bg_Screens = 3"});
        CPreviewDetail detail;
        // The setup holds two layers before the read and one after it: a refused version resets
        // the setup to its defaults. It neither keeps the old content nor takes the 3 layers from
        // the list.
        detail.m_group.AddScreen();
        EXPECT_EQ(0, detail.Read(list.get(), nullptr));
        EXPECT_EQ(c.status, detail.GetReadStatus());
        EXPECT_EQ(1, detail.m_group.GetScreenCount());
    }
}

TEST_F(PreviewFile, CountsOutOfRangeMarkTheFileDamagedAndAddNothing)
{
    const struct {
        const char* entry;
        int screens, animations, vrams;  // what the lists hold afterwards
    } cases[] = {
        {"PreviewDetail_Bg_Screens = 5", 0, 1, 7},          {"PreviewDetail_Bg_Screens = -2", 0, 1, 7},
        {"PreviewDetail_Bg_Screens = 2000000000", 0, 1, 7}, {"PreviewDetail_Cell_Animations = 5288", 1, 0, 7},
        {"PreviewDetail_Rambank_Vrams = 8", 1, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // c.entry repeats a key that is already in the list, with another value. The expected
        // results need the later entry to win, so it has to stay last.
        auto list = ListOf({"PreviewDetail_Version = 4", "PreviewDetail_Bg_Screens = 1",
                            "PreviewDetail_Cell_Animations = 1", "PreviewDetail_Rambank_Vrams = 7", c.entry});
        CPreviewDetail detail;
        EXPECT_EQ(0, detail.Read(list.get(), nullptr));
        EXPECT_EQ(CPreviewDetail::ReadDamaged, detail.GetReadStatus());
        EXPECT_EQ(c.screens, detail.m_group.GetScreenCount());
        EXPECT_EQ(c.animations, detail.m_cell.GetAnimationCount());
        EXPECT_EQ(c.vrams, detail.m_rambank.GetVramCount());
    }
}

TEST_F(PreviewFile, TheLargestCountsAreRead)
{
    // 4 layers and 5287 animations are the highest counts accepted; 5 and 5288 are refused in the
    // test above. A bank count below seven is valid and shortens the list to 3.
    auto list = ListOf({"PreviewDetail_Version = 4", "PreviewDetail_Bg_Screens = 4",
                        "PreviewDetail_Cell_Animations = 5287", "PreviewDetail_Rambank_Vrams = 3"});
    CPreviewDetail detail;
    detail.Read(list.get(), nullptr);
    // The list holds only the counts, so the read cannot be complete. What matters here is that it
    // is not reported as damaged.
    EXPECT_NE(CPreviewDetail::ReadDamaged, detail.GetReadStatus());
    EXPECT_EQ(4, detail.m_group.GetScreenCount());
    EXPECT_EQ(5287, detail.m_cell.GetAnimationCount());
    EXPECT_EQ(3, detail.m_rambank.GetVramCount());
}

TEST_F(PreviewFile, MissingEntriesLeaveDefaultsAndReportAPartialRead)
{
    auto list = ListOf({"PreviewDetail_Version = 4", "PreviewDetail_Bg_Screens = 1"});
    CPreviewDetail detail;
    // Read returns 0 for a partial read just as for a damaged file; only GetReadStatus tells the
    // two apart.
    EXPECT_EQ(0, detail.Read(list.get(), nullptr));
    EXPECT_EQ(CPreviewDetail::ReadPartial, detail.GetReadStatus());
    EXPECT_EQ(0x8000u, detail.m_window.GetState());
    // A missing count reads as 0, so the default animation is gone, while a missing state such as
    // the window's keeps its default.
    EXPECT_EQ(0, detail.m_cell.GetAnimationCount());
}

}  // namespace
