// Printing: CPrintInfo (the state of one print job or preview that the view's print
// overridables share: page range, current page, drawing rectangle, whether to go on) and
// the print targets the view's print loop draws its pages into. A target is a printer
// chosen in the system's print dialog (optionally printing into a file), or a set of
// memory bitmaps of page size that the print preview shows and tests inspect. A test or a
// caller may install a target that every print command uses instead of the print dialog.
#pragma once

#include "platform/Platform.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/String.h"

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <memory>
#include <vector>

class CPrintTarget;

// The page count of a job whose last page is not known yet.
#define PRINT_PAGE_UNKNOWN 0xFFFF

class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // First and last page of the document (the last starts unknown, PRINT_PAGE_UNKNOWN).
    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The pages the user chose; without a chosen range the first and the last page (so the
    // last follows SetMaxPage while the job runs).
    UINT GetFromPage() const { return m_nFromPage != 0 ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage != 0 ? m_nToPage : m_nMaxPage; }
    // Limits the job to pages from..to (0, 0: all pages).
    void SetPageRange(UINT from, UINT to)
    {
        m_nFromPage = from;
        m_nToPage = to;
    }

    BOOL m_bPreview = FALSE;          // the pages go to the print preview
    BOOL m_bDirect = FALSE;           // print without the print dialog
    BOOL m_bContinuePrinting = TRUE;  // cleared by the view's OnPrepareDC to end the job
    UINT m_nCurPage = 1;              // the page being printed
    UINT m_nNumPreviewPages = 1;      // pages shown side by side in the preview
    CRect m_rectDraw;                 // the page's usable area, in logical units of the page
    CString m_strPageDesc;            // format of the preview's page text ("%u")
    void* m_lpUserData = nullptr;     // the view's own data for the job
    CString m_strOutputFile;          // file the printer output goes into (empty: the printer)
    CString m_strDocName;             // job name (the document's title)

    // The target the job draws into (set by DoPreparePrinting or by the preview); not owned
    // when it was installed from outside.
    CPrintTarget* m_pTarget = nullptr;
    std::unique_ptr<CPrintTarget> m_ownedTarget;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = PRINT_PAGE_UNKNOWN;
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
};

// Where a print job's pages go.
class CPrintTarget
{
public:
    virtual ~CPrintTarget();
    // The DC the pages are drawn into (marked as printing); nullptr when there is none.
    virtual CDC* GetDC() = 0;
    // Begins the job; FALSE when it cannot start.
    virtual BOOL StartDoc(LPCTSTR docName, LPCTSTR outputFile) = 0;
    // Begins a page; FALSE on failure (the job then ends).
    virtual BOOL StartPage() = 0;
    // Ends a page; FALSE on failure.
    virtual BOOL EndPage() = 0;
    // Ends the job (bAbort: drop what was printed).
    virtual void EndDoc(BOOL bAbort) = 0;
    // The page size in device pixels.
    virtual CSize GetPageSize() = 0;
};

// A printer: the DC the print dialog returned (owned), with the system's job calls.
class CPrinterTarget : public CPrintTarget
{
public:
    // Takes ownership of hPrinterDC.
    explicit CPrinterTarget(HDC hPrinterDC);
    ~CPrinterTarget() override;
    CDC* GetDC() override { return &m_dc; }
    BOOL StartDoc(LPCTSTR docName, LPCTSTR outputFile) override;
    BOOL StartPage() override;
    BOOL EndPage() override;
    void EndDoc(BOOL bAbort) override;
    CSize GetPageSize() override;

private:
    CDC m_dc;
    BOOL m_bDocStarted = FALSE;
};

// Pages drawn into memory bitmaps (32 bits per pixel, white at the start of each page) of
// a page size given in millimetres and pixels per inch; every finished page is kept. The
// DC reports the page's sizes and resolution to the view as a printer would.
class CBitmapPrintTarget : public CPrintTarget
{
public:
    // A page of widthMM x heightMM millimetres at dpi pixels per inch (at least 1 pixel).
    CBitmapPrintTarget(int widthMM, int heightMM, int dpi);
    ~CBitmapPrintTarget() override;
    CDC* GetDC() override { return &m_dc; }
    BOOL StartDoc(LPCTSTR docName, LPCTSTR outputFile) override;
    BOOL StartPage() override;
    BOOL EndPage() override;
    void EndDoc(BOOL bAbort) override;
    CSize GetPageSize() override { return m_size; }

    // Number of finished pages.
    int GetPageCount() const { return (int)m_pages.size(); }
    // The colour of pixel (x, y) of finished page `page` (0-based); CLR_INVALID outside.
    COLORREF GetPixel(int page, int x, int y) const;
    // The bitmap of a finished page (owned by the target), or nullptr.
    HBITMAP GetPageBitmap(int page) const;
    // Number of pixels of a finished page that are not white.
    int CountInkPixels(int page) const;
    // Number of StartDoc calls, and whether the last job was aborted.
    int m_nDocs = 0;
    BOOL m_bAborted = FALSE;
    CString m_strLastDocName;

private:
    struct Page {
        HBITMAP bitmap = nullptr;
        DWORD* bits = nullptr;
    };
    CDC m_dc;
    CSize m_size;
    CPageDeviceCaps m_caps;
    Page m_current;
    HGDIOBJ m_oldBitmap = nullptr;
    std::vector<Page> m_pages;
};

// Installs the target that print commands use instead of the print dialog (not owned;
// nullptr: the print dialog again); returns the previous one.
CPrintTarget* AfxSetPrintTarget(CPrintTarget* target);
// The installed target, or nullptr.
CPrintTarget* AfxGetPrintTarget();

// A hook answers the print dialog instead of showing it, as the dialog would: it sets the
// structure's hDC (a DC of the chosen printer, which the job then owns), its Flags
// (PD_PRINTTOFILE, PD_PAGENUMS) and page numbers, and returns TRUE, or FALSE for Cancel.
using PrintDialogHook = std::function<BOOL(PRINTDLGA&)>;
// Installs the hook of the print dialog (empty: the real dialog); returns the previous one.
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
// Shows the print dialog, or asks the installed hook; the result of PrintDlgA.
BOOL AfxPrintDialog(PRINTDLGA& pd);
// A DC of the printer called printerName with its default settings; nullptr when there is
// no such printer.
HDC AfxCreatePrinterDC(LPCTSTR printerName);

// Draws a top-down 32-bit DIB of width x height pixels onto pDC at dest, stretched, in
// horizontal bands of at most bandHeight source rows each (some printer drivers cannot
// take one large bitmap). FALSE when a band failed.
BOOL AfxStretchDIBInBands(CDC* pDC, const CRect& dest, const DWORD* bits, int width, int height,
                          int bandHeight = 256);

// The number of pages for `items` items when a page holds `perPage` items: at least one
// page; a page that holds fewer than one item counts as holding one (printed scaled down),
// so no division by zero can happen.
UINT AfxPrintPageCount(int items, int perPage);
// How many items of size `itemSize` fit across `available` units: at least 1 (an item
// larger than the page is printed scaled down), also for a zero or negative item size.
int AfxItemsPerPage(int available, int itemSize);
