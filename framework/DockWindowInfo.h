// CDockWindowInfo: the record of one docking window of the docking main frame: its ids,
// the run-time classes of its document, view and frame, the windows created for it, its
// caption template ("%PATHNAME%", "%FILENAME%", "%MODIFY%", "%RESOURCE%") and the frame
// context whose tab page it is. The main frame's registry owns the records
// (CMDIDockFrameWnd::RegisterDockingWindow); a record keeps its document, frame and view
// while it moves between frame contexts.
#pragma once

#include "platform/Platform.h"
#include "platform/CmdTarget.h"
#include "platform/String.h"

#include <functional>
#include <windows.h>

class CDocument;
class CView;
class CFrameWnd;
class CDockFrame;
class CDockFrameWndContext;
class CDockFrameSite;
class CWnd;

class CDockWindowInfo : public CObject
{
    DECLARE_DYNAMIC(CDockWindowInfo)
public:
    // A record without windows; frameClass nullptr stands for CDockFrame. The caption
    // template is "%RESOURCE%"; both flags are false.
    CDockWindowInfo(int dockingWindowId, UINT resourceId, CRuntimeClass* documentClass,
                    CRuntimeClass* viewClass, CRuntimeClass* frameClass);
    // Destroys the frame window (and with it the view) when it still exists and leaves the
    // frame context; an auto-deleting document goes with its last view.
    ~CDockWindowInfo() override;
    CDockWindowInfo(const CDockWindowInfo&) = delete;
    CDockWindowInfo& operator=(const CDockWindowInfo&) = delete;

    // Creates the document (when a document class is given), the frame (a child of parent,
    // nullptr: of the main window, titled "Invisible_DockingFrame") and the view (id 0xE900
    // inside the frame). FALSE when the frame or the view cannot be created; nothing
    // half-made is kept.
    virtual BOOL Create(CWnd* parent = nullptr);

    // Windows made later: set before registering, the record is registered without any
    // window and its frame context makes them (MakeWindows) when it first needs them, so
    // that a hidden window nobody shows costs nothing at start. Only for a deferred view
    // without a document of its own.
    void SetWindowsDeferred(BOOL deferred) { m_bWindowsDeferred = deferred; }
    // TRUE while the windows wait to be made.
    BOOL AreWindowsPending() const { return m_bWindowsDeferred && m_pFrame == nullptr; }
    // Makes the windows that wait, as Create does (frame a child of parent); TRUE when there
    // is nothing to make.
    BOOL MakeWindows(CWnd* parent);

    // A deferred view: set before Create, Create makes the frame but leaves the view to the
    // first EnsureView (the frame context calls it when it shows the window),
    // so that a window nobody shows costs no view. FALSE (the default) makes it at once, and
    // so does a record that makes its own document.
    void SetViewDeferred(BOOL deferred) { m_bViewDeferred = deferred; }
    // A pending view held back: while held, its frame context leaves it unmade when it shows
    // the window (which then shows its frame alone); EnsureView still makes it.
    void HoldView(BOOL held) { m_bViewHeld = held; }
    BOOL IsViewHeld() const { return m_bViewHeld; }
    // TRUE while the frame exists and its deferred view has not been made yet.
    BOOL IsViewPending() const
    {
        return m_pView == nullptr && m_bViewDeferred && (m_pFrame != nullptr || AreWindowsPending());
    }
    // Makes a pending view as Create would have, hands it to the view-made handler, gives it
    // its first update (without activating it) and hands it over again. TRUE when the view
    // exists afterwards, also when it was made before; FALSE without a frame or when the view
    // could not be made (the frame stays empty and a later call tries again).
    BOOL EnsureView();
    // Called with a deferred view once it is made: before its first update (updated FALSE:
    // the owner sets it up) and after it (updated TRUE: the owner gives it what the view
    // keeps of its own); an empty handler does nothing.
    void SetViewMadeHandler(std::function<void(CView*, BOOL updated)> handler)
    {
        m_viewMade = std::move(handler);
    }

    // Sets the caption template and has the frame context refresh its captions.
    void SetCaptionTemplate(LPCTSTR captionTemplate);
    // The caption template.
    const CString& GetCaptionTemplate() const { return m_strCaptionTemplate; }
    // The caption: the template expanded for the document and the resource string.
    CString ExpandCaption() const;
    // The expansion itself: with a document, "%PATHNAME%" becomes pathName, "%FILENAME%"
    // the part after its last '\' or '/', "%MODIFY%" " *" when modified, else nothing;
    // with resourceText not null "%RESOURCE%" becomes it (otherwise it stays as it is).
    static CString ExpandCaptionTemplate(LPCTSTR captionTemplate, BOOL hasDocument, LPCTSTR pathName,
                                         BOOL modified, LPCTSTR resourceText);

    // Makes the frame's own menu the main window's frame menu when it differs from the
    // current one and redraws the menu bar. Nothing without an own menu.
    void InstallMenu();
    // Hides the window (tool windows) or, when close-destroys, asks to save the modified
    // document and destroys window, document and record. FALSE when the user cancels the
    // save question; then nothing changes. The record may be deleted when TRUE is returned
    // for a close-destroys window: do not touch it afterwards.
    BOOL Close();
    // The view's command routing when the view has a window; FALSE otherwise.
    BOOL RouteCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Closing destroys (TRUE) or hides (FALSE) the window.
    void SetCloseDestroys(BOOL closeDestroys) { m_bCloseDestroys = closeDestroys; }
    // The close-destroys flag.
    BOOL GetCloseDestroys() const { return m_bCloseDestroys; }
    // TRUE once the window got its first initial update.
    BOOL IsInitiallyUpdated() const { return m_bInitiallyUpdated; }
    // Sets the first-update mark.
    void SetInitiallyUpdated(BOOL updated) { m_bInitiallyUpdated = updated; }

    // The document (nullptr when none).
    CDocument* GetDocument() const { return m_pDocument; }
    // Sets the document shown (the registrant's own document); the record does not own it.
    void SetDocument(CDocument* document) { m_pDocument = document; }
    // The view, nullptr before Create or after the window was destroyed.
    CView* GetView() const { return m_pView; }
    // The frame, nullptr before Create or after the window was destroyed.
    CDockFrame* GetFrame() const { return m_pFrame; }
    // The frame context whose page the window is, or nullptr.
    CDockFrameWndContext* GetFrameContext() const { return m_pFrameContext; }
    // Set by the frame context when the window becomes or stops being its page.
    void SetFrameContext(CDockFrameWndContext* context) { m_pFrameContext = context; }
    // The resource id (string for "%RESOURCE%", own menu, new bar title).
    UINT GetResourceId() const { return m_nResourceId; }
    // The docking-window id.
    int GetDockingWindowId() const { return m_nDockingWindowId; }
    // The run-time classes given at registration (the frame class is never null).
    CRuntimeClass* GetDocumentClass() const { return m_pDocumentClass; }
    CRuntimeClass* GetViewClass() const { return m_pViewClass; }
    CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }

    // Forgets frame and view (their windows are gone); the frame calls it when destroyed.
    void ForgetWindows();

private:
    // Destroys the frame window and forgets frame and view.
    void DestroyWindows();
    // Makes the view of the frame (id 0xE900) and joins it to joinTo (when not nullptr);
    // FALSE when it could not be made.
    BOOL CreateView(CDocument* joinTo);
    // The steps of Close. A window that close-destroys: the save question, then window,
    // document and record go (FALSE when the user cancels).
    BOOL CloseAndDestroy(CDockFrameSite* site);
    // The only page of its frame context: the frame context hides, and an ordinary
    // document window (if one is visible) takes the activation back.
    void HideWithFrameContext(CDockFrameSite* site);
    // One page of several: it moves into a new hidden docking frame context and the frame
    // context it leaves stays active. FALSE when no frame context can be made.
    BOOL MoveIntoHiddenFrameContext(CDockFrameSite* site);

    int m_nDockingWindowId;
    UINT m_nResourceId;
    CRuntimeClass* m_pDocumentClass;
    CRuntimeClass* m_pViewClass;
    CRuntimeClass* m_pFrameClass;
    CDocument* m_pDocument = nullptr;
    CView* m_pView = nullptr;
    CDockFrame* m_pFrame = nullptr;
    CString m_strCaptionTemplate;
    CDockFrameWndContext* m_pFrameContext = nullptr;
    BOOL m_bCloseDestroys = FALSE;
    BOOL m_bInitiallyUpdated = FALSE;
    BOOL m_bViewDeferred = FALSE;
    BOOL m_bViewHeld = FALSE;
    BOOL m_bWindowsDeferred = FALSE;
    std::function<void(CView*, BOOL)> m_viewMade;
};
