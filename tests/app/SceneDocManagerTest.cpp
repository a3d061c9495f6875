// The document manager with real templates and documents: opening by extension,
// activating an open file, in-house files, imports, the scene and project rules, unknown
// files, File > New, saving and closing everything, and the shell registration.
#include "tests/app/OpenDocumentsTestSupport.h"

#include "app/TessarinApp.h"
#include "framework/PropertyList.h"
#include "graphics/PathFunctions.h"
#include "platform/Archive.h"
#include "platform/CommonDialogs.h"
#include "platform/File.h"
#include "res/resource.h"

namespace {

// Adds nothing to the shared fixture; the name of its own keeps these tests together as one suite.
class SceneDocManagerTest : public OpenDocumentsFixture
{};

// Gives a test path the full form, so that it can be compared with the paths that documents and
// the project hold.
CString Path(const std::string& path) { return ExpandFullPath(path.c_str()); }

// A scene file the scene reader takes, as the program writes it: the layout's header line and
// an empty layout list (a scene is read before the open work is closed for it).
std::string WriteSceneFile(const std::string& path)
{
    CFile file;
    // The path is returned even if the file cannot be created; the failure then shows in the test
    // that opens the scene.
    if (file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) {
        CArchive archive(&file, CArchive::store);
        archive.WriteString(CTessarinApp::SceneLayoutHeader);
        archive.WriteString("\n");
        CPropertyList layout;
        layout.Serialize(archive);
        // Close writes out what the archive still buffers, which has to happen while the file is
        // open; the file itself is closed by its destructor on return.
        archive.Close();
    }
    return path;
}

TEST_F(SceneDocManagerTest, FilesOpenIntoTheTemplateOfTheirExtension)
{
    const struct {
        const char* name;
        DocKind kind;
    } cases[] = {{"p.zcl", kindPalette}, {"c.zcg", kindCharacter}, {"s.zsc", kindScreen},
                 {"o.zce", kindCell},    {"m.zmc", kindMultiCell}, {"v.zpv", kindPreview}};
    for (const auto& c : cases) {
        // The name doubles as the body, so the check of m_body below shows that each document read
        // its own file.
        const std::string path = WriteDoc(c.name, c.name);
        CDocument* doc = m_manager->OpenDocumentFile(path.c_str());
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(doc->GetDocTemplate(), m_templates[c.kind]) << c.name;
        EXPECT_STREQ(static_cast<CLinkTestDoc*>(doc)->m_body, c.name);
    }
    EXPECT_EQ(m_manager->m_paletteUpdates, 1);  // the palette windows learn of the .zcl
}

TEST_F(SceneDocManagerTest, AnOpenFileIsActivatedNotOpenedAgain)
{
    const std::string path = WriteDoc("c.zcg", "one");
    CDocument* first = m_manager->OpenDocumentFile(path.c_str());
    ASSERT_NE(first, nullptr);
    CLinkTestDoc* cell = NewDoc(kindCell);
    // The cell document is the witness here: m_opened collects the openings announced to it. It is
    // emptied after the set-up so that only the second open of the file could put something in.
    cell->m_opened.clear();
    CString upper(path.c_str());
    upper.MakeUpper();
    // The upper-case path must find the document opened under the original spelling, so the same
    // pointer comes back and the count stays at 1.
    EXPECT_EQ(m_manager->OpenDocumentFile(upper), first);
    EXPECT_EQ(CountDocs(kindCharacter), 1);
    EXPECT_TRUE(cell->m_opened.empty());  // activating is no new opening
}

TEST_F(SceneDocManagerTest, AnInHouseFileWithItsConvertedFileOpensTheConvertedOne)
{
    const std::string vcg = WriteDoc("a.vcg", "in-house");
    const std::string zcg = WriteDoc("a.zcg", "native");
    CLinkTestDoc* doc = static_cast<CLinkTestDoc*>(m_manager->OpenDocumentFile(vcg.c_str()));
    ASSERT_NE(doc, nullptr);
    // The two files differ in their body, which tells which of them was read.
    EXPECT_STREQ(doc->m_body, "native");
    EXPECT_TRUE(PathsEqual(doc->GetPathName(), Path(zcg)));
    EXPECT_EQ(BoxesWithId(IDS_FOUND_CONVERTED_FILE), 1);
    // The converted file is already there, so nothing is written and the resave message, shown
    // when an in-house file stands alone, stays away.
    EXPECT_EQ(BoxesWithId(IDS_FORMAT_CHANGE_RESAVE), 0);
}

TEST_F(SceneDocManagerTest, AnInHouseFileIsSavedAgainUnderTheNativeExtension)
{
    const std::string vsc = WriteDoc("a.vsc", "screen");
    CLinkTestDoc* doc = static_cast<CLinkTestDoc*>(m_manager->OpenDocumentFile(vsc.c_str()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(BoxesWithId(IDS_FORMAT_CHANGE_RESAVE), 1);
    EXPECT_TRUE(FileExists(m_folder.Path("a.zsc")));
    EXPECT_TRUE(PathsEqual(doc->GetPathName(), Path(m_folder.Path("a.zsc"))));
    const std::vector<BYTE> saved = ReadBytes(m_folder.Path("a.zsc"));
    // Looks for the body in the bytes of the new file, so that the document is known to have been
    // written there and not just renamed.
    EXPECT_NE(std::string(saved.begin(), saved.end()).find("B=screen"), std::string::npos);
}

TEST_F(SceneDocManagerTest, AnInHousePaletteSavedAgainIsShownInThePaletteWindowsUnderItsNewName)
{
    const std::string vcl = WriteDoc("a.vcl", "palette");
    // Opening and saving again are one step for the palette windows: the document gets its .zcl
    // name within this call, and a single update is counted for both.
    CDocument* doc = m_manager->OpenDocumentFile(vcl.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(PathsEqual(doc->GetPathName(), Path(m_folder.Path("a.zcl"))));
    // The windows refresh the entry once the document has its native name.
    EXPECT_EQ(m_manager->m_paletteUpdates, 1);
}

TEST_F(SceneDocManagerTest, PreviousGenerationFilesAreImportedIntoNewDocuments)
{
    const std::string kcg = m_folder.Write("old.kcg", {'o', 'l', 'd'});
    CLinkTestDoc* doc = static_cast<CLinkTestDoc*>(m_manager->OpenDocumentFile(kcg.c_str()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocTemplate(), m_templates[kindCharacter]);
    // The import takes the raw bytes of the file, here "old", as the body of the test document.
    EXPECT_STREQ(doc->m_body, "old");
    // An imported document counts as new and does not take over the .kcg path, unlike an in-house
    // file, which is saved under its native name at once.
    EXPECT_TRUE(doc->IsNew());
    EXPECT_NE(doc->GetFirstViewPosition(), nullptr);  // shown in its own frame

    // A failed import leaves no document behind.
    const std::string bad = m_folder.Write("bad.kob", {'f', 'a', 'i', 'l'});
    EXPECT_EQ(m_manager->OpenDocumentFile(bad.c_str()), nullptr);
    // The import needs a document to read into, so the count shows that the one made for the
    // failed attempt was closed again.
    EXPECT_EQ(CountDocs(kindCell), 0);
}

TEST_F(SceneDocManagerTest, FilesNoTemplateTakesAreReportedByWhetherTheyExist)
{
    const std::string noExt = m_folder.Write("plain", {'x'});
    EXPECT_EQ(m_manager->OpenDocumentFile(noExt.c_str()), nullptr);
    // The file exists but has no extension, so its type is the complaint; for a path that does not
    // exist, the next case, it is the path.
    EXPECT_EQ(BoxesWithId(IDS_UNKNOWN_FILE_TYPE), 1);
    EXPECT_EQ(m_manager->OpenDocumentFile(m_folder.Path("missing").c_str()), nullptr);
    EXPECT_EQ(BoxesWithId(IDS_PATH_NOT_FOUND), 1);
    // A known extension does not help a missing file. The count below covers all kinds, so a
    // document left over from the failed load would show up.
    EXPECT_EQ(m_manager->OpenDocumentFile(m_folder.Path("missing.zcg").c_str()), nullptr);
    EXPECT_EQ(m_manager->GetOpenDocumentCount(), 0);
}

TEST_F(SceneDocManagerTest, ASceneWithoutProjectAsksForOneUntilChosenOrCancelled)
{
    // Its presence makes this folder the one proposed for the project, which the check of
    // m_proposals relies on.
    WriteBytes(m_folder.Path("workset.ini"), {'x'});
    const std::string scene = WriteSceneFile(m_folder.Path("s.zsn"));
    // Cancelled: nothing opens.
    EXPECT_EQ(m_manager->OpenDocumentFile(scene.c_str()), nullptr);
    EXPECT_EQ(BoxesWithId(IDS_PROJECT_FIRST), 1);
    ASSERT_EQ(m_manager->m_proposals.size(), 1u);
    EXPECT_TRUE(PathsEqual(m_manager->m_proposals[0], Path(m_folder.Folder())));
    EXPECT_EQ(CountDocs(kindScene), 0);

    // Chosen: the scene opens in the project.
    m_manager->m_projectChoices = {Path(m_folder.Folder())};
    CDocument* doc = m_manager->OpenDocumentFile(scene.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocTemplate(), m_templates[kindScene]);
    // Boxes add up over the whole test, so 2 means one more message since the first attempt.
    EXPECT_EQ(BoxesWithId(IDS_PROJECT_FIRST), 2);
    // Open already: the same document comes back.
    EXPECT_EQ(m_manager->OpenDocumentFile(scene.c_str()), doc);
}

TEST_F(SceneDocManagerTest, OnlyScenesInsideTheProjectFolderOpen)
{
    const std::string inside = m_folder.Folder() + "\\proj";
    const std::string sibling = m_folder.Folder() + "\\proj2";
    CreateDirectoryA(inside.c_str(), nullptr);
    CreateDirectoryA(sibling.c_str(), nullptr);
    // The two scenes outside need no real layout, as the folder rule turns them away before their
    // content matters. The one inside is read and is therefore written by WriteSceneFile.
    const std::string outsideScene = WriteDoc("out.zsn", "s");
    const std::string siblingScene = WriteDoc("proj2\\s.zsn", "s");
    // With a project set, no question for one comes up; the scene's folder is compared with the
    // project's instead.
    ASSERT_TRUE(m_app->GetProject().SetFolder(Path(inside)));

    EXPECT_EQ(m_manager->OpenDocumentFile(outsideScene.c_str()), nullptr);
    EXPECT_EQ(BoxesWithId(IDS_EXTERNAL_SCENE), 1);
    // A folder whose name only begins like the project's is outside it too.
    EXPECT_EQ(m_manager->OpenDocumentFile(siblingScene.c_str()), nullptr);
    EXPECT_EQ(BoxesWithId(IDS_EXTERNAL_SCENE), 2);
    EXPECT_EQ(CountDocs(kindScene), 0);

    const std::string insideScene = WriteSceneFile(m_folder.Path("proj\\in.zsn"));
    EXPECT_NE(m_manager->OpenDocumentFile(insideScene.c_str()), nullptr);
    DeleteFileA(siblingScene.c_str());
    // Windows does not remove a folder that is a process's current directory, so the process must
    // not be left inside the temporary folder when that is cleaned up.
    SetCurrentDirectoryA(m_cwd);
}

TEST_F(SceneDocManagerTest, NewDocumentsByExtensionAndByTheNewFileDialog)
{
    CDocument* preview = m_manager->NewDocumentByExtension(".ZPV");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetDocTemplate(), m_templates[kindPreview]);
    EXPECT_EQ(m_manager->NewDocumentByExtension(".xyz"), nullptr);

    // m_newChoice stands for the answer of the New File dialog: a template, or null for Cancel.
    m_manager->m_newChoice = m_templates[kindPalette];
    m_manager->OnFileNew();
    EXPECT_EQ(CountDocs(kindPalette), 1);
    m_manager->m_newChoice = nullptr;  // Cancel
    m_manager->OnFileNew();
    EXPECT_EQ(CountDocs(kindPalette), 1);
    // One entry for each document created, in order: the preview by its extension, then the
    // palette by the dialog. The unknown extension and the cancelled dialog add none.
    const std::vector<int> shown = {kindPreview, kindPalette};
    EXPECT_EQ(m_manager->m_shownWindows, shown);
}

TEST_F(SceneDocManagerTest, SaveAllShareTheModeAndStopAtTheFirstRefusal)
{
    CLinkTestDoc* scene = NewDoc(kindScene);  // first: a new scene asks the others itself
    CLinkTestDoc* a = NewDoc(kindCharacter);
    CLinkTestDoc* b = NewDoc(kindScreen);
    CLinkTestDoc* c = NewDoc(kindCell);
    // When asked, a changes the mode that the documents share from 0 to 1. It has still been asked
    // with 0 itself, while b and c, asked after it, get 1.
    a->m_setModeTo = 1;  // the first answer is Save All
    EXPECT_TRUE(m_manager->SaveAllWithMode(0));
    EXPECT_EQ(a->m_modes, std::vector<int>{0});
    EXPECT_EQ(b->m_modes, std::vector<int>{1});
    EXPECT_EQ(c->m_modes, std::vector<int>{1});
    EXPECT_TRUE(scene->m_modes.empty());  // the scene is never asked here

    b->m_saveAnswer = FALSE;  // Cancel
    // Stops a from changing the mode, so the second round differs from the first only by the
    // refusal of b.
    a->m_setModeTo = -1;
    EXPECT_FALSE(m_manager->SaveAllWithMode(0));
    // The one entry dates from the first round: after b refused, c was not asked again.
    EXPECT_EQ(c->m_modes.size(), 1u);
}

TEST_F(SceneDocManagerTest, ModifiedOrNeverSavedDocumentsOfTheEditorsCount)
{
    CLinkTestDoc* scene = NewDoc(kindScene);
    // The scene is the only document so far and is modified, so a false answer can only mean that
    // scenes are left out.
    scene->SetModifiedFlag(TRUE);
    EXPECT_FALSE(m_manager->IsAnyDocumentModified());  // the scene does not count

    const std::string path = WriteDoc("c.zcg", "x");
    CDocument* doc = m_manager->OpenDocumentFile(path.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(m_manager->IsAnyDocumentModified());
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(m_manager->IsAnyDocumentModified());
    // Clearing reaches further than the question does: the scene's flag goes too, although
    // IsAnyDocumentModified ignores scenes.
    m_manager->ClearAllModifiedFlags();
    EXPECT_FALSE(m_manager->IsAnyDocumentModified());
    EXPECT_FALSE(scene->IsModified());
    // The test sets no modified flag on this one; having no file yet is enough to count.
    NewDoc(kindPalette);  // never saved
    EXPECT_TRUE(m_manager->IsAnyDocumentModified());
}

TEST_F(SceneDocManagerTest, CloseAllWithoutSceneClosesTheEditorsDocuments)
{
    NewDoc(kindCharacter);
    NewDoc(kindPalette);
    m_manager->CloseAllDocuments(FALSE);
    EXPECT_EQ(m_manager->GetOpenDocumentCount(), 0);

    // With a scene open, the scene closes (a scene closes its documents itself).
    NewDoc(kindScene);
    NewDoc(kindCell);
    m_manager->CloseAllDocuments(FALSE);
    EXPECT_EQ(CountDocs(kindScene), 0);
}

TEST_F(SceneDocManagerTest, WithASceneOpenItsQuestionDecidesAlone)
{
    NewDoc(kindScene);  // unmodified: nothing to ask
    CLinkTestDoc* doc = NewDoc(kindCharacter);
    doc->SetModifiedFlag(TRUE);
    // This document would refuse if it were asked, so the TRUE below is only possible when the
    // scene alone is asked.
    doc->m_saveAnswer = FALSE;
    EXPECT_TRUE(m_manager->SaveAllModified());
    EXPECT_TRUE(doc->m_modes.empty());
    // Closes just the scene, through its template; the modified character document stays open for
    // the second question.
    m_templates[kindScene]->CloseAllDocuments(FALSE);
    EXPECT_FALSE(m_manager->SaveAllModified());  // no scene: every document is asked
    EXPECT_EQ(doc->m_modes.size(), 1u);
}

// Keys under the classes root removed again after the test when it made them.
class ClassesRootCleanup
{
public:
    // Notes which keys exist before the test touches them, so it has to be constructed ahead of
    // the first key the test creates or registers. Opening a key for reading does not create it.
    explicit ClassesRootCleanup(std::vector<std::string> keys) : m_keys(std::move(keys))
    {
        for (const std::string& key : m_keys) {
            HKEY handle = nullptr;
            const bool existed =
                RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) == ERROR_SUCCESS;
            if (existed)
                RegCloseKey(handle);
            m_existed.push_back(existed);
        }
    }
    ~ClassesRootCleanup()
    {
        for (size_t i = 0; i < m_keys.size(); ++i) {
            // A key that was there before is kept, as deleting it would take away registrations
            // that do not come from the test.
            if (!m_existed[i]) {
                // RegDeleteKeyA refuses a key that still has sub-keys, so the tree goes first.
                // Results are ignored: for a key the test never made, both calls simply fail.
                RegDeleteTreeA(HKEY_CLASSES_ROOT, m_keys[i].c_str());
                RegDeleteKeyA(HKEY_CLASSES_ROOT, m_keys[i].c_str());
            }
        }
    }

private:
    std::vector<std::string> m_keys;
    // Runs parallel to m_keys: entry i tells whether key i existed at construction.
    std::vector<bool> m_existed;
};

// Reads the default value of a key, the one the shell uses for a type's name or icon. A key that
// cannot be read gives "<missing>", which equals none of the expected texts and shows up in the
// failure message.
std::string ReadClassesRoot(const std::string& key)
{
    char value[1024] = {};
    LONG size = sizeof(value);
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS)
        return "<missing>";
    return value;
}

// Asks for the key itself, whatever values it has, which suits keys such as ShellNew whose mere
// presence matters.
bool ClassesRootKeyExists(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

TEST_F(SceneDocManagerTest, ShellRegistrationWritesTypesIconsAndRemovesShellNew)
{
    std::vector<std::string> keys = {".vcl", ".vcg", ".vob", ".vsc", ".zob", ".zcl",
                                     ".zcg", ".zce", ".zsc", ".zpv", ".zsn", ".zmc"};
    for (const char* id : {"ZCL", "ZCG", "ZSC", "ZCE", "ZMC", "ZPV", "ZSN"})
        keys.push_back(std::string("Tessarin.") + id);
    // Must stand before the ShellNew keys are created below; otherwise .vcg and .zcg would count
    // as existing and stay in the registry after the test.
    ClassesRootCleanup cleanup(keys);

    // The same ids in the same order as in the test of the icon numbering, so the positions
    // expected further down follow from their ascending order.
    for (UINT id : {129u, 130u, 131u, 151u, 295u, 181u, 292u, 128u, 293u})
        m_manager->RegisterTemplateIcon(id);
    HKEY key = nullptr;
    // RegCreateKeyExA also creates missing parents, so .vcg itself comes into being here, which
    // the later check that only its sub-key goes depends on.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ".vcg\\ShellNew", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ".zcg\\ShellNew", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);

    m_manager->RegisterShellFileTypes(TRUE);

    EXPECT_EQ(ReadClassesRoot("Tessarin.ZCG"), "Tessarin ZCG");
    // The extension's default value names the type's key, and that key's default value is the
    // readable name, with a space in place of the dot.
    EXPECT_EQ(ReadClassesRoot(".zcg"), "Tessarin.ZCG");
    EXPECT_EQ(ReadClassesRoot(".zmc"), "Tessarin.ZMC");
    EXPECT_FALSE(ClassesRootKeyExists(".vcg\\ShellNew"));
    EXPECT_FALSE(ClassesRootKeyExists(".zcg\\ShellNew"));
    EXPECT_TRUE(ClassesRootKeyExists(".vcg"));  // only the sub-key goes
    EXPECT_FALSE(ClassesRootKeyExists(".zsn\\ShellNew"));
    EXPECT_FALSE(ClassesRootKeyExists(".vob"));  // never created

    // The icon of each type: the program file and the type's position among the icons,
    // or 0 while the program has no icon there.
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    // With index -1 and no arrays to fill, ExtractIconExA returns the number of icons in the file
    // instead of extracting any.
    const int iconCount = (int)(UINT_PTR)ExtractIconExA(module, -1, nullptr, nullptr, 0);
    const struct {
        const char* id;
        int index;
    } icons[] = {{"ZCL", 1}, {"ZCG", 2}, {"ZSC", 3}, {"ZCE", 4}, {"ZMC", 8}, {"ZPV", 5}, {"ZSN", 6}};
    for (const auto& icon : icons) {
        const std::string text = ReadClassesRoot(std::string("Tessarin.") + icon.id + "\\DefaultIcon");
        // In a program with five icons, ZCE at 4 keeps ",4", while ZMC at 8 lies past the end and
        // gets ",0".
        const std::string suffix = "," + std::to_string(icon.index < iconCount ? icon.index : 0);
        // The sizes are unsigned, so with a text shorter than the suffix the subtraction below
        // would wrap round and substr would throw.
        ASSERT_GT(text.size(), suffix.size()) << icon.id;
        EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix) << icon.id;
    }
    EXPECT_FALSE(ClassesRootKeyExists("Tessarin.ZCG\\shell\\print"));  // no compatibility entries
}

TEST_F(SceneDocManagerTest, ShellRegistrationRewritesOnlyValuesThatDiffer)
{
    ClassesRootCleanup cleanup({".zcg", "Tessarin.ZCG", ".zcl", "Tessarin.ZCL", ".zsc", "Tessarin.ZSC",
                                ".zce", "Tessarin.ZCE", ".zmc", "Tessarin.ZMC", ".zpv", "Tessarin.ZPV",
                                ".zsn", "Tessarin.ZSN"});
    for (UINT id : {129u, 130u, 131u, 151u, 295u, 181u, 292u, 128u, 293u})
        m_manager->RegisterTemplateIcon(id);
    // The first registration brings every value to its right state, so what the second one does
    // can be watched on its own.
    m_manager->RegisterShellFileTypes(FALSE);
    const std::string icon = ReadClassesRoot("Tessarin.ZCG\\DefaultIcon");

    // A second start finds every value right and writes none: the icon is written once
    // with the manager's numbering, never first with another one.
    HKEY key = nullptr;
    // KEY_NOTIFY is the right that RegNotifyChangeKeyValue needs on the key.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Tessarin.ZCG", 0, KEY_NOTIFY | KEY_READ, &key),
              ERROR_SUCCESS);
    HANDLE changed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Watches the key with everything below it, DefaultIcon included, for values written and
    // sub-keys added or removed. The last argument makes the call return at once and report
    // through the event, so it has to come before the registration it observes.
    ASSERT_EQ(RegNotifyChangeKeyValue(key, TRUE, REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_NAME, changed,
                                      TRUE),
              ERROR_SUCCESS);
    m_manager->RegisterShellFileTypes(FALSE);
    // A timeout is the good result: no write was reported within 200 milliseconds. Only the tree
    // of Tessarin.ZCG is watched, which stands here for the other types.
    EXPECT_EQ(WaitForSingleObject(changed, 200), (DWORD)WAIT_TIMEOUT);

    // A value changed by someone else is put right.
    HKEY iconKey = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Tessarin.ZCG\\DefaultIcon", 0, KEY_SET_VALUE, &iconKey),
              ERROR_SUCCESS);
    // The length of a REG_SZ value includes the closing zero: 11 characters of "other.exe,9" and
    // one more make 12.
    RegSetValueExA(iconKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("other.exe,9"), 12);
    RegCloseKey(iconKey);
    m_manager->RegisterShellFileTypes(FALSE);
    EXPECT_EQ(ReadClassesRoot("Tessarin.ZCG\\DefaultIcon"), icon);
    CloseHandle(changed);
    RegCloseKey(key);
}

TEST_F(SceneDocManagerTest, FileOpenUsesTheEditorsFilterInTheProjectFolder)
{
    ASSERT_TRUE(m_app->GetProject().SetFolder(ExpandFullPath(m_folder.Folder().c_str())));
    const std::string path = WriteDoc("c.zcg", "x");
    CString filter, initialDir;
    DWORD flags = 0;
    // The hook takes the place of the dialog: it notes how the dialog was set up, picks the file
    // and answers OK, so no window waits for a user.
    FileDialogHook previous = SetFileDialogHook([&](CFileDialog& dialog) -> INT_PTR {
        filter = dialog.GetFilterText();
        // The folder pointer of the dialog may be null; an empty text then fails the comparison
        // below in an orderly way.
        initialDir = dialog.m_ofn.lpstrInitialDir != nullptr ? dialog.m_ofn.lpstrInitialDir : "";
        flags = dialog.m_ofn.Flags;
        dialog.SetResultPath(path.c_str());
        return IDOK;
    });
    m_manager->OnFileOpen();
    // The hook refers to local variables of this test, so it must not stay installed after they
    // are gone.
    SetFileDialogHook(previous);
    EXPECT_STREQ(filter, LoadText(IDS_OPEN_FILTER));
    EXPECT_TRUE(PathsEqual(initialDir, m_app->GetProject().GetFolder()));
    EXPECT_NE(flags & OFN_CREATEPROMPT, 0u);
    EXPECT_NE(flags & OFN_HIDEREADONLY, 0u);
    EXPECT_EQ(CountDocs(kindCharacter), 1);
    SetCurrentDirectoryA(m_cwd);
}

TEST_F(SceneDocManagerTest, NewFileInAFolderPresetsTheFolderOnlyMeanwhile)
{
    m_manager->m_newChoice = m_templates[kindCharacter];
    m_manager->NewFileInFolder("C:\\chosen");
    // The folder is noted while the document is being created. Afterwards it is empty again, so a
    // later File > New does not inherit it.
    EXPECT_STREQ(m_manager->m_folderAtNew, "C:\\chosen");
    EXPECT_TRUE(m_app->GetOpenDocuments().GetNewDocumentFolder().IsEmpty());
    EXPECT_EQ(CountDocs(kindCharacter), 1);
}

TEST_F(SceneDocManagerTest, ABatchOpenLeavesThePaletteWindowsAlone)
{
    const std::string path = WriteDoc("p.zcl", "x");
    // The flag belongs to the application's open documents, not to a single call, so the test
    // turns it off again at its end.
    m_app->GetOpenDocuments().SetBatchOpen(TRUE, FALSE);
    EXPECT_NE(m_manager->OpenDocumentFile(path.c_str()), nullptr);
    // The same kind of file counts one update when opened on its own; in a batch the document
    // opens but the windows are not told.
    EXPECT_EQ(m_manager->m_paletteUpdates, 0);
    m_app->GetOpenDocuments().SetBatchOpen(FALSE, FALSE);
}

TEST_F(SceneDocManagerTest, BmpImagesAreImportedAfterTheirCheckAndOptionsWithoutAnnouncement)
{
    CLinkTestDoc* cell = NewDoc(kindCell);
    cell->m_opened.clear();
    const std::string bmp = m_folder.Write("pic.bmp", {'b', 'm', 'p'});
    // The check passes at this point, so the options question is reached and counted once before
    // it is cancelled; no document may remain from it.
    m_manager->m_importOptions = FALSE;  // options cancelled
    EXPECT_EQ(m_manager->OpenDocumentFile(bmp.c_str()), nullptr);
    EXPECT_EQ(CountDocs(kindCharacter), 0);
    // A refusal by the check ends the import before the options, so the count of questions stays
    // at 1 from the attempt before.
    m_manager->m_probe = -1;  // the check refuses
    EXPECT_EQ(m_manager->OpenDocumentFile(bmp.c_str()), nullptr);
    EXPECT_EQ(m_manager->m_optionQuestions, 1);
    // The options are settled within the check, so the import goes ahead without a second
    // question, even though m_importOptions still says cancelled.
    m_manager->m_probe = 1;  // the check asked for the options itself
    CLinkTestDoc* doc = static_cast<CLinkTestDoc*>(m_manager->OpenDocumentFile(bmp.c_str()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_manager->m_optionQuestions, 1);
    EXPECT_EQ(doc->GetDocTemplate(), m_templates[kindCharacter]);
    EXPECT_STREQ(doc->m_body, "bmp");
    // The cell document was open all along and would have noted an announced opening.
    EXPECT_TRUE(cell->m_opened.empty());
}

}  // namespace
