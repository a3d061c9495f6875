// CPreviewDetailView: the form, its pages and tabs, the hooks of the pages, the commands and
// the context menu.
#include "preview/PreviewDetailView.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "framework/PopupMenus.h"
#include "framework/PropView.h"
#include "platform/CmdTarget.h"
#include "platform/DataExchange.h"
#include "platform/WinApp.h"
#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDetailEffectPage.h"
#include "preview/PreviewDetailRambankPage.h"
#include "preview/PreviewDetailWindowPage.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewEffectPageIds.h"
#include "res/PreviewRambankPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/PreviewWindowPageIds.h"
#include "res/resource.h"

// Hosts the preview setup form: four child dialogs under a tab control, a list of preview files
// and the commands that act on the current document. OnInitialUpdate makes the pages, attaches the
// Basis tab, picks a document and only then adds the other tabs. Stores and shows go out to the
// pages that have a window with one shared mask, from which a page takes its own sections. Most
// commands first commit edits still open in the pages, so that they act on what the user has
// typed. OnDestroy undoes the registrations with the document registry and the current document.
IMPLEMENT_DYNCREATE(CPreviewDetailView, CFormView)

BEGIN_MESSAGE_MAP(CPreviewDetailView, CFormView)
    ON_COMMAND(IDC_PREVIEW_SAVE, &CPreviewDetailView::OnSave)
    ON_COMMAND(IDC_PREVIEW_RUN, &CPreviewDetailView::OnPreview)
    ON_UPDATE_COMMAND_UI(IDC_PREVIEW_RUN, &CPreviewDetailView::OnUpdateNeedsDocument)
    ON_COMMAND(IDC_PREVIEW_FOLD, &CPreviewDetailView::OnFold)
    ON_COMMAND(IDC_PREVIEW_DETAIL_SETTINGS, &CPreviewDetailView::OnDetailSettings)
    ON_COMMAND(ID_PREVIEW_PREVIOUS_FILE, &CPreviewDetailView::OnPreviousFile)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_PREVIOUS_FILE, &CPreviewDetailView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_PREVIEW_NEXT_FILE, &CPreviewDetailView::OnNextFile)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_NEXT_FILE, &CPreviewDetailView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_PREVIEW_UPDATE_LINKS, &CPreviewDetailView::OnUpdateFileLinks)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_UPDATE_LINKS, &CPreviewDetailView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_PREVIEW_NEW, &CPreviewDetailView::OnNewPreview)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PREVIEW_TABS, &CPreviewDetailView::OnTabSelChange)
    ON_CBN_DROPDOWN(IDC_PREVIEW_FILE_COMBO, &CPreviewDetailView::OnFileComboDropDown)
    ON_CBN_CLOSEUP(IDC_PREVIEW_FILE_COMBO, &CPreviewDetailView::OnFileComboCloseUp)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_APP, &CPreviewDetailView::OnViewerNotice)
END_MESSAGE_MAP()

CPreviewDetailView::CPreviewDetailView() : CFormView(IDD_PREVIEW_DETAIL) {}

// The view owns the page objects. A page that could not be made is a null pointer, which delete
// accepts.
CPreviewDetailView::~CPreviewDetailView()
{
    delete m_basisPage;
    delete m_rambankPage;
    delete m_effectPage;
    delete m_windowPage;
}

void CPreviewDetailView::OnDestroy()
{
    // Only a listener that was added is removed; the flag is set at the end of OnInitialUpdate.
    if (m_listening)
        if (COpenDocumentRegistry* documents = EditorDocuments())
            documents->RemoveNoticeListener(this);
    m_listening = FALSE;
    // The document may have been closed before the view, so the pointer is looked up among the
    // open previews before it is used.
    if (m_currentDoc != nullptr && IsOpenPreviewDocument(m_currentDoc))
        m_currentDoc->RemoveView(this);
    // Cleared before the base runs, so that a hook called during the rest of the teardown finds no
    // document and returns.
    m_currentDoc = nullptr;
    CFormView::OnDestroy();
}

CPreviewDetail* CPreviewDetailView::GetCurrentDetail() const
{
    return m_currentDoc != nullptr ? &m_currentDoc->GetDetail() : nullptr;
}

// Null means a page that was not made or an index outside the tabs, such as the -1 that
// ShowCurrentPage passes when no tab is selected.
CPreviewDetailPage* CPreviewDetailView::GetPage(int index) const
{
    switch (index) {
    case PageBasis: return m_basisPage;
    case PageRambank: return m_rambankPage;
    case PageEffect: return m_effectPage;
    case PageWindow: return m_windowPage;
    default: return nullptr;
    }
}

void CPreviewDetailView::ForEachPage(const std::function<void(CPreviewDetailPage&)>& hook)
{
    for (int i = 0; i < PageCount; ++i) {
        CPreviewDetailPage* page = GetPage(i);
        // Pages are skipped until their window exists, so the hooks can be called early and with a
        // page missing.
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            hook(*page);
    }
}

// --- The hooks of the pages ----------------------------------------------------------------------

void CPreviewDetailView::StoreSections(UINT mask, int row, BOOL rebuild)
{
    if (m_currentDoc == nullptr)
        return;
    // A store marks the document modified without comparing old and new values, so callers must
    // not store while they merely fill controls. The combo box is brought up to date after the
    // flag is set.
    m_currentDoc->SetModifiedFlag(TRUE);
    ShowCurrentDocumentInCombo();
    ForEachPage([&](CPreviewDetailPage& page) { page.StorePageSections(mask, row, rebuild); });
}

// The counterpart of StoreSections: it leaves the modified flag alone and does nothing without a
// document.
void CPreviewDetailView::ShowSections(UINT mask, int row, BOOL rebuild)
{
    if (m_currentDoc == nullptr)
        return;
    ForEachPage([&](CPreviewDetailPage& page) { page.ShowPageSections(mask, row, rebuild); });
}

void CPreviewDetailView::ResetPageControls()
{
    // The guard stays set while the controls are cleared, so that the changes this causes in them
    // are not taken for the user's edits and stored.
    m_resetting = TRUE;
    ForEachPage([](CPreviewDetailPage& page) { page.ResetControls(); });
    m_resetting = FALSE;
}

void CPreviewDetailView::EnablePageControls(BOOL enable)
{
    // The buttons are tested one by one, since they are attached separately from the pages and may
    // not have a window yet.
    if (m_saveButton.GetSafeHwnd() != nullptr)
        m_saveButton.EnableWindow(enable);
    if (m_previewButton.GetSafeHwnd() != nullptr)
        m_previewButton.EnableWindow(enable);
    ForEachPage([&](CPreviewDetailPage& page) { page.EnableControls(enable); });
}

void CPreviewDetailView::RefreshDerivedViews()
{
    // The bank assignment first: the BG information of the Basis page reads what it left.
    if (m_rambankPage != nullptr && m_rambankPage->GetSafeHwnd() != nullptr)
        m_rambankPage->RefreshDerivedViews();
    // The bank page has had its turn above; running it again would assign the banks a second time.
    ForEachPage([this](CPreviewDetailPage& page) {
        if (&page != m_rambankPage)
            page.RefreshDerivedViews();
    });
}

void CPreviewDetailView::ApplyObjCharacterRule()
{
    ForEachPage([](CPreviewDetailPage& page) { page.ApplyDocumentRules(); });
}

void CPreviewDetailView::DisableBgViewerButton()
{
    // The first two arguments pick the BG and the OBJ viewer button, the last is the state they
    // get.
    ForEachPage([](CPreviewDetailPage& page) { page.EnableViewerButtons(TRUE, FALSE, FALSE); });
}

void CPreviewDetailView::DisableObjViewerButton()
{
    ForEachPage([](CPreviewDetailPage& page) { page.EnableViewerButtons(FALSE, TRUE, FALSE); });
}

BOOL CPreviewDetailView::CommitListEdits()
{
    BOOL taken = TRUE;
    // CommitEdits stands to the left of && so that it runs for each page even after a refusal. The
    // other way round, a refusal on the first page would leave the edits of the later pages open.
    ForEachPage([&taken](CPreviewDetailPage& page) { taken = page.CommitEdits() && taken; });
    return taken;
}

// --- Pages and tabs ------------------------------------------------------------------------------

namespace {
// A page made as a hidden child dialog of the view; nullptr when its dialog cannot be made.
template <typename Page>
Page* MakePage(CPreviewDetailView* view, UINT templateId)
{
    auto* page = new Page(view);
    if (!page->Create(templateId, view)) {
        // The object is freed at once, so the caller stores null and the checks for a missing page
        // apply.
        delete page;
        return nullptr;
    }
    // A page stays hidden until ShowCurrentPage picks it, otherwise the pages would lie on top of
    // each other.
    page->ShowWindow(SW_HIDE);
    return page;
}
}  // namespace

CPreviewDetailBasisPage* CPreviewDetailView::CreateBasisPage()
{
    return MakePage<CPreviewDetailBasisPage>(this, IDD_PREVIEW_BASIS_PAGE);
}

CPreviewDetailRambankPage* CPreviewDetailView::CreateRambankPage()
{
    return MakePage<CPreviewDetailRambankPage>(this, IDD_PREVIEW_RAMBANK_PAGE);
}

CPreviewDetailEffectPage* CPreviewDetailView::CreateEffectPage()
{
    return MakePage<CPreviewDetailEffectPage>(this, IDD_PREVIEW_EFFECT_PAGE);
}

CPreviewDetailWindowPage* CPreviewDetailView::CreateWindowPage()
{
    return MakePage<CPreviewDetailWindowPage>(this, IDD_PREVIEW_WINDOW_PAGE);
}

void CPreviewDetailView::AddPageTab(CPreviewDetailPage* page, int index, UINT stringId)
{
    if (m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    // The tab is inserted even when its page is missing, so that tab numbers and page numbers stay
    // equal; ShowCurrentPage relies on that.
    m_tabCtrl.InsertItem(index, CString::FromResource(stringId));
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return;
    CRect area;
    // The rectangle comes in screen coordinates and is turned into the view's own, because the
    // page is a child of the view and not of the tab control. AdjustRect with FALSE then cuts it
    // down to the area below the tabs.
    m_tabCtrl.GetWindowRect(&area);
    ScreenToClient(&area);
    m_tabCtrl.AdjustRect(FALSE, &area);
    page->MoveWindow(&area, FALSE);
}

void CPreviewDetailView::AddDetailPageTabs()
{
    // Exactly one tab means that the Basis tab is in place and the others are not. A second call
    // finds four tabs and does nothing, so OnDetailSettings may call this freely.
    if (m_tabCtrl.GetSafeHwnd() == nullptr || m_tabCtrl.GetItemCount() != 1)
        return;
    AddPageTab(m_rambankPage, PageRambank, IDS_PREVIEW_TAB_VRAM);
    AddPageTab(m_effectPage, PageEffect, IDS_PREVIEW_TAB_EFFECT);
    AddPageTab(m_windowPage, PageWindow, IDS_PREVIEW_TAB_WINDOW);
    m_tabCtrl.SetCurSel(PageBasis);
    ShowCurrentPage();
}

void CPreviewDetailView::ShowCurrentPage()
{
    const int selected = m_tabCtrl.GetSafeHwnd() != nullptr ? m_tabCtrl.GetCurSel() : -1;
    // The other pages are hidden before the chosen one is shown, so two pages are not visible at
    // once. With no tab selected all of them end up hidden.
    for (int i = 0; i < PageCount; ++i) {
        if (CPreviewDetailPage* page = GetPage(i))
            if (page->GetSafeHwnd() != nullptr && i != selected)
                page->ShowWindow(SW_HIDE);
    }
    if (CPreviewDetailPage* page = GetPage(selected))
        if (page->GetSafeHwnd() != nullptr)
            page->ShowWindow(SW_SHOW);
}

// --- The form ------------------------------------------------------------------------------------

void CPreviewDetailView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREVIEW_SAVE, m_saveButton);
    DDX_Control(pDX, IDC_PREVIEW_RUN, m_previewButton);
    DDX_Control(pDX, IDC_PREVIEW_FOLD, m_foldButton);
    DDX_Control(pDX, IDC_PREVIEW_TABS, m_tabCtrl);
    DDX_Control(pDX, IDC_PREVIEW_FOLD_MARKER, m_foldMarker);
    DDX_Control(pDX, IDC_PREVIEW_FULL_MARKER, m_fullMarker);
    DDX_Control(pDX, IDC_PREVIEW_DETAIL_SETTINGS, m_detailCheck);
}

void CPreviewDetailView::OnInitialUpdate()
{
    // A frame that builds its views again must not get a second set of pages or tabs.
    if (m_initialised)
        return;
    m_basisPage = CreateBasisPage();
    m_rambankPage = CreateRambankPage();
    m_effectPage = CreateEffectPage();
    m_windowPage = CreateWindowPage();
    // The base's initial update attaches the form's controls. AddPageTab needs the tab control's
    // window and would return without adding a tab if it came earlier.
    CFormView::OnInitialUpdate();
    AddPageTab(m_basisPage, PageBasis, IDS_PREVIEW_TAB_BASIS);
    ForEachPage([](CPreviewDetailPage& page) { page.SetUpControls(); });
    // The list is filled first, then the current document is taken up from it.
    FillPreviewFileCombo();
    UpdateCurrentDocument();
    // A window made after previews were opened shows the active one, else the last opened.
    if (m_currentDoc == nullptr) {
        // The last opened preview is the fallback; the active child window's document replaces it
        // only if that is a preview.
        const std::vector<CPreviewDoc*> open = GetOpenPreviewDocuments();
        CPreviewDoc* shown = open.empty() ? nullptr : open.back();
        if (CMDIFrameWnd* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
            if (CMDIChildWnd* child = main->MDIGetActive())
                if (auto* active = dynamic_cast<CPreviewDoc*>(child->GetActiveDocument()))
                    shown = active;
        if (shown != nullptr)
            SelectPreviewDocument(shown);
    }
    AddDetailPageTabs();
    ShowCurrentPage();
    // Measured once the tabs and pages are in place, and before the stored layout is shown.
    if (CPreviewDockFrame* frame = GetDockFrame())
        frame->MeasureLayouts(this);
    // Set late on purpose of order: until here OnActivateView leaves the properties pane alone, as
    // the form is not complete.
    m_initialised = TRUE;
    ShowStoredLayout();
    if (COpenDocumentRegistry* documents = EditorDocuments()) {
        documents->AddNoticeListener(this);
        m_listening = TRUE;
    }
    // Without a document the pages wait disabled.
    if (m_currentDoc == nullptr)
        EnablePageControls(FALSE);
}

void CPreviewDetailView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    const COpenDocumentRegistry* documents = EditorDocuments();
    // While a batch of documents is being opened, each activation would rebind the properties
    // pane, so the pane is left as it is.
    const BOOL restoring = documents != nullptr && documents->IsBatchOpen();
    if (m_initialised && !restoring) {
        if (bActivate) {
            AttachPropertiesPane(m_currentDoc);
        } else if (CPropView* pane = CPropView::GetPane()) {
            // The pane is released only if this view still holds it; another view may have taken
            // it over in the meantime.
            if (m_currentDoc != nullptr && pane->GetOwnerView() == this)
                pane->DetachDocument(m_currentDoc);
        }
    }
    CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CPreviewDetailView::PreTranslateMessage(MSG* pMsg)
{
    // Enter has to be caught before the base class, whose dialog navigation would press the
    // default button.
    if (HandleEnterKey(pMsg))
        return TRUE;
    return CFormView::PreTranslateMessage(pMsg);
}

BOOL CPreviewDetailView::HandleEnterKey(const MSG* pMsg)
{
    // The form's default button is its hidden Preview button: the dialog navigation would run
    // the whole preview on any Enter. Enter ends the edit it is in and nothing more; a run
    // comes from the tool bar's Preview button, F5 or the menu.
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN || GetSafeHwnd() == nullptr ||
        (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    // The control is asked with the message itself, so that its answer can depend on this very
    // key. An edit box may want Enter at one moment and not at another.
    const LRESULT code = ::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, (LPARAM)pMsg);
    // A control that takes Enter itself (a dropped list choosing its entry) keeps it.
    if ((code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0)
        return FALSE;
    // A push button with the focus is pressed, as Enter presses it in any dialog; its own page
    // hears of it.
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        ::SendMessageA(pMsg->hwnd, BM_CLICK, 0, 0);
        return TRUE;
    }
    // Enter is used up here whether or not the edits are accepted, so it does not reach the
    // default button.
    CommitListEdits();
    return TRUE;
}

// --- The properties pane -------------------------------------------------------------------------

void CPreviewDetailView::AttachPropertiesPane(CDocument* document)
{
    CPropView* pane = CPropView::GetPane();
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr)
        return;
    // With this flag set, the view refreshes the pane only while it already owns it and does not
    // take it from another view.
    if (m_paneOnlyWhenHeld && pane->GetOwnerView() != this)
        return;
    // An edit under way belongs to the rows now shown, so it is ended before they are replaced. A
    // null document, or one that is not a preview, leaves the pane with no rows.
    pane->EndEdit(TRUE);
    if (auto* preview = dynamic_cast<CPreviewDoc*>(document))
        CPropView::ActivateForDocument(this, preview, preview->GetPropertyRows(),
                                       preview->GetPropertyRowCount());
    else
        CPropView::ActivateForDocument(this, nullptr, nullptr, 0);
}

// --- Commands ------------------------------------------------------------------------------------

void CPreviewDetailView::OnSave()
{
    // A refused value stops the save with its message.
    if (CommitListEdits() && m_currentDoc != nullptr)
        m_currentDoc->DoFileSave();
}

void CPreviewDetailView::OnPreview() { RunPreview(); }

void CPreviewDetailView::OnUpdatePreview(CCmdUI* pCmdUI) { pCmdUI->Enable(m_currentDoc != nullptr); }

void CPreviewDetailView::OnUpdateNeedsDocument(CCmdUI* pCmdUI) { pCmdUI->Enable(m_currentDoc != nullptr); }

void CPreviewDetailView::OnFold()
{
    // Open edits are committed before controls are moved or hidden by the change of layout.
    CommitListEdits();
    m_foldFlag = !m_foldFlag;
    CommitListEdits();
    if (m_foldFlag)
        ShowFoldedLayout();
    else
        ShowFullLayout();
}

void CPreviewDetailView::OnDetailSettings()
{
    CommitListEdits();
    // The tabs are added if they are not there yet. The store after it also marks the document
    // modified.
    AddDetailPageTabs();
    StoreSections(SectionDetailFlag);
}

void CPreviewDetailView::OnPreviousFile() { StepPreviewDocument(-1); }

void CPreviewDetailView::OnNextFile() { StepPreviewDocument(+1); }

void CPreviewDetailView::OnUpdateFileLinks()
{
    if (m_currentDoc != nullptr)
        ApplyAutoRelatedFiles(nullptr, TRUE);
}

void CPreviewDetailView::OnNewPreview()
{
    if (IMainWindowServices* main = EditorMainWindow())
        main->NewDocumentByExtension(CPreviewDoc::NativeExtension);
}

void CPreviewDetailView::OnBankReset() {}

void CPreviewDetailView::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    // The edit belongs to the page about to be hidden, so it is ended while that page is still
    // visible.
    CommitListEdits();
    ShowCurrentPage();
    *pResult = 0;
}

void CPreviewDetailView::OnFileComboDropDown()
{
    // Edits go to the document that is current now, before the user can choose another from the
    // list.
    CommitListEdits();
    FillPreviewFileCombo();
}

void CPreviewDetailView::OnFileComboCloseUp()
{
    CommitListEdits();
    // The choice is taken up before the list is filled again, since filling it could disturb the
    // selection that names the new document.
    UpdateCurrentDocument();
    FillPreviewFileCombo();
}

void CPreviewDetailView::OnContextMenu(CWnd*, CPoint point) { ShowContextMenu(point); }

void CPreviewDetailView::ShowContextMenu(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Windows sends -1, -1 when the menu is asked for from the keyboard. The menu then opens 5
    // pixels inside the client area; a mouse position is converted from the screen, so both ways
    // end in client coordinates.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(client.left + 5, client.top + 5);
    } else {
        ScreenToClient(&point);
    }
    RunViewContextMenu(*this, IDR_PREVIEW_DETAIL_MENU, point);
}

// The notice serves only as a signal: its parameters are ignored and the bank usage is read
// afresh.
LRESULT CPreviewDetailView::OnViewerNotice(WPARAM, LPARAM)
{
    UpdateVramBankUsage();
    return 0;
}

LRESULT CPreviewDetailView::OnIgnoredNotify(WPARAM, LPARAM) { return 0; }

// --- What the program asks of the view ---------------------------------------------------------

void CPreviewDetailView::RunPreviewCommand() { OnPreview(); }

// Runs the same preview as the command but hands the outcome back to the caller.
BOOL CPreviewDetailView::RunPreviewReported() { return RunPreview(); }

void CPreviewDetailView::RefreshBankUsage() { UpdateVramBankUsage(); }

void CPreviewDetailView::OnTargetLetGo()
{
    // The bank usage is refreshed first, then both viewer buttons are disabled, as there is no
    // target left for them to act on.
    RefreshBankUsage();
    DisableBgViewerButton();
    DisableObjViewerButton();
}

// Null when there is no main window, when the docking view is not there, or when it is of another
// class; make is passed on to the main window's look-up.
CPreviewDetailView* FindPreviewSetupView(BOOL make)
{
    IMainWindowServices* main = EditorMainWindow();
    return main != nullptr
               ? dynamic_cast<CPreviewDetailView*>(main->GetDockingView(ID_VIEW_PREVIEW_SETUP, make))
               : nullptr;
}
