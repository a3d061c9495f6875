// The names the assembled program gives new documents: a palette made by an import is named
// after the imported file, but never with the file name of a palette open already, whatever
// folder either lies in, so that File > Save All offers each its own file.
#include "support/AssembledProgram.h"

#include "app/DialogDriver.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "res/DocumentsIds.h"
#include "tests/assembled/ImportOptionsAnswer.h"
#include "tests/character/PictureImportFixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

class NewDocumentNames : public AssembledProgram
{
protected:
    void BeforeStart() override
    {
        ASSERT_TRUE(::CreateDirectoryA(m_folder.Path("pictures").c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryA(m_folder.Path("older").c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryA(m_folder.Path("saved").c_str(), nullptr));
        m_picture = m_folder.Write("pictures\\sky.bmp",
                                   picture_import_test::MakeBmp(16, 16, 24, picture_import_test::RedBlue));
        // A previous-generation palette of the same name: 256 colour words.
        std::vector<BYTE> words;
        for (int i = 0; i < 256; ++i) {
            const WORD word = static_cast<WORD>((i * 37 + 5) & 0x7FFF);
            words.push_back(static_cast<BYTE>(word));
            words.push_back(static_cast<BYTE>(word >> 8));
        }
        m_olderPalette = m_folder.Write("older\\sky.kcl", words);
    }
    static std::vector<CPalDoc*> Palettes()
    {
        std::vector<CPalDoc*> palettes;
        for (CDocument* doc : OpenDocuments())
            if (auto* palette = dynamic_cast<CPalDoc*>(doc))
                palettes.push_back(palette);
        return palettes;
    }
    static std::string FileNameOf(const CString& path)
    {
        const std::string text = path.GetString();
        return text.substr(text.find_last_of("\\/") + 1);
    }

    std::string m_picture, m_olderPalette;
    CurrentDirectoryKeeper m_keptFolder;
};

}  // namespace

TEST_F(NewDocumentNames, AnImportedPaletteTakesNoNameOfAnOpenPalette)
{
    // The picture chosen in its folder, where the file dialog leaves the current folder; with
    // no project its palette is named there.
    ASSERT_TRUE(::SetCurrentDirectoryA(m_folder.Path("pictures").c_str()));
    {
        DialogDriver dialogs;
        ImportOptionsAnswer::Queue(dialogs);
        AnswerFileDialogs({m_picture});
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "BMP|BMP"}));
        Settle(500);
    }
    ASSERT_EQ(1u, Palettes().size());
    EXPECT_EQ("sky.zcl", FileNameOf(Palettes()[0]->GetPathName()));

    // The older palette of the same name from another folder.
    {
        DialogDriver dialogs;
        AnswerFileDialogs({m_olderPalette});
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Import|インポート", "Orvanel Files|Orvanel ファイル"}));
        Settle();
        EXPECT_EQ(0, dialogs.Unexpected());
    }
    const std::vector<CPalDoc*> palettes = Palettes();
    ASSERT_EQ(2u, palettes.size());
    EXPECT_NE(FileNameOf(palettes[0]->GetPathName()), FileNameOf(palettes[1]->GetPathName()))
        << palettes[1]->GetPathName().GetString();

    // Save All offers every new document a file of its own (each saved into one folder here).
    std::vector<std::string> offered;
    SetFileDialogHook([&](CFileDialog& dialog) -> INT_PTR {
        offered.push_back(FileNameOf(dialog.m_ofn.lpstrFile));
        return dialog.SetResultPath(m_folder.Path("saved\\" + offered.back()).c_str()) ? IDOK : IDCANCEL;
    });
    {
        DialogDriver dialogs;
        dialogs.Press(IDC_ASK_SAVE_ALL);
        ASSERT_TRUE(ChooseMenu({"File|ファイル", "Save All|すべて保存"}));
        Settle();
        EXPECT_EQ(0, dialogs.Unexpected());
    }
    SetFileDialogHook(nullptr);
    EXPECT_EQ(3u, offered.size());  // the character sheet and the two palettes
    EXPECT_EQ(offered.size(), std::set<std::string>(offered.begin(), offered.end()).size());
    for (CPalDoc* palette : palettes)
        EXPECT_FALSE(palette->IsModified()) << palette->GetPathName().GetString();
}
