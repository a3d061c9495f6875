// OleControlModule.h: the in-process server side of an ActiveX control library:
// the module's lock and object counts, class factories kept in one module-wide list,
// the standard DllGetClassObject / DllCanUnloadNow answers, and the registry helpers
// with which factories and type libraries register and unregister themselves.
// Every function here catches what it calls: none of it lets a C++ exception out.
#pragma once

#include <windows.h>
#include <ole2.h>

// COleControlModule: module-wide state of a control library.
class COleControlModule
{
public:
    // The module (DLL or program) that holds this code; never null.
    static HINSTANCE GetInstance();
    // Counts one living COM object or server lock of the module.
    static void Lock();
    // Uncounts one living object or lock; the count never drops below zero.
    static void Unlock();
    // Number of living objects and locks; 0 lets the library be unloaded.
    static LONG GetLockCount();
    // Full path of the module file into buffer (MAX_PATH); FALSE when it cannot be read.
    static BOOL GetModulePath(char* buffer, DWORD size);
};

// COleObjectFactory: the class factory of one creatable class. Factories link themselves
// into one module list when constructed; objects must be constructed statically.
class COleObjectFactory : public IClassFactory
{
public:
    // Creates a new object of the class, its reference count at 1; null when out of memory.
    typedef IUnknown* (*CreateFunction)();

    // Links the factory into the module list; create may be null for a class that cannot
    // be created yet (CreateInstance then fails with CLASS_E_CLASSNOTAVAILABLE).
    COleObjectFactory(REFCLSID clsid, CreateFunction create, const char* progId);
    virtual ~COleObjectFactory() = default;
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    // Writes (bRegister TRUE) or removes the class's registry entries; FALSE on failure.
    virtual BOOL UpdateRegistry(BOOL bRegister) = 0;

    // The class identifier this factory creates.
    REFCLSID GetClassID() const { return m_clsid; }
    // The ProgID the factory registers (never null).
    const char* GetProgID() const { return m_progId; }

    // Registers or unregisters every factory of the module; FALSE when any one fails.
    static BOOL UpdateRegistryAll(BOOL bRegister);
    // The factory of clsid asked for riid; CLASS_E_CLASSNOTAVAILABLE when there is none.
    static HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv);

    // IUnknown: factories are static objects; their references only lock the module.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IClassFactory: a new object asked for riid; aggregation is refused.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    // IClassFactory: locks or unlocks the module.
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    CLSID m_clsid;
    CreateFunction m_create;
    const char* m_progId;
    COleObjectFactory* m_next;
    static COleObjectFactory* s_first;
};

// The standard answer of DllGetClassObject: the module's factory for clsid.
HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
// The standard answer of DllCanUnloadNow: S_OK when no object or lock is alive, else S_FALSE.
HRESULT AfxDllCanUnloadNow();

// Registration flags of a control class.
enum {
    afxRegInsertable = 0x0001,         // the class is listed as insertable
    afxRegApartmentThreading = 0x0002  // InprocServer32 gets ThreadingModel "Apartment"
};

// Registers the type library held as resource TYPELIB 1 of the module; FALSE on failure.
BOOL AfxOleRegisterTypeLib(HINSTANCE instance);
// Unregisters the type library by GUID, version and locale; FALSE on failure.
BOOL AfxOleUnregisterTypeLib(REFGUID libId, WORD major, WORD minor, LCID lcid);
// Writes the entries of a control class: name from string idTypeName, ProgID, server path,
// toolbox bitmap idBitmap, flags (afxReg...), misc status, type library and version.
// FALSE when a key cannot be written.
BOOL AfxOleRegisterControlClass(HINSTANCE instance, REFCLSID clsid, const char* progId, UINT idTypeName,
                                UINT idBitmap, int flags, DWORD miscStatus, REFGUID libId, WORD major,
                                WORD minor);
// Writes the entries of a property page class: name from string idName, ProgID, server path.
// FALSE when a key cannot be written.
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE instance, REFCLSID clsid, const char* progId, UINT idName);
// Removes a class's CLSID tree and its ProgID tree; FALSE when a key exists and cannot be removed.
BOOL AfxOleUnregisterClass(REFCLSID clsid, const char* progId);
// The text form "{...}" of a GUID into buffer (at least 39 chars).
void AfxGuidToString(REFGUID guid, char* buffer);
