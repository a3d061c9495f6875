// CChrFrame: caption, layout keys and closing of the docking character window.
#include "ChrFrame.h"

#include "framework/AppHelpers.h"
#include "framework/CadScrollView.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockChildWnd.h"
#include "framework/MDIDockFrameWnd.h"
#include "framework/PropertyList.h"
#include "platform/WinApp.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CChrFrame, CMeasureFrame)

BEGIN_MESSAGE_MAP(CChrFrame, CMeasureFrame)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CChrFrame::CChrFrame() = default;

CChrFrame::~CChrFrame() = default;

void CChrFrame::OnUpdateFrameTitle(BOOL /*bAddToTitle*/)
{
    auto* main = DYNAMIC_DOWNCAST(CMDIDockFrameWnd, AfxGetMainWnd());
    if (main == nullptr)
        return;
    // A missing docking window or context skips only the captions; the main title below is still
    // refreshed, with TRUE whatever this frame was passed.
    if (CDockWindowInfo* window = main->FindDockingWindowByView(GetActiveView()))
        if (CDockFrameWndContext* context = window->GetFrameContext())
            context->UpdateCaptions();
    main->OnUpdateFrameTitle(TRUE);
}

void CChrFrame::SaveLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    if (lpszSection == nullptr || pList == nullptr)
        return;
    if (auto* host = DYNAMIC_DOWNCAST(CMDIDockChildWnd, GetParentFrame())) {
        WINDOWPLACEMENT wp;
        std::memset(&wp, 0, sizeof wp);
        // GetWindowPlacement requires the length to be set beforehand. When it fails, no placement
        // is written, but the view's keys still are.
        wp.length = sizeof wp;
        if (host->GetWindowPlacement(&wp))
            WriteWindowPlacement(lpszSection, "WindowPlacement", &wp, pList);
    }
    if (auto* view = DYNAMIC_DOWNCAST(CCadScrollView, GetActiveView())) {
        CString section;
        // Section "Chr" becomes "Chr.View0". LoadLayout builds the same name, so the two formats
        // must change together.
        section.Format("%s.View0", lpszSection);
        view->SaveLayout(section, pList);
    }
}

BOOL CChrFrame::LoadLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    // Only the view's keys are read here; the placement written by SaveLayout is not applied.
    auto* view = DYNAMIC_DOWNCAST(CCadScrollView, GetActiveView());
    if (view == nullptr || lpszSection == nullptr || pList == nullptr)
        return FALSE;
    CString section;
    section.Format("%s.View0", lpszSection);
    return view->LoadLayout(section, pList);
}

// Calls CFrameWnd directly, so a close handler in the immediate base CMeasureFrame would be
// bypassed.
void CChrFrame::OnClose() { CFrameWnd::OnClose(); }
