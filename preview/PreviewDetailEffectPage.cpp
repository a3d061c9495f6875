// CPreviewDetailEffectPage.
#include "preview/PreviewDetailEffectPage.h"

#include "res/PreviewEffectPageIds.h"

IMPLEMENT_DYNAMIC(CPreviewDetailEffectPage, CPreviewDetailPage)

BEGIN_MESSAGE_MAP(CPreviewDetailEffectPage, CPreviewDetailPage)
END_MESSAGE_MAP()

CPreviewDetailEffectPage::CPreviewDetailEffectPage(CWnd* pView)
    : CPreviewDetailPage(IDD_PREVIEW_EFFECT_PAGE, pView)
{}
