// CPreviewDetailRambankPage: the VRAM bank page of the preview setup view: the bank grid and its report.
#pragma once

#include "preview/PreviewDetailPage.h"

class CPreviewDetailRambankPage : public CPreviewDetailPage
{
    DECLARE_DYNAMIC(CPreviewDetailRambankPage)
public:
    explicit CPreviewDetailRambankPage(CWnd* pView);

protected:
    DECLARE_MESSAGE_MAP()
};
