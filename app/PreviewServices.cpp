// The preview service interfaces' destructors.
#include "app/PreviewServices.h"

CPreviewLinkService::~CPreviewLinkService() = default;
int CPreviewLinkService::GetErrorKind() const { return ErrorNone; }
CPreviewTransferService::~CPreviewTransferService() = default;
