// CPreviewDetailWindowPage: the Window page of the preview setup view: windows 0 and 1, the OBJ window and
// the outside.
#pragma once

#include "preview/PreviewDetailPage.h"

class CPreviewDetailWindowPage : public CPreviewDetailPage
{
    DECLARE_DYNAMIC(CPreviewDetailWindowPage)
public:
    explicit CPreviewDetailWindowPage(CWnd* pView);

protected:
    DECLARE_MESSAGE_MAP()
};
