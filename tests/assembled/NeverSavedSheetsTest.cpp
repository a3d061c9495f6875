// Sheets that no native file holds yet, in the assembled program: a BMP imported with a new
// palette, a previous-generation character file opened, the characters of a 1D cell file
// (Cell > Create New 1D Character) and a previous-generation screen file opened. Each shows
// the modified mark from the start, keeps it when an edit with the pen is undone with Ctrl+Z
// back to the state the sheet came in, and File > Close asks whether to save it.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "character/ChrDoc.h"
#include "character/ChrDrawServices.h"
#include "character/ChrView.h"
#include "character/ScrDoc.h"
#include "character/ScrView.h"
#include "res/BmpImportIds.h"
#include "support/ModifiedMark.h"
#include "tests/assembled/CellTestFiles.h"
#include "tests/character/PictureImportFixture.h"
#include "tests/character/ScrDocTestSupport.h"

#include "cell/ObjDoc.h"
#include "cell/ObjFileZce.h"
#include "graphics/ChrImage.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class NeverSavedSheets : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        m_picture = m_folder.Write("pic.bmp", picture_import_test::MakeBmp(64, 64, 24, [](int x, int y) {
                                       return static_cast<DWORD>((x * 4) << 16 | (y * 4) << 8 | 0x40);
                                   }));
        // A palette and a 16-colour character file linked to it; a cell file in 1D mapping
        // whose cell shows characters 1 and 2, a previous-generation screen linked to the
        // characters under their old name, and a previous-generation character file whose
        // palette, named under its old name, is there under its native name.
        WriteDistinctPalette(m_folder.Path("colors.zcl"), 37, 11);
        m_characters = m_folder.Path("tiles.zcg");
        WriteCharacterFile(m_characters, m_folder.Path("colors.zcl"), RECT{8, 0, 24, 8}, 3);
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(m_characters.c_str());
        cells.SetMappingMode(0);
        ASSERT_EQ(cells.AddCell(), 0);
        cells.GetCell(0)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        cells.GetCell(0)->AddObjValues(0, 8, 0, 2, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        CChrImage characters;
        ASSERT_TRUE(characters.ReadZcg(m_characters.c_str()));
        const std::vector<BYTE> cellFile = CObjFileZce::Build(cells, "tiles.zcg", true, &characters);
        m_cells = m_folder.Write("hero.zce", cellFile);
        m_screen = m_folder.Write("map.ksc", MakeKsc(1, 8, 8, 0, "tiles.kcg"));
        WriteDistinctPalette(m_folder.Path("pal.zcl"), 53, 7);
        m_oldCharacters = m_folder.Write("old.kcg", MakeKcg(m_folder.Path("pal.kcl").c_str()));
    }

    // File > Import > BMP of the picture, "Import Options" answered with a new palette of one
    // 256-colour palette.
    CChrDoc* ImportPicture()
    {
        DialogDriver dialogs;
        std::function<void(HWND)> answer = [&](HWND d) {
            if (::GetDlgItem(d, IDC_BMP_IMPORT_NEW_PALETTE) != nullptr) {
                ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_NEW_PALETTE, BM_CLICK, 0, 0);
                ::SendDlgItemMessageA(d, IDC_BMP_IMPORT_LAYOUT_256X1, BM_CLICK, 0, 0);
                ::PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            // The progress window is the import's own.
            dialogs.Then(answer);
        };
        dialogs.Then(answer);
        AnswerFileDialogs({m_picture});
        if (!ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}))
            return nullptr;
        CChrDoc* chr = nullptr;
        for (int wait = 0; wait < 400 && (chr == nullptr || chr->HasPendingImport()); ++wait) {
            Settle(50);
            chr = Newest<CChrDoc>();
        }
        return chr != nullptr && !chr->HasPendingImport() ? chr : nullptr;
    }
    // Cell > Create New 1D Character in the window of the 1D cell file.
    CChrDoc* CreateOneDimensionalCharacters()
    {
        if (OpenThroughMenu(m_characters) == nullptr || OpenThroughMenu(m_cells) == nullptr)
            return nullptr;
        CChrDoc* before = Newest<CChrDoc>();
        if (!ChooseMenu({"Cell|セル", "Create New 1D Character|1D キャラクタを新規作成"}))
            return nullptr;
        CChrDoc* made = Newest<CChrDoc>();
        return made != before ? made : nullptr;
    }
    template <class Doc>
    static Doc* Newest()
    {
        Doc* newest = nullptr;
        for (CDocument* doc : OpenDocuments())
            if (Doc* d = dynamic_cast<Doc*>(doc))
                newest = d;
        return newest;
    }

    // The tool (a Tool menu item) clicked at a point of the sheet's view (which must make an
    // undo step), Ctrl+Z, then File > Close answered No. The document must stay modified throughout and the
    // close must ask.
    void EditUndoAndClose(CDocument* doc, CView* view, const char* tool, const std::function<bool()>& canUndo)
    {
        ASSERT_NE(view, nullptr);
        CFrameWnd* frame = view->GetParentFrame();
        ASSERT_NE(frame, nullptr);
        frame->ActivateFrame();
        Settle();
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(TitleShowsModified(frame));
        EXPECT_FALSE(canUndo());

        ASSERT_TRUE(ChooseMenu({"Tool|ツール", tool}));
        Click(view->GetSafeHwnd(), POINT{6, 6});
        ASSERT_TRUE(canUndo());
        ::SetFocus(view->GetSafeHwnd());
        Key('Z', true);
        EXPECT_FALSE(canUndo());
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(TitleShowsModified(frame));

        m_boxes.Clear();
        m_boxes.Answer(IDNO);
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Close|閉じる"}));
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.Last().type & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    }
    // The same for a character sheet, with a colour its dot under the pen does not hold.
    void EditUndoAndClose(CChrDoc* chr)
    {
        ASSERT_NE(chr, nullptr);
        CChrView* view = ViewOf<CChrView>(chr);
        ASSERT_NE(view, nullptr);
        const POINT dot = view->DotAt(POINT{6, 6});
        int palette = 0, colour = 0;
        ASSERT_TRUE(chr->GetImage()->GetPixelIndex(dot.x, dot.y, &palette, &colour));
        GetChrColorSource().SetCurrentColor(colour == 1 ? 2 : 1, palette, false);
        EditUndoAndClose(chr, view, "Pen|ペン", [chr] { return chr->CanUndo(); });
    }

    std::string m_picture, m_characters, m_cells, m_screen, m_oldCharacters;
};

}  // namespace

TEST_F(NeverSavedSheets, AnImportedPictureStaysModifiedAfterItsFirstEditIsUndone)
{
    EditUndoAndClose(ImportPicture());
}

TEST_F(NeverSavedSheets, APreviousGenerationCharacterFileStaysModifiedAfterItsFirstEditIsUndone)
{
    // Its palette open, as the user has it at hand.
    ASSERT_NE(OpenThroughMenu(m_folder.Path("pal.zcl")), nullptr);
    auto* chr = dynamic_cast<CChrDoc*>(OpenThroughMenu(m_oldCharacters));
    ASSERT_NE(chr, nullptr);
    ASSERT_TRUE(chr->HasLinkedPalette()) << chr->GetLinkedPalettePath().GetString();
    EditUndoAndClose(chr);
}

TEST_F(NeverSavedSheets, The1DCharactersOfACellFileStayModifiedAfterTheirFirstEditIsUndone)
{
    CChrDoc* chr = CreateOneDimensionalCharacters();
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->GetPathName().Right(11), "hero_1D.zcg");
    EditUndoAndClose(chr);
}

TEST_F(NeverSavedSheets, APreviousGenerationScreenStaysModifiedAfterItsFirstEditIsUndone)
{
    // Its characters open under their native name.
    ASSERT_NE(OpenThroughMenu(m_characters), nullptr);
    auto* screen = dynamic_cast<CScrDoc*>(OpenThroughMenu(m_screen));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->HasLinkedCharacter());
    // The current palette given to a cell.
    EditUndoAndClose(screen, ViewOf<CScrView>(screen), "Color Palette|カラーパレット",
                     [screen] { return screen->CanUndo(); });
}
