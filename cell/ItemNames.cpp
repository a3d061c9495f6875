// ItemNames: the candidates for the widest item name.
#include "cell/ItemNames.h"

// Builds thirty candidate names by asking nameOf for two indexes per non-zero hexadecimal digit,
// so digit 0xa gives 0xaaa and 0xa00; the printf overload wraps its format in a lambda and ends
// here too.
std::vector<CString> NamesThatMayBeWidest(const std::function<CString(int)>& nameOf)
{
    std::vector<CString> names;
    for (int digit = 1; digit <= 0xf; ++digit)
        for (const int index : {digit * 0x111, digit * 0x100})
            names.push_back(nameOf(index));
    return names;
}

std::vector<CString> NamesThatMayBeWidest(const char* format)
{
    return NamesThatMayBeWidest([format](int index) {
        CString name;
        name.Format(format, index);
        return name;
    });
}
