// The Wayfield library's module: its two class factories and the four exports.
#include "WayfieldCtrl.h"
#include "WayfieldGuids.h"
#include "WayfieldPropPage.h"
#include "WayfieldResource.h"
#include "platform/OleControlModule.h"
#include "platform/OleControlServer.h"

namespace {

// Registers the Wayfield control and its property page as COM classes and answers the calls that
// COM and registration tools make into the library. Each class has a factory object that hands its
// class identifier, creator function and ProgID to the base class, and whose UpdateRegistry writes
// or removes that class's registry entries. The exports hold no logic of their own and pass
// straight on to the control server helpers.
class CWayfieldCtrlFactory : public COleObjectFactory
{
public:
    CWayfieldCtrlFactory()
        : COleObjectFactory(CLSID_Wayfield, &CWayfieldCtrl::CreateObject, "WAYFIELD.WayfieldCtrl.1")
    {}
    BOOL UpdateRegistry(BOOL bRegister) override
    {
        // The identifier and ProgID are read back from the base, so removal names the same class
        // that registration wrote.
        if (!bRegister)
            return AfxOleUnregisterClass(GetClassID(), GetProgID());
        return AfxOleRegisterControlClass(COleControlModule::GetInstance(), GetClassID(), GetProgID(),
                                          IDS_WAYFIELD_TYPENAME, IDB_WAYFIELD,
                                          afxRegInsertable | afxRegApartmentThreading, 0xA0191,
                                          LIBID_WAYFIELDLib, kWayfieldLibMajor, kWayfieldLibMinor);
    }
};

class CWayfieldPropPageFactory : public COleObjectFactory
{
public:
    CWayfieldPropPageFactory()
        : COleObjectFactory(CLSID_WayfieldPropPage, &CWayfieldPropPage::CreateObject,
                            "WAYFIELD.WayfieldPropPage.1")
    {}
    BOOL UpdateRegistry(BOOL bRegister) override
    {
        if (!bRegister)
            return AfxOleUnregisterClass(GetClassID(), GetProgID());
        return AfxOleRegisterPropertyPageClass(COleControlModule::GetInstance(), GetClassID(), GetProgID(),
                                               IDS_WAYFIELD_PPG);
    }
};

// Being globals, both factories are constructed while the library loads, before an export can be
// called; no export refers to them by name.
CWayfieldCtrlFactory g_controlFactory;
CWayfieldPropPageFactory g_pageFactory;

}  // namespace

extern "C" {

STDAPI DllRegisterServer()
{
    return AfxRegisterControlServer([]() { return AfxOleRegisterTypeLib(COleControlModule::GetInstance()); });
}

STDAPI DllUnregisterServer()
{
    return AfxUnregisterControlServer(LIBID_WAYFIELDLib, kWayfieldLibMajor, kWayfieldLibMinor,
                                      kWayfieldLibLocale);
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    return AfxDllGetClassObject(clsid, riid, ppv);
}

STDAPI DllCanUnloadNow() { return AfxDllCanUnloadNow(); }

}  // extern "C"
