// CPreviewTransferMap with no previewed documents.
#include "preview/PreviewTransferMap.h"

CPreviewTransferMap::CPreviewTransferMap() = default;
CPreviewTransferMap::~CPreviewTransferMap() = default;

void CPreviewTransferMap::ResendEditedData() {}
