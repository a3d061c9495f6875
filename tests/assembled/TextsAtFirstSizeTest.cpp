// The names, sizes and titles the cell and multi-cell windows and their animation windows show
// when they first open, as the built-in layout sizes them, read whole in the program's
// language and font: every default name and OBJ size inside its column, the multi-cell combo's
// entries beside its drop-down button, and the title of the lists' last column inside its
// pane.
#include "support/AssembledProgram.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/CellAnimeChildFrmBase.h"
#include "cell/CellAnimeListBase.h"
#include "cell/CellAnimeViewBase.h"
#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjTree.h"
#include "cell/ObjView.h"
#include "multicell/MultiCellCellList.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellList.h"
#include "multicell/MultiCellView.h"

#include <string>
#include <vector>

namespace {

// Character 1 painted; a cell file of two cells (cell 0 with a 16 x 16 OBJ) and two
// animations of default names showing them; a multi-cell file linked to it with one
// multi-cell placing animation 0 and one animation of the default name showing it.
MultiCellFiles WriteFiles(const TempFolder& folder)
{
    MultiCellFiles files{folder.Path("colors.zcl"), folder.Path("tiles.zcg"), folder.Path("hero.zce"),
                         folder.Path("crowd.zmc")};
    WriteDistinctPalette(files.palette, 37, 11);
    WriteCharacterFile(files.character, files.palette, RECT{8, 0, 16, 8}, 3);
    CellTestObjDoc cells;
    cells.SetLinkedCharFile(files.character.c_str());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cells.AddCell(), i);
        cells.GetCell(i)->AddObjValues(0, 0, 0, 1, 0, i == 0 ? 0x11 : 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(cells.AddAnimation(i, 0), 1);
        CAnimeFrame frame = cells.GetAnimation(i)->GetFrame(0);
        frame.cell = i;
        cells.GetAnimation(i)->SetFrame(0, frame);
    }
    EXPECT_EQ(cells.WriteCellFile(files.cell.c_str(), 1), 1);
    MultiCellTestDoc multi;
    multi.SetLinkedCellFile(files.cell.c_str());
    EXPECT_EQ(multi.AddMultiCell(), 0);
    EXPECT_GE(multi.AppendPlacementRecord(0, MakePlacement(0, 0, 0), FALSE), 0);
    EXPECT_TRUE(multi.AddAnimation(0, 0));
    EXPECT_EQ(multi.SaveMultiCellFile(files.multiCell.c_str()), 1);
    return files;
}

// The width text takes in font.
int TextWidth(HFONT font, const std::string& text)
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return static_cast<int>(size.cx);
}

// A text as a window shows it: its font and the room it has there.
struct ShownText {
    std::string where;
    std::string text;
    HFONT font;
    int room;
};

HFONT ListFont() { return static_cast<HFONT>(CListViewEx::GetListFont()->GetSafeHandle()); }

// The cells of a list column as the list draws them: inside the part a marked cell fills (all
// but its edge pixel), with a pixel of air either side of the text.
void AddColumnTexts(std::vector<ShownText>& shown, const std::string& where, CListViewEx& list, int column,
                    const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        shown.push_back({where, text, ListFont(), list.GetColumnWidth(column) - 4});
}

// The text cells of a list column.
std::vector<std::string> TextCells(CListViewEx& list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetCellCount(column); ++row) {
        CString text;
        list.GetCellText(column, row, text);
        texts.push_back(text.GetString());
    }
    return texts;
}

// The title of a list's last column, from where it starts to the right of the pane (inside
// the header cell's edges).
void AddLastTitle(std::vector<ShownText>& shown, const std::string& where, CListViewEx& list)
{
    const int last = list.GetColumnCount() - 1;
    CRect client;
    list.GetClientRect(&client);
    const int left = list.GetColumnLeft(last) - list.GetScrollPosition().x;
    shown.push_back({where, list.GetColumnTitle(last).GetString(),
                     static_cast<HFONT>(CListViewEx::GetHeaderFont(false, false)->GetSafeHandle()),
                     client.Width() - left - 2});
}

// Every entry of an option bar's combo, beside its drop-down button and inside its edges.
void AddComboEntries(std::vector<ShownText>& shown, const std::string& where, CComboBox& combo)
{
    CRect box;
    combo.GetWindowRect(&box);
    const HFONT font = reinterpret_cast<HFONT>(combo.SendMessage(WM_GETFONT));
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        shown.push_back({where, text.GetString(), font, box.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 6});
    }
}

class TextsAtFirstSize : public AssembledProgram
{
protected:
    void BeforeStart() override { m_files = WriteFiles(m_folder); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        m_cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_files.cell));
        ASSERT_NE(m_cells, nullptr);
        m_multi = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
        ASSERT_NE(m_multi, nullptr);
        Settle();
    }
    // The animation window of doc, or nullptr.
    static CCellAnimeChildFrmBase* AnimationWindow(CDocument* doc)
    {
        POSITION position = doc->GetFirstViewPosition();
        while (position != nullptr)
            if (CView* view = doc->GetNextView(position))
                if (auto* frame = dynamic_cast<CCellAnimeChildFrmBase*>(view->GetParentFrame()))
                    return frame;
        return nullptr;
    }
    // The labels of the animation window's animations.
    static void AddAnimationLabels(std::vector<ShownText>& shown, const std::string& where,
                                   CCellAnimeChildFrmBase& window)
    {
        CCellAnimeListBase& animations = *window.GetListPane();
        AddColumnTexts(shown, where + " animation label", animations, CCellAnimeListBase::ColumnLabel,
                       TextCells(animations, CCellAnimeListBase::ColumnLabel));
    }
    // The names of the items the animation window's frames show.
    static void AddFrameItems(std::vector<ShownText>& shown, const std::string& where,
                              CCellAnimeChildFrmBase& window)
    {
        CCellAnimeViewBase& frames = *window.GetFramePane();
        std::vector<std::string> items;
        for (int row = 0; row < frames.GetCellCount(0); ++row) {
            // An item's number shows as its name ("Cell_00").
            const CListViewEx::Cell* cell = frames.GetCell(0, row);
            CString text = cell->text;
            if ((cell->flags & ListCellText) == 0)
                text.Format(frames.GetItemFormat(), cell->value);
            items.push_back(text.GetString());
        }
        EXPECT_FALSE(items.empty()) << where;
        AddColumnTexts(shown, where + " frame item", frames, 0, items);
    }

    MultiCellFiles m_files;
    CObjDoc* m_cells = nullptr;
    CMultiCellDoc* m_multi = nullptr;
};

}  // namespace

TEST_F(TextsAtFirstSize, NamesSizesAndTitlesShowWholeInTheirColumnsCombosAndPanes)
{
    std::vector<ShownText> shown;

    // The cell window with its OBJ tree.
    CObjView* canvas = ViewOf<CObjView>(m_cells);
    ASSERT_NE(canvas, nullptr);
    auto* cellWindow = dynamic_cast<CObjChildFrm*>(canvas->GetParentFrame());
    ASSERT_NE(cellWindow, nullptr);
    cellWindow->MDIActivate();
    Settle();
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    Settle();
    AddLastTitle(shown, "cell list", *cellWindow->GetListPane());
    CObjTree& tree = *cellWindow->GetFramePaneObjTree();
    ASSERT_GT(tree.GetCellCount(CObjTree::ColSize), 0);
    int size = 0;
    ASSERT_TRUE(tree.GetCellInt(CObjTree::ColSize, 0, size));
    AddColumnTexts(shown, "OBJ tree size", tree, CObjTree::ColSize,
                   {CObjTree::FormatCell(CObjTree::ColSize, size, 0).GetString()});

    // Its animation window.
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}));
    Settle();
    CCellAnimeChildFrmBase* cellAnimations = AnimationWindow(m_cells);
    ASSERT_NE(cellAnimations, nullptr);
    AddAnimationLabels(shown, "cell animation window", *cellAnimations);
    AddFrameItems(shown, "cell animation window", *cellAnimations);

    // The multi-cell window and its animation window.
    CMultiCellView* multiCanvas = ViewOf<CMultiCellView>(m_multi);
    ASSERT_NE(multiCanvas, nullptr);
    CMultiCellChildFrm* multiWindow = multiCanvas->GetParentMultiCellFrame();
    ASSERT_NE(multiWindow, nullptr);
    multiWindow->MDIActivate();
    Settle();
    AddComboEntries(shown, "multi-cell combo", multiWindow->GetOptionBar().GetCombo());
    CCellList& cellAnimationList = *multiWindow->GetFramePaneCellList();
    AddColumnTexts(shown, "multi-cell window's cell animation label", cellAnimationList, 0,
                   TextCells(cellAnimationList, 0));
    AddLastTitle(shown, "multi-cell list", *multiWindow->GetFramePaneMultiCellList());
    ASSERT_TRUE(ChooseMenu(
        {"Multicell|マルチセル", "Multicell Animation Window|マルチセルアニメーション ウィンドウ"}));
    Settle();
    CCellAnimeChildFrmBase* multiAnimations = AnimationWindow(m_multi);
    ASSERT_NE(multiAnimations, nullptr);
    AddAnimationLabels(shown, "multi-cell animation window", *multiAnimations);

    // The names the files gave are there to be read.
    auto has = [&shown](const char* text) {
        for (const ShownText& s : shown)
            if (s.text == text)
                return true;
        return false;
    };
    for (const char* name : {"Cell_00", " MCell_00", "CellAnime0", "CellAnime1", "16x16"})
        EXPECT_TRUE(has(name)) << name;
    for (const ShownText& s : shown) {
        ASSERT_NE(s.font, nullptr) << s.where;
        EXPECT_LE(TextWidth(s.font, s.text), s.room) << s.where << ": \"" << s.text << "\"";
    }
}
