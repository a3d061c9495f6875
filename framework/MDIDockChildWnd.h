// The MDI children of the docking main frame: CMDIDockChildWnd hosts a frame context's
// tab view in state MDI child (a CDockFrameHost of kind hostMDIChild: closing it closes the
// selected page, commands go to the selected page's frame first); CMDIDockEventChildWnd is
// the invisible 1 x 1 MDI child that keeps the active and the last active frame context.
#pragma once

#include "platform/Platform.h"
#include "platform/Frame.h"
#include "framework/DockFrameHost.h"

#include <windows.h>

class CDockFrameWndContext;
class CDockWindowInfo;
class CView;

class CMDIDockChildWnd : public CMDIChildWnd, public CDockFrameHost
{
    DECLARE_DYNCREATE(CMDIDockChildWnd)
public:
    CMDIDockChildWnd();
    // Makes its frame context forget it.
    ~CMDIDockChildWnd() override;

    // Points the host at its frame context.
    void SetFrameContext(CDockFrameWndContext* context) { m_pFrameContext = context; }

    // --- CDockFrameHost ------------------------------------------------------------------------
    // The host kind (see CDockFrameHost).
    int GetHostKind() const override { return hostMDIChild; }
    // The frame context it hosts, or nullptr.
    CDockFrameWndContext* GetFrameContext() const override { return m_pFrameContext; }
    // The frame context no longer has this MDI child.
    void ForgetFrameContext() override { m_pFrameContext = nullptr; }
    // The window itself.
    CWnd* GetHostWnd() const override { return const_cast<CMDIDockChildWnd*>(this); }
    // The window text.
    void SetHostCaption(LPCTSTR caption) override { SetWindowText(caption); }
    // This MDI child.
    CMDIDockChildWnd* AsMDIChild() override { return this; }

    // The frame context's selected page, or nullptr.
    virtual CDockWindowInfo* GetDockingWindow() const;
    // That page's view, or nullptr.
    virtual CView* GetDockingView() const;

    // The selected page's document when there is a selected page, else the platform's.
    CDocument* GetActiveDocument() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The selected page's frame first (only an answer of 1 ends it), then the platform's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnMDIActivateMessage(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcRButtonDownMessage(WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Stores the window placement in the frame context.
    void StorePlacement();

    CDockFrameWndContext* m_pFrameContext = nullptr;
};

class CMDIDockEventChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CMDIDockEventChildWnd)
public:
    CMDIDockEventChildWnd();

    // Sets the active frame context (the main frame's SetActiveFrameContext decides).
    void SetActiveFrameContext(CDockFrameWndContext* context) { m_pActive = context; }
    void SetLastFrameContext(CDockFrameWndContext* context) { m_pLast = context; }
    CDockFrameWndContext* GetActiveFrameContext() const { return m_pActive; }
    CDockFrameWndContext* GetLastFrameContext() const { return m_pLast; }
    // Forgets context wherever it is kept (it is being destroyed).
    void ForgetFrameContext(const CDockFrameWndContext* context);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    void OnClose();
    DECLARE_MESSAGE_MAP()

    CDockFrameWndContext* m_pActive = nullptr;
    CDockFrameWndContext* m_pLast = nullptr;
};
