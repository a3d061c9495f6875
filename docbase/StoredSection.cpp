// CStoredSection: one registry section read in one pass.
#include "docbase/StoredSection.h"

#include <windows.h>

#include <cstring>

// Reads a registry section once into memory and then answers from that copy whether an entry
// already holds a given number or text; a missing entry or one of another type counts as
// different.
CStoredSection::CStoredSection(const CProfileStore& profile, LPCTSTR section)
{
    // A section that cannot be read holds nothing: every value counts as different.
    m_values.Read(profile, section);
}

BOOL CStoredSection::HoldsNumber(LPCTSTR entry, int value) const
{
    const CProfileSectionValues::Value* stored = m_values.Find(entry);
    if (stored == nullptr || stored->type != REG_DWORD || stored->bytes.size() != sizeof(DWORD))
        return FALSE;
    DWORD number = 0;
    std::memcpy(&number, stored->bytes.data(), sizeof number);
    // The cast lets negative values match: -1 equals a stored 0xFFFFFFFF.
    return number == static_cast<DWORD>(value);
}

BOOL CStoredSection::HoldsText(LPCTSTR entry, LPCTSTR text) const
{
    const CProfileSectionValues::Value* stored = m_values.Find(entry);
    if (stored == nullptr || stored->type != REG_SZ || text == nullptr)
        return FALSE;
    const char* bytes = reinterpret_cast<const char*>(stored->bytes.data());
    size_t length = 0;
    // Registry text may lack its closing NUL, so the size bounds the scan.
    while (length < stored->bytes.size() && bytes[length] != '\0')
        ++length;
    return std::string(bytes, length) == text;
}
