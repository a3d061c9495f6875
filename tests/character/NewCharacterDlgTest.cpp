// The new-character dialog run for real: the enabling of the palette number and the free
// size, the question about a large free size, the range checks of the typed size (leading
// zeros read as decimal), Reset, and File New of a character document asking it.
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "character/NewCharacterDlg.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <string>

using namespace chrdlg;

namespace {

// Each test fills a dialog's members, queues a step with the driver and then calls DoModal, which
// returns only once the dialog has ended. The step therefore works on the open window: it types,
// picks radios, reads the enabling, and ends by posting OK or Cancel. What the step saw comes back
// through local variables captured by reference, and what OK stored is read from the dialog's
// members afterwards. The recorder counts the message boxes and supplies answers queued before the
// press that raises them. The last test goes through the document instead, which builds the dialog
// from a ChrNewChoice and writes the result back.
class NewCharacterDlgTest : public testing::Test
{
protected:
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
};

// A character document as File New sees it once the main frame exists.
class AskingChrDoc : public CChrDoc
{
public:
    using CChrDoc::AskNewCharacter;
    bool IsMainFrameCreated() const override { return true; }
};

}  // namespace

TEST_F(NewCharacterDlgTest, KindAndSizeRadiosEnableTheirFieldsAtOnce)
{
    struct Case {
        int radio;
        bool numberEnabled;
    };
    const Case cases[] = {{IDC_NEW_CHR_16X16, true}, {IDC_NEW_CHR_256X1, false}, {IDC_NEW_CHR_256X16, true}};
    for (const Case& c : cases) {
        CVeskNewCharacterDlg dialog;
        dialog.m_paletteKind = c.radio == IDC_NEW_CHR_256X1 ? 0 : 1;
        // Each flag starts at the value the test rejects, so a step that never ran cannot pass.
        bool number = !c.numberEnabled, sizeBefore = true, sizeAfter = false;
        m_driver.Then([&](HWND d) {
            ChooseRadio(d, IDC_NEW_CHR_256X1, IDC_NEW_CHR_256X16, c.radio);
            number = Enabled(d, IDC_NEW_CHR_PALETTE_NUMBER);
            // Before the free size is chosen neither field may be enabled, hence the "or";
            // afterwards both must be, hence the "and".
            sizeBefore = Enabled(d, IDC_NEW_CHR_WIDTH) || Enabled(d, IDC_NEW_CHR_HEIGHT);
            ChooseRadio(d, IDC_NEW_CHR_FREE_SIZE, IDC_NEW_CHR_EXISTING_SIZE, IDC_NEW_CHR_FREE_SIZE);
            sizeAfter = Enabled(d, IDC_NEW_CHR_WIDTH) && Enabled(d, IDC_NEW_CHR_HEIGHT);
            Post(d, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.numberEnabled, number) << c.radio;
        EXPECT_FALSE(sizeBefore) << c.radio;
        EXPECT_TRUE(sizeAfter) << c.radio;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(NewCharacterDlgTest, LargeFreeSizeAsksAndNoKeepsTheDialog)
{
    struct Case {
        const char* height;
        bool asks;
    };
    // The limit itself is still allowed: 256 x 256 is 65536 characters and passes silently, while
    // 256 x 257 is 65792 and asks.
    for (const Case& c : {Case{"256", false}, Case{"257", true}}) {
        // The recorder serves all cases of the loop, so it is emptied to make the count belong to
        // this case alone.
        m_boxes.Clear();
        CVeskNewCharacterDlg dialog;
        dialog.m_freeSize = TRUE;
        bool stayed = false;
        m_driver.Then([&](HWND d) {
            Type(d, IDC_NEW_CHR_WIDTH, "256");
            Type(d, IDC_NEW_CHR_HEIGHT, c.height);
            if (c.asks) {
                // The answer must be queued before the press, because the question appears while
                // OK is being handled. No leaves the dialog open; the Yes queued below serves the
                // second OK, which makes two boxes in all.
                m_boxes.Answer(IDNO);
                Press(d, IDOK);
                stayed = IsWindow(d) && IsWindowVisible(d);
                m_boxes.Answer(IDYES);
            }
            Post(d, IDOK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(256, dialog.m_width);
        EXPECT_EQ(std::stoi(c.height), dialog.m_height);
        // A wrong count ends the test here, before Last() is read below.
        ASSERT_EQ(c.asks ? 2u : 0u, m_boxes.Count()) << c.height;
        if (c.asks) {
            EXPECT_TRUE(stayed);
            EXPECT_NE(nullptr, strstr(m_boxes.Last().text, "65536"));
            // The low four bits hold the button set; the icon and default button flags lie above
            // them and are left out of the comparison.
            EXPECT_EQ(UINT(MB_YESNO), m_boxes.Last().type & 0x0F);
        }
    }
}

TEST_F(NewCharacterDlgTest, TypedSizesAreCheckedOnlyWithFreeSize)
{
    struct Case {
        BOOL freeSize;
        const char* width;
        int messages;  // range messages (or, beyond what a character file holds, the
                       // refusal) before the size is fixed
        int expected;  // the width after OK
    };
    // "010" must give 10, where an octal reading would give 8. With the free size off the typed 0
    // raises no message and the width after OK is 32.
    const Case cases[] = {
        {TRUE, "0", 1, 5},   {TRUE, "65537", 1, 5}, {TRUE, "abc", 1, 5},       {TRUE, "010", 0, 10},
        {FALSE, "0", 0, 32}, {TRUE, "65536", 1, 5}, {TRUE, "32768", 0, 32768},
    };
    for (const Case& c : cases) {
        m_boxes.Clear();
        CVeskNewCharacterDlg dialog;
        dialog.m_freeSize = c.freeSize;
        m_driver.Then([&](HWND d) {
            // With a height of 1 no width up to 65536 exceeds 65536 characters, so the large size
            // question cannot add to the counted messages.
            Type(d, IDC_NEW_CHR_HEIGHT, "1");
            Type(d, IDC_NEW_CHR_WIDTH, c.width);
            if (c.messages > 0) {
                // This OK is refused and the dialog stays open; the 5 typed next lets the OK
                // posted below succeed.
                Press(d, IDOK);
                Type(d, IDC_NEW_CHR_WIDTH, "5");
            }
            Post(d, IDOK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal()) << c.width;
        EXPECT_EQ(size_t(c.messages), m_boxes.Count()) << c.width;
        EXPECT_EQ(c.expected, dialog.m_width) << c.width;
    }
}

TEST_F(NewCharacterDlgTest, ResetRestoresTheDefaults)
{
    CVeskNewCharacterDlg dialog;
    dialog.m_paletteKind = 2;
    dialog.m_paletteNumber = 11;
    dialog.m_freeSize = TRUE;
    dialog.m_width = 100;
    dialog.m_height = 7;
    std::string numberShown;
    m_driver.Then([&](HWND d) {
        // Read before Reset clears it: palette number 11 is shown as the hexadecimal digit B.
        numberShown = Text(d, IDC_NEW_CHR_PALETTE_NUMBER);
        Press(d, IDC_NEW_CHR_RESET);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("B", numberShown);
    EXPECT_EQ(0, dialog.m_paletteKind);
    EXPECT_EQ(0, dialog.m_paletteNumber);
    EXPECT_FALSE(dialog.m_freeSize);
    EXPECT_EQ(32, dialog.m_width);
    EXPECT_EQ(32, dialog.m_height);
    EXPECT_TRUE(dialog.m_palettePath.IsEmpty());
}

TEST_F(NewCharacterDlgTest, FileNewAsksTheDialogAndCancelCreatesNothing)
{
    AskingChrDoc doc;
    ChrNewChoice choice;
    choice.mode = 6;
    choice.palette = 3;
    bool numberEnabled = true;
    m_driver.Then([&](HWND d) {
        // Mode 6 opens the dialog with the number disabled, so this is read before another radio
        // is chosen. The 256 x 16 radio then turns the mode into 8, and palette 3 comes back
        // unchanged.
        numberEnabled = Enabled(d, IDC_NEW_CHR_PALETTE_NUMBER);
        ChooseRadio(d, IDC_NEW_CHR_256X1, IDC_NEW_CHR_256X16, IDC_NEW_CHR_256X16);
        ChooseRadio(d, IDC_NEW_CHR_FREE_SIZE, IDC_NEW_CHR_EXISTING_SIZE, IDC_NEW_CHR_FREE_SIZE);
        Type(d, IDC_NEW_CHR_WIDTH, "12");
        Type(d, IDC_NEW_CHR_HEIGHT, "9");
        Post(d, IDOK);
    });
    EXPECT_TRUE(doc.AskNewCharacter(choice));
    EXPECT_FALSE(numberEnabled);
    EXPECT_EQ(8, choice.mode);
    EXPECT_EQ(3, choice.palette);
    EXPECT_TRUE(choice.freeSize);
    EXPECT_EQ(12, choice.width);
    EXPECT_EQ(9, choice.height);

    // The second round gets only a Cancel, which must come back as false from the document.
    m_driver.Press(IDCANCEL);
    EXPECT_FALSE(doc.AskNewCharacter(choice));
    EXPECT_EQ(0, m_driver.Unexpected());
}
