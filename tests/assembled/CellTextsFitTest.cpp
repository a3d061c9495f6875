// The texts of the cell window, its animation window and the cell options page shown whole
// in the program's language: column titles inside their columns, the calculation combo as
// wide as its longest method, and the labels of the options page inside their controls.
#include "tests/assembled/CellWindowFixture.h"

#include "cell/CellAnimeOptionBar.h"
#include "cell/ObjAnimeChildFrm.h"
#include "cell/ObjAnimeLists.h"
#include "cell/ObjList.h"
#include "cell/ObjTree.h"
#include "platform/ResourceLoader.h"
#include "support/TextInk.h"
#include "res/OptionsIds.h"

#include <string>
#include <vector>

namespace {

// The label as it shows: without its "&" marks ("&&" shows one).
std::string Shown(const std::string& label)
{
    std::string shown;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        shown += label[i];
    }
    return shown;
}

// The width of text in font.
int TextWidth(HFONT font, const std::string& text)
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return static_cast<int>(size.cx);
}

// The height of a character cell of font.
int CellHeight(HFONT font)
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return static_cast<int>(metrics.tmHeight);
}

// The rows of text (from the top of a box width x height) that show ink when text is drawn in
// font as the lists draw it: one line, centred in the box; empty when nothing shows.
std::vector<int> InkRows(HFONT font, const char* text, int width, int height)
{
    return text_ink::InkRows(
        text_ink::InkOf(font, text, width, height, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX));
}

// The font's character cell fits a box of height, and its underscore shows ink there, below
// the ink of the letters beside it (the stroke that goes missing when a font or a box cuts
// what lies below the baseline).
void ExpectUnderscoreShows(HFONT font, int height, const char* what)
{
    ASSERT_NE(font, nullptr) << what;
    EXPECT_LE(CellHeight(font), height) << what;
    const std::vector<int> underscore = InkRows(font, "_", 40, height);
    const std::vector<int> letters = InkRows(font, "Cell", 40, height);
    ASSERT_FALSE(underscore.empty()) << what << ": the underscore draws nothing";
    ASSERT_FALSE(letters.empty()) << what;
    EXPECT_GT(underscore.front(), letters.back()) << what;
    EXPECT_LT(underscore.back(), height) << what;
}

INT_PTR CALLBACK PlainPage(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class CellTextsFit : public CellWindow
{
protected:
    // Cell > Cell Animation Window: the cell file's animation window, or nullptr.
    CObjAnimeChildFrm* OpenAnimationWindow()
    {
        if (!ChooseMenu({"Cell|セル", "Cell Animation Window|セルアニメーション ウィンドウ"}))
            return nullptr;
        Settle();
        POSITION position = m_doc->GetFirstViewPosition();
        while (position != nullptr)
            if (CView* view = m_doc->GetNextView(position))
                if (auto* animation = dynamic_cast<CObjAnimeChildFrm*>(view->GetParentFrame()))
                    return animation;
        return nullptr;
    }
    // Every column title inside its column.
    static void ExpectTitlesFit(CListViewEx& list, const char* name)
    {
        CFont* header = CListViewEx::GetHeaderFont(false, false);
        ASSERT_NE(header, nullptr);
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            const std::string title = list.GetColumnTitle(c).GetString();
            EXPECT_LE(TextWidth(static_cast<HFONT>(header->GetSafeHandle()), title) + 2,
                      list.GetColumnWidth(c))
                << name << " column " << c << " \"" << title << "\"";
        }
    }
};

}  // namespace

TEST_F(CellTextsFit, ColumnTitlesOfTheCellAndAnimationWindowsAndTheMethodComboFitTheirText)
{
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    Settle();
    ExpectTitlesFit(*m_frame->GetListPane(), "cell list");
    ExpectTitlesFit(*m_frame->GetFramePaneObjTree(), "OBJ tree");
    CObjAnimeChildFrm* animation = OpenAnimationWindow();
    ASSERT_NE(animation, nullptr);
    ExpectTitlesFit(*animation->GetListPane(), "animation list");
    ExpectTitlesFit(*animation->GetFramePane(), "frame list");
    // The calculation combo shows its longest method name beside its drop-down button.
    CComboBox& methods = animation->GetOptionBar()->GetMethodCombo();
    ASSERT_GT(methods.GetCount(), 0);
    CRect combo;
    methods.GetWindowRect(&combo);
    const HFONT comboFont = reinterpret_cast<HFONT>(methods.SendMessage(WM_GETFONT));
    for (int m = 0; m < methods.GetCount(); ++m) {
        CString name;
        methods.GetLBText(m, name);
        EXPECT_LE(TextWidth(comboFont, name.GetString()) + ::GetSystemMetrics(SM_CXVSCROLL) + 6,
                  combo.Width())
            << name.GetString();
    }
}

// Names with an underscore ("Cell_00") in the animation window's rows, in the cell window's
// cell combo and beside the animation bands ("SEQ:") show the strokes below the baseline in
// the program's language: each font's character cell fits the row or field it is drawn in, and
// the font draws the underscore there.
TEST_F(CellTextsFit, TheStrokesBelowTheBaselineShowInRowsCombosAndBandLabels)
{
    CComboBox& cells = m_frame->GetOptionBar().GetCellCombo();
    ASSERT_GT(cells.GetCount(), 0);
    CString first;
    cells.GetLBText(0, first);
    EXPECT_NE(first.Find("Cell_00"), -1) << first.GetString();
    ExpectUnderscoreShows(reinterpret_cast<HFONT>(cells.SendMessage(WM_GETFONT)),
                          static_cast<int>(cells.SendMessage(CB_GETITEMHEIGHT, (WPARAM)-1)), "cell combo");

    CObjAnimeChildFrm* animation = OpenAnimationWindow();
    ASSERT_NE(animation, nullptr);
    // A row of the frame list without the dotted line at its foot.
    CFont* listFont = CListViewEx::GetListFont();
    ASSERT_NE(listFont, nullptr);
    ExpectUnderscoreShows(static_cast<HFONT>(listFont->GetSafeHandle()),
                          animation->GetFramePane()->GetRowHeight() - 1, "frame list row");

    CReBarCtrl& bands = animation->GetOptionBar()->GetReBarCtrl();
    REBARBANDINFOA band = {};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_CHILDSIZE;
    ASSERT_TRUE(bands.GetBandInfo(1, &band));
    ExpectUnderscoreShows(reinterpret_cast<HFONT>(bands.SendMessage(WM_GETFONT)),
                          static_cast<int>(band.cyMinChild), "band label");
}

// Every label of the cell options page fits its control: a radio button's or check box's
// text beside its box, a group's title inside its frame, a single-line text inside its
// field.
TEST_F(CellTextsFit, TheLabelsOfTheCellOptionsPageFitTheirControls)
{
    const DLGTEMPLATE* page = FindDialogTemplate(IDD_OPTION_CELL);
    ASSERT_NE(page, nullptr);
    HWND dialog =
        ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr), page, Frame().GetSafeHwnd(), PlainPage, 0);
    ASSERT_NE(dialog, nullptr);
    int checked = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = ::GetWindowLongA(child, GWL_STYLE);
        char className[64] = {}, text[512] = {};
        ::GetClassNameA(child, className, sizeof className);
        ::GetWindowTextA(child, text, sizeof text);
        if ((style & WS_VISIBLE) == 0 || text[0] == 0)
            continue;
        CRect rect;
        ::GetClientRect(child, &rect);
        const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(child, WM_GETFONT, 0, 0));
        const int width = TextWidth(font, Shown(text));
        const std::string what = std::string(className) + " \"" + text + "\"";
        if (lstrcmpiA(className, "Button") == 0) {
            const LONG kind = style & BS_TYPEMASK;
            if (kind == BS_GROUPBOX) {
                EXPECT_LE(width + 16, rect.Width()) << what;
                ++checked;
            } else if ((kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON || kind == BS_AUTOCHECKBOX ||
                        kind == BS_CHECKBOX) &&
                       (style & BS_MULTILINE) == 0) {
                EXPECT_LE(width + ::GetSystemMetrics(SM_CXMENUCHECK) + 4, rect.Width()) << what;
                ++checked;
            }
        } else if (lstrcmpiA(className, "Static") == 0 && rect.Height() < 2 * CellHeight(font)) {
            EXPECT_LE(width, rect.Width()) << what;
            ++checked;
        }
    }
    EXPECT_GE(checked, 8);
    ::DestroyWindow(dialog);
}
