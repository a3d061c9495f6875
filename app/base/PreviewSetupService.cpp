// The preview setup service interface's destructor.
#include "app/base/PreviewSetupService.h"

// Gives the optional notices empty bodies, so that a view overrides just those it takes.
CPreviewSetupService::~CPreviewSetupService() = default;

BOOL CPreviewSetupService::RunPreviewReported()
{
    // RunPreviewCommand returns nothing, so this base version answers TRUE after each run; a FALSE
    // answer needs an override.
    RunPreviewCommand();
    return TRUE;
}
void CPreviewSetupService::RefreshFileLists(LPCTSTR, LPCTSTR) {}
void CPreviewSetupService::SelectPreviewDocument(CDocument*) {}
void CPreviewSetupService::SetObjCharacterDataSize(LPCTSTR, int) {}
void CPreviewSetupService::RenameAnimationLabel(LPCTSTR, LPCTSTR, LPCTSTR) {}
void CPreviewSetupService::UpdateAnimationLabels(LPCTSTR) {}
void CPreviewSetupService::OnCellDocumentChanged(CDocument*) {}
void CPreviewSetupService::ApplyAutoRelatedFiles(CDocument*, BOOL) {}
void CPreviewSetupService::RefreshScreenItems(LPCTSTR) {}
