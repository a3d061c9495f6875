// CPreviewTransferMap with no previewed documents.
#include "preview/PreviewTransferMap.h"

CPreviewTransferMap::CPreviewTransferMap() = default;
CPreviewTransferMap::~CPreviewTransferMap() = default;

void CPreviewTransferMap::ResendEditedData() {}

BOOL CPreviewTransferMap::ResendPalette(CDocument*, int, int) { return FALSE; }
