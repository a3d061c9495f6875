// The shell's DDE open command of the older file types: written under the current user's
// classes of the test prefix, only where a value differs, and only for extensions that
// have a class.
#include <gtest/gtest.h>

#include "app/TessarinApp.h"

#include <string>

namespace {

// An extension and a class made up for the tests, so real file associations of the user running
// them are not changed.
const char kExtension[] = ".ktessarintest";
const char kClass[] = "TessarinTest.OlderFile";
// Ends with a backslash because the helpers append the subkey to it directly.
const char kClasses[] = "Software\\Classes\\";

std::string ReadDefault(const std::string& subKey)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, (kClasses + subKey).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return "<none>";
    char value[512] = {};
    // Leaves the last byte of the zeroed buffer out, so the text is terminated even if the stored
    // value is not.
    DWORD size = sizeof(value) - 1;
    const LONG read =
        ::RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(key);
    return read == ERROR_SUCCESS ? std::string(value) : "<none>";
}

// Creates missing parent keys on the way, so a deep path such as the ddeexec one needs no
// preparation. A failed ASSERT_ leaves only this helper, not the test that called it.
void WriteDefault(const std::string& subKey, const char* value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, (kClasses + subKey).c_str(), 0, nullptr, 0,
                                               KEY_SET_VALUE, nullptr, &key, nullptr));
    ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), (DWORD)strlen(value) + 1);
    ::RegCloseKey(key);
}

void DeleteTree(const std::string& subKey)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (kClasses + subKey).c_str());
}

bool KeyExists(const std::string& subKey)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, (kClasses + subKey).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

class ShellExtensionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clears here as well as in TearDown, since a run that was broken off may have left its
        // keys behind.
        DeleteTree(kExtension);
        DeleteTree(kClass);
    }
    void TearDown() override
    {
        DeleteTree(kExtension);
        DeleteTree(kClass);
    }
    CTessarinApp m_app;
};

}  // namespace

TEST_F(ShellExtensionTest, AnExtensionWithoutAClassIsLeftAlone)
{
    EXPECT_FALSE(m_app.RegisterShellExtension(kExtension));
    // A refusal must not create anything on the way: neither the extension's key nor a class.
    EXPECT_FALSE(KeyExists(kExtension));
    EXPECT_FALSE(KeyExists(kClass));
    WriteDefault(kExtension, "");  // a key without a class name
    EXPECT_FALSE(m_app.RegisterShellExtension(kExtension));
    EXPECT_FALSE(KeyExists(kClass));
    EXPECT_FALSE(m_app.RegisterShellExtension(""));
}

TEST_F(ShellExtensionTest, TheClassGetsTheDdeOpenCommandWrittenOnlyWhereItDiffers)
{
    WriteDefault(kExtension, kClass);
    const std::string ddeexec = std::string(kClass) + "\\shell\\open\\ddeexec";
    EXPECT_TRUE(m_app.RegisterShellExtension(kExtension));
    EXPECT_EQ("open %1", ReadDefault(ddeexec));
    EXPECT_EQ("Tessarin", ReadDefault(ddeexec + "\\application"));

    // Values that are right stay untouched: the key's last-write time does not move.
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExA(HKEY_CURRENT_USER, (kClasses + ddeexec).c_str(), 0, KEY_QUERY_VALUE, &key));
    // The write times are compared because the text would look the same after a needless rewrite.
    // The pause between the two readings gives such a rewrite a later time.
    FILETIME before = {}, after = {};
    ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &before);
    ::RegCloseKey(key);
    ::Sleep(20);
    EXPECT_TRUE(m_app.RegisterShellExtension(kExtension));
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExA(HKEY_CURRENT_USER, (kClasses + ddeexec).c_str(), 0, KEY_QUERY_VALUE, &key));
    ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &after);
    ::RegCloseKey(key);
    EXPECT_EQ(0, ::CompareFileTime(&before, &after));

    // A changed value is put back; the class's other keys are not touched.
    WriteDefault(ddeexec, "print %1");
    // A key beside ddeexec with a foreign command, to show that putting the DDE text back leaves
    // it as it was.
    WriteDefault(std::string(kClass) + "\\shell\\open\\command", "other.exe \"%1\"");
    EXPECT_TRUE(m_app.RegisterShellExtension(kExtension));
    EXPECT_EQ("open %1", ReadDefault(ddeexec));
    EXPECT_EQ("other.exe \"%1\"", ReadDefault(std::string(kClass) + "\\shell\\open\\command"));
}
