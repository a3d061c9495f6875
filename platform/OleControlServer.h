// OleControlServer.h: the self-registration exports every control library answers alike:
// the type library first, then every class factory of the module, with the failure codes
// the installers expect. Each library's DllRegisterServer and DllUnregisterServer call these.
#pragma once

#include <windows.h>

// The code when the type library cannot be registered or unregistered.
constexpr HRESULT kTypeLibRegistrationFailed = static_cast<HRESULT>(0x80040200);
// The code when a class cannot be registered or unregistered.
constexpr HRESULT kClassRegistrationFailed = static_cast<HRESULT>(0x80040201);

// Registers the type library through registerTypeLib, then every factory's classes.
// S_OK, or one of the two codes above (no class is written when the library fails).
HRESULT AfxRegisterControlServer(BOOL (*registerTypeLib)());
// Unregisters the type library (tried under the neutral locale, then under lcid, under
// which it was registered), then every factory's classes. S_OK or one of the codes.
HRESULT AfxUnregisterControlServer(REFGUID libId, WORD major, WORD minor, LCID lcid);
