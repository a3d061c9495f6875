// CPreviewDetailView: the one view of the "Preview Setup" docking window. On its form (dialog
// 266) a tab control shows the four pages that edit the setup of the current preview
// document: Basis, VRAM bank, Effect and Window. The view owns the pages, keeps the current
// document (chosen in the dock frame's preview file combo, by Previous and Next, or by the
// application), hooks the properties pane to it, folds and unfolds the window and keeps the
// fold state in the profile, routes its commands and context menu, runs the preview and
// follows what happens to other documents (files opened, closed, renamed, animation labels
// renamed, the viewer's bank usage).
//
// Moving values between the page controls and the model: StoreSections / ShowSections take a
// mask of page sections (0x0001 detail flag, 0x0002 BG options, 0x0004 BG rows, 0x0008 OBJ
// files, 0x0010 animation rows, 0x0020 VRAM optimisation, 0x0040 bank rows, 0x0080 colour
// effect, 0x0100 mosaic, 0x0200/0x0400 windows 0/1, 0x0800 OBJ window, 0x1000 outside of
// windows; -1 every section), a row (-1 every row) and a rebuild flag, and hand them to every
// page's StorePageSections / ShowPageSections (CPreviewDetailPage). A store first marks the
// document modified and refreshes its combo entry ("* "). Both do nothing without a current
// document. The other page hooks are listed in PreviewDetailPage.h; the view calls them where
// the setup flow needs the pages, and page code reaches the view through the accessors below.
#pragma once

#include "docbase/DocumentServices.h"
#include "framework/ProfileLayoutView.h"
#include "platform/CommonControls.h"
#include "platform/Controls.h"
#include "platform/FormView.h"

#include <functional>
#include <vector>

class CAbbreviableComboBox;
class CPreviewDetailPage;
class CPreviewDetailBasisPage;
class CPreviewDetailRambankPage;
class CPreviewDetailEffectPage;
class CPreviewDetailWindowPage;
class CPreviewDetail;
class CPreviewDoc;
class CPreviewDockFrame;

class CPreviewDetailView : public CFormView, public CProfileLayoutView, public IDocumentNoticeListener
{
    DECLARE_DYNCREATE(CPreviewDetailView)
public:
    // Section bits of StoreSections / ShowSections.
    enum Section : UINT {
        SectionDetailFlag = 0x0001,
        SectionBgOptions = 0x0002,
        SectionBgRows = 0x0004,
        SectionObjFiles = 0x0008,
        SectionAnimationRows = 0x0010,
        SectionVramOptimisation = 0x0020,
        SectionBankRows = 0x0040,
        SectionColorEffect = 0x0080,
        SectionMosaic = 0x0100,
        SectionWindow0 = 0x0200,
        SectionWindow1 = 0x0400,
        SectionObjWindow = 0x0800,
        SectionOutside = 0x1000,
        SectionAll = 0xFFFFFFFF
    };
    // Kinds of open documents whose file combos RefreshFileLists refreshes (bits, for
    // CPreviewDetailPage::RefreshFileCombos).
    enum FileKind : UINT {
        FilePalette = 0x01,    // normal palette 1906 and colour palette 1905
        FileCharacter = 0x02,  // character 1903
        FileCell = 0x04,       // cell 1904
        FileMultiCell = 0x08,  // multi-cell 1916
        FilePreview = 0x10,    // the preview file combo 1897 (the view's own)
        FileAll = 0x1F
    };
    // The page indexes of the tabs.
    enum PageIndex { PageBasis = 0, PageRambank, PageEffect, PageWindow, PageCount };

    CPreviewDetailView();
    ~CPreviewDetailView() override;

    // --- What the pages and their helpers reach ---
    CPreviewDoc* GetCurrentDocument() const { return m_currentDoc; }
    // The current document's model, nullptr without one.
    CPreviewDetail* GetCurrentDetail() const;
    CPreviewDetailBasisPage* GetBasisPage() const { return m_basisPage; }
    CPreviewDetailRambankPage* GetRambankPage() const { return m_rambankPage; }
    CPreviewDetailEffectPage* GetEffectPage() const { return m_effectPage; }
    CPreviewDetailWindowPage* GetWindowPage() const { return m_windowPage; }
    // Page i in tab order (PageIndex), nullptr before creation.
    CPreviewDetailPage* GetPage(int index) const;
    CTabCtrl& GetTabCtrl() { return m_tabCtrl; }
    BOOL IsInitialised() const { return m_initialised; }
    // 1 while every page control is being reset (edit-change handlers then do nothing).
    BOOL IsResetting() const { return m_resetting; }
    void SetResetting(BOOL resetting) { m_resetting = resetting; }
    // 1 while a newly current document is being filled in.
    BOOL IsFilling() const { return m_filling; }
    BOOL IsFolded() const { return m_foldFlag; }

    // Moves values between pages and model (see above).
    void StoreSections(UINT mask, int row = -1, BOOL rebuild = FALSE);
    void ShowSections(UINT mask, int row = -1, BOOL rebuild = FALSE);
    // The hooks of every page, in tab order.
    void ResetPageControls();
    void EnablePageControls(BOOL enable);
    void RefreshDerivedViews();
    void ApplyObjCharacterRule();
    void DisableBgViewerButton();
    void DisableObjViewerButton();
    // Ends the pages' running in-place edits, accepting them; FALSE when a value was refused
    // (its message shown).
    BOOL CommitListEdits();

    // --- Pages and tabs ---
    CPreviewDetailBasisPage* CreateBasisPage();
    CPreviewDetailRambankPage* CreateRambankPage();
    CPreviewDetailEffectPage* CreateEffectPage();
    CPreviewDetailWindowPage* CreateWindowPage();
    // Inserts tab index with the text of string stringId and places page in the display area.
    void AddPageTab(CPreviewDetailPage* page, int index, UINT stringId);
    // Adds the three detail tabs when only the Basis tab exists; selects tab 0.
    void AddDetailPageTabs();
    // Shows the page of the selected tab only.
    void ShowCurrentPage();

    // --- The dock frame and the preview file combo ---
    CPreviewDockFrame* GetDockFrame() const;
    // The frame's preview file combo, nullptr outside a CPreviewDockFrame.
    CAbbreviableComboBox* GetPreviewFileCombo() const;
    // Fills the preview file combo with the open preview documents (display names, "* "
    // before modified ones) and selects the current one (" " when none).
    void FillPreviewFileCombo();
    // Refreshes the current document's entry (its "* " mark) in the combo; nothing while a
    // document is being filled in.
    void ShowCurrentDocumentInCombo();
    // The name the combo shows for a preview document (display name, "* " when modified).
    static CString GetPreviewComboName(CPreviewDoc* doc);
    // The combo text without its "* " mark.
    static CString StripPreviewMark(const CString& text);

    // --- Folding ---
    BOOL ShowFullLayout();
    BOOL ShowFoldedLayout();
    // The fold flag's layout at a start or when the view is made, the size the user gave the
    // unfolded window kept.
    void ShowStoredLayout();
    // CProfileLayoutView: the fold flag as the property list "PreviewLayout.PreviewFlag",
    // with the size the folded window unfolds to ("PreviewLayout.UnfoldedSize", "width,height"
    // in pixels) when the user gave it one. A failed write keeps the stored value and reports
    // FALSE; a damaged or oversized value reads as unfolded.
    BOOL LoadLayoutFromProfile(LPCSTR section, LPCSTR entry) override;
    BOOL SaveLayoutToProfile(LPCSTR section, LPCSTR entry) override;
    // The fold flag from the text of a stored record; FALSE (unfolded) when damaged. The
    // unfolded size when the record keeps one in range, else 0 x 0.
    static BOOL ParseLayoutRecord(const BYTE* data, UINT size, BOOL& folded, CSize* unfoldedSize = nullptr);

    // --- The properties pane ---
    void AttachPropertiesPane(CDocument* document);

    // --- The current document ---
    void UpdateCurrentDocument();
    // The view shows this preview document (nullptr: none).
    void SelectPreviewDocument(CDocument* document);
    void SelectOtherPreviewDocument();
    // Open preview documents in template order.
    static std::vector<CPreviewDoc*> GetOpenPreviewDocuments();
    static BOOL IsOpenPreviewDocument(CPreviewDoc* doc);
    // A closing document lets go of the view when it is the current one.
    void DetachDocument(CPreviewDoc* doc);

    // --- Notices and forwards of the program ---
    // A document was opened, closed (newPath nullptr) or renamed, or a scene or project was
    // opened (both nullptr): the file lists of that kind are filled again.
    void RefreshFileLists(LPCTSTR path, LPCTSTR newPath);
    // The open screen document of path changed its properties: the BG layers showing it
    // read it again.
    void RefreshScreenItems(LPCTSTR path);
    // A cell or multi-cell document renamed one of its animations.
    void RenameAnimationLabel(LPCTSTR path, LPCTSTR oldName, LPCTSTR newName);
    // A cell or multi-cell document's animation list changed.
    void UpdateAnimationLabels(LPCTSTR path);
    // A cell view changed the characters its cells use: bytes of character data now needed.
    void SetObjCharacterDataSize(LPCTSTR cellPath, int size);
    // A cell document changed (its mapping mode among others).
    void OnCellDocumentChanged(CDocument* document);
    // The related-file rule for a document that changed its links (all: every reference of
    // the current preview, as Update File Links does).
    void ApplyAutoRelatedFiles(CDocument* document, BOOL all);
    void OnPreviewFileRenamed(LPCTSTR oldPath, LPCTSTR newPath);
    void UpdateVramBankUsage();
    // The viewer setting of banks A-G as last read ("2D", "3D", "-"; empty: unchanged).
    const std::vector<CString>& GetViewerBankTexts() const { return m_viewerBankTexts; }

    // --- The run ---
    // TRUE when a preview started.
    BOOL RunPreview();
    // 0: the run may go on; 1: a message was shown and the run stops.
    int CheckBeforePreview();
    // Opens the files the missing-file check marked (17 flags), each only when it is of
    // the kind its setting takes; stops once the setup is no longer the current one. The
    // lines naming the files refused for their kind (empty when none).
    CString OpenMissingFiles(const int flags[17]);
    // TRUE while setup is open and still the window's current document.
    BOOL IsStillCurrent(CPreviewDoc* setup) const;
    // The texts of the pre-run checks after the missing files, in the order 415, 414, 508,
    // 465 (empty when none applies).
    CString CollectRunWarnings();
    // The bank assignment made again from the setup as the run finds it, shown on the pages.
    void AssignBanksForRun();

    // IDocumentNoticeListener: the file lists follow the documents opened, closed and renamed.
    void OnDocumentOpened(const char* path) override { RefreshFileLists(path, nullptr); }
    void OnDocumentClosed(const char* path) override { RefreshFileLists(path, nullptr); }
    void OnDocumentRenamed(const char* oldPath, const char* newPath) override
    {
        RefreshFileLists(oldPath, newPath);
    }
    // A scene was opened or closed: the file lists are filled again and the window shows
    // the preview document opened last, or none (its pages then empty and disabled).
    void OnSceneChanged() override;

    // What the program asks of the view. The run and the bank refresh are virtual: a test
    // puts a view of its own (derived from this one) into the Preview Setup window.
    // The Preview command (F5): sends the current preview document's setup to the viewer;
    // nothing without a current preview document.
    virtual void RunPreviewCommand();
    // The same run, telling whether a preview started (FALSE: nothing was sent, the reason
    // shown to the user or no current document).
    BOOL RunPreviewReported();
    // Shows again how the target's video-memory banks are used, as the stream now stands
    // (after a connect, a notice, or the stream's end).
    virtual void RefreshBankUsage();
    // The target was let go (disconnected, lost or given up with its run): the banks show
    // nothing connected, and the Get Viewer Value commands wait for the next run, which
    // connects again.
    void OnTargetLetGo();

    // The form's controls (bound by data exchange once the form exists).
    CButton m_saveButton;
    CButton m_previewButton;
    CButton m_foldButton;
    CTabCtrl m_tabCtrl;
    CStatic m_foldMarker;
    CStatic m_fullMarker;
    CButton m_detailCheck;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter in the form: ends the list edit it is in (or presses the push button with the
    // focus), never the form's default button; TRUE when the key was taken.
    BOOL HandleEnterKey(const MSG* pMsg);

    void OnSave();
    void OnPreview();
    void OnUpdatePreview(CCmdUI* pCmdUI);
    void OnFold();
    void OnDetailSettings();
    void OnPreviousFile();
    void OnNextFile();
    void OnUpdateNeedsDocument(CCmdUI* pCmdUI);
    void OnUpdateFileLinks();
    void OnNewPreview();
    void OnBankReset();
    void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFileComboDropDown();
    void OnFileComboCloseUp();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnViewerNotice(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnoredNotify(WPARAM wParam, LPARAM lParam);
    // Previous (-1) or next (+1) open preview document.
    void StepPreviewDocument(int step);
    // The hook of every page.
    void ForEachPage(const std::function<void(CPreviewDetailPage&)>& hook);
    DECLARE_MESSAGE_MAP()

    void OnDestroy();

    BOOL m_initialised = FALSE;
    BOOL m_listening = FALSE;
    CPreviewDetailBasisPage* m_basisPage = nullptr;
    CPreviewDetailRambankPage* m_rambankPage = nullptr;
    CPreviewDetailEffectPage* m_effectPage = nullptr;
    CPreviewDetailWindowPage* m_windowPage = nullptr;
    CPreviewDoc* m_currentDoc = nullptr;
    BOOL m_foldFlag = FALSE;
    // The size the stored record says the folded window unfolds to (0 x 0: the full layout).
    CSize m_storedUnfoldedSize{0, 0};
    BOOL m_resetting = FALSE;
    BOOL m_filling = FALSE;
    // While set, the properties pane is handed to or taken from a document only when this
    // view holds it: a scene change picks the window's document without the user coming to
    // the window, and the pane stays with the window the user works in.
    BOOL m_paneOnlyWhenHeld = FALSE;
    std::vector<CString> m_viewerBankTexts;

public:
    friend class CPreviewDetailPage;
    // The context menu (menu 520) at a screen point; (-1, -1) puts it 5 pixels inside the
    // view's top-left corner.
    void ShowContextMenu(CPoint point);
};

// The view of the running program's Preview Setup window when it is a preview setup view,
// made first when make and not made yet; nullptr otherwise or without a main window.
CPreviewDetailView* FindPreviewSetupView(BOOL make);
