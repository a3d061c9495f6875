// Character sizes the program cannot make, in the assembled program: a picture opened
// through File > Open that is too large for a character file, and a free size typed into New
// Character that is, are refused with the reason before any question about them; an import
// with a fixed palette that does not exist is refused before the size question.
#include "support/AssembledProgram.h"
#include "support/LoadedString.h"

#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "res/BmpImportIds.h"
#include "res/resource.h"
#include "app/NewFileDialogSteps.h"
#include "tests/character/PictureImportFixture.h"

#include <string>
#include <vector>

namespace {

// The most characters a character file holds across and down.
constexpr int kLargestSide = 32768;

// The refusal of a size of width x height characters as too large for a character file.
CString BeyondFileText(int width, int height)
{
    CString text;
    text.Format(Loaded(IDS_CHR_SIZE_BEYOND_FILE), width, height, kLargestSide, kLargestSide);
    return text;
}

class CharacterSizeLimits : public AssembledProgram
{
protected:
    // Every question about a size is answered Yes, as a user who wants the picture would.
    void AnswerYesToEverything()
    {
        for (int i = 0; i < 8; ++i)
            m_boxes.Answer(IDYES);
    }
    size_t CharacterDocuments()
    {
        size_t count = 0;
        for (CDocument* doc : OpenDocuments())
            count += dynamic_cast<CChrDoc*>(doc) != nullptr ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(CharacterSizeLimits, APictureTallerThanACharacterFileIsRefusedWithTheReasonBeforeAnyQuestion)
{
    // 262,152 dots are 32,769 characters down: one more than a character file holds.
    const std::string path = m_folder.Write(
        "tall.bmp", picture_import_test::MakeBmp(1, 262152, 24, [](int, int) { return 0x336699u; }));
    DialogDriver dialogs;
    bool optionsAsked = false;
    dialogs.Then([&](HWND d) {
        optionsAsked = true;
        ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    AnswerYesToEverything();

    EXPECT_EQ(OpenThroughMenu(path), nullptr);
    EXPECT_FALSE(optionsAsked);
    EXPECT_EQ(dialogs.Unexpected(), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_STREQ(m_boxes.Last().text.GetString(), BeyondFileText(1, 32769).GetString());
    EXPECT_EQ(CharacterDocuments(), 0u);
}

TEST_F(CharacterSizeLimits, AFreeSizeTooLargeForACharacterFileIsRefusedAndTheDialogStaysOpen)
{
    DialogDriver dialogs;
    dialogs.Then(new_file_dialog::ChooseType(new_file_dialog::TypeCharacter));
    // The largest free size the dialog takes, then Enter.
    dialogs.Then([](HWND d) {
        ::SendDlgItemMessageA(d, IDC_NEW_CHR_FREE_SIZE, BM_CLICK, 0, 0);
        ::SetDlgItemTextA(d, IDC_NEW_CHR_WIDTH, "65536");
        ::SetDlgItemTextA(d, IDC_NEW_CHR_HEIGHT, "65536");
        ::SetFocus(::GetDlgItem(d, IDC_NEW_CHR_HEIGHT));
        system_input::PressKey(VK_RETURN);
    });
    // Still open after the refusal, with the size as typed: the user gives up with Escape.
    std::string widthAfter;
    dialogs.Then([&](HWND d) {
        widthAfter = DialogDriver::ItemText(d, IDC_NEW_CHR_WIDTH);
        system_input::PressKey(VK_ESCAPE);
    });
    AnswerYesToEverything();

    ASSERT_TRUE(ChooseMenu({"File|ファイル", "New|新規作成"}));
    Settle(300);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(dialogs.Unexpected(), 0);
    EXPECT_EQ(widthAfter, "65536");
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_STREQ(m_boxes.Last().text.GetString(), BeyondFileText(65536, 65536).GetString());
    EXPECT_EQ(CharacterDocuments(), 0u);
}

TEST_F(CharacterSizeLimits, AMissingFixedPaletteIsSaidBeforeTheSizeQuestion)
{
    // 264 x 264 dots are 1,089 characters: more than the hardware defines, which asks.
    const std::string path = m_folder.Write(
        "large.bmp",
        picture_import_test::MakeBmp(264, 264, 24, [](int x, int) { return x < 132 ? 0xFF0000u : 0xFFu; }));
    DialogDriver dialogs;
    bool optionsAsked = false;
    dialogs.Then([&](HWND d) {
        optionsAsked = true;
        ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_FIXED_PALETTE, BM_CLICK, 0, 0);
        ::SetFocus(::GetDlgItem(d, IDC_BMP_IMPORT_FIXED_PALETTE));
        system_input::PressKey(VK_RETURN);
    });
    AnswerYesToEverything();

    EXPECT_EQ(OpenThroughMenu(path), nullptr);
    Settle(300);
    EXPECT_TRUE(optionsAsked);
    EXPECT_EQ(dialogs.Unexpected(), 0);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_STREQ(m_boxes.Last().text.GetString(), Loaded(IDS_NO_COLOR_PALETTE).GetString());
    EXPECT_EQ(CharacterDocuments(), 0u);
}
