// The refusals of character bitmap sizes.
#include "ChrSizeRefusal.h"

#include "graphics/ChrImageSize.h"
#include "platform/MessageBox.h"
#include "platform/String.h"
#include "res/ChrToolsIds.h"

// Turns the size verdict into a message box and a yes or no for the caller. A size that fits stays
// silent; the memory message is the one also used after a failed allocation.
bool RefuseChrImageSize(int width, int height, int mode, bool withDisplay)
{
    const ChrSizeFit fit = JudgeChrImageSize(width, height, mode, withDisplay);
    if (fit == ChrSizeFit::Fits)
        return false;
    if (fit == ChrSizeFit::BeyondMemory) {
        ReportChrImageMemory(width, height);
        return true;
    }
    // Every other verdict gets the file limit text, which takes the largest side twice, for width
    // and height.
    CString text;
    text.Format(static_cast<UINT>(IDS_CHR_SIZE_BEYOND_FILE), width, height, kLargestChrSide, kLargestChrSide);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void ReportChrImageMemory(int width, int height)
{
    CString text;
    text.Format(static_cast<UINT>(IDS_CHR_SIZE_BEYOND_MEMORY), width, height);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
