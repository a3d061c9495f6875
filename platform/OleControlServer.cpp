// Self-registration of a control library.
#include "OleControlServer.h"
#include "OleControlModule.h"

HRESULT AfxRegisterControlServer(BOOL (*registerTypeLib)())
{
    try {
        if (!registerTypeLib || !registerTypeLib())
            return kTypeLibRegistrationFailed;
        if (!COleObjectFactory::UpdateRegistryAll(TRUE))
            return kClassRegistrationFailed;
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT AfxUnregisterControlServer(REFGUID libId, WORD major, WORD minor, LCID lcid)
{
    try {
        // A library registered under its own locale is not found by a neutral-locale
        // request alone, which would leave every key behind.
        if (!AfxOleUnregisterTypeLib(libId, major, minor, 0) &&
            !AfxOleUnregisterTypeLib(libId, major, minor, lcid))
            return kTypeLibRegistrationFailed;
        if (!COleObjectFactory::UpdateRegistryAll(FALSE))
            return kClassRegistrationFailed;
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
