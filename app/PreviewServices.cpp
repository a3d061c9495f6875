// The preview service interfaces' destructors.
#include "app/PreviewServices.h"

CPreviewLinkService::~CPreviewLinkService() = default;
CPreviewTransferService::~CPreviewTransferService() = default;
