// The mark a document window's title carries while its document has changes not saved.
#pragma once

#include "platform/Wnd.h"

// True when the title of window starts with the modified mark "* ".
inline bool TitleShowsModified(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return false;
    CString title;
    window->GetWindowText(title);
    return title.Left(2) == "* ";
}
