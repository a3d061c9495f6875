// CPreviewEffectItem: the colour special effect and mosaic settings of a preview setup:
// blending coefficients, brightness and mosaic sizes, and in State the effect's switches
// and, in the per-BG-number form (bit 19), the BGs' blending targets and mosaic.
#pragma once

#include "preview/PreviewItem.h"

class CPreviewEffectItem : public CPreviewItem
{
public:
    enum : DWORD { StateEffectOn = 0x1, StateMosaicOn = 0x8, StatePerBgNumber = 0x80000 };

    // The item after Reset.
    CPreviewEffectItem();

    // State 0x80000, every value 0.
    void Reset() override;
    // State and the seven integers.
    int Write(CPropertyList* list, const char* parentKey) const override;
    int Read(const CPropertyList* list, const char* parentKey) override;

    int m_alphaCoefficient0 = 0;
    int m_alphaCoefficient1 = 0;
    int m_brightCoefficient = 0;
    int m_bgMosaicSizeX = 0;
    int m_bgMosaicSizeY = 0;
    int m_objMosaicSizeX = 0;
    int m_objMosaicSizeY = 0;

private:
    // The fields with their entry names, in file order.
    template <class Self, class F>
    static void ForEachField(Self& self, F f);
};
