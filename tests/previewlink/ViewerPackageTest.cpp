// Loading the viewer package: the variable that names its folder, only absolute local paths
// loaded, and a failed load leaving nothing loaded.
#include <gtest/gtest.h>

#include "preview/PreviewLink.h"
#include "preview/ViewerPackage.h"

namespace {

// Sets ZERTAVIEWER_ROOT for one scope and checks what the link and the path expansion make of it.
// The guard keeps the old value and puts it back when the scope ends, or removes the variable if
// there was none, so a test does not change the environment of the next.
class PackageRoot
{
public:
    explicit PackageRoot(const char* value)
    {
        char old[MAX_PATH] = {};
        m_had = ::GetEnvironmentVariableA("ZERTAVIEWER_ROOT", old, sizeof(old)) > 0;
        m_old = old;
        ::SetEnvironmentVariableA("ZERTAVIEWER_ROOT", value);
    }
    ~PackageRoot() { ::SetEnvironmentVariableA("ZERTAVIEWER_ROOT", m_had ? m_old.c_str() : nullptr); }

private:
    bool m_had = false;
    std::string m_old;
};

TEST(ViewerPackage, TheVariableAndThePathDecideTheConnectFailure)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof(temp), temp);
    // GetTempPathA returns a path ending in a backslash, so the name is appended directly. The
    // string must outlive the table, which keeps its c_str().
    const std::string empty = std::string(temp) + "tessarin-empty-package";
    ::CreateDirectoryA(empty.c_str(), nullptr);
    const struct {
        const char* root;  // nullptr: not set
        int kind;
    } cases[] = {
        {nullptr, CPreviewLink::ErrorNoEnvironment},
        {"zv", CPreviewLink::ErrorNoLibrary},              // relative
        {"\\\\server\\zv", CPreviewLink::ErrorNoLibrary},  // not local
        {empty.c_str(), CPreviewLink::ErrorNoLibrary},     // no libraries there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root != nullptr ? c.root : "(unset)");
        PackageRoot root(c.root);
        CPreviewLink link;
        // The link is new for each case, so the error kind cannot be left from the case before.
        EXPECT_FALSE(link.OpenViewerStream());
        EXPECT_EQ(c.kind, link.GetErrorKind());
        EXPECT_FALSE(link.AreViewerLibrariesLoaded());
    }
    ::RemoveDirectoryA(empty.c_str());
}

TEST(ViewerPackage, TheExpandedPathIsCheckedBeforeAnythingLoads)
{
    PackageRoot root("C:\\zv");
    CString path;
    EXPECT_EQ(CViewerPackage::LoadDone, CViewerPackage::ExpandLibraryPath("vksmcs", path));
    EXPECT_EQ(CString("C:\\zv\\LIB\\vksmcs.dll"), path);
    // Replaces the first value while both guards live; they end in reverse order, so the original
    // value returns last.
    PackageRoot relative("..\\zv");
    EXPECT_EQ(CViewerPackage::LoadNoLibrary, CViewerPackage::ExpandLibraryPath("vksmcs", path));
}

}  // namespace
