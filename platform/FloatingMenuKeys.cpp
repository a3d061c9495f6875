// Alt with a menu's letter in a floating window opens the main window's menu.
#include "platform/FloatingMenuKeys.h"

#include "platform/MiniFrameWnd.h"

#include <cctype>

namespace {

// Whether text marks ch as its mnemonic ("&x"; "&&" is a plain ampersand).
bool MarksMnemonic(const char* text, char ch)
{
    for (const char* c = text; c[0] != '\0' && c[1] != '\0'; ++c) {
        if (c[0] != '&')
            continue;
        if (c[1] == '&') {
            ++c;
            continue;
        }
        return std::toupper(static_cast<unsigned char>(c[1])) == std::toupper(static_cast<unsigned char>(ch));
    }
    return false;
}

struct MnemonicSearch {
    char ch;
    bool found;
};

BOOL CALLBACK FindMnemonic(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<MnemonicSearch*>(data);
    if (!::IsWindowVisible(child) || !::IsWindowEnabled(child))
        return TRUE;
    char text[256] = "";
    ::GetWindowTextA(child, text, sizeof text);
    if (MarksMnemonic(text, search->ch)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

// Whether a dialog holding window (or window itself) has a control marked with ch: the dialog
// takes that key for the control.
bool DialogTakesMnemonic(HWND window, HWND root, char ch)
{
    for (HWND each = window; each != nullptr; each = each == root ? nullptr : ::GetParent(each)) {
        char name[16] = "";
        ::GetClassNameA(each, name, sizeof name);
        if (lstrcmpA(name, "#32770") != 0)
            continue;
        MnemonicSearch search = {ch, false};
        ::EnumChildWindows(each, &FindMnemonic, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return true;
    }
    return false;
}

}  // namespace

BOOL RouteFloatingMenuKey(HWND mainWnd, const MSG& msg)
{
    if (msg.message != WM_SYSCHAR || mainWnd == nullptr || msg.hwnd == nullptr ||
        (HIWORD(msg.lParam) & KF_ALTDOWN) == 0)
        return FALSE;
    const char ch = static_cast<char>(msg.wParam);
    // Space opens the window's own system menu; Tab, Escape and Enter are no menu letters.
    if (ch == '\0' || ch == ' ' || ch == '\t' || ch == '\x1b' || ch == '\r' || ::GetMenu(mainWnd) == nullptr)
        return FALSE;
    HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (root == nullptr || root == mainWnd || ::GetWindow(root, GW_OWNER) != mainWnd ||
        !::IsWindowVisible(root) || !::IsWindowEnabled(mainWnd))
        return FALSE;
    CWnd* floating = CWnd::FromHandlePermanent(root);
    if (floating == nullptr || !floating->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        return FALSE;
    if (DialogTakesMnemonic(msg.hwnd, root, ch))
        return FALSE;
    ::SendMessageA(mainWnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(static_cast<unsigned char>(ch)));
    return TRUE;
}
