// CTessarinApp: the shell's open command through DDE for the older file types, and the DDE
// server that answers it.
#include "app/TessarinApp.h"

#include "platform/DdeServer.h"

namespace {
CDdeShellServer g_ddeServer;

const char kUserClasses[] = "Software\\Classes\\";

// Sets the default value of HKCU\Software\Classes\<subKey> to value unless it holds that
// value already (then nothing is created or written). FALSE when it could not be set.
BOOL SetUserClassValue(const CString& subKey, const char* value)
{
    const CString path = CString(kUserClasses) + subKey;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        char current[1024] = {};
        DWORD size = sizeof(current) - 1;
        DWORD type = 0;
        const LONG read =
            ::RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(current), &size);
        ::RegCloseKey(key);
        current[read == ERROR_SUCCESS && size < sizeof(current) ? size : 0] = '\0';
        if (read == ERROR_SUCCESS && type == REG_SZ && strcmp(current, value) == 0)
            return TRUE;
    }
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const BOOL ok = ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                     static_cast<DWORD>(strlen(value) + 1)) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return ok;
}
}  // namespace

BOOL CTessarinApp::RegisterShellExtension(LPCTSTR extension)
{
    if (extension == nullptr || *extension == '\0')
        return FALSE;
    // The extension's class as the shell sees it: the user's classes over the machine's.
    char className[257] = {};
    LONG size = 256;
    if (::RegQueryValueA(HKEY_CURRENT_USER, CString(kUserClasses) + extension, className, &size) !=
            ERROR_SUCCESS ||
        className[0] == '\0') {
        size = 256;
        className[0] = '\0';
        if (::RegQueryValueA(HKEY_CLASSES_ROOT, extension, className, &size) != ERROR_SUCCESS)
            className[0] = '\0';
    }
    className[256] = '\0';
    if (className[0] == '\0')
        return FALSE;
    const CString shellKey = CString(className) + "\\shell\\open\\ddeexec";
    SetUserClassValue(shellKey, "open %1");
    return SetUserClassValue(shellKey + "\\application", "Tessarin");
}

BOOL CTessarinApp::EnableShellDdeOpen()
{
    return g_ddeServer.Start("Tessarin", "system", [](const CString& path) {
        CTessarinApp* app = GetTessarinApp();
        return app != nullptr && app->OpenHandedFile(path) != nullptr;
    });
}

void CTessarinApp::DisableShellDdeOpen() { g_ddeServer.Stop(); }
