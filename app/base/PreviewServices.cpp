// The preview service interfaces' destructors.
#include "app/base/PreviewServices.h"

// Supplies the default answers a link or transfer class inherits when it overrides nothing, and
// keeps one global pointer to the installed transfer map, which is stored and returned but not
// owned here.
CPreviewLinkService::~CPreviewLinkService() = default;
int CPreviewLinkService::GetErrorKind() const { return ErrorNone; }
BOOL CPreviewLinkService::RunPreviewDocument(CDocument*) { return FALSE; }
CPreviewTransferService::~CPreviewTransferService() = default;

BOOL CPreviewTransferService::ResendPalette(CDocument*, int, int) { return FALSE; }

namespace {
CPreviewTransferService* g_transferMap = nullptr;
}

CPreviewTransferService* GetPreviewTransferMap() { return g_transferMap; }

void SetPreviewTransferMap(CPreviewTransferService* map) { g_transferMap = map; }
