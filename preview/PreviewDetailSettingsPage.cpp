// CPreviewDetailSettingsPage: the shared part of the Effect and Window pages.
#include "preview/PreviewDetailSettingsPage.h"

#include "framework/TypedNumbers.h"
#include "platform/MessageBox.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"

IMPLEMENT_DYNAMIC(CPreviewDetailSettingsPage, CPreviewDetailPage)

namespace {
// Posted to the page to refuse a typed number after its edit box has handled the key.
const UINT WM_REFUSE_TYPED_NUMBER = WM_APP + 1;

// The number a page's edit box holds: an empty box 0; false for what is no number or lies
// outside minimum..maximum, refusal saying why.
bool ReadPageNumber(const CWnd& page, int id, int minimum, int maximum, CString& refusal)
{
    CString text;
    page.GetDlgItemText(id, text);
    long long value = 0;
    return IsBlankTypedText(text) || ReadTypedWholeInRange(text, minimum, maximum, value, refusal);
}
}  // namespace

BEGIN_MESSAGE_MAP(CPreviewDetailSettingsPage, CPreviewDetailPage)
    ON_MESSAGE(WM_REFUSE_TYPED_NUMBER, &CPreviewDetailSettingsPage::OnRefuseTypedNumber)
END_MESSAGE_MAP()

CPreviewDetailSettingsPage::CPreviewDetailSettingsPage(UINT nIDTemplate, CWnd* pView)
    : CPreviewDetailPage(nIDTemplate, pView)
{}

BOOL CPreviewDetailSettingsPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam != VK_F10)
        return FALSE;
    return CPreviewDetailPage::PreTranslateMessage(pMsg);
}

void CPreviewDetailSettingsPage::StorePageSections(UINT mask, int, BOOL)
{
    if (CPreviewDoc* doc = GetCurrentDocument())
        StoreSectionsInto(mask, doc->GetDetail());
}

void CPreviewDetailSettingsPage::ShowPageSections(UINT mask, int, BOOL)
{
    if (CPreviewDoc* doc = GetCurrentDocument())
        ShowSectionsOf(mask, doc->GetDetail());
}

void CPreviewDetailSettingsPage::Store(UINT sections)
{
    if (CPreviewDetailView* view = GetView())
        view->StoreSections(sections);
}

void CPreviewDetailSettingsPage::RuleThenStore(const std::function<void()>& rule, UINT sections)
{
    rule();
    Store(sections);
}

void CPreviewDetailSettingsPage::CheckThenStore(int id, int minimum, int maximum, UINT sections)
{
    if (IsGuarded())
        return;
    CString refusal;
    if (ReadPageNumber(*this, id, minimum, maximum, refusal)) {
        Store(sections);
        return;
    }
    // The message waits until the edit box has done with the key: a box shown, and the text
    // written back, in the middle of its own typing would pull the edit from under it.
    const bool posted = m_refused.id != 0;
    m_refused = TypedNumber{id, minimum, maximum, sections};
    if (!posted)
        PostMessage(WM_REFUSE_TYPED_NUMBER);
}

LRESULT CPreviewDetailSettingsPage::OnRefuseTypedNumber(WPARAM, LPARAM)
{
    const TypedNumber refused = m_refused;
    m_refused = TypedNumber{};
    CString refusal;
    if (refused.id == 0 || IsGuarded() ||
        ReadPageNumber(*this, refused.id, refused.minimum, refused.maximum, refusal))
        return 0;
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    CPreviewDetailView* view = GetView();
    CPreviewDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr)
        return 0;
    // The box shows the number it held before, for the user to type another.
    const BOOL guarded = view->IsResetting();
    view->SetResetting(TRUE);
    ShowSectionsOf(refused.sections, doc->GetDetail());
    view->SetResetting(guarded);
    if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(refused.id))) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
    return 0;
}

bool CPreviewDetailSettingsPage::IsGuarded() const
{
    CPreviewDetailView* view = GetView();
    return view == nullptr || view->IsResetting();
}

void CPreviewDetailSettingsPage::ShowDefaults(UINT sections,
                                              const std::function<void(CPreviewDetail&)>& reset,
                                              const std::function<void()>& applyRules)
{
    CPreviewDetailView* view = GetView();
    CPreviewDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr)
        return;
    const BOOL guarded = view->IsResetting();
    view->SetResetting(TRUE);
    reset(doc->GetDetail());
    view->ShowSections(sections);
    applyRules();
    view->SetResetting(guarded);
}
