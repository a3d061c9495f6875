// CPreviewRunData: the registers of a run record.
#include "preview/PreviewRunData.h"

#include "preview/PreviewRunRecord.h"

void CPreviewRunData::TakeRegisters(const CPreviewRunRecord& record)
{
    displayControl = record.m_displayControl;
    for (int i = 0; i < 4; ++i)
        bgControl[i] = record.m_bgControl[i];
    for (int i = 0; i < 8; ++i)
        affine[i] = record.m_affine[i];
    for (int i = 0; i < 3; ++i)
        bankControl[i] = record.m_bankControl[i];
    insideWindow = record.m_insideWindow;
    outsideWindow = record.m_outsideWindow;
    // Window 0 in the low half, window 1 in the high half of each 4-byte write.
    windowHorizontal = record.m_windowHorizontal[0] | ((DWORD)record.m_windowHorizontal[1] << 16);
    windowVertical = record.m_windowVertical[0] | ((DWORD)record.m_windowVertical[1] << 16);
    colorEffect = record.m_colorEffect;
    alphaBlending = record.m_alphaBlending;
    brightness = record.m_brightness;
    mosaicSize = record.m_mosaicSize;
    masterBrightness = record.m_masterBrightness;
}
