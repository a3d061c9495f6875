// CView printing: preparing a job (print dialog, installed target or preview page), the
// page loop and the print and print preview commands.
#include "platform/CommonDialogs.h"
#include "platform/ControlBar.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/OpenEditEnd.h"
#include "platform/Print.h"
#include "platform/PrintPreview.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/FrameworkIds.h"

#include <commdlg.h>
#include <winspool.h>

namespace {

// Whether the system knows any printer (the print dialog cannot run without one).
bool AnyPrinterInstalled()
{
    // With no buffer the call just reports how many bytes the list would take. Nothing to list
    // leaves needed at 0, so the return value is not looked at.
    DWORD needed = 0, count = 0;
    ::EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
}

// Paper of the default printer in millimetres; A4 when there is none.
CSize DefaultPaperMM()
{
    CSize paper(210, 297);
    if (!AnyPrinterInstalled())
        return paper;
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof(pd);
    // PD_RETURNDEFAULT answers for the default printer without showing a dialog. It requires
    // hDevMode and hDevNames to be null on entry, which the zeroed structure gives.
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (::PrintDlgA(&pd) && pd.hDC != nullptr) {
        const int width = ::GetDeviceCaps(pd.hDC, HORZSIZE);
        const int height = ::GetDeviceCaps(pd.hDC, VERTSIZE);
        // A driver that reports no size leaves the A4 values in place.
        if (width > 0 && height > 0)
            paper = CSize(width, height);
        ::DeleteDC(pd.hDC);
    }
    // The two memory blocks belong to the caller whether or not a DC came back, so they are freed
    // outside the test above.
    if (pd.hDevMode != nullptr)
        ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr)
        ::GlobalFree(pd.hDevNames);
    return paper;
}

// Asks for the file printer output goes into (through the file dialog, which tests
// answer); empty when cancelled.
CString AskOutputFile(HWND owner)
{
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       nullptr, owner != nullptr ? CWnd::FromHandle(owner) : nullptr);
    CString title;
    title.LoadString(IDS_FW_PRINT_TO_FILE);
    // The structure keeps just the pointer, so title has to live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title.GetString();
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

}  // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// Chooses where the pages go, in this order: a bitmap for a preview, the installed target, a real
// printer. TRUE means m_pTarget is set, which RunPrintLoop needs. The page limits in pInfo must be
// set before the call, as the dialog is filled from them.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    if (pInfo->m_bPreview) {
        const CSize paper = DefaultPaperMM();
        HDC screen = ::GetDC(nullptr);
        const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        pInfo->m_ownedTarget.reset(new CBitmapPrintTarget(paper.cx, paper.cy, dpi > 0 ? dpi : 96));
        pInfo->m_pTarget = pInfo->m_ownedTarget.get();
        return TRUE;
    }
    if (CPrintTarget* installed = AfxGetPrintTarget()) {
        // m_ownedTarget stays as it is here, so pInfo does not delete a target that it did not
        // create.
        pInfo->m_pTarget = installed;
        return TRUE;
    }
    if (!AnyPrinterInstalled()) {
        AfxMessageBox(IDS_FW_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof(pd);
    pd.hwndOwner = GetTopLevelParent() != nullptr ? GetTopLevelParent()->GetSafeHwnd() : nullptr;
    pd.Flags = PD_RETURNDC | PD_ALLPAGES | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    pd.nMinPage = (WORD)pInfo->GetMinPage();
    pd.nMaxPage = (WORD)pInfo->GetMaxPage();
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    // For a direct job this flag suppresses the dialog and takes the default printer.
    if (pInfo->m_bDirect)
        pd.Flags |= PD_RETURNDEFAULT;
    const BOOL chosen = AfxPrintDialog(pd);
    // Freed before the result is examined, so that a cancelled dialog leaks nothing either.
    if (pd.hDevMode != nullptr)
        ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames != nullptr)
        ::GlobalFree(pd.hDevNames);
    if (!chosen || pd.hDC == nullptr)
        return FALSE;
    // The flag is set when the user typed a page range. Otherwise the range in pInfo stays
    // untouched, and a last page found during printing still counts.
    if ((pd.Flags & PD_PAGENUMS) != 0)
        pInfo->SetPageRange(pd.nFromPage, pd.nToPage);
    if ((pd.Flags & PD_PRINTTOFILE) != 0) {
        pInfo->m_strOutputFile = AskOutputFile(pd.hwndOwner);
        // No file name cancels the job. No target holds the DC yet, so it has to be deleted here.
        if (pInfo->m_strOutputFile.IsEmpty()) {
            ::DeleteDC(pd.hDC);
            return FALSE;
        }
    }
    pInfo->m_ownedTarget.reset(new CPrinterTarget(pd.hDC));
    pInfo->m_pTarget = pInfo->m_ownedTarget.get();
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CPrintPreviewWnd*) {}

// Returns the number of finished pages, or -1 on failure. 0 is no failure: it means that no page
// was in range or that OnPrepareDC stopped the job before the first. The early -1 returns come
// before OnBeginPrinting, so OnEndPrinting is not called for them.
int CView::RunPrintLoop(CPrintInfo* pInfo)
{
    if (pInfo == nullptr || pInfo->m_pTarget == nullptr)
        return -1;
    CPrintTarget* target = pInfo->m_pTarget;
    CDC* dc = target->GetDC();
    if (dc == nullptr || dc->GetSafeHdc() == nullptr)
        return -1;
    dc->SetPrinting(TRUE);
    // A name already in pInfo wins over the document's title.
    if (pInfo->m_strDocName.IsEmpty() && m_pDocument != nullptr)
        pInfo->m_strDocName = m_pDocument->GetTitle();
    if (!target->StartDoc(pInfo->m_strDocName, pInfo->m_strOutputFile))
        return -1;
    CFrameWnd* frame = GetParentFrame();
    OnBeginPrinting(dc, pInfo);
    int printed = 0;
    bool failed = false;
    const CSize page = target->GetPageSize();
    // The last page may become known only while pages are printed: it is read every turn.
    for (pInfo->m_nCurPage = pInfo->GetFromPage(); pInfo->m_nCurPage <= pInfo->GetToPage();
         ++pInfo->m_nCurPage) {
        // Set again for each page. OnPrepareDC may clear it to end the job, and the test comes
        // before StartPage so that no empty page is started.
        pInfo->m_bContinuePrinting = TRUE;
        OnPrepareDC(dc, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        if (!pInfo->m_bPreview && frame != nullptr) {
            CString status;
            status.Format(IDS_FW_PRINTING_PAGE, pInfo->m_nCurPage);
            frame->SetMessageText(status);
        }
        if (!target->StartPage()) {
            failed = true;
            break;
        }
        // A page starts with the device's defaults: the view prepares the DC again.
        OnPrepareDC(dc, pInfo);
        // Begins as the whole page in device units and becomes logical units under the mapping
        // that OnPrepareDC has just set, so it must follow that call. The rectangle is converted
        // as two points, its top left and bottom right corners.
        CRect draw(0, 0, page.cx, page.cy);
        ::DPtoLP(dc->GetSafeHdc(), reinterpret_cast<POINT*>(&draw), 2);
        pInfo->m_rectDraw = draw;
        // Whatever OnPrint selects or sets in the DC is undone before the page ends.
        const int saved = dc->SaveDC();
        OnPrint(dc, pInfo);
        dc->RestoreDC(saved);
        if (!target->EndPage()) {
            failed = true;
            break;
        }
        ++printed;
        // One more increment would wrap the page number to 0, and with a range open to 0xFFFFFFFF
        // the loop would not end.
        if (pInfo->m_nCurPage == 0xFFFFFFFF)
            break;
    }
    // Also reached after a failed page or an early stop, so it pairs with OnBeginPrinting, and it
    // runs while the document is still open.
    OnEndPrinting(dc, pInfo);
    target->EndDoc(failed);
    if (!pInfo->m_bPreview && frame != nullptr)
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // A failure hides the count: if page 3 fails after two good ones, the result is -1.
    return failed ? -1 : printed;
}

void CView::OnFilePrint()
{
    // The pages show a value still open in an edit.
    if (!EndOpenEdit())
        return;
    CPrintInfo info;
    // No message here: the user cancelled, or DoPreparePrinting has already reported the missing
    // printer.
    if (!OnPreparePrinting(&info))
        return;
    if (RunPrintLoop(&info) < 0)
        AfxMessageBox(IDS_FW_PRINT_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview()
{
    if (!EndOpenEdit())
        return;
    // On the heap because the preview window takes it over, together with the target that holds
    // the pages.
    std::unique_ptr<CPrintInfo> info(new CPrintInfo);
    info->m_bPreview = TRUE;
    // Each step runs only if the ones before it succeeded, so the pages are drawn before the
    // window opens. m_bPreview is tested again because OnPreparePrinting can be overridden and may
    // have cleared it.
    if (!OnPreparePrinting(info.get()) || !info->m_bPreview || RunPrintLoop(info.get()) < 0 ||
        CPrintPreviewWnd::Open(this, std::move(info)) == nullptr)
        AfxMessageBox(IDS_FW_COMMAND_FAILED, MB_OK | MB_ICONEXCLAMATION);
}
