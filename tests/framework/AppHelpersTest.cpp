// Tests of the shared application helpers: program folder, profile strings, placements.
#include "framework/AppHelpers.h"
#include "framework/PropertyList.h"
#include "platform/CmdTarget.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Menu.h"
#include "platform/ScratchProfile.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// Negative positions and four different rectangle edges make a lost sign or swapped fields show up
// in the text form.
WINDOWPLACEMENT SamplePlacement()
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    placement.flags = 2;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = {-8, -8};
    placement.rcNormalPosition = {10, 20, 300, 400};
    return placement;
}

// The text holds the ten numbers but not the length member, so the length is compared separately.
bool SamePlacement(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b)
{
    return FormatWindowPlacement(a) == FormatWindowPlacement(b) && a.length == b.length;
}

TEST(AppHelpers, ProgramFolderIsTheProgramsFolderWithABackslash)
{
    CString folder = GetProgramFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ('\\', folder[folder.GetLength() - 1]);
    char program[MAX_PATH];
    GetModuleFileNameA(NULL, program, sizeof(program));
    std::string path(program);
    // The +1 keeps the backslash: in "C:\a\t.exe" the last one is at index 4, and the first five
    // characters are "C:\a\".
    EXPECT_EQ(path.substr(0, path.rfind('\\') + 1), folder.GetString());
}

TEST(AppHelpers, PlacementTextIsTenColonSeparatedNumbers)
{
    // The order is flags, show command, minimised x and y, maximised x and y, then left, top,
    // right and bottom. SW_SHOWMAXIMIZED appears as 3.
    EXPECT_STREQ("2:3:-1:-1:-8:-8:10:20:300:400", FormatWindowPlacement(SamplePlacement()).GetString());
}

TEST(AppHelpers, PlacementRoundTripsThroughAListAndTheRegistry)
{
    const WINDOWPLACEMENT written = SamplePlacement();
    CPropertyList list;
    // With a list given, the text goes into the list. The overload further down takes a store as
    // well and writes there when the list is null.
    ASSERT_TRUE(WriteWindowPlacement("MainFrame", "WindowPlacement", &written, &list));
    EXPECT_STREQ("2:3:-1:-1:-8:-8:10:20:300:400", list.GetString("MainFrame", "WindowPlacement").GetString());
    WINDOWPLACEMENT read = {};
    // The length is not part of the text, so it is set here for SamePlacement to find both records
    // equal.
    read.length = sizeof(read);
    ASSERT_TRUE(ReadWindowPlacement("MainFrame", "WindowPlacement", &read, &list, FALSE));
    EXPECT_TRUE(SamePlacement(written, read));

    ScratchProfile scratch("AppHelpersPlacement");
    ASSERT_TRUE(WriteWindowPlacement(scratch.store, "Settings", "Placement", &written, nullptr));
    // The raw registry text is the same as the list's, so both places share one format.
    EXPECT_EQ("2:3:-1:-1:-8:-8:10:20:300:400", scratch.RawText("Settings", "Placement"));
    WINDOWPLACEMENT fromRegistry = {};
    fromRegistry.length = sizeof(fromRegistry);
    ASSERT_TRUE(ReadWindowPlacement(scratch.store, "Settings", "Placement", &fromRegistry, nullptr, FALSE));
    EXPECT_TRUE(SamePlacement(written, fromRegistry));
}

TEST(AppHelpers, PlacementTextWithoutTenNumbersLeavesTheRecord)
{
    // No text, nine numbers, no numbers, and nine numbers followed by a letter. The last one fails
    // only at the tenth field, so it catches a reader that fills the record while it is still
    // parsing.
    const char* texts[] = {"", "1:2:3:4:5:6:7:8:9", "a:b", "1:2:3:4:5:6:7:8:9:x"};
    for (const char* text : texts) {
        CPropertyList list;
        list.SetString("Frame", "WindowPlacement", text);
        WINDOWPLACEMENT placement = SamplePlacement();
        // Fitting is switched on to show that a failed read does not move the old rectangle
        // either.
        EXPECT_FALSE(ReadWindowPlacement("Frame", "WindowPlacement", &placement, &list, TRUE)) << text;
        EXPECT_TRUE(SamePlacement(SamplePlacement(), placement)) << text;
    }
    WINDOWPLACEMENT placement = SamplePlacement();
    CPropertyList empty;
    // Here the key itself is missing, unlike the empty text above; both count as a failed read.
    EXPECT_FALSE(ReadWindowPlacement("Frame", "WindowPlacement", &placement, &empty, TRUE));
}

// One stored rectangle and the area to fit it into. The two flags are separate because each axis
// is corrected on its own.
struct FitCase {
    RECT area;
    RECT stored;
    bool movedX;  // moved to the area's right edge less a minimised window's width
    bool movedY;  // moved to the area's bottom edge less a minimised window's height
};

TEST(AppHelpers, FitMovesOnlyRectanglesBeyondTheRightOrBottomEdge)
{
    // The minimised window size differs between systems, so the expected positions are computed
    // from it instead of being written as numbers.
    const int minW = GetSystemMetrics(SM_CXMINIMIZED);
    const int minH = GetSystemMetrics(SM_CYMINIMIZED);
    const FitCase cases[] = {
        // One 1024 x 768 screen: a window stored at x = 5000 comes back to 1024 minus a minimised width.
        {{0, 0, 1024, 768}, {5000, 100, 5400, 400}, true, false},
        {{0, 0, 1024, 768}, {100, 3000, 500, 3300}, false, true},
        {{0, 0, 1024, 768}, {5000, 3000, 5400, 3300}, true, true},
        // Inside, or left of / above the area: untouched.
        {{0, 0, 1024, 768}, {100, 100, 500, 400}, false, false},
        {{0, 0, 1024, 768}, {-900, -50, -500, 300}, false, false},
        // A second monitor left of the primary one: a window on it stays where it was.
        {{-1280, 0, 1024, 768}, {-1200, 100, -800, 400}, false, false},
    };
    for (const FitCase& c : cases) {
        RECT rect = c.stored;
        FitRectToArea(rect, c.area);
        // With a minimised width of 160, for example, the window stored at x = 5000 would come
        // back to 1024 - 160 = 864.
        LONG left = c.movedX ? c.area.right - minW : c.stored.left;
        LONG top = c.movedY ? c.area.bottom - minH : c.stored.top;
        EXPECT_EQ(left, rect.left) << c.stored.left;
        EXPECT_EQ(top, rect.top) << c.stored.top;
        // The rectangle is moved, not shrunk: 5000 to 5400 stays 400 wide even if its right part
        // then lies outside the area.
        EXPECT_EQ(c.stored.right - c.stored.left, rect.right - rect.left);
        EXPECT_EQ(c.stored.bottom - c.stored.top, rect.bottom - rect.top);
    }
}

TEST(AppHelpers, ReadWithFitUsesTheGivenAreaOrTheVirtualScreen)
{
    CPropertyList list;
    // The left edge of 50000 is meant to lie beyond any real screen, so the fit has to move it.
    // The width is 50400 - 50000 = 400.
    list.SetString("Frame", "WindowPlacement", "0:1:0:0:0:0:50000:10:50400:300");
    WINDOWPLACEMENT placement = {};
    RECT area = {0, 0, 1024, 768};
    ASSERT_TRUE(ReadWindowPlacement("Frame", "WindowPlacement", &placement, &list, TRUE, &area));
    EXPECT_EQ(1024 - GetSystemMetrics(SM_CXMINIMIZED), placement.rcNormalPosition.left);
    EXPECT_EQ(400, placement.rcNormalPosition.right - placement.rcNormalPosition.left);

    // Without an area argument the fit uses the one from GetPlacementFitArea, so the expected edge
    // is taken from there. The text is read afresh, so the earlier fit has no influence.
    ASSERT_TRUE(ReadWindowPlacement("Frame", "WindowPlacement", &placement, &list, TRUE));
    RECT screen = GetPlacementFitArea();
    EXPECT_EQ(screen.right - GetSystemMetrics(SM_CXMINIMIZED), placement.rcNormalPosition.left);

    // With fitting off the stored position comes back unchanged, even though no screen shows it.
    ASSERT_TRUE(ReadWindowPlacement("Frame", "WindowPlacement", &placement, &list, FALSE));
    EXPECT_EQ(50000, placement.rcNormalPosition.left);
}

TEST(AppHelpers, ProfileStringComesFromTheListOrTheRegistry)
{
    ScratchProfile scratch("AppHelpersString");
    // The same section and key get a different text in each place, so the result tells which one
    // was read.
    ASSERT_TRUE(scratch.store.WriteProfileString("Settings", "Key", "from registry"));
    CPropertyList list;
    list.SetString("Settings", "Key", "from list");
    EXPECT_STREQ("from list", ProfileGetString(scratch.store, "Settings", "Key", "d", &list).GetString());
    EXPECT_STREQ("from registry",
                 ProfileGetString(scratch.store, "Settings", "Key", "d", nullptr).GetString());
    EXPECT_STREQ("d", ProfileGetString(scratch.store, "Settings", "Other", "d", &list).GetString());
    EXPECT_STREQ("d", ProfileGetString(scratch.store, "Settings", "Other", "d", nullptr).GetString());
    // A null default is allowed and gives an empty string.
    EXPECT_STREQ("", ProfileGetString(scratch.store, "Settings", "Other", nullptr, &list).GetString());
}
TEST(AppHelpers, OpenDocumentIsFoundByTheSameFileInAnyForm)
{
    CDocManager manager;
    CMultiDocTemplate* palettes = new CMultiDocTemplate(129, RUNTIME_CLASS(CDocument), nullptr, nullptr);
    CMultiDocTemplate* characters = new CMultiDocTemplate(130, RUNTIME_CLASS(CDocument), nullptr, nullptr);
    manager.AddDocTemplate(palettes);
    manager.AddDocTemplate(characters);
    // This document has no path. It is here so that the searches for an empty name below have
    // something they could wrongly match.
    CDocument* untitled = new CDocument;
    characters->AddDocument(untitled);
    CDocument* opened = new CDocument;
    characters->AddDocument(opened);
    // FALSE keeps the path out of the recent file list.
    opened->SetPathName("C:\\Data\\a.zcg", FALSE);

    // The search has to ignore case and resolve "." here, and ".." in the next line, before it
    // compares paths.
    EXPECT_EQ(opened, FindOpenDocument(&manager, "c:\\data\\.\\A.ZCG"));
    EXPECT_EQ(opened, FindOpenDocument(&manager, "C:\\Data\\sub\\..\\a.zcg"));
    EXPECT_EQ(nullptr, FindOpenDocument(&manager, "C:\\Data\\b.zcg"));
    EXPECT_EQ(nullptr, FindOpenDocument(&manager, ""));
    EXPECT_EQ(nullptr, FindOpenDocument(&manager, nullptr));

    EXPECT_EQ(opened, FindDocumentInTemplate(characters, "c:\\DATA\\a.zcg"));
    // The file is open, but under the other template, so a search limited to this one must not
    // find it.
    EXPECT_EQ(nullptr, FindDocumentInTemplate(palettes, "C:\\Data\\a.zcg"));
    EXPECT_EQ(nullptr, FindDocumentInTemplate(characters, ""));
    EXPECT_EQ(nullptr, FindDocumentInTemplate(nullptr, "C:\\Data\\a.zcg"));
}

// A command target with one update handler and one command handler.
class MenuTarget : public CCmdTarget
{
public:
    // Counts the handler's runs, so the test can tell one call per matching item from a single
    // call per command id.
    int m_updates = 0;
    void OnUpdateChecked(CCmdUI* ui)
    {
        ui->SetCheck(1);
        ++m_updates;
    }
    void OnCommandOnly() {}
    DECLARE_MESSAGE_MAP()
};

// 200 has only an update handler and 201 only a command handler. The ids 202 and 203 used by the
// test are left out on purpose, so that they have neither.
BEGIN_MESSAGE_MAP(MenuTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(200, &MenuTarget::OnUpdateChecked)
    ON_COMMAND(201, &MenuTarget::OnCommandOnly)
END_MESSAGE_MAP()

TEST(AppHelpers, MenuUpdateRunsHandlersOverItemsAndSubmenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // Once attached with MF_POPUP the submenu belongs to its parent menu and is destroyed with it.
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 200, "Checked in submenu");
    AppendMenuA(sub, MF_STRING, 203, "No handler in submenu");
    AppendMenuA(menu.m_hMenu, MF_STRING, 200, "Checked");
    AppendMenuA(menu.m_hMenu, MF_STRING, 201, "Command only");
    AppendMenuA(menu.m_hMenu, MF_STRING, 202, "No handler");
    AppendMenuA(menu.m_hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu.m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub");

    MenuTarget target;
    // Five is the three commands of the menu plus the two of the submenu; the separator and the
    // popup entry do not count. TRUE asks for items without a handler to be greyed.
    EXPECT_EQ(5u, UpdateMenuCommandUI(&target, &menu, TRUE));
    // Item 200 stands in both menus, so its handler runs twice.
    EXPECT_EQ(2, target.m_updates);
    EXPECT_TRUE(GetMenuState(menu.m_hMenu, 0, MF_BYPOSITION) & MF_CHECKED);
    // 201 has no update handler, but its command handler is enough to keep it enabled.
    EXPECT_FALSE(GetMenuState(menu.m_hMenu, 1, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(menu.m_hMenu, 2, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(sub, 0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(sub, 1, MF_BYPOSITION) & MF_GRAYED);

    // Without the flag an item without handlers keeps its state.
    EnableMenuItem(menu.m_hMenu, 2, MF_BYPOSITION | MF_ENABLED);
    // The item was enabled again just before, so a grey state now could only come from this call.
    UpdateMenuCommandUI(&target, &menu, FALSE);
    EXPECT_FALSE(GetMenuState(menu.m_hMenu, 2, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_EQ(0u, UpdateMenuCommandUI(&target, nullptr, TRUE));
}
// A narrow drop-down combo box of its own, destroyed with the test.
class ComboWindow
{
public:
    ComboWindow()
    {
        // The box is only 20 pixels wide, far narrower than the long entry, so the drop width
        // cannot match by accident. For a combo box the height of 200 includes the opened list.
        m_hwnd = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 20, 200,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // The font is fixed because the test measures the entries with the same one.
        SendMessageA(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    ~ComboWindow() { DestroyWindow(m_hwnd); }
    HWND m_hwnd;
};

TEST(AppHelpers, ComboDropWidthFitsTheWidestEntry)
{
    ComboWindow combo;
    ASSERT_NE(nullptr, combo.m_hwnd);
    const int borders = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    // With no entries there is no text to add, so only the two edges and the scroll bar remain.
    EXPECT_EQ(borders, FitComboDropWidth(combo.m_hwnd));

    const char* entries[] = {"i", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Palette 1"};
    for (const char* entry : entries)
        SendMessageA(combo.m_hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    HDC dc = GetDC(combo.m_hwnd);
    // A fresh device context holds the system font, so the combo's font must be selected or the
    // measured width would be wrong. The old one goes back in before the release.
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE widest = {};
    GetTextExtentPoint32A(dc, entries[1], static_cast<int>(strlen(entries[1])), &widest);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(combo.m_hwnd, dc);

    int width = FitComboDropWidth(combo.m_hwnd);
    // One average character is added to the widest text as a margin, on top of the borders.
    EXPECT_EQ(widest.cx + metrics.tmAveCharWidth + borders, width);
    // The returned width must also have been set on the control, not just computed.
    EXPECT_EQ(width, static_cast<int>(SendMessageA(combo.m_hwnd, CB_GETDROPPEDWIDTH, 0, 0)));
    EXPECT_EQ(0, FitComboDropWidth(static_cast<HWND>(nullptr)));
}
}  // namespace
