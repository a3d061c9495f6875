// The one message-box function: every request goes to the installed hook, or to a real
// message box owned by the active window of the program.
#include "MessageBox.h"
#include "Resources.h"
#include <utility>

namespace {
// A static inside a function is built on first use, so the hook can be set or called even while
// other files' globals are being initialised. Title works the same way.
MessageBoxHook& Hook()
{
    static MessageBoxHook hook;
    return hook;
}

CString& Title()
{
    static CString title;
    return title;
}

HWND (*g_findOwner)() = nullptr;

// Without a set title the name comes from the program path: for C:\App\Tool.exe the last backslash
// is at 6, Mid(7) gives Tool.exe, and the dot at 4 leaves Tool. Without a backslash, -1 + 1 keeps
// the whole name.
CString ProgramTitle()
{
    if (!Title().IsEmpty())
        return Title();
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString name(path);
    name = name.Mid(name.ReverseFind('\\') + 1);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

HWND FindOwner()
{
    HWND owner = GetActiveWindow();
    // GetActiveWindow sees only the calling thread's windows, so the finder steps in when that
    // thread has none active.
    if (owner == nullptr && g_findOwner != nullptr)
        owner = g_findOwner();
    return owner;
}

int Show(const MessageBoxRequest& request)
{
    // The hook receives the caller's flags unchanged; MB_SETFOREGROUND is added for real boxes
    // only.
    if (Hook())
        return Hook()(request);
    return MessageBoxA(FindOwner(), request.text, ProgramTitle(), request.type | MB_SETFOREGROUND);
}
}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    return Show(MessageBoxRequest{CString(text), type, 0});
}

int AfxMessageBox(UINT stringId, UINT type, UINT)
{
    CString text;
    LoadResourceString(stringId, text);
    return Show(MessageBoxRequest{text, type, stringId});
}

void SetMessageBoxTitle(const char* title) { Title() = title; }

void SetMessageBoxOwnerFinder(HWND (*findOwner)()) { g_findOwner = findOwner; }

// The null second argument makes a "%2" in the string stay as it is.
void AfxFormatString1(CString& out, UINT id, const char* arg1) { AfxFormatString2(out, id, arg1, nullptr); }

void AfxFormatString2(CString& out, UINT id, const char* arg1, const char* arg2)
{
    CString pattern;
    LoadResourceString(id, pattern);
    // One pass, so that a "%2" inside the first argument is not replaced again.
    out.Empty();
    for (int i = 0; i < pattern.GetLength(); ++i) {
        // The pattern "%1 of %2%" with 3 and 7 gives "3 of 7%": the last percent sign has no digit
        // after it and is copied.
        if (pattern[i] == '%' && i + 1 < pattern.GetLength() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            const char* arg = pattern[i + 1] == '1' ? arg1 : arg2;
            if (arg != nullptr) {
                out += arg;
                // Steps over the percent sign; the loop's own increment then passes the digit.
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
}
