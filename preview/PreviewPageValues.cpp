// The shared number rule of the preview setup pages.
#include "preview/PreviewPageValues.h"

#include "framework/TypedNumbers.h"

#include <climits>

int ReadPageWholeNumber(const char* text)
{
    long long value = 0;
    if (!ReadTypedWholeNumber(text, value))
        return 0;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
