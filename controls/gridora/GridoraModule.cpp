// The Gridorax library's module: its two class factories and the four exports.
#include "GridoraCtrl.h"
#include "GridoraGuids.h"
#include "GridoraPropPage.h"
#include "GridoraResource.h"
#include "platform/OleControlModule.h"
#include "platform/OleControlServer.h"

namespace {

// Connects the control and its property page to COM. Two global factories pair a class identifier
// with a creation function and write or remove that class's registry entries, while the exported
// functions hand the system's requests on to the shared server code.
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
        // The library identifier and version tie the class to its type library and must match
        // those that DllUnregisterServer passes.
        return AfxOleRegisterControlClass(COleControlModule::GetInstance(), GetClassID(), GetProgID(),
                                          IDS_GRIDORA_TYPENAME, IDB_GRIDORA,
                                          afxRegInsertable | afxRegApartmentThreading, 0x20191,
                                          LIBID_GRIDORALib, kGridoraLibMajor, kGridoraLibMinor);
    }
};

// The property page's class.
class CGridoraPropPageFactory : public COleObjectFactory
{
public:
    CGridoraPropPageFactory()
        : COleObjectFactory(CLSID_GridoraxPropPage, &CGridoraPropPage::CreateObject,
                            "GRIDORAX.GridoraxPropPage.1")
    {}
    BOOL UpdateRegistry(BOOL bRegister) override
    {
        if (!bRegister)
            return AfxOleUnregisterClass(GetClassID(), GetProgID());
        return AfxOleRegisterPropertyPageClass(COleControlModule::GetInstance(), GetClassID(), GetProgID(),
                                               IDS_GRIDORA_PPG);
    }
};

// Nothing here refers to these two by name. They take effect by being constructed as the library
// loads, before an export can be called.
CGridoraCtrlFactory g_controlFactory;
CGridoraPropPageFactory g_pageFactory;

}  // namespace

// The type library step is a parameter, so a caller can supply its own.
HRESULT GridoraRegisterServer(BOOL (*registerTypeLib)()) { return AfxRegisterControlServer(registerTypeLib); }

extern "C" {

STDAPI DllRegisterServer()
{
    // The lambda captures nothing, which lets it convert to the plain function pointer.
    return GridoraRegisterServer([]() { return AfxOleRegisterTypeLib(COleControlModule::GetInstance()); });
}

STDAPI DllUnregisterServer()
{
    return AfxUnregisterControlServer(LIBID_GRIDORALib, kGridoraLibMajor, kGridoraLibMinor,
                                      kGridoraLibLocale);
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return AfxDllGetClassObject(clsid, riid, ppv);
}

STDAPI DllCanUnloadNow() { return AfxDllCanUnloadNow(); }

}  // extern "C"
