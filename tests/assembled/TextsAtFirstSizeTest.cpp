// The texts the windows of the assembled program show, read whole in the program's language and
// in the font each is drawn with, as the windows first open: the names, sizes and titles of the
// cell and multi-cell windows and their animation windows (every default name and OBJ size
// inside its column, item names of three digits too, the placement table's animation names,
// the combos' entries beside their drop-down buttons, the lists' last titles inside their
// panes), the status bar's values inside their panes, the Window dialog's titles inside its
// list, and every label, check box, radio button, button and frame caption of the four preview
// setup pages inside its own box.
#include "tests/assembled/MultiCellTestFiles.h"

#include "cell/CellAnimeChildFrmBase.h"
#include "cell/CellAnimeListBase.h"
#include "cell/CellAnimeViewBase.h"
#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjTree.h"
#include "cell/ObjView.h"
#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "character/ChrView.h"
#include "framework/PropView.h"
#include "framework/TreeListCtrl.h"
#include "support/WindowShot.h"
#include "multicell/MultiCellCellList.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellInfo.h"
#include "multicell/MultiCellList.h"
#include "multicell/MultiCellView.h"
#include "preview/PreviewDetailPage.h"
#include "preview/PreviewDetailView.h"
#include "res/DockingIds.h"
#include "res/MultiCellPanesIds.h"
#include "support/PreviewSetupProgram.h"

#include <string>
#include <vector>

namespace {

// Items up to this index: their names have three digits from 0x100 on.
const int kItems = 0x101;

// A character sheet of 64 x 96 characters, character 1 painted; a cell file of kItems cells
// (cell 0 with a 16 x 16 OBJ), two animations of default names, the first showing cell 0 and
// then cell 0x100, the second cell 1; a multi-cell file linked to it of kItems multi-cells,
// the first placing animations 0 and 1 and an animation the cell file lacks, and one animation
// of the default name showing multi-cell 0 and then multi-cell 0x100.
MultiCellFiles WriteFiles(const TempFolder& folder)
{
    MultiCellFiles files{folder.Path("colors.zcl"), folder.Path("tiles.zcg"),
                         folder.Path("a-cell-file-whose-name-runs-on-past-the-window-list.zce"),
                         folder.Path("crowd.zmc")};
    WriteDistinctPalette(files.palette, 37, 11);
    WriteCharacterFile(files.character, files.palette, RECT{8, 0, 16, 8}, 3, 64, 96);
    CellTestObjDoc cells;
    cells.SetLinkedCharFile(files.character.c_str());
    for (int i = 0; i < kItems; ++i) {
        EXPECT_EQ(cells.AddCell(), i);
        cells.GetCell(i)->AddObjValues(0, 0, 0, 1, 0, i == 0 ? 0x11 : 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cells.AddAnimation(i, 0), 1);
        CAnimeFrame frame = cells.GetAnimation(i)->GetFrame(0);
        frame.cell = i;
        cells.GetAnimation(i)->SetFrame(0, frame);
    }
    cells.GetAnimation(0)->AddFrame(0x100, 1, 1.0f, 1.0f, 0.0f, 0, 0, "");
    EXPECT_EQ(cells.WriteCellFile(files.cell.c_str(), 1), 1);
    MultiCellTestDoc multi;
    multi.SetLinkedCellFile(files.cell.c_str());
    for (int i = 0; i < kItems; ++i)
        EXPECT_EQ(multi.AddMultiCell(), i);
    for (const int animation : {0, 1, 5})
        EXPECT_GE(multi.AppendPlacementRecord(0, MakePlacement(0, 0, animation), FALSE), 0);
    EXPECT_TRUE(multi.AddAnimation(0, 0));
    multi.GetAnimation(0)->AddFrame(0x100, 1, 1.0f, 1.0f, 0.0f, 0, 0, "");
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

// Each text no wider in its font than the room it has.
void ExpectWhole(const std::vector<ShownText>& shown)
{
    for (const ShownText& s : shown) {
        ASSERT_NE(s.font, nullptr) << s.where;
        EXPECT_LE(TextWidth(s.font, s.text), s.room) << s.where << ": \"" << s.text << "\"";
    }
}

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

// The value a pane of the status bar shows, inside the pane's sunken edge and the three
// pixels the bar leaves before a pane's text.
void AddStatusPane(std::vector<ShownText>& shown, const std::string& where, CStatusBar& bar, int pane)
{
    CRect rect;
    bar.GetItemRect(pane, &rect);
    shown.push_back({where, bar.GetPaneText(pane).GetString(),
                     reinterpret_cast<HFONT>(bar.SendMessage(WM_GETFONT)), rect.Width() - 2 - 3});
}

// The width a control of a dialog has for its text: a check box or radio button leaves room
// for its check mark and the gap after it, a push button its frame, a group box the line either
// side of its title; a disabled text takes a pixel more for its shadow.
int TextRoom(HWND control)
{
    CRect client;
    ::GetClientRect(control, &client);
    char className[32] = {};
    ::GetClassNameA(control, className, sizeof className);
    int room = client.Width() - 1;
    if (lstrcmpiA(className, "Button") != 0)
        return room;
    const LONG kind = ::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)
        return room - 6;
    if (kind == BS_GROUPBOX)
        return room - 12;
    return room - (::GetSystemMetrics(SM_CXMENUCHECK) + 4);
}

// Every label, check box, radio button, push button and frame caption a preview setup page
// shows, each line of it as the control draws it ("&" marks taken out where the control
// underlines its key), and checks that no such control overlaps another one the page shows
// (but the frame it lies in).
void AddPageTexts(std::vector<ShownText>& shown, const std::string& where, CWnd& page)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (::IsWindowVisible(child))
            children.push_back(child);
    auto isFrame = [](HWND window) {
        char className[32] = {};
        ::GetClassNameA(window, className, sizeof className);
        return lstrcmpiA(className, "Button") == 0 &&
               (::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    };
    for (HWND child : children) {
        char className[32] = {};
        ::GetClassNameA(child, className, sizeof className);
        const LONG style = ::GetWindowLongA(child, GWL_STYLE);
        const bool label = lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
        if (!label && lstrcmpiA(className, "Button") != 0)
            continue;
        char text[256] = {};
        ::GetWindowTextA(child, text, sizeof text);
        const bool prefixes = !(label && (style & SS_NOPREFIX) != 0);
        std::string line;
        std::vector<std::string> lines;
        for (const char* c = text;; ++c) {
            if (*c == '\n' || *c == 0) {
                if (!line.empty())
                    lines.push_back(line);
                line.clear();
                if (*c == 0)
                    break;
            } else if (*c == '&' && prefixes && c[1] != '&') {
                continue;
            } else {
                line += *c;
                if (*c == '&' && prefixes)
                    ++c;
            }
        }
        const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(child, WM_GETFONT, 0, 0));
        for (const std::string& l : lines)
            shown.push_back(
                {where + " control " + std::to_string(::GetDlgCtrlID(child)), l, font, TextRoom(child)});
        if (lines.empty() || isFrame(child))
            continue;
        CRect box;
        ::GetWindowRect(child, &box);
        for (HWND other : children) {
            CRect them, both;
            ::GetWindowRect(other, &them);
            if (other != child && !isFrame(other) && both.IntersectRect(&box, &them))
                ADD_FAILURE() << where << ": \"" << text << "\" overlaps control " << ::GetDlgCtrlID(other);
        }
    }
}

// Every label and every value of the properties pane (a file shown by its name and a path
// left out: they are shortened to their room), each inside its column: a label after the band
// with the expand boxes, two pixels of air either side of a text and the column's grid line;
// and the columns inside the pane, so that no value runs past the pane's edge.
void AddPropertiesPane(std::vector<ShownText>& shown, CPropView& pane)
{
    CTreeListCtrl* tree = pane.GetTreeList();
    ASSERT_NE(tree, nullptr);
    const HFONT font = static_cast<HFONT>(tree->GetTreeFont()->GetSafeHandle());
    // The list starts its rows where it places its first item.
    POINT row = {0, 0};
    ASSERT_TRUE(::SendMessageA(tree->GetSafeHwnd(), LVM_GETITEMPOSITION, 0, reinterpret_cast<LPARAM>(&row)));
    CRect client;
    tree->GetClientRect(&client);
    const int margin = row.x;
    const int labels = tree->GetColumnWidth(0), values = tree->GetColumnWidth(1);
    int count = 0;
    for (CTreeListItem* item = tree->GetRootItem(); item != nullptr;
         item = item->GetNextPreorder(), ++count) {
        if (CTreeListCell* label = tree->GetCell(item, 0))
            shown.push_back({"properties pane's label", label->GetShownText().GetString(), font,
                             labels - margin - CTreeListCtrl::BandWidth - 5});
        CTreeListCell* value = tree->GetCell(item, 1);
        if (value != nullptr && value->m_display.IsEmpty() && value->m_text.Find(":\\") < 0)
            shown.push_back({"properties pane's value", value->m_text.GetString(), font, values - 5});
    }
    EXPECT_GT(count, 5);
    EXPECT_LE(margin + labels + values, client.Width()) << "the values run past the pane's edge";
}

class TextsAtFirstSize : public PreviewSetupProgram
{
protected:
    void BeforeStart() override { m_files = WriteFiles(m_folder); }
    void SetUp() override
    {
        PreviewSetupProgram::SetUp();
        m_characters = dynamic_cast<CChrDoc*>(OpenThroughMenu(m_files.character));
        ASSERT_NE(m_characters, nullptr);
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

    // The texts of the four pages of the preview setup window, each page in front after a click
    // on its tab.
    static void AddPreviewSetupPages(std::vector<ShownText>& shown)
    {
        ShowSetupWindowUnfolded();
        CPreviewDetailView* setup = SetupView();
        ASSERT_NE(setup, nullptr);
        CTabCtrl& tabs = setup->GetTabCtrl();
        ASSERT_EQ(tabs.GetItemCount(), 4);
        for (int tab = 0; tab < 4; ++tab) {
            RECT place = {};
            ASSERT_TRUE(tabs.GetItemRect(tab, &place));
            Click(tabs.GetSafeHwnd(), POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2});
            Settle();
            int shownPages = 0;
            for (int index = 0; index < 4; ++index) {
                CPreviewDetailPage* page = setup->GetPage(index);
                ASSERT_NE(page, nullptr);
                if (!page->IsWindowVisible())
                    continue;
                ++shownPages;
                AddPageTexts(shown, "preview setup page " + std::to_string(index), *page);
            }
            EXPECT_EQ(shownPages, 1) << "tab " << tab;
        }
    }

    // The properties pane shown from the View menu while the character sheet's window is the
    // active one.
    void ShowSheetProperties()
    {
        CChrView* sheet = ViewOf<CChrView>(m_characters);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(ChooseWindow(sheet->GetParentFrame()));
        ASSERT_TRUE(ChooseMenu({"View|表示", "Properties|プロパティ"}));
        Settle(300);
        ASSERT_NE(CPropView::GetPane(), nullptr);
    }

    MultiCellFiles m_files;
    CChrDoc* m_characters = nullptr;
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
    AddComboEntries(shown, "cell combo", cellWindow->GetOptionBar().GetCellCombo());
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
    AddFrameItems(shown, "multi-cell animation window", *multiAnimations);

    // The multi-cell window's placement table: the names of the placed cell animations and the
    // mark of one the cell file lacks.
    multiWindow->MDIActivate();
    Settle();
    ASSERT_TRUE(ChooseMenu({"Multicell|マルチセル", "Detailed Information List|詳細情報リスト"}));
    Settle();
    CMultiCellInfo* placements = multiWindow->GetFramePanePlacementTable();
    ASSERT_NE(placements, nullptr);
    AddColumnTexts(shown, "placement table's cell animation", *placements, CMultiCellInfo::ColAnimation,
                   {"CellAnime0", "CellAnime1", CString::FromResource(IDS_MULTICELL_NOT_FOUND).GetString()});

    // The status bar's character pane with a four-digit character under the pointer, and the
    // properties of the character sheet.
    ASSERT_NO_FATAL_FAILURE(ShowSheetProperties());
    CChrView* sheet = ViewOf<CChrView>(m_characters);
    AddPropertiesPane(shown, *CPropView::GetPane());
    const int m = static_cast<int>(sheet->m_nMag);
    const CPoint dot((0x150E % 64) * 8 + 4, (0x150E / 64) * 8 + 4);
    sheet->ScrollTo(0, dot.y * m - 40);
    Settle();
    const CPoint scroll = sheet->GetScrollPosition();
    sheet->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(dot.x * m - scroll.x, dot.y * m - scroll.y));
    Settle();
    AddStatusPane(shown, "status bar's character pane", Frame().GetStatusBar(), 2);

    // The Window dialog's list of the document windows' titles, in a copy of the list's font
    // that outlives the dialog.
    LOGFONTA listFont = {};
    HFONT listFontCopy = nullptr;
    {
        DialogDriver dialogs;
        dialogs.Then([&](HWND dialog) {
            HWND list = ::GetDlgItem(dialog, IDC_DOCK_WINDOW_LIST);
            CRect client;
            ::GetClientRect(list, &client);
            ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0)), sizeof listFont,
                         &listFont);
            listFontCopy = ::CreateFontIndirectA(&listFont);
            const HFONT font = listFontCopy;
            for (int i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
                char title[512] = {};
                ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(title));
                // A pixel before the text, one after it.
                shown.push_back({"Window dialog's list", title, font, client.Width() - 2});
            }
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        Frame().PostMessage(WM_COMMAND, MAKEWPARAM(kFirstWindowItem + 10, 0), 0);
        Settle(500);
        EXPECT_EQ(dialogs.Remaining(), 0u);
    }

    // The four pages of the preview setup window.
    AddPreviewSetupPages(shown);

    // The names the files gave are there to be read.
    auto has = [&shown](const char* text) {
        for (const ShownText& s : shown)
            if (s.text == text)
                return true;
        return false;
    };
    for (const char* name :
         {"Cell_00", " MCell_00", "CellAnime0", "CellAnime1", "16x16", "Cell_100", " Cell_100", "MCell_100",
          " MCell_100", "CHR:150E", Text("BG0 Priority during Common Mode:", "共有モード時のBG0の優先度:")})
        EXPECT_TRUE(has(name)) << name;
    ExpectWhole(shown);
    ::DeleteObject(listFontCopy);
}

// The properties pane paints the margin its list leaves left of its rows in the list's colour:
// read from the screen, the rows without an expand box show nothing but the window colour
// from the list's left edge to where their band's box would be.
TEST_F(TextsAtFirstSize, ThePropertiesPaneShowsNoBarLeftOfItsRows)
{
    ASSERT_NO_FATAL_FAILURE(ShowSheetProperties());
    CTreeListCtrl* tree = CPropView::GetPane()->GetTreeList();
    ASSERT_NE(tree, nullptr);
    WindowPicture picture;
    ASSERT_TRUE(ReadWindowPicture(tree->GetSafeHwnd(), picture));
    const COLORREF ground = ::GetSysColor(COLOR_WINDOW);
    CRect client;
    tree->GetClientRect(&client);
    int rows = 0;
    for (CTreeListItem* item = tree->GetRootItem(); item != nullptr; item = item->GetNextPreorder()) {
        CRect place;
        if (item->m_firstChild != nullptr || item->m_row < 0 ||
            !tree->GetItemRect(item->m_row, &place, LVIR_BOUNDS) || place.bottom > client.bottom)
            continue;
        ++rows;
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(PictureColourAt(picture, tree->GetSafeHwnd(), tree->GetSafeHwnd(),
                                      POINT{x, (place.top + place.bottom) / 2}),
                      ground)
                << "row " << item->m_row << ", x " << x;
    }
    EXPECT_GT(rows, 5);
}

// The face the system gives the preview setup pages' controls may be wider than the one their
// layout was made in (a prefix whose fonts were not yet in place gave a wide one): with the
// pages made in a wide face of the machine (one whose narrow letters take a whole cell), every
// text of theirs still shows whole, none over another control.
TEST_F(TextsAtFirstSize, ThePreviewSetupPagesShowTheirTextsWholeInAWiderFace)
{
    const char* const wide = Text("DejaVu Sans Mono", "IPAGothic");
    struct PagesFace {
        explicit PagesFace(const char* face) { CPreviewDetailPage::SetControlFace(face); }
        ~PagesFace() { CPreviewDetailPage::SetControlFace(nullptr); }
    } pagesFace(wide);
    std::vector<ShownText> shown;
    AddPreviewSetupPages(shown);
    // The pages draw in that face, not in one the system put in its place.
    auto faceOf = [](HFONT font) {
        HDC screen = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(screen, font);
        char face[LF_FACESIZE] = {};
        ::GetTextFaceA(screen, LF_FACESIZE, face);
        ::SelectObject(screen, old);
        ::ReleaseDC(nullptr, screen);
        return std::string(face);
    };
    size_t inWideFace = 0;
    for (const ShownText& s : shown)
        inWideFace += faceOf(s.font) == wide ? 1 : 0;
    EXPECT_GT(inWideFace, 100u);
    ExpectWhole(shown);
}
