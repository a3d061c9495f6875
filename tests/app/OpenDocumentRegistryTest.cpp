// The open-document registry built alone, without an application object: a document
// manager with one template per kind, plain documents that link files, and a project.
// Lookups by kind and path, untitled names from the project folder, batch opens, the
// broadcasts by path and the pending reference.
#include <gtest/gtest.h>

#include "docbase/DocumentServices.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Project.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/File.h"
#include "support/TempFiles.h"

#include <memory>
#include <string>

namespace {

// A document that is no CAssocDoc (so it reaches no application) and links a palette
// and a character file; it counts the broadcasts it gets.
class CRegistryTestDoc : public CDocument, public ILinkedFileUser
{
    DECLARE_DYNCREATE(CRegistryTestDoc)
public:
    CString m_palette, m_character;
    int m_refreshed = 0, m_replaced = 0, m_rotated = 0;

    CString GetLinkedPalettePath() const override { return m_palette; }
    CString GetLinkedCharacterPath() const override { return m_character; }
    void RefreshFromLinks() override { ++m_refreshed; }
    void ReplaceCharacterNumbers(int, int, int) override { ++m_replaced; }
    void RotateSelection(int) override { ++m_rotated; }
};
IMPLEMENT_DYNCREATE(CRegistryTestDoc, CDocument)

class OpenDocumentRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_owner = std::make_unique<CDocManager>();
        m_manager = m_owner.get();
        for (int k = 0; k < kindCount; ++k) {
            m_templates[k] = new CMultiDocTemplate(GetTemplateIdOfKind((DocKind)k),
                                                   RUNTIME_CLASS(CRegistryTestDoc), nullptr, nullptr);
            m_templates[k]->m_strDocStrings =
                "\nDoc\nDoc\nDoc\n" + kExtensions[k] + "\nTessarinTest.Doc\nDoc";
            m_manager->AddDocTemplate(m_templates[k]);
        }
    }

    // A new document of a kind with path (none when empty), without a frame.
    CRegistryTestDoc* NewDoc(DocKind kind, const CString& path = CString())
    {
        auto* doc = static_cast<CRegistryTestDoc*>(m_templates[kind]->CreateNewDocument());
        if (doc != nullptr && !path.IsEmpty())
            doc->SetPathName(path, FALSE);
        return doc;
    }

    static const CString kExtensions[kindCount];
    TempFolder m_folder;
    CurrentDirectoryKeeper m_cwd;  // put back before the folder is removed
    std::unique_ptr<CDocManager> m_owner;
    CDocManager* m_manager = nullptr;
    CProject m_project;
    COpenDocumentRegistry m_registry{m_manager, m_project};
    CMultiDocTemplate* m_templates[kindCount] = {};
};

const CString OpenDocumentRegistryTest::kExtensions[kindCount] = {".zcl", ".zcg", ".zsc", ".zce",
                                                                  ".zmc", ".zpv", ".zsn"};

TEST_F(OpenDocumentRegistryTest, FindsDocumentsByKindAndPathAndSeesAManagerMadeLater)
{
    CDocManager* const keep = m_manager;
    m_manager = nullptr;  // no manager: no templates, no documents
    EXPECT_EQ(m_registry.GetTemplateOfKind(kindCell), nullptr);
    EXPECT_FALSE(m_registry.IsPathOpen("C:\\p\\a.zcg"));
    m_manager = keep;

    CRegistryTestDoc* chr = NewDoc(kindCharacter, "C:\\p\\a.zcg");
    CRegistryTestDoc* scene1 = NewDoc(kindScene, "C:\\p\\one.zsn");
    NewDoc(kindScene, "C:\\p\\two.zsn");
    EXPECT_EQ(m_registry.GetTemplateForExtension("C:\\p\\x.KCG"), m_templates[kindCharacter]);
    EXPECT_EQ(m_registry.GetTemplateForExtension("C:\\p\\noext"), nullptr);
    EXPECT_EQ(m_registry.FindDocumentOfKind(kindCharacter, "c:/P/A.zcg"), chr);
    EXPECT_EQ(m_registry.FindDocumentOfKind(kindScreen, "C:\\p\\a.zcg"), nullptr);  // another kind
    EXPECT_EQ(m_registry.FindSceneDocument(nullptr), scene1);                       // the first scene
    EXPECT_TRUE(m_registry.IsPathOpen("C:\\P\\TWO.ZSN"));
    // Without a shown-palette finder no palette is shown.
    EXPECT_EQ(m_registry.FindPaletteDocument(nullptr), nullptr);
    EXPECT_STREQ(m_registry.GetActivePalettePath(), "");
}

TEST_F(OpenDocumentRegistryTest, UntitledNamesUseTheProjectFolderAndTheKindsCounter)
{
    ASSERT_TRUE(m_project.SetFolder(m_folder.Folder().c_str()));
    const CString folder = ExpandFullPath(m_folder.Folder().c_str());
    EXPECT_STREQ(m_registry.MakeUntitledPathName("chr", ".zcg", FALSE), folder + "\\chr0.zcg");
    m_folder.Write("chr1.zcg", {'x'});  // taken on disk
    EXPECT_STREQ(m_registry.MakeUntitledPathName("chr", ".zcg", FALSE), folder + "\\chr2.zcg");
    m_registry.ResetUntitledCounters();
    EXPECT_STREQ(m_registry.MakeUntitledPathName("chr", ".zcg", FALSE), folder + "\\chr0.zcg");
    m_registry.SetNewDocumentFolder("C:\\chosen");
    EXPECT_STREQ(m_registry.MakeUntitledPathName("logo", ".zcg", TRUE), "C:\\chosen\\logo.zcg");
    m_registry.SetNewDocumentFolder(nullptr);
    EXPECT_STREQ(m_registry.GetNewDocumentFolder(), "");
}

TEST_F(OpenDocumentRegistryTest, WithoutAProjectAnImportedFileGetsItsNativeNameBesideIt)
{
    // No project and no chosen folder: not the current folder, the imported file's own.
    TempFolder art;
    const std::string kcl = art.Write("old.kcl", {'x'});
    const CString folder = ExpandFullPath(art.Folder().c_str());
    EXPECT_STREQ(m_registry.MakeUntitledPathName(kcl.c_str(), ".zcl", TRUE), folder + "\\old.zcl");
    // A native file of that name already there is not proposed for overwriting.
    art.Write("old.zcl", {'y'});
    EXPECT_STREQ(m_registry.MakeUntitledPathName(kcl.c_str(), ".zcl", TRUE), folder + "\\old1.zcl");
    // A chosen folder still comes first.
    m_registry.SetNewDocumentFolder("C:\\chosen");
    EXPECT_STREQ(m_registry.MakeUntitledPathName(kcl.c_str(), ".zcl", TRUE), "C:\\chosen\\old.zcl");
    m_registry.SetNewDocumentFolder(nullptr);
}

TEST_F(OpenDocumentRegistryTest, OnlyANameWithoutAnyFolderIsKnownAsOne)
{
    // No project, no chosen folder and a bare base name: the name lies in the current folder.
    const CString bare = m_registry.MakeUntitledPathName("scr", ".zsc", FALSE);
    EXPECT_TRUE(m_registry.IsNameWithoutFolder(bare));
    EXPECT_TRUE(m_registry.IsNameWithoutFolder(ExpandFullPath(bare)));
    // A chosen folder, an imported file's folder and the project folder are folders of its own.
    m_registry.SetNewDocumentFolder(m_folder.Folder().c_str());
    const CString chosen = m_registry.MakeUntitledPathName("scr", ".zsc", FALSE);
    m_registry.SetNewDocumentFolder(nullptr);
    EXPECT_FALSE(m_registry.IsNameWithoutFolder(chosen));
    const std::string kcl = m_folder.Write("old.kcl", {'x'});
    EXPECT_FALSE(m_registry.IsNameWithoutFolder(m_registry.MakeUntitledPathName(kcl.c_str(), ".zcl", TRUE)));
    ASSERT_TRUE(m_project.SetFolder(m_folder.Folder().c_str()));
    EXPECT_FALSE(m_registry.IsNameWithoutFolder(m_registry.MakeUntitledPathName("scr", ".zsc", FALSE)));
    EXPECT_FALSE(m_registry.IsNameWithoutFolder(nullptr));
}

TEST_F(OpenDocumentRegistryTest, ANewDocumentIsProposedTheFileOfTheEditorWorkedInLast)
{
    CRegistryTestDoc* first = NewDoc(kindCharacter, "C:\\p\\first.zcg");
    CRegistryTestDoc* second = NewDoc(kindCharacter, "C:\\p\\second.zcg");
    CRegistryTestDoc* screen = NewDoc(kindScreen, "C:\\p\\map.zsc");
    screen->m_character = "first.zcg";  // kept relative to the screen's file
    CRegistryTestDoc* cell = NewDoc(kindCell, "C:\\p\\obj.zce");
    CRegistryTestDoc* lonely = NewDoc(kindScreen, "C:\\p\\other.zsc");
    lonely->m_character = "C:\\p\\closed.zcg";  // a file not open

    struct Case {
        const char* what;
        DocKind kind;
        CDocument* lastEditor;
        CDocument* proposed;
    } cases[] = {
        {"the character worked in", kindCharacter, first, first},
        {"the character the screen shows", kindCharacter, screen, first},
        {"a link to a file not open: the one opened last", kindCharacter, lonely, second},
        {"no editor: the one opened last", kindCharacter, nullptr, second},
        {"the cell worked in", kindCell, cell, cell},
        {"no cell open", kindMultiCell, first, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString expected = c.proposed != nullptr ? c.proposed->GetPathName() : CString();
        EXPECT_STREQ(expected, m_registry.ProposeReference(c.kind, c.lastEditor));
    }
}

TEST_F(OpenDocumentRegistryTest, ABatchOpenCollectsOpenedPathsOnlyWhenAsked)
{
    CRegistryTestDoc* scene = NewDoc(kindScene, "C:\\p\\s.zsn");
    m_registry.SetBatchOpen(TRUE, FALSE);
    m_registry.NotifyDocumentOpened("C:\\p\\a.zcg");
    EXPECT_TRUE(m_registry.GetCollectedPaths().empty());
    EXPECT_FALSE(scene->IsModified());  // nothing is told during the batch
    m_registry.SetBatchOpen(TRUE, TRUE);
    EXPECT_TRUE(m_registry.IsCollectingOpenedPaths());
    m_registry.NotifyDocumentOpened("C:\\p\\b.zcg");
    ASSERT_EQ(m_registry.GetCollectedPaths().size(), 1u);
    EXPECT_STREQ(m_registry.GetCollectedPaths()[0], "C:\\p\\b.zcg");
    m_registry.SetBatchOpen(FALSE, FALSE);
    m_registry.NotifyDocumentOpened("C:\\p\\c.zcg");
    EXPECT_TRUE(scene->IsModified());  // the scene lists one more document
}

TEST_F(OpenDocumentRegistryTest, BroadcastsReachOnlyTheDocumentsThatUseTheFile)
{
    CRegistryTestDoc* chr = NewDoc(kindCharacter, "C:\\p\\a.zcg");
    CRegistryTestDoc* user = NewDoc(kindScreen, "C:\\p\\s.zsc");
    CRegistryTestDoc* other = NewDoc(kindCell, "C:\\p\\c.zce");
    user->m_character = "C:\\p\\a.zcg";
    other->m_character = "C:\\p\\b.zcg";
    m_registry.RefreshCharacterUsers("C:\\P\\A.ZCG");
    EXPECT_EQ(user->m_refreshed, 1);
    EXPECT_EQ(other->m_refreshed, 0);
    EXPECT_EQ(chr->m_refreshed, 0);  // the character document itself is no user
    m_registry.NotifyCharacterNumbersReplaced("C:\\p\\a.zcg", 1, 2, 3);
    EXPECT_EQ(chr->m_replaced, 1);
    EXPECT_EQ(user->m_replaced, 1);
    EXPECT_EQ(other->m_replaced, 0);
    m_registry.RotateCharacterSelections(90);
    EXPECT_EQ(chr->m_rotated, 1);
    EXPECT_EQ(user->m_rotated, 0);
}

TEST_F(OpenDocumentRegistryTest, TheRelatedFileSetAndThePendingReference)
{
    CRegistryTestDoc* screen = NewDoc(kindScreen, "C:\\p\\s.zsc");
    screen->m_palette = "C:\\p\\pal.zcl";
    screen->m_character = "C:\\p\\a.zcg";
    m_registry.SetRelatedFileSet("C:\\p\\s.zsc");
    const std::vector<CString>& paths = m_registry.GetRelatedFileSet().GetPaths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_STREQ(paths[1], "C:\\p\\pal.zcl");
    EXPECT_STREQ(paths[2], "C:\\p\\a.zcg");
    m_registry.SetRelatedFileSet(nullptr);
    EXPECT_TRUE(m_registry.GetRelatedFileSet().GetPaths().empty());

    CString path;
    int number = -1;
    EXPECT_FALSE(m_registry.TakePendingReference(path, number));
    m_registry.SetPendingReference("C:\\p\\a.zcg", 7);
    EXPECT_TRUE(m_registry.TakePendingReference(path, number));
    EXPECT_STREQ(path, "C:\\p\\a.zcg");
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(m_registry.TakePendingReference(path, number));
}

}  // namespace
