// Pictures imported into character documents through the application: the import
// commands with their filters, the BMP check and the two real import dialogs (driven with
// messages), the progress window and its Cancel, the size question, pictures read by the
// test image plug-in, and damaged files refused with nothing made.
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "app/MainFrame.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "app/TessarinDocTemplate.h"
#include "character/BmpImportQuestions.h"
#include "character/ChildFrame.h"
#include "character/ChrDoc.h"
#include "character/ChrImportServices.h"
#include "character/ChrView.h"
#include "graphics/PluginManager.h"
#include "graphics/ProgressDlg.h"
#include "palette/ColorPaletteView.h"
#include "palette/ColorPaletteWindowServices.h"
#include "palette/PalDoc.h"
#include "palette/PalView.h"
#include "palette/PaletteChildFrame.h"
#include "palette/PaletteDocViews.h"
#include "palette/PaletteLinks.h"
#include "platform/DocTemplate.h"
#include "platform/Profile.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/PluginTestSupport.h"
#include "tests/app/MainFrameFixture.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A BMP file: 24 bits (colour(x, y) = 0x00RRGGBB) or 8 bits (colour(x, y) = index, with
// the given table of 0x00RRGGBB colours). sizeDelta spoils the file header's size field.
std::vector<BYTE> MakeBmp(int width, int height, int bpp, const std::function<DWORD(int, int)>& colour,
                          const std::vector<DWORD>& table = {}, int sizeDelta = 0)
{
    const int stride = ((width * bpp + 31) / 32) * 4;
    const DWORD entries = bpp == 8 ? static_cast<DWORD>(table.size()) : 0;
    const DWORD offset = 14 + 40 + entries * 4;
    const DWORD size = offset + static_cast<DWORD>(stride) * height;
    std::vector<BYTE> bytes(size, 0);
    BITMAPFILEHEADER file = {0x4D42, size + sizeDelta, 0, 0, offset};
    BITMAPINFOHEADER info = {sizeof(info), width, height, 1, static_cast<WORD>(bpp), BI_RGB};
    info.biClrUsed = entries;
    std::memcpy(bytes.data(), &file, 14);
    std::memcpy(bytes.data() + 14, &info, 40);
    for (DWORD i = 0; i < entries; ++i) {
        RGBQUAD quad = {static_cast<BYTE>(table[i]), static_cast<BYTE>(table[i] >> 8),
                        static_cast<BYTE>(table[i] >> 16), 0};
        std::memcpy(bytes.data() + 54 + i * 4, &quad, 4);
    }
    for (int y = 0; y < height; ++y) {
        BYTE* row = bytes.data() + offset + static_cast<size_t>(stride) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const DWORD c = colour(x, y);
            if (bpp == 8) {
                row[x] = static_cast<BYTE>(c);
            } else {
                row[x * 3] = static_cast<BYTE>(c);
                row[x * 3 + 1] = static_cast<BYTE>(c >> 8);
                row[x * 3 + 2] = static_cast<BYTE>(c >> 16);
            }
        }
    }
    return bytes;
}

// Red on the left half, blue on the right.
DWORD RedBlue(int x, int) { return x < 8 ? 0xFF0000u : 0x0000FFu; }

// The application with the test's answer for the open dialog.
class ImportTestApp : public CTessarinApp
{
public:
    std::vector<CString> m_choice;  // the files "chosen"; empty cancels
    CString m_filter, m_defaultExt;
    BOOL m_multiple = FALSE;
    BOOL AskImportFiles(const CString& filter, const CString& defaultExt, BOOL multiple,
                        std::vector<CString>& paths) override
    {
        m_filter = filter;
        m_defaultExt = defaultExt;
        m_multiple = multiple;
        paths = m_choice;
        return !paths.empty();
    }
};

// The program's import services, recording the progress window and pressing its Cancel
// when asked.
class RecordingImportServices : public CChrImportServices
{
public:
    int m_shown = 0;
    bool m_cancel = false;

protected:
    void OnProgressShown(CProgressDlg& progress) override
    {
        ++m_shown;
        EXPECT_TRUE(progress.IsWindowVisible());
        if (m_cancel)
            ::SendMessageA(::GetDlgItem(progress.GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
        // The dialog driver answers enabled dialogs only: the import runs this one itself.
        progress.EnableWindow(FALSE);
    }
};

CDocument* ShownPalette(UINT id)
{
    IPaletteDocViews* views = GetPaletteDocViews(static_cast<int>(id));
    return views != nullptr ? views->GetCurrentPaletteDoc() : nullptr;
}

class PictureImportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        SetColorPaletteWindowServices(GetPaletteWindowServices());
        m_previousLinks = SetPaletteLinkService(&m_links);
        m_previousQuestions = SetBmpImportQuestions(&m_questions);
        m_previousServices = SetImportServices(&m_services);
        m_app = std::make_unique<ImportTestApp>();
        char name[64];
        wsprintfA(name, "PictureImport-%lu", ::GetCurrentProcessId());
        m_app->GetProfileStore().SetRegistryKey("TessarinTest", name);
        m_app->GetProfileStore().DeleteTree();
        m_app->m_pDocManager = new CSceneDocManager;
        m_app->SetShownPaletteFinder(&ShownPalette);
        m_app->AddDocTemplate(new CTessarinDocTemplate(IDR_PALETTE_DOC, RUNTIME_CLASS(CPalDoc),
                                                       RUNTIME_CLASS(CPaletteChildFrame),
                                                       RUNTIME_CLASS(CPalView)));
        m_app->AddDocTemplate(new CTessarinDocTemplate(IDR_CHARACTER_DOC, RUNTIME_CLASS(CChrDoc),
                                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CChrView)));
        m_frame = OpenMainFrame<CMainFrame>(*m_app);
        ASSERT_NE(m_frame, nullptr);
        m_app->m_pMainFrame = m_frame;
        ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_COLOR_PALETTE1));
        PumpMessages();
    }
    void TearDown() override
    {
        CPluginManager::SetInstalled(nullptr);
        for (CDocTemplate* tmpl :
             {m_app->GetTemplateOfKind(kindCharacter), m_app->GetTemplateOfKind(kindPalette)})
            for (CDocument* doc : Documents(tmpl))
                doc->SetModifiedFlag(FALSE);
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        m_app->m_pMainFrame = nullptr;
        DestroyMainFrame(*m_app, m_frame);
        m_app->GetProfileStore().DeleteTree();
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TessarinTest");
        m_app.reset();
        SetImportServices(m_previousServices);
        SetBmpImportQuestions(m_previousQuestions);
        SetPaletteLinkService(m_previousLinks);
        SetColorPaletteWindowServices(nullptr);
        DrainMessages();
        ::OleUninitialize();
    }

    static std::vector<CDocument*> Documents(CDocTemplate* tmpl)
    {
        std::vector<CDocument*> docs;
        POSITION pos = tmpl != nullptr ? tmpl->GetFirstDocPosition() : nullptr;
        while (pos != nullptr)
            docs.push_back(tmpl->GetNextDoc(pos));
        return docs;
    }
    std::vector<CChrDoc*> CharacterDocs()
    {
        std::vector<CChrDoc*> docs;
        for (CDocument* doc : Documents(m_app->GetTemplateOfKind(kindCharacter)))
            docs.push_back(dynamic_cast<CChrDoc*>(doc));
        return docs;
    }
    size_t PaletteCount() { return Documents(m_app->GetTemplateOfKind(kindPalette)).size(); }
    // Runs an import command as the menu does.
    void SendCommand(UINT id, std::vector<CString> files)
    {
        m_app->m_choice = std::move(files);
        m_frame->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
    }
    // Queues the answers of "Import Options": a new 16 x 16 palette, then OK.
    void AnswerOptionsWithNewPalette()
    {
        m_driver.Then([this](HWND dialog) {
            m_optionsShown = true;
            ::SendMessageA(::GetDlgItem(dialog, IDC_BMP_IMPORT_NEW_PALETTE), BM_CLICK, 0, 0);
            ::SendMessageA(::GetDlgItem(dialog, IDC_BMP_IMPORT_LAYOUT_16X16), BM_CLICK, 0, 0);
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
    }
    // The colour of the dot (x, y) of a document through its linked palette.
    static DWORD DotColour(CChrDoc* doc, int x, int y)
    {
        CChrImage* image = doc->GetImage();
        int palette = 0, index = 0;
        EXPECT_TRUE(image->GetPixelIndex(x, y, &palette, &index));
        IPaletteColors* colours = image->GetLinkedPalette();
        return colours != nullptr ? colours->GetColorFor(index, palette, image->GetMode()) : 0xFFFFFFFF;
    }
    static bool Near(DWORD a, DWORD b)
    {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8)
                return false;
        return true;
    }

    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
    CPaletteLinks m_links;
    CBmpImportQuestions m_questions;
    RecordingImportServices m_services;
    IPaletteLinkService* m_previousLinks = nullptr;
    IBmpImportQuestions* m_previousQuestions = nullptr;
    IImportServices* m_previousServices = nullptr;
    std::unique_ptr<ImportTestApp> m_app;
    CMainFrame* m_frame = nullptr;
    TempFolder m_folder;
    bool m_optionsShown = false;
};

TEST_F(PictureImportTest, ATrueColourBmpBecomesACharacterDocumentWithANewPalette)
{
    const std::string path = m_folder.Write("picture.bmp", MakeBmp(16, 16, 24, RedBlue));
    AnswerOptionsWithNewPalette();
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});

    EXPECT_STREQ(m_app->m_defaultExt, "bmp");
    EXPECT_STREQ(m_app->m_filter, "BMP files (*.bmp)|*.bmp|Orvanel Files (*.kcg;*.kcl;*.ksc;*.map;*.kob)|"
                                  "*.kcg;*.kcl;*.ksc;*.map;*.kob||");
    EXPECT_TRUE(m_optionsShown);
    EXPECT_EQ(m_driver.Unexpected(), 0);
    EXPECT_EQ(m_services.m_shown, 1);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_EQ(m_app->m_bmpImportOption[CSettings::BmpNewPalette], 1);

    const std::vector<CChrDoc*> docs = CharacterDocs();
    ASSERT_EQ(docs.size(), 1u);
    CChrDoc* doc = docs.front();
    EXPECT_EQ(doc->GetWidthInCharacters(), 2);
    EXPECT_EQ(doc->GetHeightInCharacters(), 2);
    EXPECT_EQ(doc->GetColorMode(), 7);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_STREQ(doc->GetPathName().Right(11), "picture.zcg");
    // The palette made for it is the one the first colour palette window shows, and the
    // document's link.
    CDocument* shown = ShownPalette(FirstColorPaletteViewId);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(doc->GetLinkedPalettePath().CompareNoCase(shown->GetPathName()), 0);
    EXPECT_TRUE(Near(DotColour(doc, 0, 0), 0x0000FF)) << std::hex << DotColour(doc, 0, 0);  // red, 0x00BBGGRR
    EXPECT_TRUE(Near(DotColour(doc, 15, 15), 0xFF0000)) << std::hex << DotColour(doc, 15, 15);  // blue
    EXPECT_NE(doc->GetFirstViewPosition(), nullptr);
}

TEST_F(PictureImportTest, AnIndexedBmpAsksTheModeFirstAndCanKeepItsPalette)
{
    const std::vector<DWORD> table = {0x000000, 0x00FF00, 0xFF00FF};
    const std::string path =
        m_folder.Write("indexed.bmp", MakeBmp(
                                          16, 8, 8, [](int x, int y) { return (x + y) % 3u; }, table));
    bool keepPreset = false;
    m_driver.Then([&keepPreset](HWND dialog) {
        keepPreset = ::IsDlgButtonChecked(dialog, IDC_INDEX_BMP_KEEP) == BST_CHECKED;
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});

    EXPECT_TRUE(keepPreset);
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
    m_app->m_bmpImportOption[CSettings::BmpNewPalette] = 1;
    const std::string path = program.Write(
        "picture.tpic", MakeTestPicture(0, 16, 8, 24, [](int x, int y) { return RedBlue(x, y); }));

    // The BMP command lists the plug-in's file type between its own two.
    SendCommand(ID_IMPORT_BMP_COMMAND, {});
    EXPECT_STREQ(m_app->m_filter, "BMP files (*.bmp)|*.bmp|Test picture files (*.tpic)|*.tpic|Orvanel Files "
                                  "(*.kcg;*.kcl;*.ksc;*.map;*.kob)|*.kcg;*.kcl;*.ksc;*.map;*.kob||");
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});

    EXPECT_EQ(m_boxes.Count(), 0u);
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
    const size_t palettes = PaletteCount();
    for (int behaviour : {1, 2, 3, 5}) {
        SCOPED_TRACE(behaviour);
        m_boxes.Clear();
        const std::string path = program.Write(
            "bad.tpic", MakeTestPicture(behaviour, 16, 8, 24, [](int x, int y) { return RedBlue(x, y); }));
        EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), nullptr);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.Requests().front().stringId, static_cast<UINT>(IDS_PLUGIN_IMPORT_FAILED));
    }
    EXPECT_TRUE(CharacterDocs().empty());
    EXPECT_EQ(PaletteCount(), palettes);
}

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
             reinterpret_cast<BITMAPFILEHEADER*>(b.data())->bfSize = static_cast<DWORD>(b.size());
             return b;
         }()},
        {"bits offset past the end",
         [] {
             auto b = MakeBmp(16, 16, 24, RedBlue);
             reinterpret_cast<BITMAPFILEHEADER*>(b.data())->bfOffBits = static_cast<DWORD>(b.size() + 10);
             return b;
         }()},
        {"bits offset inside the header",
         [] {
             auto b = MakeBmp(16, 16, 24, RedBlue);
             reinterpret_cast<BITMAPFILEHEADER*>(b.data())->bfOffBits = 20;
             return b;
         }()},
        {"huge width",
         [] {
             auto b = MakeBmp(16, 16, 24, RedBlue);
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
        EXPECT_NE(m_boxes.Requests().front().text.Find(damaged.Mid(damaged.Find("%s") + 2)), -1);
        EXPECT_NE(m_boxes.Requests().front().text.Find(path.c_str()), -1);
    }
    EXPECT_EQ(m_driver.Unexpected(), 0);
    EXPECT_TRUE(CharacterDocs().empty());
    EXPECT_EQ(PaletteCount(), 0u);
}

TEST_F(PictureImportTest, UnsupportedModesAndDepthsAreNamed)
{
    auto topDown = MakeBmp(8, 8, 24, RedBlue);
    reinterpret_cast<BITMAPINFOHEADER*>(topDown.data() + 14)->biHeight = -8;
    auto sixteen = MakeBmp(8, 8, 24, RedBlue);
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
    m_services.m_cancel = true;
    AnswerOptionsWithNewPalette();
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});
    EXPECT_EQ(m_services.m_shown, 1);
    EXPECT_TRUE(CharacterDocs().empty());
    EXPECT_TRUE(m_frame->IsWindowEnabled());
}

TEST_F(PictureImportTest, TheSizeQuestionCanEndTheImportSilently)
{
    // 264 x 264 dots are 33 x 33 = 1089 characters: more than the hardware defines.
    const std::string path =
        m_folder.Write("large.bmp", MakeBmp(264, 264, 24, [](int, int) { return 0x808080u; }));
    AnswerOptionsWithNewPalette();
    m_boxes.Answer(IDNO);
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Requests().front().stringId, static_cast<UINT>(IDS_IMPORT_BEYOND_HARDWARE));
    EXPECT_TRUE(CharacterDocs().empty());
    EXPECT_EQ(m_services.m_shown, 0);
}

TEST_F(PictureImportTest, SeveralBmpFilesBecomeOneDocument)
{
    const std::string first = m_folder.Write("a.bmp", MakeBmp(16, 8, 24, RedBlue));
    const std::string second =
        m_folder.Write("b.bmp", MakeBmp(16, 8, 24, [](int, int) { return 0x00FF00u; }));
    SendCommand(ID_IMPORT_BMP_MULTIPLE_COMMAND, {first.c_str(), second.c_str()});
    EXPECT_TRUE(m_app->m_multiple);
    EXPECT_STREQ(m_app->m_filter, "BMP files (*.bmp)|*.bmp||");
    EXPECT_EQ(m_boxes.Count(), 0u);
    const std::vector<CChrDoc*> docs = CharacterDocs();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs.front()->GetColorMode(), 6);
    EXPECT_EQ(docs.front()->GetWidthInCharacters(), 2);
    EXPECT_STREQ(docs.front()->GetPathName().Right(5), "a.zcg");
    // Two colour pairs (red, green) and (blue, green): two combined colours.
    int palette = 0, left = 0, right = 0;
    ASSERT_TRUE(docs.front()->GetImage()->GetPixelIndex(0, 0, &palette, &left));
    ASSERT_TRUE(docs.front()->GetImage()->GetPixelIndex(15, 0, &palette, &right));
    EXPECT_NE(left, right);
}

}  // namespace
