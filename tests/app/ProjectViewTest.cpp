// The project window on a real project folder made by the test, driven by real messages:
// the tree it shows, opening a file by double click, rename by label edit, duplicate and
// delete on the marked files (checked on disk), and the recent-projects box.
#include "ProjectViewFixture.h"
#include "support/WindowShot.h"

#include <cstdlib>

namespace {

// Drives the project window through a life of opening, filtering, renaming, copying, deleting and
// switching projects, comparing the tree with the disk after the steps. Most checks read the tree
// as text: Children joins the labels under an item with "|", so one string covers both content and
// order. Message box answers are queued before the command that asks for them. Image numbers
// follow the image list, with eight base images and then eight for each kind of document. The path
// check for deletion is tested by itself, without application or window.
TEST_F(ProjectViewTest, WithoutAProjectTheTreeSaysSo)
{
    CString text;
    text.LoadString(IDS_NO_PROJECT);
    ASSERT_EQ(1u, Tree().GetCount());
    EXPECT_EQ(text, Tree().GetItemText(Tree().GetRootItem()));
}

TEST_F(ProjectViewTest, OpeningAProjectShowsItsTreeAndADoubleClickOpensAFile)
{
    OpenProject(disk.Folder());
    HTREEITEM root = Tree().GetRootItem();
    ASSERT_NE(nullptr, root);
    // The root shows the last part of the project path: the text after the final backslash.
    EXPECT_EQ(0, Tree().GetItemText(root).CompareNoCase(
                     disk.Folder().substr(disk.Folder().rfind('\\') + 1).c_str()));
    // Resource folders come first and show the label of their kind instead of the name on disk; a
    // plain folder such as work keeps its own name.
    EXPECT_EQ(KindLabel("Scene") + "|" + KindLabel("Color Palette") + "|" + KindLabel("Character") + "|work",
              Children(root));
    EXPECT_EQ("old.vcl|a.zcl", Children(ItemOf(disk.Path("ColorPalette"))));
    // The folder also holds notes.txt, which must not be listed.
    EXPECT_EQ("boss.zce", Children(ItemOf(disk.Path("work"))));
    // Material folders and labels now come from the resource folders.
    EXPECT_EQ(0, m_app->GetProject().GetMaterialFolder("zcg").CompareNoCase(disk.Path("Character").c_str()));
    EXPECT_EQ(KindLabel("Character"), std::string(m_app->GetProject().GetLabelForExtension("x.zcg")));

    HTREEITEM hero = ItemOf(disk.Path("Character\\hero.zcg"));
    int image = 0, selected = 0;
    Tree().GetItemImage(hero, image, selected);
    // Character images start at 16, so 17 is the second of them, the darkened icon.
    EXPECT_EQ(15 + 2, image);  // a closed character file
    Click(hero);
    CRect rect;
    Tree().GetItemRect(hero, &rect, TRUE);
    // The double click is sent as its own message, since two quick calls of Click would not be
    // turned into one: Windows makes that message from real mouse input.
    Tree().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rect.left + 3, rect.CenterPoint().y));
    PumpMessages();
    // Stops the test when there is no document, because GetNextDoc below needs a valid position.
    ASSERT_EQ(1, CountDocs(kindCharacter));
    POSITION pos = m_templates[kindCharacter]->GetFirstDocPosition();
    CDocument* doc = m_templates[kindCharacter]->GetNextDoc(pos);
    EXPECT_EQ(0, doc->GetPathName().CompareNoCase(disk.Path("Character\\hero.zcg").c_str()));
    hero = ItemOf(disk.Path("Character\\hero.zcg"));
    Tree().GetItemImage(hero, image, selected);
    EXPECT_EQ(15 + 1, image);  // now open
}

TEST_F(ProjectViewTest, AnOutsideDocumentJoinsTheTreeWhileItIsOpen)
{
    OpenProject(disk.Folder());
    const std::string outside = WriteDoc("far.zcl", "outside");
    CDocument* doc = m_manager->OpenDocumentFile(outside.c_str());
    ASSERT_NE(nullptr, doc);
    PumpMessages();
    HTREEITEM item = ItemOf(outside);
    ASSERT_NE(nullptr, item);
    // The parent is chosen by kind: a .zcl file goes under the palette folder although it lies
    // elsewhere on disk.
    EXPECT_EQ(ItemOf(disk.Path("ColorPalette")), Tree().GetParentItem(item));
    // The guest comes after the project's own files.
    EXPECT_EQ("old.vcl|a.zcl|far.zcl", Children(ItemOf(disk.Path("ColorPalette"))));
    int image = 0, selected = 0;
    Tree().GetItemImage(item, image, selected);
    // Palette images start at 8, so 10 is the third of them: the plain icon with the outside mark.
    EXPECT_EQ(7 + 1 + 2, image);  // an open palette outside the project
    // The item lives as long as the document is open, so closing it must take the item away
    // without a rescan.
    doc->OnCloseDocument();
    PumpMessages();
    EXPECT_EQ(nullptr, ItemOf(outside));
    EXPECT_EQ("old.vcl|a.zcl", Children(ItemOf(disk.Path("ColorPalette"))));
}

TEST_F(ProjectViewTest, TheDisplayFilterListsOnlyOpenDocumentsAndAutoHighlightFollowsItsButton)
{
    OpenProject(disk.Folder());
    ASSERT_NE(nullptr, m_manager->OpenDocumentFile(disk.Path("Character\\hero.zcg").c_str()));
    PumpMessages();
    ASSERT_FALSE(BarButtonChecked(ID_PROJECT_DISPLAY_FILTER));
    // A real click on the button of the window's tool bar.
    ClickBarButton(ID_PROJECT_DISPLAY_FILTER);
    EXPECT_TRUE(BarButtonChecked(ID_PROJECT_DISPLAY_FILTER));
    // Folders without an open document disappear too, leaving one child under the root.
    EXPECT_EQ(KindLabel("Character"), Children(Tree().GetRootItem()));
    EXPECT_EQ("hero.zcg", Children(ItemOf(disk.Path("Character"))));
    ClickBarButton(ID_PROJECT_DISPLAY_FILTER);
    EXPECT_FALSE(BarButtonChecked(ID_PROJECT_DISPLAY_FILTER));
    // Switching the filter off must bring back the closed file, not just the folder.
    EXPECT_EQ("hero.zcg|taken.zcg", Children(ItemOf(disk.Path("Character"))));

    // The test does not fix the starting value but works from what it finds. If it is 1, the first
    // click gives 0 with the button up, and the second gives 1 with the button down, so the
    // setting ends as it began.
    const int before = m_app->m_projectSyncSelectNode;
    EXPECT_EQ(before != 0, BarButtonChecked(ID_PROJECT_AUTO_HIGHLIGHT));
    ClickBarButton(ID_PROJECT_AUTO_HIGHLIGHT);
    EXPECT_EQ(before ? 0 : 1, m_app->m_projectSyncSelectNode);
    EXPECT_EQ(before == 0, BarButtonChecked(ID_PROJECT_AUTO_HIGHLIGHT));
    ClickBarButton(ID_PROJECT_AUTO_HIGHLIGHT);
    EXPECT_EQ(before, m_app->m_projectSyncSelectNode);
    EXPECT_EQ(before != 0, BarButtonChecked(ID_PROJECT_AUTO_HIGHLIGHT));
}

TEST_F(ProjectViewTest, LabelEditRenamesTheFileOnDiskOrKeepsIt)
{
    OpenProject(disk.Folder());
    HTREEITEM hero = ItemOf(disk.Path("Character\\hero.zcg"));
    Click(hero);
    // A folder's label cannot be edited.
    EXPECT_EQ(nullptr, Tree().EditLabel(ItemOf(disk.Path("Character"))));
    // Each case gives the text typed, the message expected (0 for none) and the label and file
    // name that must result. The names are typed without an extension: "taken" collides with
    // taken.zcg and "villain" becomes villain.zcg. The successful rename has to be last, because
    // the two refused ones expect hero.zcg to be there still.
    struct Case {
        const char* typed;
        UINT message;
        const char* label;
    } cases[] = {{"taken", IDS_RENAME_EXISTS, "hero.zcg"},
                 {"a|b", IDS_RENAME_BAD_CHARACTERS, "hero.zcg"},
                 {"villain", 0, "villain.zcg"}};
    for (const Case& c : cases) {
        // Drops the boxes of the case before, so that the count of 1 below belongs to this case.
        m_boxes.Clear();
        // The same item handle serves all three cases, so a rename, refused or done, has to leave
        // the item in place.
        HWND edit = Tree().EditLabel(hero);
        ASSERT_NE(nullptr, edit) << c.typed;
        ::SetWindowTextA(edit, c.typed);
        // FALSE means do not cancel: the typed text is handed in as if Enter had been pressed.
        Tree().SendMessage(TVM_ENDEDITLABELNOW, FALSE);
        PumpMessages();
        EXPECT_EQ(c.label, std::string(Tree().GetItemText(hero))) << c.typed;
        EXPECT_TRUE(FileExists(disk.Path(std::string("Character\\") + c.label))) << c.typed;
        // A rename to an existing name must not replace that file.
        EXPECT_TRUE(FileExists(disk.Path("Character\\taken.zcg")));
        if (c.message != 0) {
            ASSERT_EQ(1u, m_boxes.Count()) << c.typed;
            EXPECT_EQ(c.message, m_boxes.Last().stringId);
        }
    }
    // The file was moved to its new name, not copied.
    EXPECT_FALSE(FileExists(disk.Path("Character\\hero.zcg")));
}

TEST_F(ProjectViewTest, DuplicateMakesNumberedCopiesBesideTheFile)
{
    OpenProject(disk.Folder());
    Click(ItemOf(disk.Path("Character\\hero.zcg")));
    Command(ID_PROJECT_DUPLICATE);
    EXPECT_EQ("B=hero\n", ReadText(disk.Path("Character\\hero(0).zcg")));
    Click(ItemOf(disk.Path("Character\\hero.zcg")));
    Command(ID_PROJECT_DUPLICATE);
    // Copying the same source again takes the next free number: (0) exists by now, so this one is
    // (1).
    EXPECT_TRUE(FileExists(disk.Path("Character\\hero(1).zcg")));
    // The copies stand ahead of their source because "(" sorts before the "." that follows hero.
    EXPECT_EQ("hero(0).zcg|hero(1).zcg|hero.zcg|taken.zcg", Children(ItemOf(disk.Path("Character"))));
    // Several marked files with a scene among them: nothing is copied.
    Click(ItemOf(disk.Path("Scene\\main.zsn")));
    Click(ItemOf(disk.Path("ColorPalette\\a.zcl")), MK_CONTROL);
    Command(ID_PROJECT_DUPLICATE);
    EXPECT_FALSE(FileExists(disk.Path("Scene\\main(0).zsn")));
    // The palette file could be copied by itself; it is the scene marked with it that stops the
    // whole command.
    EXPECT_FALSE(FileExists(disk.Path("ColorPalette\\a(0).zcl")));
}

TEST_F(ProjectViewTest, DeleteAsksForEachMarkedFileAndRemovesWhatItWasAllowedTo)
{
    OpenProject(disk.Folder());
    Click(ItemOf(disk.Path("ColorPalette\\a.zcl")));
    Click(ItemOf(disk.Path("Character\\taken.zcg")), MK_CONTROL);
    Click(ItemOf(disk.Path("work\\boss.zce")), MK_CONTROL);
    // Checks the marks first, so that a failed Control click is not mistaken for a question that
    // was not asked.
    ASSERT_EQ(3u, view->CollectMarkedNodes().size());
    m_boxes.Clear();
    // The answers are used up in the order of the questions: yes for a.zcl, no for taken.zcg, yes
    // for boss.zce. A refusal in the middle must not end the run, or boss.zce would survive.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDNO);
    m_boxes.Answer(IDYES);
    Command(ID_PROJECT_DELETE);
    EXPECT_EQ(3, BoxesWithId(IDS_DELETE_FILE_QUESTION));
    EXPECT_FALSE(FileExists(disk.Path("ColorPalette\\a.zcl")));
    EXPECT_TRUE(FileExists(disk.Path("Character\\taken.zcg")));
    EXPECT_FALSE(FileExists(disk.Path("work\\boss.zce")));
    // The tree follows the disk file by file: the deleted one loses its item and the refused one
    // keeps it.
    EXPECT_EQ(nullptr, ItemOf(disk.Path("ColorPalette\\a.zcl")));
    EXPECT_NE(nullptr, ItemOf(disk.Path("Character\\taken.zcg")));
    EXPECT_EQ("old.vcl", Children(ItemOf(disk.Path("ColorPalette"))));
}

TEST_F(ProjectViewTest, TheCaretNodeShowsItsRowsInThePropertiesPane)
{
    // Made with new because a view deletes itself together with its window; as a child of the host
    // it goes when TearDown destroys the host.
    CPropView* pane = new CPropView;
    ASSERT_TRUE(pane->Create(nullptr, "", WS_CHILD, CRect(0, 0, 200, 200), &host, 2));
    // Called by hand, as the pane is created here without a frame that would send the initial
    // update.
    pane->OnInitialUpdate();
    PumpMessages();
    // The pane is found through this static function, so it must already give the new pane when
    // the project is opened.
    ASSERT_EQ(pane, CPropView::GetPane());
    OpenProject(disk.Folder());
    Tree().SetFocus();
    Click(ItemOf(disk.Path("Character\\hero.zcg")));
    ASSERT_EQ(3, pane->GetRowCount());
    ASSERT_NE(nullptr, pane->GetRows());
    // For a file, row 1 holds the name and row 2 the time of the last update, which is checked
    // just for not being empty since it changes from run to run.
    EXPECT_EQ("hero.zcg", std::string(pane->GetRows()[1].m_value));
    EXPECT_FALSE(pane->GetRows()[2].m_value.IsEmpty());  // the last update
    Click(ItemOf(disk.Path("Character")));
    ASSERT_EQ(3, pane->GetRowCount());
    EXPECT_EQ(KindLabel("Character"), std::string(pane->GetRows()[1].m_value));
    // For a folder, row 2 holds the path relative to the project, written with a forward slash.
    EXPECT_EQ("./Character", std::string(pane->GetRows()[2].m_value));
    // A rescan deletes the nodes: the pane lets go of their rows first.
    Command(ID_PROJECT_RESCAN);
    EXPECT_EQ(nullptr, pane->GetRows());
}

// Covers the check on its own: the file must lie in an existing folder below the project, and the
// path must be written without "." or ".." parts.
TEST(ProjectDeleteGuard, RefusesPathsThatLeaveTheProject)
{
    ProjectFolder disk;
    disk.Put("Character\\hero.zcg");
    TempFolder outside;
    outside.Write("far.zcg", {1});
    const std::string folder = disk.Folder();
    EXPECT_TRUE(IsDeletableProjectFile(disk.Path("Character\\hero.zcg").c_str(), folder.c_str()));
    // The file exists, so the refusal is due to its place alone.
    EXPECT_FALSE(IsDeletableProjectFile(outside.Path("far.zcg").c_str(), folder.c_str()));
    // The text begins with the project folder, but the two ".." parts lead to the folder above it,
    // so comparing the beginnings would not be enough.
    EXPECT_FALSE(IsDeletableProjectFile((folder + "\\Character\\..\\..\\x.zcg").c_str(), folder.c_str()));
    // Names the same file that was accepted above; the "." part by itself is enough to refuse it.
    EXPECT_FALSE(IsDeletableProjectFile((folder + "\\.\\Character\\hero.zcg").c_str(), folder.c_str()));
    EXPECT_FALSE(IsDeletableProjectFile((folder + "\\missing\\hero.zcg").c_str(), folder.c_str()));
    // The project folder itself does not count as a file inside the project.
    EXPECT_FALSE(IsDeletableProjectFile(folder.c_str(), folder.c_str()));
}

TEST_F(ProjectViewTest, RecentProjectsBoxReopensAProjectAndDropsAGoneOne)
{
    ProjectFolder second;
    second.Put("Scene\\other.zsn");
    ProjectFolder gone;
    // The projects opened make their folders current; the old one comes back first.
    CurrentDirectoryKeeper keeper;
    const std::string goneFolder = gone.Folder();
    // The order of opening sets up the list, newest first: disk at 0, second at 1 and the folder
    // about to vanish at 2.
    OpenProject(goneFolder);
    OpenProject(second.Folder());
    OpenProject(disk.Folder());
    // Removed while another project is open, so its entry is still in the list and is found dead
    // when it is picked.
    RemoveTree(goneFolder);
    CComboBox& box = RecentBox();
    ASSERT_EQ(3, box.GetCount());
    EXPECT_EQ(0, box.GetCurSel());
    box.SetCurSel(1);
    // SetCurSel sends no notification, so the one that a user's choice would cause is sent to the
    // box's parent by hand.
    box.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECENT_PROJECTS, CBN_SELENDOK),
                                 (LPARAM)box.GetSafeHwnd());
    PumpMessages();
    EXPECT_EQ(0, m_app->GetProject().GetFolder().CompareNoCase(second.Folder().c_str()));
    EXPECT_EQ(KindLabel("Scene"), Children(Tree().GetRootItem()));
    // The reopened project moves to the front and disk slips to 1, so the vanished folder is still
    // at index 2 for the next step.
    EXPECT_EQ(0, box.GetCurSel());
    // The folder that is gone does not open and leaves the list.
    ASSERT_EQ(3, box.GetCount());
    box.SetCurSel(2);
    box.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECENT_PROJECTS, CBN_SELENDOK),
                                 (LPARAM)box.GetSafeHwnd());
    PumpMessages();
    EXPECT_EQ(2, box.GetCount());
    // A failed open must leave the current project as it was.
    EXPECT_EQ(0, m_app->GetProject().GetFolder().CompareNoCase(second.Folder().c_str()));
}

// Writes a picture of the window as a BMP file to the path TESSARIN_PROJECT_SHOT names (for
// a look by eye); checks that the tree painted its marked labels in the selection colour.
TEST_F(ProjectViewTest, PictureOfTheWindow)
{
    OpenProject(disk.Folder());
    Click(ItemOf(disk.Path("Character\\hero.zcg")));
    // Moves the caret to the palette, so the hero, whose colour is read below, is painted as
    // marked without being the item clicked last.
    Click(ItemOf(disk.Path("ColorPalette\\a.zcl")), MK_CONTROL);
    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    PumpMessages();
    CRect label;
    Tree().GetItemRect(ItemOf(disk.Path("Character\\hero.zcg")), &label, TRUE);
    HDC treeDc = ::GetDC(Tree().GetSafeHwnd());
    // One pixel in from the corner lies on the label's background and not on a letter. A plain
    // EXPECT lets the test go on to release the device context when the colour is wrong.
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), ::GetPixel(treeDc, label.left + 1, label.top + 1));
    ::ReleaseDC(Tree().GetSafeHwnd(), treeDc);

    // Without the variable the test ends here, with the colour check done and no file written.
    const char* shot = std::getenv("TESSARIN_PROJECT_SHOT");
    if (shot == nullptr)
        return;
    EXPECT_TRUE(SaveWindowShot(host.GetSafeHwnd(), shot));
}
}  // namespace
