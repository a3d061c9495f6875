// The fixture of the colour palette window tests: a main frame with the palette editing
// installed, its first colour palette view, and ".zcl" files written with distinct colours
// and opened as documents.
#pragma once

#include <gtest/gtest.h>

#include "docbase/ColorPaletteWindows.h"
#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "framework/DockWindowInfo.h"
#include "palette/ColorPaletteView.h"
#include "palette/ColorPaletteWindowServices.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "platform/Controls.h"
#include "platform/Profile.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "tests/app/MainFrameFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace palette_window_test {

// When the environment names a folder in TESSARIN_TEST_SHOTS, writes the whole screen as
// "<folder>\<name>.bmp" (for looking at a window by eye; no test reads it).
inline void SaveScreenIfAsked(const char* name)
{
    char folder[MAX_PATH] = "";
    if (::GetEnvironmentVariableA("TESSARIN_TEST_SHOTS", folder, sizeof folder) == 0)
        return;
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFOHEADER info = {sizeof info, width, height, 1, 24, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, (BITMAPINFO*)&info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    const DWORD size = (DWORD)(((width * 3 + 3) & ~3) * height);
    BITMAPFILEHEADER file = {0x4D42, (DWORD)(sizeof file + sizeof info + size), 0, 0,
                             sizeof file + sizeof info};
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    HANDLE out = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(out, &file, sizeof file, &written, nullptr);
        ::WriteFile(out, &info, sizeof info, &written, nullptr);
        ::WriteFile(out, bits, size, &written, nullptr);
        ::CloseHandle(out);
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

// A 16 x 16 palette made without the new-palette dialog.
class WindowTestPalDoc : public CPalDoc
{
protected:
    BOOL AskPaletteKind(int& kind) override
    {
        kind = 0;
        return TRUE;
    }
    bool IsMainFrameCreated() const override { return false; }
    int GetNewPaletteOption() const override { return 0; }
    CString GetDefaultPaletteFolder() const override { return "Z:\\no-such-folder-for-defaults"; }
};

// A text in the program's code page.
inline std::string Ansi(const wchar_t* text)
{
    char bytes[256] = "";
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

// A distinct colour for every entry, exact in the 5-bit encoding of the files.
inline DWORD EntryColour(int entry, int seed)
{
    const int r = (entry + seed) % 32, g = (entry / 8 + 3 * seed) % 32, b = (31 - entry % 32 + seed) % 32;
    return WordToColor((WORD)(r | (g << 5) | (b << 10)));
}

// A 256 x 16 palette made without the new-palette dialog.
class ExtendedTestPalDoc : public WindowTestPalDoc
{
protected:
    BOOL AskPaletteKind(int& kind) override
    {
        kind = 2;
        return TRUE;
    }
    int GetNewPaletteOption() const override { return 2; }
};

class ColorPaletteWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        SetColorPaletteWindowServices(GetPaletteWindowServices());
        m_app = MakeApp();
        char name[64];
        wsprintfA(name, "PaletteWindows-%lu", ::GetCurrentProcessId());
        m_app->GetProfileStore().SetRegistryKey("TessarinTest", name);
        m_app->GetProfileStore().DeleteTree();
        OpenFrame();
    }
    void TearDown() override
    {
        for (CPalDoc* doc : m_docs) {
            doc->SetModifiedFlag(FALSE);
            doc->OnCloseDocument();
        }
        m_docs.clear();
        m_app->m_pMainFrame = nullptr;
        DestroyMainFrame(*m_app, m_frame);
        m_app->GetProfileStore().DeleteTree();
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TessarinTest");
        m_app.reset();
        SetColorPaletteWindowServices(nullptr);
        DrainMessages();
        ::OleUninitialize();
    }
    // The application object of the test (a test may record what the view asks of it).
    virtual std::unique_ptr<CTessarinApp> MakeApp() { return std::make_unique<CTessarinApp>(); }
    void OpenFrame()
    {
        m_frame = OpenMainFrame<CMainFrame>(*m_app);
        ASSERT_NE(m_frame, nullptr);
        m_app->m_pMainFrame = m_frame;
        ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_COLOR_PALETTE1));
        PumpMessages();
        m_view = dynamic_cast<CColorPaletteView*>(m_frame->GetDockingView(ID_VIEW_COLOR_PALETTE1));
        ASSERT_NE(m_view, nullptr);
    }
    // Writes a ".zcl" file with the seed's colours and opens it as a document.
    CPalDoc* OpenPalette(const char* name, int seed)
    {
        auto* maker = new WindowTestPalDoc;
        maker->m_bAutoDelete = TRUE;
        EXPECT_TRUE(maker->OnNewDocument());
        for (int i = 0; i < 256; ++i)
            maker->SetColor(i % 16, i / 16, EntryColour(i, seed));
        const std::string path = m_folder.Path(name);
        EXPECT_TRUE(maker->OnSaveDocument(path.c_str()));
        maker->SetModifiedFlag(FALSE);
        maker->OnCloseDocument();
        auto* doc = new WindowTestPalDoc;
        doc->SetPathName(path.c_str(), FALSE);
        EXPECT_TRUE(doc->OnOpenDocument(path.c_str()));
        m_docs.push_back(doc);
        PumpMessages();
        return doc;
    }
    // Writes a 256 x 16 ".zcl" (palette p holds EntryColour (i, 2 p + 1)) and opens it.
    CPalDoc* OpenExtendedPalette(const char* name)
    {
        auto* maker = new ExtendedTestPalDoc;
        maker->m_bAutoDelete = TRUE;
        EXPECT_TRUE(maker->OnNewDocument());
        for (int p = 0; p < 16; ++p)
            for (int i = 0; i < 256; ++i)
                maker->SetColor(i, p, EntryColour(i, 2 * p + 1));
        const std::string path = m_folder.Path(name);
        EXPECT_TRUE(maker->OnSaveDocument(path.c_str()));
        maker->SetModifiedFlag(FALSE);
        maker->OnCloseDocument();
        auto* doc = new WindowTestPalDoc;
        doc->SetPathName(path.c_str(), FALSE);
        EXPECT_TRUE(doc->OnOpenDocument(path.c_str()));
        m_docs.push_back(doc);
        PumpMessages();
        return doc;
    }
    CComboBox* Combo() { return m_view->GetPaletteDocCombo(); }
    // Picks list entry index as the user does.
    void PickInList(int index)
    {
        CComboBox* combo = Combo();
        combo->SetCurSel(index);
        combo->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PALETTE_DOC_COMBO, CBN_SELCHANGE),
                                        (LPARAM)combo->GetSafeHwnd());
        PumpMessages();
    }
    std::string DockCaption(int id)
    {
        CDockWindowInfo* window = m_frame->FindDockingWindow(id);
        return window != nullptr ? std::string((LPCTSTR)window->GetCaptionTemplate()) : std::string();
    }

    MessageBoxRecorder m_boxes;
    std::unique_ptr<CTessarinApp> m_app;
    CMainFrame* m_frame = nullptr;
    CColorPaletteView* m_view = nullptr;
    std::vector<CPalDoc*> m_docs;
    TempFolder m_folder;
};

}  // namespace palette_window_test
