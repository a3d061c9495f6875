// CStoredSection: one registry section read in one pass.
#include "app/StoredSection.h"

#include "platform/Profile.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Copies the values of one registry section into a map when the object is made, so that later
// questions about an entry are answered from memory and do not see later registry changes. Names
// pass through Lower both when stored and when looked up, because registry names ignore case. If
// the section cannot be opened the map stays empty, and both Holds methods then answer FALSE.
std::string Lower(const char* text)
{
    std::string lower = text != nullptr ? text : "";
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return (char)std::tolower(c); });
    return lower;
}

}  // namespace

CStoredSection::CStoredSection(const CProfileStore& profile, LPCTSTR section)
{
    if (!profile.HasRegistryKey() || section == nullptr || *section == '\0')
        return;
    HKEY key = nullptr;
    const CString path =
        CString("Software\\") + profile.GetCompanyKey() + "\\" + profile.GetAppName() + "\\" + section;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    DWORD count = 0, longestName = 0, longestData = 0;
    if (::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                           &longestData, nullptr, nullptr) == ERROR_SUCCESS) {
        // The reported longest name does not count its terminator, which the enumeration needs
        // room for.
        std::vector<char> name(longestName + 1);
        std::vector<BYTE> data(longestData + 1);
        for (DWORD i = 0; i < count; ++i) {
            // The call overwrites both lengths with the sizes it found, so they go back to full
            // capacity for each value. Otherwise a short value would leave too little room for the
            // next one.
            DWORD nameLength = (DWORD)name.size();
            DWORD dataLength = (DWORD)data.size();
            DWORD type = 0;
            if (::RegEnumValueA(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataLength) !=
                ERROR_SUCCESS)
                continue;  // changed meanwhile: that value counts as different
            Value& value = m_values[Lower(std::string(name.data(), nameLength).c_str())];
            value.type = type;
            value.bytes.assign(reinterpret_cast<const char*>(data.data()), dataLength);
        }
    }
    ::RegCloseKey(key);
}

const CStoredSection::Value* CStoredSection::Find(LPCTSTR entry) const
{
    auto found = m_values.find(Lower(entry));
    return found != m_values.end() ? &found->second : nullptr;
}

BOOL CStoredSection::HoldsNumber(LPCTSTR entry, int value) const
{
    const Value* stored = Find(entry);
    // The size check also makes the copy of four bytes below valid.
    if (stored == nullptr || stored->type != REG_DWORD || stored->bytes.size() != sizeof(DWORD))
        return FALSE;
    DWORD number = 0;
    std::memcpy(&number, stored->bytes.data(), sizeof number);
    // Compared as unsigned bits: -1 matches a stored 0xFFFFFFFF.
    return number == static_cast<DWORD>(value);
}

BOOL CStoredSection::HoldsText(LPCTSTR entry, LPCTSTR text) const
{
    const Value* stored = Find(entry);
    if (stored == nullptr || stored->type != REG_SZ || text == nullptr)
        return FALSE;
    // String data usually includes its terminator, so the bytes "abc\0" compare as "abc". Without
    // a terminator find gives npos and substr takes all the bytes.
    const size_t end = stored->bytes.find('\0');
    return stored->bytes.substr(0, end) == text;
}
