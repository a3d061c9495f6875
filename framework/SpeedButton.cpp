/*
 * Turns a rectangle inside an owner window into a clickable, drawable button that has no window
 * handle of its own. The owner passes its mouse messages to RelayEvent, which converts the point
 * to screen coordinates and calls the press, move and release handlers. These share the pressed
 * and hot flags, which drawing reads to choose the frame and shift the content. Create must come
 * first, because it supplies the owner used for hit tests, mouse capture and commands. Changes to
 * the flags only invalidate the rectangle; the pixels change when the owner next calls Draw.
 */
#include "framework/SpeedButton.h"

#include "platform/Frame.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <windowsx.h>

IMPLEMENT_DYNAMIC(CSpeedButton, CCmdTarget)

namespace {

// The largest check or radio box drawn.
const int kBoxSide = 13;
// Space between the box and the caption.
const int kCaptionGap = 4;

}  // namespace

// Only stores the placement and resets the interaction state; nothing is painted. The style is
// replaced as a whole, so an image set earlier keeps its handle but loses its look bits unless
// style carries them.
BOOL CSpeedButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* owner, UINT id)
{
    if (owner == nullptr || m_bCreated)
        return FALSE;
    m_strCaption = caption != nullptr ? caption : "";
    m_dwStyle = style;
    m_rect = rect;
    m_pOwner = owner;
    m_nID = id;
    m_bPressed = FALSE;
    m_bHot = FALSE;
    m_nCheck = 0;
    m_bCreated = TRUE;
    return TRUE;
}

void CSpeedButton::SetBitmap(HBITMAP hBitmap)
{
    m_hImage = hBitmap;
    // Both look bits are cleared first: OR-ing 0x80 onto an icon's 0x40 would give 0xC0, which
    // means an image list. The handle field is shared with SetIcon, so these bits alone tell which
    // type it holds.
    m_dwStyle = (m_dwStyle & ~styleImageMask) | styleBitmap;
}

void CSpeedButton::SetIcon(HICON hIcon)
{
    m_hImage = hIcon;
    m_dwStyle = (m_dwStyle & ~styleImageMask) | styleIcon;
}

// The previous list, own or borrowed, is dropped before the new one is checked. After FALSE the
// button therefore has no list, and with the image-list look still set it draws its caption.
BOOL CSpeedButton::SetImageList(const CImageList* pImageList)
{
    m_ownImageList.DeleteImageList();
    m_pBorrowedImageList = nullptr;
    if (pImageList == nullptr || pImageList->GetSafeHandle() == nullptr)
        return FALSE;
    if (!m_ownImageList.Attach(ImageList_Duplicate(pImageList->GetSafeHandle())))
        return FALSE;
    m_dwStyle |= styleImageMask;
    return TRUE;
}

void CSpeedButton::UseImageList(CImageList* pImageList)
{
    // The own list is deleted because DrawContent prefers it over a borrowed one. Only the pointer
    // is kept, so the caller's list must outlive its use here.
    m_ownImageList.DeleteImageList();
    m_pBorrowedImageList = pImageList;
    m_dwStyle |= styleImageMask;
}

void CSpeedButton::SetImage(int index, int width, int height)
{
    m_nImage = index;
    m_nImageWidth = width;
    m_nImageHeight = height;
}

CRect CSpeedButton::GetRect() const { return m_rect; }

// Computed afresh on each call, so it follows the owner when that window moves. Without an owner
// window the rectangle is empty and hit tests against it fail.
CRect CSpeedButton::GetScreenRect() const
{
    CRect rect;
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return rect;
    rect = m_rect;
    m_pOwner->ClientToScreen(&rect);
    return rect;
}

CString CSpeedButton::GetCaption() const { return m_strCaption; }

void CSpeedButton::Invalidate(BOOL bErase)
{
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->InvalidateRect(&m_rect, bErase);
}

BOOL CSpeedButton::IsCheckKind() const
{
    const int kind = Kind();
    return kind == kindAutoCheckBox || kind == kindRadioButton || kind == kindAutoThreeState;
}

BOOL CSpeedButton::IsEnabledNow() const
{
    if ((m_dwStyle & styleDisabled) != 0)
        return FALSE;
    // Without an owner window only the button's own disabled bit counts.
    return m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr || m_pOwner->IsWindowEnabled();
}

UINT CSpeedButton::FrameState() const
{
    UINT state;
    switch (Kind()) {
    case kindAutoCheckBox: state = DFCS_BUTTONCHECK; break;
    case kindRadioButton: state = DFCS_BUTTONRADIO; break;
    case kindAutoThreeState:
        // Checked draws as a plain check box; indeterminate is the three-state look.
        state = m_nCheck == 1 ? DFCS_BUTTONCHECK : DFCS_BUTTON3STATE;
        break;
    default: state = DFCS_BUTTONPUSH; break;
    }
    if (m_nCheck == 1 || m_nCheck == 2)
        state |= DFCS_CHECKED;
    // Both flags are needed: dragging off the button while holding the mouse clears hot and shows
    // it raised, and dragging back shows it sunk again.
    if (m_bPressed && m_bHot)
        state |= DFCS_PUSHED;
    if (!IsEnabledNow())
        state |= DFCS_INACTIVE;
    if ((m_dwStyle & styleFlat) != 0)
        state |= DFCS_FLAT;
    if (m_bHot)
        state |= DFCS_HOT;
    return state;
}

CRect CSpeedButton::ContentRect() const
{
    CRect content = m_rect;
    if (IsCheckKind()) {
        // With a height of 20 the caption starts 13 + 4 = 17 pixels from the left edge; with a
        // height of 10 the box shrinks and it starts at 14.
        content.left += std::min(kBoxSide, (int)m_rect.Height()) + kCaptionGap;
    } else {
        content.InflateRect(-::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
        // The content moves one pixel with the sunken frame. Check and radio boxes keep their
        // caption still.
        if (m_bPressed && m_bHot)
            content.OffsetRect(1, 1);
    }
    return content;
}

void CSpeedButton::Draw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CRect frame = m_rect;
    if (IsCheckKind()) {
        const int side = std::min(kBoxSide, (int)m_rect.Height());
        // Centres the box vertically: a height of 20 gives (20 - 13) / 2 = 3 pixels above it.
        frame.top = m_rect.top + (m_rect.Height() - side) / 2;
        frame.bottom = frame.top + side;
        frame.right = frame.left + side;
    }
    pDC->DrawFrameControl(&frame, DFC_BUTTON, FrameState());
    DrawContent(pDC, ContentRect());
}

// Tries the look chosen by the style bits and falls through to the caption when the list is
// missing or the bitmap cannot be queried. A drawn image returns early, so image and caption never
// appear together.
void CSpeedButton::DrawContent(CDC* pDC, const CRect& content)
{
    const DWORD look = m_dwStyle & styleImageMask;
    if (look == styleImageMask) {
        CImageList* list = m_ownImageList.GetSafeHandle() != nullptr ? &m_ownImageList : m_pBorrowedImageList;
        if (list != nullptr && list->GetSafeHandle() != nullptr) {
            // An image larger than the content gets a negative offset and overhangs on both sides.
            CPoint at(content.left + (content.Width() - m_nImageWidth) / 2,
                      content.top + (content.Height() - m_nImageHeight) / 2);
            list->Draw(pDC->GetSafeHdc(), m_nImage, at, ILD_TRANSPARENT);
            return;
        }
    } else if (look == styleBitmap && m_hImage != nullptr) {
        BITMAP info = {};
        if (::GetObjectA(m_hImage, sizeof(info), &info) != 0) {
            CDC memory;
            if (memory.CreateCompatibleDC(pDC)) {
                HGDIOBJ old = memory.SelectObject((HGDIOBJ)m_hImage);
                pDC->BitBlt(content.left + (content.Width() - info.bmWidth) / 2,
                            content.top + (content.Height() - info.bmHeight) / 2, info.bmWidth, info.bmHeight,
                            &memory, 0, 0, SRCCOPY);
                // The bitmap must leave the memory DC before that DC is destroyed, and a bitmap
                // can be selected into only one DC at a time.
                memory.SelectObject(old);
            }
            return;
        }
    } else if (look == styleIcon && m_hImage != nullptr) {
        const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
        ::DrawIconEx(pDC->GetSafeHdc(), content.left + (content.Width() - cx) / 2,
                     content.top + (content.Height() - cy) / 2, (HICON)m_hImage, cx, cy, 0, nullptr,
                     DI_NORMAL);
        return;
    }
    if (m_strCaption.IsEmpty())
        return;

    CFont* oldFont = nullptr;
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr && m_pOwner->GetFont() != nullptr)
        oldFont = pDC->SelectObject(m_pOwner->GetFont());
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    const UINT format = (IsCheckKind() ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE;
    pDC->SetBkMode(TRANSPARENT);
    CRect text = content;
    if (IsEnabledNow()) {
        pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        pDC->DrawText(m_strCaption, &text, format);
    } else {
        // Embossed: a highlight copy one pixel down and right under the grey text.
        CRect shifted = text;
        shifted.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
        pDC->DrawText(m_strCaption, &shifted, format);
        pDC->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        pDC->DrawText(m_strCaption, &text, format);
    }
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
}

// Windows sends a double click in place of the second press, so without this the second of two
// quick clicks would be lost.
void CSpeedButton::OnLButtonDblClk(CPoint screenPoint) { OnLButtonDown(screenPoint); }

void CSpeedButton::OnLButtonDown(CPoint screenPoint)
{
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr || !m_pOwner->IsWindowEnabled())
        return;
    if ((m_dwStyle & styleDisabled) != 0 || !GetScreenRect().PtInRect(screenPoint))
        return;
    m_bPressed = TRUE;
    m_bHot = TRUE;
    // Capture keeps moves and the release coming to the owner when the pointer leaves it, so the
    // press can be ended.
    m_pOwner->SetCapture();
    Invalidate(FALSE);
}

void CSpeedButton::OnMouseMove(CPoint screenPoint)
{
    if (!m_bPressed)
        return;
    const BOOL inside = GetScreenRect().PtInRect(screenPoint);
    // Redraws only when the pointer crosses the button's edge, not on every move.
    if (inside != m_bHot) {
        m_bHot = inside;
        Invalidate(FALSE);
    }
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) {
        // A leave request is used up once WM_MOUSELEAVE has been produced, so it is renewed on
        // each move during a press.
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_pOwner->GetSafeHwnd();
        ::TrackMouseEvent(&track);
    }
}

void CSpeedButton::OnLButtonUp(CPoint screenPoint)
{
    if (!m_bPressed)
        return;
    // EndPress clears the hot flag, so the test below uses the release point instead. Its
    // invalidation also covers the check state stepped afterwards, as StepCheck does not
    // invalidate.
    EndPress();
    if (!GetScreenRect().PtInRect(screenPoint))
        return;
    StepCheck();
    PostCommand();
}

// The flags are cleared before the capture is released, because ReleaseCapture notifies the owner
// synchronously. Capture held by another window is left alone.
void CSpeedButton::EndPress()
{
    m_bPressed = FALSE;
    m_bHot = FALSE;
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr &&
        ::GetCapture() == m_pOwner->GetSafeHwnd())
        ::ReleaseCapture();
    Invalidate(FALSE);
}

void CSpeedButton::StepCheck()
{
    switch (Kind()) {
    case kindAutoCheckBox: m_nCheck = m_nCheck == 0 ? 1 : 0; break;
    case kindRadioButton: m_nCheck = 1; break;
    // Cycles 0, 2, 1, 0: clear, indeterminate, checked, clear. A radio button above only ever sets
    // itself; it does not clear its neighbours.
    case kindAutoThreeState: m_nCheck = m_nCheck == 0 ? 2 : (m_nCheck == 2 ? 1 : 0); break;
    default: break;
    }
}

void CSpeedButton::PostCommand()
{
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    CWnd* target = m_pOwner->GetOwner();
    if (target == nullptr)
        target = m_pOwner->GetParentFrame();
    // Posted rather than sent, so the handler runs after the release is finished and sees the new
    // check state. lParam is 0 because there is no control window to name.
    if (target != nullptr)
        target->PostMessage(WM_COMMAND, MAKEWPARAM(m_nID, BN_CLICKED), 0);
}

BOOL CSpeedButton::RelayEvent(UINT message, WPARAM, LPARAM lParam)
{
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    // The signed macros matter under capture: left of or above the client area the coordinates are
    // negative, and a low word of 0xFFFF must read as -1, not 65535.
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    m_pOwner->ClientToScreen(&point);
    // TRUE tells only that the message was one of these four, even when the handler ignored the
    // point.
    switch (message) {
    case WM_MOUSEMOVE: OnMouseMove(point); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(point); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(point); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(point); return TRUE;
    default: return FALSE;
    }
}
