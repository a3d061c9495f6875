// CPreviewLink: a run started from a preview setup.
#include "preview/PreviewLink.h"

#include "preview/PreviewDetail.h"

BOOL CPreviewLink::StartPreview(const CPreviewDetail& setup)
{
    setup.BuildRunRecord(&m_runRecord);
    m_runRecord.FindOpenDocuments();
    return StartPreview(0, 0);
}
