// The look of the import windows in English and in Japanese: "Import Options", "Import
// Mode Selection" and the progress window with each of its messages. Every control lies
// inside the window and every text fits its control. With TESSARIN_IMPORT_SHOTS naming a
// folder, each window is also written there as a BMP picture to be looked at.
#include <gtest/gtest.h>

#include "app/DialogDriver.h"
#include "character/BmpImportDlg.h"
#include "framework/ProgressDlg.h"
#include "platform/Resources.h"
#include "res/BmpImportIds.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "support/WindowShot.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// String id of the string table in the chosen language, as the window shows it.
std::wstring ResourceText(UINT id)
{
    HRSRC found = FindLocalizedResource(nullptr, RT_STRING, MAKEINTRESOURCEA(id / 16 + 1));
    HGLOBAL block = found != nullptr ? ::LoadResource(AfxGetResourceHandle(), found) : nullptr;
    const auto* entry = block != nullptr ? static_cast<const WCHAR*>(::LockResource(block)) : nullptr;
    if (entry == nullptr)
        return std::wstring();
    for (UINT i = 0; i < id % 16; ++i)
        entry += 1 + *entry;
    return std::wstring(entry + 1, *entry);
}

std::wstring WindowText(HWND window)
{
    std::vector<WCHAR> text(::GetWindowTextLengthW(window) + 1, L'\0');
    ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// The width of text (without its mnemonic marks) in the window's font.
int TextWidth(HWND window, const std::wstring& text)
{
    std::wstring shown;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != L'&' || (i + 1 < text.size() && text[++i] == L'&'))
            shown += text[i];
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT r{0, 0, 0, 0};
    ::DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return r.right - r.left;
}

// Every child lies inside the client area and shows its whole text: check boxes and radio
// buttons after their box, group boxes between their corners, the rest inside their sides.
void ExpectEverythingFits(HWND dialog)
{
    RECT client;
    ::GetClientRect(dialog, &client);
    const int box = ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
    int children = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        ++children;
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        const std::wstring text = WindowText(child);
        SCOPED_TRACE(::GetDlgCtrlID(child));
        EXPECT_GE(r.left, client.left);
        EXPECT_GE(r.top, client.top);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
        if (text.empty())
            continue;
        char className[32] = {};
        ::GetClassNameA(child, className, sizeof(className));
        int margin = 4;
        if (lstrcmpiA(className, "Button") == 0) {
            const LONG type = ::GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
            if (type == BS_GROUPBOX)
                margin = 16;
            else if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
                margin = box;
        } else if (lstrcmpiA(className, "Static") == 0) {
            margin = 0;
        }
        EXPECT_LE(TextWidth(child, text) + margin, r.right - r.left)
            << "text " << text.size() << " characters";
    }
    EXPECT_GT(children, 0);
}

// Writes the window's pixels to <folder>/<name>.bmp when TESSARIN_IMPORT_SHOTS names a folder.
void SaveShot(HWND window, const std::string& name)
{
    const char* folder = std::getenv("TESSARIN_IMPORT_SHOTS");
    if (folder == nullptr || *folder == '\0')
        return;
    // The picture is read back from the display: the window must have reached it first.
    PumpMessages();
    ::Sleep(300);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    PumpMessages();
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    SaveWindowShot(window, path.c_str());
}

class ImportDialogsLookTest : public testing::TestWithParam<LANGID>
{
protected:
    void SetUp() override
    {
        // The program chooses Japanese on a Japanese system only: its windows take their
        // texts in code page 932, which no other system's windows can hold.
        if (GetParam() == 0x0411 && ::GetACP() != 932)
            GTEST_SKIP() << "Japanese texts need the Japanese code page";
        m_language = GetResourceLanguage();
        SetResourceLanguage(GetParam());
    }
    void TearDown() override
    {
        if (m_language != 0)
            SetResourceLanguage(m_language);
    }
    std::string Name(const char* window) const
    {
        return std::string(window) + (GetParam() == 0x0411 ? "-ja" : "-en");
    }

    LANGID m_language = 0;
    MessageBoxRecorder m_boxes;
    DialogDriver m_driver;
};

TEST_P(ImportDialogsLookTest, ImportOptionsShowsEveryTextWhole)
{
    CBmpImportDlg dialog;
    dialog.m_paletteSource = 1;
    dialog.m_paletteCount = 15;
    std::wstring caption;
    m_driver.Then([&](HWND window) {
        caption = WindowText(window);
        ExpectEverythingFits(window);
        SaveShot(window, Name("import-options"));
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_driver.Remaining(), 0u);
    EXPECT_EQ(caption, GetParam() == 0x0411 ? L"\u30A4\u30F3\u30DD\u30FC\u30C8\u30AA\u30D7\u30B7\u30E7\u30F3"
                                            : L"Import Options");
}

TEST_P(ImportDialogsLookTest, ImportModeSelectionShowsEveryTextWhole)
{
    CIndexBMPImportDlg dialog;
    dialog.m_mode = 1;
    std::wstring caption;
    m_driver.Then([&](HWND window) {
        caption = WindowText(window);
        ExpectEverythingFits(window);
        SaveShot(window, Name("import-mode"));
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_driver.Remaining(), 0u);
    EXPECT_EQ(caption, GetParam() == 0x0411
                           ? L"\u30A4\u30F3\u30DD\u30FC\u30C8\u30E2\u30FC\u30C9\u306E\u9078\u629E"
                           : L"Import Mode Selection");
}

TEST_P(ImportDialogsLookTest, TheProgressWindowShowsEachMessageWhole)
{
    CProgressDlg progress;
    ASSERT_TRUE(progress.Show(nullptr));
    // The caption the import gives it.
    CString caption;
    caption.LoadString(IDS_IMPORT_PROGRESS_CAPTION);
    progress.SetCaption(caption);
    progress.SetStep(1);
    progress.SetRange(0, 16);
    progress.SetPos(7);
    HWND window = progress.GetSafeHwnd();
    HWND message = ::GetDlgItem(window, IDC_PROGRESS_MESSAGE);
    ASSERT_NE(message, nullptr);
    for (UINT id :
         {IDS_CREATING_PALETTE, IDS_CHANGING_DOTS, IDS_CREATING_TEMP_PALETTE, IDS_CHECKING_COLORS}) {
        SCOPED_TRACE(id);
        const std::wstring text = ResourceText(id);
        ASSERT_FALSE(text.empty());
        ::SetWindowTextW(message, text.c_str());
        PumpMessages();
        ExpectEverythingFits(window);
    }
    ::SetWindowTextW(message, ResourceText(IDS_CREATING_PALETTE).c_str());
    PumpMessages();
    SaveShot(window, Name("progress"));
    EXPECT_EQ(WindowText(::GetDlgItem(window, IDC_PROGRESS_PERCENT)), L"43%");
    EXPECT_EQ(WindowText(window), GetParam() == 0x0411 ? L"\u30A4\u30F3\u30DD\u30FC\u30C8" : L"Import");
    progress.Close();
}

INSTANTIATE_TEST_SUITE_P(Languages, ImportDialogsLookTest, testing::Values(LANGID(0x0409), LANGID(0x0411)),
                         [](const testing::TestParamInfo<LANGID>& info) {
                             return info.param == 0x0411 ? "Japanese" : "English";
                         });

}  // namespace
