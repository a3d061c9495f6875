// Palette documents in the assembled program: the palette a BMP import makes is one to
// save and is the one shown; a palette file of the in-house format is listed under the
// name it is saved again under; the hidden window of a palette document passes an
// activation on to a window the user can see.
#include "tests/app/ProgramEditingFixture.h"

#include "app/DialogDriver.h"
#include "palette/PalDoc.h"
#include "res/BmpImportIds.h"
#include "tests/character/PictureImportFixture.h"

using namespace program_test;

namespace {

class PaletteDocuments : public ProgramEditing
{
protected:
    void BeforeStart() override
    {
        ProgramEditing::BeforeStart();
        m_bmp = m_folder.Write("picture.bmp",
                               picture_import_test::MakeBmp(16, 8, 24, picture_import_test::RedBlue));
    }

    // The texts of Color Palette 1's document list.
    static std::vector<std::string> ListedPalettes(CColorPaletteView* view)
    {
        std::vector<std::string> texts;
        CComboBox* combo = view->GetPaletteDocCombo();
        if (combo == nullptr)
            return texts;
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            texts.emplace_back(text.GetString());
        }
        return texts;
    }

    std::string m_bmp;
};

}  // namespace

TEST_F(PaletteDocuments, ThePaletteMadeByABmpImportIsModifiedAndShown)
{
    CColorPaletteView* window = PaletteWindow();
    ASSERT_NE(nullptr, window);

    // The import options are answered with a new palette; the import's progress window
    // is left to the import, which closes it.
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
    AnswerFileDialogs({m_bmp});
    ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}));
    Settle(300);
    EXPECT_EQ(1, FileDialogsAsked());
    EXPECT_EQ(1, optionsAsked);

    CChrDoc* chr = nullptr;
    CPalDoc* palette = nullptr;
    for (CDocument* doc : OpenDocuments()) {
        if (auto* c = dynamic_cast<CChrDoc*>(doc))
            chr = c;
        if (auto* p = dynamic_cast<CPalDoc*>(doc))
            palette = p;
    }
    ASSERT_NE(nullptr, chr);
    ASSERT_NE(nullptr, palette);
    EXPECT_TRUE(palette->IsModified());
    EXPECT_EQ(palette, window->GetCurrentPaletteDoc());
    // Closing it asks whether to save it.
    m_boxes.Answer(IDNO);
    EXPECT_TRUE(palette->SaveModified());
    EXPECT_EQ(1u, m_boxes.Count());
}

TEST_F(PaletteDocuments, AnInHousePaletteIsListedUnderTheNameItIsSavedAgainUnder)
{
    CColorPaletteView* window = PaletteWindow();
    ASSERT_NE(nullptr, window);
    std::vector<BYTE> raw(512);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<BYTE>(i * 7);
    const std::string vcl = m_folder.Write("old.vcl", raw);

    CDocument* doc = OpenThroughMenu(vcl);
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(1u, m_boxes.Count());  // the question about saving it again
    EXPECT_EQ(0, CString(doc->GetPathName()).Right(7).CompareNoCase("old.zcl"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(m_folder.Path("old.zcl").c_str()));
    EXPECT_EQ(doc, window->GetCurrentPaletteDoc());
    const std::vector<std::string> listed = ListedPalettes(window);
    ASSERT_EQ(1u, listed.size());
    EXPECT_NE(std::string::npos, listed[0].find("old.zcl")) << listed[0];
    EXPECT_EQ(std::string::npos, listed[0].find("old.vcl")) << listed[0];
}

TEST_F(PaletteDocuments, TheHiddenPaletteWindowPassesAnActivationOn)
{
    CDocument* pal = Open(m_files.palette);
    CDocument* chr = Open(m_files.character);
    CDocument* scr = Open(m_files.screen);
    const std::string otherPath = m_folder.Write("other.zcl", ReadBytes(m_files.palette));
    CDocument* other = Open(otherPath);
    ASSERT_NE(nullptr, pal);
    ASSERT_NE(nullptr, other);
    CChrView* chrView = ViewOf<CChrView>(chr);
    CScrView* scrView = ViewOf<CScrView>(scr);
    ASSERT_NE(nullptr, chrView);
    ASSERT_NE(nullptr, scrView);
    CColorPaletteView* window = PaletteWindow();
    ASSERT_NE(nullptr, window);
    CWnd* chrFrame = chrView->GetParentFrame();
    CWnd* scrFrame = scrView->GetParentFrame();
    ASSERT_TRUE(ChooseWindow(chrFrame));

    // Ctrl+F6 goes round the windows the user sees, never stopping at a hidden one.
    CWnd* expected[] = {scrFrame, chrFrame, scrFrame, chrFrame};
    for (CWnd* next : expected) {
        Key(VK_F6, true);
        CMDIChildWnd* active = Frame().MDIGetActive();
        ASSERT_NE(nullptr, active);
        EXPECT_TRUE(active->IsWindowVisible());
        EXPECT_EQ(next, active);
    }

    // Opening the palette that is already open activates its window: the palette is shown
    // and the character window stays the one worked in.
    ASSERT_TRUE(ChooseWindow(chrFrame));
    ASSERT_TRUE(window->SelectPaletteDocByPath(otherPath.c_str()));
    ASSERT_EQ(other, window->GetCurrentPaletteDoc());
    EXPECT_EQ(pal, Open(m_files.palette));
    EXPECT_EQ(pal, window->GetCurrentPaletteDoc());
    CMDIChildWnd* active = Frame().MDIGetActive();
    EXPECT_EQ(chrFrame, active);
    for (CDocument* doc : {pal, other}) {
        CView* view = ViewOf<CView>(doc);
        ASSERT_NE(nullptr, view);
        EXPECT_FALSE(view->GetParentFrame()->IsWindowVisible());
    }
}
