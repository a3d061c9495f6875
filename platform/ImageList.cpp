// CImageList over the system's image lists.
#include "platform/ImageList.h"

#include "platform/Gdi.h"

// Wraps the common controls ImageList_ functions around one owned handle, which is null while no
// list is held. Create and Attach destroy a list already held before storing the new one, and the
// destructor destroys what is left unless Detach has handed it out. The image calls need a list
// first; without one they return a fallback such as -1, 0 or FALSE.
IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Refused before the current list is touched, so a failed Attach leaves it in place.
    if (hImageList == nullptr)
        return FALSE;
    DeleteImageList();
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    // Clearing the handle keeps the destructor from destroying the list again after an explicit
    // call.
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(HBITMAP hBitmap, COLORREF crMask)
{
    return m_hImageList != nullptr ? ImageList_AddMasked(m_hImageList, hBitmap, crMask) : -1;
}

int CImageList::Add(CBitmap* pBitmap, COLORREF crMask)
{
    // The cast selects the HBITMAP overload, which checks for a list.
    return pBitmap != nullptr ? Add((HBITMAP)*pBitmap, crMask) : -1;
}

int CImageList::Add(HBITMAP hBitmap, HBITMAP hMask)
{
    return m_hImageList != nullptr ? ImageList_Add(m_hImageList, hBitmap, hMask) : -1;
}

int CImageList::Add(HICON hIcon)
{
    // Index -1 appends: with three images held, the icon becomes index 3.
    return m_hImageList != nullptr ? ImageList_ReplaceIcon(m_hImageList, -1, hIcon) : -1;
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    return m_hImageList != nullptr ? ImageList_ReplaceIcon(m_hImageList, nImage, hIcon) : -1;
}

BOOL CImageList::Remove(int nImage)
{
    return m_hImageList != nullptr && ImageList_Remove(m_hImageList, nImage);
}

int CImageList::GetImageCount() const
{
    return m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0;
}

BOOL CImageList::GetIconSize(int& cx, int& cy) const
{
    return m_hImageList != nullptr && ImageList_GetIconSize(m_hImageList, &cx, &cy);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    // CLR_NONE can also be a real previous colour, so it does not prove that there is no list.
    return m_hImageList != nullptr ? ImageList_SetBkColor(m_hImageList, cr) : CLR_NONE;
}

BOOL CImageList::Draw(HDC hdc, int nImage, POINT pt, UINT nStyle) const
{
    return m_hImageList != nullptr && ImageList_Draw(m_hImageList, nImage, hdc, pt.x, pt.y, nStyle);
}

HICON CImageList::ExtractIcon(int nImage) const
{
    return m_hImageList != nullptr ? ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL) : nullptr;
}
