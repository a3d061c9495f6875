// The program's icons: each loads at 16 and 32 pixels in full and in VGA colours (each size
// has a picture of the 16 standard colours), the two marks stay in their corners, the shell's
// icon numbers of the templates name their own icons, and the save-changes dialog shows the
// kind's icon or its own; the icons at both sizes on a light and a dark ground, the new-file
// dialog and the save question show them as they reach the display (with
// TESSARIN_ICON_SHOTS naming a folder, those pictures are also written there to look at).
#include <gtest/gtest.h>

#include "docbase/AskSaveDialog.h"
#include "docbase/DocumentKinds.h"
#include "app/ZertaNewFileDialog.h"
#include "platform/ResourceLoader.h"
#include "platform/Resources.h"
#include "res/resource.h"
#include "support/MessagePump.h"
#include "support/WindowShot.h"
#include "tests/app/DialogDriver.h"
#include "support/PicturePixels.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const UINT kIconIds[] = {IDI_PROGRAM,        IDI_PALETTE_DOC,     IDI_CHARACTER_DOC, IDI_SCREEN_DOC,
                         IDI_CELL_DOC,       IDI_PREVIEW_DOC,     IDI_SCENE_DOC,     IDI_PROPERTIES,
                         IDI_MULTI_CELL_DOC, IDI_OUTSIDE_PROJECT, IDI_OUTDATED};

HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

PicturePixels LoadedIconPixels(UINT id, int size, UINT flags = LR_DEFAULTCOLOR)
{
    HICON icon = (HICON)::LoadImageA(Module(), MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, flags);
    if (icon == nullptr)
        return PicturePixels();
    PicturePixels pixels = IconPixels(icon, size);
    ::DestroyIcon(icon);
    return pixels;
}

// The bit depths of the pictures of the group icon id at size x size.
std::vector<int> DepthsAt(UINT id, int size)
{
    std::vector<int> depths;
    HRSRC found = ::FindResourceA(Module(), MAKEINTRESOURCEA(id), RT_GROUP_ICON);
    if (found == nullptr)
        return depths;
    const BYTE* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(Module(), found)));
    const WORD count = *reinterpret_cast<const WORD*>(bytes + 4);
    for (WORD n = 0; n < count; ++n) {
        const BYTE* entry = bytes + 6 + 14 * n;
        if (entry[0] == size && entry[1] == size)
            depths.push_back(*reinterpret_cast<const WORD*>(entry + 6));
    }
    return depths;
}

TEST(ProgramIconsTest, EveryIconLoadsAtBothSizesInFullAndInVgaColours)
{
    for (UINT id : kIconIds)
        for (int size : {16, 32}) {
            const std::vector<int> depths = DepthsAt(id, size);
            EXPECT_NE(depths.end(), std::find(depths.begin(), depths.end(), 4)) << id << " at " << size;
            EXPECT_NE(depths.end(), std::find(depths.begin(), depths.end(), 8)) << id << " at " << size;
            for (UINT flags : {(UINT)LR_DEFAULTCOLOR, (UINT)LR_VGACOLOR}) {
                const PicturePixels pixels = LoadedIconPixels(id, size, flags);
                ASSERT_EQ(size, pixels.size) << id << " at " << size << " flags " << flags;
                EXPECT_GT(pixels.OpaqueCount(), size * size / 16) << id << " at " << size;
            }
            for (LANGID language : {(LANGID)0x0409, (LANGID)0x0411}) {
                SetResourceLanguage(language);
                HICON icon = LoadIconForLanguage(id, size, size, nullptr, LR_VGACOLOR);
                SetResourceLanguage(0x0409);
                ASSERT_NE(nullptr, icon) << id << " in " << language;
                ::DestroyIcon(icon);
            }
        }
}

TEST(ProgramIconsTest, TheMarksStayInTheirCornersAndLeaveTheRestClear)
{
    const struct {
        UINT id;
        bool left, bottom;  // the corner
    } marks[] = {{IDI_OUTSIDE_PROJECT, true, true}, {IDI_OUTDATED, false, false}};
    for (const auto& mark : marks)
        for (int size : {16, 32}) {
            const PicturePixels pixels = LoadedIconPixels(mark.id, size);
            ASSERT_EQ(size, pixels.size);
            int inCorner = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const bool corner = (x < size / 2) == mark.left && (y >= size / 2) == mark.bottom;
                    if (!pixels.IsClear(x, y)) {
                        EXPECT_TRUE(corner) << mark.id << " at " << size << ": " << x << "," << y;
                        ++inCorner;
                    }
                }
            EXPECT_GT(inCorner, size * size / 16) << mark.id;
        }
}

TEST(ProgramIconsTest, TheShellIconNumberOfEachTemplateNamesItsIcon)
{
    // Registered as the application does: the templates in order, then 128 and 293.
    CTemplateIconList numbering;
    const UINT templates[] = {129, 130, 131, 151, 295, 181, 292};
    for (UINT id : templates)
        numbering.Register(id);
    numbering.Register(128);
    numbering.Register(293);
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(Module(), path, MAX_PATH);
    EXPECT_EQ(11u, (UINT)(UINT_PTR)::ExtractIconExA(path, -1, nullptr, nullptr, 0));
    for (UINT id : templates) {
        const int index = numbering.GetIconIndexOf(id);
        HICON large = nullptr;
        ASSERT_EQ(1u, ::ExtractIconExA(path, index, &large, nullptr, 1)) << id;
        const PicturePixels shell = IconPixels(large, 32);
        ::DestroyIcon(large);
        EXPECT_TRUE(shell == LoadedIconPixels(id, 32)) << id << " has number " << index;
    }
}

TEST(ProgramIconsTest, TheSaveQuestionShowsTheKindsIconOrItsOwn)
{
    const struct {
        UINT given;
        UINT shown;
    } cases[] = {{0, IDI_SCENE_DOC}, {IDI_CHARACTER_DOC, IDI_CHARACTER_DOC}, {60000, IDI_SCENE_DOC}};
    for (const auto& c : cases) {
        CAskSaveDialog dialog;
        dialog.m_nIconID = c.given;
        PicturePixels shown;
        DialogDriver driver;
        driver.Then([&](HWND hWnd) {
            HICON icon = (HICON)::SendDlgItemMessageA(hWnd, IDC_ASK_SAVE_ICON, STM_GETICON, 0, 0);
            if (icon != nullptr)
                shown = IconPixels(icon, 32);
            PostMessageA(hWnd, WM_COMMAND, IDC_ASK_SAVE_CANCEL, 0);
        });
        EXPECT_EQ(CAskSaveDialog::answerCancel, dialog.DoModal());
        EXPECT_TRUE(shown == LoadedIconPixels(c.shown, 32)) << c.given;
    }
}

// The icons side by side at 16 and 32 pixels, on a light and on a dark ground.
const int kSheetCell = 48;
const int kIconCount = (int)(sizeof kIconIds / sizeof kIconIds[0]);

LRESULT CALLBACK IconSheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return ::DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    for (int row = 0; row < 2; ++row) {
        RECT band = {0, row * kSheetCell, kIconCount * kSheetCell, (row + 1) * kSheetCell};
        HBRUSH ground = ::CreateSolidBrush(row == 0 ? RGB(0xF0, 0xF0, 0xF0) : RGB(0x30, 0x30, 0x40));
        ::FillRect(dc, &band, ground);
        ::DeleteObject(ground);
        for (int n = 0; n < kIconCount; ++n)
            for (int size : {16, 32}) {
                HICON icon =
                    (HICON)::LoadImageA(Module(), MAKEINTRESOURCEA(kIconIds[n]), IMAGE_ICON, size, size, 0);
                ::DrawIconEx(dc, n * kSheetCell + (size == 16 ? 0 : 16), row * kSheetCell + 8, icon, size,
                             size, 0, nullptr, DI_NORMAL);
                ::DestroyIcon(icon);
            }
    }
    ::EndPaint(window, &paint);
    return 0;
}

// Whether the picture shows the icon's own pixels (those not clear) with its top left corner
// somewhere in area (picture coordinates), the icon lying wholly inside the picture.
bool ShowsIcon(const WindowPicture& picture, RECT area, const PicturePixels& icon)
{
    if (icon.size == 0 || icon.OpaqueCount() == 0)
        return false;
    const int right = std::min<int>(area.right, picture.width - icon.size + 1);
    const int bottom = std::min<int>(area.bottom, picture.height - icon.size + 1);
    for (int top = std::max<int>(0, area.top); top < bottom; ++top)
        for (int left = std::max<int>(0, area.left); left < right; ++left) {
            bool same = true;
            for (int y = 0; y < icon.size && same; ++y)
                for (int x = 0; x < icon.size && same; ++x)
                    same = icon.IsClear(x, y) || picture.At(left + x, top + y) == icon.At(x, y);
            if (same)
                return true;
        }
    return false;
}

// A window's rectangle (or a part of it given in its client coordinates) in the coordinates
// of the picture of `of`.
RECT InPictureOf(HWND of, HWND window, const RECT* client = nullptr)
{
    RECT rect = {};
    if (client != nullptr) {
        rect = *client;
        ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        ::GetWindowRect(window, &rect);
    }
    RECT outer = {};
    ::GetWindowRect(of, &outer);
    ::OffsetRect(&rect, -outer.left, -outer.top);
    return rect;
}

// The pictures of the icons side by side, of the new-file dialog and of the save question, as
// they reach the display, show each icon: on the sheet every icon at both sizes on both
// grounds, in the dialog each type's image, in the question the kind's icon.
// TESSARIN_ICON_SHOTS names a folder to write the three pictures to, to be looked at.
TEST(ProgramIconsTest, PicturesOfTheIconsAndTheNewFileDialog)
{
    const char* folder = std::getenv("TESSARIN_ICON_SHOTS");
    const auto shot = [folder](const char* name) {
        return folder != nullptr ? std::string(folder) + "\\" + name : std::string();
    };
    const auto take = [](HWND window, const std::string& path, WindowPicture& picture) {
        return TakeWindowPicture(window, path.empty() ? nullptr : path.c_str(), picture);
    };
    WNDCLASSA sheetClass = {};
    sheetClass.lpfnWndProc = IconSheetProc;
    sheetClass.hInstance = Module();
    sheetClass.lpszClassName = "TessarinIconSheet";
    ::RegisterClassA(&sheetClass);
    HWND sheet =
        ::CreateWindowExA(WS_EX_TOPMOST, "TessarinIconSheet", "Icons", WS_POPUP | WS_VISIBLE, 0, 0,
                          kIconCount * kSheetCell, 2 * kSheetCell, nullptr, nullptr, Module(), nullptr);
    ASSERT_NE(nullptr, sheet);
    // The picture is read back from the display: the window must have reached it first.
    PumpMessages();
    ::Sleep(300);
    ::RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages();
    WindowPicture icons;
    EXPECT_TRUE(take(sheet, shot("icons.bmp"), icons));
    ::DestroyWindow(sheet);
    ::UnregisterClassA("TessarinIconSheet", Module());
    for (int n = 0; n < kIconCount; ++n)
        for (int row = 0; row < 2; ++row)
            for (int size : {16, 32}) {
                const RECT cell = {n * kSheetCell, row * kSheetCell, (n + 1) * kSheetCell,
                                   (row + 1) * kSheetCell};
                EXPECT_TRUE(ShowsIcon(icons, cell, LoadedIconPixels(kIconIds[n], size)))
                    << kIconIds[n] << " at " << size << " on ground " << row;
            }

    CZertaNewFileDialog dialog;
    DialogDriver driver;
    WindowPicture newFile;
    std::vector<RECT> images;
    std::vector<PicturePixels> expected;
    driver.Then([&](HWND hWnd) {
        PumpMessages();
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        PumpMessages();
        EXPECT_TRUE(take(hWnd, shot("new-file.bmp"), newFile));
        HWND list = ::GetDlgItem(hWnd, IDC_NEW_FILE_TYPES);
        HIMAGELIST shownImages = ListView_GetImageList(list, LVSIL_NORMAL);
        for (int i = 0; i < ListView_GetItemCount(list); ++i) {
            RECT icon = {};
            if ((ListView_GetItemState(list, i, LVIS_SELECTED) & LVIS_SELECTED) != 0 ||
                !ListView_GetItemRect(list, i, &icon, LVIR_ICON))
                continue;  // a selected image is drawn blended with the highlight
            images.push_back(InPictureOf(hWnd, list, &icon));
            expected.push_back(ImageListPixels(shownImages, i, 32));
        }
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_GE(images.size(), 5u);
    for (size_t i = 0; i < images.size(); ++i)
        EXPECT_TRUE(ShowsIcon(newFile, images[i], expected[i])) << "image " << i;

    CAskSaveDialog question;
    question.m_strQuestion = "tiles.zcg\n\nSave changes?";
    question.m_nIconID = IDI_CHARACTER_DOC;
    DialogDriver asked;
    WindowPicture asking;
    RECT iconArea = {};
    asked.Then([&](HWND hWnd) {
        PumpMessages();
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        PumpMessages();
        EXPECT_TRUE(take(hWnd, shot("save-question.bmp"), asking));
        iconArea = InPictureOf(hWnd, ::GetDlgItem(hWnd, IDC_ASK_SAVE_ICON));
        PostMessageA(hWnd, WM_COMMAND, IDC_ASK_SAVE_CANCEL, 0);
    });
    EXPECT_EQ(CAskSaveDialog::answerCancel, question.DoModal());
    EXPECT_TRUE(ShowsIcon(asking, iconArea, LoadedIconPixels(IDI_CHARACTER_DOC, 32)));
}

}  // namespace
