// Saving a character sheet whose palette, made by a BMP import, was never written offers to
// save the palette first; opening a sheet whose palette file is missing says so. Driven
// through the running program's menus and keys, the saved files read.
#include "tests/app/ImportedPaletteFixture.h"

#include "res/DocManagerIds.h"

using namespace program_test;

namespace {

// How the question about the palette never saved is answered, and which files the save of
// the character sheet leaves.
struct NeverSavedPaletteAnswer {
    const char* name;
    int answer;
    bool sheetSaved;
    bool paletteSaved;
};

class ImportedPaletteSave : public ImportedPalette,
                            public ::testing::WithParamInterface<NeverSavedPaletteAnswer>
{};

const NeverSavedPaletteAnswer kNeverSavedPaletteAnswers[] = {
    {"YesSavesThePaletteFirst", IDYES, true, true},
    {"NoSavesTheSheetAlone", IDNO, true, false},
    {"CancelSavesNothing", IDCANCEL, false, false},
};

}  // namespace

TEST_P(ImportedPaletteSave, SavingTheSheetOffersToSaveItsPaletteNeverWritten)
{
    ImportIntoANewPalette();
    CPalDoc* palette = OpenOf<CPalDoc>();
    CChrDoc* chr = OpenOf<CChrDoc>();
    ASSERT_NE(nullptr, palette);
    ASSERT_NE(nullptr, chr);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));

    const std::string sheet = m_folder.Path("sheet.zcg");
    const std::string colours = m_folder.Path("sheet colours.zcl");
    const int dialogsBefore = FileDialogsAsked();
    AnswerFileDialogs({sheet, colours});
    m_boxes.Clear();
    m_boxes.Answer(GetParam().answer);
    Key('S', true);
    Settle();

    // One question, naming the palette.
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_NE(-1, m_boxes.Last().text.Find("picture")) << m_boxes.Last().text.GetString();
    EXPECT_EQ(GetParam().sheetSaved, Exists(sheet));
    EXPECT_EQ(GetParam().paletteSaved, Exists(colours));
    EXPECT_EQ(GetParam().answer == IDYES ? 2 : 1, FileDialogsAsked() - dialogsBefore);
    // A sheet saved with its palette names the palette under the name it was saved as.
    EXPECT_EQ(GetParam().paletteSaved, FileHoldsText(sheet, "sheet colours.zcl"));
}

INSTANTIATE_TEST_SUITE_P(Answers, ImportedPaletteSave, ::testing::ValuesIn(kNeverSavedPaletteAnswers),
                         [](const ::testing::TestParamInfo<NeverSavedPaletteAnswer>& info) {
                             return info.param.name;
                         });

// The palette's save dialog, offered while the sheet is saved into another folder than the
// picture came from, starts in the folder the sheet goes to: the two files belong together.
TEST_F(ImportedPalette, ThePaletteOfferedForSavingStartsInTheSheetsFolder)
{
    ImportIntoANewPalette();
    CChrDoc* chr = OpenOf<CChrDoc>();
    ASSERT_NE(nullptr, chr);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    ASSERT_TRUE(::CreateDirectoryA(m_folder.Path("sheets").c_str(), nullptr));
    const std::string sheet = m_folder.Path("sheets\\sheet.zcg");
    // Each save dialog's proposal is kept; the sheet's dialog is answered, the palette's
    // cancelled (which leaves the sheet unsaved).
    std::vector<std::string> proposals;
    SetFileDialogHook([&](CFileDialog& dialog) -> INT_PTR {
        proposals.push_back(dialog.m_ofn.lpstrFile != nullptr ? dialog.m_ofn.lpstrFile : "");
        return proposals.size() == 1 && dialog.SetResultPath(sheet.c_str()) ? IDOK : IDCANCEL;
    });
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    Key('S', true);
    Settle();

    ASSERT_EQ(1u, m_boxes.Count());
    ASSERT_EQ(2u, proposals.size());
    CString proposal(proposals[1].c_str());
    proposal.MakeLower();
    CString folder(m_folder.Path("sheets\\").c_str());
    folder.MakeLower();
    EXPECT_EQ(0, proposal.Find(folder)) << proposals[1];
    EXPECT_EQ(-1, proposal.Mid(folder.GetLength()).Find('\\')) << proposals[1];
    EXPECT_FALSE(Exists(sheet));
}

TEST_F(ImportedPalette, OpeningASheetWhosePaletteIsMissingSaysSo)
{
    ImportIntoANewPalette();
    CChrDoc* chr = OpenOf<CChrDoc>();
    ASSERT_NE(nullptr, chr);
    CChrView* view = ViewOf<CChrView>(chr);
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(ChooseWindow(view->GetParentFrame()));
    const std::string sheet = m_folder.Path("sheet.zcg");
    AnswerFileDialogs({sheet});
    m_boxes.Answer(IDNO);  // the palette is not saved
    Key('S', true);
    Settle();
    ASSERT_TRUE(Exists(sheet));
    CloseEveryDocument();

    m_boxes.Clear();
    ASSERT_NE(nullptr, OpenThroughMenu(sheet));
    ASSERT_EQ(1u, m_boxes.Count());
    CString missing;
    missing.LoadString(IDS_RELATED_FILE_MISSING);
    EXPECT_NE(-1, m_boxes.Last().text.Find(MessageBoxRecorder::LongestFixedPart(missing)))
        << m_boxes.Last().text.GetString();
    EXPECT_NE(-1, m_boxes.Last().text.Find("picture.zcl")) << m_boxes.Last().text.GetString();
}
