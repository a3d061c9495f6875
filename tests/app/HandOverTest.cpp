// The single-instance hand-over: the shared block, the sender's wait and the receivers.
#include <gtest/gtest.h>

#include "app/HandOver.h"
#include "app/MainFrame.h"
#include "platform/WinApp.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"

#include <aclapi.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace {

// The process id keeps two test runs in one session from sharing a block, and what keeps the tests
// of one run apart.
std::string ScratchMappingName(const char* what)
{
    return "Local\\TessarinTest-" + std::string(what) + "-" + std::to_string(::GetCurrentProcessId());
}

// A top-level window of a scratch class that reads the block when the hand-over message
// arrives, as the main frame does.
class ReceiverWindow
{
public:
    // The object's address goes into GWLP_USERDATA after CreateWindowExA has returned, so Proc
    // finds null during the creation messages and leaves them to DefWindowProcA. For a later
    // receiver RegisterClassA fails without harm, because the class of the first one stays
    // registered.
    explicit ReceiverWindow(const std::string& mapping) : m_mapping(mapping)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &ReceiverWindow::Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        ::RegisterClassA(&wc);
        m_window = ::CreateWindowExA(0, kClass, "receiver", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                     nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ReceiverWindow() { ::DestroyWindow(m_window); }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ReceiverWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && message == GetHandOverMessage()) {
            // The tests look at m_received right after the sender returns and pump nothing in
            // between, so the message has to reach this procedure within the sender's call.
            self->m_received.push_back(ReceiveHandedOverFile(self->m_mapping.c_str()).GetString());
            return 1;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    // A class of its own keeps these senders away from a real main window, whose class is
    // Tessarin.
    static constexpr const char* kClass = "TessarinTestHandOverReceiver";
    HWND m_window = nullptr;
    std::string m_mapping;
    std::vector<std::string> m_received;
};

}  // namespace

TEST(HandOverNames, AreTheOnesEveryCopyUses)
{
    // The names are written out as literals because separate processes meet through them: a
    // changed constant has to fail here.
    EXPECT_STREQ("Bramweld ZERTA CharacterEditor", kSingleInstanceMutexName);
    EXPECT_STREQ("Tessarin File Open Message", kHandOverMessageName);
    EXPECT_STREQ("Tessarin", kMainWindowClassName);
    // The block stays in the session's own namespace.
    EXPECT_STREQ("Local\\Tessarin-File-Open-Message", kHandOverMappingName);
    EXPECT_EQ(::RegisterWindowMessageA("Tessarin File Open Message"), GetHandOverMessage());
}

TEST(HandOverBlock, WritesAndReadsANameWithItsTerminator)
{
    // The writer has to outlive the reads, since Windows drops a named mapping when its last
    // handle closes.
    const std::string name = ScratchMappingName("RoundTrip");
    CHandOverBlock writer;
    ASSERT_TRUE(writer.Create(name.c_str()));
    ASSERT_TRUE(writer.Write("C:\\work\\\x93\xfa\x96\x7b\\sample.zcg"));
    EXPECT_STREQ("C:\\work\\\x93\xfa\x96\x7b\\sample.zcg", ReceiveHandedOverFile(name.c_str()).GetString());
    ASSERT_TRUE(writer.Write("D:\\a.zcl"));  // a shorter name ends at its own terminator
    EXPECT_STREQ("D:\\a.zcl", ReceiveHandedOverFile(name.c_str()).GetString());
}

TEST(HandOverBlock, ReaderWithoutBlockGetsNothing)
{
    EXPECT_STREQ("", ReceiveHandedOverFile(ScratchMappingName("Missing").c_str()).GetString());
}

struct LengthCase {
    size_t length;
    HandOverResult expected;
};

class HandOverLength : public testing::TestWithParam<LengthCase>
{};

TEST_P(HandOverLength, NameMustFitWithItsTerminator)
{
    const std::string mapping = ScratchMappingName("Length");
    // The receiver has to exist before the call, because a wait of 0 ms leaves no time for a
    // window to turn up.
    ReceiverWindow receiver(mapping);
    std::string path(GetParam().length, 'a');
    HandOverResult result =
        HandFileToRunningCopy(path.c_str(), 0, 10, ReceiverWindow::kClass, mapping.c_str());
    EXPECT_EQ(GetParam().expected, result);
    if (result == HandOverSent) {
        ASSERT_EQ(1u, receiver.m_received.size());
        EXPECT_EQ(path, receiver.m_received[0]);
    } else {
        EXPECT_TRUE(receiver.m_received.empty());
    }
}

// A name of 4094 characters takes 4095 bytes with its terminator and is sent; 4095 characters
// would take 4096 and are refused. Length 0 has a result of its own, and neither refusal sends the
// window a message.
INSTANTIATE_TEST_SUITE_P(Lengths, HandOverLength,
                         testing::Values(LengthCase{0, HandOverNothing}, LengthCase{1, HandOverSent},
                                         LengthCase{4094, HandOverSent}, LengthCase{4095, HandOverTooLong},
                                         LengthCase{6000, HandOverTooLong}));

TEST(HandOverBlock, ReaderTakesAtMost4095BytesOfAnUnterminatedBlock)
{
    const std::string name = ScratchMappingName("Unterminated");
    CHandOverBlock block;
    ASSERT_TRUE(block.Create(name.c_str()));
    // Someone fills the whole block without a terminator.
    HANDLE mapping = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, name.c_str());
    ASSERT_NE(nullptr, mapping);
    void* view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, HandOverBlockSize);
    ASSERT_NE(nullptr, view);
    // The last byte is overwritten too, so the reader finds no terminator in the block and has to
    // stop by its own limit.
    std::memset(view, 'x', HandOverBlockSize);
    ::UnmapViewOfFile(view);
    ::CloseHandle(mapping);

    CString text = ReceiveHandedOverFile(name.c_str());
    EXPECT_EQ(HandOverBlockSize - 1, text.GetLength());
    EXPECT_EQ(std::string(HandOverBlockSize - 1, 'x'), text.GetString());
}

TEST(HandOverBlock, OnlyTheCurrentUserMayOpenIt)
{
    CHandOverBlock block;
    ASSERT_TRUE(block.Create(ScratchMappingName("Security").c_str()));
    // The list and its entry lie inside the descriptor, so the descriptor alone is freed, after
    // the last look at them.
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::GetSecurityInfo(block.GetHandle(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION,
                                               nullptr, nullptr, &dacl, nullptr, &descriptor));
    // A null list would mean that everybody has access, so it has to be ruled out before the
    // entries are counted.
    ASSERT_NE(nullptr, dacl);
    ASSERT_EQ(1, dacl->AceCount);
    void* ace = nullptr;
    ASSERT_TRUE(::GetAce(dacl, 0, &ace));
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, allowed->Header.AceType);

    HANDLE token = nullptr;
    ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
    // The first call is meant to fail: it reports the size needed. The buffer then holds both the
    // TOKEN_USER and the SID it points to, so it has to last until EqualSid.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    ASSERT_TRUE(::GetTokenInformation(token, TokenUser, user.data(), size, &size));
    ::CloseHandle(token);
    EXPECT_TRUE(::EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &allowed->SidStart));
    ::LocalFree(descriptor);
}

// The sender's pauses, counted instead of slept; the receiver window appears at the
// pause numbered g_windowAtPause (0: never).
std::vector<DWORD> g_pauses;
size_t g_windowAtPause = 0;
std::string g_lateMapping;
std::unique_ptr<ReceiverWindow> g_lateReceiver;

void CountPause(DWORD ms)
{
    // The pause is recorded before the comparison, so the size is its number counted from 1 and a
    // g_windowAtPause of 0 matches no pause.
    g_pauses.push_back(ms);
    if (g_pauses.size() == g_windowAtPause)
        g_lateReceiver = std::make_unique<ReceiverWindow>(g_lateMapping);
}

class HandOverSenderWait : public testing::Test
{
protected:
    void SetUp() override
    {
        g_pauses.clear();
        g_windowAtPause = 0;
        SetHandOverPollWait(&CountPause);
    }
    void TearDown() override
    {
        SetHandOverPollWait(nullptr);
        // A receiver left over would be found by the next test, which looks for the same class,
        // and it would read the wrong mapping.
        g_lateReceiver.reset();
    }
};

TEST_F(HandOverSenderWait, KeepsLookingForAWindowThatComesLate)
{
    // The running copy makes its window only while the sender waits (at its third pause).
    g_lateMapping = ScratchMappingName("Late");
    g_windowAtPause = 3;
    HandOverResult result =
        HandFileToRunningCopy("C:\\late\\file.zsc", 5000, 100, ReceiverWindow::kClass, g_lateMapping.c_str());
    EXPECT_EQ(HandOverSent, result);
    EXPECT_EQ(std::vector<DWORD>(3, 100), g_pauses);  // found at the look after the third pause
    ASSERT_NE(nullptr, g_lateReceiver);
    ASSERT_EQ(1u, g_lateReceiver->m_received.size());
    EXPECT_EQ("C:\\late\\file.zsc", g_lateReceiver->m_received[0]);
}

TEST_F(HandOverSenderWait, GivesUpAfterItsWaitWithoutWindow)
{
    // The 300 ms in steps of 50 make 300 / 50 = 6 pauses. CountPause returns at once, so the test
    // itself does not wait.
    HandOverResult result = HandFileToRunningCopy("C:\\x.zcg", 300, 50, "TessarinTestNoSuchClass",
                                                  ScratchMappingName("NoWindow").c_str());
    EXPECT_EQ(HandOverNoWindow, result);
    // It waited the whole time, in pauses of the poll interval.
    EXPECT_EQ(std::vector<DWORD>(6, 50), g_pauses);
}

TEST_F(HandOverSenderWait, AWindowThatIsThereIsFoundWithoutAPause)
{
    const std::string mapping = ScratchMappingName("AtOnce");
    ReceiverWindow receiver(mapping);
    EXPECT_EQ(HandOverSent,
              HandFileToRunningCopy("C:\\a.zcg", 5000, 100, ReceiverWindow::kClass, mapping.c_str()));
    // The first look comes before the first pause, so a window that is already there costs no
    // waiting.
    EXPECT_TRUE(g_pauses.empty());
    ASSERT_EQ(1u, receiver.m_received.size());
}

TEST(HandOverSender, RestoresAMinimisedWindow)
{
    const std::string mapping = ScratchMappingName("Minimised");
    ReceiverWindow receiver(mapping);
    ::ShowWindow(receiver.m_window, SW_MINIMIZE);
    ASSERT_TRUE(::IsIconic(receiver.m_window));
    EXPECT_EQ(HandOverSent,
              HandFileToRunningCopy("C:\\m.zcg", 0, 10, ReceiverWindow::kClass, mapping.c_str()));
    EXPECT_FALSE(::IsIconic(receiver.m_window));
    ASSERT_EQ(1u, receiver.m_received.size());
}

TEST(SingleInstanceGuard, SecondAcquireOfTheSameNameFails)
{
    std::string name = "TessarinTest-Mutex-" + std::to_string(::GetCurrentProcessId());
    CSingleInstanceGuard first;
    CSingleInstanceGuard second;
    EXPECT_TRUE(first.Acquire(name.c_str()));
    // Both guards live on one thread, and Windows lets a thread take a mutex it already owns once
    // more. The refusal therefore cannot come from a plain wait on the mutex.
    EXPECT_FALSE(second.Acquire(name.c_str()));
}

namespace {

// An application that records what it is asked to open.
class CRecordingApp : public CWinApp
{
public:
    CDocument* OpenDocumentFile(LPCTSTR path) override
    {
        m_opened.push_back(path);
        return nullptr;
    }
    std::vector<std::string> m_opened;
};

// An HDROP of one file, as the shell hands it over.
HDROP MakeDrop(const std::string& path)
{
    // The two extra bytes are the zero that ends the name and the one that ends the list of names.
    // GMEM_ZEROINIT supplies both, so the copy below leaves the terminator out.
    size_t bytes = sizeof(DROPFILES) + path.size() + 2;
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size());
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

}  // namespace

TEST(MainFrameReceiver, HandedOverAndDroppedFilesTakeTheSameOpeningPath)
{
    CRecordingApp app;
    CMainFrame* frame = new CMainFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Tessarin test frame"));
    char className[64] = "";
    ::GetClassNameA(frame->m_hWnd, className, sizeof className);
    EXPECT_STREQ("Tessarin", className);

    CHandOverBlock block;
    // The frame is given no scratch name, so the block has to be made under the default one.
    ASSERT_TRUE(block.Create());
    ASSERT_TRUE(block.Write("C:\\handed\\over.zcg"));
    // Taken at once; opened only once the sender has its answer.
    EXPECT_EQ(1, frame->SendMessage(GetHandOverMessage(), 0, 0));
    EXPECT_TRUE(app.m_opened.empty());
    PumpMessages();

    // A dropped file takes the same opening path (only names that exist are opened).
    TempFolder folder;
    std::string dropped = folder.Write("dropped.zcl", {1});
    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(dropped)), 0);

    // Nothing is pumped between the drop and this check: a dropped file is opened within its own
    // message, while a handed-over one waits for the queue.
    ASSERT_EQ(2u, app.m_opened.size());
    EXPECT_EQ("C:\\handed\\over.zcg", app.m_opened[0]);
    EXPECT_EQ(dropped, app.m_opened[1]);
    frame->DestroyWindow();
    // A main-window frame may leave a quit request behind; it must not reach later tests.
    DropQuitMessages();
}

namespace {

// An application whose close question runs a step first and then answers with keepClosing.
class CClosingApp : public CRecordingApp
{
public:
    BOOL SaveAllModified() override
    {
        if (m_duringQuestion)
            m_duringQuestion();
        return m_keepClosing;
    }
    std::function<void()> m_duringQuestion;
    BOOL m_keepClosing = FALSE;
};

}  // namespace

TEST(MainFrameReceiver, AClosingFrameRefusesFilesAndTakesThemAgainWhenTheCloseIsCancelled)
{
    CClosingApp app;
    CMainFrame* frame = new CMainFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Tessarin test frame"));
    // In MFC's close handling the question goes to the application when the closing frame is its
    // main window, so the frame has to be entered here.
    app.m_pMainWnd = frame;
    CHandOverBlock block;
    ASSERT_TRUE(block.Create());
    ASSERT_TRUE(block.Write("C:\\handed\\late.zcg"));

    // Neither answer of the frame is -1, so this value would show that the question was never
    // asked.
    LRESULT duringClose = -1;
    app.m_duringQuestion = [&]() { duringClose = frame->SendMessage(GetHandOverMessage(), 0, 0); };
    frame->SendMessage(WM_CLOSE, 0, 0);  // the question is answered "keep open"
    EXPECT_EQ(0, duringClose);
    ASSERT_TRUE(::IsWindow(frame->m_hWnd));
    PumpMessages();
    EXPECT_TRUE(app.m_opened.empty());

    // The block still holds the refused name, so the same message now succeeds without a new
    // Write.
    EXPECT_EQ(1, frame->SendMessage(GetHandOverMessage(), 0, 0));
    PumpMessages();
    ASSERT_EQ(1u, app.m_opened.size());
    EXPECT_EQ("C:\\handed\\late.zcg", app.m_opened[0]);
    // As in DestroyMainFrame, the frame stops being the main window first, so that its end does
    // not quit the loop.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    DropQuitMessages();
}

TEST(SingleInstanceGuard, WaitingTakesTheMutexOnceItsHolderLetsGoOrEnds)
{
    const std::string name = "TessarinTest-Wait-" + std::to_string(::GetCurrentProcessId());
    for (const bool holderEnds : {false, true}) {
        SCOPED_TRACE(holderEnds ? "the holder ends" : "the holder lets go");
        HANDLE held = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        HANDLE letGo = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // Mutexes belong to threads: the holder is another thread of this process.
        std::thread holder([&]() {
            // A plain pointer lets the thread end without running the destructor, which is how the
            // second round leaves the mutex abandoned.
            auto* guard = new CSingleInstanceGuard;
            guard->Acquire(name.c_str());
            ::SetEvent(held);
            ::WaitForSingleObject(letGo, INFINITE);
            if (!holderEnds)
                delete guard;  // else the thread ends owning it: the mutex is abandoned
        });
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(held, 10000));
        CSingleInstanceGuard second;
        EXPECT_FALSE(second.Acquire(name.c_str()));
        // The mutex is still held, so the 50 ms have to run out. The failed tries must not spoil
        // the guard for the later one.
        EXPECT_FALSE(second.WaitToAcquire(50, name.c_str()));
        ::SetEvent(letGo);
        holder.join();
        // After the join the mutex is free or abandoned. Windows reports an abandoned one with a
        // result of its own but still passes the ownership on, so that has to count as acquired.
        EXPECT_TRUE(second.WaitToAcquire(10000, name.c_str()));
        ::CloseHandle(held);
        ::CloseHandle(letGo);
    }
}
