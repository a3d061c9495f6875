// The program's icons: each loads at 16 and 32 pixels in full and in VGA colours (each size
// has a picture of the 16 standard colours), the two marks stay in their corners, the shell's
// icon numbers of the templates name their own icons, and the save-changes dialog shows the
// kind's icon or its own. With TESSARIN_ICON_SHOTS naming a folder, writes the icons at both
// sizes on a light and a dark ground and the new-file dialog as pictures to look at.
#include <gtest/gtest.h>

#include "app/base/AskSaveDialog.h"
#include "app/base/DocumentKinds.h"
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
                ::DrawIconEx(dc, n * kSheetCell + (size == 16 ? 0 : 14), row * kSheetCell + 8, icon, size,
                             size, 0, nullptr, DI_NORMAL);
                ::DestroyIcon(icon);
            }
    }
    ::EndPaint(window, &paint);
    return 0;
}

TEST(ProgramIconsTest, PicturesOfTheIconsAndTheNewFileDialog)
{
    const char* folder = std::getenv("TESSARIN_ICON_SHOTS");
    if (folder == nullptr)
        GTEST_SKIP() << "TESSARIN_ICON_SHOTS names no folder";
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
    EXPECT_TRUE(SaveWindowShot(sheet, (std::string(folder) + "\\icons.bmp").c_str()));
    ::DestroyWindow(sheet);
    ::UnregisterClassA("TessarinIconSheet", Module());

    CZertaNewFileDialog dialog;
    DialogDriver driver;
    driver.Then([&](HWND hWnd) {
        PumpMessages();
        ::Sleep(300);
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        PumpMessages();
        SaveWindowShot(hWnd, (std::string(folder) + "\\new-file.bmp").c_str());
        PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());

    CAskSaveDialog question;
    question.m_strQuestion = "tiles.zcg\n\nSave changes?";
    question.m_nIconID = IDI_CHARACTER_DOC;
    DialogDriver asked;
    asked.Then([&](HWND hWnd) {
        PumpMessages();
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        PumpMessages();
        SaveWindowShot(hWnd, (std::string(folder) + "\\save-question.bmp").c_str());
        PostMessageA(hWnd, WM_COMMAND, IDC_ASK_SAVE_CANCEL, 0);
    });
    EXPECT_EQ(CAskSaveDialog::answerCancel, question.DoModal());
}

}  // namespace
