// CWinApp: the application object, its message loop with idle processing, the profile
// and recent-file forwarding, and command-line parsing.
#include "platform/WinApp.h"
#include "platform/ControlBar.h"
#include "platform/Frame.h"
#include "platform/DocManager.h"
#include "platform/FloatingMenuKeys.h"
#include "platform/Profile.h"
#include "platform/RecentFileList.h"
#include "platform/Wnd.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Ties the program together through one object, which the constructor records in g_app for the
// free functions. SetStartupInfo supplies the command line that ParseCommandLine splits and feeds
// to a CCommandLineInfo, and ProcessShellCommand acts on the result. Run then alternates between
// idle passes and emptying the message queue, offering each message to PreTranslateMessage before
// it is dispatched. Exceptions are caught around each message and each idle pass, so a failing
// handler does not end the loop. WM_QUIT leads to ExitInstance, which saves the recent files
// through the profile store the object owns.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
// Set by the constructor and cleared by the destructor; the functions below cope with null, so
// they may be called when no application object exists.
CWinApp* g_app = nullptr;

// The entry point lives in its own object file (AppMain.cpp); this reference links it
// into every program that has an application object.
__attribute__((used)) int(WINAPI* const g_entryPoint)(HINSTANCE, HINSTANCE, LPSTR, int) = &WinMain;
}  // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->GetMainWnd() : nullptr; }

HINSTANCE AfxGetInstanceHandle()
{
    // Before SetStartupInfo has run, or without an application object, the module handle of the
    // running executable is the answer.
    if (g_app != nullptr && g_app->m_hInstance != nullptr)
        return g_app->m_hInstance;
    return ::GetModuleHandleA(nullptr);
}

LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : nullptr; }

// ---------------------------------------------------------------------------
// CCommandLineInfo

CCommandLineInfo::CCommandLineInfo() = default;
CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    // Comes after the parameter is stored, so that the last one counts in the final decisions.
    ParseLast(bLast);
}

// Takes the flag without its leading slash or dash and compares it without regard to case. An
// unknown flag is ignored.
void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
    if (lstrcmpiA(pszParam, "pt") == 0) {
        m_nShellCommand = FilePrintTo;
        m_nPrintToArgs = 3;
    } else if (lstrcmpiA(pszParam, "p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (lstrcmpiA(pszParam, "dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (lstrcmpiA(pszParam, "Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    } else if (lstrcmpiA(pszParam, "Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (lstrcmpiA(pszParam, "Unregister") == 0 || lstrcmpiA(pszParam, "Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (lstrcmpiA(pszParam, "Register") == 0 || lstrcmpiA(pszParam, "Regserver") == 0) {
        m_nShellCommand = AppRegister;
    }
}

// The first plain argument is the file name. Later ones matter only after /pt and are dropped
// otherwise. For "/pt a.txt P D O" the counter runs 3, 2, 1, so P becomes the printer, D the
// driver and O the port; a fourth would find it at 0.
void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        return;
    }
    // The arguments after "/pt file": printer, driver, port.
    if (m_nShellCommand == FilePrintTo && m_nPrintToArgs > 0) {
        if (m_nPrintToArgs == 3)
            m_strPrinterName = pszParam;
        else if (m_nPrintToArgs == 2)
            m_strDriverName = pszParam;
        else
            m_strPortName = pszParam;
        --m_nPrintToArgs;
    }
}

// The decisions wait for the last parameter because a flag may follow the file name: "a.txt /p"
// must remain FilePrint, while "a.txt" with the command still at FileNew turns into FileOpen.
void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    // Must precede the embedding test: a file name given together with /Automation is opened, and
    // FileNothing replaces FileNew only when there is no file.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    if (m_bRunEmbedded || m_bRunAutomated) {
        m_bShowSplash = FALSE;
        // Started by another program: it asks for what it wants, no new document.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileNothing;
    }
}

// ---------------------------------------------------------------------------
// CWinApp

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // Without a name both members stay unset, and SetStartupInfo takes the name from the
    // executable.
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
        // The pointer refers to the text of m_strAppName, so whoever changes the string must set
        // the pointer again. The other pairs of m_str and m_psz members follow the same rule.
        m_pszAppName = m_strAppName;
    }
    g_app = this;
    m_pProfileStore = new CProfileStore;
}

// Frees the helpers without writing anything: the recent files are saved earlier, by ExitInstance.
CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    delete m_pProfileStore;
    m_pProfileStore = nullptr;
    delete m_pDocManager;
    m_pDocManager = nullptr;
    // A later application object may have taken the global over; its entry is left alone.
    if (g_app == this)
        g_app = nullptr;
}

// Derives the names from the path of the module: C:\App\tool.exe gives the executable name "tool"
// and the help file C:\App\tool.chm.
void CWinApp::SetStartupInfo(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow)
{
    m_hInstance = hInstance;
    m_strCmdLine = lpCmdLine ? lpCmdLine : "";
    // Points into m_strCmdLine, which therefore must stay unchanged while the command line is in
    // use.
    m_lpCmdLine = const_cast<LPTSTR>(m_strCmdLine.GetString());
    m_nCmdShow = nCmdShow;
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(hInstance, path, sizeof path);
    std::string full = path;
    size_t slash = full.find_last_of("\\/");
    std::string file = slash == std::string::npos ? full : full.substr(slash + 1);
    // Looked for in the file name alone, so that a dot in a folder name is not taken for the start
    // of an extension.
    size_t dot = file.find_last_of('.');
    m_strExeName = (dot == std::string::npos ? file : file.substr(0, dot)).c_str();
    m_pszExeName = m_strExeName;
    // A name passed to the constructor has priority over the executable's.
    if (m_pszAppName == nullptr) {
        m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
    // Cuts the extension off the full path. For C:\App\tool.exe the sizes are 15 and 8 and the dot
    // is at 4, so 15 - (8 - 4) = 11 characters remain.
    std::string help =
        (dot == std::string::npos ? full : full.substr(0, full.size() - (file.size() - dot))) + ".chm";
    m_strHelpFilePath = help.c_str();
    m_pszHelpFilePath = m_strHelpFilePath;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    // Run calls this straight after fetching WM_QUIT, so wParam is the exit code given to
    // PostQuitMessage.
    return (int)m_msgCur.wParam;
}

CWnd* CWinApp::GetMainWnd() { return m_pMainWnd; }

// Tells Run whether the message just handled may have changed something that idle work has to
// show; FALSE leaves the idle state as it is.
BOOL CWinApp::IsIdleMessage(MSG* pMsg)
{
    // Repeated mouse moves at the same place, paints and the caret blink would otherwise
    // restart idle work for nothing.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (pMsg->pt.x == m_ptLastMouseMove.x && pMsg->pt.y == m_ptLastMouseMove.y)
            return FALSE;
        m_ptLastMouseMove = pMsg->pt;
        return TRUE;
    }
    // A timer that only watches the pointer changes no command state: a bar's check whether
    // the mouse left it (while the system cannot tell the bar) and a tip's own timers tick
    // while the pointer is on a button, and would otherwise bring the idle work back several
    // times a second.
    if (pMsg->message == WM_TIMER && pMsg->hwnd != nullptr) {
        // The timer number alone proves nothing, since another window may use the same one; the
        // window must also be a control bar.
        if (pMsg->wParam == CControlBar::FlyByTimerId &&
            dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(pMsg->hwnd)) != nullptr)
            return FALSE;
        char className[32] = {};
        ::GetClassNameA(pMsg->hwnd, className, sizeof className);
        if (lstrcmpiA(className, TOOLTIPS_CLASSA) == 0)
            return FALSE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

// TRUE means the message is dealt with, and PumpMessage then neither translates nor dispatches it.
// The order of the attempts matters, as the first one to take the message ends the search.
BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // A message posted to the thread has no window, so dispatching it would reach no window
    // procedure; it is looked up in the application's own message map.
    if (pMsg->hwnd == nullptr) {
        const MessageMapEntry* entry =
            FindEntry(GetMessageMap(), MessageEntryKind::ThreadMessage, pMsg->message, 0, 0);
        if (entry != nullptr) {
            MessageCall call;
            call.message = pMsg->message;
            call.wParam = pMsg->wParam;
            call.lParam = pMsg->lParam;
            entry->thunk(this, call);
            return TRUE;
        }
        return FALSE;
    }
    HWND mainWnd = m_pMainWnd->GetSafeHwnd();
    // Before the floating window's dialogs, which would hand the key to the floating window
    // and its missing menu.
    if (RouteFloatingMenuKey(mainWnd, *pMsg))
        return TRUE;
    if (CWnd::WalkPreTranslateTree(mainWnd, pMsg))
        return TRUE;
    // A window outside the main window (a modeless pop-up) still gets the main frame's
    // accelerators.
    if (mainWnd != nullptr && pMsg->hwnd != mainWnd && !::IsChild(mainWnd, pMsg->hwnd)) {
        CWnd* main = CWnd::FromHandlePermanent(mainWnd);
        if (main != nullptr && main->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

// Waits for one message and handles it. FALSE means that WM_QUIT was fetched.
BOOL CWinApp::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // An exception must not travel out of the loop. The failing message counts as handled, and
    // pumping goes on.
    try {
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessageA(&m_msgCur);
        }
    } catch (CException* e) {
        CWnd::ReportHandlerException(e);
    } catch (...) {
        CWnd::ReportUnknownHandlerException();
    }
    return TRUE;
}

// Idle work has two turns. Count 0 refreshes the command state and returns TRUE to ask for another
// turn; count 1 drops the temporary wrappers and returns FALSE. Higher counts do nothing.
BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // Menus and bars show the state of the commands as it is now.
        CWnd* main = m_pMainWnd;
        if (main != nullptr && main->m_hWnd != nullptr && main->IsWindowVisible()) {
            // The main window is not among its own descendants, so it gets the message separately.
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else if (lCount == 1) {
        // Code must not keep a pointer to a temporary wrapper past this point, as the object
        // behind it is gone.
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
    }
    return lCount < 1;
}

// Does idle work until a message waits or OnIdle has no more to do, and returns the count to
// continue with. Starting at 0 with an empty queue, it runs turns 0 and 1 and returns 2.
LONG CWinApp::RunIdle(LONG lCount)
{
    // A local structure, so that peeking does not overwrite m_msgCur, which a caller further up
    // may still be using.
    MSG msg;
    while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // Stays FALSE when OnIdle throws, which ends the pass instead of repeating the failure.
        BOOL more = FALSE;
        try {
            more = OnIdle(lCount++);
        } catch (CException* e) {
            CWnd::ReportHandlerException(e);
        } catch (...) {
            CWnd::ReportUnknownHandlerException();
        }
        if (!more)
            break;
    }
    return lCount;
}

int CWinApp::Run()
{
    LONG idleCount = 0;
    // Starts as TRUE so that the commands are brought up to date before the first message arrives.
    BOOL idle = TRUE;
    for (;;) {
        // The waiting message is only looked at; PumpMessage fetches it below.
        while (idle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            BOOL more = FALSE;
            try {
                more = OnIdle(idleCount++);
            } catch (CException* e) {
                CWnd::ReportHandlerException(e);
            } catch (...) {
                CWnd::ReportUnknownHandlerException();
            }
            if (!more)
                idle = FALSE;
        }
        // The body runs at least once. With idle work finished and the queue empty, PumpMessage
        // waits in GetMessage and uses no processor time. The loop then empties the queue before
        // idle work gets another chance.
        do {
            if (!PumpMessage())
                return ExitInstance();
            // A message that changes nothing leaves idle FALSE, so the program goes back to
            // waiting. Any other restarts the idle turns from 0.
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // With an owner the product below is 0, and the box disables that owner. Without one it is
    // MB_TASKMODAL, which disables the top-level windows of the thread instead.
    CWnd* owner = CWnd::GetSafeOwner(nullptr);
    // Keep the program's windows from taking input while the box is up.
    return ::MessageBoxA(owner->GetSafeHwnd(), lpszPrompt ? lpszPrompt : "", m_pszAppName ? m_pszAppName : "",
                         nType | MB_TASKMODAL * (owner == nullptr));
}

// Reports the exception and picks the result the window procedure returns in place of the
// handler's.
LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    CWnd::ReportHandlerException(e);
    if (pMsg == nullptr)
        return 0;
    // -1 makes the system destroy the half-built window and fail its creation.
    if (pMsg->message == WM_CREATE)
        return -1;
    // The failed handler may have left the area invalid. The system would then send WM_PAINT again
    // and again, each time with a new report.
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

// --- Profile --------------------------------------------------------------------

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    // A profile name set earlier is kept. Otherwise the application name is used, so that name has
    // to be known before this call.
    if (m_strProfileName.IsEmpty())
        m_strProfileName = m_pszAppName ? m_pszAppName : "";
    m_pszProfileName = m_strProfileName;
    m_pProfileStore->SetRegistryKey(m_pszRegistryKey, m_pszProfileName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    LoadResourceString(nIDRegistryKey, key);
    SetRegistryKey(key.GetString());
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return m_pProfileStore->GetProfileInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return m_pProfileStore->WriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return m_pProfileStore->GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return m_pProfileStore->WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    return m_pProfileStore->GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    return m_pProfileStore->WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

CProfileStore& CWinApp::GetProfileStore() { return *m_pProfileStore; }

// --- Recent files -------------------------------------------------------------------

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // A second call replaces the list. A size of 0 leaves none, which the methods below accept.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", (int)nMaxMRU);
    // Reads from the store as it is set up now, so SetRegistryKey belongs before this call.
    m_pRecentFileList->ReadList(*m_pProfileStore);
}

void CWinApp::SaveStdProfileSettings()
{
    // Without a registry key the list lasts just for this run and is not written.
    if (m_pRecentFileList != nullptr && m_pProfileStore->HasRegistryKey())
        m_pRecentFileList->WriteList(*m_pProfileStore);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr && lpszPathName != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

// FALSE means the ID stands for no usable entry and the command is not handled. TRUE means it was
// handled, even if the file could not be opened.
BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr || nID < ID_FILE_MRU_FIRST || nID > ID_FILE_MRU_LAST)
        return FALSE;
    // The IDs are consecutive: ID_FILE_MRU_FIRST is entry 0, the next one entry 1.
    const int index = (int)(nID - ID_FILE_MRU_FIRST);
    if (index >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[index].IsEmpty())
        return FALSE;
    // A copy: opening moves the entry to the front of the list.
    const CString path = (*m_pRecentFileList)[index];
    if (OpenDocumentFile(path) == nullptr) {
        // The entry may have moved while the open reported its failure: remove it by name.
        for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
            if ((*m_pRecentFileList)[i].CompareNoCase(path) == 0) {
                m_pRecentFileList->Remove(i);
                // Removing changes the list being walked, so the search stops at the first match.
                break;
            }
        }
    }
    return TRUE;
}

// --- Command line ---------------------------------------------------------------------

namespace {

// Splits a command line the way the C run-time does: blanks separate, quotes group,
// backslashes before a quote escape it.
std::vector<std::string> SplitCommandLine(const char* line)
{
    std::vector<std::string> args;
    if (line == nullptr)
        return args;
    const char* p = line;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == '\0')
            break;
        std::string arg;
        bool quoted = false;
        // A blank ends the argument only outside quotes: "a b" in quotes followed by c gives the
        // two arguments a b and c.
        while (*p != '\0' && (quoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '\\') {
                // The meaning of a run of backslashes depends on what follows it, so the whole run
                // is counted first.
                size_t slashes = 0;
                while (*p == '\\') {
                    ++slashes;
                    ++p;
                }
                if (*p == '"') {
                    // Two backslashes before a quote stand for one. With 3 of them, one backslash
                    // and a literal quote are added; with 2, one backslash is added and the quote
                    // is left to open or close a group on the next turn.
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        arg += '"';
                        ++p;
                    }
                } else {
                    // Not followed by a quote, as in C:\dir, they are kept as they are.
                    arg.append(slashes, '\\');
                }
                // Back to the loop's test, because the run may have ended at a blank or at the end
                // of the line.
                continue;
            }
            if (*p == '"') {
                // Inside a group a doubled quote is a literal one and the group stays open: "a""b"
                // gives a"b.
                if (quoted && p[1] == '"') {
                    arg += '"';
                    p += 2;
                    continue;
                }
                quoted = !quoted;
                ++p;
                continue;
            }
            // A double-byte character's trail byte may look like a blank or a backslash.
            if (::IsDBCSLeadByte((BYTE)*p) && p[1] != '\0') {
                // Copies the lead byte; the line after the block copies the trail byte without
                // examining it.
                arg += *p++;
            }
            arg += *p++;
        }
        // A pair of quotes with nothing between them still counts and adds an empty argument.
        args.push_back(arg);
    }
    return args;
}

}  // namespace

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    std::vector<std::string> args = SplitCommandLine(m_lpCmdLine);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        BOOL last = i + 1 == args.size();
        // Tests for empty first, since an empty quoted argument has no first character. The quotes
        // are gone by now, so a quoted argument that begins with a slash or dash is a flag too.
        if (!arg.empty() && (arg[0] == '/' || arg[0] == '-'))
            rCmdInfo.ParseParam(arg.c_str() + 1, TRUE, last);
        else
            rCmdInfo.ParseParam(arg.c_str(), FALSE, last);
    }
    if (args.empty())
        rCmdInfo.ParseParam("", TRUE, TRUE);  // lets ParseLast settle the defaults
}

// FALSE comes only from a document that could not be opened. The outcome of OnFileNew is not
// examined, and commands without a case of their own do nothing and return TRUE.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew: OnFileNew(); return TRUE;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        return OpenDocumentFile(rCmdInfo.m_strFileName.GetString()) != nullptr;
    case CCommandLineInfo::FileDDE:
        // The shell sends its request through DDE once the main window exists.
        if (m_pMainWnd != nullptr)
            m_nCmdShow = SW_HIDE;
        return TRUE;
    default: return TRUE;
    }
}

void CWinApp::OnAppExit()
{
    // Closing goes through the main window, so that its WM_CLOSE handling decides whether the
    // program ends. With no window to ask, the quit message is posted directly.
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
    else
        ::PostQuitMessage(0);
}

// The update handler is bound to the first recent-file item alone and hands the menu to the list
// as a whole. The range entry passes the chosen ID on, from which OnOpenRecentFile works out the
// index.
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()
