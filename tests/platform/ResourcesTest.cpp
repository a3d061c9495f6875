/*
 * Checks string lookup by language, with fallback to English, and the message box and format
 * helpers built on it. The resource language is shared state: the first test expects 0x0409 at its
 * start, so tests that switch it do so through a scoped object that puts the old value back.
 */
#include <gtest/gtest.h>
#include "platform/Platform.h"
#include "support/MessageBoxRecorder.h"

namespace {
// Ids of tests/platform/TestStrings.rc.
const UINT kTitleId = 128;
const UINT kPatternId = 129;
const UINT kEnglishOnlyId = 130;
const UINT kMissingId = 131;

class ResourceLanguage
{
public:
    // The old language is read in the initializer, before the body replaces it.
    explicit ResourceLanguage(LANGID language) : m_previous(GetResourceLanguage())
    {
        SetResourceLanguage(language);
    }
    ~ResourceLanguage() { SetResourceLanguage(m_previous); }

private:
    LANGID m_previous;
};
}  // namespace

TEST(Resources, LoadsStringsInTheChosenLanguage)
{
    EXPECT_EQ(GetResourceLanguage(), 0x0409);
    CString text;
    ASSERT_TRUE(LoadResourceString(kTitleId, text));
    EXPECT_EQ(text, "Tessarin");

    ResourceLanguage japanese(0x0411);
    ASSERT_TRUE(LoadResourceString(kTitleId, text));
    if (GetACP() == 932)
        EXPECT_EQ(text, "Tessarin \x83\x65\x83\x62\x83\x54\x83\x8A\x83\x93");
    else
        EXPECT_NE(text, "Tessarin");
    EXPECT_TRUE(text.LoadString(kEnglishOnlyId));  // missing in Japanese: falls back to English
    EXPECT_EQ(text, "English only");
    EXPECT_FALSE(LoadResourceString(kMissingId, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(Resources, ABarePrimaryLanguageFindsItsDefaultForm)
{
    // The program chooses its language by primary id alone (17 for Japanese, 1033 for English).
    CString english, japanese;
    ASSERT_TRUE(LoadResourceString(kTitleId, english));
    ResourceLanguage bare(LANG_JAPANESE);
    ASSERT_TRUE(LoadResourceString(kTitleId, japanese));
    EXPECT_NE(japanese, english);
    // String resources (type 6) are stored in blocks of 16, numbered from 1: id 128 is in block
    // 128 / 16 + 1 = 9.
    EXPECT_NE(FindLocalizedResource(nullptr, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(kTitleId / 16 + 1)),
              nullptr);
}

TEST(Resources, MessageBoxByIdAndFormatStrings)
{
    MessageBoxRecorder boxes;
    AfxMessageBox(kTitleId, MB_OK | MB_ICONINFORMATION);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().stringId, kTitleId);
    EXPECT_EQ(boxes.Last().text, "Tessarin");

    CString text;
    // Inserted text is not scanned again, so the "%2" inside the first argument survives.
    AfxFormatString2(text, kPatternId, "a%2b", "B");
    EXPECT_EQ(text, "Open a%2b with B?");
    // With one argument, "%2" in the pattern stays as it is.
    AfxFormatString1(text, kPatternId, "x");
    EXPECT_EQ(text, "Open x with %2?");
}
