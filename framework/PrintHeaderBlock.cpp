// The header block of a printed page.
#include "framework/PrintHeaderBlock.h"

#include "framework/CadHost.h"
#include "framework/PrintFont.h"

namespace {

// The header face: "ＭＳ 明朝" in Shift-JIS.
const char kHeaderFace[] = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";

}  // namespace

void PrintHeaderBlock(CDC* pDC, CPrintInfo* pInfo, int fontHeight,
                      const std::function<BOOL(int, CDC*, CPrintInfo*)>& printLine)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
    PrintOptions options;
    GetPrintOptions(options);
    CFont font;
    font.Attach(CreatePrintFont(pDC->GetSafeHdc(), fontHeight, SHIFTJIS_CHARSET, 0x34, kHeaderFace));
    CFont* oldFont = pDC->SelectObject(&font);
    TEXTMETRIC metrics = {};
    pDC->GetTextMetrics(&metrics);
    // The height is that of the header font, which must already be selected when the metrics are
    // read.
    const int h = metrics.tmHeight;
    // A line that does not print takes no room, so the next one moves up into its place.
    if (printLine(1, pDC, pInfo))
        pInfo->m_rectDraw.top += h;
    if (printLine(2, pDC, pInfo))
        pInfo->m_rectDraw.top += h;
    if (options.headerSwitches[1] != 0 && printLine(3, pDC, pInfo))
        pInfo->m_rectDraw.top += h;
    if (options.headerSwitches[2] != 0 && printLine(4, pDC, pInfo))
        pInfo->m_rectDraw.top += h;
    // With h = 50 and the top at 400, h / 3 is 16: the rule is drawn at 416 and the top becomes
    // 436, so the body starts 20 units below the rule whatever the font height.
    const int ruleY = pInfo->m_rectDraw.top + h / 3;
    pDC->MoveTo(pInfo->m_rectDraw.left, ruleY);
    pDC->LineTo(pInfo->m_rectDraw.right, ruleY);
    pInfo->m_rectDraw.top += h / 3 + 20;
    // The old font goes back first, because a GDI font must not be deleted while a DC has it
    // selected.
    pDC->SelectObject(oldFont);
    pDC->SetTextColor(oldColor);
    font.DeleteObject();
}
