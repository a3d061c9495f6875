// The run record: clearing, the open documents of its files, the layer kinds and capacities,
// the version-0 keys with their conversion into the current setup, and the name migrations.
#include "PreviewTestSupport.h"

#include "preview/PreviewDetail.h"
#include "preview/PreviewRunRecord.h"
#include "support/TempFiles.h"

#include <map>
#include <string>
#include <vector>

namespace {

// GoogleTest constructs the fixture anew for each test, so m_record starts empty and nothing set
// by one test reaches another.
class RunRecord : public PreviewModelFixture
{
protected:
    CPreviewRunRecord m_record;
};

// Sets a value in each area of the record (comment, BG part, OBJ chain, registers) before
// clearing, since a field that was never set would pass the checks even if Clear skipped it.
TEST_F(RunRecord, ClearKeepsTheCommentAndDropsTheChainedLayers)
{
    m_record.m_comment = "kept";
    m_record.m_bg.shown[2] = 1;
    m_record.m_bg.screenFile[1].path = "C:\\a.zsc";
    m_record.m_objLayers.entries.resize(3);
    // The append returns the new layer, which hangs off the first one through next; Clear has to
    // cut this chain as well as empty the entries of the first layer.
    CPreviewRunRecord::AppendObjLayer(m_record.m_objLayers)->shown = 1;
    m_record.m_bankControl[1] = 0x03808080;
    m_record.m_masterBrightness = 7;
    m_record.Clear();
    EXPECT_EQ(CString("kept"), m_record.m_comment);
    EXPECT_EQ(0, m_record.m_bg.shown[2]);
    EXPECT_TRUE(m_record.m_bg.screenFile[1].path.IsEmpty());
    EXPECT_TRUE(m_record.m_objLayers.entries.empty());
    EXPECT_EQ(nullptr, m_record.m_objLayers.next);
    EXPECT_EQ(0u, m_record.m_bankControl[1]);
    EXPECT_EQ(0, m_record.m_masterBrightness);
}

// Opens one document for each extension and then looks the paths up through FindOpenDocuments. An
// open document is not enough for a match: a.zpv and a.xcl are open as palettes but stay unfound,
// because the extension decides which kind is searched. The upper-case ZCG row shows that the case
// of the extension does not matter.
TEST_F(RunRecord, OpenDocumentsAreFoundByExtension)
{
    m_docs.OpenCharacter("C:\\p\\a.vcg", 7, 8, 8);
    m_docs.OpenCharacter("C:\\p\\a.ZCG", 7, 8, 8);
    m_docs.OpenScreen("C:\\p\\a.zsc", false, 1, 1);
    m_docs.OpenCell("C:\\p\\a.zob");
    m_docs.OpenCell("C:\\p\\a.zce");
    m_docs.OpenMultiCell("C:\\p\\a.zmc");
    m_docs.OpenPalette("C:\\p\\a.zcl", 16, 16, 0);
    m_docs.OpenPalette("C:\\p\\a.zpv", 16, 16, 0);  // a palette open under another extension
    m_docs.OpenPalette("C:\\p\\a.xcl", 16, 16, 0);
    const struct {
        const char* path;
        bool found;
    } cases[] = {{"C:\\p\\a.vcg", true},
                 {"C:\\p\\a.ZCG", true},
                 {"C:\\p\\a.zsc", true},
                 {"C:\\p\\a.zob", true},
                 {"C:\\p\\a.zce", true},
                 {"C:\\p\\a.zmc", true},
                 {"C:\\p\\a.zcl", true},
                 {"C:\\p\\a.zpv", false},
                 {"C:\\p\\a.xcl", false},
                 {"C:\\p\\b.zcl", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        m_record.m_bg.normalPaletteFile.path = c.path;
        m_record.m_objLayers.characterFile.path = c.path;
        // The check below reads m_objLayers.next, so it relies on the layer just appended standing
        // directly after the one passed in. If the append walked to the end of the chain, later
        // passes would look at the a.vcg layer of the first pass again and the rows that expect no
        // document would fail.
        CPreviewRunRecord::AppendObjLayer(m_record.m_objLayers)->cellFile.path = c.path;
        m_record.FindOpenDocuments();
        EXPECT_EQ(c.found, m_record.m_objLayers.next->cellFile.document != nullptr);
    }
    // Each reference looks for its own kind by its extension, whichever role it has.
    m_record.m_bg.normalPaletteFile.path = "C:\\p\\a.zsc";
    // The lookup has to run again after a path changes; setting the path alone does not refresh
    // the document pointer.
    m_record.FindOpenDocuments();
    EXPECT_NE(nullptr, m_record.m_bg.normalPaletteFile.document);
}

// A copy outlives the documents of the record it was made from: it holds every file by path
// alone, every layer, entry and register value, and finds the documents open when asked.
TEST_F(RunRecord, ACopyHoldsEveryValueAndTheFilesByPathOnly)
{
    // Only the palette and the cell file are opened. bg.zsc stays closed, so the last check of
    // this test can tell a reference that was found from one that was not.
    m_docs.OpenPalette("C:\\p\\bg.zcl", 16, 16, 0);
    m_docs.OpenCell("C:\\p\\obj.zce");
    m_record.m_comment = "copied";
    m_record.m_bg.enabled = 1;
    m_record.m_bg.shown[3] = 1;
    m_record.m_bg.normalPaletteFile.path = "C:\\p\\bg.zcl";
    m_record.m_bg.screenFile[3].path = "C:\\p\\bg.zsc";
    m_record.m_bg.scroll[3] = POINT{-4, 9};
    m_record.m_bg.referenceX[2] = 1.5;
    m_record.m_bg.text[1] = "layer";
    m_record.m_objLayers.shown = 1;
    m_record.m_objLayers.cellFile.path = "C:\\p\\obj.zce";
    m_record.m_objLayers.entries.push_back({1, 5, 10, 20, "Walk", 0});
    // A second layer with its own priority and entry makes the copy follow the chain; copying the
    // first layer alone would leave next null.
    CPreviewRunObjLayer* second = CPreviewRunRecord::AppendObjLayer(m_record.m_objLayers);
    second->priority = 2;
    second->entries.push_back({1, 6, 30, 40, "Run", 1});
    m_record.m_displayControl = 0x12345678;
    m_record.m_bgControl[2] = 0x1111;
    m_record.m_affine[7] = 0x2222;
    m_record.m_bankControl[2] = 0x8384;
    m_record.m_insideWindow = 0x3F;
    m_record.m_outsideWindow = 0x1F;
    m_record.m_windowHorizontal[1] = 0x10F0;
    m_record.m_windowVertical[0] = 0x20A0;
    m_record.m_colorEffect = 0x41;
    m_record.m_alphaBlending = 0x0808;
    m_record.m_brightness = 4;
    m_record.m_mosaicSize = 0x33;
    m_record.m_masterBrightness = 0x4010;
    // The source must hold real document pointers before the copy is made, otherwise the null
    // checks on the copy would prove nothing.
    m_record.FindOpenDocuments();
    ASSERT_NE(nullptr, m_record.m_bg.normalPaletteFile.document);

    CPreviewRunRecord copy;
    // The target starts with three layers in its chain and the source has two. CopyFrom must drop
    // the surplus one, which the check that next->next is null confirms.
    CPreviewRunRecord::AppendObjLayer(*CPreviewRunRecord::AppendObjLayer(copy.m_objLayers));
    copy.CopyFrom(m_record);
    EXPECT_EQ(CString("copied"), copy.m_comment);
    EXPECT_EQ(1, copy.m_bg.enabled);
    EXPECT_EQ(1, copy.m_bg.shown[3]);
    EXPECT_EQ(CString("C:\\p\\bg.zcl"), copy.m_bg.normalPaletteFile.path);
    EXPECT_EQ(nullptr, copy.m_bg.normalPaletteFile.document);
    EXPECT_EQ(CString("C:\\p\\bg.zsc"), copy.m_bg.screenFile[3].path);
    EXPECT_EQ(9, copy.m_bg.scroll[3].y);
    EXPECT_EQ(1.5, copy.m_bg.referenceX[2]);
    EXPECT_EQ(CString("layer"), copy.m_bg.text[1]);
    EXPECT_EQ(CString("C:\\p\\obj.zce"), copy.m_objLayers.cellFile.path);
    EXPECT_EQ(nullptr, copy.m_objLayers.cellFile.document);
    ASSERT_EQ(1u, copy.m_objLayers.entries.size());
    EXPECT_EQ(CString("Walk"), copy.m_objLayers.entries[0].text);
    ASSERT_NE(nullptr, copy.m_objLayers.next);
    EXPECT_EQ(nullptr, copy.m_objLayers.next->next);
    EXPECT_EQ(2, copy.m_objLayers.next->priority);
    ASSERT_EQ(1u, copy.m_objLayers.next->entries.size());
    EXPECT_EQ(40, copy.m_objLayers.next->entries[0].y);
    EXPECT_EQ(0x12345678u, copy.m_displayControl);
    EXPECT_EQ(0x1111, copy.m_bgControl[2]);
    EXPECT_EQ(0x2222, copy.m_affine[7]);
    EXPECT_EQ(0x8384u, copy.m_bankControl[2]);
    EXPECT_EQ(0x3F, copy.m_insideWindow);
    EXPECT_EQ(0x1F, copy.m_outsideWindow);
    EXPECT_EQ(0x10F0, copy.m_windowHorizontal[1]);
    EXPECT_EQ(0x20A0, copy.m_windowVertical[0]);
    EXPECT_EQ(0x41, copy.m_colorEffect);
    EXPECT_EQ(0x0808, copy.m_alphaBlending);
    EXPECT_EQ(4, copy.m_brightness);
    EXPECT_EQ(0x33, copy.m_mosaicSize);
    EXPECT_EQ(0x4010, copy.m_masterBrightness);

    // The copied paths are enough to find the documents again, so a copy needs this call before
    // its document pointers are used.
    copy.FindOpenDocuments();
    EXPECT_NE(nullptr, copy.m_bg.normalPaletteFile.document);
    EXPECT_NE(nullptr, copy.m_objLayers.cellFile.document);
    EXPECT_EQ(nullptr, copy.m_bg.screenFile[3].document);
}

// The screen decides first. A layer with t.zsc is kind 0 whatever its characters are, while a.zsc,
// opened with true, depends on the character document: c7 gives 0, c6 gives 1 and c8 gives 2.
// FindOpenDocuments is not called here, so both getters must work from the paths alone.
TEST_F(RunRecord, LayerKindsAndCharacterCapacities)
{
    m_docs.OpenScreen("C:\\p\\t.zsc", false, 32, 32);
    m_docs.OpenScreen("C:\\p\\a.zsc", true, 16, 16);
    m_docs.OpenCharacter("C:\\p\\c6.zcg", 6, 8, 8);
    m_docs.OpenCharacter("C:\\p\\c7.zcg", 7, 8, 8);
    m_docs.OpenCharacter("C:\\p\\c8.zcg", 8, 8, 8);
    const struct {
        const char* screen;
        const char* character;
        bool known;
        int kind;
        int capacity;
    } cases[] = {
        {"C:\\p\\t.zsc", "C:\\p\\c7.zcg", true, 0, 0x8000},
        {"C:\\p\\t.zsc", "C:\\p\\c6.zcg", true, 0, 0x10000},
        {"C:\\p\\t.zsc", "C:\\p\\c8.zcg", true, 0, 0x10000},
        {"C:\\p\\t.zsc", "", true, 0, 0},
        {"C:\\p\\a.zsc", "C:\\p\\c7.zcg", true, 0, 0x8000},
        {"C:\\p\\a.zsc", "C:\\p\\c8.zcg", true, 2, 0x10000},
        {"C:\\p\\a.zsc", "C:\\p\\c6.zcg", true, 1, 0x4000},
        {"C:\\p\\a.zsc", "C:\\p\\none.zcg", true, 1, 0x4000},
        {"C:\\p\\closed.zsc", "C:\\p\\c7.zcg", false, -1, 0},
        {"", "C:\\p\\c7.zcg", false, -1, 0},
    };
    // An unopened character file is treated differently by the two screens: a.zsc with none.zcg
    // falls back to kind 1 with capacity 0x4000, while t.zsc with no character file keeps kind 0
    // with capacity 0. A screen that is not open gives no kind and capacity 0, even though c7.zcg
    // is open.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.character);
        m_record.m_bg.screenFile[1].path = c.screen;
        m_record.m_bg.characterFile[1].path = c.character;
        // Starts at -1, which is no valid kind; the rows with an unknown screen expect it to be
        // still -1 after the call.
        int kind = -1;
        EXPECT_EQ(c.known, m_record.GetLayerKind(1, kind));
        EXPECT_EQ(c.kind, kind);
        EXPECT_EQ(c.capacity, m_record.GetCharacterCapacity(1));
    }
    int kind = -1;
    // BG numbers run from 0 to 3, so 4 and -1 are the nearest values outside and must be refused
    // rather than used as an index.
    EXPECT_FALSE(m_record.GetLayerKind(4, kind));
    EXPECT_FALSE(m_record.GetLayerKind(-1, kind));
}

TEST_F(RunRecord, GenericAndOlderCellNamesMoveToNativeFilesThatExist)
{
    TempFolder folder;
    folder.Write("chr.zcg", {1});
    folder.Write("obj.zce", {1});
    CPreviewRunFile exists{folder.Path("chr.VCG").c_str()};
    CPreviewRunFile missing{folder.Path("pal.vcl").c_str()};
    CPreviewRunFile native{folder.Path("chr.zcg").c_str()};
    EXPECT_TRUE(CPreviewRunRecord::MigrateGenericName(exists));
    EXPECT_EQ(CString(folder.Path("chr.zcg").c_str()), exists.path);
    EXPECT_FALSE(CPreviewRunRecord::MigrateGenericName(missing));
    EXPECT_EQ(CString(folder.Path("pal.vcl").c_str()), missing.path);
    // A name that is already native returns false too, so the result means "the path was changed"
    // and not "the file is usable".
    EXPECT_FALSE(CPreviewRunRecord::MigrateGenericName(native));

    CPreviewRunObjLayer layer;
    layer.cellFile.path = folder.Path("obj.zob").c_str();
    EXPECT_TRUE(CPreviewRunRecord::MigrateObjectFileName(layer));
    EXPECT_EQ(CString(folder.Path("obj.zce").c_str()), layer.cellFile.path);
    // The second call finds the name already moved to obj.zce, so repeating the migration does no
    // harm.
    EXPECT_FALSE(CPreviewRunRecord::MigrateObjectFileName(layer));
}

// The lines of a version-0 file: its OBJ layers with entries, the four BG layers and every
// register, with the entries that a test gives replacing or adding to them.
std::unique_ptr<CPropertyList> Version0File(int layers, int entries,
                                            const std::map<std::string, std::string>& changes = {})
{
    // Gathers the lines in order first and puts them into the list at the end, so the changes of a
    // test can be applied over a complete file.
    std::vector<std::pair<std::string, std::string>> lines;
    auto add = [&](const std::string& name, const std::string& value) { lines.push_back({name, value}); };
    add("_nObjs", std::to_string(layers));
    // Writes the keys of layer 0 even for a count of 0, which the test of a file without layers
    // depends on.
    for (int j = 0; j < std::max(layers, 1); ++j) {
        const std::string p = "_Obj_" + std::to_string(j);
        add(p + "_bPreview", "1");
        add(p + "_Chr_File", "C:\\v0\\obj.zcg");
        add(p + "_Obj_File", "C:\\v0\\obj.zce");
        add(p + "_Pal_File", "C:\\v0\\obj.zcl");
        add(p + "_MultiCell_File", "");
        add(p + "_bUseExPal", "1");
        add(p + "_nDisplayCnt", std::to_string(entries));
        // The values follow from the entry number so that a mix-up shows: entry 0 is hidden with
        // animation -1 at 0,0, and entry 1 is shown with animation 1 at 10,-1.
        for (int k = 0; k < entries; ++k) {
            const std::string i = "_" + std::to_string(k);
            add(p + "_nDisplayFlag" + i, std::to_string(k % 2));
            add(p + "_nAnimNum" + i, k == 0 ? "-1" : std::to_string(k));
            add(p + "_ptCoordinate_X" + i, std::to_string(10 * k));
            add(p + "_ptCoordinate_Y" + i, std::to_string(-k));
            add(p + "_strComment" + i, "entry " + std::to_string(k));
            add(p + "_nIsMultiCell" + i, "0");
        }
        // The priority equals the layer's index, which lets a reader of the chain check the order
        // of the layers.
        add(p + "_nPriority", std::to_string(j));
    }
    add("_Bg_bEnable", "1");
    // BG 0 and BG 2 are previewed and only BG 2 uses an extended palette. Positions again depend
    // on the number, for example 16,-8 for BG 2, while the priority is 3 throughout.
    for (int i = 0; i < 4; ++i) {
        const std::string n = "_" + std::to_string(i);
        add("_Bg_bPreview" + n, i == 0 || i == 2 ? "1" : "0");
        add("_Bg_Chr" + n + "_File", "C:\\v0\\bg" + std::to_string(i) + ".zcg");
        add("_Bg_Scr" + n + "_File", "C:\\v0\\bg" + std::to_string(i) + ".zsc");
        add("_Bg_ExPal" + n + "_File", i == 2 ? "C:\\v0\\ext.zcl" : "");
        add("_Bg_bUseExPal" + n, i == 2 ? "1" : "0");
        add("_Bg_nPriority" + n, "3");
        add("_Bg_ptCoordinate_X" + n, std::to_string(8 * i));
        add("_Bg_ptCoordinate_Y" + n, std::to_string(-4 * i));
        add("_Bg_strComment" + n, "layer " + std::to_string(i));
    }
    add("_Bg_Pal_File", "C:\\v0\\bg.zcl");
    add("_regView", "69633");
    for (int i = 0; i < 4; ++i)
        add("_regBg_" + std::to_string(i), std::to_string(0x10000 + i));
    // Bank values are stored as signed decimal numbers: -2139062144 is 0x80808080 read as a signed
    // 32-bit value, and 58753152 is 0x03808080. Reading must keep the bit pattern of a negative
    // number.
    add("_regRamBank0", "-2139062144");
    add("_regRamBank1", "58753152");
    add("_regInsideWnd", "63");
    add("_regOutsideWnd", "31");
    for (int i = 0; i < 2; ++i) {
        add("_regWndPosX_" + std::to_string(i), "255");
        add("_regWndPosY_" + std::to_string(i), "191");
    }
    add("_regColorEffect", "1");
    add("_regAlphaBlending", "2");
    add("_regBrightness", "3");
    add("_regMosaicSize", "4");
    add("_regMasterBrightness", "5");
    // The comment is stored percent-escaped; reading turns %20 back into a space.
    add("_Comment", "first%20try");
    auto list = std::make_unique<CPropertyList>();
    for (const auto& line : lines)
        list->SetValue(line.first.c_str(), line.second.c_str());
    // Applied last, so a key given here replaces the default line of the same name, and a new key
    // is added.
    for (const auto& change : changes)
        list->SetValue(change.first.c_str(), change.second.c_str());
    return list;
}

// Reads three layers with two entries each. Walking the chain compares each priority with the
// running index, which checks the count and the order of the layers together.
TEST_F(RunRecord, Version0KeysFillTheRecord)
{
    auto list = Version0File(3, 2);
    EXPECT_TRUE(m_record.ReadVersion0(*list, nullptr));
    int layers = 0;
    for (CPreviewRunObjLayer* layer = &m_record.m_objLayers; layer; layer = layer->next.get()) {
        EXPECT_EQ(layers, layer->priority);
        EXPECT_EQ(2u, layer->entries.size());
        ++layers;
    }
    EXPECT_EQ(3, layers);
    const PreviewRunAnimationEntry& second = m_record.m_objLayers.entries[1];
    EXPECT_EQ(1, second.shown);
    EXPECT_EQ(10, second.x);
    EXPECT_EQ(-1, second.y);
    EXPECT_EQ(CString("entry 1"), second.text);
    EXPECT_EQ(CString("C:\\v0\\obj.zce"), m_record.m_objLayers.cellFile.path);
    EXPECT_TRUE(m_record.m_objLayers.multiCellFile.path.IsEmpty());
    EXPECT_EQ(1, m_record.m_bg.enabled);
    EXPECT_EQ(16, m_record.m_bg.scroll[2].x);
    EXPECT_EQ(CString("C:\\v0\\ext.zcl"), m_record.m_bg.extPaletteFile[2].path);
    EXPECT_EQ(69633u, m_record.m_displayControl);
    EXPECT_EQ(0x0001, m_record.m_bgControl[1]);  // the low 16 bits
    EXPECT_EQ(0x80808080u, m_record.m_bankControl[0]);
    EXPECT_EQ(5, m_record.m_masterBrightness);
    EXPECT_EQ(CString("first try"), m_record.m_comment);
}

// A layer count of 0 is not an error: the keys of layer 0 are still read into the first layer,
// which is part of the record itself, and nothing is chained to it.
TEST_F(RunRecord, Version0WithoutLayersStillReadsTheFirst)
{
    auto list = Version0File(0, 1);
    EXPECT_TRUE(m_record.ReadVersion0(*list, nullptr));
    EXPECT_EQ(1u, m_record.m_objLayers.entries.size());
    EXPECT_EQ(nullptr, m_record.m_objLayers.next);
}

TEST_F(RunRecord, Version0CountsOutOfRangeAreDamaged)
{
    for (const char* change : {"_nObjs", "_Obj_0_nDisplayCnt"}) {
        SCOPED_TRACE(change);
        // The second character tells the two keys apart: "_nObjs" gets 17 layers and
        // "_Obj_0_nDisplayCnt" gets 5288 entries. Both must be refused by the count itself,
        // although the file holds lines for one layer and one entry only.
        auto list = Version0File(1, 1, {{change, change[1] == 'n' ? "17" : "5288"}});
        // A fresh record for each pass keeps the damaged mark of the first from satisfying the
        // check of the second.
        CPreviewRunRecord record;
        EXPECT_FALSE(record.ReadVersion0(*list, nullptr));
        EXPECT_TRUE(record.IsDamaged());
        EXPECT_EQ(nullptr, record.m_objLayers.next);
    }
    auto missing = Version0File(1, 1);
    // A missing key also makes the read fail, but without the damaged mark, so a caller has to ask
    // IsDamaged to tell the two failures apart.
    missing->RemoveEntry("_regBrightness");
    EXPECT_FALSE(m_record.ReadVersion0(*missing, nullptr));
    EXPECT_FALSE(m_record.IsDamaged());
}

// Takes the whole way from old keys to the current setup: Read recognises the version-0 list,
// converts it and reports a complete read with version 4.
TEST_F(RunRecord, AVersion0FileBecomesTheCurrentSetup)
{
    auto list = Version0File(2, 2);
    CPreviewDetail detail;
    detail.Read(list.get(), nullptr);
    EXPECT_EQ(CPreviewDetail::ReadComplete, detail.GetReadStatus());
    EXPECT_EQ(4, detail.m_version);
    EXPECT_EQ(CString("first try"), detail.m_comment);
    ASSERT_EQ(4, detail.m_group.GetScreenCount());
    EXPECT_TRUE(detail.m_group.HasState(CPreviewScreenGroup::StateEnabled));
    EXPECT_EQ(CString("C:\\v0\\bg.zcl"), detail.m_group.m_normalPaletteFile.m_fileName);
    const CPreviewScreenItem* third = detail.m_group.GetScreen(2);
    EXPECT_TRUE(third->HasState(CPreviewScreenItem::StateShown));
    EXPECT_TRUE(third->HasState(CPreviewScreenItem::StateExtended));
    // The old file stores the scroll of a BG and the setup stores the position of the layer, so
    // the sign turns: 16,-8 becomes -16,8.
    EXPECT_EQ(-16, third->m_positionX);
    EXPECT_EQ(8, third->m_positionY);
    EXPECT_EQ(CString("layer 2"), third->m_comment);
    EXPECT_EQ(CString("C:\\v0\\ext.zcl"), third->m_extPaletteFile.m_fileName);
    EXPECT_EQ(CString(" "), detail.m_group.GetScreen(0)->m_extPaletteFile.m_fileName);
    EXPECT_FALSE(detail.m_group.GetScreen(1)->HasState(CPreviewScreenItem::StateShown));
    // The stored priority of 3 is not carried over; the conversion works the priorities out again,
    // so a hidden and a shown layer can end with the same value.
    EXPECT_EQ(1, detail.m_group.GetScreen(1)->m_priority);  // not shown: its number
    EXPECT_EQ(1, third->m_priority);                        // shown second
    // A hidden layer is given no BG, which -1 stands for.
    EXPECT_EQ(-1, detail.m_group.GetScreen(1)->m_bgSurface);

    const CPreviewCellItem& obj = detail.m_cell;
    EXPECT_TRUE(obj.HasState(CPreviewCellItem::StateShown));
    EXPECT_EQ(CString("C:\\v0\\obj.zce"), obj.m_cellFile.m_fileName);
    EXPECT_EQ(CString(" "), obj.m_multiCellFile.m_fileName);
    ASSERT_EQ(2, obj.GetAnimationCount());  // the second OBJ layer is left out
    // Entry 0 was stored with animation number -1, and the converted entry holds 0 instead.
    EXPECT_EQ(0, obj.GetAnimation(0)->m_labelId);
    EXPECT_FALSE(obj.GetAnimation(0)->HasState(CPreviewAnimationItem::StateShown));
    EXPECT_TRUE(obj.GetAnimation(1)->HasState(CPreviewAnimationItem::StateShown));
    EXPECT_EQ(10, obj.GetAnimation(1)->m_positionX);
    EXPECT_EQ(CString("entry 1"), obj.GetAnimation(1)->m_comment);
    // The cell file is not open: the labels cannot be found.
    EXPECT_TRUE(obj.GetAnimation(1)->HasState(CPreviewAnimationItem::StateLabelNotFound));

    CPropertyList saved;
    // Saving writes the current form only: the version becomes 4 and no version-0 register key
    // goes along, so the saved list is not taken for an old file when read again.
    detail.Write(&saved, nullptr);
    EXPECT_EQ("4", ValueOf(saved, "PreviewDetail_Version"));
    EXPECT_EQ("<missing>", ValueOf(saved, "_regView"));
}

// The list itself is well formed, but neither of its keys belongs to a preview in the current or
// the old form. Read then returns 0 and sets the damaged status instead of giving an empty setup
// as a success.
TEST_F(RunRecord, AListWithoutAnyPreviewKeyIsDamaged)
{
    auto list = ListOf({"Layout.Window = 1", "Other = 2"});
    CPreviewDetail detail;
    EXPECT_EQ(0, detail.Read(list.get(), nullptr));
    EXPECT_EQ(CPreviewDetail::ReadDamaged, detail.GetReadStatus());
}

}  // namespace
