// CVersionInfo: reading of a program file's version resource.
#include "VersionInfo.h"

BOOL CVersionInfo::Load(LPCTSTR path)
{
    m_data.clear();
    char own[MAX_PATH] = {};
    if (path == nullptr) {
        const DWORD length = ::GetModuleFileNameA(nullptr, own, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return FALSE;
        path = own;
    }
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return FALSE;
    std::vector<BYTE> data(size);
    if (!::GetFileVersionInfoA(path, 0, size, data.data()))
        return FALSE;
    m_data.swap(data);
    return TRUE;
}

BOOL CVersionInfo::GetFileVersion(DWORD& mostSignificant, DWORD& leastSignificant) const
{
    mostSignificant = leastSignificant = 0;
    if (m_data.empty())
        return FALSE;
    void* block = nullptr;
    UINT length = 0;
    // The query does not change the block; the system's signature is not const-correct.
    if (!::VerQueryValueA(const_cast<BYTE*>(m_data.data()), "\\", &block, &length) || block == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO))
        return FALSE;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
    if (fixed->dwSignature != 0xFEEF04BD)
        return FALSE;
    mostSignificant = fixed->dwFileVersionMS;
    leastSignificant = fixed->dwFileVersionLS;
    return TRUE;
}

BOOL CVersionInfo::QueryString(LPCTSTR queryPath, CString& value) const
{
    value.Empty();
    if (m_data.empty() || queryPath == nullptr)
        return FALSE;
    void* block = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(const_cast<BYTE*>(m_data.data()), queryPath, &block, &length) || block == nullptr)
        return FALSE;
    // The length counts characters including the terminator; the text is kept only up to
    // the first zero and never past the block.
    const char* text = static_cast<const char*>(block);
    size_t count = 0;
    while (count < length && text[count] != '\0')
        ++count;
    value = CString(text, static_cast<int>(count));
    return TRUE;
}
