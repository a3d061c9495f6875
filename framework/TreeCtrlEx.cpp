// CTreeCtrlEx: set-up, appearance, peers, sorting and the marked-item queries.
#include "framework/TreeCtrlEx.h"

#include "framework/TreeItemPeer.h"
#include "platform/Resources.h"
#include "platform/ResourceLoader.h"

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

namespace {
constexpr UINT kFaceNameString = 370;
constexpr UINT kBaseImagesBitmap = 208;
constexpr COLORREF kBaseImagesMask = 0x808000;

// Line height of face at character height h: the font's full height with both leadings,
// plus the face's extra spacing.
int LineHeight(HDC dc, const CString& face, int h)
{
    // A negative height asks for the character height rather than the cell height.
    LOGFONTA font = {};
    font.lfHeight = -h;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = NarrowTextCharset();
    lstrcpynA(font.lfFaceName, face.GetString(), LF_FACESIZE);
    HFONT handle = ::CreateFontIndirectA(&font);
    // A value larger than the icon size makes the search in SetAppearance reject this height.
    if (handle == nullptr)
        return 0x7FFF;
    HGDIOBJ old = ::SelectObject(dc, handle);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::DeleteObject(handle);
    const int extra = face.CompareNoCase("MS UI Gothic") == 0 ? 4 : 1;
    return metrics.tmAscent + metrics.tmDescent + metrics.tmInternalLeading + metrics.tmExternalLeading +
           extra;
}
}  // namespace

// The face name has to be known before SetAppearance, which measures and builds the fonts from it.
CTreeCtrlEx::CTreeCtrlEx() { LoadResourceString(kFaceNameString, m_faceName); }

CTreeCtrlEx::~CTreeCtrlEx()
{
    m_normalFont.DeleteObject();
    m_keyFont.DeleteObject();
    m_imageList.DeleteImageList();
}

BOOL CTreeCtrlEx::PreCreateWindow(CREATESTRUCT& cs)
{
    // The styles are added to whatever the caller asked for, so none of the caller's own bits are
    // lost. TVS_SHOWSELALWAYS keeps the selection visible when the control loses the focus.
    cs.style |= WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | TVS_HASBUTTONS | TVS_HASLINES |
                TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return CTreeCtrl::PreCreateWindow(cs);
}

void CTreeCtrlEx::Initialize()
{
    // The version is only ever raised; a control that already reports 6 keeps it.
    if ((int)SendMessage(CCM_GETVERSION) < 5)
        SendMessage(CCM_SETVERSION, 5);
    SetRedraw(FALSE);
    SetAppearance();
    SetRedraw(TRUE);
}

BOOL CTreeCtrlEx::DeleteAllItems()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // Peers go first, because they can be reached only through the items' data.
    DeleteItemPeers(GetRootItem(), TRUE);
    return CTreeCtrl::DeleteAllItems();
}

void CTreeCtrlEx::SetAppearance()
{
    RefreshPeers(GetRootItem());
    m_iconSize = 16;

    HDC screen = ::GetDC(nullptr);
    m_fontHeight = 0;
    // Searches downwards for the largest character height whose line still fits the icon. If 13
    // needed 17 pixels and 12 needed 16, the result would be 12. When nothing fits, the height
    // stays 0 and the font mapper uses its default.
    for (int h = m_iconSize; h >= 1; --h) {
        if (LineHeight(screen, m_faceName, h) <= m_iconSize) {
            m_fontHeight = h;
            break;
        }
    }
    ::ReleaseDC(nullptr, screen);

    LOGFONTA description = {};
    CFont* current = GetFont();
    // The control's current font supplies the remaining attributes; without a usable one, a
    // 10-point font (100 tenths) of the face does.
    if (current == nullptr || current->GetSafeHandle() == nullptr || current->GetLogFont(&description) == 0) {
        CFont fallback;
        fallback.CreatePointFont(100, m_faceName);
        fallback.GetLogFont(&description);
    }
    lstrcpynA(description.lfFaceName, m_faceName.GetString(), LF_FACESIZE);
    description.lfHeight = -m_fontHeight;
    // Width 0 lets the font mapper choose the width that suits the new height.
    description.lfWidth = 0;
    description.lfWeight = FW_NORMAL;
    // The control's own font may name the Western character set.
    description.lfCharSet = NarrowTextCharset();
    // The old fonts are released first, since each object can hold only one handle at a time.
    m_normalFont.DeleteObject();
    m_keyFont.DeleteObject();
    m_normalFont.CreateFontIndirect(&description);
    m_keyFont.CreateFontIndirect(&description);

    // Rounds up to an even height: 16 stays 16, and 17 would become 18.
    SendMessage(TVM_SETITEMHEIGHT, (m_iconSize + 1) & ~1);

    // The control lets go of the list before it is deleted, so it never refers to a destroyed one.
    SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    m_imageList.DeleteImageList();
    if (m_imageList.Create(m_iconSize, m_iconSize, ILC_COLOR24 | ILC_MASK, 8, 8)) {
        if (HBITMAP images = LoadBitmapForLanguage(kBaseImagesBitmap)) {
            m_imageList.Add(images, kBaseImagesMask);
            ::DeleteObject(images);
        }
        // The parent is told before the control receives the list, so images it adds are there
        // from the start. The call is synchronous and the notice lives on the stack, so the parent
        // must not keep a pointer to it. It is sent even when the base bitmap could not be loaded.
        if (CWnd* parent = GetParent()) {
            NMTREEIMAGES notice = {};
            notice.hdr.hwndFrom = GetSafeHwnd();
            notice.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
            notice.hdr.code = TVN_EX_IMAGELISTREBUILT;
            notice.iconSize = m_iconSize;
            notice.imageList = &m_imageList;
            ::SendMessageA(parent->GetSafeHwnd(), WM_NOTIFY, notice.hdr.idFrom, (LPARAM)&notice);
        }
        SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)m_imageList.GetSafeHandle());
    }
    SetIndent(0);
    Invalidate();
}

// Works depth first and leaves the items themselves in place, so the walk can still step to the
// next sibling after a peer is gone. Children are always visited with their siblings; withSiblings
// matters only for the level the caller starts on.
BOOL CTreeCtrlEx::DeleteItemPeers(HTREEITEM item, BOOL withSiblings)
{
    if (item == nullptr)
        return FALSE;
    for (HTREEITEM current = item; current != nullptr;
         current = withSiblings ? GetNextSiblingItem(current) : nullptr) {
        if (HTREEITEM child = GetChildItem(current))
            DeleteItemPeers(child, TRUE);
        if (CTreeItemPeer* peer = GetPeer(current)) {
            // The data is cleared before the peer is deleted, so GetPeer cannot return a dangling
            // pointer while the destructor runs.
            SetItemData(current, 0);
            delete peer;
        }
    }
    return TRUE;
}

namespace {
// Item data must be zero or point to a CObject, because its runtime class is read here. Missing
// peers and peers of different classes compare as equal, so Compare only ever receives a peer of
// its own class.
int CALLBACK ComparePeers(LPARAM first, LPARAM second, LPARAM)
{
    CObject* a = reinterpret_cast<CObject*>(first);
    CObject* b = reinterpret_cast<CObject*>(second);
    if (a == nullptr || b == nullptr || a->GetRuntimeClass() != b->GetRuntimeClass())
        return 0;
    return static_cast<CTreeItemPeer*>(a)->Compare(static_cast<CTreeItemPeer*>(b));
}
}  // namespace

void CTreeCtrlEx::SortChildren(HTREEITEM item) { SortLevel(item); }

// Sorts the direct children first, then walks them in their new order and descends. The result
// counts all descendants: two children, the first with three leaves, give (1 + 3) + (1 + 0) = 5. A
// null item sorts nothing, so the top level is not sorted through it.
int CTreeCtrlEx::SortLevel(HTREEITEM item)
{
    if (item == nullptr)
        return 0;
    TVSORTCB sort = {};
    sort.hParent = item;
    sort.lpfnCompare = ComparePeers;
    SortChildrenCB(&sort);
    int count = 0;
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        count += 1 + SortLevel(child);
    return count;
}

CTreeItemPeer* CTreeCtrlEx::GetPeer(HTREEITEM item) const
{
    if (item == nullptr)
        return nullptr;
    // The class check makes data of another CObject class count as no peer.
    CObject* data = reinterpret_cast<CObject*>(GetItemData(item));
    return data != nullptr && data->IsKindOf(RUNTIME_CLASS(CTreeItemPeer)) ? static_cast<CTreeItemPeer*>(data)
                                                                           : nullptr;
}

BOOL CTreeCtrlEx::IsMarked(HTREEITEM item) const
{
    return item != nullptr && (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

// Changes only the state bit, so several items can carry the mark at once.
void CTreeCtrlEx::SetMark(HTREEITEM item, BOOL marked)
{
    if (item != nullptr)
        SetItemState(item, marked ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

HTREEITEM CTreeCtrlEx::NextInTreeOrder(HTREEITEM item) const
{
    if (HTREEITEM child = GetChildItem(item))
        return child;
    // With no child, the walk climbs until some ancestor has a following sibling. From the last
    // leaf under A it reaches A's next sibling B; after the last item of the tree it runs out of
    // parents and returns nullptr.
    for (HTREEITEM current = item; current != nullptr; current = GetParentItem(current)) {
        if (HTREEITEM next = GetNextSiblingItem(current))
            return next;
    }
    return nullptr;
}

HTREEITEM CTreeCtrlEx::GetFirstSelectedItem() const { return GetNextSelectedItem(nullptr); }

HTREEITEM CTreeCtrlEx::GetNextSelectedItem(HTREEITEM item) const
{
    // The search starts behind item itself, whether or not item is marked.
    HTREEITEM current = item == nullptr ? GetRootItem() : NextInTreeOrder(item);
    for (; current != nullptr; current = NextInTreeOrder(current)) {
        if (IsMarked(current))
            return current;
    }
    return nullptr;
}

void CTreeCtrlEx::ClearSelectionExcept(HTREEITEM keep)
{
    // Clearing the current item's mark does not disturb the loop, because the next search goes by
    // position in the tree.
    for (HTREEITEM item = GetFirstSelectedItem(); item != nullptr; item = GetNextSelectedItem(item)) {
        if (item != keep)
            SetMark(item, FALSE);
    }
}

// Covers item and its following siblings, each after its own subtree; a null item, as in an empty
// tree, ends it at once.
void CTreeCtrlEx::RefreshPeers(HTREEITEM item)
{
    for (; item != nullptr; item = GetNextSiblingItem(item)) {
        RefreshPeers(GetChildItem(item));
        if (CTreeItemPeer* peer = GetPeer(item))
            peer->Refresh();
    }
}

void CTreeCtrlEx::RefreshAllItems()
{
    RefreshPeers(GetRootItem());
    Invalidate();
}
