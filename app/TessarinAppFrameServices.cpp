// CTessarinApp: the remembered preview share mode and the BMP batch-import state.
#include "app/TessarinApp.h"

#include "app/PreviewServices.h"

void CTessarinApp::UpdateVramShareMode()
{
    if (m_pPreviewLink == nullptr)
        return;
    int mode = 0;
    m_vramShareMode = m_pPreviewLink->GetVramUseMode(mode) && mode == 1;
}

void CTessarinApp::BeginBmpBatchImport()
{
    m_bmpBatch.active = TRUE;
    m_bmpBatch.storedAnswer = -1;
    m_bmpBatch.optionsAsked = FALSE;
}

void CTessarinApp::EndBmpBatchImport()
{
    m_bmpBatch.active = FALSE;
}
