// CPropertySheet and CPropertyPage over the system's common property sheet.
#include "platform/PropertySheet.h"

#include "platform/CenterPopup.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// The sheet whose window the system is making on this thread (its callback has no context).
thread_local CPropertySheet* t_sheetInCreation = nullptr;

// String id of the program's resources in the chosen language as UTF-16, read straight from
// the string table so that no ANSI code page can spoil it; empty when missing.
std::wstring LoadWideString(UINT id)
{
    if (id == 0)
        return std::wstring();
    DWORD size = 0;
    const auto* block =
        static_cast<const WCHAR*>(LoadResourceForLanguage(RT_STRING, MAKEINTRESOURCEA(id / 16 + 1), &size));
    if (block == nullptr)
        return std::wstring();
    // A block holds sixteen strings, each a length in characters followed by its characters.
    const WCHAR* end = block + size / sizeof(WCHAR);
    const WCHAR* entry = block;
    for (UINT index = 0; index < id % 16 && entry < end; ++index)
        entry += 1 + *entry;
    if (entry >= end || entry + 1 + *entry > end)
        return std::wstring();
    return std::wstring(entry + 1, entry + 1 + *entry);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPropertyPage

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_nIDCaption(nIDCaption)
{}

BOOL CPropertyPage::OnSetActive() { return TRUE; }

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    LRESULT result = 0;
    switch (header->code) {
    case PSN_SETACTIVE: {
        const BOOL accepted = OnSetActive();
        if (accepted && m_pSheet != nullptr)
            m_pSheet->NoteActive(this);
        result = accepted ? 0 : -1;
        break;
    }
    case PSN_KILLACTIVE:
        result = OnKillActive() ? FALSE : TRUE;  // TRUE keeps the user on the page
        break;
    case PSN_APPLY:
        OnOK();
        if (m_pSheet != nullptr)
            m_pSheet->NoteApplied();
        result = PSNRET_NOERROR;
        break;
    case PSN_RESET: OnCancel(); break;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer from the send; a dialog also keeps it for the system.
    ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
    *pResult = result;
    return TRUE;
}

INT_PTR CALLBACK CPropertyPage::PageDialogProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;  // everything else went through the layer's window procedure first
    const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    CPropertyPage* page =
        sheetPage != nullptr ? reinterpret_cast<CPropertyPage*>(sheetPage->lParam) : nullptr;
    try {
        if (page == nullptr || !page->SubclassWindow(hWnd))
            return FALSE;
        return page->OnInitDialog();
    } catch (CException* e) {
        CWnd::ReportHandlerException(e);
    } catch (...) {
        CWnd::ReportUnknownHandlerException();
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// CPropertySheet

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nIDCaption(nIDCaption), m_nActivePage((int)iSelectPage)
{}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return m_pages[(size_t)nPage];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == pPage)
            return (int)i;
    return -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (GetSafeHwnd() == nullptr) {
        m_nActivePage = nPage;
        return TRUE;
    }
    return (BOOL)::SendMessageW(m_hWnd, PSM_SETCURSEL, (WPARAM)nPage, 0);
}

void CPropertySheet::NoteActive(CPropertyPage* pPage)
{
    const int index = GetPageIndex(pPage);
    if (index >= 0)
        m_nActivePage = index;
}

int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM)
{
    if (message == PSCB_INITIALIZED && t_sheetInCreation != nullptr &&
        t_sheetInCreation->GetSafeHwnd() == nullptr) {
        t_sheetInCreation->SubclassWindow(hWnd);
        // The sheet opens over the window it belongs to.
        CenterPopupOverOwner(hWnd);
    }
    return 0;
}

// Sheets are made as Unicode windows, like the layer's dialogs, so that the texts of the
// page templates reach the screen whole whatever the ANSI code page.
INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty() || GetSafeHwnd() != nullptr || t_sheetInCreation != nullptr)
        return -1;
    std::vector<PROPSHEETPAGEW> sheetPages(m_pages.size());
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* page = m_pages[i];
        const DLGTEMPLATE* pageTemplate = FindDialogTemplate(page->m_nIDHelp);
        if (pageTemplate == nullptr)
            return -1;
        page->m_caption = LoadWideString(page->m_nIDCaption);
        PROPSHEETPAGEW& sheetPage = sheetPages[i];
        sheetPage = PROPSHEETPAGEW{};
        sheetPage.dwSize = sizeof(PROPSHEETPAGEW);
        sheetPage.dwFlags = PSP_DLGINDIRECT | (page->m_caption.empty() ? 0 : PSP_USETITLE);
        sheetPage.hInstance = AfxGetResourceHandle();
        sheetPage.pResource = pageTemplate;
        sheetPage.pszTitle = page->m_caption.c_str();
        sheetPage.pfnDlgProc = &CPropertyPage::PageDialogProc;
        sheetPage.lParam = reinterpret_cast<LPARAM>(page);
    }
    const std::wstring caption = LoadWideString(m_nIDCaption);
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (owner == nullptr) {
        CWnd* safeOwner = CWnd::GetSafeOwner(nullptr);
        owner = safeOwner != nullptr ? safeOwner->GetSafeHwnd() : nullptr;
    }
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP | PSH_USECALLBACK;
    header.hwndParent = owner;
    header.hInstance = AfxGetResourceHandle();
    header.pszCaption = caption.c_str();
    header.nPages = (UINT)sheetPages.size();
    header.nStartPage = (UINT)(m_nActivePage >= 0 && m_nActivePage < GetPageCount() ? m_nActivePage : 0);
    header.ppsp = sheetPages.data();
    header.pfnCallback = &CPropertySheet::SheetCallback;

    m_bApplied = FALSE;
    m_nActivePage = (int)header.nStartPage;
    t_sheetInCreation = this;
    const INT_PTR result = ::PropertySheetW(&header);
    t_sheetInCreation = nullptr;
    if (GetSafeHwnd() != nullptr)
        Detach();  // the system destroyed the window; never keep its handle
    if (result < 0)
        return -1;
    return m_bApplied ? IDOK : IDCANCEL;
}
