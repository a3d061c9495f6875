// Saving a document imported from a previous-generation file while no project is open proposes
// the native name beside the imported file.
#include "tests/app/OpenDocumentsTestSupport.h"

#include "graphics/PathFunctions.h"
#include "platform/CommonDialogs.h"
#include "platform/File.h"

#include <string>

namespace {

class ImportedSaveNameTest : public OpenDocumentsFixture
{};

}  // namespace

TEST_F(ImportedSaveNameTest, TheFirstSaveOfAnImportedPaletteProposesItsZclNameBesideTheKclFile)
{
    ASSERT_TRUE(m_app->GetProject().GetFolder().IsEmpty());
    const std::string kcl = m_folder.Write("old.kcl", {'o', 'l', 'd'});
    CDocument* doc = m_manager->OpenDocumentFile(kcl.c_str());
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(doc->GetDocTemplate(), m_templates[kindPalette]);
    const CString expected = ExpandFullPath(m_folder.Path("old.zcl").c_str());
    EXPECT_TRUE(PathsEqual(doc->GetPathName(), expected)) << doc->GetPathName().GetString();

    CString proposal;
    SetFileDialogHook([&](CFileDialog& dialog) -> INT_PTR {
        proposal = dialog.m_ofn.lpstrFile;
        return IDCANCEL;
    });
    EXPECT_FALSE(doc->DoFileSave());  // never saved: the name is asked for
    SetFileDialogHook(nullptr);
    EXPECT_TRUE(PathsEqual(proposal, expected)) << proposal.GetString();
    SetCurrentDirectoryA(m_cwd);
}
