// CPreviewWindowItem: the two rectangular windows and the OBJ window of a preview setup: the
// rectangles, and in State which windows are on, where the colour effect is allowed and, in
// the per-BG-number form (bit 15), which BGs each window shows.
#pragma once

#include "preview/PreviewItem.h"

class CPreviewWindowItem : public CPreviewItem
{
public:
    enum : DWORD {
        StateObjWindowOn = 0x1,
        StateWindow0On = 0x2,
        StateWindow1On = 0x4,
        StatePerBgNumber = 0x8000
    };

    // The item after Reset.
    CPreviewWindowItem();

    // State 0x8000, both rectangles 0.
    void Reset() override;
    // State and the rectangles, each as left, right, top, bottom.
    int Write(CPropertyList* list, const char* parentKey) const override;
    int Read(const CPropertyList* list, const char* parentKey) override;

    RECT m_windowRect[2] = {};
};
