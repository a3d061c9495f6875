// Pictures imported into character documents through the application: the import
// commands with their filters, the BMP check and the two real import dialogs (driven with
// messages), the progress window and its Cancel, the size question, pictures read by the
// test image plug-in, and damaged files refused with nothing made.
#include "PictureImportFixture.h"

namespace {

using namespace picture_import_test;

// The full path of a 24-bit import: command, filter, options dialog, progress window, then the new
// document with its palette and view. The 16 x 16 dots must come out as 2 x 2 characters of 8
// dots.
TEST_F(PictureImportTest, ATrueColourBmpBecomesACharacterDocumentWithANewPalette)
{
    const std::string path = m_folder.Write("picture.bmp", MakeBmp(16, 16, 24, RedBlue));
    AnswerOptionsWithNewPalette();
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});

    EXPECT_STREQ(m_app->m_defaultExt, "bmp");
    EXPECT_STREQ(m_app->m_filter, "BMP files (*.bmp)|*.bmp|Orvanel Files (*.kcg;*.kcl;*.ksc;*.map;*.kob)|"
                                  "*.kcg;*.kcl;*.ksc;*.map;*.kob||");
    // Together with the next check this shows that the options dialog came up and that no other
    // dialog did.
    EXPECT_TRUE(m_optionsShown);
    EXPECT_EQ(m_driver.Unexpected(), 0);
    EXPECT_EQ(m_services.m_shown, 1);
    EXPECT_EQ(m_boxes.Count(), 0u);
    // The choice made in the dialog is kept in the application's import options; the plug-in tests
    // set this same entry directly instead of answering a dialog.
    EXPECT_EQ(m_app->m_bmpImportOption[CSettings::BmpNewPalette], 1);

    const std::vector<CChrDoc*> docs = CharacterDocs();
    ASSERT_EQ(docs.size(), 1u);
    CChrDoc* doc = docs.front();
    EXPECT_EQ(doc->GetWidthInCharacters(), 2);
    EXPECT_EQ(doc->GetHeightInCharacters(), 2);
    EXPECT_EQ(doc->GetColorMode(), 7);
    EXPECT_TRUE(doc->IsModified());
    // The document takes the picture's name with its own extension. Eleven characters are compared
    // because the folder in front is a temporary one.
    EXPECT_STREQ(doc->GetPathName().Right(11), "picture.zcg");
    // The palette made for it is the one the first colour palette window shows, and the
    // document's link.
    CDocument* shown = ShownPalette(FirstColorPaletteViewId);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(doc->GetLinkedPalettePath().CompareNoCase(shown->GetPathName()), 0);
    // The picture gives red as 0xFF0000 and the palette gives it back as 0x0000FF, since the byte
    // order is reversed between the two. Dots from opposite corners cover both halves of the
    // picture.
    EXPECT_TRUE(Near(DotColour(doc, 0, 0), 0x0000FF)) << std::hex << DotColour(doc, 0, 0);  // red, 0x00BBGGRR
    EXPECT_TRUE(Near(DotColour(doc, 15, 15), 0xFF0000)) << std::hex << DotColour(doc, 15, 15);  // blue
    EXPECT_NE(doc->GetFirstViewPosition(), nullptr);
}

TEST_F(PictureImportTest, AnIndexedBmpAsksTheModeFirstAndCanKeepItsPalette)
{
    // Green and magenta have equal red and blue bytes, so they read the same in either byte order
    // and can be compared below without swapping.
    const std::vector<DWORD> table = {0x000000, 0x00FF00, 0xFF00FF};
    const std::string path =
        m_folder.Write("indexed.bmp", MakeBmp(
                                          16, 8, 8, [](int x, int y) { return (x + y) % 3u; }, table));
    bool keepPreset = false;
    // The handler only notes whether keeping the palette is already selected and then presses OK,
    // so the import runs with the dialog's own preset.
    m_driver.Then([&keepPreset](HWND dialog) {
        keepPreset = ::IsDlgButtonChecked(dialog, IDC_INDEX_BMP_KEEP) == BST_CHECKED;
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});

    EXPECT_TRUE(keepPreset);
    // Nothing left in the queue means that the mode dialog really appeared and used up its answer.
    EXPECT_EQ(m_driver.Remaining(), 0u);
    EXPECT_EQ(m_driver.Unexpected(), 0);  // no options asked for a kept palette
    EXPECT_EQ(m_boxes.Count(), 0u);
    const std::vector<CChrDoc*> docs = CharacterDocs();
    ASSERT_EQ(docs.size(), 1u);
    CChrDoc* doc = docs.front();
    EXPECT_EQ(doc->GetColorMode(), 6);
    EXPECT_EQ(doc->GetWidthInCharacters(), 2);
    EXPECT_EQ(doc->GetHeightInCharacters(), 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            int palette = 0, index = 0;
            ASSERT_TRUE(doc->GetImage()->GetPixelIndex(x, y, &palette, &index));
            // The file's indexes must arrive unchanged. As (x + y) % 3 varies along rows and
            // columns, a picture turned upside down would fail: dot (0, 0) would then hold 7 % 3 =
            // 1, not 0.
            EXPECT_EQ(index, (x + y) % 3) << x << "," << y;
        }
    EXPECT_TRUE(Near(DotColour(doc, 1, 0), 0x00FF00));
    EXPECT_TRUE(Near(DotColour(doc, 2, 0), 0xFF00FF));
}

TEST_F(PictureImportTest, APluginPictureOpensAsACharacterDocument)
{
    PluginProgramFolder program;
    ASSERT_TRUE(program.AddTestPlugin("tspic.spi"));
    CPluginManager plugins(program.Folder().c_str());
    CPluginManager::SetInstalled(&plugins);
    // Set directly because no dialog answer is queued in this test.
    m_app->m_bmpImportOption[CSettings::BmpNewPalette] = 1;
    const std::string path = program.Write(
        "picture.tpic", MakeTestPicture(0, 16, 8, 24, [](int x, int y) { return RedBlue(x, y); }));

    // The BMP command lists the plug-in's file type between its own two.
    SendCommand(ID_IMPORT_BMP_COMMAND, {});
    EXPECT_STREQ(m_app->m_filter, "BMP files (*.bmp)|*.bmp|Test picture files (*.tpic)|*.tpic|Orvanel Files "
                                  "(*.kcg;*.kcl;*.ksc;*.map;*.kob)|*.kcg;*.kcl;*.ksc;*.map;*.kob||");
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});

    EXPECT_EQ(m_boxes.Count(), 0u);
    // One progress window for two commands: the cancelled one before must not have shown any.
    EXPECT_EQ(m_services.m_shown, 1);
    const std::vector<CChrDoc*> docs = CharacterDocs();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs.front()->GetWidthInCharacters(), 2);
    EXPECT_EQ(docs.front()->GetHeightInCharacters(), 1);
    EXPECT_TRUE(Near(DotColour(docs.front(), 0, 0), 0x0000FF));
    EXPECT_TRUE(Near(DotColour(docs.front(), 12, 7), 0xFF0000));
}

TEST_F(PictureImportTest, ABadPluginPictureIsRefusedWithItsMessage)
{
    PluginProgramFolder program;
    ASSERT_TRUE(program.AddTestPlugin("tspic.spi"));
    CPluginManager plugins(program.Folder().c_str());
    CPluginManager::SetInstalled(&plugins);
    m_app->m_bmpImportOption[CSettings::BmpNewPalette] = 1;
    // Taken before the loop so that the check at the end proves that no refused picture left a
    // palette behind, although a new palette is the option in force.
    const size_t palettes = PaletteCount();
    for (int behaviour : {1, 2, 3, 5}) {
        SCOPED_TRACE(behaviour);
        // The recorder is emptied on each pass, so the count of one below belongs to this picture
        // alone.
        m_boxes.Clear();
        const std::string path = program.Write(
            "bad.tpic", MakeTestPicture(behaviour, 16, 8, 24, [](int x, int y) { return RedBlue(x, y); }));
        // Opens the file through the application directly, not by the menu command; a refusal
        // shows as a null document and one message.
        EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), nullptr);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.Requests().front().stringId, static_cast<UINT>(IDS_PLUGIN_IMPORT_FAILED));
    }
    EXPECT_TRUE(CharacterDocs().empty());
    EXPECT_EQ(PaletteCount(), palettes);
}

// Each case starts from a good file and spoils one property, so that no other fault can explain
// the refusal. The good 16 x 16 picture is 54 + 16 * 48 = 822 bytes long.
TEST_F(PictureImportTest, DamagedBmpFilesAreRefusedBeforeAnyQuestion)
{
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"size field", MakeBmp(16, 16, 24, RedBlue, {}, 1)},
        {"cut short",
         [] {
             auto b = MakeBmp(16, 16, 24, RedBlue);
             b.resize(b.size() - 3);
             // The size field is corrected to the new length of 819, so it agrees with the file
             // and only the three missing bytes of the last row are left to be noticed.
             reinterpret_cast<BITMAPFILEHEADER*>(b.data())->bfSize = static_cast<DWORD>(b.size());
             return b;
         }()},
        {"bits offset past the end",
         [] {
             auto b = MakeBmp(16, 16, 24, RedBlue);
             // Points to 832 in a file of 822 bytes, while the size field stays right.
             reinterpret_cast<BITMAPFILEHEADER*>(b.data())->bfOffBits = static_cast<DWORD>(b.size() + 10);
             return b;
         }()},
        {"bits offset inside the header",
         [] {
             auto b = MakeBmp(16, 16, 24, RedBlue);
             // Offset 20 lies within the first 54 bytes, where the headers are.
             reinterpret_cast<BITMAPFILEHEADER*>(b.data())->bfOffBits = 20;
             return b;
         }()},
        {"huge width",
         [] {
             auto b = MakeBmp(16, 16, 24, RedBlue);
             // At 24 bits this width needs 24 * 2^30 bits a row. That is an exact multiple of
             // 2^32, so a row length worked out in 32 bits would wrap to zero and make the bits
             // seem to fit.
             reinterpret_cast<BITMAPINFOHEADER*>(b.data() + 14)->biWidth = 0x40000000;
             return b;
         }()},
        {"not BM",
         [] {
             auto b = MakeBmp(16, 16, 24, RedBlue);
             b[0] = 'X';
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Clear();
        const std::string path = m_folder.Write("damaged.bmp", c.bytes);
        SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});
        ASSERT_EQ(m_boxes.Count(), 1u);
        CString damaged;
        damaged.LoadString(IDS_DAMAGED_FILE);
        // The message holds a path in place of "%s", so the fixed text after the placeholder is
        // looked for here and the path separately on the next line.
        EXPECT_NE(m_boxes.Requests().front().text.Find(damaged.Mid(damaged.Find("%s") + 2)), -1);
        EXPECT_NE(m_boxes.Requests().front().text.Find(path.c_str()), -1);
    }
    // No dialog may have appeared in any of the cases: the file is checked before the options are
    // asked for.
    EXPECT_EQ(m_driver.Unexpected(), 0);
    EXPECT_TRUE(CharacterDocs().empty());
    EXPECT_EQ(PaletteCount(), 0u);
}

TEST_F(PictureImportTest, UnsupportedModesAndDepthsAreNamed)
{
    auto topDown = MakeBmp(8, 8, 24, RedBlue);
    // A negative height marks a picture stored from the top row down. Only the sign changes, so
    // the file keeps its right length.
    reinterpret_cast<BITMAPINFOHEADER*>(topDown.data() + 14)->biHeight = -8;
    auto sixteen = MakeBmp(8, 8, 24, RedBlue);
    // The bits still have the 24-bit size, 192 bytes where 8 rows of 16 bytes would do, so the
    // file is not too short for the depth it claims.
    reinterpret_cast<BITMAPINFOHEADER*>(sixteen.data() + 14)->biBitCount = 16;
    for (const auto& c : {std::make_pair(topDown, IDS_BMP_MODE_UNSUPPORTED),
                          std::make_pair(sixteen, IDS_BMP_BITS_UNSUPPORTED)}) {
        m_boxes.Clear();
        const std::string path = m_folder.Write("mode.bmp", c.first);
        SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});
        ASSERT_EQ(m_boxes.Count(), 1u);
        CString expected;
        expected.LoadString(c.second);
        EXPECT_NE(m_boxes.Requests().front().text.Find(expected), -1);
    }
    EXPECT_TRUE(CharacterDocs().empty());
}

TEST_F(PictureImportTest, CancelInTheProgressWindowMakesNoDocument)
{
    const std::string path = m_folder.Write("picture.bmp", MakeBmp(16, 16, 24, RedBlue));
    // Must be set before the command, because the whole import, with its progress window, runs
    // inside SendCommand.
    m_services.m_cancel = true;
    AnswerOptionsWithNewPalette();
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});
    EXPECT_EQ(m_services.m_shown, 1);
    EXPECT_TRUE(CharacterDocs().empty());
    // A cancelled import must hand the main frame back enabled, or the program could no longer be
    // used.
    EXPECT_TRUE(m_frame->IsWindowEnabled());
}

TEST_F(PictureImportTest, TheSizeQuestionCanEndTheImportSilently)
{
    // 264 x 264 dots are 33 x 33 = 1089 characters: more than the hardware defines.
    const std::string path =
        m_folder.Write("large.bmp", MakeBmp(264, 264, 24, [](int, int) { return 0x808080u; }));
    AnswerOptionsWithNewPalette();
    // Queued before the command for the same reason as the dialog answers: the box comes up while
    // the command is still running.
    m_boxes.Answer(IDNO);
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Requests().front().stringId, static_cast<UINT>(IDS_IMPORT_BEYOND_HARDWARE));
    EXPECT_TRUE(CharacterDocs().empty());
    // The question is asked before the progress window is opened, so a No never shows one.
    EXPECT_EQ(m_services.m_shown, 0);
}

TEST_F(PictureImportTest, SeveralBmpFilesBecomeOneDocument)
{
    const std::string first = m_folder.Write("a.bmp", MakeBmp(16, 8, 24, RedBlue));
    const std::string second =
        m_folder.Write("b.bmp", MakeBmp(16, 8, 24, [](int, int) { return 0x00FF00u; }));
    // No dialog answers are queued, as the files are expected to be combined without any question.
    SendCommand(ID_IMPORT_BMP_MULTIPLE_COMMAND, {first.c_str(), second.c_str()});
    EXPECT_TRUE(m_app->m_multiple);
    EXPECT_STREQ(m_app->m_filter, "BMP files (*.bmp)|*.bmp||");
    EXPECT_EQ(m_boxes.Count(), 0u);
    const std::vector<CChrDoc*> docs = CharacterDocs();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs.front()->GetColorMode(), 6);
    // Two pictures of 16 dots still give 2 characters across: they are laid over each other dot by
    // dot, not side by side.
    EXPECT_EQ(docs.front()->GetWidthInCharacters(), 2);
    // The document is named after the first file chosen.
    EXPECT_STREQ(docs.front()->GetPathName().Right(5), "a.zcg");
    // Two colour pairs (red, green) and (blue, green): two combined colours.
    int palette = 0, left = 0, right = 0;
    ASSERT_TRUE(docs.front()->GetImage()->GetPixelIndex(0, 0, &palette, &left));
    ASSERT_TRUE(docs.front()->GetImage()->GetPixelIndex(15, 0, &palette, &right));
    // The second picture is green all over, so the two dots can only differ if the first picture,
    // red on the left and blue on the right, counts as well.
    EXPECT_NE(left, right);
}

}  // namespace
