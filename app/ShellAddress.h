// ShellAddress.h - opening an address with the shell: the maker's web page in the browser and
// a new mail to the maker's support address in the mail program. Only web addresses
// ("http://", "https://") and mail addresses ("mailto:") are handed over: a text of another
// kind (a file, a program, another protocol) is refused, so a changed resource text can
// never start a program.
#pragma once

#include "app/ShellFloor.h"

#include <windows.h>

// What an address must be.
enum ShellAddressKind { shellAddressWeb, shellAddressMail };

// TRUE when address is of kind: "http://" or "https://" (web) resp. "mailto:" (mail), case
// ignored, followed by at least one character, with no blank, control character or '"'.
BOOL IsShellAddressAllowed(LPCTSTR address, ShellAddressKind kind);

// The shell call: opens address with the shell's "open" verb and returns the shell's result
// (above 32 on success).
typedef INT_PTR (*ShellAddressOpener)(HWND owner, LPCTSTR address);
// Installs the opener (nullptr: the system's); returns the previous one. Tests install a
// stand-in so that no browser or mail program starts.
ShellAddressOpener SetShellAddressOpener(ShellAddressOpener opener);

// Opens address when it is allowed for kind; a refused address or a shell result of 32 or
// less shows string failureMessageId (error icon) and gives FALSE.
BOOL OpenShellAddress(HWND owner, LPCTSTR address, ShellAddressKind kind, UINT failureMessageId);
