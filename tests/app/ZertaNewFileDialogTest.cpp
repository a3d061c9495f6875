// The new-file dialog: the seven types in their order each with its template's icon, the template of
// the chosen entry, "Not Selected." for OK without a choice, and the double click.
#include <gtest/gtest.h>

#include "app/ZertaNewFileDialog.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/app/DialogDriver.h"
#include "support/PicturePixels.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// Looks the list up on each call, because the control exists only while the dialog is open.
HWND TypeList(HWND dialog) { return GetDlgItem(dialog, IDC_NEW_FILE_TYPES); }

// Selects an entry without mouse input. The list takes the entry's index from the message's wParam
// and changes only the bits named in stateMask, so both masks carry the same two flags.
void SelectEntry(HWND dialog, int index)
{
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(TypeList(dialog), LVM_SETITEMSTATE, index, (LPARAM)&item);
}

// Plays the list's part by sending the dialog the notification itself. It is sent, not posted, so
// the dialog has handled it by the time this returns.
void NotifyDoubleClick(HWND dialog)
{
    NMITEMACTIVATE notice = {};
    notice.hdr.hwndFrom = TypeList(dialog);
    notice.hdr.idFrom = IDC_NEW_FILE_TYPES;
    notice.hdr.code = NM_DBLCLK;
    // The notice names no entry, so the dialog can only go by the list's selection; callers select
    // first when they expect a choice.
    notice.iItem = -1;
    SendMessageA(dialog, WM_NOTIFY, IDC_NEW_FILE_TYPES, (LPARAM)&notice);
}

// DoModal blocks, so the step collects labels, image indexes and pixels while the window exists,
// and the comparisons follow once it has closed.
TEST(ZertaNewFileDialogTest, ListsTheSevenTypesInOrderEachWithItsOwnImage)
{
    CZertaNewFileDialog dialog;
    std::vector<std::string> labels;
    std::vector<int> images;
    int imageCount = -1;
    std::vector<PicturePixels> pictures;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        HWND list = TypeList(hWnd);
        const int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            LVITEMA item = {};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = i;
            item.pszText = text;
            item.cchTextMax = sizeof(text);
            SendMessageA(list, LVM_GETITEMA, 0, (LPARAM)&item);
            labels.push_back(text);
            images.push_back(item.iImage);
        }
        HIMAGELIST normal = (HIMAGELIST)SendMessageA(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0);
        // Without an image list the count is -1: the loop below is skipped and the check for 7
        // fails instead of a null list being read.
        imageCount = normal != nullptr ? ImageList_GetImageCount(normal) : -1;
        for (int i = 0; i < imageCount; ++i)
            pictures.push_back(ImageListPixels(normal, i, 32));
        // Posted, so that the step returns before the dialog starts to close.
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<std::string> expected = {"Color Palette", "Screen", "Character", "Preview",
                                               "Cell",          "Scene",  "Multi Cell"};
    EXPECT_EQ(labels, expected);
    // Entry i uses image i, which lets pictures[i] stand for entry i in the icon comparison below.
    EXPECT_EQ(images, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(imageCount, 7);
    EXPECT_EQ(dialog.m_nSelected, -1);
    // Each type shows its template's own icon.
    const UINT templateIcons[7] = {IDI_PALETTE_DOC, IDI_SCREEN_DOC, IDI_CHARACTER_DOC, IDI_PREVIEW_DOC,
                                   IDI_CELL_DOC,    IDI_SCENE_DOC,  IDI_MULTI_CELL_DOC};
    // Stops the test here on a wrong count, since the loop indexes pictures up to 6.
    ASSERT_EQ(pictures.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        HICON icon = (HICON)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateIcons[i]),
                                         IMAGE_ICON, 32, 32, 0);
        ASSERT_NE(nullptr, icon) << templateIcons[i];
        EXPECT_TRUE(pictures[i] == IconPixels(icon, 32)) << "entry " << i;
        // Two blank pictures would also compare equal, so more than 64 of the 32 x 32 = 1024
        // pixels must be opaque.
        EXPECT_GT(pictures[i].OpaqueCount(), 64) << "entry " << i;
        ::DestroyIcon(icon);
    }
}

TEST(ZertaNewFileDialogTest, OkWithoutAChoiceSaysNotSelectedAndStaysOpen)
{
    // The recorded text is compared as narrow characters, so the expected one is converted to the
    // ANSI code page; the length -1 converts the closing zero too.
    char japanese[64] = {};
    WideCharToMultiByte(CP_ACP, 0, L"\u9078\u629e\u3055\u308c\u3066\u3044\u307e\u305b\u3093\u3002", -1,
                        japanese, sizeof(japanese), nullptr, nullptr);
    const struct {
        LANGID language;
        std::string text;
    } cases[] = {{0x0409, "Not Selected."}, {0x0411, japanese}};
    for (const auto& c : cases) {
        SetResourceLanguage(c.language);
        MessageBoxRecorder boxes;
        CZertaNewFileDialog dialog;
        DialogDriver driver;
        bool stillOpen = false;
        // The steps run in this order: OK with nothing selected, the look at the window with a
        // double click, then Cancel to end DoModal.
        driver.Press(IDOK);
        driver.Then([&](HWND hWnd) {
            stillOpen = IsWindow(hWnd) != FALSE;
            NotifyDoubleClick(hWnd);  // nothing selected: nothing happens either
        });
        driver.Press(IDCANCEL);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // English is set again before the checks, because a failing ASSERT leaves the test at once
        // and would keep Japanese for the tests after it.
        SetResourceLanguage(0x0409);
        EXPECT_TRUE(stillOpen);
        // One box in all: OK brought it up, and the double click added none.
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(std::string(boxes.Last().text), c.text);
        // No step is left over, so the dialog lived until the Cancel.
        EXPECT_EQ(driver.Remaining(), 0u);
    }
}

// An entry leads to a template through its resource id: entry 2 stands for 130 and entry 0 for
// 129, the two registered here. Entry 5 stands for 292, which is not registered, so OK still
// closes the dialog but the template is null.
TEST(ZertaNewFileDialogTest, TheChosenEntryGivesTheApplicationsTemplateOfItsId)
{
    CWinApp app;
    // A template with the character document's id and another one.
    auto* character = new CMultiDocTemplate(130, RUNTIME_CLASS(CDocument), nullptr, nullptr);
    auto* palette = new CMultiDocTemplate(129, RUNTIME_CLASS(CDocument), nullptr, nullptr);
    app.AddDocTemplate(palette);
    app.AddDocTemplate(character);

    const struct {
        bool doubleClick;
        int entry;
        CDocTemplate* expected;
    } cases[] = {{false, 2, character}, {true, 0, palette}, {false, 5, nullptr}};
    for (const auto& c : cases) {
        CZertaNewFileDialog dialog;
        DialogDriver driver;
        driver.Then([&](HWND hWnd) {
            SelectEntry(hWnd, c.entry);
            if (c.doubleClick)
                NotifyDoubleClick(hWnd);
            else
                PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.entry;
        EXPECT_EQ(dialog.m_nSelected, c.entry);
        EXPECT_EQ(dialog.GetSelectedTemplate(), c.expected) << c.entry;  // no scene template here
    }
}

// The indexes -1 and 7 lie just outside the table's 0 to 6 and give id 0.
TEST(ZertaNewFileDialogTest, IndexesOutsideTheTableGiveNoTemplate)
{
    const struct {
        int index;
        UINT id;
    } cases[] = {{-1, 0}, {0, 129}, {1, 131}, {2, 130}, {3, 181}, {4, 151}, {5, 292}, {6, 295}, {7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CZertaNewFileDialog::GetTemplateIdAt(c.index), c.id) << c.index;
    CZertaNewFileDialog dialog;
    // Set directly, without showing the dialog, to reach an index that no list entry has.
    dialog.m_nSelected = 7;
    EXPECT_EQ(dialog.GetSelectedTemplate(), nullptr);
}

}  // namespace
