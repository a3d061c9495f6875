// Profile.cpp - CProfileStore: options kept in the registry under the program's key.
#include "platform/Profile.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {
// Owns one open registry key for the length of a call.
class ScopedKey
{
public:
    // Starts empty by default, so that a local can be declared first and filled by an open call
    // through Out().
    explicit ScopedKey(HKEY key = NULL) : m_key(key) {}
    ~ScopedKey()
    {
        // A failed open leaves the handle NULL, and then there is nothing to close.
        if (m_key != NULL)
            RegCloseKey(m_key);
    }
    // A copy would hold the same handle, and the second destructor would close it again.
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;
    HKEY Get() const { return m_key; }
    // For use while no key is held: a handle already here would be overwritten without being
    // closed.
    HKEY* Out() { return &m_key; }

private:
    HKEY m_key;
};

bool IsEmptyName(LPCTSTR text) { return text == NULL || text[0] == '\0'; }

// A key that is not there: ERROR_FILE_NOT_FOUND, or ERROR_BAD_PATHNAME (161) that the
// system gives for a path whose parent is missing.
bool IsAbsentKey(LONG result)
{
    return result == ERROR_FILE_NOT_FOUND || result == ERROR_BAD_PATHNAME || result == ERROR_PATH_NOT_FOUND;
}

// Deletes parent\name and every key below it; a missing key counts as deleted.
LONG DeleteKeyRecursive(HKEY parent, LPCTSTR name)
{
    ScopedKey key;
    LONG result = RegOpenKeyExA(parent, name, 0, KEY_READ | KEY_WRITE | DELETE, key.Out());
    if (IsAbsentKey(result))
        return ERROR_SUCCESS;
    if (result != ERROR_SUCCESS)
        return result;
    for (;;) {
        // Registry key names have at most 255 characters, so 256 bytes hold a name with its NUL.
        // The length is set anew on each pass because the call overwrites it with the length of
        // the name found.
        char child[256];
        DWORD length = sizeof(child);
        // Always the first child: each pass deletes it, so the list shrinks to nothing.
        result = RegEnumKeyExA(key.Get(), 0, child, &length, NULL, NULL, NULL, NULL);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS)
            return result;
        // RegDeleteKeyA refuses a key that still has subkeys, so the children go first. The call
        // closes its own handle to the child on return, so the next enumeration at index 0 meets
        // the following child.
        result = DeleteKeyRecursive(key.Get(), child);
        if (result != ERROR_SUCCESS)
            return result;
    }
    // Reached once no subkey is left; the values of the key go with it. The key is deleted by name
    // through its parent, while the handle used for the enumeration is still open.
    result = RegDeleteKeyA(parent, name);
    return IsAbsentKey(result) ? ERROR_SUCCESS : result;
}
std::string LowerName(LPCTSTR name)
{
    std::string lower = name != NULL ? name : "";
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may give.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return (char)std::tolower(c); });
    return lower;
}
}  // namespace

// --- A section read in one pass ----------------------------------------------------------

BOOL CProfileSectionValues::Read(const CProfileStore& store, LPCTSTR section)
{
    // Cleared before any check, so that a failed read leaves no values of an earlier section
    // behind.
    m_section.Empty();
    m_values.clear();
    if (!store.HasRegistryKey() || IsEmptyName(section))
        return FALSE;
    ScopedKey key;
    const LONG opened =
        RegOpenKeyExA(HKEY_CURRENT_USER, store.KeyPath() + "\\" + section, 0, KEY_READ, key.Out());
    // A missing section passes this test and becomes a valid, empty reading: its entries then give
    // their defaults without another trip to the registry.
    if (opened != ERROR_SUCCESS && !IsAbsentKey(opened))
        return FALSE;
    m_section = section;
    if (opened != ERROR_SUCCESS)
        return TRUE;  // nothing stored yet
    DWORD count = 0, longestName = 0, longestData = 0;
    // The longest name is reported in characters without its NUL, the longest data in bytes; both
    // size the buffers shared by all values below.
    if (RegQueryInfoKeyA(key.Get(), NULL, NULL, NULL, NULL, NULL, NULL, &count, &longestName, &longestData,
                         NULL, NULL) != ERROR_SUCCESS) {
        m_section.Empty();
        return FALSE;
    }
    // One more than the longest name leaves room for the NUL: a longest name of 5 characters needs
    // 6. The extra data byte keeps that buffer from being empty when the values hold no data.
    std::vector<char> name(longestName + 1);
    std::vector<BYTE> data(longestData + 1);
    for (DWORD i = 0; i < count; ++i) {
        // Both lengths go in as capacity and come back as the size used, so they are reset for
        // each value. Otherwise a short value would shrink the room offered to the next one.
        DWORD nameLength = (DWORD)name.size();
        DWORD dataLength = (DWORD)data.size();
        DWORD type = 0;
        if (RegEnumValueA(key.Get(), i, name.data(), &nameLength, NULL, &type, data.data(), &dataLength) !=
            ERROR_SUCCESS) {
            // Changed while it was read: the values are not one state of the section.
            m_section.Empty();
            m_values.clear();
            return FALSE;
        }
        // nameLength now excludes the NUL. Names are folded to lower case because the registry
        // ignores case, so "Width" and "WIDTH" must reach the same value.
        Value& value = m_values[LowerName(std::string(name.data(), nameLength).c_str())];
        value.type = type;
        value.bytes.assign(data.data(), data.data() + dataLength);
    }
    return TRUE;
}

const CProfileSectionValues::Value* CProfileSectionValues::Find(LPCTSTR entry) const
{
    // The pointer refers into m_values and holds until the next Read or the end of this object.
    auto found = m_values.find(LowerName(entry));
    return found != m_values.end() ? &found->second : nullptr;
}

// --- The store -------------------------------------------------------------------------------

CProfileStore::CProfileStore() = default;

CProfileStore::~CProfileStore() = default;

void CProfileStore::SetRegistryKey(LPCTSTR companyKey, LPCTSTR appName)
{
    // The values held were read below the former key and must not answer for the new one.
    m_reading.reset();
    // One missing name clears both, so the store is never left with half a path.
    if (IsEmptyName(companyKey) || IsEmptyName(appName)) {
        m_company.Empty();
        m_appName.Empty();
        return;
    }
    m_company = companyKey;
    m_appName = appName;
}

BOOL CProfileStore::HasRegistryKey() const { return !m_company.IsEmpty() && !m_appName.IsEmpty(); }

// With company "Co" and application "App" this gives Software\Co\App. It doesn't check that the
// names are set; callers test HasRegistryKey first or, as ReadValue does, rely on their own caller
// having done so.
CString CProfileStore::KeyPath() const { return CString("Software\\") + m_company + "\\" + m_appName; }

HKEY CProfileStore::GetAppRegistryKey() const
{
    if (!HasRegistryKey())
        return NULL;
    HKEY key = NULL;
    // Creates the missing parents of the path too, and opens the key unchanged when it exists.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(), 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                        NULL, &key, NULL) != ERROR_SUCCESS)
        return NULL;
    return key;
}

HKEY CProfileStore::GetSectionKey(LPCTSTR section) const
{
    if (IsEmptyName(section))
        return NULL;
    // The application key is needed only to reach the section and closes on return; the section's
    // handle stays valid without it.
    ScopedKey app(GetAppRegistryKey());
    if (app.Get() == NULL)
        return NULL;
    HKEY key = NULL;
    if (RegCreateKeyExA(app.Get(), section, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, NULL,
                        &key, NULL) != ERROR_SUCCESS)
        return NULL;
    return key;
}

namespace {
// Opens a section for reading only, so that reading options never creates keys.
HKEY OpenSectionForRead(const CString& keyPath, LPCTSTR section)
{
    if (IsEmptyName(section))
        return NULL;
    CString path = keyPath + "\\" + section;
    HKEY key = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return NULL;
    return key;
}

// Reads a value of the expected type into bytes; false when missing or of another type.
bool QueryValue(HKEY key, LPCTSTR entry, DWORD expectedType, std::vector<BYTE>& bytes)
{
    // The number of tries is bounded, so a value that keeps growing ends as a failed read and not
    // as an endless loop.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        // Without a buffer the call reports just the type and size, so a value of the wrong type
        // is turned down before anything is allocated.
        if (RegQueryValueExA(key, entry, NULL, &type, NULL, &size) != ERROR_SUCCESS)
            return false;
        if (type != expectedType)
            return false;
        bytes.resize(size);
        DWORD got = size;
        LONG result = RegQueryValueExA(key, entry, NULL, &type, bytes.empty() ? NULL : bytes.data(), &got);
        // Another writer may have grown the value between the two calls: ask again.
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS || type != expectedType)
            return false;
        // The value may have shrunk since its size was asked; only the bytes really delivered are
        // kept.
        bytes.resize(got);
        return true;
    }
    return false;
}
}  // namespace

bool CProfileStore::ReadValue(LPCTSTR section, LPCTSTR entry, DWORD expectedType,
                              std::vector<BYTE>& bytes) const
{
    // While a section is held, its answer is final: an entry absent there counts as missing and
    // the registry is not asked. Other sections fall through to the direct read. The names are
    // compared without case, as the registry does.
    if (m_reading != nullptr && !IsEmptyName(section) &&
        m_reading->GetSection().CompareNoCase(section) == 0) {
        const CProfileSectionValues::Value* value = m_reading->Find(entry);
        if (value == nullptr || value->type != expectedType)
            return false;
        bytes = value->bytes;
        return true;
    }
    ScopedKey key(OpenSectionForRead(KeyPath(), section));
    return key.Get() != NULL && QueryValue(key.Get(), entry, expectedType, bytes);
}

void CProfileStore::BeginSectionReading(LPCTSTR section) const
{
    // Read fills a new object, which becomes the current reading only on success. On failure the
    // former reading is dropped as well, so reads go back to the registry.
    auto reading = std::make_unique<CProfileSectionValues>();
    if (reading->Read(*this, section))
        m_reading = std::move(reading);
    else
        m_reading.reset();
}

void CProfileStore::EndSectionReading() const { m_reading.reset(); }

UINT CProfileStore::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const
{
    if (!HasRegistryKey() || IsEmptyName(entry))
        return static_cast<UINT>(defaultValue);
    std::vector<BYTE> bytes;
    // The registry doesn't tie REG_DWORD to four bytes, so the size is tested before the copy
    // below.
    if (!ReadValue(section, entry, REG_DWORD, bytes) || bytes.size() != sizeof(DWORD))
        return static_cast<UINT>(defaultValue);
    DWORD value = 0;
    memcpy(&value, bytes.data(), sizeof(value));
    // A negative number comes back as its unsigned pattern: -1 is stored as 0xFFFFFFFF, and the
    // caller's cast to int gives -1 again.
    return value;
}

BOOL CProfileStore::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    m_reading.reset();  // the values read before may change now
    if (IsEmptyName(entry))
        return FALSE;
    // Creates the section when it is missing, and gives NULL for an empty section name or a store
    // without a key.
    ScopedKey key(GetSectionKey(section));
    if (key.Get() == NULL)
        return FALSE;
    DWORD data = static_cast<DWORD>(value);
    return RegSetValueExA(key.Get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                          sizeof(data)) == ERROR_SUCCESS;
}

CString CProfileStore::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) const
{
    CString fallback(defaultValue != NULL ? defaultValue : "");
    if (!HasRegistryKey() || IsEmptyName(entry))
        return fallback;
    std::vector<BYTE> bytes;
    if (!ReadValue(section, entry, REG_SZ, bytes))
        return fallback;
    // A value written by another program may lack its closing NUL: stop at the first NUL
    // or at the end of the data, whichever comes first.
    size_t length = 0;
    while (length < bytes.size() && bytes[length] != 0)
        ++length;
    return CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(length));
}

BOOL CProfileStore::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    m_reading.reset();  // the values read before may change now
    if (IsEmptyName(section) || !HasRegistryKey())
        return FALSE;
    // NULL and "" differ here: a null entry removes the section with its subkeys, while an empty
    // one is refused below. Callers must not pass NULL for a name they merely failed to find.
    if (entry == NULL) {
        ScopedKey app(GetAppRegistryKey());
        if (app.Get() == NULL)
            return FALSE;
        return DeleteKeyRecursive(app.Get(), section) == ERROR_SUCCESS;
    }
    if (entry[0] == '\0')
        return FALSE;
    ScopedKey key(GetSectionKey(section));
    if (key.Get() == NULL)
        return FALSE;
    if (value == NULL) {
        LONG result = RegDeleteValueA(key.Get(), entry);
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    // The closing NUL belongs to REG_SZ data: "abc" is written as 4 bytes.
    DWORD bytes = static_cast<DWORD>(strlen(value) + 1);
    return RegSetValueExA(key.Get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes) ==
           ERROR_SUCCESS;
}

BOOL CProfileStore::GetProfileBinary(LPCTSTR section, LPCTSTR entry, BYTE** data, UINT* bytes) const
{
    if (data == NULL || bytes == NULL)
        return FALSE;
    *data = NULL;
    *bytes = 0;
    if (!HasRegistryKey() || IsEmptyName(entry))
        return FALSE;
    std::vector<BYTE> value;
    // An empty block counts as missing here, although WriteProfileBinary can store one.
    if (!ReadValue(section, entry, REG_BINARY, value) || value.empty())
        return FALSE;
    *data = new BYTE[value.size()];
    memcpy(*data, value.data(), value.size());
    *bytes = static_cast<UINT>(value.size());
    return TRUE;
}

BOOL CProfileStore::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes)
{
    m_reading.reset();  // the values read before may change now
    // A null pointer is accepted with a size of 0, which stores an empty value.
    if (IsEmptyName(entry) || (data == NULL && bytes != 0))
        return FALSE;
    ScopedKey key(GetSectionKey(section));
    if (key.Get() == NULL)
        return FALSE;
    return RegSetValueExA(key.Get(), entry, 0, REG_BINARY, data, bytes) == ERROR_SUCCESS;
}

LONG CProfileStore::DeleteTree()
{
    m_reading.reset();  // the values read before may change now
    if (!HasRegistryKey())
        return ERROR_SUCCESS;
    // The deletion works by name from the parent, so the company key is opened and the application
    // key removed below it. The company key itself stays, as other applications may have keys
    // there.
    ScopedKey company;
    CString companyPath = CString("Software\\") + m_company;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, companyPath, 0, KEY_READ | KEY_WRITE, company.Out());
    if (IsAbsentKey(result))
        return ERROR_SUCCESS;
    if (result != ERROR_SUCCESS)
        return result;
    return DeleteKeyRecursive(company.Get(), m_appName);
}
