// CTessarinApp start-up: InitInstance and the steps it is made of.
#include "app/TessarinApp.h"

#include "docbase/AnimationTicker.h"
#include "docbase/DocumentKinds.h"
#include "docbase/Project.h"
#include "app/HandOver.h"
#include "app/MainFrame.h"
#include "app/SceneDocManager.h"
#include "app/StartupTrace.h"
#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "res/resource.h"

#include <commctrl.h>
#include <ole2.h>

#include <string>

namespace {

const char kCompanyKey[] = "MORVANTA";
const char kSettingsTree[] = "Software\\MORVANTA\\Tessarin";

// The system's code for a bad path name, which the deletion of a missing tree may answer.
const LONG kBadPathName = 161;

// A second copy looks for the first copy's window this long, then waits this long for the
// first copy to end, and tries this many times (about a minute and a half in all).
const DWORD kHandOverWindowWait = 1000;
const DWORD kHandOverMutexWait = 500;
const int kHandOverAttempts = 60;

}  // namespace

BOOL CTessarinApp::IsKeyHeldAtStart(int virtualKey) { return (::GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

BOOL CTessarinApp::RestrictDllSearch()
{
    // The current folder follows the project folder, which may come from anywhere; a DLL
    // lying there must never be loaded in place of a system one.
    BOOL restricted = FALSE;
    typedef BOOL(WINAPI * SetDefaultDllDirectoriesFn)(DWORD);
    HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
    auto setDefault = kernel != nullptr ? reinterpret_cast<SetDefaultDllDirectoriesFn>(
                                              ::GetProcAddress(kernel, "SetDefaultDllDirectories"))
                                        : nullptr;
    if (setDefault != nullptr &&
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_APPLICATION_DIR))
        restricted = TRUE;
    // Takes the current folder out of the older search order too.
    if (::SetDllDirectoryA(""))
        restricted = TRUE;
    return restricted;
}

LANGID CTessarinApp::ChooseDefaultLanguage()
{
    LANGID language = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE
                          ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)
                          : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    SetResourceLanguage(language);
    return language;
}

int CTessarinApp::AskSwitchLanguage()
{
    int answer = AfxMessageBox(IDS_SWITCH_TO_ENGLISH, MB_YESNOCANCEL | MB_ICONQUESTION);
    LANGID language = 0;
    if (answer == IDYES)
        language = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    else if (answer == IDNO)
        language = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    if (language != 0) {
        // The system does not pick resources by the thread locale, so the resource
        // language is set as well: strings, menus and dialogs follow the answer.
        ::SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
        SetResourceLanguage(language);
    }
    return answer;
}

LONG CTessarinApp::DeleteSettingsTree(LPCTSTR subKey)
{
    AfxMessageBox(IDS_CANCEL_DOCKING_LAYOUT, MB_OK | MB_ICONINFORMATION);
    LONG result = ::RegDeleteTreeA(HKEY_CURRENT_USER, subKey);
    // A tree that does not exist is what the deletion wanted: no message for it.
    if (result != ERROR_SUCCESS && result != kBadPathName && result != ERROR_FILE_NOT_FOUND) {
        AfxMessageBox(SystemErrorText(static_cast<DWORD>(result)), MB_OK);
    }
    return result;
}

void CTessarinApp::SetPrintDefaults()
{
    for (int& margin : m_printMargins)
        margin = 10;
    LoadResourceString(IDS_PRINT_FONT_FACE, m_printFontFace);
    m_printFontSize = 30;
    for (int& flag : m_printFlags)
        flag = 1;
    const int values[4] = {10, 350, 350, 40};
    for (int i = 0; i < 4; ++i)
        m_printValues[i] = values[i];
}

BOOL CTessarinApp::CheckColorDepth(int bitsPerPixel)
{
    if (bitsPerPixel >= 16)
        return TRUE;
    AfxMessageBox(IDS_SCREEN_MODE_UNSUPPORTED, MB_OK);
    return FALSE;
}

CString CTessarinApp::GetBuiltInWorkspaceText()
{
    struct Frame {
        const char* name;
        const char* placement;
        const char* layer;
        const char* keys;  // "key value;key value..."
    };
    static const Frame kFrames[] = {
        {"CharacterFrame0", "0:1:-1:-1:-1:-1:312:40:857:604", "4",
         "View0.Grid 1;View0.Mag 2;View0.Scroll 0,0"},
        {"ScreenFrame0", "0:1:-1:-1:-1:-1:145:59:707:641", "3", "View0.Grid 1;View0.Mag 2;View0.Scroll 0,0"},
        {"CellFrame0", "0:1:-1:-1:-1:-1:310:280:887:737", "5",
         "PaneWidth0 150;PaneWidth1 403;PaneWidth2 0;TreeWidth 93;List.Scroll 0,0;List.Cursor 0,0;"
         "List.HeaderWidth 64,256;View.Grid 1;View.Mag 4;View.Scroll 832,320;Tree.Scroll 0,0;Tree.Cursor 0,0;"
         "Tree.HeaderWidth 30,30,32,32,25,30,20,33,20,60,38,30,21,33,35,20"},
        {"CellAnimeFrame0", "0:1:-1:-1:-1:-1:-6:109:782:566", "0",
         "ColumnSize0 231;ColumnSize1 129;ColumnSize2 386;AnimeList.Scroll 0,0;AnimeList.Cursor 0,0;"
         "AnimeList.HeaderWidth 59,34,100;AnimeView.Scroll 0,0;AnimeView.Cursor 0,0;"
         "AnimeView.HeaderWidth 43,37,40,40,40,40,40,100;Anime.Grid 0;Anime.Mag 4;Anime.Scroll 832,320"},
        {"MultiCellFrame0", "0:1:-1:-1:-1:-1:413:432:1163:889", "2",
         "PaneWidth0 166;PaneWidth1 150;PaneWidth2 403;PaneWidth3 0;InfoWidth 123;CellList.Scroll 0,0;"
         "CellList.Cursor 0,0;CellList.HeaderWidth 58,191;List.Scroll 0,0;List.Cursor 0,0;"
         "List.HeaderWidth 64,256;View.Grid 1;View.Mag 4;View.Scroll 832,320;Info.Scroll 0,0;"
         "Info.Cursor 0,0;Info.HeaderWidth 60,30,32,32,42"},
        {"MultiCellAnimeFrame0", "0:1:-1:-1:-1:-1:46:470:833:927", "1",
         "ColumnSize0 231;ColumnSize1 128;ColumnSize2 386;AnimeList.Scroll 0,0;AnimeList.Cursor 2,0;"
         "AnimeList.HeaderWidth 58,36,100;AnimeView.Scroll 0,0;AnimeView.Cursor 0,0;"
         "AnimeView.HeaderWidth 47,32,40,40,40,40,40,100;Anime.Grid 0;Anime.Mag 4;Anime.Scroll 832,320"},
    };
    CString text;
    auto addLine = [&text](const CString& key, const CString& value) {
        text += key + "\t=\t" + value + "\r\n";
    };
    for (const Frame& frame : kFrames) {
        CString prefix = CString("Default.") + frame.name + ".";
        addLine(prefix + "WindowPlacement", frame.placement);
        addLine(prefix + "LayerID", frame.layer);
        const char* p = frame.keys;
        while (*p != '\0') {
            const char* end = p;
            while (*end != '\0' && *end != ';')
                ++end;
            CString item(p, (int)(end - p));
            int space = item.Find(' ');
            addLine(prefix + item.Mid(0, space), item.Mid(space + 1));
            p = *end == ';' ? end + 1 : end;
        }
    }
    return text;
}

BOOL CTessarinApp::LoadWorkspaceList(LPCTSTR path)
{
    m_workspaceList.RemoveAll();
    BOOL fromFile = path != nullptr && *path != '\0' && m_workspaceList.ReadFile(path);
    if (!fromFile) {
        m_workspaceList.RemoveAll();  // nothing of a file read half-way stays
        m_workspaceList.ReadText(GetBuiltInWorkspaceText());
    }
    m_workspaceList.RemoveOtherLines();
    return fromFile;
}

void CTessarinApp::RegisterDocTemplates()
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CSceneDocManager;
    AddDocTemplates();
    // The icon numbering is fixed by the ids in this order, whichever templates exist.
    if (CSceneDocManager* manager = GetSceneDocManager()) {
        static const UINT kIds[] = {129, 130, 131, 151, 295, 181, 292, 128, 293};
        for (UINT id : kIds)
            manager->RegisterTemplateIcon(id);
    }
    m_pPaletteTemplate = m_openDocuments.GetTemplateOfKind(kindPalette);
    m_pCharacterTemplate = m_openDocuments.GetTemplateOfKind(kindCharacter);
    m_pScreenTemplate = m_openDocuments.GetTemplateOfKind(kindScreen);
    m_pCellTemplate = m_openDocuments.GetTemplateOfKind(kindCell);
    m_pMultiCellTemplate = m_openDocuments.GetTemplateOfKind(kindMultiCell);
    m_pPreviewTemplate = m_openDocuments.GetTemplateOfKind(kindPreview);
    m_pSceneTemplate = m_openDocuments.GetTemplateOfKind(kindScene);
}

// The start-up runs the steps below in this order. Settings are read only after the
// single-instance check (a second copy must not touch them) and before the main frame,
// whose layout and tools come from them; the command line is handled once the frame
// exists, and the last project is opened only when the command line named no file.
BOOL CTessarinApp::InitInstance()
{
    TraceStartupStep("start");
    RestrictDllSearch();
    ChooseDefaultLanguage();
    // Every setting lives under HKCU\Software\MORVANTA\Tessarin.
    SetRegistryKey(kCompanyKey);
    if (IsKeyHeldAtStart(VK_MENU))
        AskSwitchLanguage();
    if (!InitializeSystemServices() || !TakeSingleInstance())
        return FALSE;
    TraceStartupStep("system services");
    LoadStartSettings();
    TraceStartupStep("settings");
    FindHelpFile();
    RegisterDocTemplates();
    LoadPatternBitmaps();
    if (!CheckDesktopColorDepth())
        return FALSE;
    LoadWorkspaceList(GetProgramFolder() + "workspace.dat");
    TraceStartupStep("templates and workspaces");
    if (!CreateMainFrame())
        return FALSE;
    TraceStartupStep("main frame");
    StartRunning();
    OpenCommandLineFile();
    // The shell reaches a running copy through its DDE server from the moment it shows.
    EnableShellDdeOpen();
    TraceStartupStep("running");
    ShowMainFrame();
    TraceStartupStep("shown");
    // The file types change nothing on the screen: they are registered once the window
    // has shown and painted.
    RegisterFileTypes();
    TraceStartupStep("file types");
    ReopenLastProject();
    TraceStartupStep("project");
    return TRUE;
}

BOOL CTessarinApp::InitializeSystemServices()
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (!CWinApp::InitInstance())
        return FALSE;
    if (FAILED(::OleInitialize(nullptr))) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    m_oleInitialized = TRUE;
    return TRUE;
}

namespace {

// One trace line per hand-over attempt, so a second copy's ending can be told apart.
void TraceHandOverResult(HandOverResult result)
{
    static const char* const names[] = {"nothing", "too long", "no block", "no window", "refused", "sent"};
    const char* name =
        result >= 0 && result < static_cast<int>(sizeof names / sizeof names[0]) ? names[result] : "?";
    TraceStartupStep((std::string("hand-over: ") + name).c_str());
}

}  // namespace

BOOL CTessarinApp::TakeSingleInstance()
{
    // One copy at a time: a second one hands its file to the first and ends.
    m_instanceGuard = std::make_unique<CSingleInstanceGuard>();
    if (m_instanceGuard->Acquire())
        return TRUE;
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // A first copy that is closing (its window refuses the file or is already gone) would
    // lose the file: wait for it to end and become the first copy.
    for (int attempt = 0; attempt < kHandOverAttempts; ++attempt) {
        const HandOverResult result = HandFileToRunningCopy(cmdInfo.m_strFileName, kHandOverWindowWait);
        TraceHandOverResult(result);
        if (result != HandOverRefused && result != HandOverNoWindow)
            return FALSE;
        if (m_instanceGuard->WaitToAcquire(kHandOverMutexWait)) {
            TraceStartupStep("hand-over: became the first copy");
            return TRUE;
        }
    }
    TraceStartupStep("hand-over: gave up");
    return FALSE;
}

void CTessarinApp::LoadStartSettings()
{
    // Shift held: the stored settings are deleted and the defaults stay.
    m_shiftAtStart = IsKeyHeldAtStart(VK_SHIFT);
    if (m_shiftAtStart)
        DeleteSettingsTree(kSettingsTree);
    SetPrintDefaults();
    LoadStdProfileSettings(16);
    if (!m_shiftAtStart) {
        LoadSettings();
        // The stored project is opened only at the end of the start, and only when the
        // command line named no file; until then no project is open.
        m_project.SetLastFolder(m_projectDirectory);
        m_projectDirectory.Empty();
    }
}

void CTessarinApp::FindHelpFile()
{
    // The help file lies beside the program; the search is made from the program folder
    // and the current directory is put back afterwards.
    CString program = GetProgramFolder();
    char previous[MAX_PATH] = "";
    DWORD kept = ::GetCurrentDirectoryA(MAX_PATH, previous);
    CString helpName;
    ReplaceExtension(helpName, CString(m_pszExeName) + ".exe", ".chm", nullptr);
    CString helpPath;
    if (!program.IsEmpty() && ::SetCurrentDirectoryA(program) &&
        FindFileInFolderList(helpPath, "./", helpName, false)) {
        m_strHelpFilePath = helpPath;
        m_pszHelpFilePath = m_strHelpFilePath;
    }
    if (kept > 0 && kept < MAX_PATH)
        ::SetCurrentDirectoryA(previous);
}

void CTessarinApp::LoadPatternBitmaps()
{
    // Missing bitmaps leave the patterns empty.
    const UINT penIds[3] = {IDB_PATTERN_PEN1, IDB_PATTERN_PEN2, IDB_PATTERN_PEN3};
    for (int i = 0; i < 3; ++i)
        m_patternPenBitmaps[i].LoadBitmap(penIds[i]);
    m_patternBrushBitmaps[0].LoadBitmap(IDB_PATTERN_BRUSH1);
    m_patternBrushBitmaps[1].LoadBitmap(IDB_PATTERN_BRUSH2);
}

BOOL CTessarinApp::CheckDesktopColorDepth()
{
    HWND desktop = ::GetDesktopWindow();
    HDC dc = ::GetDC(desktop);
    int bits = dc != nullptr ? ::GetDeviceCaps(dc, BITSPIXEL) : 32;
    if (dc != nullptr)
        ::ReleaseDC(desktop, dc);
    return CheckColorDepth(bits);
}

BOOL CTessarinApp::CreateMainFrame()
{
    CMainFrame* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return FALSE;
    }
    m_pMainFrame = frame;
    m_pMainWnd = frame;
    return TRUE;
}

void CTessarinApp::StartRunning()
{
    // From here on settings are written at the end and broadcasts reach the windows.
    m_frameCreated = TRUE;
    StartAnimationTick();
    m_previewSession.EnableResend(TRUE);
    // The zoom tool bar shows the usual magnifications only (the frame built the records and
    // filled the bar when it was made; this leaves such a bar as it is).
    FillZoomToolbar();
    // The rotation bar belongs to the Image Rotate tool.
    m_pMainFrame->ShowRotateBar(m_tool == ID_TOOL_ROTATE);
    m_pMainFrame->UpdateRotateBar();
}

void CTessarinApp::OpenCommandLineFile()
{
    // A file named on the command line is opened; without one nothing is created.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen && !cmdInfo.m_strFileName.IsEmpty()) {
        m_cmdLineFile = TRUE;
        OpenProjectOfStartScene(cmdInfo.m_strFileName);
        m_cmdLineFileOpened = ProcessShellCommand(cmdInfo);
    }
}

void CTessarinApp::OpenProjectOfStartScene(const CString& file)
{
    // A scene opens only inside its project. One named at the start that lies in the
    // project a plain start reopens opens in that project, as it would after a plain start,
    // instead of asking for a project first.
    const CString path = ExpandFullPath(file);
    if (!m_project.GetFolder().IsEmpty() || GetExtensionOfPath(path).CompareNoCase(".zsn") != 0 ||
        !CProject::IsInFolder(path, m_project.GetLastFolder()))
        return;
    OpenProjectFolder(m_project.GetLastFolder(), FALSE);
}

void CTessarinApp::ShowMainFrame()
{
    m_pMainFrame->DragAcceptFiles();
    m_pMainFrame->ShowWindow(m_nCmdShow);
    m_pMainFrame->UpdateWindow();
}

void CTessarinApp::RegisterFileTypes()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->RegisterShellFileTypes(FALSE);
    // The older file types open through the DDE server.
    for (const char* extension : {".kcg", ".kcl", ".kob", ".ksc"})
        RegisterShellExtension(extension);
}

void CTessarinApp::ReopenLastProject()
{
    // A file named on the command line keeps the last project closed, even when the file
    // could not be opened.
    if (!m_cmdLineFile && m_project.GetFolder().IsEmpty() && !m_project.GetLastFolder().IsEmpty())
        OpenProjectFolder(m_project.GetLastFolder(), TRUE);
}
