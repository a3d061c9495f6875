// The record of one docking window: creation of its windows, caption, own menu, closing.
#include "framework/DockWindowInfo.h"

#include "framework/DockFrame.h"
#include "framework/DockFrameSite.h"
#include "framework/DockFrameWndContext.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/OpenEditEnd.h"
#include "platform/View.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CDockWindowInfo, CObject)

namespace {

// Replaces every occurrence of what in text by with.
void ReplaceAll(CString& text, const char* what, const char* with) { text.Replace(what, with); }

// The main window as the docking family's site, or nullptr when it is no docking main frame.
CDockFrameSite* DockSite() { return dynamic_cast<CDockFrameSite*>(AfxGetMainWnd()); }

}  // namespace

CDockWindowInfo::CDockWindowInfo(int dockingWindowId, UINT resourceId, CRuntimeClass* documentClass,
                                 CRuntimeClass* viewClass, CRuntimeClass* frameClass)
    : m_nDockingWindowId(dockingWindowId), m_nResourceId(resourceId), m_pDocumentClass(documentClass),
      m_pViewClass(viewClass), m_pFrameClass(frameClass != nullptr ? frameClass : RUNTIME_CLASS(CDockFrame)),
      m_strCaptionTemplate("%RESOURCE%")
{}

CDockWindowInfo::~CDockWindowInfo()
{
    if (m_pFrameContext != nullptr)
        m_pFrameContext->RemovePage(this);
    DestroyWindows();
}

void CDockWindowInfo::ForgetWindows()
{
    m_pFrame = nullptr;
    m_pView = nullptr;
}

void CDockWindowInfo::DestroyWindows()
{
    CDockFrame* frame = m_pFrame;
    ForgetWindows();
    if (frame != nullptr) {
        frame->SetDockingWindow(nullptr);
        if (frame->GetSafeHwnd() != nullptr)
            frame->DestroyFrameWindow();  // the frame and view delete themselves
        else
            delete frame;
    }
}

BOOL CDockWindowInfo::MakeWindows(CWnd* parent)
{
    if (!AreWindowsPending())
        return TRUE;
    m_bWindowsDeferred = FALSE;
    return Create(parent);
}

BOOL CDockWindowInfo::Create(CWnd* parent)
{
    CDocument* createdDocument = nullptr;
    if (m_pDocumentClass != nullptr) {
        CObject* object = m_pDocumentClass->CreateObject();
        createdDocument = DYNAMIC_DOWNCAST(CDocument, object);
        if (createdDocument == nullptr) {
            delete object;
            return FALSE;
        }
        createdDocument->m_bAutoDelete = TRUE;
        m_pDocument = createdDocument;
    }
    // A failure below must not leave a document nobody shows or owns.
    auto dropDocument = [&]() {
        if (createdDocument != nullptr) {
            if (m_pDocument == createdDocument)
                m_pDocument = nullptr;
            delete createdDocument;
        }
    };

    CObject* frameObject = m_pFrameClass->CreateObject();
    CDockFrame* frame = DYNAMIC_DOWNCAST(CDockFrame, frameObject);
    if (frame == nullptr) {
        delete frameObject;
        dropDocument();
        return FALSE;
    }
    // A view made late brings the frame's bars and boxes with it.
    const BOOL viewDeferred = m_bViewDeferred && createdDocument == nullptr;
    frame->SetContentsDeferred(viewDeferred);
    if (!frame->Create(nullptr, "Invisible_DockingFrame", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100),
                       parent != nullptr ? parent : AfxGetMainWnd(), nullptr, WS_EX_WINDOWEDGE, nullptr)) {
        delete frame;  // a window that failed in its creation leaves its object to us
        dropDocument();
        return FALSE;
    }
    m_pFrame = frame;
    frame->SetDockingWindow(this);
    frame->LoadOwnMenu(m_nResourceId);

    // A record that makes its own document makes its view with it (a document without a view
    // would have nobody to delete it).
    if (viewDeferred)
        return TRUE;
    if (!CreateView(createdDocument)) {
        DestroyWindows();
        dropDocument();
        return FALSE;
    }
    return TRUE;
}

BOOL CDockWindowInfo::CreateView(CDocument* joinTo)
{
    if (!m_pFrame->EnsureContents())
        return FALSE;
    CObject* viewObject = m_pViewClass != nullptr ? m_pViewClass->CreateObject() : nullptr;
    CView* view = DYNAMIC_DOWNCAST(CView, viewObject);
    if (view == nullptr ||
        !view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), m_pFrame, AFX_IDW_PANE_FIRST, nullptr)) {
        delete viewObject;
        return FALSE;
    }
    m_pView = view;
    if (joinTo != nullptr)
        joinTo->AddView(view);
    m_pFrame->SetActiveView(view, FALSE);
    return TRUE;
}

BOOL CDockWindowInfo::EnsureView()
{
    if (m_pView != nullptr)
        return TRUE;
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr || !CreateView(nullptr))
        return FALSE;
    // The frame has its size already: the view takes its place in it now.
    m_pFrame->RecalcLayout();
    if (m_viewMade)
        m_viewMade(m_pView, FALSE);
    // The first update a window made at once gets from its frame context when it is first
    // shown or hidden.
    if (!m_bInitiallyUpdated && m_pView != nullptr && m_pFrame != nullptr) {
        m_bInitiallyUpdated = TRUE;
        // Not activated: a view made while the user works elsewhere must not take the focus
        // or the properties pane; showing the window activates it.
        m_pFrame->InitialUpdateFrame(m_pDocument, FALSE);
        if (m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr)
            m_pView->ShowWindow(SW_SHOW);
    }
    if (m_viewMade && m_pView != nullptr)
        m_viewMade(m_pView, TRUE);
    return m_pView != nullptr;
}

void CDockWindowInfo::SetCaptionTemplate(LPCTSTR captionTemplate)
{
    m_strCaptionTemplate = captionTemplate != nullptr ? captionTemplate : "";
    if (m_pFrameContext != nullptr)
        m_pFrameContext->UpdateCaptions();
}

CString CDockWindowInfo::ExpandCaptionTemplate(LPCTSTR captionTemplate, BOOL hasDocument, LPCTSTR pathName,
                                               BOOL modified, LPCTSTR resourceText)
{
    CString caption = captionTemplate != nullptr ? captionTemplate : "";
    if (hasDocument) {
        CString path = pathName != nullptr ? pathName : "";
        // The file name is what follows the last separator; a multibyte trail byte can equal
        // '\' so the scan walks whole characters.
        int nameStart = 0;
        for (int i = 0; i < path.GetLength();) {
            unsigned char c = (unsigned char)path[i];
            if (c == '\\' || c == '/') {
                nameStart = i + 1;
                ++i;
            } else if (::IsDBCSLeadByte(c) && i + 1 < path.GetLength()) {
                i += 2;
            } else {
                ++i;
            }
        }
        const CString fileName = path.Mid(nameStart);
        // The file name first: a path that itself contains "%FILENAME%" must stay as it is.
        ReplaceAll(caption, "%FILENAME%", fileName);
        ReplaceAll(caption, "%MODIFY%", modified ? " *" : "");
        ReplaceAll(caption, "%PATHNAME%", path);
    }
    if (resourceText != nullptr)
        ReplaceAll(caption, "%RESOURCE%", resourceText);
    return caption;
}

CString CDockWindowInfo::ExpandCaption() const
{
    CString resourceText;
    const BOOL hasResource = resourceText.LoadString(m_nResourceId);
    CString path;
    BOOL modified = FALSE;
    if (m_pDocument != nullptr) {
        path = m_pDocument->GetPathName();
        modified = m_pDocument->IsModified();
    }
    return ExpandCaptionTemplate(m_strCaptionTemplate, m_pDocument != nullptr, path, modified,
                                 hasResource ? (LPCTSTR)resourceText : nullptr);
}

void CDockWindowInfo::InstallMenu()
{
    if (m_pFrame == nullptr || m_pFrame->GetOwnMenu() == nullptr)
        return;
    CDockFrameSite* site = DockSite();
    CMDIFrameWnd* main = site != nullptr ? site->GetDockFrame() : nullptr;
    if (main == nullptr || main->m_hWndMDIClient == nullptr)
        return;
    HMENU own = m_pFrame->GetOwnMenu();
    if (::GetMenu(main->m_hWnd) == own)
        return;
    ::SendMessageA(main->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)own, 0);
    main->DrawMenuBar();
}

BOOL CDockWindowInfo::RouteCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pView == nullptr || m_pView->GetSafeHwnd() == nullptr)
        return FALSE;
    return m_pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDockWindowInfo::Close()
{
    CDockFrameSite* site = DockSite();
    CDockFrameWndContext* context = m_pFrameContext;
    if (site == nullptr)
        return FALSE;
    if (context != nullptr && site->GetActiveFrameContext() == context)
        site->SetActiveFrameContext(nullptr);

    if (m_bCloseDestroys)
        return CloseAndDestroy(site);  // the record may be gone
    if (context == nullptr || context->GetPageCount() < 2)
        HideWithFrameContext(site);
    else if (!MoveIntoHiddenFrameContext(site))
        return FALSE;
    site->StoreDockedBarSizes();
    return TRUE;
}

BOOL CDockWindowInfo::CloseAndDestroy(CDockFrameSite* site)
{
    // The question's message loop may close the document: it stays until the question returns.
    CDocument::CKeepAlive keepDocument(m_pDocument);
    // A value still open in an edit is a change the close must know of.
    if (!EndOpenEdit()) {
        site->StoreDockedBarSizes();
        return FALSE;
    }
    if (m_pDocument != nullptr && m_pDocument->IsModified() && !m_pDocument->SaveModified()) {
        site->StoreDockedBarSizes();
        return FALSE;
    }
    if (m_pFrameContext != nullptr)
        m_pFrameContext->RemovePage(this);
    DestroyWindows();
    // The record goes last: nothing of this object may be used after this point.
    site->UnregisterDockingWindow(this);
    site->RemoveEmptyFrameContexts();
    site->StoreDockedBarSizes();
    return TRUE;
}

void CDockWindowInfo::HideWithFrameContext(CDockFrameSite* site)
{
    CMDIFrameWnd* main = site->GetDockFrame();
    main->SetFocus();
    if (m_pFrameContext != nullptr)
        m_pFrameContext->Show(FALSE);
    BOOL maximized = FALSE;
    CMDIChildWnd* active = main->MDIGetActive(&maximized);
    if (active == nullptr || site->IsDockingMDIChild(active)) {
        site->SetActiveFrameContext(nullptr);
        return;
    }
    // An ordinary document window takes the activation back.
    for (HWND child = ::GetWindow(main->m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        if (wnd == nullptr || !wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            break;
        if (::IsWindowVisible(child)) {
            main->MDIActivate(wnd);
            break;
        }
    }
}

BOOL CDockWindowInfo::MoveIntoHiddenFrameContext(CDockFrameSite* site)
{
    CDockFrameWndContext* context = m_pFrameContext;
    CDockFrameWndContext* split = site->CreateFrameContext(0);
    if (split == nullptr)
        return FALSE;
    split->CopyLayoutFrom(context);
    split->AddPage(this);
    split->ChangeState(CDockFrameWndContext::stateDocking);
    site->GetDockFrame()->SetFocus();
    context->Activate(nullptr);
    return TRUE;
}
