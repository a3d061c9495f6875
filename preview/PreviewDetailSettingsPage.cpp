// CPreviewDetailSettingsPage: the shared part of the Effect and Window pages.
#include "preview/PreviewDetailSettingsPage.h"

#include "preview/PreviewDetailView.h"
#include "preview/PreviewDoc.h"

IMPLEMENT_DYNAMIC(CPreviewDetailSettingsPage, CPreviewDetailPage)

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

void CPreviewDetailSettingsPage::ClampThenStore(const std::function<void()>& clamp, UINT sections)
{
    if (IsGuarded())
        return;
    clamp();
    Store(sections);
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
