// CImageList: an owned image list (HIMAGELIST) of same-sized images with optional masks,
// filled from bitmaps with a mask colour or from icons, as the list, tree, tab and tool
// bar controls use them. One object owns the handle; it cannot be copied.
#pragma once

#include "platform/Platform.h"

#include <windows.h>
#include <commctrl.h>

class CBitmap;

class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    // Destroys the owned list.
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Makes an empty list of cx x cy images; nFlags: ILC_COLOR4/8/16/24/32, ILC_MASK.
    // FALSE on failure (any previous list is destroyed first).
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // Takes ownership of hImageList (destroying any list held before); FALSE for nullptr.
    BOOL Attach(HIMAGELIST hImageList);
    // Gives up the list without destroying it; returns it.
    HIMAGELIST Detach();
    // Destroys the list; FALSE when there was none.
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // Adds the images of a bitmap, the pixels of crMask made transparent; the first new
    // index, or -1 on failure. The bitmap is copied.
    int Add(HBITMAP hBitmap, COLORREF crMask);
    int Add(CBitmap* pBitmap, COLORREF crMask);
    // Adds the images of a bitmap with a separate mask bitmap (nullptr: none); -1 on failure.
    int Add(HBITMAP hBitmap, HBITMAP hMask);
    // Adds an icon; its index or -1.
    int Add(HICON hIcon);
    // Replaces image nImage by an icon; its index or -1.
    int Replace(int nImage, HICON hIcon);
    // Removes image nImage (-1: all); FALSE on failure.
    BOOL Remove(int nImage);
    // Number of images.
    int GetImageCount() const;
    // Size of one image; FALSE without a list.
    BOOL GetIconSize(int& cx, int& cy) const;
    // Background colour used when drawing (CLR_NONE: transparent); returns the previous one.
    COLORREF SetBkColor(COLORREF cr);
    // Draws image nImage at pt on hdc with ILD_ flags; FALSE on failure.
    BOOL Draw(HDC hdc, int nImage, POINT pt, UINT nStyle = ILD_NORMAL) const;
    // A new icon of image nImage (the caller destroys it), nullptr on failure.
    HICON ExtractIcon(int nImage) const;

    HIMAGELIST m_hImageList = nullptr;  // the owned list
};
