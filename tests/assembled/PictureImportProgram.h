// The assembled program importing BMP files as a user does: File > Import > BMP, the file
// chosen in the file dialog, "Import Options" answered as the test chooses (its radio buttons
// clicked, its boxes set, OK), the conversion run under its progress window; and the colours the
// sheet then shows.
#pragma once

#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "graphics/ChrImage.h"
#include "res/BmpImportIds.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// An answer to "Import Options": a new palette made from the picture's colours.
struct ImportChoice {
    int layout = IDC_BMP_IMPORT_LAYOUT_16X16;  // the palette layout's radio button
    int palettes = 1;                          // "Number of Palettes Exported"
    bool diffusion = false;
    bool twoPass = false;
};

class PictureImportProgram : public AssembledProgram
{
protected:
    // Imports the file at path through the menu with the answer; the character document once
    // its conversion has ended, nullptr when none results. "Import Options" must be asked once.
    CChrDoc* ImportThroughMenu(const std::string& path, const ImportChoice& choice)
    {
        DialogDriver dialogs;
        int asked = 0;
        // The import's progress window is left to the import, which closes it.
        std::function<void(HWND)> answer = [&](HWND d) {
            if (::GetDlgItem(d, IDC_BMP_IMPORT_ERROR_DIFFUSION) != nullptr) {
                ++asked;
                ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_NEW_PALETTE, BM_CLICK, 0, 0);
                ::SendDlgItemMessageA(d, choice.layout, BM_CLICK, 0, 0);
                ::CheckDlgButton(d, IDC_BMP_IMPORT_TWO_PASS, choice.twoPass ? BST_CHECKED : BST_UNCHECKED);
                ::CheckDlgButton(d, IDC_BMP_IMPORT_TRANSPARENT, BST_UNCHECKED);
                ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_PALETTE_COUNT, CB_SETCURSEL, choice.palettes - 1, 0);
                ::CheckDlgButton(d, IDC_BMP_IMPORT_ERROR_DIFFUSION,
                                 choice.diffusion ? BST_CHECKED : BST_UNCHECKED);
                ::CheckDlgButton(d, IDC_BMP_IMPORT_PATTERN_DITHER, BST_UNCHECKED);
                ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            dialogs.Then(answer);
        };
        dialogs.Then(answer);
        AnswerFileDialogs({path});
        const std::vector<CDocument*> before = OpenDocuments();
        if (!ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}))
            return nullptr;
        // The sheet is made at once; its conversion runs when its window is first drawn, and
        // a conversion that fails closes it again.
        auto newSheet = [&before]() -> CChrDoc* {
            for (CDocument* doc : OpenDocuments())
                if (std::find(before.begin(), before.end(), doc) == before.end())
                    if (auto* made = dynamic_cast<CChrDoc*>(doc))
                        return made;
            return nullptr;
        };
        CChrDoc* chr = newSheet();
        for (int wait = 0; wait < 600 && chr != nullptr && chr->HasPendingImport(); ++wait) {
            Settle(50);
            chr = newSheet();
        }
        EXPECT_EQ(asked, 1);
        return chr != nullptr && !chr->HasPendingImport() ? chr : nullptr;
    }

    // The colours (0x00BBGGRR) the dots of the sheet's first width x height dots show through
    // its palette, row by row; empty when the sheet shows none.
    static std::vector<DWORD> ShownColours(CChrDoc* chr, int width, int height)
    {
        std::vector<DWORD> colours;
        CChrImage* image = chr != nullptr ? chr->GetImage() : nullptr;
        IPaletteColors* palette = image != nullptr ? image->GetLinkedPalette() : nullptr;
        if (palette == nullptr || image->GetWidth() < width || image->GetHeight() < height)
            return colours;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int number = 0, index = 0;
                image->GetPixelIndex(x, y, &number, &index);
                colours.push_back(palette->GetColorFor(index, number, image->GetMode()));
            }
        return colours;
    }
};
