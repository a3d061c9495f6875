// The Basis page in a setup view of its own: each section of the page moved between its
// controls and the setup, checked in the entries the setup writes to its file (only the
// entries of the stored section change), the cell texts it shows, and its enabling rules.
#include "PreviewTestSupport.h"

#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"
#include "res/PreviewBasisPageIds.h"
#include "support/MessagePump.h"

#include <map>
#include <set>
#include <sstream>

namespace {

// Tests the Basis page against a real document model, with the page living in a setup view inside
// an owner window. ShowPageSections carries the model into the controls and StorePageSections
// carries chosen sections back, picked by a bit mask and a row, with -1 for no single row. The
// tests change controls or the model, move the data across and compare the entries the setup would
// write. The derived view exists so that a test can give the page its document directly.
class TestSetupView : public CPreviewDetailView
{
public:
    void Use(CPreviewDoc* doc) { m_currentDoc = doc; }
};

using Entries = std::map<std::string, std::string>;

class BasisPageTest : public PreviewModelFixture
{
protected:
    void SetUp() override
    {
        PreviewModelFixture::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, CWnd::RegisterWndClass(0), "setup", WS_POPUP | WS_VISIBLE, 0, 0, 900,
                                     760, nullptr, nullptr));
        // TearDown has no delete for the view; it goes when its owner window is destroyed.
        m_view = new TestSetupView;
        ASSERT_TRUE(
            m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 760), &m_owner, 1));
        // The page is given only the view and reaches the document through it, so the document
        // must be set before the page is created.
        m_view->Use(&m_doc);
        m_page = std::make_unique<CPreviewDetailBasisPage>(m_view);
        ASSERT_TRUE(m_page->Create(IDD_PREVIEW_BASIS_PAGE, m_view));
        m_page->ShowWindow(SW_SHOW);
        // The controls can be set up only once Create has made them; pumping messages then lets
        // queued ones arrive before the test body starts.
        m_page->SetUpControls();
        PumpMessages();
    }
    void TearDown() override
    {
        // The page goes before the owner window because it works on the view, which is destroyed
        // along with that window.
        m_page->DestroyWindow();
        m_page.reset();
        m_owner.DestroyWindow();
        PumpMessages();
        PreviewModelFixture::TearDown();
    }
    CPreviewDetail& Model() { return m_doc.GetDetail(); }
    // The entries the setup writes.
    Entries Written()
    {
        CPropertyList list;
        Model().Write(&list, nullptr);
        std::istringstream text(ArchiveText(list));
        Entries entries;
        std::string line;
        while (std::getline(text, line)) {
            const size_t tab = line.find('\t');
            // A line holds a name, a middle field and a value, parted by tabs. For "A\tB\tC" the
            // tabs are at 1 and 3, giving A and C. The check for npos is needed because npos + 1
            // wraps to 0 and would start the search again at the front. Lines with fewer than two
            // tabs are skipped.
            const size_t value = tab == std::string::npos ? tab : line.find('\t', tab + 1);
            if (value != std::string::npos)
                entries[line.substr(0, tab)] = line.substr(value + 1);
        }
        return entries;
    }
    // Names the entries that were added, altered or removed between two snapshots. The first loop
    // finds new and altered ones, the second those that vanished. The count is tested first
    // because at() throws for a missing name.
    static std::set<std::string> Changed(const Entries& before, const Entries& after)
    {
        std::set<std::string> names;
        for (const auto& entry : after)
            if (before.count(entry.first) == 0 || before.at(entry.first) != entry.second)
                names.insert(entry.first);
        for (const auto& entry : before)
            if (after.count(entry.first) == 0)
                names.insert(entry.first);
        return names;
    }
    // A full mask picks all the sections, and -1 means that no single row is meant.
    void ShowAll() { m_page->ShowPageSections(0xFFFFFFFF, -1, TRUE); }

    CWnd m_owner;
    TestSetupView* m_view = nullptr;
    std::unique_ptr<CPreviewDetailBasisPage> m_page;
    CPreviewDoc m_doc;
};

TEST_F(BasisPageTest, EachStoredSectionChangesOnlyItsOwnEntries)
{
    CPreviewScreenItem* layer = Model().m_group.GetScreen(0);
    // Values other than the defaults are put in first, so a section that wrongly stored default or
    // stale values would show up as a changed entry.
    layer->m_positionX = 3;
    Model().m_cell.GetAnimation(0)->m_positionY = 50;
    ShowAll();
    // Taken after the controls are filled, so that only the stores below can make a difference.
    const Entries start = Written();

    // BG options: "Show BG" checked.
    m_page->CheckDlgButton(IDC_BASIS_SHOW_BG, BST_CHECKED);
    // The mask picks the section: 0x0002 is the BG options, 0x0004 the BG rows, 0x0008 the OBJ
    // files and 0x0010 the animation rows.
    m_page->StorePageSections(0x0002, -1, FALSE);
    Entries now = Written();
    EXPECT_EQ(Changed(start, now), (std::set<std::string>{"PreviewDetail_Bg_State"}));

    // BG rows: X typed as 12 and Rotate as 725 in the first row.
    CTreeListCtrl& bg = m_page->GetBgList();
    SetListCellText(bg, 0, BgColumnX, "12");
    SetListCellText(bg, 0, BgColumnRotate, "725");
    Entries before = now;
    // Row 0 alone is stored. The rotation goes through the cell rule, so 725 is saved as 5, two
    // whole turns less.
    m_page->StorePageSections(0x0004, 0, FALSE);
    now = Written();
    EXPECT_EQ(Changed(before, now),
              (std::set<std::string>{"PreviewDetail_Bg_0000Screen_PositionX",
                                     "PreviewDetail_Bg_0000Screen_AffineParam_Rotate"}));
    EXPECT_EQ(now["PreviewDetail_Bg_0000Screen_PositionX"], "12");
    EXPECT_EQ(now["PreviewDetail_Bg_0000Screen_AffineParam_Rotate"], "5");

    // OBJ files: the cell combo given a file.
    m_page->GetFileCombo(IDC_BASIS_CELL).SetPath("C:\\work\\a.zce");
    // Each step compares with the snapshot left by the one before, so earlier changes are not
    // counted again.
    before = now;
    m_page->StorePageSections(0x0008, -1, FALSE);
    now = Written();
    // The entries' labels are looked for in the new file: their not-found marks follow.
    for (const std::string& name : Changed(before, now))
        EXPECT_TRUE(name.rfind("PreviewDetail_Cell_CellFile_", 0) == 0 ||
                    name == "PreviewDetail_Cell_0000Animation_State")
            << name;
    // Setting the combo's path alone does not reach the model; the store above does that.
    EXPECT_EQ(Model().m_cell.m_cellFile.m_fileName, "C:\\work\\a.zce");

    // Animation rows: one added with Y 40 (the list rebuilt into the setup).
    CTreeListCtrl& animations = m_page->GetAnimationList();
    AddAnimationRow(animations);
    SetListCellText(animations, 1, AnimationColumnY, "40");
    before = now;
    // The new row exists only in the list so far. TRUE rebuilds the model's entries from the list,
    // which raises their count from 1 to 2.
    m_page->StorePageSections(0x0010, -1, TRUE);
    now = Written();
    EXPECT_EQ(now["PreviewDetail_Cell_Animations"], "2");
    EXPECT_EQ(now["PreviewDetail_Cell_0001Animation_PositionY"], "40");
    // The first entry's 50 must survive the rebuild unchanged.
    EXPECT_EQ(now["PreviewDetail_Cell_0000Animation_PositionY"], "50");
    for (const std::string& name : Changed(before, now))
        EXPECT_TRUE(name == "PreviewDetail_Cell_Animations" ||
                    name.rfind("PreviewDetail_Cell_0001Animation_", 0) == 0)
            << name;
}

TEST_F(BasisPageTest, RowsShowTheirLayersAndTheNormalPalettePlaceholderIsNeverStored)
{
    CPreviewScreenItem* layer = Model().m_group.GetScreen(0);
    layer->m_extPaletteFile.m_fileName = "C:\\work\\ext.zcl";
    layer->m_startPositionX = 12;
    layer->m_affine.scaleX = 0.5;
    Model().m_group.ModifyState(CPreviewScreenGroup::StateAutoPriority,
                                CPreviewScreenGroup::StateAutoPriority);
    CPreviewScreenItem* second = Model().m_group.AddScreen();
    // SetState gives the whole state, so this layer is both shown and affine. The first layer is
    // left hidden, and the two differ in how their priority appears.
    second->SetState(CPreviewScreenItem::StateShown | CPreviewScreenItem::StateKindAffine);
    second->m_bgSurface = 2;
    second->m_priority = 1;
    second->m_screenFile.m_fileName = "C:\\work\\map.zsc";
    ShowAll();
    CTreeListCtrl& bg = m_page->GetBgList();
    ASSERT_EQ(GetListRowCount(bg), 2);
    // Without extended palettes: the placeholder shows, the layer's own path stays the value.
    const CTreeListCell* ext = GetListCell(bg, 0, BgColumnExtPalette);
    // What the cell shows and what it holds are separate here: the placeholder is only painted
    // over the path, so storing the row cannot write the placeholder into the setup.
    EXPECT_EQ(ext->GetShownText(), "(Use Normal Palette)");
    EXPECT_EQ(ext->m_editable, 0);
    // The start position is shown in steps of 8: 12 / 8 gives 1, and the remainder of 4 is
    // dropped.
    EXPECT_EQ(GetListCellText(bg, 0, BgColumnStartX), "1");
    EXPECT_EQ(GetListCellText(bg, 0, BgColumnScaleX), "0.50");
    // A hidden layer under automatic priority shows an empty, read-only priority.
    EXPECT_EQ(GetListCellText(bg, 0, BgColumnPriority), "");
    EXPECT_EQ(GetListCell(bg, 0, BgColumnPriority)->m_editable, 0);
    EXPECT_EQ(GetListCellText(bg, 1, BgColumnPriority), "1");
    // The [A] mark belongs to the cell's text only; the path stored below comes back without it.
    EXPECT_EQ(GetListCellText(bg, 1, BgColumnScreen), "[A]C:\\work\\map.zsc");
    EXPECT_EQ(GetListCellText(bg, 1, BgColumnBg), "BG2");
    EXPECT_EQ(GetListCellText(bg, 0, BgColumnBg), "");

    m_page->StorePageSections(0x0004, -1, TRUE);
    // The layers are fetched again by index because storing with TRUE rebuilds them, so pointers
    // taken earlier are not relied on.
    EXPECT_EQ(Model().m_group.GetScreen(0)->m_extPaletteFile.m_fileName, "C:\\work\\ext.zcl");
    // Shown as 1 and stored as 1 * 8, the start position of 12 comes back as 8.
    EXPECT_EQ(Model().m_group.GetScreen(0)->m_startPositionX, 8);
    EXPECT_EQ(Model().m_group.GetScreen(1)->m_screenFile.m_fileName, "C:\\work\\map.zsc");
}

TEST_F(BasisPageTest, LabelsShowTheDocumentsNamesWithTheirMarks)
{
    CPreviewCellFacts& cell = m_docs.OpenCell("C:\\work\\a.zce");
    // Walk stands twice, at 0 and 2, while Run is unique, so choosing Run by its text leads to one
    // index only.
    cell.animations.labels = {"Walk", "Run", "Walk"};
    cell.animations.comments = {"", "", ""};
    Model().m_cell.m_cellFile.m_fileName = "C:\\work\\a.zce";
    CPreviewAnimationItem* entry = Model().m_cell.GetAnimation(0);
    entry->m_labelName = "Run";
    CPreviewAnimationItem* missing = Model().m_cell.AddAnimation();
    missing->m_labelName = "Jump";
    // Neither Jump nor index 9 exists, so this entry resolves to nothing and shows dashes behind
    // its mark.
    missing->m_labelId = 9;
    CPreviewAnimationItem* byNumber = Model().m_cell.AddAnimation();
    byNumber->m_labelName = "Gone";
    // The label Gone fails, so number 0 decides and the row shows Walk.
    byNumber->m_labelId = 0;
    ShowAll();
    CTreeListCtrl& animations = m_page->GetAnimationList();
    EXPECT_EQ(GetListCellText(animations, 0, AnimationColumnLabel), "[C]Run");
    EXPECT_EQ(GetListCellText(animations, 1, AnimationColumnLabel), "[C]------");
    EXPECT_EQ(GetListCellText(animations, 2, AnimationColumnLabel), "[C]Walk");
    // The label choices: every animation with its mark, and the cell's own text when it is none.
    m_page->FillChoiceList(CPreviewDetailBasisPage::ChoiceAnimationLabels, 1);
    const CTreeListCell* label = GetListCell(animations, 1, AnimationColumnLabel);
    // Three animations, with the repeated Walk kept, plus the row's own dashes make four choices.
    ASSERT_EQ(label->m_choices.GetSize(), 4);
    EXPECT_EQ(label->m_choices[1], "[C]Run");
    EXPECT_EQ(label->m_choices[3], "[C]------");
    // Storing the row takes the index of the chosen name.
    SetListCellText(animations, 1, AnimationColumnLabel, "[C]Run");
    // Only row 1 is stored, without a rebuild, so the pointer to its entry can still be used. The
    // mark is taken off, and Run is found at index 1.
    m_page->StorePageSections(0x0010, 1, FALSE);
    EXPECT_EQ(missing->m_labelName, "Run");
    EXPECT_EQ(missing->m_labelId, 1);
}

TEST_F(BasisPageTest, ShowBgGreysItsGroupAndTheCharacterComboStaysGreyIn1DMapping)
{
    m_page->EnableControls(TRUE);
    ShowAll();
    m_page->CheckDlgButton(IDC_BASIS_SHOW_BG, BST_UNCHECKED);
    // CheckDlgButton changes the box without sending a click notification, so the enabling rules
    // have to be run by hand.
    m_page->UpdateBgControls();
    EXPECT_FALSE(m_page->GetDlgItem(IDC_BASIS_NORMAL_PALETTE)->IsWindowEnabled());
    EXPECT_FALSE(m_page->GetBgList().IsWindowEnabled());
    // The header is a window of its own; disabling the list alone would leave it usable.
    EXPECT_FALSE(m_page->GetBgList().GetHeaderCtrl()->IsWindowEnabled());
    EXPECT_FALSE(m_page->GetBgToolBar().IsButtonEnabled(IDC_BASIS_BG_ADD));
    m_page->CheckDlgButton(IDC_BASIS_SHOW_BG, BST_CHECKED);
    m_page->UpdateBgControls();
    EXPECT_TRUE(m_page->GetBgList().IsWindowEnabled());
    EXPECT_TRUE(m_page->GetBgToolBar().IsButtonEnabled(IDC_BASIS_BG_ADD));
    // The viewer button stays off until a run enables it.
    EXPECT_FALSE(m_page->GetBgToolBar().IsButtonEnabled(IDC_BASIS_BG_VIEWER));

    CPreviewCellFacts& cell = m_docs.OpenCell("C:\\work\\one.zce");
    // A cell file that is not two-dimensional fixes its own character file, so the character combo
    // is greyed while the cell combo stays open.
    cell.twoDimensional = false;
    cell.characterPath = "C:\\work\\one.zcg";
    Model().m_cell.m_cellFile.m_fileName = "C:\\work\\one.zce";
    m_page->CheckDlgButton(IDC_BASIS_SHOW_OBJ, BST_CHECKED);
    m_page->UpdateObjControls();
    EXPECT_TRUE(m_page->GetDlgItem(IDC_BASIS_CELL)->IsWindowEnabled());
    EXPECT_FALSE(m_page->GetDlgItem(IDC_BASIS_CHARACTER)->IsWindowEnabled());
    m_page->ApplyDocumentRules();
    // The model had no such path set here; the rule copies it from the cell document's
    // characterPath.
    EXPECT_EQ(Model().m_cell.m_characterFile.m_fileName, "C:\\work\\one.zcg");
    CString note;
    m_page->GetDlgItemText(IDC_BASIS_1D_NOTE, note);
    EXPECT_EQ(note, "(In 1D mode, the character associated with a cell is fixed.)");
    // cell refers to the open document's facts, so the change is seen by the next update, which
    // frees the combo again.
    cell.twoDimensional = true;
    m_page->UpdateObjControls();
    EXPECT_TRUE(m_page->GetDlgItem(IDC_BASIS_CHARACTER)->IsWindowEnabled());
}

}  // namespace
