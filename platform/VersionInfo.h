// CVersionInfo: the version resource of a program file, read once: its fixed file version
// and the string values found by a query path such as
// "\StringFileInfo\041103a4\ProductName".
#pragma once

#include "platform/String.h"

#include <windows.h>

#include <vector>

class CVersionInfo
{
public:
    // Reads the version resource of path (the running program's file when nullptr). FALSE,
    // with nothing kept, when the file has no version resource or it cannot be read.
    BOOL Load(LPCTSTR path = nullptr);
    // Whether Load found a version resource.
    BOOL IsLoaded() const { return !m_data.empty(); }
    // The file version's most and least significant halves; FALSE (both 0) without a
    // fixed part.
    BOOL GetFileVersion(DWORD& mostSignificant, DWORD& leastSignificant) const;
    // The string value at the query path; FALSE (value empty) when there is none.
    BOOL QueryString(LPCTSTR queryPath, CString& value) const;

private:
    std::vector<BYTE> m_data;
};
