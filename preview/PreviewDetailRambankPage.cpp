// CPreviewDetailRambankPage.
#include "preview/PreviewDetailRambankPage.h"

#include "res/PreviewRambankPageIds.h"

IMPLEMENT_DYNAMIC(CPreviewDetailRambankPage, CPreviewDetailPage)

BEGIN_MESSAGE_MAP(CPreviewDetailRambankPage, CPreviewDetailPage)
END_MESSAGE_MAP()

CPreviewDetailRambankPage::CPreviewDetailRambankPage(CWnd* pView)
    : CPreviewDetailPage(IDD_PREVIEW_RAMBANK_PAGE, pView)
{}
