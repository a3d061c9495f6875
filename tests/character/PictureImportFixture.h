// The fixture of the picture import tests: an application with the character and palette
// templates, the real main frame with colour palette window 1 shown, the program's BMP
// import questions and import services (recording the progress window), BMP files made
// in memory, and the real dialogs answered by a DialogDriver.
#pragma once

#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "app/MainFrame.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "character/BmpImportQuestions.h"
#include "framework/ChildFrame.h"
#include "character/ChrDoc.h"
#include "character/ChrImportServices.h"
#include "character/ChrView.h"
#include "graphics/PluginManager.h"
#include "framework/ProgressDlg.h"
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

namespace picture_import_test {

// A BMP file: 24 bits (colour(x, y) = 0x00RRGGBB) or 8 bits (colour(x, y) = index, with
// the given table of 0x00RRGGBB colours). sizeDelta spoils the file header's size field.
inline std::vector<BYTE> MakeBmp(int width, int height, int bpp, const std::function<DWORD(int, int)>& colour,
                                 const std::vector<DWORD>& table = {}, int sizeDelta = 0)
{
    // Each row is padded to a multiple of four bytes, as the BMP format requires: 16 dots at 24
    // bits are 384 bits and need 48 bytes with no padding, while 3 dots are 72 bits and take 12
    // bytes, not 9.
    const int stride = ((width * bpp + 31) / 32) * 4;
    // A table passed with 24 bits is ignored, so the bits then start right after the two headers
    // at 54. Three entries at 8 bits move them to 54 + 12 = 66.
    const DWORD entries = bpp == 8 ? static_cast<DWORD>(table.size()) : 0;
    const DWORD offset = 14 + 40 + entries * 4;
    const DWORD size = offset + static_cast<DWORD>(stride) * height;
    std::vector<BYTE> bytes(size, 0);
    // Only the size field is shifted by sizeDelta; the vector keeps its true length, so a delta of
    // 1 makes a file whose header disagrees with its real size.
    BITMAPFILEHEADER file = {0x4D42, size + sizeDelta, 0, 0, offset};
    BITMAPINFOHEADER info = {sizeof(info), width, height, 1, static_cast<WORD>(bpp), BI_RGB};
    // The number of used colours is written because a zero here would stand for a full table of
    // 256, and the bits of a shorter table would no longer lie where the header implies. It has to
    // be set before the header is copied below.
    info.biClrUsed = entries;
    std::memcpy(bytes.data(), &file, 14);
    std::memcpy(bytes.data() + 14, &info, 40);
    for (DWORD i = 0; i < entries; ++i) {
        RGBQUAD quad = {static_cast<BYTE>(table[i]), static_cast<BYTE>(table[i] >> 8),
                        static_cast<BYTE>(table[i] >> 16), 0};
        std::memcpy(bytes.data() + 54 + i * 4, &quad, 4);
    }
    for (int y = 0; y < height; ++y) {
        // A positive height means rows are stored from the bottom up, so y = 0 goes into the last
        // row of the file. With height 16 the top row is written at 15 strides past the offset.
        BYTE* row = bytes.data() + offset + static_cast<size_t>(stride) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const DWORD c = colour(x, y);
            if (bpp == 8) {
                row[x] = static_cast<BYTE>(c);
            } else {
                // The file wants blue, green, red, and the low byte of 0x00RRGGBB is blue, so the
                // three bytes go out from lowest to highest.
                row[x * 3] = static_cast<BYTE>(c);
                row[x * 3 + 1] = static_cast<BYTE>(c >> 8);
                row[x * 3 + 2] = static_cast<BYTE>(c >> 16);
            }
        }
    }
    return bytes;
}

// Red on the left half, blue on the right.
inline DWORD RedBlue(int x, int) { return x < 8 ? 0xFF0000u : 0x0000FFu; }

// The application with the test's answer for the open dialog.
class ImportTestApp : public CTessarinApp
{
public:
    std::vector<CString> m_choice;  // the files "chosen"; empty cancels
    CString m_filter, m_defaultExt;
    BOOL m_multiple = FALSE;
    // Stands in for the open dialog. The arguments are kept before the answer is given, so a
    // command that is cancelled by an empty choice still leaves its filter to be checked.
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
    // Runs when the import has put its window up. Cancel is clicked with SendMessage, so the click
    // has been handled before the window is disabled and the import goes on. The count lets a test
    // tell an import that ended before this point (0) from one that got here (1).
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

// Handed to the open documents as their finder and also called by the tests. It gives nullptr when
// the palette window with this id has no views, so callers must check before using the result.
inline CDocument* ShownPalette(UINT id)
{
    IPaletteDocViews* views = GetPaletteDocViews(static_cast<int>(id));
    return views != nullptr ? views->GetCurrentPaletteDoc() : nullptr;
}

// Builds a whole application for each test and takes it down again. The services are plain members
// whose addresses are installed during SetUp, so TearDown has to put the previous ones back before
// the fixture is destroyed. The application is a pointer because it must be gone earlier than
// that.
class PictureImportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        SetColorPaletteWindowServices(GetPaletteWindowServices());
        // Each of these three setters hands back what was installed before, and TearDown needs
        // those values. They are called before the application and its windows exist, so nothing
        // is built against the earlier services.
        m_previousLinks = SetPaletteLinkService(&m_links);
        m_previousQuestions = SetBmpImportQuestions(&m_questions);
        m_previousServices = SetImportServices(&m_services);
        m_app = std::make_unique<ImportTestApp>();
        // The process id keeps test programs running side by side out of each other's settings.
        // The tree is deleted at once as well, since an earlier process may have had the same id
        // and left values behind.
        char name[64];
        wsprintfA(name, "PictureImport-%lu", ::GetCurrentProcessId());
        m_app->GetProfileStore().SetRegistryKey("TessarinTest", name);
        m_app->GetProfileStore().DeleteTree();
        m_app->m_pDocManager = new CSceneDocManager;
        m_app->GetOpenDocuments().SetShownPaletteFinder(&ShownPalette);
        m_app->AddDocTemplate(new CTessarinDocTemplate(IDR_PALETTE_DOC, RUNTIME_CLASS(CPalDoc),
                                                       RUNTIME_CLASS(CPaletteChildFrame),
                                                       RUNTIME_CLASS(CPalView)));
        m_app->AddDocTemplate(new CTessarinDocTemplate(IDR_CHARACTER_DOC, RUNTIME_CLASS(CChrDoc),
                                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CChrView)));
        m_frame = OpenMainFrame<CMainFrame>(*m_app);
        ASSERT_NE(m_frame, nullptr);
        m_app->m_pMainFrame = m_frame;
        // The shown palette is looked up through this window's views, so without it ShownPalette
        // would have nothing to ask. A failed assertion here skips the test body, but TearDown
        // still runs.
        ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_COLOR_PALETTE1));
        PumpMessages();
    }
    // Undoes SetUp roughly backwards: documents, frame, settings, application, then the services.
    // The order matters because the closing windows and documents may still use what was installed
    // for them.
    void TearDown() override
    {
        // The plug-in tests install a manager that is a local variable of the test body and no
        // longer exists here, so the pointer is cleared before anything else runs.
        CPluginManager::SetInstalled(nullptr);
        // Imported documents count as modified, so the flag is cleared on every character and
        // palette document and closing them finds nothing to save.
        for (CDocTemplate* tmpl : {m_app->GetOpenDocuments().GetTemplateOfKind(kindCharacter),
                                   m_app->GetOpenDocuments().GetTemplateOfKind(kindPalette)})
            for (CDocument* doc : Documents(tmpl))
                doc->SetModifiedFlag(FALSE);
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        m_app->m_pMainFrame = nullptr;
        DestroyMainFrame(*m_app, m_frame);
        // Done after the frame is destroyed, so that settings written while the windows close are
        // removed too.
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

    // Copies the template's documents into a vector, so callers can count them or loop over them
    // without handling positions. A null template gives an empty list.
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
        for (CDocument* doc : Documents(m_app->GetOpenDocuments().GetTemplateOfKind(kindCharacter)))
            docs.push_back(dynamic_cast<CChrDoc*>(doc));
        return docs;
    }
    size_t PaletteCount()
    {
        return Documents(m_app->GetOpenDocuments().GetTemplateOfKind(kindPalette)).size();
    }
    // Runs an import command as the menu does.
    void SendCommand(UINT id, std::vector<CString> files)
    {
        m_app->m_choice = std::move(files);
        // SendMessage returns only when the command is finished, dialogs included. Every dialog or
        // box answer must therefore be queued before this call; messages the import posted are
        // handled by the pump after it.
        m_frame->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
    }
    // Queues the answers of "Import Options": a new 16 x 16 palette, then OK.
    void AnswerOptionsWithNewPalette()
    {
        // The two buttons are clicked with SendMessage, so the choices are set by the time OK
        // arrives. OK is posted instead, which lets this handler return before the dialog begins
        // to close.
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
        // Without a linked palette the result is 0xFFFFFFFF, which is far from the red, green,
        // blue and magenta the tests compare with, so a missing link fails the check.
        return colours != nullptr ? colours->GetColorFor(index, palette, image->GetMode()) : 0xFFFFFFFF;
    }
    // Compares the three colour bytes one by one and ignores the top byte. A difference of 8 still
    // passes: 0xF8 against 0xFF differs by 7 and is near, 0xF6 differs by 9 and is not.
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

}  // namespace picture_import_test
