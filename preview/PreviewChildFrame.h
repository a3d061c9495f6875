// CPreviewChildFrame: the hidden MDI child frame of the preview documents. Like the palette
// documents' frame it is never shown; the Preview Setup window shows its document instead,
// so activating the frame shows that window with the document in it.
#pragma once

#include "palette/PaletteChildFrame.h"

class CPreviewChildFrame : public CPaletteChildFrame
{
    DECLARE_DYNCREATE(CPreviewChildFrame)
public:
    CPreviewChildFrame();
    // Keeps the frame hidden and has the Preview Setup window show the frame's document
    // (nothing while a scene opens its documents).
    void ActivateFrame(int nCmdShow = -1) override;
    // Shows the Preview Setup window (its view made when needed) with doc, a preview document.
    static void ActivatePreviewDocument(CDocument* doc);
};
