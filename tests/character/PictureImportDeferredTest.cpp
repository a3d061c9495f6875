// Imported pictures converted at the first drawing of their view: the document waits with
// an empty bitmap until then; Cancel in the progress window closes the document with its
// window and the palette made for it; BMP files dropped together on the main frame with
// Shift held ask the import questions once and become a document each.
#include "PictureImportFixture.h"

#include "platform/Frame.h"
#include "support/ShellDrop.h"

#include <shlobj.h>

namespace {

using namespace picture_import_test;

// Holds or releases a key in this thread's keyboard state.
void HoldKey(int key, bool held)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[key] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// Green and magenta dots of an indexed picture.
const std::vector<DWORD> kTable = {0x000000, 0x00FF00, 0xFF00FF};
DWORD Diagonals(int x, int y) { return (x + y) % 3u; }

class PictureImportDeferredTest : public PictureImportTest
{
protected:
    void TearDown() override
    {
        HoldKey(VK_SHIFT, false);
        PictureImportTest::TearDown();
    }
    // Answers the next count dialogs: "Import Mode Selection" with "Modify", "Import
    // Options" with a new 16 x 16 palette; each counted.
    void AnswerEveryQuestion(int count)
    {
        for (int i = 0; i < count; ++i)
            m_driver.Then([this](HWND dialog) {
                if (::GetDlgItem(dialog, IDC_INDEX_BMP_MODIFY) != nullptr) {
                    ++m_modeQuestions;
                    ::SendMessageA(::GetDlgItem(dialog, IDC_INDEX_BMP_MODIFY), BM_CLICK, 0, 0);
                } else {
                    ++m_optionQuestions;
                    ::SendMessageA(::GetDlgItem(dialog, IDC_BMP_IMPORT_NEW_PALETTE), BM_CLICK, 0, 0);
                    ::SendMessageA(::GetDlgItem(dialog, IDC_BMP_IMPORT_LAYOUT_16X16), BM_CLICK, 0, 0);
                }
                ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
    }
    // Drops the files on the main frame as the shell does, Shift held or not.
    void Drop(const std::vector<std::string>& names, bool shift)
    {
        HoldKey(VK_SHIFT, shift);
        m_frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(names)), 0);
        HoldKey(VK_SHIFT, false);
        PumpMessages();
    }
    int MdiChildren()
    {
        int count = 0;
        for (HWND child = ::GetWindow(m_frame->m_hWndMDIClient, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            ++count;
        return count;
    }

    int m_modeQuestions = 0;
    int m_optionQuestions = 0;
};

TEST_F(PictureImportDeferredTest, TheConversionWaitsForTheFirstDrawingOfTheView)
{
    const std::string path = m_folder.Write("later.bmp", MakeBmp(16, 16, 24, RedBlue));
    AnswerOptionsWithNewPalette();
    CChrDoc* doc = dynamic_cast<CChrDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(m_optionsShown);

    // Opened, not yet drawn: an empty bitmap of the picture's size, nothing converted, no
    // palette made, nothing to save.
    EXPECT_TRUE(doc->HasPendingImport());
    EXPECT_EQ(m_services.m_shown, 0);
    EXPECT_EQ(PaletteCount(), 0u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetWidthInCharacters(), 2);
    EXPECT_EQ(doc->GetHeightInCharacters(), 2);
    EXPECT_EQ(doc->GetColorMode(), 7);
    int palette = 0, index = -1;
    ASSERT_TRUE(doc->GetImage()->GetPixelIndex(15, 15, &palette, &index));
    EXPECT_EQ(index, 0);

    // The view's first drawing starts the conversion with the progress window.
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = doc->GetNextView(pos);
    ASSERT_NE(view, nullptr);
    view->UpdateWindow();
    PumpMessages();
    EXPECT_FALSE(doc->HasPendingImport());
    EXPECT_EQ(m_services.m_shown, 1);
    EXPECT_EQ(PaletteCount(), 1u);
    EXPECT_TRUE(doc->IsModified());
    CDocument* shown = ShownPalette(FirstColorPaletteViewId);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(doc->GetLinkedPalettePath().CompareNoCase(shown->GetPathName()), 0);
    EXPECT_TRUE(Near(DotColour(doc, 0, 0), 0x0000FF)) << std::hex << DotColour(doc, 0, 0);
    EXPECT_TRUE(Near(DotColour(doc, 15, 15), 0xFF0000)) << std::hex << DotColour(doc, 15, 15);
    // The view shows the converted dots: the left half red, the right half blue.
    CClientDC dc(view);
    const CPoint scroll = static_cast<CScrollView*>(view)->GetScrollPosition();
    const int m = 2;  // the default magnification of a character window
    EXPECT_TRUE(Near(::GetPixel(dc.GetSafeHdc(), 2 * m - scroll.x, 2 * m - scroll.y), 0x0000FF));
    EXPECT_TRUE(Near(::GetPixel(dc.GetSafeHdc(), 13 * m - scroll.x, 2 * m - scroll.y), 0xFF0000));
    // Drawing again converts nothing again.
    view->Invalidate();
    view->UpdateWindow();
    PumpMessages();
    EXPECT_EQ(m_services.m_shown, 1);
}

TEST_F(PictureImportDeferredTest, CancelClosesTheDocumentItsWindowAndThePaletteMadeForIt)
{
    const std::string path = m_folder.Write("cancelled.bmp", MakeBmp(16, 16, 24, RedBlue));
    const int children = MdiChildren();
    m_services.m_cancel = true;
    AnswerOptionsWithNewPalette();
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});

    EXPECT_EQ(m_services.m_shown, 1);
    EXPECT_TRUE(CharacterDocs().empty());
    EXPECT_EQ(MdiChildren(), children);
    // The palette the conversion had begun is closed again and leaves the palette window.
    EXPECT_EQ(PaletteCount(), 0u);
    EXPECT_EQ(ShownPalette(FirstColorPaletteViewId), nullptr);
    EXPECT_TRUE(m_frame->IsWindowEnabled());
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(PictureImportDeferredTest, CancelWithTheFixedPaletteLeavesThatPaletteOpen)
{
    // The palette the first colour palette window shows serves as the fixed palette.
    IPaletteEditor* fixed = m_services.CreatePaletteDocument("fixed");
    ASSERT_NE(fixed, nullptr);
    fixed->Resize(16, 16);
    fixed->EndColorUpdate();
    m_services.RefreshColorPaletteWindow();
    CDocument* fixedDoc = ShownPalette(FirstColorPaletteViewId);
    ASSERT_NE(fixedDoc, nullptr);

    const std::string path = m_folder.Write("fixed.bmp", MakeBmp(16, 16, 24, RedBlue));
    const int children = MdiChildren();
    m_services.m_cancel = true;
    m_driver.Then([](HWND dialog) {
        ::SendMessageA(::GetDlgItem(dialog, IDC_BMP_IMPORT_FIXED_PALETTE), BM_CLICK, 0, 0);
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    SendCommand(ID_IMPORT_BMP_COMMAND, {path.c_str()});

    EXPECT_EQ(m_services.m_shown, 1);
    EXPECT_TRUE(CharacterDocs().empty());
    EXPECT_EQ(MdiChildren(), children);
    EXPECT_EQ(PaletteCount(), 1u);
    EXPECT_EQ(ShownPalette(FirstColorPaletteViewId), fixedDoc);
}

TEST_F(PictureImportDeferredTest, BmpFilesDroppedWithShiftAskOnceAndBecomeADocumentEach)
{
    const std::string a = m_folder.Write("a.bmp", MakeBmp(16, 8, 8, Diagonals, kTable));
    const std::string b = m_folder.Write("b.bmp", MakeBmp(8, 8, 8, Diagonals, kTable));
    const std::string c = m_folder.Write("c.bmp", MakeBmp(16, 16, 24, RedBlue));
    struct Case {
        const char* name;
        bool shift;
        int modeQuestions;    // "Import Mode Selection" shown
        int optionQuestions;  // "Import Options" shown
    } cases[] = {
        {"with Shift: the first file's answers serve the others", true, 1, 1},
        {"without Shift: every file asks", false, 2, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_modeQuestions = m_optionQuestions = 0;
        m_services.m_shown = 0;
        AnswerEveryQuestion(k.modeQuestions + k.optionQuestions);
        Drop({a, b, c}, k.shift);

        EXPECT_EQ(m_modeQuestions, k.modeQuestions);
        EXPECT_EQ(m_optionQuestions, k.optionQuestions);
        EXPECT_EQ(m_driver.Remaining(), 0u);
        EXPECT_EQ(m_driver.Unexpected(), 0);
        EXPECT_FALSE(m_questions.IsBatch());
        EXPECT_FALSE(m_app->m_bmpBatch.active);
        EXPECT_EQ(m_boxes.Count(), 0u);
        // Each file in a document of its own, converted at its first drawing with a palette
        // made for it.
        const std::vector<CChrDoc*> docs = CharacterDocs();
        ASSERT_EQ(docs.size(), 3u);
        EXPECT_EQ(m_services.m_shown, 3);
        EXPECT_EQ(PaletteCount(), 3u);
        const char* names[] = {"a.zcg", "b.zcg", "c.zcg"};
        const int widths[] = {2, 1, 2}, heights[] = {1, 1, 2};
        for (size_t i = 0; i < docs.size(); ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_STREQ(docs[i]->GetPathName().Right(5), names[i]);
            EXPECT_FALSE(docs[i]->HasPendingImport());
            EXPECT_TRUE(docs[i]->IsModified());
            EXPECT_EQ(docs[i]->GetColorMode(), 7);
            EXPECT_EQ(docs[i]->GetWidthInCharacters(), widths[i]);
            EXPECT_EQ(docs[i]->GetHeightInCharacters(), heights[i]);
        }
        EXPECT_TRUE(Near(DotColour(docs[0], 1, 0), 0x00FF00)) << std::hex << DotColour(docs[0], 1, 0);
        EXPECT_TRUE(Near(DotColour(docs[2], 15, 15), 0xFF0000)) << std::hex << DotColour(docs[2], 15, 15);

        for (CChrDoc* doc : docs)
            doc->SetModifiedFlag(FALSE);
        for (CDocument* palette : Documents(m_app->GetOpenDocuments().GetTemplateOfKind(kindPalette)))
            palette->SetModifiedFlag(FALSE);
        m_app->m_pDocManager->CloseAllDocuments(FALSE);
        PumpMessages();
    }
}

}  // namespace
