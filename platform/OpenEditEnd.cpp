// The end of an in-place edit before a command that takes the documents' data.
#include "platform/OpenEditEnd.h"

UINT OpenEditEndMessage()
{
    static const UINT message = ::RegisterWindowMessageA("Tessarin.EndOpenEdit");
    return message;
}

BOOL EndOpenEdit()
{
    // The value an edit hands on may reach document code that saves or asks in turn: the
    // edit being ended is not asked again.
    static bool ending = false;
    if (ending)
        return TRUE;
    ending = true;
    LRESULT answer = OpenEditNone;
    for (HWND window = ::GetFocus(); window != nullptr && answer == OpenEditNone;) {
        answer = ::SendMessageA(window, OpenEditEndMessage(), 0, 0);
        if ((::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) == 0 || !::IsWindow(window))
            break;
        window = ::GetParent(window);
    }
    ending = false;
    return answer == OpenEditRefused ? FALSE : TRUE;
}
