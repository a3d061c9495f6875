// ScratchProfile.h - a profile store on a throw-away registry key for tests, plus raw
// registry reads that check what was really written. Never touches the program's own key.
#pragma once

#include "platform/Profile.h"

#include <windows.h>
#include <string>
#include <vector>

class ScratchProfile
{
public:
    // A store on HKCU\Software\TessarinTest\<name>-<process id>-<counter>, empty at start.
    explicit ScratchProfile(const char* name)
    {
        static int counter = 0;
        char app[128];
        wsprintfA(app, "%s-%lu-%d", name, GetCurrentProcessId(), ++counter);
        m_app = app;
        store.SetRegistryKey(kCompany, app);
        store.DeleteTree();
    }
    ~ScratchProfile()
    {
        store.DeleteTree();
        // Removes the company key too once no other test's key is left in it.
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TessarinTest");
    }
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    // The key path below HKCU of a section ("" for the application key).
    std::string KeyPath(const char* section = "") const
    {
        std::string path = std::string("Software\\") + kCompany + "\\" + m_app;
        if (section[0] != '\0')
            path += std::string("\\") + section;
        return path;
    }

    // True when the key of the section (or of the application) exists.
    bool KeyExists(const char* section = "") const
    {
        HKEY key = NULL;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // The raw bytes and type of a value; false when it is missing.
    bool RawValue(const char* section, const char* entry, DWORD& type, std::vector<BYTE>& bytes) const
    {
        HKEY key = NULL;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = 0;
        LONG result = RegQueryValueExA(key, entry, NULL, &type, NULL, &size);
        if (result == ERROR_SUCCESS) {
            bytes.resize(size);
            result = RegQueryValueExA(key, entry, NULL, &type, bytes.empty() ? NULL : bytes.data(), &size);
            bytes.resize(size);
        }
        RegCloseKey(key);
        return result == ERROR_SUCCESS;
    }

    // The raw text of a REG_SZ value without its closing NUL; "<missing>" or "<type N>" otherwise.
    std::string RawText(const char* section, const char* entry) const
    {
        DWORD type = 0;
        std::vector<BYTE> bytes;
        if (!RawValue(section, entry, type, bytes))
            return "<missing>";
        if (type != REG_SZ)
            return "<type " + std::to_string(type) + ">";
        std::string text(bytes.begin(), bytes.end());
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        return text;
    }

    // Writes a value directly, bypassing the store (for values of other shapes).
    bool WriteRaw(const char* section, const char* entry, DWORD type, const void* data, DWORD size)
    {
        HKEY key = NULL;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(section).c_str(), 0, NULL, 0, KEY_WRITE, NULL, &key,
                            NULL) != ERROR_SUCCESS)
            return false;
        LONG result = RegSetValueExA(key, entry, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
        return result == ERROR_SUCCESS;
    }

    CProfileStore store;

private:
    static constexpr const char* kCompany = "TessarinTest";
    std::string m_app;
};
