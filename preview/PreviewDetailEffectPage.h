// CPreviewDetailEffectPage: the Effect page of the preview setup view: colour special effects and mosaic.
#pragma once

#include "preview/PreviewDetailPage.h"

class CPreviewDetailEffectPage : public CPreviewDetailPage
{
    DECLARE_DYNAMIC(CPreviewDetailEffectPage)
public:
    explicit CPreviewDetailEffectPage(CWnd* pView);

protected:
    DECLARE_MESSAGE_MAP()
};
