// The preview setup service interface's destructor.
#include "app/PreviewSetupService.h"

CPreviewSetupService::~CPreviewSetupService() = default;
