// CPreviewDetailPage: the base of the four pages of the preview setup view (Basis, VRAM
// bank, Effect, Window). A page is a modeless child dialog of the view and keeps no setup
// values: the view moves values between the page controls and the current preview
// document's model, and every control event goes to the page's own handlers, which reach the
// view as their parent window (GetView).
//
// The view drives the pages through the virtual hooks below, each page doing its own part and
// ignoring what is not its own (every hook has an empty default):
// - StorePageSections / ShowPageSections: the view's StoreSections / ShowSections hand their
//   mask (section bits 0x0001-0x1000, -1 for every section), row (-1: every row) and rebuild
//   flag to every page, in the order Basis, VRAM, Effect, Window. The view has already marked
//   the document modified and refreshed its combo entry before a store; with no current
//   document the hooks are not called.
// - SetUpControls: once, at the view's first initial update (list columns, fixed choices).
// - ResetControls: every control back to its blank state (before a document is shown).
// - EnableControls: the master controls with or without a current document, then the page's
//   enabling rules.
// - CommitEdits: ends running in-place edits, accepting them (before any command); FALSE when
//   an edit's value was refused (its message shown).
// - EnableViewerButtons: the "Get Viewer Value" buttons of the BG and OBJ layers (a TRUE
//   after a run started with the layer shown, FALSE when the layer or the document changes).
// - RefreshDerivedViews: the displays that follow from the model (bank assignment and grid,
//   BG information, OBJ summary, bank report), after the model changed under the pages.
// - OnDocumentShown: after a newly current document was filled in (BG information without
//   marking, OBJ summary, bank report).
// - ApplyDocumentRules: the rules the files of the current document impose (the 1D character
//   rule of the OBJ layer), after it became current or its OBJ files changed.
// - ShowViewerBankUsage: after the viewer's bank usage was read into the model (the viewer
//   setting cells of the bank grid).
// - RefreshFileCombos: the open documents of a kind changed; kinds as the view's FileKind.
#pragma once

#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CPreviewDetailView;
class CPreviewDoc;

class CPreviewDetailPage : public CDialog
{
    DECLARE_DYNAMIC(CPreviewDetailPage)
public:
    // The page of dialog template nIDTemplate; pView is its parent (made by Create).
    CPreviewDetailPage(UINT nIDTemplate, CWnd* pView);

    // The view the page belongs to (its parent window), nullptr when it is not a setup view.
    CPreviewDetailView* GetView() const;
    // The view's current preview document, nullptr when none.
    CPreviewDoc* GetCurrentDocument() const;

    // The face the pages made from now on give their controls instead of the one their string
    // names (nullptr: the string's again): a face the system gives the pages may be wider or
    // narrower than the one their layout was made in, and a run can check them in another.
    static void SetControlFace(LPCTSTR face);

    // F10 (key-down or system key-down) goes to the view's PreTranslateMessage; everything
    // else to the dialog's own.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Hooks of the view (see above).
    virtual void StorePageSections(UINT mask, int row, BOOL rebuild);
    virtual void ShowPageSections(UINT mask, int row, BOOL rebuild);
    virtual void SetUpControls();
    virtual void ResetControls();
    virtual void EnableControls(BOOL enable);
    virtual BOOL CommitEdits();
    // bg / obj: which buttons; enable: their new state.
    virtual void EnableViewerButtons(BOOL bg, BOOL obj, BOOL enable);
    virtual void RefreshDerivedViews();
    virtual void OnDocumentShown();
    virtual void ApplyDocumentRules();
    virtual void ShowViewerBankUsage();
    virtual void RefreshFileCombos(UINT kinds);

protected:
    // The template's controls take the pages' face (see m_controlFont), and each is as wide
    // as its text needs in it.
    BOOL OnInitDialog() override;
    // Enter and Escape never close or hide a page.
    void OnOK() override;
    void OnCancel() override;
    // The view's context menu, at the same point, with the page as the window.
    void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Gives the controls that show the template's font m_controlFont.
    void GiveControlsPageFace();
    // The template's font in the face the pages' texts are written in: the template's own face
    // keeps the layout, but at its nine points the face the system gives it draws some
    // letters bare (a "J" as a plain bar, so "OBJ" reads "OB|").
    CFont m_controlFont;
};
