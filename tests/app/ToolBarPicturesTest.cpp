// The pictures of the tool bars' buttons, as the bars show them (the strip cut into 16 x 15
// images over the bar's transparent colour): every bar has one picture per button, none is
// empty, and two buttons show the same picture, enabled or disabled, only when they run the
// same command, in any two bars and in both languages.
#include <gtest/gtest.h>

#include "platform/ResourceLoader.h"
#include "platform/Resources.h"
#include "platform/ToolBar.h"
#include "res/resource.h"
#include "support/PicturePixels.h"

#include <string>
#include <vector>

namespace {

const int kWidth = 16;
const int kHeight = 15;

struct BarCase {
    UINT id;
    const char* name;
    COLORREF transparent;  // the colour the bar's code hands to its image list
};

const BarCase kBars[] = {
    {IDR_MAINFRAME, "Standard", RGB(0, 128, 0)},
    {IDR_DRAW_TOOLBAR, "Draw", RGB(0, 128, 0)},
    {IDR_ZOOM_TOOLBAR, "Zoom", RGB(0, 128, 0)},
    {IDR_PROJECT_TOOLBAR, "Project", RGB(255, 0, 255)},
    {IDR_BIT_CHANGE_BAR, "Bit Change", RGB(255, 0, 255)},
    {IDR_PALETTE_DOC_BAR, "Palette documents", RGB(192, 192, 192)},
    {IDR_PALETTE_EDIT_BAR, "Palette editing", RGB(192, 192, 192)},
    {IDR_PALETTE_FLIP_BAR, "Palette flips", RGB(192, 192, 192)},
    {IDR_PALETTE_PANEL_BAR, "Palette panels", RGB(192, 192, 192)},
};

struct Button {
    std::string bar;
    UINT command = 0;
    PicturePixels picture;
};

// The button commands of a bar's layout, separators left out.
std::vector<UINT> Commands(UINT barId)
{
    std::vector<UINT> ids;
    DWORD size = 0;
    const BYTE* data = static_cast<const BYTE*>(
        LoadResourceForLanguage(TOOLBAR_RESOURCE_TYPE, MAKEINTRESOURCEA(barId), &size));
    if (data == nullptr || size < 8)
        return ids;
    const UINT count = data[6] | (data[7] << 8);
    for (UINT i = 0; i < count && 9 + 2 * i < size; ++i) {
        const UINT id = data[8 + 2 * i] | (data[9 + 2 * i] << 8);
        if (id != 0)
            ids.push_back(id);
    }
    return ids;
}

// Every button of every bar with its picture, in the current resource language.
std::vector<Button> AllButtons()
{
    std::vector<Button> buttons;
    for (const BarCase& bar : kBars) {
        const std::vector<UINT> commands = Commands(bar.id);
        EXPECT_FALSE(commands.empty()) << bar.name;
        HBITMAP strip = LoadBitmapForLanguage(bar.id);
        EXPECT_NE(nullptr, strip) << bar.name;
        if (strip == nullptr)
            continue;
        BITMAP info = {};
        ::GetObjectA(strip, sizeof(info), &info);
        EXPECT_EQ(kWidth * (int)commands.size(), info.bmWidth) << bar.name << ": one picture per button";
        EXPECT_EQ(kHeight, info.bmHeight) << bar.name;
        HIMAGELIST list = ImageList_Create(kWidth, kHeight, ILC_COLOR24 | ILC_MASK, 4, 4);
        ImageList_AddMasked(list, strip, bar.transparent);
        ::DeleteObject(strip);
        for (size_t i = 0; i < commands.size() && (int)i < ImageList_GetImageCount(list); ++i) {
            Button button;
            button.bar = bar.name;
            button.command = commands[i];
            button.picture = ImageListPixels(list, (int)i, kWidth);
            buttons.push_back(button);
        }
        ImageList_Destroy(list);
    }
    return buttons;
}

// The pixels in which two pictures differ (clear counting as a colour of its own).
int Differences(const PicturePixels& a, const PicturePixels& b)
{
    int count = 0;
    for (size_t n = 0; n < a.colour.size() && n < b.colour.size(); ++n)
        count += (a.clear[n] != b.clear[n] || a.colour[n] != b.colour[n]) ? 1 : 0;
    return count;
}

// The picture of a disabled button: the bar draws only the shape of its coloured pixels,
// white ones left out as the clear ones.
PicturePixels DisabledShape(const PicturePixels& picture)
{
    PicturePixels shape = picture;
    for (size_t n = 0; n < shape.colour.size(); ++n) {
        shape.clear[n] = picture.clear[n] || picture.colour[n] == 0xFFFFFF;
        shape.colour[n] = 0;
    }
    return shape;
}

class ToolBarPicturesTest : public testing::TestWithParam<LANGID>
{
protected:
    void SetUp() override
    {
        m_language = GetResourceLanguage();
        SetResourceLanguage(GetParam());
    }
    void TearDown() override { SetResourceLanguage(m_language); }
    LANGID m_language = 0;
};

}  // namespace

TEST_P(ToolBarPicturesTest, EveryButtonHasAPictureOfItsOwn)
{
    const std::vector<Button> buttons = AllButtons();
    EXPECT_EQ(79u, buttons.size());  // 11 + 23 + 16 main frame, 3 project, 4 bit change, 22 palette
    for (const Button& button : buttons) {
        // A picture a user can see: a good part of the button, not a dot or a frame.
        EXPECT_GE(button.picture.OpaqueCount(), 24) << button.bar << " " << button.command;
        EXPECT_LT(button.picture.OpaqueCount(), kWidth * kHeight) << button.bar << " " << button.command;
    }
    // Pictures alike but for a few pixels (a placeholder with a mark) count as the same.
    const int kFewPixels = 5;
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            if (buttons[i].command == buttons[j].command)
                continue;
            EXPECT_GE(Differences(buttons[i].picture, buttons[j].picture), kFewPixels)
                << buttons[i].bar << " " << buttons[i].command << " and " << buttons[j].bar << " "
                << buttons[j].command << " look the same";
            EXPECT_GE(Differences(DisabledShape(buttons[i].picture), DisabledShape(buttons[j].picture)),
                      kFewPixels)
                << buttons[i].bar << " " << buttons[i].command << " and " << buttons[j].bar << " "
                << buttons[j].command << " look the same when disabled";
        }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ToolBarPicturesTest,
                         testing::Values((LANGID)MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                         (LANGID)MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)));
