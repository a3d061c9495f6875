// A string of the program's string table, in the language the program shows.
#pragma once

#include "platform/String.h"

inline CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
