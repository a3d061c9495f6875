// The server side of a control library: counts, factories and registry entries.
#include "OleControlModule.h"

#include <oleauto.h>
#include <cstdio>
#include <new>
#include <string>

namespace {

// Answers the COM and self-registration calls of an in-process control library. Statically
// constructed factories chain themselves through s_first; GetClassObject searches that chain for a
// CLSID, and UpdateRegistryAll walks it to write or remove registry entries. Factory references
// and LockServer calls go into the one count below, and AfxDllCanUnloadNow agrees to unloading at
// 0. The registration functions are built from small helpers that write or delete one key path
// under HKEY_CLASSES_ROOT and report success as a bool.
LONG g_lockCount = 0;

// Loads string id of the module as ANSI text; empty when missing.
std::string LoadModuleString(HINSTANCE instance, UINT id)
{
    char buffer[512] = {};
    // The result counts characters without the terminator and is 0 for a missing id; a longer text
    // is cut to 511 characters.
    int n = LoadStringA(instance, id, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, n) : std::string();
}

// Sets the default or a named string value of HKCR\path, creating the key.
bool SetClassesValue(const std::string& path, const char* name, const std::string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // REG_SZ data is stored with its terminating null, hence the + 1: "1.0" takes 4 bytes.
    LONG rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool CreateClassesKey(const std::string& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Deletes HKCR\path with everything below it; a key that is not there counts as removed.
bool DeleteClassesTree(const std::string& path)
{
    LONG rc = RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str());
    if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND)
        return false;
    // The tree call may already have taken the key itself, so ERROR_FILE_NOT_FOUND counts as
    // success here too.
    rc = RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

std::string GuidText(REFGUID guid)
{
    char buffer[40];
    AfxGuidToString(guid, buffer);
    return buffer;
}

// The entries every in-process class gets: name, server path, threading model and ProgID.
bool RegisterServerClass(HINSTANCE instance, REFCLSID clsid, const char* progId, const std::string& name,
                         bool apartment)
{
    char path[MAX_PATH] = {};
    if (!GetModuleFileNameA(instance, path, MAX_PATH))
        return false;
    const std::string clsidKey = "CLSID\\" + GuidText(clsid);
    // The chain stops at the first failure and leaves the keys written so far in place. The ProgID
    // and the CLSID each point to the other, so either can be looked up from its counterpart.
    bool ok = SetClassesValue(clsidKey, nullptr, name) &&
              SetClassesValue(clsidKey + "\\InprocServer32", nullptr, path) &&
              SetClassesValue(clsidKey + "\\ProgID", nullptr, progId) &&
              SetClassesValue(progId, nullptr, name) &&
              SetClassesValue(std::string(progId) + "\\CLSID", nullptr, GuidText(clsid));
    // ThreadingModel is a named value of InprocServer32, not a subkey. Without it COM places the
    // class in the process's main single-threaded apartment.
    if (ok && apartment)
        ok = SetClassesValue(clsidKey + "\\InprocServer32", "ThreadingModel", "Apartment");
    return ok;
}

}  // namespace

HINSTANCE COleControlModule::GetInstance()
{
    HMODULE module = nullptr;
    // Any address inside a module identifies it, and the static count lies in this one, so a DLL
    // finds itself and not the program that loaded it. UNCHANGED_REFCOUNT means the handle needs
    // no FreeLibrary and does not keep the module loaded.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&g_lockCount), &module);
    return module ? module : GetModuleHandleA(nullptr);
}

void COleControlModule::Lock() { InterlockedIncrement(&g_lockCount); }

void COleControlModule::Unlock()
{
    if (InterlockedDecrement(&g_lockCount) < 0)
        InterlockedExchange(&g_lockCount, 0);
}

LONG COleControlModule::GetLockCount() { return g_lockCount; }

BOOL COleControlModule::GetModulePath(char* buffer, DWORD size)
{
    DWORD n = GetModuleFileNameA(GetInstance(), buffer, size);
    // A path that does not fit makes the call return size itself, so n < size rejects cut paths: a
    // buffer of 260 takes at most 259 characters.
    return n > 0 && n < size;
}

// Constant initialization sets this before any factory constructor runs, so static factories in
// other source files can link themselves in whatever order they are built.
COleObjectFactory* COleObjectFactory::s_first = nullptr;

// Puts the factory at the head of the list, so the last one constructed is found first. The progId
// pointer is kept, not copied: its text must live as long as the factory, as a string literal
// does.
COleObjectFactory::COleObjectFactory(REFCLSID clsid, CreateFunction create, const char* progId)
    : m_clsid(clsid), m_create(create), m_progId(progId ? progId : ""), m_next(s_first)
{
    s_first = this;
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister)
{
    BOOL ok = TRUE;
    for (COleObjectFactory* f = s_first; f; f = f->m_next) {
        // A failure or exception in one factory is noted and the walk goes on, so the remaining
        // ones still get their turn.
        try {
            if (!f->UpdateRegistry(bRegister))
                ok = FALSE;
        } catch (...) {
            ok = FALSE;
        }
    }
    return ok;
}

HRESULT COleObjectFactory::GetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (COleObjectFactory* f = s_first; f; f = f->m_next)
        if (IsEqualCLSID(f->m_clsid, clsid))
            return f->QueryInterface(riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDMETHODIMP COleObjectFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The factory is never deleted by its count, so AddRef and Release return the constants 2 and 1,
// which only say that it is still alive; the real count is the module's.
STDMETHODIMP_(ULONG) COleObjectFactory::AddRef()
{
    COleControlModule::Lock();
    return 2;
}

STDMETHODIMP_(ULONG) COleObjectFactory::Release()
{
    COleControlModule::Unlock();
    return 1;
}

STDMETHODIMP COleObjectFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    if (!m_create)
        return CLASS_E_CLASSNOTAVAILABLE;
    try {
        IUnknown* object = m_create();
        if (!object)
            return E_OUTOFMEMORY;
        // QueryInterface adds the caller's reference and Release drops the one from creation,
        // leaving the caller's. If riid is not supported, that same Release gives up the only
        // reference, so the new object does not leak.
        HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

STDMETHODIMP COleObjectFactory::LockServer(BOOL lock)
{
    if (lock)
        COleControlModule::Lock();
    else
        COleControlModule::Unlock();
    return S_OK;
}

HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    try {
        return COleObjectFactory::GetClassObject(clsid, riid, ppv);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT AfxDllCanUnloadNow() { return COleControlModule::GetLockCount() == 0 ? S_OK : S_FALSE; }

BOOL AfxOleRegisterTypeLib(HINSTANCE instance)
{
    try {
        wchar_t path[MAX_PATH] = {};
        if (!GetModuleFileNameW(instance, path, MAX_PATH))
            return FALSE;
        // REGKIND_NONE loads the library without registering it; RegisterTypeLib below does that,
        // and its result decides the return value.
        ITypeLib* lib = nullptr;
        // LoadTypeLib on a module path reads its TYPELIB 1 resource.
        if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &lib)) || !lib)
            return FALSE;
        HRESULT hr = RegisterTypeLib(lib, path, nullptr);
        lib->Release();
        return SUCCEEDED(hr);
    } catch (...) {
        return FALSE;
    }
}

BOOL AfxOleUnregisterTypeLib(REFGUID libId, WORD major, WORD minor, LCID lcid)
{
    try {
        return SUCCEEDED(UnRegisterTypeLib(libId, major, minor, lcid, SYS_WIN64));
    } catch (...) {
        return FALSE;
    }
}

BOOL AfxOleRegisterControlClass(HINSTANCE instance, REFCLSID clsid, const char* progId, UINT idTypeName,
                                UINT idBitmap, int flags, DWORD miscStatus, REFGUID libId, WORD major,
                                WORD minor)
{
    try {
        // A missing string gives an empty name, which is written like any other and does not make
        // the registration fail.
        const std::string name = LoadModuleString(instance, idTypeName);
        if (!RegisterServerClass(instance, clsid, progId, name, (flags & afxRegApartmentThreading) != 0))
            return FALSE;
        const std::string clsidKey = "CLSID\\" + GuidText(clsid);
        char path[MAX_PATH] = {};
        GetModuleFileNameA(instance, path, MAX_PATH);
        char number[64];
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(miscStatus));
        char version[32];
        std::snprintf(version, sizeof version, "%u.%u", major, minor);
        char bitmap[MAX_PATH + 16];
        // With path C:\a.ocx and idBitmap 7 this gives "C:\a.ocx, 7". The 16 extra bytes have room
        // for the comma, the space and up to ten digits.
        std::snprintf(bitmap, sizeof bitmap, "%s, %u", path, idBitmap);
        // The subkey 1 of MiscStatus stands for DVASPECT_CONTENT and carries the real bits; the
        // "0" above it is the answer for other aspects.
        bool ok = CreateClassesKey(clsidKey + "\\Control") &&
                  SetClassesValue(clsidKey + "\\MiscStatus", nullptr, "0") &&
                  SetClassesValue(clsidKey + "\\MiscStatus\\1", nullptr, number) &&
                  SetClassesValue(clsidKey + "\\ToolboxBitmap32", nullptr, bitmap) &&
                  SetClassesValue(clsidKey + "\\TypeLib", nullptr, GuidText(libId)) &&
                  SetClassesValue(clsidKey + "\\Version", nullptr, version);
        // The presence of the Insertable key is the whole message, so it gets no value.
        if (ok && (flags & afxRegInsertable))
            ok = CreateClassesKey(clsidKey + "\\Insertable") &&
                 CreateClassesKey(std::string(progId) + "\\Insertable");
        return ok ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

BOOL AfxOleRegisterPropertyPageClass(HINSTANCE instance, REFCLSID clsid, const char* progId, UINT idName)
{
    try {
        return RegisterServerClass(instance, clsid, progId, LoadModuleString(instance, idName), true) ? TRUE
                                                                                                      : FALSE;
    } catch (...) {
        return FALSE;
    }
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, const char* progId)
{
    try {
        bool ok = DeleteClassesTree("CLSID\\" + GuidText(clsid));
        // An empty ProgID would name HKEY_CLASSES_ROOT itself, so it is skipped. The delete stands
        // before && ok so that it runs even when the CLSID tree could not be removed.
        if (progId && *progId)
            ok = DeleteClassesTree(progId) && ok;
        return ok ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

void AfxGuidToString(REFGUID g, char* buffer)
{
    // The text is 38 characters, braces and hyphens included, and 39 with the terminator. The
    // fourth group is the first two bytes of Data4, the last group its other six.
    std::snprintf(buffer, 39, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2],
                  g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
}
