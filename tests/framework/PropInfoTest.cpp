// Tests of the properties-pane row: its defaults, file-path texts and run-time class.
#include "framework/PropInfo.h"

#include <gtest/gtest.h>

TEST(PropInfoTest, StartsAsATopLevelExpandedReadOnlyRowInSystemColours)
{
    CPropInfo row;
    // Index -1 stands for having no parent, because 0 would be a real row. A row nobody has filled
    // in therefore sits at the top level.
    EXPECT_EQ(-1, row.m_parentItem);
    EXPECT_EQ(1, row.m_expanded);
    EXPECT_EQ(0, row.m_editable);
    EXPECT_EQ(0, row.m_editKind);
    EXPECT_EQ(0, row.m_colorMode);
    EXPECT_EQ(nullptr, row.m_commit);
    EXPECT_TRUE(row.m_label.IsEmpty() && row.m_value.IsEmpty());
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), row.m_textColor);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), row.m_backColor);
    EXPECT_EQ(GetSysColor(COLOR_ACTIVEBORDER), row.m_borderColor);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), row.m_highlightTextColor);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), row.m_highlightColor);
    EXPECT_FALSE(row.IsCommentRow());
    // The kind goes straight into the field and the answer changes at once, so IsCommentRow has to
    // work from m_editKind at each call.
    row.m_editKind = CPropInfo::EditKindComment;
    EXPECT_TRUE(row.IsCommentRow());
}

TEST(PropInfoTest, FilePathModesSetDisplayAndTipTexts)
{
    struct Case {
        int display, tip;
        const char* expectDisplay;
        const char* expectTip;
    };
    const Case cases[] = {
        {1, 2, "pal.zcl", "C:\\art\\pal.zcl"},
        {2, 1, "C:\\art\\pal.zcl", "pal.zcl"},
        {3, 3, "", ""},
        {0, 7, "old display", "old tip"},  // other modes leave the texts alone
    };
    for (const Case& c : cases) {
        CPropInfo row;
        // Both texts are seeded so that mode 3, which empties a text, can be told from modes 0 and
        // 7, which leave it as it was.
        row.m_display = "old display";
        row.m_tip = "old tip";
        row.SetFilePath("C:\\art\\pal.zcl", c.display, c.tip);
        EXPECT_STREQ("C:\\art\\pal.zcl", row.m_value);
        EXPECT_STREQ(c.expectDisplay, row.m_display) << c.display;
        EXPECT_STREQ(c.expectTip, row.m_tip) << c.tip;
    }
}

TEST(PropInfoTest, ShownTextFallsBackToTheValue)
{
    CPropInfo row;
    row.m_value = "value";
    EXPECT_STREQ("value", row.GetShownText());
    EXPECT_STREQ("value", row.GetTipText());
    // The name is also cut after a forward slash. The tip is set empty here, so GetTipText falls
    // back to the value, which is the full path.
    row.SetFilePath("D:/x/y/name.zcl", CPropInfo::FileTextName, CPropInfo::FileTextEmpty);
    EXPECT_STREQ("name.zcl", row.GetShownText());
    EXPECT_STREQ("D:/x/y/name.zcl", row.GetTipText());
}

TEST(PropInfoTest, IsCreatableByClassName)
{
    CObject* object = CRuntimeClass::CreateObject("CPropInfo");
    // CreateObject returns null when no class of that name is registered, so the test stops here
    // before using the pointer.
    ASSERT_NE(nullptr, object);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CPropInfo)));
    // The caller owns an object made by name and must delete it.
    delete object;
}
