// The Gridorax library's module: its two class factories and the four exports.
#include "GridoraCtrl.h"
#include "GridoraGuids.h"
#include "GridoraResource.h"
#include "platform/OleControlModule.h"

namespace {

// The registration codes the library's installers expect.
const HRESULT kTypeLibRegistrationFailed = 0x80040200;
const HRESULT kClassRegistrationFailed = 0x80040201;

class CGridoraCtrlFactory : public COleObjectFactory
{
public:
    CGridoraCtrlFactory()
        : COleObjectFactory(CLSID_Gridorax, &CGridoraCtrl::CreateObject, "GRIDORA.GridoraCtrl.1")
    {}
    BOOL UpdateRegistry(BOOL bRegister) override
    {
        if (!bRegister)
            return AfxOleUnregisterClass(GetClassID(), GetProgID());
        return AfxOleRegisterControlClass(COleControlModule::GetInstance(), GetClassID(), GetProgID(),
                                          IDS_GRIDORA_TYPENAME, IDB_GRIDORA,
                                          afxRegInsertable | afxRegApartmentThreading, 0x20191,
                                          LIBID_GRIDORALib, kGridoraLibMajor, kGridoraLibMinor);
    }
};

// The property page's class: registered with the library; its page object comes with the
// page itself, so until then the factory cannot create it.
class CGridoraPropPageFactory : public COleObjectFactory
{
public:
    CGridoraPropPageFactory()
        : COleObjectFactory(CLSID_GridoraxPropPage, nullptr, "GRIDORAX.GridoraxPropPage.1")
    {}
    BOOL UpdateRegistry(BOOL bRegister) override
    {
        if (!bRegister)
            return AfxOleUnregisterClass(GetClassID(), GetProgID());
        return AfxOleRegisterPropertyPageClass(COleControlModule::GetInstance(), GetClassID(), GetProgID(),
                                               IDS_GRIDORA_PPG);
    }
};

CGridoraCtrlFactory g_controlFactory;
CGridoraPropPageFactory g_pageFactory;

}  // namespace

HRESULT GridoraRegisterServer(BOOL (*registerTypeLib)())
{
    try {
        if (!registerTypeLib())
            return kTypeLibRegistrationFailed;
        if (!COleObjectFactory::UpdateRegistryAll(TRUE))
            return kClassRegistrationFailed;
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

extern "C" {

STDAPI DllRegisterServer()
{
    return GridoraRegisterServer([]() { return AfxOleRegisterTypeLib(COleControlModule::GetInstance()); });
}

STDAPI DllUnregisterServer()
{
    try {
        // The library is registered under its own locale (0x409); a neutral-locale request
        // alone finds no registration and would leave every key behind, so the library's
        // locale is tried when the neutral one is not registered.
        if (!AfxOleUnregisterTypeLib(LIBID_GRIDORALib, kGridoraLibMajor, kGridoraLibMinor, 0) &&
            !AfxOleUnregisterTypeLib(LIBID_GRIDORALib, kGridoraLibMajor, kGridoraLibMinor, kGridoraLibLocale))
            return kTypeLibRegistrationFailed;
        if (!COleObjectFactory::UpdateRegistryAll(FALSE))
            return kClassRegistrationFailed;
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return AfxDllGetClassObject(clsid, riid, ppv);
}

STDAPI DllCanUnloadNow() { return AfxDllCanUnloadNow(); }

}  // extern "C"
