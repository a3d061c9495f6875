// The whole program with a small 8-bit picture and a 24-bit one written, and what the tests
// of the palettes a BMP import makes do through its windows: the two imports answered
// through their questions, a caption dragged, the saved files read.
#pragma once

#include "tests/app/ProgramEditingFixture.h"

#include "app/DialogDriver.h"
#include "palette/PalDoc.h"
#include "res/BmpImportIds.h"
#include "tests/character/PictureImportFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace program_test {

class ImportedPalette : public ProgramEditing
{
protected:
    void BeforeStart() override
    {
        ProgramEditing::BeforeStart();
        // An 8-bit picture of 13 x 7 dots in four colours.
        const std::vector<DWORD> table = {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu};
        m_bmp =
            m_folder.Write("dots.bmp", picture_import_test::MakeBmp(
                                           13, 7, 8, [](int x, int y) { return DWORD((x + y) % 4); }, table));
        m_picture = m_folder.Write("picture.bmp",
                                   picture_import_test::MakeBmp(16, 8, 24, picture_import_test::RedBlue));
    }

    // The top-level window that holds Color Palette 1 (its floating frame).
    static HWND PaletteFrame(CColorPaletteView* view) { return ::GetAncestor(view->GetSafeHwnd(), GA_ROOT); }

    // A screen point of window whose hit test answers hit; (-1, -1) when none does.
    static POINT PointOfHit(HWND window, LRESULT hit)
    {
        RECT r;
        ::GetWindowRect(window, &r);
        for (int y = r.top; y < r.top + 40 && y < r.bottom; ++y)
            for (int x = r.right - 1; x >= r.left; --x)
                if (::SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit)
                    return POINT{x, y};
        return POINT{-1, -1};
    }

    // Imports the 24-bit picture through File > Import > BMP into a new palette.
    void ImportIntoANewPalette()
    {
        DialogDriver dialogs;
        int optionsAsked = 0;
        std::function<void(HWND)> answer = [&](HWND d) {
            if (::GetDlgItem(d, IDC_BMP_IMPORT_NEW_PALETTE) != nullptr) {
                ++optionsAsked;
                ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_NEW_PALETTE, BM_CLICK, 0, 0);
                ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            dialogs.Then(answer);
        };
        dialogs.Then(answer);
        AnswerFileDialogs({m_picture});
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}));
        Settle(300);
        ASSERT_EQ(1, optionsAsked);
        ASSERT_EQ(0, dialogs.Unexpected());
    }

    // Whether a file is at path.
    static bool Exists(const std::string& path)
    {
        return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // Imports the picture through File > Import > BMP, keeping its colours unmodified.
    void ImportKeepingThePalette()
    {
        DialogDriver dialogs;
        int modeAsked = 0;
        std::function<void(HWND)> answer = [&](HWND d) {
            if (::GetDlgItem(d, IDC_INDEX_BMP_KEEP) != nullptr) {
                ++modeAsked;
                ::SendDlgItemMessageA(d, IDC_INDEX_BMP_KEEP, BM_CLICK, 0, 0);
                ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            dialogs.Then(answer);
        };
        dialogs.Then(answer);
        AnswerFileDialogs({m_bmp});
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}));
        Settle(300);
        ASSERT_EQ(1, modeAsked);
        ASSERT_EQ(0, dialogs.Unexpected());
    }

    // The palette document and character document open now (the last of each kind).
    template <class T>
    static T* OpenOf()
    {
        T* found = nullptr;
        for (CDocument* doc : OpenDocuments())
            if (auto* d = dynamic_cast<T*>(doc))
                found = d;
        return found;
    }

    // A press on a window's caption at the screen point grab, a move by (dx, dy) and the release, the
    // moves and the release coming from another thread while the window's move loop runs.
    static void DragCaption(POINT grab, int dx, int dy)
    {
        system_input::MoveMouseTo(grab);
        Settle(static_cast<int>(::GetDoubleClickTime()) + 60);
        std::thread rest([grab, dx, dy]() {
            ::Sleep(400);
            for (int step = 1; step <= 4; ++step) {
                ::Sleep(150);
                system_input::MoveMouseTo(POINT{grab.x + dx * step / 4, grab.y + dy * step / 4});
            }
            ::Sleep(300);
            system_input::Button(false, false);
        });
        system_input::Button(false, true);
        Settle(1800);
        rest.join();
        Settle();
    }

    std::string m_bmp;
    std::string m_picture;
};

}  // namespace program_test
