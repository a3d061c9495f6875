// PreviewTransferMap.h - CPreviewTransferMap, which documents the viewer shows and what of
// them was edited since it was sent. For now it records nothing, so there is never
// anything to resend.
#pragma once

#include "app/PreviewServices.h"

class CPreviewTransferMap : public CPreviewTransferService
{
public:
    CPreviewTransferMap();
    ~CPreviewTransferMap() override;
    CPreviewTransferMap(const CPreviewTransferMap&) = delete;
    CPreviewTransferMap& operator=(const CPreviewTransferMap&) = delete;

    // Resends the edited data of previewed documents; nothing while none is previewed.
    void ResendEditedData() override;
    // Resends an edited palette where the preview shows it; nothing while no palette is
    // recorded as shown (FALSE).
    BOOL ResendPalette(CDocument* paletteDoc, int size, int paletteNumber) override;
};
