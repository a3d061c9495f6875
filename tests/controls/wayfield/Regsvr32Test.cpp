// Both control libraries register and unregister through the system's regsvr32 and leave
// no key behind; the Wayfield library's entries and type library are checked in detail.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controls/gridora/GridoraGuids.h"
#include "controls/wayfield/WayfieldGuids.h"
#include "support/ClassesRoot.h"

namespace {

using classes_root::KeyExists;
using classes_root::Value;

// A library in the build's program folder: <build>/Tessarin/<name>.
std::string LibraryPath(const char* name) { return classes_root::ProgramFolderFile(name); }

// Runs the system's regsvr32 silently on a library; its exit code (-1 when it cannot start).
DWORD RunRegsvr32(const std::string& library, bool unregister)
{
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    std::string command = std::string("\"") + system + "\\regsvr32.exe\" /s " + (unregister ? "/u " : "") +
                          "\"" + library + "\"";
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    // A busy machine now and then fails to start a process at once: one more try, then the
    // cause is shown with the failure.
    BOOL started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    if (!started) {
        Sleep(200);
        started =
            CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    }
    if (!started) {
        std::fprintf(stderr, "regsvr32 could not be started: error %lu\n", GetLastError());
        return static_cast<DWORD>(-1);
    }
    if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0)
        std::fprintf(stderr, "regsvr32 did not end within a minute\n");
    DWORD code = static_cast<DWORD>(-1);
    if (!GetExitCodeProcess(pi.hProcess, &code))
        std::fprintf(stderr, "regsvr32's exit code could not be read: error %lu\n", GetLastError());
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

struct Library {
    const char* file;
    std::vector<std::string> keys;  // every key registration writes at the top
};

const Library kLibraries[] = {
    {"Wayfield.ocx",
     {"CLSID\\" WAYFIELD_CLSID_TEXT, "CLSID\\" WAYFIELD_PROPPAGE_CLSID_TEXT, "WAYFIELD.WayfieldCtrl.1",
      "WAYFIELD.WayfieldPropPage.1", "TypeLib\\" WAYFIELD_LIBID_TEXT,
      "Interface\\" WAYFIELD_DISPATCH_IID_TEXT, "Interface\\" WAYFIELD_EVENTS_IID_TEXT}},
    {"Gridorax.ocx",
     {"CLSID\\" GRIDORAX_CLSID_TEXT, "CLSID\\" GRIDORAX_PROPPAGE_CLSID_TEXT, "GRIDORA.GridoraCtrl.1",
      "GRIDORAX.GridoraxPropPage.1", "TypeLib\\" GRIDORAX_LIBID_TEXT}},
};

TEST(ControlRegistration, Regsvr32RegistersAndUnregistersWithoutLeavingAKey)
{
    for (const Library& lib : kLibraries) {
        SCOPED_TRACE(lib.file);
        const std::string path = LibraryPath(lib.file);
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << path;
        ASSERT_EQ(0u, RunRegsvr32(path, false));
        for (const std::string& key : lib.keys)
            EXPECT_TRUE(KeyExists(key)) << key;
        ASSERT_EQ(0u, RunRegsvr32(path, true));
        for (const std::string& key : lib.keys)
            EXPECT_FALSE(KeyExists(key)) << key;
        // Leave the prefix with the library registered for the other tests.
        EXPECT_EQ(0u, RunRegsvr32(path, false));
    }
}

TEST(ControlRegistration, WayfieldEntriesAndTypeLibrary)
{
    const std::string path = LibraryPath("Wayfield.ocx");
    ASSERT_EQ(0u, RunRegsvr32(path, false));
    const std::string clsid = "CLSID\\" WAYFIELD_CLSID_TEXT;
    EXPECT_EQ("BW Wayfield Control", Value(clsid));
    EXPECT_EQ("WAYFIELD.WayfieldCtrl.1", Value(clsid + "\\ProgID"));
    EXPECT_EQ("655761", Value(clsid + "\\MiscStatus\\1"));  // 0xA0191
    EXPECT_EQ("Apartment", Value(clsid + "\\InprocServer32", "ThreadingModel"));
    EXPECT_NE(std::string::npos, Value(clsid + "\\InprocServer32").find("Wayfield.ocx"));
    EXPECT_EQ("1.0", Value(clsid + "\\Version"));
    EXPECT_TRUE(KeyExists(clsid + "\\Insertable"));
    EXPECT_EQ("BW Wayfield Property Page", Value("CLSID\\" WAYFIELD_PROPPAGE_CLSID_TEXT));
    EXPECT_TRUE(KeyExists("TypeLib\\" WAYFIELD_LIBID_TEXT "\\1.0"));

    OleInitialize(nullptr);
    ITypeLib* typeLib = nullptr;
    ASSERT_EQ(S_OK, LoadRegTypeLib(LIBID_WAYFIELDLib, 1, 0, 0x409, &typeLib));
    BSTR name = nullptr, doc = nullptr, help = nullptr;
    ASSERT_EQ(S_OK, typeLib->GetDocumentation(-1, &name, &doc, nullptr, &help));
    EXPECT_STREQ(L"WAYFIELDLib", name);
    EXPECT_NE(nullptr, wcsstr(help ? help : L"", L"Wayfield.hlp"));
    SysFreeString(name);
    SysFreeString(doc);
    SysFreeString(help);
    ITypeInfo* info = nullptr;
    ASSERT_EQ(S_OK, typeLib->GetTypeInfoOfGuid(DIID__DWayfieldEvents, &info));
    BSTR member = nullptr;
    UINT count = 0;
    ASSERT_EQ(S_OK, info->GetNames(2, &member, 1, &count));
    EXPECT_STREQ(L"ChangePath", member);
    SysFreeString(member);
    info->Release();
    typeLib->Release();
    OleUninitialize();
}

}  // namespace
