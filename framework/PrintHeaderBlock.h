// The header block at the top of a printed page, shared by every printing view: up to four
// lines in the header font (black, "ＭＳ 明朝", Shift-JIS), then a rule. Line 3 is asked only
// when the second header switch of the print options is on, line 4 only when the third is.
#pragma once

#include "platform/Print.h"

#include <functional>

// Prints the block from the top of pInfo->m_rectDraw with a font fontHeight device units
// high. printLine(n, pDC, pInfo) prints line n (1..4) at the top left of m_rectDraw and
// answers whether it printed; each printed line moves the top down by the text height h.
// The rule goes h / 3 below the last line; the top then moves down by h / 3 + 20. Nothing
// for a null DC or print information.
void PrintHeaderBlock(CDC* pDC, CPrintInfo* pInfo, int fontHeight,
                      const std::function<BOOL(int, CDC*, CPrintInfo*)>& printLine);
