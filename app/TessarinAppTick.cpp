// CTessarinApp at run time and at the end: idle work, the animation tick and shut-down.
#include "app/TessarinApp.h"

#include "docbase/AnimationTicker.h"
#include "app/MainFrame.h"
#include "app/StartupTrace.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/View.h"

#include <ole2.h>

namespace {

// The hint that has character views finish pending renumberings and redraws.
const LPARAM kIdleHint = 25;

void UpdateDocumentsOf(CDocTemplate* pTemplate, LPARAM hint)
{
    if (pTemplate == nullptr)
        return;
    POSITION pos = pTemplate->GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* doc = pTemplate->GetNextDoc(pos);
        if (doc != nullptr)
            doc->UpdateAllViews(nullptr, hint);
    }
}

// The first animation view of every document of the template is driven.
void DriveFirstAnimationViews(CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr)
        return;
    POSITION pos = pTemplate->GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* doc = pTemplate->GetNextDoc(pos);
        if (doc == nullptr)
            continue;
        POSITION viewPos = doc->GetFirstViewPosition();
        while (viewPos != nullptr) {
            if (auto* target = dynamic_cast<CAnimationTickTarget*>(doc->GetNextView(viewPos))) {
                DriveAnimationTarget(*target);
                break;
            }
        }
    }
}

}  // namespace

BOOL CTessarinApp::OnIdle(LONG lCount)
{
    // A selection comes and goes with the user's input, after which the idle work runs.
    if (lCount == 0 && m_pMainFrame != nullptr)
        m_pMainFrame->UpdateOutlineTimer();
    // Once the start has painted, and whenever the main window came over them again: the
    // floating windows shown with the main window stay above it on the display, where the
    // user clicks them.
    if (lCount == 0 && m_pMainFrame != nullptr && m_frameCreated && m_pMainFrame->HasOwnedPopupBelow())
        m_pMainFrame->RaiseOwnedPopups();
    // The first idle moment comes once every window of the start has painted.
    if (m_pMainFrame != nullptr && m_frameCreated)
        m_pMainFrame->MakeViewsLeftForAfterStart();
    if (lCount == 1) {
        UpdateDocumentsOf(m_pCharacterTemplate, kIdleHint);
        UpdateDocumentsOf(m_pScreenTemplate, kIdleHint);
    }
    m_previewSession.OnIdle();
    return CWinApp::OnIdle(lCount);
}

BOOL CTessarinApp::IsIdleMessage(MSG* pMsg)
{
    if (pMsg != nullptr && CAnimationTicker::IsTickMessage(*pMsg))
        return FALSE;
    // Nor is the main frame's outline timer: stepping an outline changes no command state.
    if (pMsg != nullptr && pMsg->message == WM_TIMER && pMsg->wParam == CMainFrame::kOutlineTimer &&
        m_pMainWnd != nullptr && pMsg->hwnd == m_pMainWnd->GetSafeHwnd())
        return FALSE;
    return CWinApp::IsIdleMessage(pMsg);
}

BOOL CTessarinApp::StartAnimationTick()
{
    StopAnimationTick();
    if (m_ticker == nullptr)
        m_ticker = std::make_unique<CAnimationTicker>();
    return m_ticker->Start(16, [this]() { OnAnimationTick(); });
}

void CTessarinApp::StopAnimationTick()
{
    if (m_ticker != nullptr)
        m_ticker->Stop();
}

void CTessarinApp::OnAnimationTick()
{
    if (m_objOption[ObjPlayInactiveAnime]) {
        DriveFirstAnimationViews(m_pCellTemplate);
        DriveFirstAnimationViews(m_pMultiCellTemplate);
    } else if (m_pActiveAnimationTarget != nullptr) {
        DriveAnimationTarget(*m_pActiveAnimationTarget);
    }
}

void CTessarinApp::SetActiveAnimationView(CView* view, BOOL active)
{
    if (active) {
        m_pActiveAnimationView = view;
        m_pActiveAnimationTarget = dynamic_cast<CAnimationTickTarget*>(view);
    } else if (m_pActiveAnimationView == view) {
        m_pActiveAnimationView = nullptr;
        m_pActiveAnimationTarget = nullptr;
    }
}

void CTessarinApp::ForgetAnimationTarget(CAnimationTickTarget* target)
{
    if (target != nullptr && m_pActiveAnimationTarget == target) {
        m_pActiveAnimationView = nullptr;
        m_pActiveAnimationTarget = nullptr;
    }
}

int CTessarinApp::ExitInstance()
{
    m_exiting = TRUE;
    StopAnimationTick();
    DisableShellDdeOpen();
    m_patternBrushBitmaps[0].DeleteObject();
    m_patternBrushBitmaps[1].DeleteObject();
    // The preview target is let go.
    m_previewSession.End();
    TraceStartupStep("exit: preview let go");
    if (m_frameCreated)
        SaveSettings();
    TraceStartupStep("exit: settings saved");
    CloseProject();
    m_frameCreated = FALSE;
    int code = CWinApp::ExitInstance();
    if (m_oleInitialized) {
        ::OleUninitialize();
        m_oleInitialized = FALSE;
    }
    TraceStartupStep("exit: ended");
    return code;
}
