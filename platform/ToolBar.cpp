// CToolBarCtrl and CToolBar.
#include "platform/ToolBar.h"

#include "platform/CommonControls.h"
#include "platform/Frame.h"
#include "platform/ResourceLoader.h"

#include <algorithm>
#include <vector>

// Wraps the common-controls tool bar twice: CToolBarCtrl turns each call into one window message,
// and CToolBar builds a dockable bar on the same window by viewing itself as a CToolBarCtrl. A
// layout resource supplies the image size and command IDs, from which the buttons are made, and a
// bitmap supplies their images. Layout requests wrap the buttons into a row or a column and
// measure them. In the idle pass a CToolCmdUI carries each button's enabled and checked state back
// into the control. CToolBar owns the image list that it gives to the control.
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

// --- CToolBarCtrl ----------------------------------------------------------------------------

CToolBarCtrl::CToolBarCtrl() = default;

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The tool-bar window class must be registered before a window of it can be made.
    if (!EnsureCommonControls(ICC_BAR_CLASSES))
        return FALSE;
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The control learns from this size which TBBUTTON layout the program uses, so it must be sent
    // before the first button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

int CToolBarCtrl::GetButtonCount() const { return (int)SendMessage(TB_BUTTONCOUNT); }
BOOL CToolBarCtrl::GetButton(int nIndex, TBBUTTON* lpButton) const
{
    return (BOOL)SendMessage(TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)lpButton);
}
BOOL CToolBarCtrl::AddButtons(int nNumButtons, const TBBUTTON* lpButtons)
{
    return (BOOL)SendMessage(TB_ADDBUTTONSA, (WPARAM)nNumButtons, (LPARAM)lpButtons);
}
BOOL CToolBarCtrl::InsertButton(int nIndex, const TBBUTTON* lpButton)
{
    return (BOOL)SendMessage(TB_INSERTBUTTONA, (WPARAM)nIndex, (LPARAM)lpButton);
}
BOOL CToolBarCtrl::DeleteButton(int nIndex) { return (BOOL)SendMessage(TB_DELETEBUTTON, (WPARAM)nIndex); }
int CToolBarCtrl::CommandToIndex(UINT nID) const { return (int)SendMessage(TB_COMMANDTOINDEX, nID); }
BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return (BOOL)SendMessage(TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}
BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable)
{
    return (BOOL)SendMessage(TB_ENABLEBUTTON, (WPARAM)nID, MAKELPARAM(bEnable, 0));
}
BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck)
{
    return (BOOL)SendMessage(TB_CHECKBUTTON, (WPARAM)nID, MAKELPARAM(bCheck, 0));
}
BOOL CToolBarCtrl::HideButton(int nID, BOOL bHide)
{
    return (BOOL)SendMessage(TB_HIDEBUTTON, (WPARAM)nID, MAKELPARAM(bHide, 0));
}
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const
{
    return (BOOL)SendMessage(TB_ISBUTTONENABLED, (WPARAM)nID);
}
BOOL CToolBarCtrl::IsButtonChecked(int nID) const
{
    return (BOOL)SendMessage(TB_ISBUTTONCHECKED, (WPARAM)nID);
}
int CToolBarCtrl::GetState(int nID) const { return (int)SendMessage(TB_GETSTATE, (WPARAM)nID); }
BOOL CToolBarCtrl::SetState(int nID, UINT nState)
{
    return (BOOL)SendMessage(TB_SETSTATE, (WPARAM)nID, MAKELPARAM(nState, 0));
}
BOOL CToolBarCtrl::SetButtonInfo(int nID, TBBUTTONINFOA* ptbbi)
{
    return (BOOL)SendMessage(TB_SETBUTTONINFOA, (WPARAM)nID, (LPARAM)ptbbi);
}
BOOL CToolBarCtrl::GetButtonInfo(int nID, TBBUTTONINFOA* ptbbi) const
{
    // The message returns the button's index, or -1 on failure. Index 0 is a success, so the
    // result is compared with -1 and not cast to BOOL.
    return SendMessage(TB_GETBUTTONINFOA, (WPARAM)nID, (LPARAM)ptbbi) != -1;
}
BOOL CToolBarCtrl::SetButtonSize(CSize size)
{
    return (BOOL)SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy));
}
BOOL CToolBarCtrl::SetBitmapSize(CSize size)
{
    return (BOOL)SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy));
}
CSize CToolBarCtrl::GetButtonSize() const
{
    // The control packs both sizes into one value, with the width in the low word and the height
    // in the high word.
    DWORD size = (DWORD)SendMessage(TB_GETBUTTONSIZE);
    return CSize(LOWORD(size), HIWORD(size));
}
HIMAGELIST CToolBarCtrl::SetImageList(HIMAGELIST hImageList)
{
    return (HIMAGELIST)SendMessage(TB_SETIMAGELIST, 0, (LPARAM)hImageList);
}
HIMAGELIST CToolBarCtrl::GetImageList() const { return (HIMAGELIST)SendMessage(TB_GETIMAGELIST); }
void CToolBarCtrl::AutoSize() { SendMessage(TB_AUTOSIZE); }
HWND CToolBarCtrl::GetToolTips() const { return (HWND)SendMessage(TB_GETTOOLTIPS); }
DWORD CToolBarCtrl::SetExtendedStyle(DWORD dwExStyle)
{
    return (DWORD)SendMessage(TB_SETEXTENDEDSTYLE, 0, dwExStyle);
}
DWORD CToolBarCtrl::GetExtendedStyle() const { return (DWORD)SendMessage(TB_GETEXTENDEDSTYLE); }
// Zero or more is the index of a button that is not a separator; a negative result means a
// separator or a point outside the buttons.
int CToolBarCtrl::HitTest(LPPOINT ppt) const { return (int)SendMessage(TB_HITTEST, 0, (LPARAM)ppt); }
BOOL CToolBarCtrl::GetMaxSize(LPSIZE pSize) const
{
    return (BOOL)SendMessage(TB_GETMAXSIZE, 0, (LPARAM)pSize);
}
// Without TBIF_BYINDEX in the mask, nID is a command ID. CToolBar::SetButtonText takes a position
// instead.
BOOL CToolBarCtrl::SetButtonText(int nID, LPCTSTR lpszText)
{
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT;
    info.pszText = const_cast<LPSTR>(lpszText);
    return SetButtonInfo(nID, &info);
}

// --- CToolBar ---------------------------------------------------------------------------------

namespace {

// The update of one button during the idle pass.
class CToolCmdUI : public CCmdUI
{
public:
    // Must be set before an update runs, since the overrides below read and write the button
    // through it.
    CToolBar* bar = nullptr;

    void Enable(BOOL bOn) override
    {
        // Set even when the style stays the same, so it records that a handler has decided the
        // state; OnUpdateCmdUI clears it before each button.
        m_bEnableChanged = TRUE;
        UINT style = bar->GetButtonStyle((int)m_nIndex);
        UINT updated = bOn ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED);
        // A disabled button cannot stay pressed.
        if (!bOn)
            updated &= ~TBBS_PRESSED;
        // The idle pass runs often, so a button whose style is unchanged gets no set message.
        if (updated != style)
            bar->SetButtonStyle((int)m_nIndex, updated);
    }
    void SetCheck(int nCheck) override
    {
        UINT style = bar->GetButtonStyle((int)m_nIndex);
        // Both marks are cleared first, so a button is never checked and indeterminate at once.
        // Values other than 1 and 2 leave it unchecked.
        UINT updated = style & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            updated |= TBBS_CHECKED;
        else if (nCheck == 2)
            updated |= TBBS_INDETERMINATE;
        // A checked look needs a check button.
        updated |= TBBS_CHECKBOX;
        if (updated != style)
            bar->SetButtonStyle((int)m_nIndex, updated);
    }
    // A radio choice looks the same as a check; clearing the other buttons of the group is left to
    // their own updates.
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR) override {}  // buttons keep their images
};

// The parsed layout: the size of one image in pixels, and one ID per button in display order, with
// ID_SEPARATOR marking a gap.
struct ToolBarResource {
    int width = 0;
    int height = 0;
    std::vector<UINT> ids;
};

// Reads the layer's tool-bar layout; FALSE when the data is missing or damaged.
BOOL ReadToolBarResource(LPCTSTR name, ToolBarResource& out)
{
    DWORD size = 0;
    const auto* data = static_cast<const BYTE*>(LoadResourceForLanguage(TOOLBAR_RESOURCE_TYPE, name, &size));
    // The header is four 16-bit words, 8 bytes in all: version, image width, image height and
    // button count.
    if (data == nullptr || size < 8)
        return FALSE;
    // Reads a little-endian word by its word index, not its byte offset: the bytes 0x10 0x00 give
    // 16.
    auto word = [data](DWORD index) { return (UINT)(data[index * 2] | (data[index * 2 + 1] << 8)); };
    if (word(0) != TOOLBAR_RESOURCE_VERSION)
        return FALSE;
    out.width = (int)word(1);
    out.height = (int)word(2);
    UINT count = word(3);
    if (out.width <= 0 || out.height <= 0 || out.width > 256 || out.height > 256)
        return FALSE;
    // Checked before any ID is read: 3 buttons need 8 + 6 = 14 bytes. The count comes from a
    // 16-bit word, so this sum cannot overflow.
    if (size < 8 + (DWORD)count * 2)
        return FALSE;
    out.ids.clear();
    // The IDs follow the four header words, so button i is word 4 + i.
    for (UINT i = 0; i < count; ++i)
        out.ids.push_back(word(4 + i));
    return TRUE;
}

// Pixels of exactly this colour in a button bitmap become transparent when SetImages builds the
// list.
const UINT kLightGrey = RGB(192, 192, 192);

// A tip's timers watch the pointer, and one of them goes on checking whether the pointer
// left its tool for as long as it rests there, long after the tip has gone: ten wake-ups a
// second of a program at rest. A hidden tip has nothing to take away, and the moves over
// the bar, which the control hands to its tip, start again what the tip needs: a timer
// that ticks while the tip is hidden is stopped.
LRESULT CALLBACK QuietTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    // The subclass has to come off before the window is gone; the message itself still travels on
    // through DefSubclassProc.
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(tip, &QuietTipProc, id);
    // The tip handles the message first, so a tick that hides the tip also finds it hidden below
    // and has its timer stopped at once.
    const LRESULT result = ::DefSubclassProc(tip, message, wParam, lParam);
    // For WM_TIMER, wParam is the ID of the timer that ticked, so other timers of the tip keep
    // running.
    if (message == WM_TIMER && !::IsWindowVisible(tip))
        ::KillTimer(tip, wParam);
    return result;
}

// Windows identifies a subclass by procedure and ID together, so setting it again on the same tip
// does not stack a second one.
const UINT_PTR kQuietTipSubclass = 1;

}  // namespace

CToolBar::CToolBar()
{
    // The control draws its own edge around the buttons; the bar keeps thin margins.
    m_cxLeftBorder = m_cxRightBorder = 1;
    m_cyTopBorder = m_cyBottomBorder = 1;
}

CToolBar::~CToolBar()
{
    // The control does not own its image list, so it must let go of this one before the list is
    // destroyed. A different list set through GetToolBarCtrl is left in place.
    if (m_hWnd != nullptr && m_hImageListOwned != nullptr &&
        GetToolBarCtrl().GetImageList() == m_hImageListOwned)
        GetToolBarCtrl().SetImageList(nullptr);
    if (m_hImageListOwned != nullptr)
        ImageList_Destroy(m_hImageListOwned);
}

// The const is cast away so that queries such as GetItemID can send messages too. A field added to
// CToolBarCtrl would stop the build at the assertion.
CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    // The tool bar is the control's window: the control's wrapper adds no state, only
    // the messages, so the bar is viewed through it.
    static_assert(sizeof(CToolBarCtrl) == sizeof(CWnd), "CToolBarCtrl adds no fields");
    return *reinterpret_cast<CToolBarCtrl*>(const_cast<CWnd*>(static_cast<const CWnd*>(this)));
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    if (!EnsureCommonControls(ICC_BAR_CLASSES))
        return FALSE;
    // All-zero borders mean that the caller has no wish, so the margins from the constructor stay.
    if (rcBorders.left != 0 || rcBorders.top != 0 || rcBorders.right != 0 || rcBorders.bottom != 0)
        SetBorders(&rcBorders);
    // The bar style is translated into the control's own style before creation, so that the
    // control starts out with its tips.
    if (dwStyle & CBRS_TOOLTIPS)
        dwCtrlStyle |= TBSTYLE_TOOLTIPS;
    if (!CreateBarWindow(TOOLBARCLASSNAMEA, pParentWnd, dwCtrlStyle, dwStyle, nID))
        return FALSE;
    QuietenToolTips();
    // The window is made by CreateBarWindow and not by CToolBarCtrl::Create, so the structure size
    // has to be sent here as well.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Sizes chosen before the window existed were only stored; this sends them to the control.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

// A button is at least 7 pixels wider and 6 higher than its image: a 20x20 button for a 16x15
// image becomes 23x21. Without a window the sizes are only kept, and CreateEx applies them later.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeImage = CSize(sizeImage);
    m_sizeButton =
        CSize(std::max(sizeButton.cx, sizeImage.cx + 7), std::max(sizeButton.cy, sizeImage.cy + 6));
    if (m_hWnd == nullptr)
        return;
    GetToolBarCtrl().SetBitmapSize(m_sizeImage);
    GetToolBarCtrl().SetButtonSize(m_sizeButton);
}

// Zero or less means no fixed height. The value is used by the next horizontal CalcFixedLayout,
// not at once.
void CToolBar::SetHeight(int cyHeight) { m_cyFixedHeight = std::max(cyHeight, 0); }

BOOL CToolBar::LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCEA(nIDResource)); }

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    ToolBarResource res;
    if (m_hWnd == nullptr || !ReadToolBarResource(lpszResourceName, res))
        return FALSE;
    // The layout and the bitmap share one resource name. Both are loaded before the bar is
    // touched, so a missing one leaves the old buttons and images as they were.
    HBITMAP bitmap = LoadBitmapForLanguage(lpszResourceName);
    if (bitmap == nullptr)
        return FALSE;
    // Sizes come first, because SetImages cuts the bitmap by m_sizeImage. A 16x15 image gives
    // 23x22 buttons.
    SetSizes(CSize(res.width + 7, res.height + 7), CSize(res.width, res.height));
    // If the buttons fail, the images are not replaced. The image list copies the pixels, so the
    // bitmap can be deleted in either case.
    BOOL ok = SetButtons(res.ids.data(), (int)res.ids.size()) && SetImages(bitmap);
    ::DeleteObject(bitmap);
    return ok;
}

// Replaces only the images. The bitmap is cut by the current image size, so SetSizes has to be
// called first if that size changes.
BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    HBITMAP bitmap = LoadBitmapForLanguage(nIDResource);
    if (bitmap == nullptr)
        return FALSE;
    BOOL ok = SetImages(bitmap);
    ::DeleteObject(bitmap);
    return ok;
}

BOOL CToolBar::SetImages(HBITMAP hBitmap)
{
    if (m_hWnd == nullptr)
        return FALSE;
    HIMAGELIST list = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, 4, 4);
    if (list == nullptr)
        return FALSE;
    // The number of images follows from the bitmap's width: 64 pixels at 16 per image add 4. On
    // failure the control still has its old list.
    if (ImageList_AddMasked(list, hBitmap, kLightGrey) < 0) {
        ImageList_Destroy(list);
        return FALSE;
    }
    // The control gets the new list before the old one is destroyed, so it never refers to a freed
    // list.
    GetToolBarCtrl().SetImageList(list);
    if (m_hImageListOwned != nullptr)
        ImageList_Destroy(m_hImageListOwned);
    m_hImageListOwned = list;
    Invalidate();
    return TRUE;
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Buttons take their clicks; the empty part of a docked bar starts a drag.
    if (HitTestCommand(point) != -1 || GetToolBarCtrl().HitTest(&point) >= 0)
        Default();
    else
        CControlBar::OnLButtonDown(nFlags, point);
}

// Uses the same split as a single click, so a fast second click on a button still reaches the
// control, while one on a separator or empty space goes to the base bar.
void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (HitTestCommand(point) != -1 || GetToolBarCtrl().HitTest(&point) >= 0)
        Default();
    else
        CControlBar::OnLButtonDblClk(nFlags, point);
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr || nIDCount < 0)
        return FALSE;
    CToolBarCtrl& ctrl = GetToolBarCtrl();
    // The remaining buttons move up after each deletion, so index 0 is always the next one to
    // remove.
    while (ctrl.GetButtonCount() > 0)
        ctrl.DeleteButton(0);
    std::vector<TBBUTTON> buttons((size_t)nIDCount);
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[(size_t)i];
        b = {};
        // Without an ID array every position becomes a separator, which SetButtonInfo can later
        // turn into a button.
        UINT id = lpIDArray != nullptr ? lpIDArray[i] : ID_SEPARATOR;
        b.idCommand = (int)id;
        if (id == ID_SEPARATOR) {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = 0;  // the control's default separator width
        } else {
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
            // Only real buttons use up an image: a button, a separator and a button get images 0
            // and 1 for the two buttons.
            b.iBitmap = image++;
        }
    }
    // An empty list is valid and just leaves the bar without buttons.
    if (nIDCount > 0 && !ctrl.AddButtons(nIDCount, buttons.data()))
        return FALSE;
    m_nCount = nIDCount;
    // The new buttons carry no wrap state. Were this left TRUE, SetWrapped(TRUE) would see no
    // change and the buttons would stay in a row.
    m_bVertical = FALSE;
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return m_hWnd != nullptr ? GetToolBarCtrl().CommandToIndex(nIDFind) : -1;
}

// Returns 0 for a missing window or a bad index. A separator reports ID_SEPARATOR whatever command
// value it holds.
UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button = {};
    if (m_hWnd == nullptr || !GetToolBarCtrl().GetButton(nIndex, &button))
        return 0;
    return (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (m_hWnd != nullptr)
        GetToolBarCtrl().GetItemRect(nIndex, lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button = {};
    if (m_hWnd == nullptr || !GetToolBarCtrl().GetButton(nIndex, &button))
        return 0;
    // The low word is the style and the high word the state with its enabled bit inverted, so a
    // plain enabled button has 0 there. With TBSTATE_ENABLED as 4, a disabled button's state 0
    // becomes 4.
    return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetToolBarCtrl().GetButtonCount())
        return;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    // TBIF_BYINDEX makes the control read the number passed as a position and not as a command ID.
    info.dwMask = TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
    info.fsStyle = (BYTE)LOWORD(nStyle);
    // The same XOR as in GetButtonStyle undoes the inversion, so a style read there can be changed
    // and written back.
    info.fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    // Keep the layout's wrap: it belongs to the bar's orientation, not to the caller.
    TBBUTTON button = {};
    GetToolBarCtrl().GetButton(nIndex, &button);
    info.fsState = (BYTE)((info.fsState & ~TBSTATE_WRAP) | (button.fsState & TBSTATE_WRAP));
    GetToolBarCtrl().SetButtonInfo(nIndex, &info);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button = {};
    if (m_hWnd == nullptr || !GetToolBarCtrl().GetButton(nIndex, &button)) {
        nID = 0;
        nStyle = 0;
        iImage = 0;
        return;
    }
    // Unlike GetItemID, this gives a separator's stored command value as it is; iImage is then its
    // width.
    nID = (UINT)button.idCommand;
    nStyle = MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetToolBarCtrl().GetButtonCount())
        return;
    // The wrap state must be read before the button is deleted, or a vertical bar would lose its
    // line break at this place.
    TBBUTTON old = {};
    GetToolBarCtrl().GetButton(nIndex, &old);
    TBBUTTON button = {};
    button.idCommand = (int)nID;
    button.fsStyle = (BYTE)LOWORD(nStyle);
    button.fsState = (BYTE)((HIWORD(nStyle) ^ TBSTATE_ENABLED) | (old.fsState & TBSTATE_WRAP));
    button.iBitmap = iImage;  // for a separator: its width
    // -1 means no text; 0 would refer to the first string in the control's list.
    button.iString = -1;
    // The control fixes a separator's width when it is added: replace the button.
    SetRedraw(FALSE);
    // Redrawing is off between deletion and insertion so the gap does not show; the Invalidate
    // below then paints the result.
    GetToolBarCtrl().DeleteButton(nIndex);
    GetToolBarCtrl().InsertButton(nIndex, &button);
    SetRedraw(TRUE);
    Invalidate();
    // A new separator width or button style can change the bar's extent, so the frame is asked to
    // lay out its bars again.
    if (CFrameWnd* frame = GetParentFrame())
        frame->DelayRecalcLayout();
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetToolBarCtrl().GetButtonCount())
        return FALSE;
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = const_cast<LPSTR>(lpszText);
    return GetToolBarCtrl().SetButtonInfo(nIndex, &info);
}

CString CToolBar::GetButtonText(int nIndex) const
{
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetToolBarCtrl().GetButtonCount())
        return CString();
    // Starts out empty, so a failed query gives an empty string.
    char text[260] = "";
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = text;
    info.cchText = (int)sizeof text;
    GetToolBarCtrl().GetButtonInfo(nIndex, &info);
    return CString(text);
}

void CToolBar::SetWrapped(BOOL bVertical)
{
    if (m_hWnd == nullptr || m_bVertical == bVertical)
        return;
    m_bVertical = bVertical;
    int count = GetToolBarCtrl().GetButtonCount();
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        GetToolBarCtrl().GetButton(i, &button);
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        // A wrapped button ends its line, so setting the state on every button makes a column and
        // clearing it makes a row. The other state bits are kept.
        info.fsState = (BYTE)(bVertical ? (button.fsState | TBSTATE_WRAP) : (button.fsState & ~TBSTATE_WRAP));
        GetToolBarCtrl().SetButtonInfo(i, &info);
    }
}

// Takes the largest right and bottom edges, measured from the client origin: buttons ending at 23
// and 46 give a width of 46. Hidden buttons do not count.
CSize CToolBar::ButtonExtent() const
{
    CSize extent(0, 0);
    int count = m_hWnd != nullptr ? GetToolBarCtrl().GetButtonCount() : 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        GetToolBarCtrl().GetButton(i, &button);
        if (button.fsState & TBSTATE_HIDDEN)
            continue;
        RECT rect;
        if (GetToolBarCtrl().GetItemRect(i, &rect)) {
            extent.cx = std::max(extent.cx, rect.right);
            extent.cy = std::max(extent.cy, rect.bottom);
        }
    }
    // An empty bar still has the height (or width) of one button.
    extent.cx = std::max(extent.cx, m_bVertical ? m_sizeButton.cx : 0L);
    extent.cy = std::max(extent.cy, m_bVertical ? 0L : m_sizeButton.cy);
    return extent;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The wrap has to be set before measuring, because the item rectangles depend on it.
    SetWrapped(!bHorz);
    CSize extent = ButtonExtent();
    // The fixed height covers the whole bar, so the borders are taken off to get the content
    // height: 30 with borders of 4 leaves 26.
    if (bHorz && m_cyFixedHeight > 0)
        extent.cy = m_cyFixedHeight - BorderSize(TRUE).cy;
    return SizeAroundContent(extent, bStretch, bHorz);
}

// Docking flags win over the floating ones, with vertical tested first. A floating bar is a column
// only when LM_LENGTHY is set without LM_HORZ. Even a mere query re-wraps the buttons, since
// CalcFixedLayout calls SetWrapped.
CSize CToolBar::CalcDynamicLayout(int, DWORD nMode)
{
    if (nMode & LM_VERTDOCK)
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, FALSE);
    if (nMode & LM_HORZDOCK)
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, TRUE);
    // Floating: one row of buttons (LM_HORZ) or one column.
    CSize size = CalcFixedLayout(FALSE, (nMode & LM_HORZ) != 0 || !(nMode & LM_LENGTHY));
    // Only a committed size is remembered; trial calculations leave the stored width alone.
    if (nMode & LM_COMMIT)
        m_nMRUWidth = (UINT)size.cx;
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    int count = GetToolBarCtrl().GetButtonCount();
    state.m_nIndexMax = (UINT)count;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        if (!GetToolBarCtrl().GetButton(i, &button) || (button.fsStyle & TBSTYLE_SEP))
            continue;  // separators (and controls placed over them) are left alone
        state.m_nIndex = (UINT)i;
        state.m_nID = (UINT)button.idCommand;
        // One object serves all the buttons, so the flags left by the previous button are cleared
        // first.
        state.m_bEnableChanged = FALSE;
        state.m_bContinueRouting = FALSE;
        // Calls that a handler makes on the object land in CToolCmdUI's overrides, which find the
        // button through m_nIndex.
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// Turns a client point into a command ID. Gaps, separators and buttons with command 0 all give -1,
// which the mouse handlers test for.
INT_PTR CToolBar::HitTestCommand(CPoint point) const
{
    if (m_hWnd == nullptr)
        return -1;
    POINT pt = point;
    int index = GetToolBarCtrl().HitTest(&pt);
    if (index < 0)
        return -1;
    TBBUTTON button = {};
    if (!GetToolBarCtrl().GetButton(index, &button) || (button.fsStyle & TBSTYLE_SEP) ||
        button.idCommand == 0)
        return -1;
    return button.idCommand;
}

void CToolBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    if (m_hWnd == nullptr)
        return;
    // The control's own tool tips follow CBRS_TOOLTIPS.
    if ((dwOldStyle ^ dwNewStyle) & CBRS_TOOLTIPS) {
        // ModifyStyle takes the styles to remove first and those to add second, so exactly one of
        // the two arguments is nonzero here.
        ModifyStyle((dwNewStyle & CBRS_TOOLTIPS) ? 0 : TBSTYLE_TOOLTIPS,
                    (dwNewStyle & CBRS_TOOLTIPS) ? TBSTYLE_TOOLTIPS : 0);
        // Switching tips on may give the control a new tip window, which needs the timer hook too.
        QuietenToolTips();
    }
}

// Does nothing when the control has no tip window, so it can be called whether tips are on or off.
void CToolBar::QuietenToolTips()
{
    if (HWND tip = GetToolBarCtrl().GetToolTips())
        ::SetWindowSubclass(tip, &QuietTipProc, kQuietTipSubclass, 0);
}

// Only these two mouse messages are taken here; the rest go on to CControlBar's map.
BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()
