// The application's own commands under a real main frame, driven as a user drives them:
// WM_COMMAND to the main window, and the menus' states read after WM_INITMENUPOPUP. The
// active document is the test's choice. Covered: the tools and their enabling, the ends of
// selections when tools change, Undo and Redo for the active document, the view commands
// without a view, the editors' switches, the pen sizes, the zoom tool bar and the About box.
#include <gtest/gtest.h>

#include "app/AboutDlg.h"
#include "app/DialogDriver.h"
#include "app/MainFrame.h"
#include "app/MainFrameFixture.h"
#include "app/TessarinApp.h"
#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "multicell/MultiCellDoc.h"
#include "palette/PalDoc.h"
#include "platform/Menu.h"
#include "platform/ToolBar.h"
#include "platform/VersionInfo.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A character document that records the Undo and Redo it is given and can always undo.
class RecordingChrDoc : public CChrDoc
{
public:
    // The ids in order of arrival, so one comparison checks both which commands came and in what
    // order.
    std::vector<UINT> m_commands;
    void OnUndoRedo(UINT id) { m_commands.push_back(id); }
    void OnUpdateUndoRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RecordingChrDoc, CChrDoc)
    ON_COMMAND_RANGE(ID_EDIT_UNDO, ID_EDIT_REDO, &RecordingChrDoc::OnUndoRedo)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_UNDO, ID_EDIT_REDO, &RecordingChrDoc::OnUpdateUndoRedo)
END_MESSAGE_MAP()

// A palette document likewise: its views act on Undo, the application only shows the state.
class RecordingPalDoc : public CPalDoc
{
public:
    std::vector<UINT> m_commands;
    void OnUndoRedo(UINT id) { m_commands.push_back(id); }
    // Undo on and Redo off: the two differ, so a test can tell that each menu item was asked about
    // under its own id.
    void OnUpdateUndoRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(pCmdUI->m_nID == ID_EDIT_UNDO); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RecordingPalDoc, CPalDoc)
    ON_COMMAND_RANGE(ID_EDIT_UNDO, ID_EDIT_REDO, &RecordingPalDoc::OnUndoRedo)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_UNDO, ID_EDIT_REDO, &RecordingPalDoc::OnUpdateUndoRedo)
END_MESSAGE_MAP()

// The application with the test's active document and colour modes; selections ended are
// counted.
class CommandApp : public CTessarinApp
{
public:
    // Borrowed, not owned. The tests point it at documents on their own stack, and null stands for
    // no active document.
    CDocument* m_active = nullptr;
    int m_endSelections = 0;
    CDocument* GetActiveDocument() override { return m_active; }
    int GetActiveColorMode(CDocument* doc) const override;
    // Only counts the call. The base class is not called, so no selection is really ended, and the
    // tests see just whether a tool change asked for it.
    int EndSelections() override
    {
        ++m_endSelections;
        return 0;
    }
};

// Colour mode by document address, with null allowed as a key. It outlives each test, so TearDown
// empties it; otherwise a later document at the same address would inherit an old mode.
std::map<const CDocument*, int> g_modes;
int CommandApp::GetActiveColorMode(CDocument* doc) const
{
    auto found = g_modes.find(doc);
    // A document without an entry has mode -1, so tests that do not care about colours need not
    // fill the map.
    return found != g_modes.end() ? found->second : -1;
}

// What an update handler did: -1 where it did not call.
struct UpdateRecorder : CCmdUI {
    int enabled = -1, checked = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
};

struct ItemState {
    bool enabled = false;
    bool checked = false;
};

// Gives each test an application with a real main frame. Tests set the active document, send a
// command or open a popup, and then read the application's fields or the menu flags.
class AppCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = OpenMainFrame(m_app);
        ASSERT_NE(nullptr, m_frame);
        m_app.m_pMainFrame = m_frame;
        // A known starting tool, so no test depends on what the application was constructed with.
        m_app.m_tool = ID_TOOL_PEN;
    }
    void TearDown() override
    {
        // The document and frame pointers are cleared before the frame is destroyed, so nothing
        // run during the destruction can reach them through the application.
        m_app.m_active = nullptr;
        m_app.m_pMainFrame = nullptr;
        DestroyMainFrame(m_app, m_frame);
        g_modes.clear();
    }
    // SendMessage returns after the handler has run, so its effects can be checked on the next
    // line. The zero high word and zero LPARAM mark the command as coming from a menu.
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The popup of the main menu that holds id.
    HMENU PopupOf(UINT id)
    {
        HMENU bar = ::GetMenu(m_frame->m_hWnd);
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            HMENU popup = ::GetSubMenu(bar, i);
            // GetMenuState gives -1 for an id the popup does not hold. GetSubMenu gives null for a
            // bar entry that opens no popup, and such an entry is skipped.
            if (popup != nullptr && ::GetMenuState(popup, id, MF_BYCOMMAND) != (UINT)-1)
                return popup;
        }
        return nullptr;
    }
    // The state of a menu item after its popup was opened (WM_INITMENUPOPUP).
    ItemState MenuItem(UINT id)
    {
        ItemState state;
        HMENU popup = PopupOf(id);
        EXPECT_NE(nullptr, popup) << id;
        // EXPECT_NE does not end the function, so a missing item returns here as disabled and
        // unchecked, with the failure already reported.
        if (popup == nullptr)
            return state;
        // Lets the frame run the update handlers as if the popup were opening, without showing it.
        // The flags must be read afterwards, or they would be those of an earlier update.
        m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        const UINT flags = ::GetMenuState(popup, id, MF_BYCOMMAND);
        state.enabled = (flags & (MF_DISABLED | MF_GRAYED)) == 0;
        state.checked = (flags & MF_CHECKED) != 0;
        return state;
    }

    MessageBoxRecorder m_boxes;
    CommandApp m_app;
    CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(AppCommandsTest, ToolsAreEnabledByTheActiveDocument)
{
    CChrDoc chr;
    CScrDoc scr;
    CObjDoc cell;
    CMultiCellDoc multi;
    CPalDoc pal;
    // One bit per tool, counted from 32771: HAND is bit 11, so id 32782. ALL is 8191, bits 0 to
    // 12, which covers 32771 to 32783.
    const int Z = 1 << 0, S = 1 << 1, HAND = 1 << 11, PAL = 1 << 9, ALL = (1 << 13) - 1;
    struct Case {
        CDocument* doc;
        int mode;
        int enabled;  // bit (id - 32771) per tool 32771..32784
    };
    // Character documents get every tool, but lose PAL in mode 6: 8191 - 512 = 7679. Screen and
    // cell documents get PAL only in the other modes listed, a multi-cell document lacks it even
    // in mode 7, and a palette document gets no tool.
    const Case cases[] = {
        {nullptr, -1, 0},
        {&chr, 7, ALL},
        {&chr, 8, ALL},
        {&chr, 6, ALL & ~PAL},
        {&scr, 7, Z | S | HAND | PAL},
        {&scr, 6, Z | S | HAND},
        {&cell, 8, Z | S | HAND | PAL},
        {&cell, 6, Z | S | HAND},
        {&multi, 7, Z | S | HAND},
        {&pal, 7, 0},
    };
    for (const Case& c : cases) {
        m_app.m_active = c.doc;
        g_modes[c.doc] = c.mode;
        int enabled = 0;
        for (UINT id = ID_TOOL_ZOOM; id <= static_cast<UINT>(ID_TOOL_PATTERN_FILL); ++id) {
            // Checked before MenuItem is called, because MenuItem reports a missing item as a test
            // failure.
            if (::GetMenuState(PopupOf(ID_TOOL_ZOOM), id, MF_BYCOMMAND) == (UINT)-1)
                continue;  // 32784 has no menu item
            if (MenuItem(id).enabled)
                enabled |= 1 << (id - ID_TOOL_ZOOM);
        }
        EXPECT_EQ(c.enabled, enabled) << "case " << (&c - cases);
    }
}

TEST_F(AppCommandsTest, ChangingToolsEndsSelectionsWhereTheToolsNeedIt)
{
    CChrDoc chr;
    m_app.m_active = &chr;
    struct Case {
        UINT from, to;
        int ends;
    };
    // Leaving select, rotate or rearrange for another tool ends selections, and so does entering
    // rotate. Entering select or rearrange from a drawing or hand tool does not, and choosing the
    // current tool again never does.
    const Case cases[] = {
        {ID_TOOL_SELECT, ID_TOOL_PEN, 1},     {ID_TOOL_PEN, ID_TOOL_LINE, 0},
        {ID_TOOL_SELECT, ID_TOOL_SELECT, 0},  {ID_TOOL_PEN, ID_TOOL_ROTATE, 1},
        {ID_TOOL_ROTATE, ID_TOOL_PEN, 1},     {ID_TOOL_ROTATE, ID_TOOL_ROTATE, 0},
        {ID_TOOL_REARRANGE, ID_TOOL_HAND, 1}, {ID_TOOL_HAND, ID_TOOL_REARRANGE, 0},
        {ID_TOOL_PEN, ID_TOOL_SELECT, 0},
    };
    for (const Case& c : cases) {
        // Set directly rather than by a command, so that reaching the starting tool cannot itself
        // end a selection. The counter is reset for the same reason.
        m_app.m_tool = static_cast<int>(c.from);
        m_app.m_endSelections = 0;
        Command(c.to);
        const int line = static_cast<int>(&c - cases);
        EXPECT_EQ(static_cast<int>(c.to), m_app.m_tool) << line;
        EXPECT_EQ(c.ends, m_app.m_endSelections) << line;
        EXPECT_TRUE(MenuItem(c.to).checked) << line;
        // The tool left must lose its check mark. Where both tools are the same that item is
        // rightly checked, so the zoom tool, which no row uses, is read instead.
        EXPECT_FALSE(MenuItem(c.from == c.to ? ID_TOOL_ZOOM : c.from).checked) << line;
    }
}

TEST_F(AppCommandsTest, UndoAndRedoGoToTheActiveDocument)
{
    RecordingChrDoc chr;
    RecordingPalDoc pal;
    CChrDoc plain;

    m_app.m_active = &chr;
    EXPECT_TRUE(MenuItem(ID_EDIT_UNDO).enabled);
    EXPECT_TRUE(MenuItem(ID_EDIT_REDO).enabled);
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_REDO);
    EXPECT_EQ((std::vector<UINT>{ID_EDIT_UNDO, ID_EDIT_REDO}), chr.m_commands);

    // A palette's state is shown, but its views, not the application, act on it.
    m_app.m_active = &pal;
    EXPECT_TRUE(MenuItem(ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(MenuItem(ID_EDIT_REDO).enabled);
    Command(ID_EDIT_UNDO);
    // The item is enabled, yet the command leaves no trace in the document: showing the state and
    // carrying out the command are separate paths.
    EXPECT_TRUE(pal.m_commands.empty());

    // A fresh character document has nothing to undo; no document disables both.
    m_app.m_active = &plain;
    EXPECT_FALSE(MenuItem(ID_EDIT_UNDO).enabled);
    m_app.m_active = nullptr;
    EXPECT_FALSE(MenuItem(ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(MenuItem(ID_EDIT_REDO).enabled);
}

TEST_F(AppCommandsTest, ViewCommandsWithoutAViewAreDisabledExceptSelectAll)
{
    // Adding 0u makes every element unsigned, so the braced list has a single type. ID_VIEW_ZOOM1
    // + 7 is magnification 8.
    for (UINT id : {ID_VIEW_ZOOM1 + 0u, ID_VIEW_ZOOM1 + 7u, ID_VIEW_ZOOM16 + 0u, ID_VIEW_ZOOM_IN + 0u,
                    ID_VIEW_ZOOM_OUT + 0u, ID_VIEW_GRID + 0u}) {
        UpdateRecorder recorder;
        recorder.m_nID = id;
        // Asked through the frame with a recorder instead of a menu, so a handler that never calls
        // Enable shows as -1 and not as disabled.
        m_frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &recorder, nullptr);
        EXPECT_EQ(0, recorder.enabled) << id;
        // Zoom in and zoom out are checked for their enabled state alone; the magnifications and
        // the grid must also clear their check mark.
        if (id != ID_VIEW_ZOOM_IN && id != ID_VIEW_ZOOM_OUT) {
            EXPECT_EQ(0, recorder.checked) << id;
        }
    }
    EXPECT_TRUE(MenuItem(ID_APP_SELECT_ALL).enabled);
    Command(ID_APP_SELECT_ALL);  // nothing to select: nothing happens
    EXPECT_FALSE(MenuItem(ID_VIEW_GRID).enabled);
}

TEST_F(AppCommandsTest, SwitchesServeTheirDocumentsOnly)
{
    CChrDoc chr;
    CScrDoc scr;
    CObjDoc cell;
    CMultiCellDoc multi;
    // The starting values mix 1 and 0, so switching is tested in both directions. TrackScr is on
    // although the screen document's item must stay disabled and unchecked, which shows that this
    // value does not reach the menu.
    m_app.m_rButtonOption[CSettings::RButtonEyedropper] = 1;
    m_app.m_drawWithoutChangingAttributes = 0;
    m_app.m_newScrDocOption[CSettings::NewScrPasteTransparent] = 0;
    m_app.m_trackingMode[CSettings::TrackChr] = 1;
    m_app.m_trackingMode[CSettings::TrackScr] = 1;
    m_app.m_trackingMode[CSettings::TrackCell] = 0;
    struct Case {
        UINT id;
        CDocument* doc;
        bool enabled;
        int* value;
    };
    // A null value marks a row whose item must be disabled and unchecked; no command is sent for
    // it. Cell and multi-cell documents share the TrackCell switch.
    const Case cases[] = {
        {ID_TOOL_DROPPER, &chr, true, &m_app.m_rButtonOption[CSettings::RButtonEyedropper]},
        {ID_TOOL_DROPPER, &scr, false, nullptr},
        {ID_TOOL_KEEP_ATTRIBUTES, &chr, true, &m_app.m_drawWithoutChangingAttributes},
        {ID_TOOL_KEEP_ATTRIBUTES, &cell, false, nullptr},
        {ID_TOOL_PASTE_TRANSPARENT, &scr, true, &m_app.m_newScrDocOption[CSettings::NewScrPasteTransparent]},
        {ID_TOOL_PASTE_TRANSPARENT, &chr, false, nullptr},
        {ID_TOOL_CHARACTER_SELECT, &chr, true, &m_app.m_trackingMode[CSettings::TrackChr]},
        {ID_TOOL_CHARACTER_SELECT, &cell, true, &m_app.m_trackingMode[CSettings::TrackCell]},
        {ID_TOOL_CHARACTER_SELECT, &multi, true, &m_app.m_trackingMode[CSettings::TrackCell]},
        {ID_TOOL_CHARACTER_SELECT, &scr, false, nullptr},
        {ID_TOOL_CHARACTER_SELECT, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        const int line = static_cast<int>(&c - cases);
        m_app.m_active = c.doc;
        const ItemState before = MenuItem(c.id);
        EXPECT_EQ(c.enabled, before.enabled) << line;
        if (c.value == nullptr) {
            EXPECT_FALSE(before.checked) << line;
            continue;
        }
        const int old = *c.value;
        EXPECT_EQ(old != 0, before.checked) << line;
        Command(c.id);
        EXPECT_EQ(old ? 0 : 1, *c.value) << line;
        EXPECT_EQ(old == 0, MenuItem(c.id).checked) << line;
        // The second command restores the old value, for example 1, 0, 1. Rows that share a switch
        // therefore start from the same value.
        Command(c.id);
        EXPECT_EQ(old, *c.value) << line;
    }
}

TEST_F(AppCommandsTest, PenSizesForCharacterDocuments)
{
    CChrDoc chr;
    CScrDoc scr;
    m_app.m_active = &chr;
    // The loop ends with size 5 set, which the checks below rely on: 5 is checked and 1 is not.
    for (UINT id = ID_PEN_SIZE1; id <= ID_PEN_SIZE5; ++id) {
        Command(id);
        EXPECT_EQ(static_cast<int>(id - ID_PEN_SIZE1 + 1), m_app.m_penSize);
    }
    UpdateRecorder five, one;
    five.m_nID = ID_PEN_SIZE5;
    one.m_nID = ID_PEN_SIZE1;
    m_frame->OnCmdMsg(ID_PEN_SIZE5, CN_UPDATE_COMMAND_UI, &five, nullptr);
    m_frame->OnCmdMsg(ID_PEN_SIZE1, CN_UPDATE_COMMAND_UI, &one, nullptr);
    EXPECT_EQ(1, five.enabled);
    EXPECT_EQ(1, five.checked);
    EXPECT_EQ(0, one.checked);
    m_app.m_active = &scr;
    UpdateRecorder other;
    other.m_nID = ID_PEN_SIZE1;
    m_frame->OnCmdMsg(ID_PEN_SIZE1, CN_UPDATE_COMMAND_UI, &other, nullptr);
    EXPECT_EQ(0, other.enabled);
}

TEST_F(AppCommandsTest, TheZoomToolBarShowsNineMagnificationsInOrder)
{
    m_app.BuildToolbarLayouts();
    m_app.FillZoomToolbar();
    CToolBarCtrl& ctrl = m_frame->GetZoomBar().GetToolBarCtrl();
    std::vector<int> ids, images;
    for (int i = 0; i < ctrl.GetButtonCount(); ++i) {
        TBBUTTON button = {};
        ASSERT_TRUE(ctrl.GetButton(i, &button));
        ids.push_back(button.idCommand);
        images.push_back(button.iBitmap);
    }
    const std::vector<int> factors = {1, 2, 4, 6, 8, 10, 12, 14, 16};
    // Stops the test on a wrong count, since the loop below indexes both lists by factor.
    ASSERT_EQ(factors.size(), ids.size());
    for (size_t i = 0; i < factors.size(); ++i) {
        // Id and image both follow the factor, not the position: 6 is the fourth button, but has
        // ID_VIEW_ZOOM1 + 5 and image 5.
        EXPECT_EQ(ID_VIEW_ZOOM1 + factors[i] - 1, ids[i]) << i;
        EXPECT_EQ(factors[i] - 1, images[i]) << i;
    }
    EXPECT_EQ(9, m_frame->GetZoomBar().GetCount());
    // Filling again gives the same buttons.
    m_app.FillZoomToolbar();
    EXPECT_EQ(9, ctrl.GetButtonCount());
}

TEST_F(AppCommandsTest, AZoomToolBarFilledWhenMadeIsLeftAsItIs)
{
    // The frame fills the bar before docking it; the start's filling then changes nothing.
    CToolBarEx& bar = m_frame->GetZoomBar();
    m_app.BuildToolbarLayouts();
    // False means the buttons were already right and nothing was set, which the unchanged window
    // rectangle below confirms for FillZoomToolbar.
    EXPECT_FALSE(m_app.SetZoomButtons(bar));
    EXPECT_EQ(9, bar.GetCount());
    CRect before;
    bar.GetWindowRect(&before);
    m_app.FillZoomToolbar();
    CRect after;
    bar.GetWindowRect(&after);
    EXPECT_EQ(before, after);
    // A bar showing other buttons gets the magnifications again.
    const UINT other[2] = {ID_VIEW_ZOOM1, ID_VIEW_ZOOM1 + 1};
    ASSERT_TRUE(bar.SetButtons(other, 2));
    EXPECT_TRUE(m_app.SetZoomButtons(bar));
    EXPECT_EQ(9, bar.GetCount());
    // Index 8 is the last button, magnification 16.
    EXPECT_EQ(static_cast<UINT>(ID_VIEW_ZOOM1 + 15), bar.GetItemID(8));
    EXPECT_FALSE(m_app.SetZoomButtons(bar));
}

TEST(AboutVersionText, ThreeNumbersOnlyWhenTheLowHalfIsSet)
{
    // The first number is the high word of the first argument and the second its low word. The
    // third is the high word of the second argument, shown whenever that argument is not zero: 4
    // sits in the low word, so it brings up 0000. The numbers are decimal: 0x000C0022 gives 12.34.
    EXPECT_STREQ("Version 1.02.0003", CTessarinAboutDlg::FormatVersion(0x00010002, 0x00030000));
    EXPECT_STREQ("Version 1.02.0000", CTessarinAboutDlg::FormatVersion(0x00010002, 0x00000004));
    EXPECT_STREQ("Version 1.02", CTessarinAboutDlg::FormatVersion(0x00010002, 0));
    EXPECT_STREQ("Version 12.34", CTessarinAboutDlg::FormatVersion(0x000C0022, 0));
}

TEST_F(AppCommandsTest, TheAboutBoxShowsTheProgramsVersionResource)
{
    // The texts expected come from the program file's own version resource.
    CVersionInfo info;
    ASSERT_TRUE(info.Load());
    DWORD most = 0, least = 0;
    ASSERT_TRUE(info.GetFileVersion(most, least));
    CString product, legal;
    EXPECT_TRUE(info.QueryString("\\StringFileInfo\\041103a4\\ProductName", product));
    EXPECT_TRUE(info.QueryString("\\StringFileInfo\\041103a4\\LegalCopyright", legal));
    EXPECT_STREQ("Tessarin", product);
    EXPECT_FALSE(legal.IsEmpty());
    // A name that does not exist must fail, otherwise the successful queries above would prove
    // little.
    EXPECT_FALSE(info.QueryString("\\StringFileInfo\\041103a4\\NoSuchValue", product));

    DialogDriver driver;
    std::string version, shownProduct, shownLegal;
    // Runs while the box is open, since its controls are gone once Command returns. IDOK is
    // posted, not sent, so this step finishes before the box closes.
    driver.Then([&](HWND d) {
        version = DialogDriver::ItemText(d, IDC_ABOUT_VERSION);
        shownProduct = DialogDriver::ItemText(d, IDC_ABOUT_PRODUCT);
        shownLegal = DialogDriver::ItemText(d, IDC_ABOUT_LEGAL);
        ::PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    Command(ID_APP_ABOUT);
    // A step left over would mean the box never appeared and the texts below were never read.
    EXPECT_EQ(0u, driver.Remaining());
    EXPECT_EQ(std::string(CTessarinAboutDlg::FormatVersion(most, least).GetString()), version);
    // Ties the test to the program's current version: 1.00 with a zero low half. A new version
    // number in the resource needs a new text here.
    EXPECT_EQ("Version 1.00", version);
    EXPECT_EQ("Tessarin", shownProduct);
    EXPECT_EQ(std::string(legal.GetString()), shownLegal);
}
