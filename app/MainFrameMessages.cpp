// CMainFrame: the rotation bar, the preview re-run (WM_APP), dropped files and folders,
// the help call and the remembered editor view.
#include "app/MainFrame.h"

#include "preview/PreviewDetailView.h"
#include "preview/PreviewLink.h"
#include "app/TessarinApp.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/resource.h"

#include <shellapi.h>

#include <vector>

namespace {
void SleepWait(DWORD milliseconds) { ::Sleep(milliseconds); }

CMainFrame::WaitFunction g_previewRerunWait = &SleepWait;
}  // namespace

// --- Rotation bar -----------------------------------------------------------------------------

BOOL CMainFrame::CreateRotateBar()
{
    if (!m_rotateBar.Create(this, IDD_ROTATE_BAR, CBRS_TOP | CBRS_SIZE_FIXED | CBRS_TOOLTIPS | CBRS_FLYBY,
                            ID_VIEW_ROTATE_BAR))
        return FALSE;
    m_rotateBar.EnableDocking(0);
    m_rotateBar.InitControls();
    CString caption;
    caption.LoadString(IDS_ROTATION_ANGLE);
    m_rotateBar.SetWindowText(caption);
    ShowControlBar(&m_rotateBar, FALSE, FALSE);
    return TRUE;
}

BOOL CMainFrame::MakeRotateBar()
{
    if (!CreateRotateBar())
        return FALSE;
    // Once the program runs, the bar shows the angle it kept while it waited (the selections
    // have it already); before, the start writes it, as into a bar made with the frame.
    CTessarinApp* app = GetTessarinApp();
    if (app != nullptr && app->m_frameCreated)
        m_rotateBar.ShowAngleQuietly();
    FloatControlBar(&m_rotateBar, CPoint(300, 100));
    return TRUE;
}

BOOL CMainFrame::EnsureRotateBar()
{
    MakeWaitingBar(ID_VIEW_ROTATE_BAR);
    return m_rotateBar.m_hWnd != nullptr;
}

void CMainFrame::ShowRotateBar(BOOL show)
{
    // A bar that waits is hidden already.
    if (!show && IsBarWaiting(ID_VIEW_ROTATE_BAR))
        return;
    if (!EnsureRotateBar())
        return;
    BOOL visible = (m_rotateBar.GetStyle() & WS_VISIBLE) != 0;
    if ((show != FALSE) != (visible != FALSE))
        ShowControlBar(&m_rotateBar, show, FALSE);
}

void CMainFrame::UpdateRotateBar()
{
    // A bar made later shows the kept angle when it is made.
    if (!IsBarWaiting(ID_VIEW_ROTATE_BAR))
        m_rotateBar.ShowAngle();
}

void CMainFrame::SetRotateAngle(int angle)
{
    EnsureRotateBar();
    m_rotateBar.SetAngle(angle);
}

int CMainFrame::GetRotateAngle()
{
    EnsureRotateBar();
    return m_rotateBar.GetAngle();
}

CRotateDlgBar& CMainFrame::GetRotateBar()
{
    EnsureRotateBar();
    return m_rotateBar;
}

// --- Preview re-run ---------------------------------------------------------------------------

void CMainFrame::SetPreviewRerunWait(WaitFunction wait)
{
    g_previewRerunWait = wait != nullptr ? wait : &SleepWait;
}

LRESULT CMainFrame::OnRerunPreview(WPARAM, LPARAM)
{
    CTessarinApp* app = GetTessarinApp();
    // Once a run made this window the one the viewer tells, the setup view hears of the banks
    // through it: it shows which the other tool took before the question of the refit comes.
    if (CPreviewDetailView* setup = app != nullptr ? app->FindPreviewSetupView(FALSE) : nullptr)
        setup->RefreshBankUsage();
    CPreviewLink* link = app != nullptr ? app->GetPreviewSession().GetLink() : nullptr;
    if (link == nullptr || !link->IsTransferActive())
        return 0;
    if (!link->StopAndReset()) {
        AfxMessageBox(IDS_PREVIEW_RERUN_FAILED, MB_OK);
        return 0;
    }
    // The viewer needs a moment after the reset before it takes a new run.
    g_previewRerunWait(kPreviewRerunDelay);
    app->GetPreviewSession().UpdateVramShareMode();
    if (link->FitToShareMode())
        link->StartPreview(0, 0);
    return 0;
}

// --- Dropped files and folders ------------------------------------------------------------------

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    std::vector<CString> files;
    std::vector<CString> folders;
    UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = ::DragQueryFileA(hDropInfo, i, nullptr, 0);
        if (length == 0)
            continue;
        std::vector<char> name(length + 1, '\0');
        if (::DragQueryFileA(hDropInfo, i, name.data(), length + 1) == 0)
            continue;
        // A name whose status cannot be read is neither a file nor a folder.
        DWORD attributes = ::GetFileAttributesA(name.data());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            continue;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            folders.push_back(CString(name.data()));
        else
            files.push_back(CString(name.data()));
    }
    ::DragFinish(hDropInfo);

    CTessarinApp* app = GetTessarinApp();
    if (!folders.empty()) {
        if (!files.empty())
            AfxMessageBox(IDS_DROP_FILES_AND_FOLDERS, MB_OK | MB_ICONERROR);
        else if (folders.size() > 1)
            AfxMessageBox(IDS_DROP_SEVERAL_FOLDERS, MB_OK | MB_ICONERROR);
        else if (app != nullptr)
            app->OpenProjectFolder(folders.front(), TRUE);
        return;
    }
    // With Shift held the BMP import questions are asked once for all the files.
    bool batch = app != nullptr && ::GetKeyState(VK_SHIFT) < 0;
    if (batch)
        app->BeginBmpBatchImport();
    for (const CString& file : files) {
        // An earlier file's opening may have moved or removed a later one.
        DWORD attributes = ::GetFileAttributesA(file);
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            OpenExternalFile(file);
    }
    if (batch)
        app->EndBmpBatchImport();
}

// --- Help -------------------------------------------------------------------------------------

void CMainFrame::WinHelp(DWORD_PTR, UINT)
{
    CWaitCursor wait;
    OpenApplicationHelp();
}

// --- Editor views -----------------------------------------------------------------------------

CView* CMainFrame::GetLastEditView() const
{
    if (m_pLastEditView == nullptr)
        return nullptr;
    CWinApp* app = AfxGetApp();
    CDocManager* manager = app != nullptr ? app->m_pDocManager : nullptr;
    if (manager == nullptr)
        return nullptr;
    // The pointer is only compared, never followed, until it is found among the live views.
    POSITION templatePos = manager->GetFirstDocTemplatePosition();
    while (templatePos != nullptr) {
        CDocTemplate* tmpl = manager->GetNextDocTemplate(templatePos);
        if (tmpl == nullptr)
            continue;
        POSITION docPos = tmpl->GetFirstDocPosition();
        while (docPos != nullptr) {
            CDocument* doc = tmpl->GetNextDoc(docPos);
            if (doc == nullptr)
                continue;
            POSITION viewPos = doc->GetFirstViewPosition();
            while (viewPos != nullptr) {
                CView* view = doc->GetNextView(viewPos);
                if (view == m_pLastEditView)
                    return ::IsWindow(view->GetSafeHwnd()) ? view : nullptr;
            }
        }
    }
    return nullptr;
}

// --- Colour palette windows -------------------------------------------------------------------

int CMainFrame::GetColorPaletteWindowId(const CView* view) const
{
    if (view == nullptr)
        return 0;
    for (int id : {ID_VIEW_COLOR_PALETTE1, ID_VIEW_COLOR_PALETTE2})
        if (GetMadeDockingView(id) == view)
            return id;
    return 0;
}

CView* CMainFrame::GetColorPaletteView(int dockingWindowId, BOOL useCurrent)
{
    if (useCurrent) {
        CTessarinApp* app = GetTessarinApp();
        dockingWindowId = app != nullptr ? GetColorPaletteWindowId(app->GetCurrentColorPaletteView(TRUE)) : 0;
    }
    if (dockingWindowId != ID_VIEW_COLOR_PALETTE1 && dockingWindowId != ID_VIEW_COLOR_PALETTE2)
        return nullptr;
    return GetDockingView(dockingWindowId);
}

void CMainFrame::ShowCurrentColorPaletteWindow()
{
    CTessarinApp* app = GetTessarinApp();
    // The remembered window is shown even when hidden: showing it is the point.
    CView* current = app != nullptr ? app->GetCurrentColorPaletteView(FALSE) : nullptr;
    int id = GetColorPaletteWindowId(current);
    ShowDockingWindow(id != 0 ? id : ID_VIEW_COLOR_PALETTE1);
}
