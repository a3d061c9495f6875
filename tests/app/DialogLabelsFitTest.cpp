// Every dialog of the program in the language the program chooses under the run's locale
// (English, or Japanese in the Japanese run), laid out by the system with its own font: the
// text of each shown label, check box, radio button, group box and push button fits the
// control that shows it (a cut label such as "Auto Priority Settin" reads as another word).
// Controls a template keeps hidden (places the code measures, buttons a tool bar replaces)
// are left out.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

struct DialogResource {
    LPCWSTR name;
    std::wstring label;
};

BOOL CALLBACK CollectDialog(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto* dialogs = reinterpret_cast<std::vector<DialogResource>*>(param);
    DialogResource dialog;
    if (IS_INTRESOURCE(name)) {
        dialog.name = name;
        dialog.label = std::to_wstring((unsigned)(ULONG_PTR)name);
    } else {
        // Named templates keep their name in the module, which stays loaded.
        dialog.name = name;
        dialog.label = name;
    }
    dialogs->push_back(dialog);
    return TRUE;
}

std::vector<DialogResource> ProgramDialogs()
{
    std::vector<DialogResource> dialogs;
    EnumResourceNamesW(nullptr, MAKEINTRESOURCEW(5) /* RT_DIALOG */, CollectDialog,
                       reinterpret_cast<LONG_PTR>(&dialogs));
    return dialogs;
}

// A copy of the template that is created hidden and without the controls whose window
// classes this program does not register (the ActiveX hosts and custom panes).
std::vector<BYTE> HiddenTemplate(LPCWSTR name, LANGID language)
{
    HRSRC info = FindResourceExW(nullptr, MAKEINTRESOURCEW(5) /* RT_DIALOG */, name, language);
    if (info == nullptr)
        return {};
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, info)));
    std::vector<BYTE> copy(bytes, bytes + SizeofResource(nullptr, info));
    const bool extended = copy.size() >= 4 && copy[2] == 0xFF && copy[3] == 0xFF;
    DWORD* style = reinterpret_cast<DWORD*>(copy.data() + (extended ? 12 : 0));
    *style = (*style & ~WS_VISIBLE) | DS_NOFAILCREATE;
    return copy;
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::wstring WindowText(HWND control)
{
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    return text;
}

std::wstring ClassName(HWND control)
{
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

// How big the text is in the control's font: one line, or wrapped at `wrapWidth`.
SIZE TextExtent(HWND control, const std::wstring& text, UINT format, int wrapWidth, bool prefixes)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(control, WM_GETFONT, 0, 0));
    RECT r = {0, 0, wrapWidth, 0};
    DrawTextW(dc, text.c_str(), -1, &r, format | DT_CALCRECT | (prefixes ? 0 : DT_NOPREFIX));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// Room the control leaves beside its text: the check mark of a check box or radio button,
// the frame of a push button, the line of a group box either side of its title. A disabled
// text is drawn with a one-pixel shadow.
int CheckMarkRoom() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }

// Why the control's text does not fit, or empty when it does (or the control shows no text).
std::wstring Misfit(HWND control)
{
    const std::wstring text = WindowText(control);
    if (text.empty() || (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) == 0)
        return {};
    const std::wstring kind = ClassName(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    RECT client;
    GetClientRect(control, &client);
    int width = client.right;
    const int height = client.bottom;
    bool wraps = false;
    bool prefixes = true;
    if (_wcsicmp(kind.c_str(), L"Static") == 0) {
        const LONG type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP &&
            type != SS_SIMPLE)
            return {};
        if (style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS))
            return {};
        wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
        prefixes = (style & SS_NOPREFIX) == 0;
    } else if (_wcsicmp(kind.c_str(), L"Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (style & (BS_BITMAP | BS_ICON))
            return {};
        if (type == BS_GROUPBOX) {
            width -= 12;
        } else if ((type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                    type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) &&
                   !(style & BS_PUSHLIKE)) {
            width -= CheckMarkRoom();
            wraps = (style & BS_MULTILINE) != 0;
        } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE)) {
            width -= 6;
            wraps = (style & BS_MULTILINE) != 0;
        } else {
            return {};
        }
    } else {
        return {};
    }
    width -= 1;
    const SIZE line = TextExtent(control, text, DT_SINGLELINE, 0, prefixes);
    const SIZE needed = wraps ? TextExtent(control, text, DT_WORDBREAK, width, prefixes) : line;
    // A group box's title is one line on the frame, whatever the box's height.
    const bool isLabel = _wcsicmp(kind.c_str(), L"Static") == 0;
    const bool tooHigh = (isLabel || wraps) && needed.cy > height;
    if (needed.cx <= width && !tooHigh)
        return {};
    return L"\"" + text + L"\" (control " + std::to_wstring(GetDlgCtrlID(control)) + L") needs " +
           std::to_wstring(needed.cx) + L" x " + std::to_wstring(needed.cy) + L", has " +
           std::to_wstring(width) + L" x " + std::to_wstring(height);
}

std::string Narrow(const std::wstring& text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(bytes > 0 ? bytes - 1 : 0, '\0');
    if (bytes > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], bytes, nullptr, nullptr);
    return out;
}

// The language the program chooses at its start under this locale.
LANGID ProgramLanguage()
{
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE
               ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)
               : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

TEST(DialogLabelsFit, EveryShownTextFitsItsControlInTheProgramsLanguage)
{
    const LANGID language = ProgramLanguage();
    // Child templates (property pages, panes) need a parent; it is never shown.
    HWND parent =
        CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    const std::vector<DialogResource> dialogs = ProgramDialogs();
    ASSERT_FALSE(dialogs.empty());
    int measured = 0;
    std::vector<std::wstring> misfits;
    for (const DialogResource& dialog : dialogs) {
        std::vector<BYTE> copy = HiddenTemplate(dialog.name, language);
        if (copy.empty())
            continue;
        HWND window = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(copy.data()),
                                                 parent, QuietDialogProc, 0);
        if (window == nullptr) {
            misfits.push_back(L"dialog " + dialog.label + L" cannot be created");
            continue;
        }
        ++measured;
        for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
             control = GetWindow(control, GW_HWNDNEXT)) {
            const std::wstring misfit = Misfit(control);
            if (!misfit.empty())
                misfits.push_back(L"dialog " + dialog.label + L": " + misfit);
        }
        DestroyWindow(window);
    }
    DestroyWindow(parent);
    EXPECT_GT(measured, 20);
    std::wstring report;
    for (const std::wstring& misfit : misfits)
        report += misfit + L"\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:\n" << Narrow(report);
}

}  // namespace
