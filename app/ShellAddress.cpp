// Opening web and mail addresses with the shell, refusing every other kind of text.
#include "app/ShellAddress.h"

#include "platform/MessageBox.h"

#include <shellapi.h>

#include <cstring>

namespace {

// Checks an address before it reaches the shell. OpenShellAddress asks IsShellAddressAllowed first
// and calls the current opener only when that agrees, so a refused text gets no further than the
// error box. The opener is one file-wide pointer, which SetShellAddressOpener swaps and keeps
// non-null.
INT_PTR SystemOpener(HWND owner, LPCTSTR address)
{
    return reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(owner, "open", address, nullptr, nullptr, SW_SHOWNORMAL));
}

ShellAddressOpener g_opener = &SystemOpener;

bool StartsWith(LPCTSTR text, const char* prefix)
{
    return ::_strnicmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

BOOL IsShellAddressAllowed(LPCTSTR address, ShellAddressKind kind)
{
    if (address == nullptr)
        return FALSE;
    size_t prefix = 0;
    if (kind == shellAddressWeb) {
        if (StartsWith(address, "http://"))
            prefix = 7;
        else if (StartsWith(address, "https://"))
            prefix = 8;
    } else if (StartsWith(address, "mailto:")) {
        prefix = 7;
    }
    if (prefix == 0 || address[prefix] == '\0')
        return FALSE;
    // Without the unsigned cast, bytes from 0x80 up could be negative and count as control
    // characters.
    for (const char* c = address; *c != '\0'; ++c)
        if (static_cast<unsigned char>(*c) <= ' ' || *c == '"' || *c == 0x7F)
            return FALSE;
    return TRUE;
}

ShellAddressOpener SetShellAddressOpener(ShellAddressOpener opener)
{
    ShellAddressOpener previous = g_opener;
    g_opener = opener != nullptr ? opener : &SystemOpener;
    return previous;
}

BOOL OpenShellAddress(HWND owner, LPCTSTR address, ShellAddressKind kind, UINT failureMessageId)
{
    if (IsShellAddressAllowed(address, kind) && g_opener(owner, address) > 32)
        return TRUE;
    AfxMessageBox(failureMessageId, MB_OK | MB_ICONERROR);
    return FALSE;
}
