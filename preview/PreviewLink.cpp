// CPreviewLink without a viewer: every request answers that nothing is connected.
#include "preview/PreviewLink.h"

CPreviewLink::CPreviewLink() = default;
CPreviewLink::~CPreviewLink() = default;

BOOL CPreviewLink::EnsureStream(BOOL, BOOL) { return FALSE; }

BOOL CPreviewLink::OpenViewerStream()
{
    m_errorKind = ErrorNoConnection;
    return FALSE;
}

BOOL CPreviewLink::CloseViewerStream(BOOL) { return TRUE; }
BOOL CPreviewLink::GetVramUseMode(int&) { return FALSE; }
void CPreviewLink::HandlePreviewError() { m_errorKind = ErrorNone; }
BOOL CPreviewLink::IsTransferActive() { return FALSE; }
BOOL CPreviewLink::StopAndReset() { return TRUE; }
BOOL CPreviewLink::FitToShareMode() { return FALSE; }
BOOL CPreviewLink::StartPreview(WPARAM, LPARAM) { return FALSE; }
