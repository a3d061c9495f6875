// The common-control wrappers.
#include "platform/CommonControls.h"

#include "platform/ImageList.h"

#include <mutex>

// Wraps the Windows common controls as window classes whose methods mostly fill a Win32 structure,
// send one control message and translate the reply. Most Create methods go through CreateCommon,
// which has EnsureCommonControls register the control family before the window is made; the
// tooltip control calls EnsureCommonControls itself because it needs an extended style. Items,
// texts and images live in the Windows control, so the messages have an effect only once a window
// exists. The state shared here is the mask of registered families, guarded by a mutex. Selection
// loops and tooltip tools each depend on several methods encoding a position or an identity in the
// same way.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL EnsureCommonControls(DWORD dwICC)
{
    // The lock covers both the test and the update of the mask, so two threads creating their
    // first controls cannot lose each other's bits.
    static std::mutex lock;
    static DWORD registered = 0;
    std::lock_guard<std::mutex> guard(lock);
    // All requested bits must be present, not just one. With registered = 0x01, a request for 0x03
    // gives 0x01 and goes on to register; a later request for 0x02 returns here.
    if ((registered & dwICC) == dwICC)
        return TRUE;
    INITCOMMONCONTROLSEX init = {sizeof(init), dwICC};
    if (!InitCommonControlsEx(&init))
        return FALSE;
    // Reached only after success, so a failed registration is tried again on the next call.
    registered |= dwICC;
    return TRUE;
}

namespace {

BOOL CreateCommon(CWnd* wnd, DWORD icc, LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id)
{
    if (!EnsureCommonControls(icc))
        return FALSE;
    // The qualified name calls CWnd's own Create directly, bypassing any override in a derived
    // class.
    return wnd->CWnd::Create(className, nullptr, style, rect, parent, id);
}

}  // namespace

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(this, ICC_UPDOWN_CLASS, UPDOWN_CLASSA, dwStyle, rect, pParentWnd, nID);
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(this, ICC_PROGRESS_CLASS, PROGRESS_CLASSA, dwStyle, rect, pParentWnd, nID);
}

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The list view family also registers the header class, so no separate flag is needed.
    return CreateCommon(this, ICC_LISTVIEW_CLASSES, WC_HEADERA, dwStyle, rect, pParentWnd, nID);
}

// --- CListCtrl ------------------------------------------------------------------

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(this, ICC_LISTVIEW_CLASSES, WC_LISTVIEWA, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = nFormat;
    // The structure is shared with the reading messages and so has a non-const pointer; inserting
    // only reads the text.
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    // -1 means "not given": the mask bit stays clear and the control ignores the field, so a width
    // of 0 can still be asked for.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return (int)SendMessage(LVM_INSERTCOLUMNA, nCol, (LPARAM)&column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle((HWND)SendMessage(LVM_GETHEADER)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    if (nImage != -1) {
        item.mask |= LVIF_IMAGE;
        item.iImage = nImage;
    }
    return InsertItem(&item);
}

// Reads the text with buffers of 256, 1024, 4096, 16384 and 65536 characters until one is clearly
// large enough. The row travels as the message's wParam, which is why iItem is not set.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies at most the buffer size: grow until the text fits.
    for (int size = 256; size <= 65536; size *= 4) {
        CString text;
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size);
        const int length = (int)SendMessage(LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
        text.ReleaseBuffer(length < 0 ? 0 : length);
        // A reply of size - 1 may be an exact fit or a cut text, so it counts as too small. A
        // 255-character text fills the first buffer and is read again with 1024.
        if (length < size - 1)
            return text;
    }
    // Texts of 65535 characters or more end up here and yield an empty string, not a shortened
    // one.
    return CString();
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 is returned both for a failed query and for an item whose stored value is 0; callers
    // cannot tell them apart.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.state = nState;
    // Only bits set in nMask change. State 0 with mask LVIS_SELECTED deselects the item and leaves
    // its focus alone.
    item.stateMask = nMask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, nItem, (LPARAM)&item);
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // The position is the index plus one, so that item 0 is not a null position.
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // Without a selection GetNextItem gives -1, the sum is 0 and the caller gets a null position.
    return reinterpret_cast<POSITION>((INT_PTR)(first + 1));
}

// Returns the item encoded in pos and moves pos to the next selected one. With items 2 and 5
// selected, pos 3 returns 2 and becomes 6; the next call returns 5, finds -1 and sets pos to null.
// The position is an index, not a pointer: deleting item 2 inside such a loop shifts item 5 to 4,
// while pos still means 5.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    const int current = (int)reinterpret_cast<INT_PTR>(pos) - 1;
    const int next = GetNextItem(current, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>((INT_PTR)(next + 1));
    return current;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The rectangle is input as well as output: the message reads the wanted part from left before
    // overwriting it.
    lpRect->left = (LONG)nCode;
    return (BOOL)SendMessage(LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // As input, top carries the subitem index and left the area code; the control then replaces
    // them with the coordinates.
    ref.top = iSubItem;
    ref.left = nArea;
    return (BOOL)SendMessage(LVM_GETSUBITEMRECT, iItem, (LPARAM)(RECT*)&ref);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    const int item = (int)SendMessage(LVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    // -1 when no item is at the point; the flags then tell where the point lies.
    return item;
}

HIMAGELIST CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null pImageList removes the current list. The reply is the handle of the previous list.
    // Without LVS_SHAREIMAGELISTS the control destroys its assigned lists along with itself, so
    // that style decides who owns the handle.
    return (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, nImageListType,
                                   (LPARAM)(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// --- CTreeCtrl ------------------------------------------------------------------

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(this, ICC_TREEVIEW_CLASSES, WC_TREEVIEWA, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CString text;
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    // The size includes the terminating zero, so at most 1023 characters of a label are returned.
    item.cchTextMax = 1024;
    item.pszText = text.GetBuffer(1024);
    const BOOL ok = GetItem(&item);
    text.ReleaseBuffer();
    // After a failed query the buffer holds no label, so its content is dropped.
    if (!ok)
        text.Empty();
    return text;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMA item = {};
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    // State bits outside nStateMask keep their current value.
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    // On failure both output arguments keep the values the caller gave them.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

// The message expects the item handle at the start of the rectangle it will fill, so lpRect must
// be writable and its old content is lost. When the item is not visible, for example under a
// collapsed parent, the result is FALSE and lpRect holds no usable rectangle.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return (BOOL)SendMessage(TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info = {};
    info.pt = pt;
    HTREEITEM item = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return item;
}

HIMAGELIST CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, nImageListType,
                                   (LPARAM)(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr));
}

// --- CTabCtrl -----------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(this, ICC_TAB_CLASSES, WC_TABCONTROLA, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(lpszItem);
    if (nImage != -1) {
        item.mask |= TCIF_IMAGE;
        item.iImage = nImage;
    }
    return InsertItem(nItem, &item);
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Both sizes travel as 16-bit halves, width low and height high: 80 by 20 is sent as
    // 0x00140050, and the previous size comes back packed the same way.
    const DWORD previous = (DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(previous), HIWORD(previous));
}

HIMAGELIST CTabCtrl::SetImageList(CImageList* pImageList)
{
    return (HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0,
                                   (LPARAM)(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr));
}

// --- CToolTipCtrl ---------------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (!EnsureCommonControls(ICC_WIN95_CLASSES))
        return FALSE;
    // For a popup window the parent handle names the owner, so the tip is not clipped to that
    // window and is destroyed with it.
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr);
}

namespace {

// The tool record of the first version, which every version of the control accepts.
void FillTool(TTTOOLINFOA& info, CWnd* owner, UINT_PTR id)
{
    // Callers pass an uninitialised record, so it is cleared before the fields are set.
    info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.hwnd = owner->GetSafeHwnd();
    info.uId = id;
}

}  // namespace

// Registers a tool under a pair of window handle and id, by which the control finds it again.
// Without a rectangle the pair is the parent (or the window itself if it has none) and the
// window's own handle, and nIDTool is ignored. With a rectangle it is pWnd and nIDTool, which
// should be nonzero because DelTool and UpdateTipText take 0 to mean the whole window.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TTTOOLINFOA info;
    if (lpRectTool == nullptr) {
        // The whole window is the tool: it is named by its handle.
        FillTool(info, pWnd->GetParent() != nullptr ? pWnd->GetParent() : pWnd,
                 (UINT_PTR)pWnd->GetSafeHwnd());
        // TTF_SUBCLASS lets the control watch the tool window's mouse messages itself, so the
        // program need not relay them.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    } else {
        FillTool(info, pWnd, nIDTool);
        info.rect = *lpRectTool;
        info.uFlags = TTF_SUBCLASS;
    }
    info.lpszText = const_cast<LPSTR>(lpszText);
    return AddTool(&info);
}

// Rebuilds the pair AddTool used, since the control matches on both parts. A whole-window tool is
// found only while the window still has the parent it had when added.
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA info;
    if (nIDTool == 0)
        FillTool(info, pWnd->GetParent() != nullptr ? pWnd->GetParent() : pWnd,
                 (UINT_PTR)pWnd->GetSafeHwnd());
    else
        FillTool(info, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, (LPARAM)&info);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA info;
    if (nIDTool == 0)
        FillTool(info, pWnd->GetParent() != nullptr ? pWnd->GetParent() : pWnd,
                 (UINT_PTR)pWnd->GetSafeHwnd());
    else
        FillTool(info, pWnd, nIDTool);
    // Only the text is replaced; the identity built above selects the tool, and its rectangle and
    // flags stay as added.
    info.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&info);
}
