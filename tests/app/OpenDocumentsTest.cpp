// The open-document registry: lookups by path and extension, linked-file resolution,
// untitled names, the notices of opened, closed and renamed files, the broadcasts that
// let linked documents follow, the related-file set and the pending reference.
#include "tests/app/OpenDocumentsTestSupport.h"

#include "platform/File.h"
#include "platform/Gdi.h"
#include "support/MessagePump.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CLinkTestDoc, CAssocDoc)
IMPLEMENT_DYNCREATE(CLinkTestView, CView)

namespace {

// A child frame class no document uses.
class CAltChildForTest : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CAltChildForTest)
};
IMPLEMENT_DYNCREATE(CAltChildForTest, CMDIChildWnd)

class OpenDocumentsTest : public OpenDocumentsFixture
{
protected:
    // One untitled document of each kind, notices cleared.
    void OpenOneOfEach()
    {
        // k is at once the kind, the index in m_docs and the bit of KindsThatHeardOpened, so the
        // three agree only while the documents stay in this order.
        for (int k = 0; k < kindCount; ++k) {
            m_docs[k] = NewDoc((DocKind)k);
            ASSERT_NE(m_docs[k], nullptr);
        }
        ClearNotices();
    }
    // Empties the three lists only. Counters such as m_refreshed and m_renamed keep running, so a
    // second broadcast in one test is checked against the running total.
    void ClearNotices()
    {
        for (CLinkTestDoc* doc : m_docs) {
            doc->m_opened.clear();
            doc->m_closed.clear();
            doc->m_hints.clear();
        }
    }
    // The kinds whose document heard of an opened file, as a bit set.
    int KindsThatHeardOpened() const
    {
        // Document k sets bit k: if documents 1 and 3 heard of the file, the result is 2 + 8 = 10.
        // The expected sets are built with Bit in the same way.
        int bits = 0;
        for (int k = 0; k < kindCount; ++k)
            bits |= m_docs[k]->m_opened.empty() ? 0 : 1 << k;
        return bits;
    }
    CLinkTestDoc* m_docs[kindCount] = {};
};

constexpr int Bit(DocKind kind) { return 1 << kind; }

TEST_F(OpenDocumentsTest, TemplateForExtensionIgnoresCaseAndNeedsADot)
{
    // .KOB belongs to the cell template although cell files here otherwise end in .zce, and .vcl
    // likewise to the palette's. Upper case makes no difference.
    EXPECT_EQ(m_app->GetOpenDocuments().GetTemplateForExtension("C:\\x\\A.KOB"), m_templates[kindCell]);
    EXPECT_EQ(m_app->GetOpenDocuments().GetTemplateForExtension("a.vcl"), m_templates[kindPalette]);
    EXPECT_EQ(m_app->GetOpenDocuments().GetTemplateForExtension("a.zsn"), m_templates[kindScene]);
    // Without a dot, or with an extension that no template has, the answer is null rather than
    // some default template.
    EXPECT_EQ(m_app->GetOpenDocuments().GetTemplateForExtension("C:\\x\\noext"), nullptr);
    EXPECT_EQ(m_app->GetOpenDocuments().GetTemplateForExtension("a.bmp"), nullptr);
}

TEST_F(OpenDocumentsTest, OpenedNoticeReachesOnlyTheKindsThatMayReferToTheFile)
{
    OpenOneOfEach();
    const int editors = Bit(kindCharacter) | Bit(kindScreen) | Bit(kindCell) | Bit(kindMultiCell);
    // Each row gives an opened file and the kinds that must hear of it. A character file goes to
    // the screen, cell, multi-cell and preview documents but not to the character kind itself; a
    // file type without a template, .bmp, reaches the same kinds as a palette file. Palette and
    // scene documents appear in no row.
    const struct {
        const char* path;
        int kinds;
    } cases[] = {
        {"C:\\p\\a.zcl", editors | Bit(kindPreview)},
        {"C:\\p\\a.zcg", Bit(kindScreen) | Bit(kindCell) | Bit(kindMultiCell) | Bit(kindPreview)},
        {"C:\\p\\a.zsc", Bit(kindPreview)},
        {"C:\\p\\a.zce", Bit(kindMultiCell) | Bit(kindPreview)},
        {"C:\\p\\a.zmc", Bit(kindPreview)},
        {"C:\\p\\a.zpv", editors},
        {"C:\\p\\a.zsn", 0},
        {"C:\\p\\a.bmp", editors | Bit(kindPreview)},
    };
    for (const auto& c : cases) {
        ClearNotices();
        m_app->GetOpenDocuments().NotifyDocumentOpened(c.path);
        EXPECT_EQ(KindsThatHeardOpened(), c.kinds) << c.path;
    }
}

TEST_F(OpenDocumentsTest, OpenedNoticeMarksTheSceneModifiedExceptForTheSceneItself)
{
    OpenOneOfEach();
    m_docs[kindScene]->SetPathName(m_folder.Path("s.zsn").c_str(), FALSE);
    m_docs[kindScene]->SetModifiedFlag(FALSE);
    m_app->GetOpenDocuments().NotifyDocumentOpened(m_docs[kindScene]->GetPathName());
    EXPECT_FALSE(m_docs[kindScene]->IsModified());
    m_app->GetOpenDocuments().NotifyDocumentOpened("C:\\p\\a.zcg");
    EXPECT_TRUE(m_docs[kindScene]->IsModified());
}

TEST_F(OpenDocumentsTest, DuringABatchOpenNoticesAreOnlyCollected)
{
    OpenOneOfEach();
    COpenDocumentRegistry& documents = m_app->GetOpenDocuments();
    // The first argument holds notices back, the second chooses whether opened paths are written
    // down meanwhile. With the second FALSE a.zcg is not kept: later just c.zcg is in the list.
    documents.SetBatchOpen(TRUE, FALSE);
    m_app->GetOpenDocuments().NotifyDocumentOpened("C:\\p\\a.zcg");
    m_app->GetOpenDocuments().NotifyDocumentClosed("C:\\p\\b.zcg");
    EXPECT_EQ(KindsThatHeardOpened(), 0);
    EXPECT_TRUE(documents.GetCollectedPaths().empty());
    documents.SetBatchOpen(TRUE, TRUE);
    m_app->GetOpenDocuments().NotifyDocumentOpened("C:\\p\\c.zcg");
    ASSERT_EQ(documents.GetCollectedPaths().size(), 1u);
    EXPECT_STREQ(documents.GetCollectedPaths()[0], "C:\\p\\c.zcg");
    for (CLinkTestDoc* doc : m_docs)
        EXPECT_TRUE(doc->m_closed.empty());
    documents.SetBatchOpen(FALSE, FALSE);
}

TEST_F(OpenDocumentsTest, ClosedAndRenamedNoticesReachEveryDocument)
{
    OpenOneOfEach();
    const std::string path = WriteDoc("c.zcg", "x");
    CDocument* doc = m_manager->OpenDocumentFile(path.c_str());
    ASSERT_NE(doc, nullptr);
    ClearNotices();
    const CString closedPath = doc->GetPathName();
    doc->OnCloseDocument();  // the document base announces its own closing
    for (CLinkTestDoc* other : m_docs) {
        // Unlike the opened notice, closing is told to all kinds, the palette and scene documents
        // included, and exactly once.
        ASSERT_EQ(other->m_closed.size(), 1u);
        EXPECT_STREQ(other->m_closed[0], closedPath);
    }
    m_app->NotifyDocumentRenamed("C:\\p\\a.zcl", "C:\\p\\b.zcl", TRUE);
    for (CLinkTestDoc* other : m_docs)
        EXPECT_EQ(other->m_renamed, 1);
}

TEST_F(OpenDocumentsTest, RenamingTheFirstRelatedFileKeepsItFirst)
{
    OpenOneOfEach();
    m_docs[kindScreen]->SetPathName("C:\\p\\s.zsc", FALSE);
    m_docs[kindScreen]->m_palette = "C:\\p\\pal.zcl";
    m_docs[kindScreen]->m_character = "C:\\p\\chr.zcg";
    m_app->GetOpenDocuments().SetRelatedFileSet("C:\\p\\s.zsc");
    // The set starts with the file itself, followed by its palette and then its character file,
    // and the order counts in the comparison.
    const std::vector<CString> expected = {"C:\\p\\s.zsc", "C:\\p\\pal.zcl", "C:\\p\\chr.zcg"};
    EXPECT_EQ(m_app->GetOpenDocuments().GetRelatedFileSet().GetPaths(), expected);

    // The old name is written in another case, so finding it depends on a comparison that ignores
    // case; IsFirst below takes forward slashes too. The new name must replace the entry in place,
    // at the front.
    m_app->NotifyDocumentRenamed("c:\\P\\S.zsc", "C:\\p\\t.zsc", TRUE);
    CString first;
    EXPECT_TRUE(m_app->GetOpenDocuments().GetRelatedFileSet().GetFirst(first));
    EXPECT_STREQ(first, "C:\\p\\t.zsc");
    EXPECT_TRUE(m_app->GetOpenDocuments().GetRelatedFileSet().IsFirst("c:/p/T.ZSC"));
    EXPECT_TRUE(m_app->GetOpenDocuments().GetRelatedFileSet().Contains("C:\\p\\pal.zcl"));
    m_app->GetOpenDocuments().SetRelatedFileSet(nullptr);
    EXPECT_FALSE(m_app->GetOpenDocuments().GetRelatedFileSet().GetFirst(first));
}

TEST_F(OpenDocumentsTest, RelatedFilesOfAMultiCellComeThroughItsCellDocument)
{
    OpenOneOfEach();
    m_docs[kindCell]->SetPathName(m_folder.Path("o.zce").c_str(), FALSE);
    m_docs[kindCell]->m_palette = "C:\\p\\pal.zcl";
    m_docs[kindCell]->m_character = "C:\\p\\chr.zcg";
    m_docs[kindMultiCell]->SetPathName(m_folder.Path("m.zmc").c_str(), FALSE);
    // The multi-cell document is given a cell and no palette or character of its own, so the last
    // two paths can come only from the open cell document that has this path.
    m_docs[kindMultiCell]->m_cell = m_docs[kindCell]->GetPathName();
    m_app->GetOpenDocuments().SetRelatedFileSet(m_docs[kindMultiCell]->GetPathName());
    const std::vector<CString> expected = {m_docs[kindMultiCell]->GetPathName(),
                                           m_docs[kindCell]->GetPathName(), "C:\\p\\pal.zcl",
                                           "C:\\p\\chr.zcg"};
    EXPECT_EQ(m_app->GetOpenDocuments().GetRelatedFileSet().GetPaths(), expected);
}

TEST_F(OpenDocumentsTest, PaletteRefreshReachesTheUsersOfTheShownPalette)
{
    OpenOneOfEach();
    CLinkTestDoc* otherChr = NewDoc(kindCharacter);
    m_docs[kindPalette]->SetPathName(m_folder.Path("pal.zcl").c_str(), FALSE);
    const CString palette = m_docs[kindPalette]->GetPathName();
    static CDocument* shown = nullptr;
    // shown is static so that the finder can use it without a capture, and a static keeps its
    // value when the test is repeated in one process, so it is set back here.
    shown = nullptr;
    m_app->GetOpenDocuments().SetShownPaletteFinder([](UINT id) { return id == 32802 ? shown : nullptr; });
    m_app->m_frameCreated = TRUE;

    // No palette shown: nothing is refreshed.
    m_docs[kindCharacter]->m_palette = palette;
    // The result is 1 although nothing is refreshed: it tells that the frame is there, as the 0
    // further down with m_frameCreated FALSE shows, and not how many documents were reached.
    EXPECT_EQ(m_app->RefreshPaletteUsers(), 1);
    EXPECT_EQ(m_docs[kindCharacter]->m_refreshed, 0);

    shown = m_docs[kindPalette];
    m_docs[kindScreen]->m_palette = palette;
    m_docs[kindCell]->SetPathName(m_folder.Path("o.zce").c_str(), FALSE);
    m_docs[kindCell]->m_palette = palette;
    // The multi-cell links the cell only, so it is reached through the cell's path, which is why
    // the cell needs one. The sign of it is the hint checked below.
    m_docs[kindMultiCell]->m_cell = m_docs[kindCell]->GetPathName();
    otherChr->m_palette = "C:\\p\\other.zcl";
    ClearNotices();
    EXPECT_EQ(m_app->RefreshPaletteUsers(), 1);
    EXPECT_EQ(m_docs[kindCharacter]->m_refreshed, 1);
    EXPECT_EQ(m_docs[kindScreen]->m_refreshed, 1);
    EXPECT_EQ(m_docs[kindCell]->m_refreshed, 1);
    EXPECT_EQ(otherChr->m_refreshed, 0);
    EXPECT_EQ(m_docs[kindMultiCell]->m_hints, std::vector<LPARAM>{2});
    EXPECT_STREQ(m_app->GetOpenDocuments().GetActivePalettePath(), palette);

    m_app->m_frameCreated = FALSE;
    EXPECT_EQ(m_app->RefreshPaletteUsers(), 0);
    m_app->GetOpenDocuments().SetShownPaletteFinder(nullptr);
}

TEST_F(OpenDocumentsTest, CharacterBroadcastsReachScreensCellsAndTheirMultiCells)
{
    OpenOneOfEach();
    const CString chr = m_folder.Path("chr.zcg").c_str();
    m_docs[kindCharacter]->SetPathName(chr, FALSE);
    CLinkTestDoc* otherScreen = NewDoc(kindScreen);
    otherScreen->m_character = m_folder.Path("else.zcg").c_str();
    m_docs[kindScreen]->m_character = chr;
    m_docs[kindCell]->m_character = chr;
    m_docs[kindCell]->SetPathName(m_folder.Path("o.zce").c_str(), FALSE);
    m_docs[kindMultiCell]->m_cell = m_docs[kindCell]->GetPathName();
    ClearNotices();

    // Each entry packs two 16-bit numbers: 0x00010000 holds 1 in the high half and 0 in the low
    // one, 0xFFFF0001 holds 0xFFFF over 1. The u suffix matters, since 0xFFFF shifted by 16 does
    // not fit a signed int.
    const DWORD pairs[] = {(1u << 16) | 0u, (0xFFFFu << 16) | 1u};
    m_app->GetOpenDocuments().NotifyCharactersRenumbered(chr, pairs, 2);
    EXPECT_EQ(m_docs[kindScreen]->m_renumbered, 1);
    EXPECT_EQ(m_docs[kindCell]->m_renumbered, 1);
    EXPECT_EQ(otherScreen->m_renumbered, 0);
    EXPECT_EQ(m_docs[kindCharacter]->m_renumbered, 0);
    EXPECT_EQ(m_docs[kindScreen]->m_hints, std::vector<LPARAM>{2});
    EXPECT_EQ(m_docs[kindMultiCell]->m_hints, std::vector<LPARAM>{2});

    m_app->GetOpenDocuments().NotifyCharacterNumbersReplaced(chr, 1, 2, 3);
    EXPECT_EQ(m_docs[kindScreen]->m_replaced, 1);
    EXPECT_EQ(m_docs[kindCell]->m_replaced, 1);
    EXPECT_EQ(m_docs[kindCharacter]->m_replaced, 1);  // told too (it ignores it)
    EXPECT_EQ(otherScreen->m_replaced, 0);

    m_app->m_frameCreated = TRUE;
    EXPECT_EQ(m_app->RefreshCharacterUsers(chr), 1);
    EXPECT_EQ(m_docs[kindScreen]->m_refreshed, 1);
    EXPECT_EQ(m_docs[kindCell]->m_refreshed, 1);
    EXPECT_EQ(otherScreen->m_refreshed, 0);
    EXPECT_EQ(m_app->RefreshCharacterUsers(""), 0);
    m_app->m_frameCreated = FALSE;
}

TEST_F(OpenDocumentsTest, PaletteRemapsReachTheDocumentsOfThatPalette)
{
    OpenOneOfEach();
    const CString pal = "C:\\p\\pal.zcl";
    m_docs[kindCharacter]->m_palette = pal;
    m_docs[kindScreen]->m_palette = pal;
    m_docs[kindCell]->m_palette = pal;
    CLinkTestDoc* otherChr = NewDoc(kindCharacter);
    otherChr->m_palette = "C:\\p\\other.zcl";

    // The path differs from pal in case alone and must still match, while otherChr with its other
    // palette is left out.
    m_app->GetOpenDocuments().RemapCharacterDots({1, 0}, "c:\\P\\PAL.ZCL");
    EXPECT_EQ(m_docs[kindCharacter]->m_remapped, 1);
    EXPECT_EQ(otherChr->m_remapped, 0);
    // The three remap calls arrive at different methods of the document, each with its own
    // counter: m_remapped above, m_bitChanged here and m_reordered for the next. RemapPaletteUsers
    // is also checked on the screen and the cell.
    m_app->GetOpenDocuments().RemapCharacterDotsAndFree({1, 0}, {0x00FFFFFF}, pal);
    EXPECT_EQ(m_docs[kindCharacter]->m_bitChanged, 1);
    m_app->GetOpenDocuments().RemapPaletteUsers({1, 0}, pal);
    EXPECT_EQ(m_docs[kindCharacter]->m_reordered, 1);
    EXPECT_EQ(m_docs[kindScreen]->m_reordered, 1);
    EXPECT_EQ(m_docs[kindCell]->m_reordered, 1);
    EXPECT_EQ(otherChr->m_reordered, 0);
    // An empty path means the shown palette; with none shown nobody is remapped.
    m_app->GetOpenDocuments().RemapCharacterDots({1, 0}, "");
    // Still 1 from the first call: the counter runs on through the test, so a second remap would
    // show as 2.
    EXPECT_EQ(m_docs[kindCharacter]->m_remapped, 1);
}

TEST_F(OpenDocumentsTest, EndingSelectionsWritesFloatingSelectionsBack)
{
    OpenOneOfEach();
    m_docs[kindCharacter]->m_floating = true;
    CLinkTestDoc* quiet = NewDoc(kindCharacter);
    quiet->m_hints.clear();
    // EndSelections returns 0 although a selection was ended, so the outcome is read from the
    // documents. The one with a floating selection is ended and gets hint 2, the other character
    // document hears nothing, the cell document gets 13 though m_floating was not set on it, and
    // the palette document gets nothing.
    EXPECT_EQ(m_app->EndSelections(), 0);
    EXPECT_EQ(m_docs[kindCharacter]->m_ended, 1);
    EXPECT_EQ(m_docs[kindCharacter]->m_hints, std::vector<LPARAM>{2});
    EXPECT_EQ(quiet->m_ended, 0);
    EXPECT_TRUE(quiet->m_hints.empty());
    EXPECT_EQ(m_docs[kindCell]->m_hints, std::vector<LPARAM>{13});
    EXPECT_TRUE(m_docs[kindPalette]->m_hints.empty());
}

TEST_F(OpenDocumentsTest, UntitledNumbersKeepRisingUntilAProjectOpens)
{
    ASSERT_TRUE(m_app->GetProject().SetFolder(m_folder.Folder().c_str()));
    const CString folder = ExpandFullPath(m_folder.Folder().c_str());
    CLinkTestDoc* first = NewDoc(kindCharacter);
    CString name = m_app->GetOpenDocuments().MakeUntitledPathName("Character", ".zcg", FALSE);
    EXPECT_STREQ(name, folder + "\\Character0.zcg");
    first->SetPathName(name, FALSE);
    // Closing does not give the number back: the next name is Character1 though Character0 is
    // neither open nor on disk. Asking with .ZCG uses the same counter and still yields a name in
    // .zcg.
    first->OnCloseDocument();
    EXPECT_STREQ(m_app->GetOpenDocuments().MakeUntitledPathName("Character", ".ZCG", FALSE),
                 folder + "\\Character1.zcg");
    // A name on disk is skipped.
    WriteDoc("Character2.zcg", "x");
    EXPECT_STREQ(m_app->GetOpenDocuments().MakeUntitledPathName("Character", ".zcg", FALSE),
                 folder + "\\Character3.zcg");
    m_app->GetOpenDocuments().ResetUntitledCounters();
    EXPECT_STREQ(m_app->GetOpenDocuments().MakeUntitledPathName("Character", ".zcg", FALSE),
                 folder + "\\Character0.zcg");
    // Windows does not remove a folder that is a process's current one, so the earlier folder is
    // made current before the temporary folder is cleaned up.
    SetCurrentDirectoryA(m_cwd);
}

TEST_F(OpenDocumentsTest, PlainNameFirstThenNumbered)
{
    ASSERT_TRUE(m_app->GetProject().SetFolder(m_folder.Folder().c_str()));
    const CString folder = ExpandFullPath(m_folder.Folder().c_str());
    // Folder and extension of the given name are dropped: C:\old\logo.kcg becomes logo, then
    // logo.zcg in the project folder. TRUE asks for the plain name first, and the numbers then
    // begin at 1, not at 0 as they do with FALSE.
    EXPECT_STREQ(m_app->GetOpenDocuments().MakeUntitledPathName("C:\\old\\logo.kcg", ".zcg", TRUE),
                 folder + "\\logo.zcg");
    WriteDoc("logo.zcg", "x");
    EXPECT_STREQ(m_app->GetOpenDocuments().MakeUntitledPathName("C:\\old\\logo.kcg", ".zcg", TRUE),
                 folder + "\\logo1.zcg");
    CLinkTestDoc* open = NewDoc(kindCharacter);
    // No file of this name is on disk, so logo2 shows that names held by open documents count as
    // taken too.
    open->SetPathName(folder + "\\logo1.zcg", FALSE);  // an untitled document holds it
    EXPECT_STREQ(m_app->GetOpenDocuments().MakeUntitledPathName("C:\\old\\logo.kcg", ".zcg", TRUE),
                 folder + "\\logo2.zcg");
    // The new-document folder comes first.
    m_app->GetOpenDocuments().SetNewDocumentFolder("C:\\elsewhere");
    EXPECT_STREQ(m_app->GetOpenDocuments().MakeUntitledPathName("logo", ".zcg", TRUE),
                 "C:\\elsewhere\\logo.zcg");
    m_app->GetOpenDocuments().SetNewDocumentFolder(nullptr);
    SetCurrentDirectoryA(m_cwd);
}

TEST_F(OpenDocumentsTest, LinkedFilesPreferAnUntitledOpenDocumentOfTheProject)
{
    const std::string project = m_folder.Folder() + "\\proj";
    const std::string base = m_folder.Folder() + "\\base";
    CreateDirectoryA(project.c_str(), nullptr);
    CreateDirectoryA(base.c_str(), nullptr);
    ASSERT_TRUE(m_app->GetProject().SetFolder(ExpandFullPath(project.c_str())));
    WriteDoc("base\\pal.zcl", "on disk");
    WriteDoc("proj\\pal.zcl", "on disk too");
    const CString inBase = ExpandFullPath((base + "\\pal.zcl").c_str());
    const CString inProject = ExpandFullPath((project + "\\pal.zcl").c_str());

    EXPECT_STREQ(
        m_app->GetOpenDocuments().ResolveLinkedFilePath("pal.zcl", TRUE, ExpandFullPath(base.c_str()), TRUE),
        inBase);
    CLinkTestDoc* untitled = NewDoc(kindPalette);
    // Setting a path does not turn the document into a saved one: IsNew stays true, and as a new
    // document it draws the link to the project folder, away from the base folder.
    untitled->SetPathName(inProject, FALSE);
    EXPECT_TRUE(untitled->IsNew());
    EXPECT_STREQ(
        m_app->GetOpenDocuments().ResolveLinkedFilePath("pal.zcl", TRUE, ExpandFullPath(base.c_str()), TRUE),
        inProject);
    // Absolute names stay, empty names give empty.
    EXPECT_STREQ(m_app->GetOpenDocuments().ResolveLinkedFilePath("C:\\x\\y.zcl", TRUE, nullptr, TRUE),
                 "C:\\x\\y.zcl");
    EXPECT_TRUE(m_app->GetOpenDocuments().ResolveLinkedFilePath("", TRUE, nullptr, TRUE).IsEmpty());
    // The second argument is a file and only its folder counts: pal.zcl beside base\pal.zcl is
    // that file again, even with the untitled palette open in the project.
    EXPECT_STREQ(m_app->GetOpenDocuments().ResolvePathBesideFile("pal.zcl", inBase), inBase);
    // The lookups find open documents through the same resolution.
    EXPECT_EQ(m_app->GetOpenDocuments().FindPaletteDocument("pal.zcl"), untitled);
    EXPECT_EQ(m_app->GetOpenDocuments().FindDocumentOfKind(kindCharacter, "pal.zcl"), nullptr);

    // The order matters: RemoveDirectoryA takes only empty folders, and none that is the current
    // one.
    DeleteFileA((base + "\\pal.zcl").c_str());
    DeleteFileA((project + "\\pal.zcl").c_str());
    SetCurrentDirectoryA(m_cwd);
    RemoveDirectoryA(base.c_str());
    RemoveDirectoryA(project.c_str());
}

TEST_F(OpenDocumentsTest, DisplayPathsAreRelativeInsideTheProjectOnly)
{
    ASSERT_TRUE(m_app->GetProject().SetFolder(m_folder.Folder().c_str()));
    const CString folder = ExpandFullPath(m_folder.Folder().c_str());
    EXPECT_STREQ(m_app->GetProject().GetDisplayPath(folder + "\\sub\\a.zcg", TRUE), "sub\\a.zcg");
    EXPECT_STREQ(m_app->GetProject().GetDisplayPath("C:\\elsewhere\\a.zcg", TRUE), "C:\\elsewhere\\a.zcg");
    EXPECT_TRUE(m_app->GetProject().GetDisplayPath("", TRUE).IsEmpty());
    EXPECT_TRUE(m_app->GetProject().Contains(folder + "\\a.zcg"));
    // Adding x to the folder name makes a neighbour that begins with the same letters, so a bare
    // prefix comparison would wrongly take it for a part of the project.
    EXPECT_FALSE(m_app->GetProject().Contains(folder + "x\\a.zcg"));
    // An empty folder is refused with FALSE, yet the old project does not stay: the folder becomes
    // empty and a path that lay inside it no longer does.
    EXPECT_FALSE(m_app->GetProject().SetFolder(""));
    EXPECT_TRUE(m_app->GetProject().GetFolder().IsEmpty());
    EXPECT_FALSE(m_app->GetProject().Contains(folder + "\\a.zcg"));
    SetCurrentDirectoryA(m_cwd);
}

TEST_F(OpenDocumentsTest, ClosingByPathAsksFirstAndReferencedFilesMayBeMissing)
{
    const std::string path = WriteDoc("c.zcg", "x");
    CDocument* doc = m_manager->OpenDocumentFile(path.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(m_app->GetOpenDocuments().IsPathOpen(path.c_str()));
    // The upper-case path finds the document all the same. The second call gives FALSE because
    // nothing with that path is open by then.
    EXPECT_TRUE(m_app->GetOpenDocuments().CloseDocumentByPath(CString(path.c_str()).MakeUpper()));
    EXPECT_EQ(CountDocs(kindCharacter), 0);
    EXPECT_FALSE(m_app->GetOpenDocuments().CloseDocumentByPath(path.c_str()));

    EXPECT_EQ(m_app->OpenReferencedFile(m_folder.Path("gone.zcl").c_str(), "Palette"), nullptr);
    EXPECT_EQ(BoxesWithId(IDS_RELATED_FILE_MISSING), 1);
    // While a scene is restored, referenced files are opened by the scene alone.
    m_app->GetOpenDocuments().SetBatchOpen(TRUE, FALSE);
    // The file exists here, so the null result and the count of 0 come from the batch mode and not
    // from a missing file.
    EXPECT_EQ(m_app->OpenReferencedFile(path.c_str(), "Character"), nullptr);
    EXPECT_EQ(CountDocs(kindCharacter), 0);
    m_app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
}

TEST_F(OpenDocumentsTest, PendingReferenceIsTakenOnce)
{
    CString path;
    int number = -1;
    EXPECT_FALSE(m_app->GetOpenDocuments().TakePendingReference(path, number));
    // A take that finds nothing also resets its outputs: number goes from -1 to 0, and path is
    // empty below.
    EXPECT_EQ(number, 0);
    m_app->GetOpenDocuments().SetPendingReference("C:\\p\\a.zce", 7);
    EXPECT_TRUE(m_app->GetOpenDocuments().TakePendingReference(path, number));
    EXPECT_STREQ(path, "C:\\p\\a.zce");
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(m_app->GetOpenDocuments().TakePendingReference(path, number));
    EXPECT_TRUE(path.IsEmpty());
}

TEST_F(OpenDocumentsTest, FramesOfAFileAreFoundAmongTheMainWindowsChildren)
{
    CMDIFrameWnd* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "Main"));
    main->ShowWindow(SW_SHOW);
    m_app->m_pMainWnd = main;
    // Gives the documents a frame class that the class filter of ActivateFrameOf can match later.
    // It is set before the files are opened, since opening them makes the frames.
    m_templates[kindCharacter]->SetFrameClass(RUNTIME_CLASS(CMDIChildWnd));
    const std::string a = WriteDoc("a.zcg", "a");
    const std::string b = WriteDoc("b.zcg", "b");
    CLinkTestDoc* docA = static_cast<CLinkTestDoc*>(m_manager->OpenDocumentFile(a.c_str()));
    CLinkTestDoc* docB = static_cast<CLinkTestDoc*>(m_manager->OpenDocumentFile(b.c_str()));
    ASSERT_NE(docA, nullptr);
    ASSERT_NE(docB, nullptr);
    CMDIChildWnd* frameA = main->MDIGetActive();
    ASSERT_NE(frameA, nullptr);
    EXPECT_EQ(m_app->GetActiveDocument(), docB);

    POSITION pos = docA->GetFirstViewPosition();
    CFrameWnd* childA = docA->GetNextView(pos)->GetParentFrame();
    childA->ShowWindow(SW_MINIMIZE);
    // The file is open, but its frame is of another class, so the filter turns it down.
    EXPECT_FALSE(m_app->ActivateFrameOf(a.c_str(), RUNTIME_CLASS(CAltChildForTest)));
    // With the right class the path matches even in capitals, and activating both switches the MDI
    // child and undoes the minimising.
    EXPECT_TRUE(m_app->ActivateFrameOf(CString(a.c_str()).MakeUpper(), RUNTIME_CLASS(CMDIChildWnd)));
    EXPECT_EQ(main->MDIGetActive(), childA);
    EXPECT_FALSE(childA->IsIconic());
    EXPECT_EQ(m_app->GetActiveDocument(), docA);
    EXPECT_FALSE(m_app->ActivateFrameOf(m_folder.Path("c.zcg").c_str(), nullptr));

    // The tool of the active editor: the character editor turns Pattern Fill into Select.
    m_app->m_frameCreated = TRUE;
    m_app->m_tool = ID_TOOL_PATTERN_FILL;
    EXPECT_EQ(m_app->GetEffectiveTool(), ID_TOOL_SELECT);
    m_app->m_tool = ID_TOOL_ROTATE;
    EXPECT_EQ(m_app->GetEffectiveTool(), ID_TOOL_ROTATE);
    m_app->m_frameCreated = FALSE;
    // Without a created frame there is no effective tool, whatever m_tool holds.
    EXPECT_EQ(m_app->GetEffectiveTool(), 0);

    // The qualified name calls this class's own version directly, past an override. The documents
    // go before main, because their frames are its children.
    m_manager->CDocManager::CloseAllDocuments(TRUE);
    main->DestroyWindow();  // the main window's end posts the program's quit message
    m_app->m_pMainWnd = nullptr;
    DropQuitMessages();  // left queued, it would end the next test's modal loop at once
}

// MapEffectiveTool works on its arguments alone, so no application is needed. For a screen the
// floating flag decides on ID_TOOL_COLOR_PALETTE: kept while false, turned into Select while true.
// The palette kind and kindNone give 0 and not Select.
TEST(OpenDocumentsToolTest, EachEditorKeepsOnlyTheToolsItOffers)
{
    const struct {
        DocKind kind;
        bool floating;
        int tool;
        int effective;
    } cases[] = {
        {kindCharacter, false, ID_TOOL_PATTERN_FILL, ID_TOOL_SELECT},
        {kindCharacter, false, ID_TOOL_ROTATE, ID_TOOL_ROTATE},
        {kindCharacter, true, ID_TOOL_ROTATE, ID_TOOL_ROTATE},
        {kindCharacter, true, ID_TOOL_COLOR_PALETTE, ID_TOOL_SELECT},
        {kindCharacter, true, ID_TOOL_REARRANGE, ID_TOOL_REARRANGE},
        {kindScreen, true, ID_TOOL_HAND, ID_TOOL_HAND},
        {kindScreen, true, ID_TOOL_COLOR_PALETTE, ID_TOOL_SELECT},
        {kindScreen, false, ID_TOOL_COLOR_PALETTE, ID_TOOL_COLOR_PALETTE},
        {kindScreen, false, ID_TOOL_ROTATE, ID_TOOL_SELECT},
        {kindCell, false, ID_TOOL_COLOR_PALETTE, ID_TOOL_COLOR_PALETTE},
        {kindCell, false, ID_TOOL_PATTERN_FILL, ID_TOOL_SELECT},
        {kindMultiCell, false, ID_TOOL_COLOR_PALETTE, ID_TOOL_SELECT},
        {kindMultiCell, false, ID_TOOL_ZOOM, ID_TOOL_ZOOM},
        {kindPalette, false, ID_TOOL_ZOOM, 0},
        {kindNone, false, ID_TOOL_ZOOM, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapEffectiveTool(c.tool, c.kind, c.floating), c.effective) << c.kind << " " << c.tool;
}

TEST_F(OpenDocumentsTest, PatternPensKeepTheLastPatternForOtherIds)
{
    // For a one-bit bitmap each WORD is one row, padded to 16 bits, and eight pixels use just its
    // first byte. 0x55 and 0xAA are opposite bit patterns, 01010101 and 10101010, so the rows form
    // a checkerboard.
    const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    for (CBitmap& bitmap : m_app->m_patternPenBitmaps)
        ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 1, rows));
    ASSERT_TRUE(m_app->m_patternBrushBitmaps[1].CreateBitmap(8, 8, 1, 1, rows));
    const struct {
        UINT id;
        int bitmap;
        DWORD width;
    } cases[] = {{498, 2, 3}, {777, 2, 1}, {130, 0, 1}, {131, 1, 1}, {0, 1, 1}};
    for (const auto& c : cases) {
        std::unique_ptr<CPen> pen(m_app->CreatePatternPen(c.id));
        ASSERT_NE(pen, nullptr) << c.id;
        EXTLOGPEN info = {};
        ASSERT_GT(GetObjectA((HPEN)*pen, sizeof(info), &info), 0) << c.id;
        EXPECT_EQ(info.elpWidth, c.width) << c.id;
        EXPECT_EQ(info.elpBrushStyle, (UINT)BS_PATTERN) << c.id;
        // The mask leaves just the type bits, geometric or cosmetic; a cosmetic pen could be
        // neither wider than one pixel nor patterned.
        EXPECT_EQ(info.elpPenStyle & PS_TYPE_MASK, (DWORD)PS_GEOMETRIC) << c.id;
    }
    std::unique_ptr<CBrush> brush(m_app->CreatePatternBrush(1));
    EXPECT_NE(brush, nullptr);
    EXPECT_EQ(m_app->CreatePatternBrush(2), nullptr);
}

// A window that records the notices it hears.
class CNoticeRecorder : public IDocumentNoticeListener
{
public:
    // One list serves all four notices, so the order among them is recorded too; the paths are
    // copied into strings.
    std::vector<std::string> m_heard;
    void OnDocumentOpened(const char* path) override { m_heard.push_back(std::string("open ") + path); }
    void OnDocumentClosed(const char* path) override { m_heard.push_back(std::string("close ") + path); }
    void OnDocumentRenamed(const char* a, const char* b) override
    {
        m_heard.push_back(std::string("rename ") + a + " " + b);
    }
    void OnSceneChanged() override { m_heard.push_back("scene"); }
};

TEST_F(OpenDocumentsTest, ListenersHearEveryNoticeAndSceneChangesDropEveryLink)
{
    OpenOneOfEach();
    CNoticeRecorder recorder;
    m_app->GetOpenDocuments().AddNoticeListener(&recorder);
    m_app->GetOpenDocuments().AddNoticeListener(&recorder);  // once only
    m_app->GetOpenDocuments().NotifyDocumentOpened("C:\\p\\a.zsc");
    m_app->GetOpenDocuments().NotifyDocumentClosed("C:\\p\\a.zsc");
    m_app->GetOpenDocuments().NotifyDocumentClosed("");  // nothing
    m_app->NotifyDocumentRenamed("C:\\p\\a.zsc", "C:\\p\\b.zsc", FALSE);
    for (CLinkTestDoc* doc : m_docs)
        doc->m_links = 0;
    m_app->GetOpenDocuments().RefreshAfterSceneChange();
    for (CLinkTestDoc* doc : m_docs)
        EXPECT_EQ(doc->m_links, 1);
    // The registry was given a pointer to a local object, so it has to be taken out before the
    // test returns; c.zsc missing from the expected list proves the removal.
    m_app->GetOpenDocuments().RemoveNoticeListener(&recorder);
    m_app->GetOpenDocuments().NotifyDocumentOpened("C:\\p\\c.zsc");
    const std::vector<std::string> expected = {"open C:\\p\\a.zsc", "close C:\\p\\a.zsc",
                                               "rename C:\\p\\a.zsc C:\\p\\b.zsc", "scene"};
    EXPECT_EQ(recorder.m_heard, expected);
}

}  // namespace
