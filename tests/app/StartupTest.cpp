// Start-up of the application object: its steps one by one and whole starts in-process.
#include <gtest/gtest.h>

#include "docbase/AnimationTicker.h"
#include "docbase/DocumentKinds.h"
#include "app/MainFrame.h"
#include "app/ProjectDockFrame.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/DockingLayout.h"
#include "framework/TabView.h"
#include "graphics/PathFunctions.h"
#include "platform/DockBar.h"
#include "platform/MessageBox.h"
#include "platform/RecentFileList.h"
#include "platform/Resources.h"
#include "platform/Wnd.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "support/MDIChildPlace.h"
#include "tests/app/MainFrameFixture.h"

#include <windows.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

bool TickStarted(const CTessarinApp& app)
{
    const CAnimationTicker* ticker = app.GetAnimationTicker();
    return ticker != nullptr && ticker->IsStarted();
}

const char kTree[] = "Software\\MORVANTA\\Tessarin";
const char kScratchTree[] = "Software\\TessarinTest\\StartupTest";

// Keeps the resource language and the thread locale of the test and puts them back.
class LanguageGuard
{
public:
    LanguageGuard() : m_language(GetResourceLanguage()), m_locale(::GetThreadLocale()) {}
    ~LanguageGuard()
    {
        SetResourceLanguage(m_language);
        ::SetThreadLocale(m_locale);
    }

private:
    LANGID m_language;
    LCID m_locale;
};

bool KeyExists(const char* subKey)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

void WriteDword(const char* subKey, const char* name, DWORD value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegCreateKeyExA(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
}

void WriteText(const char* subKey, const char* name, const std::string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegCreateKeyExA(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     (DWORD)value.size() + 1);
    ::RegCloseKey(key);
}

bool ReadDword(const char* subKey, const char* name, DWORD& value)
{
    DWORD size = sizeof value;
    return ::RegGetValueA(HKEY_CURRENT_USER, subKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
           ERROR_SUCCESS;
}

}  // namespace

// --- the language question ------------------------------------------------------------

struct LanguageCase {
    int answer;
    LANGID before;
    LANGID after;
};

class SwitchLanguage : public testing::TestWithParam<LanguageCase>
{};

TEST_P(SwitchLanguage, AnswerPicksTheResourceLanguage)
{
    LanguageGuard guard;
    SetResourceLanguage(GetParam().before);
    ::SetThreadLocale(MAKELCID(GetParam().before, SORT_DEFAULT));
    MessageBoxRecorder boxes;
    boxes.Answer(GetParam().answer);

    EXPECT_EQ(GetParam().answer, CTessarinApp::AskSwitchLanguage());

    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ((UINT)IDS_SWITCH_TO_ENGLISH, boxes.Last().stringId);
    EXPECT_EQ((UINT)(MB_YESNOCANCEL | MB_ICONQUESTION), boxes.Last().type);
    EXPECT_EQ(GetParam().after, GetResourceLanguage());
    EXPECT_EQ(GetParam().after, LANGIDFROMLCID(::GetThreadLocale()));
    // Strings now load in the language chosen.
    CString text;
    ASSERT_TRUE(LoadResourceString(IDS_SWITCH_TO_ENGLISH, text));
    if (GetParam().after == 0x0409)
        EXPECT_STREQ("Switch to English?", text.GetString());
    else
        EXPECT_STRNE("Switch to English?", text.GetString());
}

INSTANTIATE_TEST_SUITE_P(Answers, SwitchLanguage,
                         testing::Values(LanguageCase{IDYES, 0x0411, 0x0409},
                                         LanguageCase{IDNO, 0x0409, 0x0411},
                                         LanguageCase{IDCANCEL, 0x0411, 0x0411},
                                         LanguageCase{IDCANCEL, 0x0409, 0x0409}));

TEST(DefaultLanguage, FollowsTheUserInterfaceLanguage)
{
    LanguageGuard guard;
    LANGID expected = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? 0x0411 : 0x0409;
    EXPECT_EQ(expected, CTessarinApp::ChooseDefaultLanguage());
    EXPECT_EQ(expected, GetResourceLanguage());
}

// --- the Shift start --------------------------------------------------------------------

TEST(ShiftStart, DeletesTheWholeTreeAfterItsNotice)
{
    WriteDword((std::string(kScratchTree) + "\\Settings").c_str(), "PenSize", 5);
    WriteDword((std::string(kScratchTree) + "\\Deep\\Deeper").c_str(), "X", 1);
    MessageBoxRecorder boxes;
    EXPECT_EQ(ERROR_SUCCESS, CTessarinApp::DeleteSettingsTree(kScratchTree));
    EXPECT_FALSE(KeyExists(kScratchTree));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(8001u, boxes.Last().stringId);
    EXPECT_EQ((UINT)MB_ICONINFORMATION, boxes.Last().type & MB_ICONMASK);
}

TEST(ShiftStart, MissingTreeShowsOnlyTheNotice)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratchTree);
    MessageBoxRecorder boxes;
    LONG result = CTessarinApp::DeleteSettingsTree(kScratchTree);
    EXPECT_NE(ERROR_SUCCESS, result);
    ASSERT_EQ(1u, boxes.Count()) << boxes.Last().text.GetString();
    EXPECT_EQ(8001u, boxes.Last().stringId);
}

// --- smaller steps ----------------------------------------------------------------------------

TEST(StartupSteps, DesktopBelowSixteenBitsRefusesWithString323)
{
    struct {
        int bits;
        BOOL ok;
    } cases[] = {{4, FALSE}, {8, FALSE}, {15, FALSE}, {16, TRUE}, {24, TRUE}, {32, TRUE}};
    for (const auto& c : cases) {
        MessageBoxRecorder boxes;
        EXPECT_EQ(c.ok, CTessarinApp::CheckColorDepth(c.bits)) << c.bits;
        if (c.ok) {
            EXPECT_EQ(0u, boxes.Count());
        } else {
            ASSERT_EQ(1u, boxes.Count());
            EXPECT_EQ(323u, boxes.Last().stringId);
        }
    }
}

TEST(StartupSteps, DllSearchLeavesTheCurrentFolderOut)
{
    // A copy of a system library under a name no system folder has, in the current folder.
    TempFolder folder;
    char system[MAX_PATH] = "";
    ::GetSystemDirectoryA(system, MAX_PATH);
    std::string source = std::string(system) + "\\version.dll";
    std::string planted = folder.Path("tessarinprobe.dll");
    ASSERT_TRUE(::CopyFileA(source.c_str(), planted.c_str(), FALSE));
    char previous[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(::SetCurrentDirectoryA(folder.Folder().c_str()));

    EXPECT_TRUE(CTessarinApp::RestrictDllSearch());
    HMODULE module = ::LoadLibraryA("tessarinprobe.dll");
    EXPECT_EQ(nullptr, module);
    if (module != nullptr)
        ::FreeLibrary(module);
    // Libraries of the system folder still load by name.
    HMODULE system32 = ::LoadLibraryA("version.dll");
    EXPECT_NE(nullptr, system32);
    if (system32 != nullptr)
        ::FreeLibrary(system32);
    ::SetCurrentDirectoryA(previous);
}

TEST(StartupSteps, PrintDefaults)
{
    LanguageGuard guard;
    SetResourceLanguage(0x0409);
    CTessarinApp app;
    app.SetPrintDefaults();
    for (int margin : app.m_printMargins)
        EXPECT_EQ(10, margin);
    EXPECT_STREQ("MS UI Gothic", app.m_printFontFace.GetString());
    EXPECT_EQ(30, app.m_printFontSize);
    for (int flag : app.m_printFlags)
        EXPECT_EQ(1, flag);
    EXPECT_EQ(10, app.m_printValues[0]);
    EXPECT_EQ(350, app.m_printValues[1]);
    EXPECT_EQ(350, app.m_printValues[2]);
    EXPECT_EQ(40, app.m_printValues[3]);
}

TEST(Workspace, FileIsUsedAndOtherLinesDropped)
{
    TempFolder folder;
    std::string path = folder.Path("workspace.dat");
    {
        std::ofstream out(path, std::ios::binary);
        out << "# layouts\r\nDefault.CharacterFrame0.LayerID\t=\t7\r\nnot an entry at all\r\n";
    }
    CTessarinApp app;
    EXPECT_TRUE(app.LoadWorkspaceList(path.c_str()));
    EXPECT_EQ(2, app.m_workspaceList.GetCount());
    EXPECT_EQ(7, app.m_workspaceList.GetInt("Default.CharacterFrame0", "LayerID", -1));
}

TEST(Workspace, MissingFileGivesTheBuiltInLayouts)
{
    CTessarinApp app;
    app.m_workspaceList.AddLine("Old.Entry\t=\t1");
    EXPECT_FALSE(app.LoadWorkspaceList("C:\\no-such-folder\\workspace.dat"));
    const CPropertyList& list = app.m_workspaceList;
    EXPECT_STREQ("", list.GetString("Old", "Entry").GetString());
    EXPECT_STREQ("0:1:-1:-1:-1:-1:312:40:857:604",
                 list.GetString("Default.CharacterFrame0", "WindowPlacement"));
    EXPECT_EQ(4, list.GetInt("Default.CharacterFrame0", "LayerID", -1));
    EXPECT_STREQ("0,0", list.GetString("Default.CharacterFrame0", "View0.Scroll"));
    EXPECT_STREQ("30,30,32,32,25,30,20,33,20,60,38,30,21,33,35,20",
                 list.GetString("Default.CellFrame0", "Tree.HeaderWidth"));
    EXPECT_STREQ("0:1:-1:-1:-1:-1:-6:109:782:566",
                 list.GetString("Default.CellAnimeFrame0", "WindowPlacement"));
    EXPECT_STREQ("2,0", list.GetString("Default.MultiCellAnimeFrame0", "AnimeList.Cursor"));
    EXPECT_EQ(1, list.GetInt("Default.MultiCellAnimeFrame0", "LayerID", -1));
    for (int i = 0; i < list.GetCount(); ++i)
        EXPECT_EQ(CPropertyList::lineEntry, list.GetLineKind(i)) << i;
}

// --- whole starts in this process ---------------------------------------------------------

namespace {

// The application with the start-up keys under the test's control.
class CTestStartApp : public CTessarinApp
{
public:
    BOOL IsKeyHeldAtStart(int virtualKey) override
    {
        return (virtualKey == VK_SHIFT && m_shift) || (virtualKey == VK_MENU && m_alt);
    }
    // Records whether the main window was shown when each older file type was registered.
    BOOL RegisterShellExtension(LPCTSTR extension) override
    {
        const HWND frame = m_pMainFrame != nullptr ? m_pMainFrame->GetSafeHwnd() : nullptr;
        m_extensionsShown.push_back(frame != nullptr && ::IsWindowVisible(frame));
        return CTessarinApp::RegisterShellExtension(extension);
    }
    bool m_shift = false;
    bool m_alt = false;
    std::vector<bool> m_extensionsShown;
};

class WholeStart : public testing::Test
{
protected:
    void SetUp() override
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_cwd);
        ASSERT_EQ(nullptr, ::FindWindowA("Tessarin", nullptr));
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
        m_project = m_folder.Path("project");
        ::CreateDirectoryA(m_project.c_str(), nullptr);
        // Stored settings of an earlier run: a pen size and the last project.
        WriteDword((std::string(kTree) + "\\Settings").c_str(), "PenSize", 5);
        WriteText((std::string(kTree) + "\\Settings").c_str(), "ProjectDirectory", m_project);
        // The stored answer to the new-project question: take the folder as it is, unasked.
        WriteDword((std::string(kTree) + "\\Settings").c_str(), "ProjectAskCreateSubDir", 0);
        WriteDword((std::string(kTree) + "\\Settings").c_str(), "ProjectAutoCreateSubDir", 0);
        m_app.reset(new CTestStartApp);
    }
    void TearDown() override
    {
        Finish();
        m_app.reset();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
        ::SetCurrentDirectoryA(m_cwd);
        ::DeleteFileA((m_project + "\\workset.ini").c_str());  // the project's remembered scene
        ::RemoveDirectoryA(m_project.c_str());
    }

    BOOL Start(const char* commandLine, int show = SW_HIDE)
    {
        m_commandLine = commandLine;
        m_app->SetStartupInfo(::GetModuleHandleA(nullptr), &m_commandLine[0], show);
        m_started = m_app->InitInstance();
        return m_started;
    }

    // What the program does at the end: the frame closes, then the application exits.
    int Finish()
    {
        if (!m_started)
            return 0;
        m_started = FALSE;
        if (m_app->m_pMainWnd != nullptr && m_app->m_pMainWnd->m_hWnd != nullptr)
            m_app->m_pMainWnd->DestroyWindow();
        m_app->m_pMainWnd = nullptr;
        DropQuitMessages();
        return m_app->ExitInstance();
    }

    LanguageGuard m_language;
    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::string m_project;
    std::string m_commandLine;
    char m_cwd[MAX_PATH] = "";
    std::unique_ptr<CTestStartApp> m_app;
    BOOL m_started = FALSE;
};

}  // namespace

TEST_F(WholeStart, LoadsTheSettingsAndReopensTheLastProject)
{
    ASSERT_TRUE(Start(""));
    EXPECT_EQ(0u, m_boxes.Count());
    EXPECT_TRUE(m_app->m_frameCreated);
    EXPECT_NE(nullptr, ::FindWindowA("Tessarin", nullptr));
    EXPECT_TRUE(TickStarted(*m_app));
    EXPECT_EQ(5, m_app->m_penSize);
    EXPECT_STREQ(m_project.c_str(), m_app->GetProject().GetLastFolder().GetString());
    EXPECT_STREQ(m_project.c_str(), m_app->GetProject().GetFolder().GetString());
}

TEST_F(WholeStart, ShiftStartsWithDefaultsAndNoProject)
{
    m_app->m_shift = true;
    ASSERT_TRUE(Start(""));
    ASSERT_GE(m_boxes.Count(), 1u);
    EXPECT_EQ(8001u, m_boxes.Requests()[0].stringId);
    EXPECT_EQ(1u, m_boxes.Count());
    EXPECT_TRUE(m_app->m_shiftAtStart);
    EXPECT_EQ(1, m_app->m_penSize);
    EXPECT_STREQ("", m_app->GetProject().GetLastFolder().GetString());
    EXPECT_STREQ("", m_app->GetProject().GetFolder().GetString());
    DWORD pen = 0;
    EXPECT_FALSE(ReadDword((std::string(kTree) + "\\Settings").c_str(), "PenSize", pen));
}

TEST_F(WholeStart, AFileOnTheCommandLineKeepsTheLastProjectClosedEvenWhenItFails)
{
    ASSERT_TRUE(Start("\"C:\\tessarin-no-such-folder\\missing.zcg\""));
    EXPECT_TRUE(m_app->m_cmdLineFile);
    EXPECT_FALSE(m_app->m_cmdLineFileOpened);
    EXPECT_GE(m_boxes.Count(), 1u);  // the file could not be opened
    EXPECT_STREQ(m_project.c_str(), m_app->GetProject().GetLastFolder().GetString());
    EXPECT_STREQ("", m_app->GetProject().GetFolder().GetString());
}

TEST_F(WholeStart, AltStartAsksAndAnswerPicksTheLanguage)
{
    m_app->m_alt = true;
    m_boxes.Answer(IDYES);
    ASSERT_TRUE(Start(""));
    ASSERT_GE(m_boxes.Count(), 1u);
    EXPECT_EQ((UINT)IDS_SWITCH_TO_ENGLISH, m_boxes.Requests()[0].stringId);
    EXPECT_EQ(0x0409, GetResourceLanguage());
    // The main frame's menu came in the language chosen.
    HMENU menu = ::GetMenu(m_app->m_pMainWnd->m_hWnd);
    char text[64] = "";
    ::GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ("&File", text);
}

TEST_F(WholeStart, SettingsAreWrittenAtExitOnceTheFrameExisted)
{
    ASSERT_TRUE(Start(""));
    m_app->m_penSize = 7;
    EXPECT_EQ(0, Finish());
    DWORD pen = 0;
    ASSERT_TRUE(ReadDword((std::string(kTree) + "\\Settings").c_str(), "PenSize", pen));
    EXPECT_EQ(7u, pen);
    EXPECT_FALSE(TickStarted(*m_app));
    EXPECT_EQ(nullptr, m_app->m_pMainFrame);  // the frame is gone
    EXPECT_TRUE(m_app->m_exiting);
    EXPECT_FALSE(m_app->m_frameCreated);
}

TEST_F(WholeStart, TheRecentFileListIsWrittenAtTheEndAndReadAtTheNextStart)
{
    ASSERT_TRUE(Start(""));
    const std::string path = m_folder.Path("recent.zcg");
    m_app->AddToRecentFileList(path.c_str());
    EXPECT_EQ(0, Finish());
    m_app.reset(new CTestStartApp);
    ASSERT_TRUE(Start(""));
    ASSERT_NE(nullptr, m_app->m_pRecentFileList);
    EXPECT_EQ(16, m_app->m_pRecentFileList->GetSize());
    EXPECT_TRUE(PathsEqual(path.c_str(), (*m_app->m_pRecentFileList)[0]));
}

TEST_F(WholeStart, AFirstStartOpensTheToolWindowsWhereTheDefaultLayoutPutsThem)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(Start(""));
    CMainFrame* frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    std::vector<CDockFrameLayout> defaults;
    CMainFrame::GetDefaultFrameLayouts(defaults);
    std::vector<CPoint> corners;
    for (const CDockFrameLayout& expected : defaults) {
        SCOPED_TRACE(expected.nFrameId);
        ASSERT_TRUE(frame->ShowDockingWindow(expected.pageIds[0]));
        CDockFrameWndContext* context = frame->FindFrameContext(expected.nFrameId);
        ASSERT_NE(nullptr, context);
        EXPECT_EQ(expected.nDockingState, context->GetDockingState());
        CWnd* floating = context->GetFloatingFrame();
        if (floating == nullptr || !floating->IsWindowVisible())
            continue;  // docked at a side of the frame
        CRect rect;
        floating->GetWindowRect(&rect);
        for (const CPoint& other : corners)
            EXPECT_NE(other, rect.TopLeft());  // none hides another
        corners.push_back(rect.TopLeft());
    }
    EXPECT_GE(corners.size(), 5u);
}

TEST_F(WholeStart, TheFileTypesAreRegisteredOnceTheWindowHasShown)
{
    ASSERT_TRUE(Start("", SW_SHOWNOACTIVATE));
    // The registry work changes nothing on the screen: the window shows first, and the
    // start still registers every older file type.
    ASSERT_EQ(4u, m_app->m_extensionsShown.size());
    for (bool shown : m_app->m_extensionsShown)
        EXPECT_TRUE(shown);
}

TEST_F(WholeStart, NothingIsWrittenWithoutAFrame)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    m_app->SetRegistryKey("MORVANTA");
    m_app->m_penSize = 7;
    m_app->ExitInstance();
    EXPECT_FALSE(KeyExists((std::string(kTree) + "\\Settings").c_str()));
}

TEST_F(WholeStart, NumbersTheTemplateIdsAndFindsHelpBesideTheProgram)
{
    ASSERT_TRUE(Start(""));
    CSceneDocManager* manager = m_app->GetSceneDocManager();
    ASSERT_NE(nullptr, manager);
    // The numbering holds every template id and then 128 and 293, whichever templates exist.
    const CTemplateIconList& icons = manager->GetIconList();
    EXPECT_EQ(9u, icons.GetEntries().size());
    for (UINT id : {129u, 130u, 131u, 151u, 295u, 181u, 292u, 128u, 293u})
        EXPECT_NE(-1, icons.GetIconIndexOf(id)) << id;

    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string help = module;
    help = help.substr(0, help.find_last_of('.')) + ".chm";
    EXPECT_STRCASEEQ(help.c_str(), m_app->m_pszHelpFilePath);
}

TEST_F(WholeStart, TheRotationBarIsShownExactlyForTheImageRotateToolWithItsAngle)
{
    for (DWORD tool : {(DWORD)ID_TOOL_ROTATE, (DWORD)ID_TOOL_SELECT}) {
        SCOPED_TRACE(tool);
        WriteDword((std::string(kTree) + "\\Settings").c_str(), "Tools", tool);
        ASSERT_TRUE(Start(""));
        ASSERT_NE(nullptr, m_app->m_pMainFrame);
        CRotateDlgBar& bar = m_app->m_pMainFrame->GetRotateBar();
        EXPECT_EQ(tool == ID_TOOL_ROTATE, (bar.GetStyle() & WS_VISIBLE) != 0);
        char angle[16] = "";
        ::GetDlgItemTextA(bar.m_hWnd, IDC_ROTATE_ANGLE, angle, sizeof angle);
        EXPECT_STREQ("0", angle);
        // Once the frame is shown and the queue and idle work have run, the bar stays shown.
        m_app->m_pMainWnd->ShowWindow(SW_SHOW);
        PumpMessages();
        m_app->OnIdle(0);
        m_app->OnIdle(1);
        EXPECT_EQ(tool == ID_TOOL_ROTATE, ::IsWindowVisible(bar.m_hWnd) != FALSE);
        Finish();
        m_app.reset(new CTestStartApp);
    }
}

namespace {

// The stored docking layout (empty when there is none).
std::string StoredDockingLayout()
{
    const std::string key = std::string(kTree) + "\\Settings";
    DWORD size = 0;
    if (::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "DockingLayout", RRF_RT_REG_BINARY, nullptr, nullptr,
                       &size) != ERROR_SUCCESS)
        return std::string();
    std::string bytes(size, '\0');
    if (::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "DockingLayout", RRF_RT_REG_BINARY, nullptr, &bytes[0],
                       &size) != ERROR_SUCCESS)
        return std::string();
    bytes.resize(size);
    return bytes;
}

// The screen rectangles of the tool windows shown one by one by their commands.
std::vector<CRect> ShowEachToolWindow(CMainFrame* frame, const std::vector<CDockFrameLayout>& windows)
{
    std::vector<CRect> rects;
    for (const CDockFrameLayout& window : windows) {
        SCOPED_TRACE(window.nFrameId);
        EXPECT_TRUE(frame->ShowDockingWindow(window.pageIds[0]));
        CDockFrameWndContext* context = frame->FindFrameContext(window.nFrameId);
        CWnd* floating = context != nullptr ? context->GetFloatingFrame() : nullptr;
        EXPECT_NE(nullptr, floating);
        CRect rect;
        if (floating != nullptr)
            floating->GetWindowRect(&rect);
        rects.push_back(rect);
    }
    return rects;
}

}  // namespace

TEST_F(WholeStart, HiddenToolWindowsOfAStoredLayoutWaitUntilShownAndAreWrittenBackAsStored)
{
    // A first start makes every tool window's frame from the built-in layout (which names no
    // tool window's bar) and writes the layout at its end: all seven hidden, floating alone.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(Start(""));
    CMainFrame* frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(0, frame->GetWaitingHostCount());
    const CPoint firstPlace = NextMDIChildPlace(frame->m_hWndMDIClient);
    ASSERT_TRUE(frame->StoreLayouts());  // as the frame's closing does
    Finish();
    const std::string stored = StoredDockingLayout();
    ASSERT_FALSE(stored.empty());

    // The stored layout: none of them gets a window until it is shown, the document windows
    // open where they did, and the layout is written back byte for byte.
    m_app.reset(new CTestStartApp);
    ASSERT_TRUE(Start(""));
    frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(7, frame->GetWaitingHostCount());
    EXPECT_EQ(firstPlace, NextMDIChildPlace(frame->m_hWndMDIClient));
    std::vector<CDockFrameLayout> defaults;
    CMainFrame::GetDefaultFrameLayouts(defaults);
    for (const CDockFrameLayout& expected : defaults) {
        CDockFrameWndContext* context = frame->FindFrameContext(expected.nFrameId);
        ASSERT_NE(nullptr, context);
        EXPECT_TRUE(context->IsHostWaitingForShow());
        EXPECT_FALSE(context->HasControlBar());
        EXPECT_FALSE(frame->IsDockingWindowVisible(expected.pageIds[0]));
    }
    ASSERT_TRUE(frame->StoreLayouts());
    Finish();
    EXPECT_EQ(stored, StoredDockingLayout());

    // Shown by their commands they appear where the frames made at a first start appear.
    m_app.reset(new CTestStartApp);
    ASSERT_TRUE(Start(""));
    ASSERT_NE(nullptr, m_app->m_pMainFrame);
    const std::vector<CRect> shownLater = ShowEachToolWindow(m_app->m_pMainFrame, defaults);
    Finish();
    m_app.reset(new CTestStartApp);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(Start(""));
    ASSERT_NE(nullptr, m_app->m_pMainFrame);
    EXPECT_EQ(ShowEachToolWindow(m_app->m_pMainFrame, defaults), shownLater);
}

namespace {

void WriteBinary(const char* subKey, const char* name, const std::string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegCreateKeyExA(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(value.data()),
                     (DWORD)value.size());
    ::RegCloseKey(key);
}

// The floating frame of the rotation bar when the bar has been made, else nullptr (asking
// the frame for the bar itself would make it).
HWND RotateBarFrame(CMainFrame* frame)
{
    CControlBar* bar = frame->GetControlBar(ID_VIEW_ROTATE_BAR);
    if (bar == nullptr || bar->m_pDockBar == nullptr || !bar->m_pDockBar->m_bFloating)
        return nullptr;
    return ::GetParent(bar->m_pDockBar->GetSafeHwnd());
}

// Whether any window of this thread (or a child of one) has the rotation bar's id.
bool AnyRotateBarWindow()
{
    bool found = false;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND top, LPARAM result) -> BOOL {
            ::EnumChildWindows(
                top,
                [](HWND child, LPARAM found) -> BOOL {
                    if (::GetDlgCtrlID(child) == ID_VIEW_ROTATE_BAR)
                        *reinterpret_cast<bool*>(found) = true;
                    return TRUE;
                },
                result);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// What a user sees of the rotation bar: whether it is made and shown, where its frame is and
// the angle in its edit.
struct RotateBarSeen {
    bool made = false;
    bool visible = false;
    CRect place;
    std::string angle;
    bool operator==(const RotateBarSeen& other) const
    {
        return made == other.made && visible == other.visible && place == other.place && angle == other.angle;
    }
};

std::ostream& operator<<(std::ostream& out, const RotateBarSeen& seen)
{
    return out << "made " << seen.made << " visible " << seen.visible << " at (" << seen.place.left << ","
               << seen.place.top << ")-(" << seen.place.right << "," << seen.place.bottom << ") angle \""
               << seen.angle << "\"";
}

RotateBarSeen SeeRotateBar(CMainFrame* frame)
{
    RotateBarSeen seen;
    CControlBar* bar = frame->GetControlBar(ID_VIEW_ROTATE_BAR);
    seen.made = bar != nullptr && ::IsWindow(bar->GetSafeHwnd());
    if (!seen.made)
        return seen;
    seen.visible = ::IsWindowVisible(bar->GetSafeHwnd()) != FALSE;
    if (HWND floating = RotateBarFrame(frame))
        ::GetWindowRect(floating, &seen.place);
    char angle[16] = "";
    ::GetDlgItemTextA(bar->GetSafeHwnd(), IDC_ROTATE_ANGLE, angle, sizeof angle);
    seen.angle = angle;
    return seen;
}

// Whether window above lies above window below in the z-order.
bool IsAbove(HWND above, HWND below)
{
    for (HWND wnd = ::GetWindow(below, GW_HWNDPREV); wnd != nullptr; wnd = ::GetWindow(wnd, GW_HWNDPREV))
        if (wnd == above)
            return true;
    return false;
}

}  // namespace

TEST_F(WholeStart, TheRotationBarOfAStoredLayoutWaitsUntilNeededAndIsWrittenBackAsStored)
{
    // A first start (the built-in layout) makes the bar at once, hidden.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    WriteDword((std::string(kTree) + "\\Settings").c_str(), "Tools", ID_TOOL_SELECT);
    ASSERT_TRUE(Start(""));
    CMainFrame* frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(frame->IsBarWaiting(ID_VIEW_ROTATE_BAR));
    EXPECT_NE(nullptr, RotateBarFrame(frame));
    ASSERT_TRUE(frame->StoreLayouts());
    Finish();
    const std::string stored = StoredDockingLayout();
    ASSERT_FALSE(stored.empty());

    // The stored layout keeps it hidden, floating alone: neither the bar nor its frame is made,
    // and the layout is written back byte for byte, twice.
    m_app.reset(new CTestStartApp);
    ASSERT_TRUE(Start(""));
    frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->IsBarWaiting(ID_VIEW_ROTATE_BAR));
    EXPECT_EQ(nullptr, frame->GetControlBar(ID_VIEW_ROTATE_BAR));
    EXPECT_FALSE(AnyRotateBarWindow());
    ASSERT_TRUE(frame->StoreLayouts());
    EXPECT_EQ(stored, StoredDockingLayout());
    ASSERT_TRUE(frame->StoreLayouts());
    EXPECT_EQ(stored, StoredDockingLayout());
    // Idle work and another tool leave it waiting.
    m_app->OnIdle(0);
    m_app->OnIdle(1);
    m_app->SwitchTool(ID_TOOL_PEN);
    EXPECT_TRUE(frame->IsBarWaiting(ID_VIEW_ROTATE_BAR));
    Finish();
    EXPECT_EQ(stored, StoredDockingLayout());
}

TEST_F(WholeStart, AWaitingRotationBarMadeLaterByEachRouteIsWhereABarMadeAtStartIs)
{
    const std::string settings = std::string(kTree) + "\\Settings";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    WriteDword(settings.c_str(), "Tools", ID_TOOL_SELECT);
    ASSERT_TRUE(Start(""));
    ASSERT_NE(nullptr, m_app->m_pMainFrame);
    ASSERT_TRUE(m_app->m_pMainFrame->StoreLayouts());
    Finish();
    const std::string stored = StoredDockingLayout();
    ASSERT_FALSE(stored.empty());

    struct Route {
        const char* name;
        std::function<void(CTessarinApp&, CMainFrame*)> run;
    };
    const Route routes[] = {
        {"the Image Rotate tool chosen",
         [](CTessarinApp& app, CMainFrame*) { app.SwitchTool(ID_TOOL_ROTATE); }},
        {"shown, then hidden by another tool",
         [](CTessarinApp& app, CMainFrame*) {
             app.SwitchTool(ID_TOOL_ROTATE);
             PumpMessages();
             app.SwitchTool(ID_TOOL_SELECT);
         }},
        {"the angle set", [](CTessarinApp&, CMainFrame* frame) { frame->SetRotateAngle(-25); }},
        {"the angle read", [](CTessarinApp&, CMainFrame* frame) { EXPECT_EQ(0, frame->GetRotateAngle()); }},
        {"the angle set and read",
         [](CTessarinApp&, CMainFrame* frame) {
             frame->SetRotateAngle(123);
             EXPECT_EQ(123, frame->GetRotateAngle());
             EXPECT_EQ(123, frame->GetRotateBar().GetLastAngle());
         }},
        {"the bar asked for", [](CTessarinApp&, CMainFrame* frame) { frame->GetRotateBar(); }},
        {"the layout stored and loaded again",
         [](CTessarinApp&, CMainFrame* frame) {
             EXPECT_TRUE(frame->StoreLayouts());
             EXPECT_TRUE(frame->LoadLayoutFromProfile(CMainFrame::kLayoutSection,
                                                      CMainFrame::kDockingLayoutEntry, nullptr));
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // Made at start: the built-in layout, which places the bar as the stored one does.
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
        WriteDword(settings.c_str(), "Tools", ID_TOOL_SELECT);
        m_app.reset(new CTestStartApp);
        ASSERT_TRUE(Start(""));
        ASSERT_FALSE(m_app->m_pMainFrame->IsBarWaiting(ID_VIEW_ROTATE_BAR));
        route.run(*m_app, m_app->m_pMainFrame);
        PumpMessages();
        const RotateBarSeen made = SeeRotateBar(m_app->m_pMainFrame);
        ASSERT_TRUE(m_app->m_pMainFrame->StoreLayouts());
        const std::string madeText = StoredDockingLayout();
        Finish();

        // Waiting with the stored layout, then made by the route.
        WriteDword(settings.c_str(), "Tools", ID_TOOL_SELECT);
        WriteBinary(settings.c_str(), "DockingLayout", stored);
        m_app.reset(new CTestStartApp);
        ASSERT_TRUE(Start(""));
        ASSERT_TRUE(m_app->m_pMainFrame->IsBarWaiting(ID_VIEW_ROTATE_BAR));
        route.run(*m_app, m_app->m_pMainFrame);
        PumpMessages();
        EXPECT_FALSE(m_app->m_pMainFrame->IsBarWaiting(ID_VIEW_ROTATE_BAR));
        EXPECT_EQ(made, SeeRotateBar(m_app->m_pMainFrame));
        ASSERT_TRUE(m_app->m_pMainFrame->StoreLayouts());
        EXPECT_EQ(madeText, StoredDockingLayout());
        Finish();
    }
}

TEST_F(WholeStart, ARotationBarMadeLaterKeepsItsPlaceBelowToolWindowsShownAfterTheStart)
{
    const std::string settings = std::string(kTree) + "\\Settings";
    std::string stored;
    std::vector<bool> above;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "made at start" : "made later");
        if (start == 0)
            ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
        else
            WriteBinary(settings.c_str(), "DockingLayout", stored);
        WriteDword(settings.c_str(), "Tools", ID_TOOL_SELECT);
        m_app.reset(new CTestStartApp);
        ASSERT_TRUE(Start("", SW_SHOWNOACTIVATE));
        CMainFrame* frame = m_app->m_pMainFrame;
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(start == 1, frame->IsBarWaiting(ID_VIEW_ROTATE_BAR) != FALSE);
        if (start == 0) {
            ASSERT_TRUE(frame->StoreLayouts());
            stored = StoredDockingLayout();
        }
        // The first colour palette floats where the bar floats: shown first, then the bar. The
        // windows' order is read as the program leaves it, before the display's own events: a
        // display without a window manager restacks a window it shows for the first time by
        // the order its windows were made in.
        ASSERT_TRUE(frame->ShowDockingWindow(ID_VIEW_COLOR_PALETTE1));
        PumpMessages();
        m_app->SwitchTool(ID_TOOL_ROTATE);
        CDockFrameWndContext* palette = frame->FindDockingWindow(ID_VIEW_COLOR_PALETTE1)->GetFrameContext();
        ASSERT_NE(nullptr, palette->GetFloatingFrame());
        ASSERT_NE(nullptr, RotateBarFrame(frame));
        above.push_back(IsAbove(palette->GetFloatingFrame()->GetSafeHwnd(), RotateBarFrame(frame)));
        Finish();
    }
    ASSERT_EQ(2u, above.size());
    EXPECT_TRUE(above[0]);
    EXPECT_EQ(above[0], above[1]);
}

TEST_F(WholeStart, WithTheImageRotateToolAtStartTheRotationBarIsMadeAndShownAsBefore)
{
    const std::string settings = std::string(kTree) + "\\Settings";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    WriteDword(settings.c_str(), "Tools", ID_TOOL_SELECT);
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(m_app->m_pMainFrame->StoreLayouts());
    Finish();
    const std::string stored = StoredDockingLayout();

    // Made at start with the built-in layout, and with the stored one.
    std::vector<RotateBarSeen> seen;
    std::vector<std::string> texts;
    for (int start = 0; start < 2; ++start) {
        if (start == 0)
            ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
        else
            WriteBinary(settings.c_str(), "DockingLayout", stored);
        WriteDword(settings.c_str(), "Tools", ID_TOOL_ROTATE);
        m_app.reset(new CTestStartApp);
        ASSERT_TRUE(Start(""));
        CMainFrame* frame = m_app->m_pMainFrame;
        ASSERT_NE(nullptr, frame);
        EXPECT_FALSE(frame->IsBarWaiting(ID_VIEW_ROTATE_BAR));
        seen.push_back(SeeRotateBar(frame));
        EXPECT_TRUE(seen.back().visible);
        EXPECT_EQ("0", seen.back().angle);
        ASSERT_TRUE(frame->StoreLayouts());
        texts.push_back(StoredDockingLayout());
        Finish();
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(texts[0], texts[1]);
}

namespace {

// The project window's frame inside a tool window's host window, nullptr when there is none.
CProjectDockFrame* FindProjectFrame(CWnd* host)
{
    CProjectDockFrame* found = nullptr;
    if (host == nullptr)
        return nullptr;
    ::EnumChildWindows(
        host->m_hWnd,
        [](HWND child, LPARAM result) -> BOOL {
            auto* frame = dynamic_cast<CProjectDockFrame*>(CWnd::FromHandle(child));
            if (frame != nullptr)
                *reinterpret_cast<CProjectDockFrame**>(result) = frame;
            return frame == nullptr;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The program's loop for a while: messages, and idle work after each one that is not a
// paint, a caret blink or a mouse move in place, until no message came for a moment.
void RunTheLoop(CTessarinApp& app)
{
    LONG count = 0;
    BOOL idle = TRUE;
    int quiet = 0;
    while (quiet < 20) {
        MSG msg;
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            idle = app.OnIdle(count++);
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::Sleep(10);
            ++quiet;
            continue;
        }
        quiet = 0;
        app.PumpMessage();
        if (app.IsIdleMessage(&app.m_msgCur)) {
            idle = TRUE;
            count = 0;
        }
    }
}

// Which of the project tool bar's buttons are enabled right after the project window,
// hidden through the program's idle work, is shown by its command sent from elsewhere (no
// idle work follows a sent message).
std::vector<bool> ProjectButtonsShownByCommand(CTessarinApp& app, CMainFrame* frame)
{
    RunTheLoop(app);
    frame->SendMessage(WM_COMMAND, ID_VIEW_PROJECT);
    std::vector<bool> enabled;
    CDockWindowInfo* window = frame->FindDockingWindow(ID_VIEW_PROJECT);
    CDockFrameWndContext* context = window != nullptr ? window->GetFrameContext() : nullptr;
    CProjectDockFrame* project = FindProjectFrame(context != nullptr ? context->GetFloatingFrame() : nullptr);
    EXPECT_NE(nullptr, project);
    if (project == nullptr)
        return enabled;
    CToolBarCtrl& buttons = project->GetToolBar().GetToolBarCtrl();
    for (UINT id : {ID_PROJECT_SPECIFY_FOLDER, ID_PROJECT_AUTO_HIGHLIGHT, ID_PROJECT_DISPLAY_FILTER})
        enabled.push_back(buttons.IsButtonEnabled(id) != FALSE);
    return enabled;
}

}  // namespace

namespace {

// The tool windows whose views are made when they are first shown.
const int kLateViewWindows[] = {ID_VIEW_PROJECT, ID_VIEW_BIT_CHANGE, ID_VIEW_COLOR_PALETTE1,
                                ID_VIEW_COLOR_PALETTE2, ID_VIEW_PREVIEW_SETUP};

// The ways the program reaches hidden tool windows: their views asked for (the palette and
// preview code does), shown by their commands or directly.
void ReachEveryToolWindow(CMainFrame* frame)
{
    EXPECT_NE(nullptr, frame->GetDockingView(ID_VIEW_PREVIEW_SETUP));
    EXPECT_NE(nullptr, frame->GetColorPaletteView(ID_VIEW_COLOR_PALETTE2, FALSE));
    EXPECT_FALSE(frame->IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));
    EXPECT_FALSE(frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE2));
    frame->SendMessage(WM_COMMAND, ID_VIEW_PROJECT);
    frame->SendMessage(WM_COMMAND, ID_VIEW_COLOR_PALETTE1);
    EXPECT_TRUE(frame->ShowDockingWindow(ID_VIEW_BIT_CHANGE));
    frame->SendMessage(WM_COMMAND, ID_VIEW_BRUSH);
}

}  // namespace

TEST_F(WholeStart, ToolWindowsWaitingAtASecondStartHaveNoWindowsUntilReachedAndThenAreAsMadeAtStart)
{
    // A first start makes every tool window's windows; reached one by one, they are written so.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(Start(""));
    CMainFrame* frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    for (int id : kLateViewWindows)
        EXPECT_NE(nullptr, frame->FindDockingWindow(id)->GetFrame()) << id;
    ASSERT_TRUE(frame->StoreLayouts());
    ReachEveryToolWindow(frame);
    ASSERT_TRUE(frame->StoreLayouts());
    Finish();
    const std::string reachedAtFirstStart = StoredDockingLayout();

    // At a second start from the layout the first one wrote, those whose views wait get no
    // tab view, frame or view (the colour palettes' views wait only with the palette
    // editing installed); the properties pane and the brushes are there from the start, for
    // the documents and the drawing that use them before they are shown.
    m_app.reset(new CTestStartApp);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(m_app->m_pMainFrame->StoreLayouts());
    const CPoint firstPlace = NextMDIChildPlace(m_app->m_pMainFrame->m_hWndMDIClient);
    Finish();
    m_app.reset(new CTestStartApp);
    ASSERT_TRUE(Start(""));
    frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(firstPlace, NextMDIChildPlace(frame->m_hWndMDIClient));
    int windowless = 0;
    for (int id : kLateViewWindows) {
        SCOPED_TRACE(id);
        CDockWindowInfo* window = frame->FindDockingWindow(id);
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(window->GetFrameContext()->IsHostWaitingForShow());
        if (!CMainFrame::IsToolViewDeferred(id)) {
            EXPECT_NE(nullptr, window->GetFrame());
            continue;
        }
        ++windowless;
        EXPECT_EQ(nullptr, window->GetFrame());
        EXPECT_EQ(nullptr, window->GetView());
        EXPECT_EQ(nullptr, window->GetFrameContext()->GetTabView());
    }
    EXPECT_GE(windowless, 3);
    for (int id : {ID_VIEW_PROPERTIES, ID_VIEW_BRUSH}) {
        SCOPED_TRACE(id);
        EXPECT_NE(nullptr, frame->FindDockingWindow(id)->GetView());
        EXPECT_TRUE(frame->FindDockingWindow(id)->GetFrameContext()->IsHostWaitingForShow());
    }
    // Reached the same ways, they are where the first start put them, written the same.
    ReachEveryToolWindow(frame);
    for (int id : kLateViewWindows) {
        SCOPED_TRACE(id);
        CDockWindowInfo* window = frame->FindDockingWindow(id);
        ASSERT_NE(nullptr, window->GetFrame());
        ASSERT_NE(nullptr, window->GetFrameContext()->GetTabView());
        EXPECT_TRUE(::IsChild(window->GetFrameContext()->GetTabView()->m_hWnd, window->GetFrame()->m_hWnd));
        EXPECT_NE(nullptr, window->GetView());
    }
    EXPECT_NE(nullptr, FindProjectFrame(
                           frame->FindDockingWindow(ID_VIEW_PROJECT)->GetFrameContext()->GetFloatingFrame()));
    ASSERT_TRUE(frame->StoreLayouts());
    Finish();
    EXPECT_EQ(reachedAtFirstStart, StoredDockingLayout());
}

TEST_F(WholeStart, AProjectWindowKeptHiddenShowsItsToolBarButtonsEnabledAtOnceWhenShown)
{
    // A first start makes the project window's frame at once, hidden, and its view only when
    // it is shown; the idle work reaches the hidden frame's bar before that.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(Start("", SW_SHOWNOACTIVATE));
    ASSERT_NE(nullptr, m_app->m_pMainFrame);
    const std::vector<bool> all(3, true);
    EXPECT_EQ(all, ProjectButtonsShownByCommand(*m_app, m_app->m_pMainFrame));
    m_app->m_pMainFrame->ToggleDockingWindow(ID_VIEW_PROJECT);  // hidden again
    ASSERT_TRUE(m_app->m_pMainFrame->StoreLayouts());
    Finish();

    // The stored layout keeps it hidden and without a window until it is shown: the same.
    m_app.reset(new CTestStartApp);
    ASSERT_TRUE(Start("", SW_SHOWNOACTIVATE));
    ASSERT_NE(nullptr, m_app->m_pMainFrame);
    EXPECT_EQ(all, ProjectButtonsShownByCommand(*m_app, m_app->m_pMainFrame));
}

TEST_F(WholeStart, AFloatingToolWindowLeftBeyondTheLeftEdgeIsShownWithinTheScreen)
{
    // Preview Setup dropped floating partly beyond the screen's left edge, then hidden: the
    // layout keeps the place it was dropped at.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(Start(""));
    CMainFrame* frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(frame->ShowDockingWindow(ID_VIEW_PREVIEW_SETUP));
    CDockFrameWndContext* context = frame->FindDockingWindow(ID_VIEW_PREVIEW_SETUP)->GetFrameContext();
    CWnd* floating = context->GetFloatingFrame();
    ASSERT_NE(nullptr, floating);
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    floating->SetWindowPos(nullptr, left - 34, 592, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect dropped;
    floating->GetWindowRect(&dropped);
    frame->ToggleDockingWindow(ID_VIEW_PREVIEW_SETUP);
    ASSERT_FALSE(frame->IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP));

    // Shown again in this run, and after a restart where it waits without windows, it
    // appears at the same height with its left edge on the screen's, its size kept.
    CRect expected = dropped;
    expected.OffsetRect(left - dropped.left, 0);
    ASSERT_TRUE(frame->ShowDockingWindow(ID_VIEW_PREVIEW_SETUP));
    CRect shown;
    context->GetFloatingFrame()->GetWindowRect(&shown);
    EXPECT_EQ(expected, shown);
    context->GetFloatingFrame()->SetWindowPos(nullptr, dropped.left, dropped.top, 0, 0,
                                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ToggleDockingWindow(ID_VIEW_PREVIEW_SETUP);
    ASSERT_TRUE(frame->StoreLayouts());
    Finish();
    const std::string stored = StoredDockingLayout();

    m_app.reset(new CTestStartApp);
    ASSERT_TRUE(Start(""));
    frame = m_app->m_pMainFrame;
    ASSERT_NE(nullptr, frame);
    context = frame->FindDockingWindow(ID_VIEW_PREVIEW_SETUP)->GetFrameContext();
    EXPECT_TRUE(context->IsHostWaitingForShow());
    ASSERT_TRUE(frame->StoreLayouts());
    EXPECT_EQ(stored, StoredDockingLayout());  // unshown, the place stays as stored
    ASSERT_TRUE(frame->ShowDockingWindow(ID_VIEW_PREVIEW_SETUP));
    ASSERT_NE(nullptr, context->GetFloatingFrame());
    context->GetFloatingFrame()->GetWindowRect(&shown);
    EXPECT_EQ(expected, shown);
}

TEST(ShownFloatPlace, MovesOnlyAnEdgeBeyondTheScreensLeftOrTop)
{
    const CRect screen(0, 0, 1280, 1024);
    const struct {
        CRect frame;
        CPoint place;
    } cases[] = {
        {CRect(-34, 592, 370, 643), CPoint(0, 592)},       // beyond the left edge
        {CRect(100, -20, 300, 200), CPoint(100, 0)},       // beyond the top edge
        {CRect(-5, -5, 100, 100), CPoint(0, 0)},           // both
        {CRect(197, 81, 405, 405), CPoint(197, 81)},       // within: where it is
        {CRect(1200, 900, 1400, 1100), CPoint(1200, 900)}  // beyond right and bottom: left alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.place, CDockFrameWndContext::ShownFloatPlace(c.frame, screen)) << c.frame.left;
}
