// CDockFrame: the small frame of one docking window. It holds the window's view (id
// 0xE900), the window's own menu (loaded from its resource id) and the docking window
// record it belongs to. Clicking into it activates its frame context; the document
// machinery's destroy only detaches a tool window's view from a closing document.
// Tool-window frames of the editors derive from it and call its creation handler first.
#pragma once

#include "platform/Platform.h"
#include "platform/Frame.h"

#include <windows.h>

class CDockWindowInfo;

class CDockFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CDockFrame)
public:
    CDockFrame();
    // Destroys the own menu.
    ~CDockFrame() override;

    // Records the docking window the frame belongs to.
    void SetDockingWindow(CDockWindowInfo* window) { m_pDockingWindow = window; }
    // The docking window, or nullptr.
    CDockWindowInfo* GetDockingWindow() const { return m_pDockingWindow; }
    // Destroys the previous own menu and loads menu resource nID as the own menu (none
    // when there is no such menu).
    void LoadOwnMenu(UINT nID);
    // The own menu, or nullptr.
    HMENU GetOwnMenu() const { return m_hOwnMenu; }

    // The windows the frame holds around its view (bars, boxes) are made with the frame,
    // or, when set before the frame is created, only by EnsureContents: a window whose view
    // is made late makes them with the view, so that a window nobody shows costs none.
    void SetContentsDeferred(BOOL deferred) { m_bContentsDeferred = deferred; }
    // Makes the contents once; TRUE when they are there (also when made before).
    BOOL EnsureContents();
    // TRUE once the contents are made.
    BOOL HasContents() const { return m_bContentsMade; }

    // A tool window's view attached to a document is only detached from it and the frame
    // stays; otherwise the docking window is closed. Always TRUE.
    BOOL DestroyWindow() override;
    // Destroys the window itself (the docking window record uses it).
    BOOL DestroyFrameWindow();
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Tells the docking window that frame and view are gone, then deletes the frame.
    void PostNcDestroy() override;

protected:
    // The windows of the frame besides its view, made once (EnsureContents); FALSE when
    // they cannot be made. The docking frame itself has none.
    virtual BOOL MakeContents() { return TRUE; }
    // Makes the contents unless they are deferred; -1 when they cannot be made.
    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnMouseActivateMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    HMENU m_hOwnMenu = nullptr;
    CDockWindowInfo* m_pDockingWindow = nullptr;
    BOOL m_bContentsDeferred = FALSE;
    BOOL m_bContentsMade = FALSE;
};
