// The help call of windows and frames, and the start of the help viewer.
#include "platform/Help.h"

#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "res/FrameworkIds.h"

#include <shellapi.h>

#include <utility>

namespace {
HelpOpener& Opener()
{
    static HelpOpener opener;
    return opener;
}

// ShellExecute reports success with a value above 32.
bool Started(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }
}  // namespace

BOOL OpenHelpFile(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    if (Started(::ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL)))
        return TRUE;
    // No program registered for the file type: the system's help program takes the path.
    CString quoted;
    quoted.Format("\"%s\"", path);
    return Started(::ShellExecuteA(nullptr, "open", "hh.exe", quoted, nullptr, SW_SHOWNORMAL)) ? TRUE : FALSE;
}

HelpOpener SetHelpOpener(HelpOpener opener)
{
    HelpOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

BOOL OpenApplicationHelp()
{
    CWinApp* app = AfxGetApp();
    LPCTSTR path = app != nullptr ? app->m_pszHelpFilePath : nullptr;
    BOOL started = FALSE;
    if (path != nullptr && *path != '\0')
        started = Opener() ? Opener()(path) : OpenHelpFile(path);
    if (!started)
        AfxMessageBox(IDS_FW_HELP_FAILED, MB_OK | MB_ICONEXCLAMATION);
    return started;
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    (void)dwData;
    (void)nCmd;
    OpenApplicationHelp();
}

void CFrameWnd::OnHelpFinder() { WinHelp(0, HELP_FINDER); }

void CFrameWnd::OnHelp() { WinHelp(0, HELP_CONTEXT); }

void CFrameWnd::OnContextHelp() { WinHelp(0, HELP_CONTEXT); }

void CFrameWnd::OnHelpIndex() { WinHelp(0, HELP_INDEX); }
