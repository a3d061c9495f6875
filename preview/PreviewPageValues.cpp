// The shared number rules of the preview setup pages.
#include "preview/PreviewPageValues.h"

#include "platform/Wnd.h"

#include <cctype>
#include <climits>
#include <cstdlib>

int ParsePageDecimal(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (!std::isdigit((unsigned char)*digits))
        return 0;
    const long long value = std::strtoll(p, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

bool ClampPageNumberText(CString& text, int minimum, int maximum)
{
    const int value = ParsePageDecimal(text);
    if (value >= minimum && value <= maximum)
        return false;
    text.Format("%d", value < minimum ? minimum : maximum);
    return true;
}

bool ClampPageEditNumber(CWnd* parent, int id, int minimum, int maximum)
{
    CWnd* edit = parent != nullptr ? parent->GetDlgItem(id) : nullptr;
    if (edit == nullptr)
        return false;
    CString text;
    edit->GetWindowText(text);
    if (!ClampPageNumberText(text, minimum, maximum))
        return false;
    edit->SetWindowText(text);
    return true;
}
