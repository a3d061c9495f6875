// DialogTextFit: widening a dialog's text controls to what their texts need in their fonts.
#include "framework/DialogTextFit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

enum class Align { Left, Centre, Right };

// A visible child of the dialog, where it is in the dialog's client area.
struct Control {
    HWND window = nullptr;
    RECT rect = {};
    bool group = false;  // a group box: a frame the controls inside it keep to
    int needed = 0;      // the width its text needs; 0 for a control without text to fit
    Align align = Align::Left;
};

// Room kept between a grown control and its neighbour, and inside a frame's edge.
const int kGap = 2;
const int kFrameInset = 4;

int Width(const RECT& r) { return r.right - r.left; }

bool RowsOverlap(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

// The width of the widest line of text in the control's font; access key marks take no room
// unless the control shows ampersands as they are.
int TextWidth(HWND control, const std::string& text, bool prefixes)
{
    HDC dc = ::GetDC(control);
    HGDIOBJ old = ::SelectObject(dc, (HFONT)::SendMessageA(control, WM_GETFONT, 0, 0));
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        RECT box = {0, 0, 0, 0};
        if (!line.empty())
            ::DrawTextA(dc, line.c_str(), (int)line.size(), &box,
                        DT_CALCRECT | DT_SINGLELINE | (prefixes ? 0 : DT_NOPREFIX));
        widest = std::max<int>(widest, Width(box));
        start = end + 1;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return widest;
}

// The width of the digit 0 in the control's font: the check box and button margins go by it.
int DigitWidth(HWND control) { return TextWidth(control, "0", false); }

// The control as the fitting sees it; false for a child that is not shown.
bool Describe(HWND dialog, HWND window, Control& control)
{
    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    if ((style & WS_VISIBLE) == 0)
        return false;
    control.window = window;
    ::GetWindowRect(window, &control.rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
    char className[32] = {};
    ::GetClassNameA(window, className, sizeof className);
    // A drop-down combo takes the rows of its closed box, not of its list.
    COMBOBOXINFO combo = {sizeof combo};
    if (lstrcmpiA(className, "ComboBox") == 0 && ::GetComboBoxInfo(window, &combo))
        control.rect.bottom =
            std::min<LONG>(control.rect.bottom, control.rect.top + combo.rcButton.bottom + 2);
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    if (lstrcmpiA(className, "Static") == 0) {
        const LONG kind = style & SS_TYPEMASK;
        if (text.empty() || (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT &&
                             kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE))
            return true;
        control.align = kind == SS_CENTER ? Align::Centre : kind == SS_RIGHT ? Align::Right : Align::Left;
        // A disabled label draws its text again a pixel to the right, as its shadow.
        control.needed = TextWidth(window, text, (style & SS_NOPREFIX) == 0) + 1;
    } else if (lstrcmpiA(className, "Button") == 0) {
        const LONG kind = style & BS_TYPEMASK;
        if (kind == BS_GROUPBOX) {
            control.group = true;
            // The caption sits on the top edge, a little in from the left corner.
            if (!text.empty())
                control.needed = TextWidth(window, text, true) + 2 * DigitWidth(window) + 2 * kFrameInset;
        } else if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
                   kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE) {
            // The box, a gap of a digit's width, the text and the focus frame around it.
            if (!text.empty())
                control.needed = ::GetSystemMetrics(SM_CXMENUCHECK) + DigitWidth(window) +
                                 TextWidth(window, text, true) + 2;
        } else if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
            // The button's edges and a digit's width of air on either side.
            if (!text.empty())
                control.needed = TextWidth(window, text, true) + 2 * DigitWidth(window) + 4 * kGap;
            control.align = Align::Centre;
        }
    }
    return true;
}

class Fitting
{
public:
    explicit Fitting(HWND dialog) : m_dialog(dialog)
    {
        ::GetClientRect(dialog, &m_client);
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            Control control;
            if (Describe(dialog, child, control))
                m_controls.push_back(control);
        }
        m_original.resize(m_controls.size());
        for (size_t i = 0; i < m_controls.size(); ++i)
            m_original[i] = m_controls[i].rect;
    }

    int Run()
    {
        // From the top row down and from left to right, so that a control moved along by one to
        // its left is fitted where it ends up.
        std::vector<size_t> order;
        for (size_t i = 0; i < m_controls.size(); ++i)
            if (m_controls[i].needed > 0)
                order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
            const RECT &ra = m_controls[a].rect, &rb = m_controls[b].rect;
            return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
        });
        for (const size_t i : order)
            Fit(i);
        int changed = 0;
        for (size_t i = 0; i < m_controls.size(); ++i) {
            const RECT& r = m_controls[i].rect;
            if (::EqualRect(&r, &m_original[i]))
                continue;
            ::SetWindowPos(m_controls[i].window, nullptr, r.left, r.top, Width(r), r.bottom - r.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            ::InvalidateRect(m_controls[i].window, nullptr, TRUE);
            ++changed;
        }
        if (changed > 0)
            ::InvalidateRect(m_dialog, nullptr, TRUE);
        return changed;
    }

private:
    // The left and right edges a control keeps to: those of the innermost group box it lies in
    // (across it, with its middle between the box's top and bottom), else the dialog's.
    void Bounds(size_t index, int& left, int& right) const
    {
        const RECT& r = m_controls[index].rect;
        const int middle = (r.top + r.bottom) / 2;
        left = m_client.left + kGap;
        right = m_client.right - kGap;
        int narrowest = Width(m_client) + 1;
        for (size_t g = 0; g < m_controls.size(); ++g) {
            const RECT& frame = m_controls[g].rect;
            if (g == index || !m_controls[g].group || r.left < frame.left || r.right > frame.right ||
                middle < frame.top || middle > frame.bottom || Width(frame) >= narrowest)
                continue;
            narrowest = Width(frame);
            left = frame.left + kFrameInset;
            right = frame.right - kFrameInset;
        }
    }

    // Whether other lies in the same frame and on the same row as the control at index.
    bool SameRow(size_t index, size_t other) const
    {
        if (other == index || m_controls[other].group ||
            !RowsOverlap(m_controls[index].rect, m_controls[other].rect))
            return false;
        int left = 0, right = 0, otherLeft = 0, otherRight = 0;
        Bounds(index, left, right);
        Bounds(other, otherLeft, otherRight);
        return left == otherLeft && right == otherRight;
    }

    // The controls wholly right (or left) of the control at index on its row.
    std::vector<size_t> Beside(size_t index, bool right) const
    {
        std::vector<size_t> found;
        const RECT& r = m_controls[index].rect;
        for (size_t o = 0; o < m_controls.size(); ++o)
            if (SameRow(index, o) &&
                (right ? m_controls[o].rect.left >= r.right : m_controls[o].rect.right <= r.left))
                found.push_back(o);
        return found;
    }

    // Free pixels right (or left) of the control at index before its neighbour or its bounds.
    int FreeRoom(size_t index, bool right) const
    {
        int left = 0, rightEdge = 0;
        Bounds(index, left, rightEdge);
        const RECT& r = m_controls[index].rect;
        int room = right ? rightEdge - r.right : r.left - left;
        for (const size_t o : Beside(index, right))
            room = std::min<int>(room, right ? m_controls[o].rect.left - kGap - r.right
                                             : r.left - m_controls[o].rect.right - kGap);
        return std::max(room, 0);
    }

    // Moves the controls right of the one at index along by up to wanted pixels, as far as the
    // last of them has room before the frame's edge; the pixels moved.
    int PushRight(size_t index, int wanted)
    {
        const std::vector<size_t> row = Beside(index, true);
        if (row.empty() || wanted <= 0)
            return 0;
        int left = 0, right = 0;
        Bounds(index, left, right);
        int rightmost = m_controls[index].rect.right;
        for (const size_t o : row)
            rightmost = std::max<int>(rightmost, m_controls[o].rect.right);
        const int shift = std::min(wanted, std::max(right - rightmost, 0));
        for (const size_t o : row)
            ::OffsetRect(&m_controls[o].rect, shift, 0);
        return shift;
    }

    // Grows the control at index by up to wanted pixels to the right, moving the row to its
    // right along when the free room is short; the pixels grown.
    int GrowRight(size_t index, int wanted)
    {
        if (wanted <= 0)
            return 0;
        const int free = FreeRoom(index, true);
        if (free < wanted)
            PushRight(index, wanted - free);
        const int grown = std::min(wanted, FreeRoom(index, true));
        m_controls[index].rect.right += grown;
        return grown;
    }

    // Grows the control at index by up to wanted pixels of free room to the left.
    int GrowLeft(size_t index, int wanted)
    {
        const int grown = std::min(std::max(wanted, 0), FreeRoom(index, false));
        m_controls[index].rect.left -= grown;
        return grown;
    }

    void Fit(size_t index)
    {
        int missing = m_controls[index].needed - Width(m_controls[index].rect);
        if (missing <= 0)
            return;
        // The side the text grows to first by its alignment, a centred text half on either
        // side; what that side cannot give, the other gives where it has room.
        const Align align = m_controls[index].align;
        const int toRight = align == Align::Left ? missing : align == Align::Centre ? (missing + 1) / 2 : 0;
        missing -= GrowRight(index, toRight) + GrowLeft(index, missing - toRight);
        missing -= GrowRight(index, missing);
        GrowLeft(index, missing);
    }

    HWND m_dialog;
    RECT m_client = {};
    std::vector<Control> m_controls;
    std::vector<RECT> m_original;
};

}  // namespace

int FitDialogTexts(HWND dialog)
{
    if (dialog == nullptr || !::IsWindow(dialog))
        return 0;
    return Fitting(dialog).Run();
}
