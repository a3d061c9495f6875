// Tests of the modeless progress window: percentage text, the owner disabled while it
// exists, and a Cancel that is seen by the computation's poll.
#include <gtest/gtest.h>

#include "graphics/ImportTestSupport.h"
#include "framework/ProgressDlg.h"
#include "platform/Wnd.h"
#include "res/resource.h"

#include <string>
#include <vector>

TEST(ProgressDlg, PercentText)
{
    // The percentage is taken from the start of the range: 15 in 10 to 20 gives 5 / 10, so 50%.
    // 150% becomes 50% while exactly 100% stays, and a range of no length gives 0% without a
    // division by zero.
    struct Case {
        int position, lower, upper;
        const char* text;
    } cases[] = {
        {0, 0, 4, "0%"},     {1, 0, 4, "25%"}, {4, 0, 4, "100%"}, {6, 0, 4, "50%"},  // 150 wraps
        {15, 10, 20, "50%"}, {0, 0, 0, "0%"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, CProgressDlg::PercentText(c.position, c.lower, c.upper).GetString());
}

TEST(ProgressDlg, ShowsStepsAndCancels)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, owner);
    CWnd ownerWnd;
    ownerWnd.Attach(owner);
    {
        // The block ends the dialog's life before the owner is looked at again, since the owner is
        // enabled once more only when the dialog is gone.
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Show(&ownerWnd));
        EXPECT_FALSE(IsWindowEnabled(owner));
        dialog.SetCaption("Import");
        dialog.SetStep(1);
        dialog.SetRange(0, 4);
        // One step of 1 in a range of 0 to 4 is a quarter, which the text and the bar position
        // below both reflect.
        dialog.Step();
        char text[32] = {};
        GetDlgItemTextA(dialog.GetSafeHwnd(), IDC_PROGRESS_PERCENT, text, sizeof(text));
        EXPECT_STREQ("25%", text);
        GetWindowTextA(dialog.GetSafeHwnd(), text, sizeof(text));
        EXPECT_STREQ("Import", text);
        EXPECT_EQ(1, static_cast<int>(
                         SendDlgItemMessageA(dialog.GetSafeHwnd(), IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0)));
        EXPECT_FALSE(dialog.PollCancel());
        // A click on Cancel arrives as a posted message; the next poll dispatches it.
        PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog.GetSafeHwnd(), IDCANCEL)));
        EXPECT_TRUE(dialog.PollCancel());
        EXPECT_TRUE(IsWindow(dialog.GetSafeHwnd()));  // Cancel leaves closing to the owner
    }
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Detached first, so that the wrapper no longer holds the handle when the window is destroyed.
    ownerWnd.Detach();
    DestroyWindow(owner);
}

namespace {
// A window procedure is a plain function and cannot capture locals, so the counter and the bar's
// own procedure are kept in globals.
int g_barMoves = 0;
WNDPROC g_barProc = nullptr;
LRESULT CALLBACK CountingBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PBM_SETPOS)
        ++g_barMoves;
    // Every message goes on to the bar's own procedure, so the bar still moves and PBM_GETPOS
    // stays true while the moves are counted.
    return CallWindowProcA(g_barProc, window, message, wParam, lParam);
}
}  // namespace

TEST(ProgressDlg, TheTextFollowsEveryPercentAndTheBarEachTwentiethOfItsLength)
{
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Show(nullptr));
    HWND bar = GetDlgItem(dialog.GetSafeHwnd(), IDC_PROGRESS_BAR);
    g_barProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingBarProc)));
    // Reset before SetRange, because the move to the start of the range belongs to the count
    // checked below.
    g_barMoves = 0;
    dialog.SetRange(0, 1000);
    std::vector<std::string> texts;
    for (int position = 1; position <= 1000; ++position) {
        dialog.SetPos(position);
        char text[32] = {};
        GetDlgItemTextA(dialog.GetSafeHwnd(), IDC_PROGRESS_PERCENT, text, sizeof(text));
        // Only changes are recorded. One position is a tenth of a percent, so positions 1 to 9 all
        // read "0%" and add one entry.
        if (texts.empty() || texts.back() != text)
            texts.push_back(text);
    }
    ASSERT_EQ(101u, texts.size());  // "0%" .. "100%", each once
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(std::to_string(percent) + "%", texts[percent]);
    // The range's start, then each twentieth: the bar is not repainted for a look it has.
    EXPECT_EQ(1 + 20, g_barMoves);
    EXPECT_EQ(1000, static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0)));
    // The bar gets its own procedure back while its window still exists, so closing the dialog no
    // longer runs through the counter.
    SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
}

TEST(ProgressDlg, CancelInTheDialogStopsAnImport)
{
    FakeLinkService links;
    FakeImportServices services(links);
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Show(nullptr));
    // Posted before the import starts, so the click waits in the queue until the import polls the
    // dialog for the first time. It then stops and returns 0.
    PostMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    CChrImage image;
    image.SetImportProgress(&dialog);
    auto dib = MakeDib24(32, 32, [](int x, int) { return x < 16 ? 0u : 0xFFFFFFu; });
    ChrImportOptions options;
    options.makeNewPalette = true;
    EXPECT_EQ(0, image.ImportDib(dib.data(), dib.size(), 7, options));
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_TRUE(services.log.messages.empty());  // the dialog was used, not the services' report
}

namespace {
int g_appMessages = 0;
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        ++g_appMessages;
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

TEST(ProgressDlg, EnterCancelsAndWhatOtherWindowsAreToldWaitsForTheEnd)
{
    // The owner needs a window class of its own here, so that its procedure can count the WM_APP
    // messages that reach it.
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &CountingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ProgressDlgTestCounter";
    RegisterClassA(&windowClass);
    HWND owner = CreateWindowExA(0, "ProgressDlgTestCounter", "owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, owner);
    g_appMessages = 0;
    CWnd ownerWnd;
    ownerWnd.Attach(owner);
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Show(&ownerWnd));
        EXPECT_FALSE(dialog.PollCancel());
        // A command for the owner given meanwhile, then Enter in the progress window.
        PostMessageA(owner, WM_APP, 0, 0);
        PostMessageA(dialog.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PostMessageA(dialog.GetSafeHwnd(), WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001u));
        // The owner's message was posted before the Enter key. The poll has to find the key and
        // still leave that earlier message undelivered, as the count of 0 below shows.
        EXPECT_TRUE(dialog.PollCancel());
        EXPECT_TRUE(IsWindowVisible(dialog.GetSafeHwnd()));  // the computation closes it
        EXPECT_EQ(0, g_appMessages);
    }
    MSG msg;
    // Drains the queue once the dialog is gone. The count then becomes exactly 1, so the owner's
    // message was held back, neither lost nor delivered twice.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(1, g_appMessages);
    ownerWnd.Detach();
    DestroyWindow(owner);
}
