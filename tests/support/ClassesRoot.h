// ClassesRoot: what the registration tests of the control libraries read: the path of a
// library in the build's program folder, and the keys and values a registration writes
// under HKEY_CLASSES_ROOT.
#pragma once

#include <windows.h>

#include <string>

namespace classes_root {

// A file of the build's program folder, <build>/Tessarin/<name>, found from the test
// program's place in <build>/tests.
inline std::string ProgramFolderFile(const std::string& name)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path(exe);
    path = path.substr(0, path.find_last_of("\\/"));  // tests folder
    path = path.substr(0, path.find_last_of("\\/"));  // build folder
    return path + "\\Tessarin\\" + name;
}

// True when the key exists under HKEY_CLASSES_ROOT.
inline bool KeyExists(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The text of the value name (the default value for nullptr) of the key under
// HKEY_CLASSES_ROOT; "<missing>" without the key or the value.
inline std::string Value(const std::string& path, const char* name = nullptr)
{
    char buffer[1024] = {};
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<missing>";
    DWORD type = 0, bytes = sizeof buffer;
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::string(buffer) : "<missing>";
}

}  // namespace classes_root
