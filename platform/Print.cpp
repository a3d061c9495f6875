// Print jobs: the job state, printer and bitmap page targets, banded bitmap output and the
// page-count helpers that never divide by zero.
#include "platform/Print.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Carries a print job through a target's DC in the order StartDoc, StartPage and EndPage for each
// page, then EndDoc. The printer target passes these steps to GDI's job calls. The bitmap target
// gives each page a new bitmap in one memory DC and keeps the pages that EndPage finishes. The
// installed target and the dialog hook are single values without a lock; their setters hand back
// the previous value so that a caller can restore it.
CPrintTarget* g_installedTarget = nullptr;

PrintDialogHook& PrintHook()
{
    static PrintDialogHook hook;
    return hook;
}

}  // namespace

CPrintInfo::CPrintInfo() { m_strPageDesc = "%u"; }

CPrintInfo::~CPrintInfo() = default;

CPrintTarget::~CPrintTarget() = default;

// The target stays the caller's, so it must be uninstalled before it is destroyed.
CPrintTarget* AfxSetPrintTarget(CPrintTarget* target)
{
    CPrintTarget* previous = g_installedTarget;
    g_installedTarget = target;
    return previous;
}

CPrintTarget* AfxGetPrintTarget() { return g_installedTarget; }

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook)
{
    // The move leaves the stored hook in an unspecified state, so the next line must assign it,
    // even when the new hook is empty.
    PrintDialogHook previous = std::move(PrintHook());
    PrintHook() = std::move(hook);
    return previous;
}

BOOL AfxPrintDialog(PRINTDLGA& pd)
{
    if (PrintHook())
        return PrintHook()(pd);
    return ::PrintDlgA(&pd);
}

HDC AfxCreatePrinterDC(LPCTSTR printerName)
{
    if (printerName == nullptr || *printerName == '\0')
        return nullptr;
    // "WINSPOOL" names the spooler, which finds the printer's own driver by its name.
    return ::CreateDCA("WINSPOOL", printerName, nullptr, nullptr);
}

// --- Printer ---------------------------------------------------------------------------------

CPrinterTarget::CPrinterTarget(HDC hPrinterDC)
{
    m_dc.Attach(hPrinterDC);
    m_dc.SetPrinting(TRUE);
}

CPrinterTarget::~CPrinterTarget()
{
    // A job still open here is aborted instead of left half spooled. EndDoc clears the flag, so a
    // finished job is not touched.
    if (m_bDocStarted)
        ::AbortDoc(m_dc.GetSafeHdc());
}

BOOL CPrinterTarget::StartDoc(LPCTSTR docName, LPCTSTR outputFile)
{
    DOCINFOA info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = docName;
    // An empty file name is passed as null, which sends the output to the printer.
    info.lpszOutput = (outputFile != nullptr && *outputFile != '\0') ? outputFile : nullptr;
    m_bDocStarted = ::StartDocA(m_dc.GetSafeHdc(), &info) > 0;
    return m_bDocStarted;
}

BOOL CPrinterTarget::StartPage() { return ::StartPage(m_dc.GetSafeHdc()) > 0; }

BOOL CPrinterTarget::EndPage() { return ::EndPage(m_dc.GetSafeHdc()) > 0; }

void CPrinterTarget::EndDoc(BOOL bAbort)
{
    // Makes a second call, or one after a failed StartDoc, do nothing.
    if (!m_bDocStarted)
        return;
    if (bAbort)
        ::AbortDoc(m_dc.GetSafeHdc());
    else
        ::EndDoc(m_dc.GetSafeHdc());
    m_bDocStarted = FALSE;
}

CSize CPrinterTarget::GetPageSize()
{
    return CSize(m_dc.GetDeviceCaps(HORZRES), m_dc.GetDeviceCaps(VERTRES));
}

// --- Bitmap pages ---------------------------------------------------------------------------

CBitmapPrintTarget::CBitmapPrintTarget(int widthMM, int heightMM, int dpi)
{
    widthMM = std::max(widthMM, 1);
    heightMM = std::max(heightMM, 1);
    dpi = std::max(dpi, 1);
    // An inch is 25.4 mm, so pixels are mm * dpi * 10 / 254, rounded to nearest: 210 mm at 96 dpi
    // gives 794.
    m_size.cx = std::max(1, ::MulDiv(widthMM, dpi * 10, 254));
    m_size.cy = std::max(1, ::MulDiv(heightMM, dpi * 10, 254));
    m_caps.horzRes = m_size.cx;
    m_caps.vertRes = m_size.cy;
    m_caps.horzSize = widthMM;
    m_caps.vertSize = heightMM;
    m_caps.logPixelsX = m_caps.logPixelsY = dpi;
    m_dc.CreateCompatibleDC(nullptr);
    m_dc.SetPrinting(TRUE);
    m_dc.SetPageDeviceCaps(&m_caps);
}

CBitmapPrintTarget::~CBitmapPrintTarget()
{
    // GDI does not delete a bitmap that is selected into a DC, so the original one goes back
    // first.
    if (m_oldBitmap != nullptr)
        ::SelectObject(m_dc.GetSafeHdc(), m_oldBitmap);
    if (m_current.bitmap != nullptr)
        ::DeleteObject(m_current.bitmap);
    for (Page& page : m_pages)
        ::DeleteObject(page.bitmap);
}

BOOL CBitmapPrintTarget::StartDoc(LPCTSTR docName, LPCTSTR)
{
    // Pages of earlier jobs stay in m_pages, so a second job's pages are numbered after them.
    ++m_nDocs;
    m_bAborted = FALSE;
    m_strLastDocName = docName != nullptr ? docName : "";
    return m_dc.GetSafeHdc() != nullptr;
}

BOOL CBitmapPrintTarget::StartPage()
{
    const BITMAPINFO info = TopDownDib32Info(m_size.cx, m_size.cy);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return FALSE;
    // Sets all bytes to 0xFF, which is white. Rows of 32-bit pixels need no padding, so the size
    // is exactly width * height * 4.
    std::memset(bits, 0xFF, (size_t)m_size.cx * m_size.cy * 4);
    HGDIOBJ old = ::SelectObject(m_dc.GetSafeHdc(), bitmap);
    // Saved once, because EndPage, EndDoc and the destructor all need the DC's original bitmap to
    // release a page from it.
    if (m_oldBitmap == nullptr)
        m_oldBitmap = old;
    m_current.bitmap = bitmap;
    m_current.bits = static_cast<DWORD*>(bits);
    // Each page starts with the DC's defaults, as a printer's page does.
    ::SetMapMode(m_dc.GetSafeHdc(), MM_TEXT);
    ::SetViewportOrgEx(m_dc.GetSafeHdc(), 0, 0, nullptr);
    ::SetWindowOrgEx(m_dc.GetSafeHdc(), 0, 0, nullptr);
    return TRUE;
}

// Flushes GDI's batched drawing before the page is kept, since GetPixel and CountInkPixels read
// its bits directly.
BOOL CBitmapPrintTarget::EndPage()
{
    if (m_current.bitmap == nullptr)
        return FALSE;
    ::GdiFlush();
    ::SelectObject(m_dc.GetSafeHdc(), m_oldBitmap);
    m_pages.push_back(m_current);
    // The list now owns the bitmap; clearing m_current keeps it from being deleted twice.
    m_current = Page();
    return TRUE;
}

// Drops only a page that EndPage has not finished, whether or not the job is aborted; finished
// pages are kept.
void CBitmapPrintTarget::EndDoc(BOOL bAbort)
{
    m_bAborted = bAbort;
    if (m_current.bitmap != nullptr) {
        ::SelectObject(m_dc.GetSafeHdc(), m_oldBitmap);
        ::DeleteObject(m_current.bitmap);
        m_current = Page();
    }
}

COLORREF CBitmapPrintTarget::GetPixel(int page, int x, int y) const
{
    if (page < 0 || page >= (int)m_pages.size() || x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy)
        return CLR_INVALID;
    // The DIB holds red in the high colour byte while COLORREF holds it in the low one: 0x00FF8000
    // becomes RGB(255, 128, 0).
    const DWORD value = m_pages[page].bits[(size_t)y * m_size.cx + x];
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

HBITMAP CBitmapPrintTarget::GetPageBitmap(int page) const
{
    return page >= 0 && page < (int)m_pages.size() ? m_pages[page].bitmap : nullptr;
}

int CBitmapPrintTarget::CountInkPixels(int page) const
{
    if (page < 0 || page >= (int)m_pages.size())
        return 0;
    const DWORD* bits = m_pages[page].bits;
    const size_t count = (size_t)m_size.cx * m_size.cy;
    int ink = 0;
    for (size_t i = 0; i < count; ++i)
        if ((bits[i] & 0xFFFFFF) != 0xFFFFFF)
            ++ink;
    return ink;
}

// --- Helpers ---------------------------------------------------------------------------------

BOOL AfxStretchDIBInBands(CDC* pDC, const CRect& dest, const DWORD* bits, int width, int height,
                          int bandHeight)
{
    if (pDC == nullptr || bits == nullptr || width <= 0 || height <= 0)
        return FALSE;
    bandHeight = std::max(bandHeight, 1);
    BITMAPINFO info = TopDownDib32Info(width, 0);
    BOOL ok = TRUE;
    for (int row = 0; row < height; row += bandHeight) {
        const int rows = std::min(bandHeight, height - row);
        // A negative height marks the band's rows as top-down; the last band may be shorter.
        info.bmiHeader.biHeight = -rows;
        // The band's place on the device: rows scaled from the source to the destination.
        const int top = dest.top + ::MulDiv(row, dest.Height(), height);
        // Computed just as the next band's top, so rounding leaves no gap or overlap: 600 rows
        // onto 300 give 0-128, 128-256 and 256-300.
        const int bottom = dest.top + ::MulDiv(row + rows, dest.Height(), height);
        // A band that shrinks to no device row is skipped and does not count as a failure.
        if (bottom <= top)
            continue;
        if (::StretchDIBits(pDC->GetSafeHdc(), dest.left, top, dest.Width(), bottom - top, 0, 0, width, rows,
                            bits + (size_t)row * width, &info, DIB_RGB_COLORS, SRCCOPY) == 0)
            ok = FALSE;
    }
    return ok;
}

UINT AfxPrintPageCount(int items, int perPage)
{
    if (perPage < 1)
        perPage = 1;
    if (items < 1)
        return 1;
    // Rounds up: 10 items at 4 per page give 13 / 4 = 3 pages.
    return (UINT)((items + perPage - 1) / perPage);
}

int AfxItemsPerPage(int available, int itemSize)
{
    if (itemSize < 1 || available < itemSize)
        return 1;
    // Counts whole items only: 100 units hold 3 items of 30.
    return available / itemSize;
}
