// StoredSection.h - CStoredSection, the values of one section of the program's registry
// store as read in one pass, for writing back only what differs.
//
// Writing a value through CProfileStore opens the application key and the section for each
// value; an exit that saves some forty options that did not change would make hundreds of
// registry calls for nothing. The section is read once instead, and a value that is already
// stored as it would be written is left alone.
#pragma once

#include "platform/Profile.h"

class CStoredSection
{
public:
    // Reads every value of section of profile (names without case). A section that does not
    // exist or cannot be read holds nothing: then every value counts as different.
    CStoredSection(const CProfileStore& profile, LPCTSTR section);

    // TRUE when entry is stored as the number value (a 4-byte REG_DWORD).
    BOOL HoldsNumber(LPCTSTR entry, int value) const;
    // TRUE when entry is stored as the text (a REG_SZ whose text up to its first NUL is it).
    BOOL HoldsText(LPCTSTR entry, LPCTSTR text) const;

private:
    CProfileSectionValues m_values;
};
