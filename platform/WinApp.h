// CWinApp: the program's one application object. The program defines one global object
// of a class derived from CWinApp; the layer's WinMain (AppMain.cpp) runs its
// InitInstance, Run (the message loop with idle processing) and ExitInstance, guarded
// against exceptions. Also here: the profile (forwarded to CProfileStore under
// HKCU\Software\<registry key>\<application>), the recent-file list, command-line parsing
// (CCommandLineInfo) and shell-command processing, and the global accessors.
//
// Idle processing: OnIdle(count) is called with a rising count while it returns TRUE and
// starts again at 0 after a message. The base OnIdle sends WM_IDLEUPDATECMDUI to the
// main window and its descendants at count 0 and frees temporary handle wrappers.
#pragma once

#include "platform/Platform.h"
#include "platform/CmdTarget.h"

#include <windows.h>

class CWnd;
class CDocument;
class CDocTemplate;
class CDocManager;
class CProfileStore;
class CRecentFileList;

// What the command line asks for.
class CCommandLineInfo : public CObject
{
public:
    CCommandLineInfo();
    ~CCommandLineInfo() override;

    // Called by ParseCommandLine for each argument: pszParam without its '/' or '-' when
    // bFlag, bLast for the final argument. The base understands /dde, /p, /pt (printer,
    // driver, port follow), /Automation, /Embedding, /Unregister and the first file name.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand = FileNew;
    CString m_strFileName;     // the document to open or print
    CString m_strPrinterName;  // for /pt
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(BOOL bLast);
    int m_nPrintToArgs = 0;  // arguments still expected after /pt
};

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // Registers this object as the application (only one may exist at a time).
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // --- State --------------------------------------------------------------------
    HINSTANCE m_hInstance = nullptr;               // the program module
    LPTSTR m_lpCmdLine = nullptr;                  // the command line after the program name
    int m_nCmdShow = SW_SHOWNORMAL;                // how the main window is first shown
    LPCTSTR m_pszAppName = nullptr;                // application name (profile key, captions)
    LPCTSTR m_pszExeName = nullptr;                // program file name without folder and extension
    LPCTSTR m_pszRegistryKey = nullptr;            // company key set by SetRegistryKey, or nullptr
    LPCTSTR m_pszProfileName = nullptr;            // application key under the company key
    LPCTSTR m_pszHelpFilePath = nullptr;           // full path of the help file
    CWnd* m_pMainWnd = nullptr;                    // the main window; closing it ends the loop
    CDocManager* m_pDocManager = nullptr;          // the document manager (owned; created on demand)
    CRecentFileList* m_pRecentFileList = nullptr;  // owned; created by LoadStdProfileSettings
    MSG m_msgCur = {};                             // the message being handled by the loop

    // --- Life cycle -------------------------------------------------------------------
    // Starts the program; FALSE ends it before the loop runs. The base returns TRUE.
    virtual BOOL InitInstance();
    // Ends the program; returns the exit code (the WM_QUIT code of the loop).
    virtual int ExitInstance();
    // The message loop with idle processing; returns ExitInstance()'s code.
    virtual int Run();
    // Idle work; return TRUE while more is wanted. Base: count 0 updates the main window's
    // command UI (WM_IDLEUPDATECMDUI to it and its descendants); count 1 frees temporary
    // wrappers. Returns TRUE for counts below 1.
    virtual BOOL OnIdle(LONG lCount);
    // Gets and dispatches one message; FALSE when it was WM_QUIT.
    virtual BOOL PumpMessage();
    // TRUE when pMsg should restart idle processing (not for repeated mouse moves,
    // WM_PAINT and the caret blink timer).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Thread messages go to ON_THREAD_MESSAGE entries of the application's map; window
    // messages go through the PreTranslateMessage chain of the target window and its
    // parents, then of the main window. TRUE when eaten.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Shows a message box for AfxMessageBox (caption: the application name); returns the
    // button chosen. Tests answer through the message-box hook, which comes first.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // The main window (m_pMainWnd).
    virtual CWnd* GetMainWnd();
    // Called when a handler lets an exception escape; the base reports it and goes on.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);

    // --- Profile (forwarded to CProfileStore) -----------------------------------------
    // Keeps the settings under HKCU\Software\<lpszRegistryKey>\<application name>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // Same with the company name from string resource nID.
    void SetRegistryKey(UINT nIDRegistryKey);
    // The number stored in section/entry, nDefault when missing.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    // Stores a number; FALSE on failure (also before SetRegistryKey).
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // The text stored in section/entry, the default (empty for nullptr) when missing.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // Stores a text (nullptr entry removes the section, nullptr value the entry).
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // Reads a binary value into a new[] block (*ppData, freed by the caller with delete[]);
    // FALSE when missing.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    // Stores nBytes of pData; FALSE on failure.
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // The profile store behind these calls.
    CProfileStore& GetProfileStore();

    // --- Recent files -----------------------------------------------------------------
    // Creates the recent-file list of nMaxMRU entries (0: none) and reads it from the
    // profile section "Recent File List", entries "File%d".
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Writes the recent-file list back to the profile (called by ExitInstance).
    void SaveStdProfileSettings();
    // Puts a path first in the recent-file list (nothing when there is no list).
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Menu update of the list's first command: one item per remembered file (the list's
    // UpdateMenu); without a list the item is greyed.
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    // Opens the file of recent-file command nID (ID_FILE_MRU_FIRST..ID_FILE_MRU_LAST); a file
    // that cannot be opened leaves the list. FALSE when the place is empty (not handled).
    BOOL OnOpenRecentFile(UINT nID);

    // --- Command line ---------------------------------------------------------------------
    // Splits the command line into arguments (quotes group) and feeds them to rCmdInfo.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Carries out what the command line asks: a new document (OnFileNew), opening
    // m_strFileName (OpenDocumentFile), or nothing. FALSE when opening failed.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // --- Documents (forwarded to the document manager) ----------------------------------
    // Adds a template to the document manager (created on first use).
    void AddDocTemplate(CDocTemplate* pTemplate);
    // Opens a document through the document manager; nullptr on failure or without one.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // Asks every document to save; FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    // Closes every document.
    void CloseAllDocuments(BOOL bEndSession);
    // Standard commands: new document (57600), open (57601), print setup (57606), exit (57665).
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    // Takes the module, command line and show command of the program's start, and sets the
    // program file name, the application name (the program file's
    // title when the constructor named none) and the help file path (<program>.chm).
    void SetStartupInfo(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);

    // Helpers of the loop, also used by modal loops of the layer.
    // Runs one round of idle processing: calls OnIdle while it returns TRUE and no message
    // is waiting. Returns the next count.
    LONG RunIdle(LONG lCount);

    DECLARE_MESSAGE_MAP()

protected:
    CProfileStore* m_pProfileStore = nullptr;  // owned
    CString m_strAppName;
    CString m_strExeName;
    CString m_strRegistryKey;
    CString m_strProfileName;
    CString m_strHelpFilePath;
    CString m_strCmdLine;
    POINT m_ptLastMouseMove = {-1, -1};  // to ignore repeated mouse moves as idle breakers
};

// The application object, or nullptr before it is constructed.
CWinApp* AfxGetApp();
// The application's main window, or nullptr.
CWnd* AfxGetMainWnd();
// The program module (the application's m_hInstance, else the process module).
HINSTANCE AfxGetInstanceHandle();
// The application name, or nullptr.
LPCTSTR AfxGetAppName();

// The layer's entry work: sets up the application from the WinMain arguments and runs it.
// Returns the exit code. Catches every exception (reported, exit code 1).
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
