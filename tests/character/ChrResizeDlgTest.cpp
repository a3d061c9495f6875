// The resize dialog run for real: its two modes, the other mode's edits following the typed
// values, typed leading zeros read as decimal, the checks of too small and too large
// results, and the start with no size.
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "character/ResizeDlg.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "tests/character/ChrDlgTestSupport.h"

#include <string>

using namespace chrdlg;

namespace {

// Each dialog test follows one order: SetValues fills a CResizeDlg, steps are queued on the
// driver, and DoModal then runs them against the live window. The steps type into the edits, copy
// what the window shows into locals captured by reference, and post OK or Cancel. Those locals
// therefore hold real readings only after DoModal returns, so the expectations come last. Message
// boxes are recorded rather than answered by hand, and the recorder and driver are shared by all
// the dialogs of one test.
class ChrResizeDlgTest : public testing::Test
{
protected:
    // A dialog over a 16 x 8 selection in the given mode.
    void Start(CResizeDlg& dialog, int mode, int width = 16, int height = 8)
    {
        // Both per cents start at 100, so the edits of either mode begin by describing the
        // unchanged size.
        dialog.SetValues(mode, width, height, 100.0f, 100.0f);
    }
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
};

}  // namespace

// Six decimals are the limit, as 100 / 3 shows, and a whole number loses its point as well.
// Scaling truncates instead of rounding: 3 at 99.9 % is 2.997 and gives 2. A product beyond the
// int range is held at INT_MAX.
TEST(ResizePercentText, TrailingZerosAndPointGo)
{
    EXPECT_STREQ("150", FormatResizePercent(150.0));
    EXPECT_STREQ("33.333333", FormatResizePercent(100.0 / 3));
    EXPECT_STREQ("12.5", FormatResizePercent(12.5));
    EXPECT_STREQ("0", FormatResizePercent(0.0));
    EXPECT_EQ(24, ScaleByPercent(16, 150));
    EXPECT_EQ(4, ScaleByPercent(8, 50));
    EXPECT_EQ(2, ScaleByPercent(3, 99.9));
    EXPECT_EQ(INT_MAX, ScaleByPercent(1000000, 1e30));
}

TEST_F(ChrResizeDlgTest, PerCentModeGivesTheScaledSize)
{
    CResizeDlg dialog;
    Start(dialog, 1);
    std::string width, height, originalWidth, originalHeight;
    // Both flags start at the opposite of the expected value, so a step that never ran fails the
    // test.
    bool dotsEnabled = true, percentEnabled = false;
    m_driver.Then([&](HWND d) {
        originalWidth = Text(d, IDC_RESIZE_ORIGINAL_WIDTH);
        originalHeight = Text(d, IDC_RESIZE_ORIGINAL_HEIGHT);
        Type(d, IDC_RESIZE_WIDTH_PERCENT, "150");
        Type(d, IDC_RESIZE_HEIGHT_PERCENT, "50");
        width = Text(d, IDC_RESIZE_WIDTH);
        height = Text(d, IDC_RESIZE_HEIGHT);
        // Joined with "or", so a single enabled dots edit is enough to fail; the per cent edits
        // below are joined with "and" because both must be enabled.
        dotsEnabled = Enabled(d, IDC_RESIZE_WIDTH) || Enabled(d, IDC_RESIZE_HEIGHT);
        percentEnabled = Enabled(d, IDC_RESIZE_WIDTH_PERCENT) && Enabled(d, IDC_RESIZE_HEIGHT_PERCENT);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("16", originalWidth);
    EXPECT_EQ("8", originalHeight);
    EXPECT_EQ("24", width);
    EXPECT_EQ("4", height);
    EXPECT_FALSE(dotsEnabled);
    EXPECT_TRUE(percentEnabled);
    EXPECT_EQ(24, dialog.GetResultWidth());
    EXPECT_EQ(4, dialog.GetResultHeight());
    // The mode and per cents are read back as well as the size; the impossible start values show
    // that GetValues really filled them.
    int mode = -1, w = 0, h = 0;
    float wp = 0, hp = 0;
    dialog.GetValues(mode, w, h, wp, hp);
    EXPECT_EQ(1, mode);
    EXPECT_FLOAT_EQ(150.0f, wp);
    EXPECT_FLOAT_EQ(50.0f, hp);
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(ChrResizeDlgTest, DotsModeShowsThePerCentsOfTheTypedSize)
{
    // The per cents are of the 16 x 8 start: 10 / 16 is 62.5 and 3 / 8 is 37.5. Read as octal,
    // "010" would be 8 and show 50, and "012" would be 10 and show 125.
    const struct {
        const char* width;
        const char* height;
        const char* widthPercent;
        const char* heightPercent;
        int resultWidth, resultHeight;
    } cases[] = {
        {"32", "8", "200", "100", 32, 8},
        {"032", "012", "200", "150", 32, 12},  // leading zeros are decimal, not octal
        {"010", "4", "62.5", "50", 10, 4},
        {"1", "3", "6.25", "37.5", 1, 3},
    };
    // A new dialog for each case keeps one case's typed values out of the next.
    for (const auto& c : cases) {
        CResizeDlg dialog;
        Start(dialog, 0);
        std::string widthPercent, heightPercent;
        bool dotsEnabled = false, percentEnabled = true;
        m_driver.Then([&](HWND d) {
            Type(d, IDC_RESIZE_WIDTH, c.width);
            Type(d, IDC_RESIZE_HEIGHT, c.height);
            widthPercent = Text(d, IDC_RESIZE_WIDTH_PERCENT);
            heightPercent = Text(d, IDC_RESIZE_HEIGHT_PERCENT);
            dotsEnabled = Enabled(d, IDC_RESIZE_WIDTH) && Enabled(d, IDC_RESIZE_HEIGHT);
            percentEnabled = Enabled(d, IDC_RESIZE_WIDTH_PERCENT) || Enabled(d, IDC_RESIZE_HEIGHT_PERCENT);
            Post(d, IDOK);
        });
        EXPECT_EQ(IDOK, dialog.DoModal()) << c.width;
        EXPECT_EQ(c.widthPercent, widthPercent) << c.width;
        EXPECT_EQ(c.heightPercent, heightPercent) << c.width;
        EXPECT_TRUE(dotsEnabled);
        EXPECT_FALSE(percentEnabled);
        EXPECT_EQ(c.resultWidth, dialog.GetResultWidth()) << c.width;
        EXPECT_EQ(c.resultHeight, dialog.GetResultHeight()) << c.width;
    }
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(ChrResizeDlgTest, PerCentsTypedWithLeadingZerosAreDecimal)
{
    CResizeDlg dialog;
    // The 20 x 40 start makes an octal reading visible: "010" as 8 % of 20 would truncate to 1
    // instead of 2, and "0050" as 40 % of 40 would give 16 instead of 20.
    Start(dialog, 1, 20, 40);
    std::string width, height;
    m_driver.Then([&](HWND d) {
        Type(d, IDC_RESIZE_WIDTH_PERCENT, "010");
        Type(d, IDC_RESIZE_HEIGHT_PERCENT, "0050");
        width = Text(d, IDC_RESIZE_WIDTH);
        height = Text(d, IDC_RESIZE_HEIGHT);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("2", width);
    EXPECT_EQ("20", height);
    EXPECT_EQ(2, dialog.GetResultWidth());
    EXPECT_EQ(20, dialog.GetResultHeight());
}

TEST_F(ChrResizeDlgTest, SwitchingTheModeCarriesTheValuesOver)
{
    CResizeDlg dialog;
    Start(dialog, 0);
    std::string width;
    bool percentEnabled = false, dotsEnabled = true;
    m_driver.Then([&](HWND d) {
        // Width 8 is 50 % of the start, but the 25 % typed after the switch still applies to the
        // original 16 and gives 4, not 2. The height is never typed and stays 8.
        Type(d, IDC_RESIZE_WIDTH, "8");
        ChooseRadio(d, IDC_RESIZE_DOTS, IDC_RESIZE_PERCENT, IDC_RESIZE_PERCENT);
        percentEnabled = Enabled(d, IDC_RESIZE_WIDTH_PERCENT);
        dotsEnabled = Enabled(d, IDC_RESIZE_WIDTH);
        Type(d, IDC_RESIZE_WIDTH_PERCENT, "25");
        width = Text(d, IDC_RESIZE_WIDTH);
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(percentEnabled);
    EXPECT_FALSE(dotsEnabled);
    EXPECT_EQ("4", width);
    EXPECT_EQ(4, dialog.GetResultWidth());
    EXPECT_EQ(8, dialog.GetResultHeight());
}

TEST_F(ChrResizeDlgTest, ASizeOfZeroOrLessIsTooSmallAndTheDialogStays)
{
    const struct {
        int mode;
        int edit;
        const char* typed;
    } cases[] = {
        {0, IDC_RESIZE_WIDTH, "0"},
        {0, IDC_RESIZE_HEIGHT, "0"},
        {1, IDC_RESIZE_WIDTH_PERCENT, "1"},  // 16 x 1 % truncates to 0
        {1, IDC_RESIZE_HEIGHT_PERCENT, "0"},
    };
    for (const auto& c : cases) {
        // The recorder outlives the loop pass, so without clearing it the count of one would fail
        // from the second case on.
        m_boxes.Clear();
        CResizeDlg dialog;
        Start(dialog, c.mode);
        m_driver.Then([&](HWND d) {
            Type(d, c.edit, c.typed);
            Post(d, IDOK);
        });
        // Still open after the message: Cancel.
        m_driver.Press(IDCANCEL);
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << c.typed;
        // An assertion that stops the test, because Last needs a recorded box.
        ASSERT_EQ(1u, m_boxes.Count()) << c.typed;
        EXPECT_EQ(static_cast<UINT>(IDS_RESIZE_TOO_SMALL), m_boxes.Last().stringId);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_boxes.Last().type & MB_ICONMASK);
        // The refused value must not reach the results: they still give the starting size after
        // Cancel.
        EXPECT_EQ(16, dialog.GetResultWidth());
        EXPECT_EQ(8, dialog.GetResultHeight());
    }
}

TEST_F(ChrResizeDlgTest, ALargeSizeIsAskedAboutAndCancelKeepsTheDialog)
{
    CResizeDlg dialog;
    Start(dialog, 0);
    // Answers are used in order: Cancel sends the first OK back to the open dialog, and OK lets
    // the second one through.
    m_boxes.Answer(IDCANCEL);
    m_boxes.Answer(IDOK);
    m_driver.Then([&](HWND d) {
        // 2048 x 2048 is 4194304 dots, or 0x400000, one more than the largest size accepted
        // without asking.
        Type(d, IDC_RESIZE_WIDTH, "2048");
        Type(d, IDC_RESIZE_HEIGHT, "2048");
        Post(d, IDOK);
    });
    // Nothing is retyped here, so the final result of 2048 x 2048 also shows that the refused
    // question left the edits alone.
    m_driver.Then([&](HWND d) { Post(d, IDOK); });
    EXPECT_EQ(IDOK, dialog.DoModal());
    ASSERT_EQ(2u, m_boxes.Count());
    for (const MessageBoxRequest& request : m_boxes.Requests()) {
        EXPECT_NE(std::string::npos, std::string(request.text.GetString()).find("65536"));
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), request.type & MB_TYPEMASK);
    }
    EXPECT_EQ(2048, dialog.GetResultWidth());
    EXPECT_EQ(2048, dialog.GetResultHeight());

    // 0x3FFFFF dots are taken without the question.
    m_boxes.Clear();
    CResizeDlg exact;
    Start(exact, 0);
    m_driver.Then([&](HWND d) {
        Type(d, IDC_RESIZE_WIDTH, "1");
        // The product counts, not the single side: 1 x 4194303 passes although the height is far
        // above 2048.
        Type(d, IDC_RESIZE_HEIGHT, "4194303");
        Post(d, IDOK);
    });
    EXPECT_EQ(IDOK, exact.DoModal());
    EXPECT_EQ(0u, m_boxes.Count());
    EXPECT_EQ(4194303, exact.GetResultHeight());
}

TEST_F(ChrResizeDlgTest, AFieldBeingRetypedIsQuietUntilOk)
{
    CResizeDlg dialog;
    Start(dialog, 0);
    // A start value other than 0 proves that the count was really taken during typing.
    size_t whileTyping = 99;
    std::string percentWhileEmpty;
    m_driver.Then([&](HWND d) {
        Type(d, IDC_RESIZE_WIDTH, "32");
        // An empty edit has no value to convert, so the per cent keeps the 200 worked out from 32
        // / 16.
        Type(d, IDC_RESIZE_WIDTH, "");
        whileTyping = m_boxes.Count();
        percentWhileEmpty = Text(d, IDC_RESIZE_WIDTH_PERCENT);
        Post(d, IDOK);
    });
    // The empty width is refused at OK with the platform's message; then Cancel.
    m_driver.Press(IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(0u, whileTyping);
    EXPECT_EQ("200", percentWhileEmpty);
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(16, dialog.GetResultWidth());
}

TEST_F(ChrResizeDlgTest, WithoutAStartingSizeTheDialogEndsUnseen)
{
    // The two passes try 0 x 8 and 16 x 0, so either side being zero is enough. No step is queued,
    // and DoModal has to return IDCANCEL by itself.
    for (int size : {0, 1}) {
        CResizeDlg dialog;
        Start(dialog, 0, size == 0 ? 0 : 16, size == 0 ? 8 : 0);
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
    }
    EXPECT_EQ(0, m_driver.Unexpected());
    EXPECT_EQ(0u, m_boxes.Count());
}

TEST_F(ChrResizeDlgTest, ConstructionDefaultsAndCancel)
{
    CResizeDlg dialog;
    // These are read before SetValues, which replaces them; the new size defaults to 1 x 1 while
    // the starting width is 0.
    EXPECT_EQ(0, dialog.m_startWidth);
    EXPECT_EQ(0, dialog.m_mode);
    EXPECT_EQ(1, dialog.m_newWidth);
    EXPECT_EQ(1, dialog.m_newHeight);
    EXPECT_FLOAT_EQ(100.0f, dialog.m_widthPercent);
    Start(dialog, 0);
    m_driver.Then([&](HWND d) {
        Type(d, IDC_RESIZE_WIDTH, "99");
        Post(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // Cancel drops the typed 99, and the result is the width given to SetValues, not the
    // constructor's 1.
    EXPECT_EQ(16, dialog.GetResultWidth());
}
