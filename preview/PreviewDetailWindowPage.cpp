// CPreviewDetailWindowPage.
#include "preview/PreviewDetailWindowPage.h"

#include "res/PreviewWindowPageIds.h"

IMPLEMENT_DYNAMIC(CPreviewDetailWindowPage, CPreviewDetailPage)

BEGIN_MESSAGE_MAP(CPreviewDetailWindowPage, CPreviewDetailPage)
END_MESSAGE_MAP()

CPreviewDetailWindowPage::CPreviewDetailWindowPage(CWnd* pView)
    : CPreviewDetailPage(IDD_PREVIEW_WINDOW_PAGE, pView)
{}
