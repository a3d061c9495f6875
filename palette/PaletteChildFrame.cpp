// CPaletteChildFrame: a child frame that stays hidden; activating it selects its palette
// document in the colour palette windows.
#include "PaletteChildFrame.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "platform/WinApp.h"
#include "palette/ColorPaletteView.h"
#include "palette/PalDoc.h"
#include "platform/View.h"

IMPLEMENT_DYNCREATE(CPaletteChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CPaletteChildFrame, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CPaletteChildFrame::CPaletteChildFrame() = default;

void CPaletteChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (bActivate && frame != nullptr && pDeactivateWnd != nullptr && pDeactivateWnd != this &&
        ::IsWindowVisible(pDeactivateWnd->GetSafeHwnd())) {
        if (frame->MDIGetActive() != nullptr)
            ::SendMessageA(frame->m_hWndMDIClient, WM_MDINEXT, 0, 0);
        ShowWindow(SW_HIDE);
        // The activation went on: the window now active has set its menu and title.
        if (frame->MDIGetActive() != this) {
            Default();
            return;
        }
    }
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

BOOL CPaletteChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    // Never shown, so never maximised either.
    cs.style &= ~(WS_VISIBLE | WS_MAXIMIZE);
    return TRUE;
}

void CPaletteChildFrame::ActivateFrame(int nCmdShow)
{
    (void)nCmdShow;  // the frame itself is never shown
    // A scene activates the frames of its documents while it opens them: the windows then
    // show what the scene left them showing, not each document in turn.
    const COpenDocumentRegistry* documents = EditorDocuments();
    if (documents != nullptr && documents->IsLoadingScene())
        return;
    CView* view = GetActiveView();
    CDocument* doc = view != nullptr ? view->GetDocument() : GetActiveDocument();
    auto* palette = dynamic_cast<CPalDoc*>(doc);
    if (palette == nullptr)
        return;
    IEditorShell* shell = EditorShell();
    CView* provider = shell != nullptr ? shell->GetCurrentColorPaletteView(FALSE) : nullptr;

    int shownId = 0;
    for (int id : {FirstColorPaletteViewId, SecondColorPaletteViewId}) {
        auto* paletteView = dynamic_cast<CColorPaletteView*>(GetPaletteDocViews(id));
        if (paletteView == nullptr)
            continue;
        paletteView->SelectPaletteDocByPath(palette->GetPathName());
        if (paletteView == provider)
            shownId = id;
    }
    IMainWindowServices* main = EditorMainWindow();
    if (shownId != 0 && main != nullptr && main->IsDockingWindowVisible(shownId))
        main->ShowDockingWindow(shownId);
}
