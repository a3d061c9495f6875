// The installed user messages and the quiet default.
#include "UserMessages.h"

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

#include <utility>

namespace {

// True while tests listen to the message-box function (the hook is put back at once).
bool IsMessageBoxHooked()
{
    MessageBoxHook hook = SetMessageBoxHook({});
    const bool hooked = static_cast<bool>(hook);
    SetMessageBoxHook(std::move(hook));
    return hooked;
}

// Shows no window: a request reaches only a message-box hook that is set.
class CQuietUserMessages : public IUserMessages
{
public:
    int ShowText(const char* text, UINT type) override
    {
        return IsMessageBoxHooked() ? AfxMessageBox(text, type) : QuietAnswer(type);
    }
    int ShowString(UINT stringId, UINT type) override
    {
        return IsMessageBoxHooked() ? AfxMessageBox(stringId, type) : QuietAnswer(type);
    }
    void ReportException(const CException& e) override
    {
        if (IsMessageBoxHooked())
            e.ReportError();
    }

private:
    // The answer of a box nobody saw: the button that backs out, OK for a lone OK.
    static int QuietAnswer(UINT type)
    {
        switch (type & MB_TYPEMASK) {
        case MB_OK: return IDOK;
        case MB_YESNO: return IDNO;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        default: return IDCANCEL;
        }
    }
};

IUserMessages* g_installed = nullptr;

}  // namespace

IUserMessages* SetUserMessages(IUserMessages* messages)
{
    IUserMessages* previous = g_installed;
    g_installed = messages;
    return previous;
}

IUserMessages& GetUserMessages()
{
    static CQuietUserMessages quiet;
    return g_installed != nullptr ? *g_installed : quiet;
}
