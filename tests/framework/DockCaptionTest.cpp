// Docking window captions, float rectangles, floating sizes and keeping frames on screen:
// the rules without windows.
#include <gtest/gtest.h>

#include "framework/ControlBarEx.h"
#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"

#include <string>

namespace {

std::string Str(const CString& text) { return std::string(text.GetString()); }

}  // namespace

TEST(DockCaption, TemplatesExpandForTheDocumentAndTheResourceText)
{
    struct Case {
        const char* tmpl;
        BOOL hasDocument;
        const char* path;
        BOOL modified;
        const char* resource;  // nullptr: the resource id has no string
        const char* expected;
    };
    const Case cases[] = {
        {"Character [%FILENAME%%MODIFY%]", TRUE, "C:\\art\\hero.zcg", TRUE, "R", "Character [hero.zcg *]"},
        {"Character [%FILENAME%%MODIFY%]", TRUE, "C:\\art\\hero.zcg", FALSE, "R", "Character [hero.zcg]"},
        {"%PATHNAME%", TRUE, "C:\\art\\hero.zcg", FALSE, nullptr, "C:\\art\\hero.zcg"},
        {"%FILENAME%", TRUE, "C:/art/sub/x.zcl", FALSE, nullptr, "x.zcl"},
        {"%FILENAME%|%FILENAME%", TRUE, "plain.zcl", FALSE, nullptr, "plain.zcl|plain.zcl"},
        // Without a document the document fields stay as they are.
        {"%FILENAME%%MODIFY%", FALSE, "ignored", TRUE, nullptr, "%FILENAME%%MODIFY%"},
        {"%RESOURCE%", FALSE, "", FALSE, "Project", "Project"},
        {"%RESOURCE%", FALSE, "", FALSE, nullptr, "%RESOURCE%"},
        {"%RESOURCE% - %FILENAME%", TRUE, "", TRUE, "Palette", "Palette - "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Str(CDockWindowInfo::ExpandCaptionTemplate(c.tmpl, c.hasDocument, c.path,
                                                                         c.modified, c.resource)))
            << c.tmpl << " / " << c.path;
    }
}

TEST(DockCaption, FileNameOfAJapanesePathEndsAtARealSeparator)
{
    // Under code page 932, 0x95 0x5C is one double-byte character whose trail byte equals '\'.
    const char path[] = "C:\\dir\\\x95\x5C.zcg";
    const std::string expected = ::IsDBCSLeadByte(0x95) ? "\x95\x5C.zcg" : ".zcg";
    EXPECT_EQ(expected,
              Str(CDockWindowInfo::ExpandCaptionTemplate("%FILENAME%", TRUE, path, FALSE, nullptr)));
}

TEST(DockCaption, ARecordStartsWithTheResourceTemplateAndNoWindows)
{
    CDockWindowInfo info(32801, 9999, nullptr, nullptr, nullptr);
    EXPECT_STREQ("%RESOURCE%", info.GetCaptionTemplate());
    EXPECT_STREQ("CDockFrame", info.GetFrameClass()->m_lpszClassName);
    EXPECT_EQ(nullptr, info.GetFrame());
    EXPECT_EQ(nullptr, info.GetView());
    EXPECT_FALSE(info.GetCloseDestroys());
    EXPECT_FALSE(info.IsInitiallyUpdated());
    // String 9999 does not exist: the template stays.
    EXPECT_EQ("%RESOURCE%", Str(info.ExpandCaption()));
}

TEST(DockFloatRect, TheFirstBarTakesTheMDIRectangleCutTo512AndStaysOnScreen)
{
    const RECT none = {0, 0, 0, 0};
    const RECT mdi = {30, 40, 830, 740};
    const RECT small = {10, 10, 110, 60};
    const POINT origin = {100, 200};
    struct Case {
        CRect floatRect;
        RECT mdiNormal;
        int boundRight, boundBottom;
        CRect expected;
    };
    const Case cases[] = {
        // The unset rectangle takes the MDI child's place in screen coordinates, at most 512 x 512.
        {CRect(0, 0, 150, 150), mdi, 4000, 4000, CRect(130, 240, 642, 752)},
        {CRect(0, 0, 150, 150), small, 4000, 4000, CRect(110, 210, 210, 260)},
        // No MDI rectangle: the unset rectangle stays.
        {CRect(0, 0, 150, 150), none, 4000, 4000, CRect(0, 0, 150, 150)},
        // A set rectangle is kept.
        {CRect(5, 6, 55, 66), mdi, 4000, 4000, CRect(5, 6, 55, 66)},
        // Left edge at or beyond the right bound: shifted left until its right edge is on it.
        {CRect(1024, 10, 1124, 110), none, 1024, 768, CRect(924, 10, 1024, 110)},
        {CRect(2000, 10, 2100, 110), none, 1024, 768, CRect(924, 10, 1024, 110)},
        // Left edge inside: not moved although the right part is outside.
        {CRect(1000, 10, 1100, 110), none, 1024, 768, CRect(1000, 10, 1100, 110)},
        // Bottom edge at or beyond the bottom bound: shifted up onto it.
        {CRect(10, 700, 110, 800), none, 1024, 768, CRect(10, 668, 110, 768)},
    };
    for (const Case& c : cases) {
        const CRect result = CDockFrameWndContext::FirstFloatRect(c.floatRect, c.mdiNormal, origin,
                                                                  c.boundRight, c.boundBottom);
        EXPECT_EQ(c.expected, result) << c.floatRect.left << "," << c.floatRect.top;
    }
}

TEST(DockFloatingSize, TheRequestedLengthIsAtLeast150WideAndMostRecentModesKeepTheSize)
{
    const CSize floatSize(300, 200);
    struct Case {
        int length;
        DWORD mode;
        CSize expected;
    };
    const Case cases[] = {
        {400, LM_HORZ, CSize(400, 200)},     {90, LM_HORZ, CSize(150, 200)},
        {120, LM_LENGTHY, CSize(300, 120)},  {0, LM_LENGTHY, CSize(300, 1)},
        {400, LM_MRUWIDTH, CSize(300, 200)}, {400, LM_COMMIT | LM_HORZ, CSize(300, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CControlBarEx::FloatingSize(floatSize, c.length, c.mode))
            << c.length << " " << c.mode;
}

TEST(DockKeepOnScreen, CrossedEdgesArePulledBackOnlyOnTheNearerSide)
{
    const CRect work(0, 0, 1000, 800);
    struct Case {
        const char* what;
        CRect rect;
        BOOL force;
        int snap;
        CRect expected;
    };
    const Case cases[] = {
        {"50 beyond the right edge", CRect(850, 300, 1050, 400), TRUE, 0, CRect(800, 300, 1000, 400)},
        {"beyond the left edge", CRect(-30, 300, 170, 400), TRUE, 0, CRect(0, 300, 200, 400)},
        {"crosses the top, nearer the bottom", CRect(300, -10, 400, 795), TRUE, 0, CRect(300, -10, 400, 795)},
        {"above the top edge", CRect(300, -20, 400, 80), TRUE, 0, CRect(300, 0, 400, 100)},
        {"fully inside", CRect(100, 100, 300, 300), TRUE, 0, CRect(100, 100, 300, 300)},
        {"inside near the top, snapped", CRect(100, 8, 300, 300), FALSE, 10, CRect(100, 0, 300, 292)},
        {"outside without force, snap 0", CRect(950, 100, 1100, 200), FALSE, 0, CRect(850, 100, 1000, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, KeepRectOnWorkArea(c.rect, work, c.force, c.snap)) << c.what;
}
