// Self-registration of the built control library and its embedded type library.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "controls/gridora/GridoraGuids.h"
#include "platform/OleControlModule.h"
#include "support/ClassesRoot.h"

// Checks what the built control library writes to the registry, what its type library describes
// and when it may be unloaded. A small wrapper loads the library and calls its parameterless
// exports by name, while the registry helpers look the results up. Tests here unregister the
// library, and the registry outlives the process, so the fixture registers it again after each
// test. The function declared here is called directly and takes its type library step as a
// callback, which lets a test make that step fail.
HRESULT GridoraRegisterServer(BOOL (*registerTypeLib)());

namespace {

using classes_root::KeyExists;

// The library in the program folder of the build: <build>/Tessarin/Gridorax.ocx.
std::string LibraryPath() { return classes_root::ProgramFolderFile("Gridorax.ocx"); }

// Without a name this reads the key's default value; with one, such as ThreadingModel, that named
// value.
std::string DefaultValue(const std::string& path, const char* name = nullptr)
{
    return classes_root::Value(path, name);
}

// The top key of each entry: the control and page classes, their program names, the type library
// and two interfaces. Unregistering must remove them all, so a newly registered top key belongs in
// this list too.
const char* const kEveryKey[] = {
    "CLSID\\" GRIDORAX_CLSID_TEXT,
    "CLSID\\" GRIDORAX_PROPPAGE_CLSID_TEXT,
    "GRIDORA.GridoraCtrl.1",
    "GRIDORAX.GridoraxPropPage.1",
    "TypeLib\\" GRIDORAX_LIBID_TEXT,
    "Interface\\{2D92A126-ED64-49AB-901A-BDBF94492B7E}",
    "Interface\\{D0AD392C-65F4-4DCC-BC1D-2E93F757308A}",
};

// Keeps the library loaded for as long as the object lives. Loading may fail, so the tests check
// Loaded before they use Call.
class Library
{
public:
    Library() : m_module(LoadLibraryA(LibraryPath().c_str())) {}
    ~Library()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    bool Loaded() const { return m_module != nullptr; }
    HRESULT Call(const char* name)
    {
        // The type fits only exports without parameters that return an HRESULT, which is why
        // DllGetClassObject is fetched separately in the last test. The step through void* allows
        // the cast between unrelated function types.
        auto fn = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
            reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        // A missing export gives an error code, so the test fails on its S_OK check instead of
        // calling a null pointer.
        return fn ? fn() : E_NOTIMPL;
    }

private:
    HMODULE m_module;
};

class GridoraRegistration : public ::testing::Test
{
protected:
    void SetUp() override { OleInitialize(nullptr); }
    void TearDown() override
    {
        // Leave the prefix with the library registered for the other tests.
        Library lib;
        if (lib.Loaded())
            lib.Call("DllRegisterServer");
        OleUninitialize();
    }
};

TEST_F(GridoraRegistration, RegisterWritesEveryEntryAndUnregisterLeavesNothing)
{
    Library lib;
    ASSERT_TRUE(lib.Loaded()) << LibraryPath();
    // Starts from an empty state, so keys left by an earlier registration cannot pass for ones
    // written below.
    ASSERT_EQ(S_OK, lib.Call("DllUnregisterServer"));
    for (const char* key : kEveryKey)
        EXPECT_FALSE(KeyExists(key)) << key;

    ASSERT_EQ(S_OK, lib.Call("DllRegisterServer"));
    const std::string clsid = "CLSID\\" GRIDORAX_CLSID_TEXT;
    EXPECT_EQ("MORVANTA Gridora Control", DefaultValue(clsid));
    EXPECT_EQ("GRIDORA.GridoraCtrl.1", DefaultValue(clsid + "\\ProgID"));
    EXPECT_EQ("131473", DefaultValue(clsid + "\\MiscStatus\\1"));  // 0x20191
    EXPECT_EQ("Apartment", DefaultValue(clsid + "\\InprocServer32", "ThreadingModel"));
    // Only the file name is compared, because the folder depends on the build.
    EXPECT_NE(std::string::npos, DefaultValue(clsid + "\\InprocServer32").find("Gridorax.ocx"));
    EXPECT_EQ(GRIDORAX_LIBID_TEXT, DefaultValue(clsid + "\\TypeLib"));
    EXPECT_EQ("1.4", DefaultValue(clsid + "\\Version"));
    EXPECT_TRUE(KeyExists(clsid + "\\Insertable"));
    EXPECT_TRUE(KeyExists(clsid + "\\Control"));
    // The value has the form path, comma, resource number; the toolbox bitmap is resource 1.
    EXPECT_NE(std::string::npos, DefaultValue(clsid + "\\ToolboxBitmap32").find(", 1"));
    EXPECT_EQ(GRIDORAX_CLSID_TEXT, DefaultValue("GRIDORA.GridoraCtrl.1\\CLSID"));
    EXPECT_EQ("Gridora Property Page", DefaultValue("CLSID\\" GRIDORAX_PROPPAGE_CLSID_TEXT));
    EXPECT_EQ(GRIDORAX_PROPPAGE_CLSID_TEXT, DefaultValue("GRIDORAX.GridoraxPropPage.1\\CLSID"));
    EXPECT_TRUE(KeyExists("TypeLib\\" GRIDORAX_LIBID_TEXT "\\1.4"));

    // The library is registered under its own locale; unregistering must still find it.
    ASSERT_EQ(S_OK, lib.Call("DllUnregisterServer"));
    for (const char* key : kEveryKey)
        EXPECT_FALSE(KeyExists(key)) << key;
}

TEST_F(GridoraRegistration, FailedTypeLibraryRegistrationRegistersNoClass)
{
    {
        Library lib;
        ASSERT_TRUE(lib.Loaded());
        // The class keys must be absent beforehand, or the checks at the end would find the old
        // ones.
        ASSERT_EQ(S_OK, lib.Call("DllUnregisterServer"));
    }
    // The callback reports failure without touching the registry. The caller must get the error,
    // and no class may be registered without its type library.
    EXPECT_EQ(static_cast<HRESULT>(0x80040200), GridoraRegisterServer([]() -> BOOL { return FALSE; }));
    EXPECT_FALSE(KeyExists("CLSID\\" GRIDORAX_CLSID_TEXT));
    EXPECT_FALSE(KeyExists("GRIDORA.GridoraCtrl.1"));
    EXPECT_FALSE(KeyExists("CLSID\\" GRIDORAX_PROPPAGE_CLSID_TEXT));
}

TEST_F(GridoraRegistration, EmbeddedTypeLibraryDescribesTheControl)
{
    const std::string path = LibraryPath();
    // Widens byte by byte, which holds for plain ASCII paths.
    std::wstring wide(path.begin(), path.end());
    ITypeLib* lib = nullptr;
    // REGKIND_NONE reads the library without registering it, so this test leaves the registry
    // alone.
    ASSERT_EQ(S_OK, LoadTypeLibEx(wide.c_str(), REGKIND_NONE, &lib));
    TLIBATTR* attr = nullptr;
    ASSERT_EQ(S_OK, lib->GetLibAttr(&attr));
    EXPECT_TRUE(IsEqualGUID(attr->guid, LIBID_GRIDORALib));
    EXPECT_EQ(1, attr->wMajorVerNum);
    EXPECT_EQ(4, attr->wMinorVerNum);
    EXPECT_EQ(0x409u, attr->lcid);
    lib->ReleaseTLibAttr(attr);

    BSTR name = nullptr, doc = nullptr, help = nullptr;
    // Index -1 asks for the texts of the library itself instead of one of its types.
    ASSERT_EQ(S_OK, lib->GetDocumentation(-1, &name, &doc, nullptr, &help));
    EXPECT_STREQ(L"GRIDORALib", name);
    EXPECT_STREQ(L"Gridorax ActiveX Control module", doc);
    SysFreeString(name);
    SysFreeString(doc);
    SysFreeString(help);

    ITypeInfo* info = nullptr;
    // Finding the type is the whole check here and for the event interface; the main interface is
    // examined further below.
    ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(CLSID_Gridorax, &info));
    info->Release();
    ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(DIID__DGridoraxEvents, &info));
    info->Release();
    ASSERT_EQ(S_OK, lib->GetTypeInfoOfGuid(DIID__DGridorax, &info));
    // Member 6 is named RestoreSelections in the library.
    BSTR member = nullptr;
    UINT count = 0;
    // Room for one name returns just the member's own name, without its parameters.
    ASSERT_EQ(S_OK, info->GetNames(6, &member, 1, &count));
    EXPECT_STREQ(L"RestoreSelections", member);
    SysFreeString(member);
    info->Release();
    lib->Release();
}

TEST_F(GridoraRegistration, ModuleCanUnloadOnlyWithoutObjectsOrLocks)
{
    Library lib;
    ASSERT_TRUE(lib.Loaded());
    // GetModuleHandleA adds no reference, so the pointer is good only while lib keeps the module
    // loaded.
    auto getClass = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("Gridorax.ocx"), "DllGetClassObject")));
    ASSERT_NE(nullptr, getClass);
    EXPECT_EQ(S_OK, lib.Call("DllCanUnloadNow"));
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, getClass(CLSID_Gridorax, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    // A class factory alone keeps the module in use; once it is released, the object it made does
    // the same.
    EXPECT_EQ(S_FALSE, lib.Call("DllCanUnloadNow"));
    IUnknown* object = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)));
    factory->Release();
    EXPECT_EQ(S_FALSE, lib.Call("DllCanUnloadNow"));
    object->Release();
    EXPECT_EQ(S_OK, lib.Call("DllCanUnloadNow"));
    // Not a real object, merely a non-null pointer: the factory has to refuse aggregation without
    // calling through it.
    IUnknown* outer = reinterpret_cast<IUnknown*>(&object);
    ASSERT_EQ(S_OK, getClass(CLSID_Gridorax, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    EXPECT_EQ(CLASS_E_NOAGGREGATION,
              factory->CreateInstance(outer, IID_IUnknown, reinterpret_cast<void**>(&object)));
    // The lock belongs to the module and not to the factory, so it still holds after this factory
    // is released, and a second factory can take it off.
    EXPECT_EQ(S_OK, factory->LockServer(TRUE));
    factory->Release();
    EXPECT_EQ(S_FALSE, lib.Call("DllCanUnloadNow"));
    ASSERT_EQ(S_OK, getClass(CLSID_Gridorax, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_EQ(S_OK, lib.Call("DllCanUnloadNow"));
    void* none = nullptr;
    // An interface id is used as a class id the library does not serve.
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClass(IID_IUnknown, IID_IClassFactory, &none));
}

}  // namespace
