// CPreviewDetailBasisPage: the Basis page of the preview setup view: BG layers, OBJ files and animations.
#pragma once

#include "preview/PreviewDetailPage.h"

class CPreviewDetailBasisPage : public CPreviewDetailPage
{
    DECLARE_DYNAMIC(CPreviewDetailBasisPage)
public:
    explicit CPreviewDetailBasisPage(CWnd* pView);

protected:
    DECLARE_MESSAGE_MAP()
};
