// CPropertySheet and CPropertyPage: a modal tabbed sheet over the system's common property
// sheet. Each page is a dialog of its own template (in the program's chosen language) that
// exchanges its members with its controls like any CDialog: it loads them when it is first
// shown, saves and validates them when the user leaves it or presses OK, and a failed
// validation keeps the user on the page with the focus on the control. Pages that were
// never shown keep their members untouched. The sheet has OK and Cancel and no Apply
// button; DoModal tells which of them ended it.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // A page on dialog template nIDTemplate; its tab shows string nIDCaption, or the
    // template's own caption when nIDCaption is 0.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // The sheet that shows this page (nullptr before AddPage).
    CPropertySheet* GetSheet() const { return m_pSheet; }

    // The page became the visible one; FALSE refuses. The base accepts.
    virtual BOOL OnSetActive();
    // The user leaves the page or presses OK: the base saves and validates the controls
    // (UpdateData). FALSE keeps the page (the user has been told).
    virtual BOOL OnKillActive();
    // OK was pressed and every shown page accepted; the base does nothing.
    void OnOK() override;
    // The sheet was cancelled; the base does nothing (the members keep what was last saved).
    void OnCancel() override;

    // Handles the sheet's notifications to the page, then the layer's own notifications.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    friend class CPropertySheet;
    // The dialog procedure of a page: attaches the object at WM_INITDIALOG.
    static INT_PTR CALLBACK PageDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    CPropertySheet* m_pSheet = nullptr;
    UINT m_nIDCaption;
    std::wstring m_caption;  // the tab text while the sheet runs
};

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    // A sheet with caption string nIDCaption, owned by pParentWnd (the main window when
    // nullptr), opening on page iSelectPage.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // Adds a page after the others; the caller keeps ownership and keeps it alive while the
    // sheet runs.
    void AddPage(CPropertyPage* pPage);
    // Number of pages added.
    int GetPageCount() const { return (int)m_pages.size(); }
    // Page nPage, nullptr outside the range.
    CPropertyPage* GetPage(int nPage) const;
    // Index of pPage, -1 when it is not a page of this sheet.
    int GetPageIndex(const CPropertyPage* pPage) const;
    // Chooses the page shown first (before DoModal) or shows it (while running); an index
    // outside the range is ignored. FALSE when the running sheet refused the change.
    BOOL SetActivePage(int nPage);
    // The index of the visible page; after DoModal, the page that was visible at the end.
    int GetActiveIndex() const { return m_nActivePage; }
    // The visible page (see GetActiveIndex).
    CPropertyPage* GetActivePage() const { return GetPage(m_nActivePage); }

    // Runs the sheet modally: IDOK when OK ended it (every shown page saved its members),
    // IDCANCEL when it was cancelled, -1 when it could not be shown (no pages, a missing
    // template).
    virtual INT_PTR DoModal();

    // Called by a page when OK has been accepted by it.
    void NoteApplied() { m_bApplied = TRUE; }
    // Called by a page when it became the visible one.
    void NoteActive(CPropertyPage* pPage);

    CWnd* m_pParentWnd;  // the owner given to the constructor

protected:
    // Attaches the sheet window once the system has made it.
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);

    UINT m_nIDCaption;
    std::vector<CPropertyPage*> m_pages;
    int m_nActivePage;
    BOOL m_bApplied = FALSE;
};
