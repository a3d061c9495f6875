// The link and the converter run against the viewer package stand-in: connecting through
// the stream library with its tries, a whole run at the simulated target (its log in the
// order of a run, no protocol violation, nothing lost across a broken pipe), and the
// converter script's results.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "preview/PreviewConverterRun.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewSession.h"
#include "preview/ViewerWire.h"
#include "support/TempFiles.h"
#include "support/ViewerStandins.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

int CountCalls(const std::vector<std::string>& lines)
{
    int calls = 0;
    for (const std::string& line : lines)
        calls += line.find("call=") != std::string::npos;
    return calls;
}

TEST(PreviewLinkStandin, ConnectingTriesTheStreamLibrary16Times)
{
    const struct {
        const char* name;
        bool target;
        const char* key;
        int value;
        bool connects;
        int calls;
    } cases[] = {
        {"no viewer running", false, nullptr, 0, false, 16},
        {"15 failures, then a stream", true, "FailFirst", 15, true, 16},
        {"16 failures", true, "FailFirst", 16, false, 16},
        {"-1 ends the tries at once", true, "ReturnInvalid", 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerPackage package;
        ASSERT_TRUE(package.IsComplete());
        if (c.target)
            ASSERT_TRUE(package.StartTarget());
        if (c.key != nullptr)
            package.SetSwitch("vksmcs", c.key, c.value);
        package.SetSwitch("vksmcs", "WaitMs", 1);
        CPreviewLink link;
        EXPECT_EQ(c.connects, link.OpenViewerStream() != FALSE);
        EXPECT_EQ(c.connects ? CPreviewLink::ErrorNone : CPreviewLink::ErrorNoConnection,
                  link.GetErrorKind());
        EXPECT_TRUE(link.AreViewerLibrariesLoaded());
        EXPECT_EQ(c.calls, CountCalls(package.LogLines("vksmcs.log")));
        EXPECT_TRUE(link.CloseViewerStream(FALSE));
    }
}

class StandinRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_package.IsComplete());
        ASSERT_TRUE(m_package.StartTarget());
        m_link.GetTiming().afterRun = 10;
        m_previousHook = SetMessageBoxHook([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            return IDOK;
        });
        m_record.m_displayControl = 0x00000300;
        m_record.m_bgControl[0] = 8 << 8;
        m_record.m_bgControl[1] = 9 << 8;
        m_record.m_bg.enabled = 1;
        m_record.m_bg.shown[0] = 1;
        m_record.m_bg.shown[1] = 1;
        m_record.m_bg.bgNumber[1] = 1;
        m_record.m_bg.scroll[1] = {-1, 3};
    }
    void TearDown() override
    {
        m_link.CloseViewerStream(FALSE);
        SetMessageBoxHook(m_previousHook);
    }

    std::vector<std::string> ReceivedTypes()
    {
        std::vector<std::string> types;
        for (const TargetLogRecord& record : m_package.TargetLog())
            if (record.Get("dir") == "in")
                types.push_back(record.Get("type") + "@" + record.Get("address"));
        return types;
    }

    ViewerPackage m_package;
    CPreviewLink m_link;
    CPreviewRunRecord m_record;
    std::vector<MessageBoxRequest> m_boxes;
    MessageBoxHook m_previousHook;
};

const size_t kSmallRun = 1 + 1 + 9 + 9 + 2 + 8 + 2;

TEST_F(StandinRun, AWholeRunReachesTheTargetInOrderWithoutViolation)
{
    ASSERT_TRUE(m_link.OpenViewerStream());
    ASSERT_TRUE(m_link.StartRun(&m_record));
    ASSERT_TRUE(m_package.WaitForRecords("in", kSmallRun, 10000));
    for (const TargetLogRecord& record : m_package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
    const std::vector<std::string> types = ReceivedTypes();
    ASSERT_EQ(kSmallRun, types.size());
    EXPECT_EQ("0@", types[0]);
    EXPECT_EQ("259@0x04000014", types[21]);  // BG1's scroll offset
    EXPECT_EQ("259@0x04000008", types.back());
    // The scroll offset as the target holds it: x = -1, y = 3.
    EXPECT_NE(std::string::npos, m_package.Command("status").find("runs=1"));
    EXPECT_TRUE(m_link.StopThreads());
}

TEST_F(StandinRun, APipeBrokenAndAcceptedAgainLosesNoMessage)
{
    // The break comes after the start message, while the link waits before the display write.
    ASSERT_EQ(0u, m_package.Command("break 1 300").find("ok"));
    ASSERT_TRUE(m_link.OpenViewerStream());
    ASSERT_TRUE(m_link.StartRun(&m_record));
    ASSERT_TRUE(m_package.WaitForRecords("in", kSmallRun, 15000));
    ::Sleep(200);
    EXPECT_EQ(kSmallRun, ReceivedTypes().size());
    for (const TargetLogRecord& record : m_package.TargetLog())
        EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
    EXPECT_EQ(CPreviewLink::StateNone, m_link.GetErrorState());
}

TEST_F(StandinRun, AMissingReplyToTheAnimationListAbortsWith368)
{
    m_link.GetTiming().replyTries = 10;
    ASSERT_TRUE(m_link.OpenViewerStream());
    ASSERT_TRUE(m_link.StartRun(&m_record));
    ASSERT_TRUE(m_package.WaitForRecords("in", kSmallRun, 10000));
    ASSERT_EQ(0u, m_package.Command("drop").find("ok"));
    CByteWriter out;
    const WireAnimationRecord record = {0, 0, 0};
    CViewerWire::BuildAnimationList(out, "", "", nullptr, nullptr, 1, &record);
    ASSERT_TRUE(m_link.QueueMessages(out.Data(), out.Size()));
    const DWORD start = ::GetTickCount();
    while (m_link.GetErrorState() == CPreviewLink::StateNone && ::GetTickCount() - start < 5000)
        ::Sleep(10);
    EXPECT_EQ(CPreviewLink::StateFatal, m_link.GetErrorState());
    EXPECT_EQ(368u, m_link.GetErrorMessageId());
}

// The converter's inputs as files the converter stand-in takes: a native header and no blocks.
void WriteInput(const CString& path, const char* magic)
{
    BYTE header[16] = {};
    memcpy(header, magic, 4);
    header[4] = 0xFF;
    header[5] = 0xFE;
    header[6] = 0x00;
    header[7] = 0x01;
    header[8] = 16;
    header[12] = 16;
    std::ofstream(path.GetString(), std::ios::binary).write(reinterpret_cast<const char*>(header), 16);
}

TEST(PreviewConverterStandin, TheScriptsResultsAndTexts)
{
    const struct {
        const char* name;
        const char* key;  // a zgxcvtr switch, or nullptr
        int value;
        bool inputs;
        int result;
        bool text;  // the error file's text comes back
    } cases[] = {
        {"converted", nullptr, 0, true, ConverterDone, false},
        {"inputs missing", nullptr, 0, false, ConverterFailed, true},
        {"failure without an error file", "NoErrorFile", 1, false, ConverterFailed, false},
        {"past the time", "SleepMs", 3000, true, ConverterFailed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerPackage package;
        if (c.key != nullptr)
            package.SetSwitch("zgxcvtr", c.key, c.value);
        DeletePreviewTempFiles(0);
        if (c.inputs) {
            WriteInput(GetPreviewTempPath(".zcl"), "ZCCL");
            WriteInput(GetPreviewTempPath(".zcg"), "ZCCG");
            WriteInput(GetPreviewTempPath(".zce"), "ZCOB");
        }
        CPreviewOutputFiles names;
        // Only the case that must run out of time gets a wait shorter than the converter's
        // pause; the others get the program's own, so a busy machine does not time them out.
        const DWORD wait = c.key != nullptr && CString(c.key) == "SleepMs" ? 1500 : 5000;
        const DWORD start = ::GetTickCount();
        PreviewConverterOutcome outcome =
            RunPreviewScript(GetPreviewTempPath(nullptr), false, CString(), nullptr, names, wait);
        EXPECT_LT(::GetTickCount() - start, wait + 1300);
        EXPECT_EQ(c.result, outcome.result);
        EXPECT_EQ(c.text, !outcome.errorText.IsEmpty()) << outcome.errorText.GetString();
        if (c.result == ConverterDone) {
            EXPECT_EQ(GetPreviewTempPath(".zcer"), names.cellRuntime);
            EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(names.cellRuntime));
            EXPECT_TRUE(names.multiCellRuntime.IsEmpty());
        } else {
            EXPECT_TRUE(names.cellRuntime.IsEmpty());
        }
        if (c.key != nullptr && CString(c.key) == "SleepMs") {
            // The converter went with the script: it never writes its outputs.
            ::Sleep(2000);
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(GetPreviewTempPath(".zcer")));
        }
    }
    DeleteAllPreviewTempFiles();
}

TEST(PreviewConverterStandin, APathTheInterpreterWouldExpandIsNeverHandedToIt)
{
    ViewerPackage package;
    CPreviewOutputFiles names;
    for (const char* prefix : {"C:\\t\\%PATH%\\preview", "C:\\t\\a\"b\\preview"}) {
        PreviewConverterOutcome outcome = RunPreviewScript(prefix, false, CString(), nullptr, names, 1500);
        EXPECT_EQ(ConverterNotStarted, outcome.result);
    }
    EXPECT_TRUE(package.LogLines("zgxcvtr.log").empty());
}

TEST(PreviewConverterStandin, AScriptThatIsNotThereIsAScriptThatCannotStart)
{
    ViewerPackage package;
    TempFolder noScript;
    DeletePreviewTempFiles(0);
    WriteInput(GetPreviewTempPath(".zcl"), "ZCCL");
    WriteInput(GetPreviewTempPath(".zcg"), "ZCCG");
    WriteInput(GetPreviewTempPath(".zce"), "ZCOB");
    CPreviewOutputFiles names;
    PreviewConverterOutcome outcome = RunPreviewScript(GetPreviewTempPath(nullptr), false, CString(), nullptr,
                                                       names, 1500, (noScript.Folder() + "\\").c_str());
    EXPECT_EQ(ConverterNotStarted, outcome.result);
    EXPECT_EQ((DWORD)ERROR_FILE_NOT_FOUND, outcome.systemError);
    EXPECT_TRUE(names.cellRuntime.IsEmpty());
    EXPECT_TRUE(package.LogLines("zgxcvtr.log").empty());
    // The script beside it runs.
    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string beside(program);
    beside = beside.substr(0, beside.rfind('\\') + 1) + "preview.bat";
    ASSERT_TRUE(::CopyFileA(beside.c_str(), noScript.Path("preview.bat").c_str(), FALSE));
    outcome = RunPreviewScript(GetPreviewTempPath(nullptr), false, CString(), nullptr, names, 5000,
                               (noScript.Folder() + "\\").c_str());
    EXPECT_EQ(ConverterDone, outcome.result);
    EXPECT_FALSE(package.LogLines("zgxcvtr.log").empty());
    DeleteAllPreviewTempFiles();
}

}  // namespace

namespace {

// A run of four 512 x 512 BG layers of 256-colour characters, a 256 x 16 BG palette and an
// OBJ layer of 128 entries (its converter stood in by the names alone).
std::unique_ptr<CPreviewRunData> LargeRun()
{
    auto data = std::make_unique<CPreviewRunData>();
    data->displayControl = 0x00001F00;
    data->bgEnabled = true;
    data->bgPalette.open = true;
    data->bgPalette.path = "C:\\p\\bg.zcl";
    data->bgPalette.bytes.assign(8192, 0x21);
    for (int n = 0; n < 4; ++n) {
        data->bgControl[n] = (WORD)((n << 2) | ((24 + 2 * n) << 8) | 0x80);
        PreviewRunBgData& layer = data->bg[n];
        layer.shown = true;
        layer.bgNumber = n;
        layer.characters.open = true;
        layer.characters.path.Format("C:\\p\\c%d.zcg", n);
        layer.characters.bytes.assign(0x4000, (BYTE)n);
        layer.screen.open = true;
        layer.screen.path.Format("C:\\p\\s%d.zsc", n);
        layer.screen.bytes.assign(64 * 64 * 2, (BYTE)(0x40 + n));
    }
    data->obj.emplace_back();
    PreviewRunObjData& obj = data->obj.back();
    obj.shown = true;
    obj.palette.open = true;
    obj.palette.bytes.assign(512, 0x33);
    obj.characters.open = true;
    obj.characters.bytes.assign(0x8000, 0x44);
    obj.hasCell = true;
    obj.saveResult = ConverterDone;
    for (WORD i = 0; i < 128; ++i) {
        obj.records.push_back({i, i, 0});
        obj.positions.push_back({i, i});
    }
    return data;
}

// The performance counter in milliseconds: the system's tick count moves in steps of about
// 16 ms under Wine, too coarse for runs of a few hundred.
double NowMs()
{
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return (double)counter.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

// Follows the target's log as it grows and counts the messages the target took, reading only
// what was appended since the last look, so that looking every millisecond costs little.
class ReceivedCounter
{
public:
    explicit ReceivedCounter(const ViewerPackage& package) : m_path(package.Path("zvtarget.log")) {}
    ~ReceivedCounter()
    {
        if (m_file != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_file);
    }
    ReceivedCounter(const ReceivedCounter&) = delete;
    ReceivedCounter& operator=(const ReceivedCounter&) = delete;

    size_t Count()
    {
        if (m_file == INVALID_HANDLE_VALUE)
            m_file = ::CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        if (m_file == INVALID_HANDLE_VALUE)
            return m_count;
        char buffer[65536];
        DWORD read = 0;
        while (::ReadFile(m_file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            m_pending.append(buffer, read);
        size_t end;
        while ((end = m_pending.find('\n')) != std::string::npos) {
            m_count += ParseTargetLogLine(m_pending.substr(0, end)).Get("dir") == "in";
            m_pending.erase(0, end + 1);
        }
        return m_count;
    }
    // Looks every millisecond until count messages came; the clock then, or -1 after ms.
    double WaitFor(size_t count, DWORD ms)
    {
        const double start = NowMs();
        while (Count() < count) {
            if (NowMs() - start > ms)
                return -1;
            ::Sleep(1);
        }
        return NowMs();
    }

private:
    std::string m_path;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    std::string m_pending;
    size_t m_count = 0;
};

// The converter's part is timed apart: here it only names its files.
PreviewConverterOutcome NameConvertedFiles(const PreviewRunObjData&, CPreviewOutputFiles& out)
{
    out.cellRuntime = "C:\\t\\preview.zcer";
    out.animationRuntime = "C:\\t\\preview.zanr";
    return PreviewConverterOutcome();
}

// The messages of a run, each as (offset, length) in bytes.
struct RunMessages {
    CByteWriter bytes;
    std::vector<std::pair<size_t, size_t>> messages;
    int displayWrites = 0;   // register writes to the display control
    int awaitedReplies = 0;  // messages the target answers
};

void BuildRun(RunMessages& run)
{
    CPreviewRunData copy = *LargeRun();
    PreviewSentLists sent;
    PreviewRunFailure failure;
    ASSERT_TRUE(BuildPreviewRunMessages(copy, &NameConvertedFiles, run.bytes, sent, failure));
    CByteReader reader(run.bytes.Data(), run.bytes.Size());
    WireMessageView view;
    size_t at = 0;
    while (CViewerWire::ReadMessage(reader, view)) {
        const BYTE* message = run.bytes.Data() + at;
        run.messages.push_back({at, view.length});
        if (view.type == WireRegisterWrite && view.length >= 8 &&
            (message[4] | (message[5] << 8) | (message[6] << 16) | ((DWORD)message[7] << 24)) ==
                CViewerWire::kDisplayControl)
            ++run.displayWrites;
        run.awaitedReplies += CViewerWire::ExpectsReply(message, view.length) != FALSE;
        at += view.length;
    }
}

// The same bytes written message by message through the stream the package opens, to the
// same simulator the link writes to: from the first write to the target holding the last.
void TimePlainPipe(const RunMessages& run, double& ms)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    CViewerPackage stream;
    ASSERT_EQ(CViewerPackage::LoadDone, stream.Load());
    HANDLE pipe = stream.OpenStream();
    ASSERT_TRUE(CViewerPackage::IsValidStream(pipe));
    ReceivedCounter received(package);
    const double start = NowMs();
    for (const auto& message : run.messages) {
        DWORD written = 0;
        ::WriteFile(pipe, run.bytes.Data() + message.first, (DWORD)message.second, &written, nullptr);
    }
    const double end = received.WaitFor(run.messages.size(), 30000);
    ::CloseHandle(pipe);
    ASSERT_GT(end, 0);
    ms = end - start;
}

// The run through the link: from the start of the run to the target holding its last message;
// then, with resend, one character queued as the idle resend queues it, timed to the target.
void TimeLinkRun(const RunMessages& run, double& ms, double* resend)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    CPreviewLink link;
    link.SetConverterFunction(&NameConvertedFiles);
    ASSERT_TRUE(link.OpenViewerStream());
    ReceivedCounter received(package);
    const double start = NowMs();
    ASSERT_TRUE(link.StartRunData(LargeRun(), nullptr));
    const double end = received.WaitFor(run.messages.size(), 30000);
    ASSERT_GT(end, 0);
    ms = end - start;
    // The list names no converted files here; every other message keeps the protocol.
    for (const TargetLogRecord& record : package.TargetLog())
        if (record.Get("type") != "512")
            EXPECT_FALSE(record.Has("violation")) << record.Get("violation");
    if (resend != nullptr) {
        ASSERT_TRUE(link.WaitForTransferThread(5000));
        CByteWriter one;
        std::vector<BYTE> character(64, 0x7E);
        CViewerWire::BuildMemoryWrites(one, 0x06000000, 64, character.data());
        const size_t before = received.Count();
        const double edit = NowMs();
        ASSERT_TRUE(link.QueueMessages(one.Data(), one.Size()));
        const double at = received.WaitFor(before + 1, 2000);
        ASSERT_GT(at, 0);
        *resend = at - edit;
    }
    EXPECT_TRUE(link.CloseViewerStream(FALSE));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The run through the link against the same bytes through a plain pipe to the same simulator,
// in pairs (TESSARIN_LINK_PAIRS, 1 by default; the medians of more pairs for a benchmark).
// What the link must wait by its own rules is counted apart: one pass of its pipe thread per
// message, each beginning with a 1 ms sleep, the pause before each display control write and
// the first look for each awaited reply. The run must take at least its pauses and looks.
TEST(PreviewLinkTiming, ALargeRunAndOneResentCharacterAgainstAPlainPipe)
{
    RunMessages run;
    BuildRun(run);
    ASSERT_FALSE(HasFatalFailure());
    const CPreviewLink::Timing timing;
    const double waits =
        run.displayWrites * (double)timing.displayPause + run.awaitedReplies * (double)timing.replyPoll;
    const double pacing = (double)run.messages.size() + waits;
    char text[16] = {};
    const int pairs = ::GetEnvironmentVariableA("TESSARIN_LINK_PAIRS", text, sizeof text) > 0
                          ? std::max(1, std::min(25, atoi(text)))
                          : 1;
    std::vector<double> links, plains, ratios;
    double resend = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        double plain = 0, link = 0;
        TimePlainPipe(run, plain);
        ASSERT_FALSE(HasFatalFailure());
        TimeLinkRun(run, link, pair + 1 == pairs ? &resend : nullptr);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GE(link, waits);
        links.push_back(link);
        plains.push_back(plain);
        ratios.push_back((link - pacing) / plain);
        printf("[ figures  ] pair %d: link %.1f ms, plain pipe %.1f ms, (link - pacing) / plain %.2f\n",
               pair + 1, link, plain, ratios.back());
    }
    printf("[ figures  ] run of %u messages (%u bytes), %d pair(s), medians: %.1f ms through the link, "
           "%.1f ms through a plain pipe; the link's own pacing %.0f ms (%u passes of 1 ms, %d display "
           "writes, %d awaited replies); (link - pacing) / plain %.2f; one resent character: %.1f ms to "
           "the target\n",
           (unsigned)run.messages.size(), (unsigned)run.bytes.Size(), pairs, Median(links), Median(plains),
           pacing, (unsigned)run.messages.size(), run.displayWrites, run.awaitedReplies, Median(ratios),
           resend);
}

// A pipe thread held inside the stream library (reopening a stream the target broke, each try
// slow) does not end when the link is let go. The link is then not freed, nor its library
// unloaded, under the thread: it comes back from the library, makes its last tries and ends
// with the program still running.
TEST(PreviewLinkRelease, ALinkWhoseThreadWillNotStopIsNotFreedUnderIt)
{
    ViewerPackage package;
    ASSERT_TRUE(package.IsComplete());
    ASSERT_TRUE(package.StartTarget());
    package.SetSwitch("vksmcs", "WaitMs", 1);
    CPreviewSession session;
    session.SetLink(std::make_unique<CPreviewLink>());
    CPreviewLink* link = session.GetLink();
    link->GetTiming().afterRun = 10;
    link->GetTiming().reopenDelay = 10;
    link->GetTiming().stopWait = 50;
    ASSERT_TRUE(link->OpenViewerStream());
    ASSERT_EQ(1, CountCalls(package.LogLines("vksmcs.log")));
    // The target takes the start of a run, breaks the pipe and takes no stream again; every
    // try to open one takes the library a while.
    ASSERT_EQ(0u, package.Command("break 1 -1").find("ok"));
    package.SetSwitch("vksmcs", "DelayMs", 400);
    CPreviewRunRecord record;
    record.m_displayControl = 0x00000100;
    record.m_bgControl[0] = 8 << 8;
    record.m_bg.enabled = 1;
    record.m_bg.shown[0] = 1;
    ASSERT_TRUE(link->StartRun(&record));
    for (const DWORD begun = ::GetTickCount();
         CountCalls(package.LogLines("vksmcs.log")) < 2 && ::GetTickCount() - begun < 20000;)
        ::Sleep(20);
    ASSERT_GE(CountCalls(package.LogLines("vksmcs.log")), 2);

    // Let go while the thread sleeps in the library.
    session.SetLink(nullptr);
    EXPECT_EQ(nullptr, session.GetLink());
    for (const DWORD begun = ::GetTickCount();
         CountCalls(package.LogLines("vksmcs.log")) < 1 + CViewerPackage::kTries &&
         ::GetTickCount() - begun < 30000;)
        ::Sleep(20);
    EXPECT_EQ(1 + CViewerPackage::kTries, CountCalls(package.LogLines("vksmcs.log")));
    ::Sleep(300);
}

}  // namespace
