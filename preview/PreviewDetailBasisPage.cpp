// CPreviewDetailBasisPage.
#include "preview/PreviewDetailBasisPage.h"

#include "res/PreviewBasisPageIds.h"

IMPLEMENT_DYNAMIC(CPreviewDetailBasisPage, CPreviewDetailPage)

BEGIN_MESSAGE_MAP(CPreviewDetailBasisPage, CPreviewDetailPage)
END_MESSAGE_MAP()

CPreviewDetailBasisPage::CPreviewDetailBasisPage(CWnd* pView)
    : CPreviewDetailPage(IDD_PREVIEW_BASIS_PAGE, pView)
{}
