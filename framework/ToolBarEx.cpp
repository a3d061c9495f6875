/*
 * Creates tool bars whose pictures can be reloaded with another transparent colour, draws the
 * gripper and widens buttons for text. Creation runs first, because the in-place replacement
 * refills an image list the bar must already have. The 16-bit route builds a separate list instead
 * and hands it to a keeper, which stores it as a window property and destroys it on replacement or
 * with the window. That property is the only state the functions here share.
 */
#include "framework/ToolBarEx.h"

#include "platform/Gdi.h"
#include "platform/Resources.h"

#include <cstring>

namespace {

// The window property under which a bar keeps its 16-bit colour image list.
const char kHiColorImagesProperty[] = "Tessarin.ToolBarHiColorImages";

// Size and growth of the 16-bit colour lists.
const int kImageWidth = 16;
const int kImageHeight = 15;
const int kListGrowth = 3;

// The bitmap is loaded as a DIB section, so it keeps the colours of the resource instead of being
// converted to the screen's format. The caller owns the handle and must delete it.
HBITMAP LoadToolBarBitmap(UINT nIDBitmap)
{
    return (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDBitmap), IMAGE_BITMAP, 0, 0,
                                 LR_CREATEDIBSECTION);
}

// The bar's own list goes with its window.
class CHiColorListKeeper
{
public:
    // Call this after the bar has been given the new list, since the previous one is destroyed
    // here. The subclass is installed only when no list was kept before, so a second replacement
    // just swaps the property.
    static void Keep(CToolBar* pBar, HIMAGELIST list)
    {
        HIMAGELIST previous = (HIMAGELIST)::GetPropA(pBar->m_hWnd, kHiColorImagesProperty);
        ::SetPropA(pBar->m_hWnd, kHiColorImagesProperty, list);
        if (previous != nullptr && previous != list)
            ImageList_Destroy(previous);
        if (previous == nullptr)
            ::SetWindowSubclass(pBar->m_hWnd, &CHiColorListKeeper::OnBarMessage, 1, 0);
    }

private:
    static LRESULT CALLBACK OnBarMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR)
    {
        // This is the last message a window receives, so the property has to be removed here.
        if (message == WM_NCDESTROY) {
            HIMAGELIST list = (HIMAGELIST)::RemovePropA(hWnd, kHiColorImagesProperty);
            ::RemoveWindowSubclass(hWnd, &CHiColorListKeeper::OnBarMessage, 1);
            // The list outlives the default handling, so the control never holds a destroyed list
            // while it shuts down.
            LRESULT result = ::DefSubclassProc(hWnd, message, wParam, lParam);
            if (list != nullptr)
                ImageList_Destroy(list);
            return result;
        }
        return ::DefSubclassProc(hWnd, message, wParam, lParam);
    }
};

}  // namespace

BOOL CreateMaskedToolBar(CToolBar* pBar, UINT nIDResource, CWnd* pParent, DWORD ctrlStyle, DWORD style,
                         COLORREF mask, CRect borders, UINT barId, BOOL bHiColor)
{
    if (pBar == nullptr || !pBar->CreateEx(pParent, ctrlStyle, style, borders, barId))
        return FALSE;
    // The window already exists when this fails; only the resource is missing.
    if (!pBar->LoadToolBar(nIDResource))
        return FALSE;
    // The same id names both the tool-bar resource and its bitmap. The result of the reload is not
    // passed on, so TRUE tells only that the bar was created and the resource loaded.
    if (mask != kToolBarDefaultMask) {
        if (bHiColor)
            ReplaceToolBarImagesHiColor(pBar, nIDResource, mask);
        else
            ReplaceToolBarImages(pBar, nIDResource, mask);
    }
    return TRUE;
}

BOOL ReplaceToolBarImages(CToolBar* pBar, UINT nIDBitmap, COLORREF mask)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return FALSE;
    HIMAGELIST list = pBar->GetToolBarCtrl().GetImageList();
    if (list == nullptr)
        return FALSE;
    // Loading comes before emptying the list, so a missing bitmap leaves the old pictures in
    // place.
    HBITMAP bitmap = LoadToolBarBitmap(nIDBitmap);
    if (bitmap == nullptr)
        return FALSE;
    // Index -1 removes all images but keeps the list itself, so the control's handle stays valid.
    ImageList_Remove(list, -1);
    const BOOL added = ImageList_AddMasked(list, bitmap, mask) != -1;
    ::DeleteObject(bitmap);
    pBar->Invalidate();
    return added;
}

BOOL ReplaceToolBarImagesHiColor(CToolBar* pBar, UINT nIDBitmap, COLORREF mask)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return FALSE;
    HDC screen = ::GetDC(nullptr);
    // Colour depth is bits per pixel times planes: 32 bits in 1 plane give 32, while 1 bit in 4
    // planes gives 4 and takes the plain route.
    const int bits = ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES);
    ::ReleaseDC(nullptr, screen);
    if (bits < 9)
        return ReplaceToolBarImages(pBar, nIDBitmap, mask);

    HBITMAP bitmap = LoadToolBarBitmap(nIDBitmap);
    if (bitmap == nullptr)
        return FALSE;
    HIMAGELIST list =
        ImageList_Create(kImageWidth, kImageHeight, ILC_COLOR16 | ILC_MASK, kListGrowth, kListGrowth);
    // The bitmap is cut into pictures of the list's width, so one 64 pixels wide yields four.
    const BOOL added = list != nullptr && ImageList_AddMasked(list, bitmap, mask) != -1;
    ::DeleteObject(bitmap);
    if (!added) {
        if (list != nullptr)
            ImageList_Destroy(list);
        return FALSE;
    }
    // The control switches to the new list before the keeper destroys the one it replaces.
    pBar->GetToolBarCtrl().SetImageList(list);
    CHiColorListKeeper::Keep(pBar, list);
    pBar->Invalidate();
    return TRUE;
}

// The list still belongs to the bar, so callers must not destroy it.
HIMAGELIST GetToolBarHiColorImages(const CToolBar* pBar)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return nullptr;
    return (HIMAGELIST)::GetPropA(pBar->m_hWnd, kHiColorImagesProperty);
}

void CToolBarEx::DrawGripper(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating())
        return;
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // With a rect 9 wide and 26 high at the origin, the horizontal bar's strip starts at 2, 2 and
    // is 3 wide and 22 high.
    if (m_dwStyle & CBRS_ORIENT_HORZ)
        pDC->Draw3dRect(rect.left + 2, rect.top + 2, 3, rect.Height() - 4, highlight, shadow);
    else
        pDC->Draw3dRect(rect.left + 2, rect.top + 2, rect.Width() - 4, 3, highlight, shadow);
}

BOOL SetToolBarTextBeside(CToolBar* pBar, int index, LPCTSTR text)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr || !pBar->SetButtonText(index, text))
        return FALSE;
    int imageWidth = 0, imageHeight = 0;
    // A bar without an image list fails here, after its button text has already been set.
    if (!::ImageList_GetIconSize(pBar->GetToolBarCtrl().GetImageList(), &imageWidth, &imageHeight))
        return FALSE;
    HDC dc = ::GetDC(pBar->m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(pBar->SendMessage(WM_GETFONT)));
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(pBar->m_hWnd, dc);
    // The picture's margins as a bar without text has them, the text after a gap of a few
    // pixels, and the same again after the text.
    const int gap = 4;
    // A 16 x 15 picture with text 40 pixels wide gives buttons of 16 + 7 + 40 + 8 = 71 by 22.
    pBar->SetSizes(CSize(imageWidth + 7 + extent.cx + 2 * gap, imageHeight + 7),
                   CSize(imageWidth, imageHeight));
    return TRUE;
}
