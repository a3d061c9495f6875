// The converter stand-in run through preview.bat beside the test program, as the editor runs
// it: the command interpreter by its full path with /d /c, the prefix and the error file as
// the two quoted arguments, the project folder as the current folder, in a job object that
// ends the script and the converter together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ByteReader.h"
#include "preview/ViewerWire.h"
#include "standins/RuntimeFile.h"
#include "standins/ViewerStandin.h"
#include "support/TempFiles.h"
#include "support/ViewerStandins.h"
#include "ViewerLibraryClient.h"

namespace {
// A native tagged-block file: the header of magic and two blocks.
std::vector<BYTE> NativeFile(const char* magic, DWORD sizeDelta = 0)
{
    // Blocks are built first because the file header needs their total size. HEAD takes 12 bytes
    // and DATA 16, so the whole file is 16 + 28 = 44 bytes.
    CByteWriter blocks;
    blocks.PutBytes("HEAD", 4);
    // A block's size field counts its own tag and size, 8 bytes, on top of the payload.
    blocks.PutU32(8 + 4);
    blocks.PutU32(0x01020304);
    blocks.PutBytes("DATA", 4);
    blocks.PutU32(8 + 8);
    blocks.PutBytes("abcdef\0\0", 8);
    CByteWriter file;
    file.PutBytes(magic, 4);
    file.PutU16(0xFEFF);
    file.PutU16(0x0100);
    // With sizeDelta 0 the field states the true length, 44. A delta of 4 makes it claim 48 while
    // the bytes stay the same, which gives a file unsound in this field alone.
    file.PutU32((DWORD)(16 + blocks.Size()) + sizeDelta);
    file.PutU16(16);
    file.PutU16(2);
    file.PutBytes(blocks.Data(), blocks.Size());
    return std::vector<BYTE>(file.Data(), file.Data() + file.Size());
}

std::string ProgramFolder()
{
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    // The trailing backslash is kept, so a file name can be appended directly. A path without a
    // backslash gives an empty folder, since npos + 1 wraps to 0.
    return path.substr(0, path.find_last_of('\\') + 1);
}

// Runs preview.bat as the editor does and waits up to 5000 ms; the exit code, or -1 when
// the run timed out (the job, converter included, is then ended). activeAfter: processes
// left in the job at the end.
int RunScript(const std::string& prefix, const std::string& folder, DWORD& activeAfter)
{
    char system[MAX_PATH] = "";
    ::GetSystemDirectoryA(system, MAX_PATH);
    // The extra pair of quotes around everything after /c is needed: with more than two quotes cmd
    // strips the first and the last, and the inner pairs must survive to hold paths with spaces
    // together. /d keeps AutoRun commands from the registry out of the run.
    std::string command = std::string("\"") + system + "\\cmd.exe\" /d /c \"\"" + ProgramFolder() +
                          "preview.bat\" \"" + prefix + "\" \"" + prefix + "ErrorMessage.txt\"\"";
    HANDLE job = ::CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    // Closing the last job handle ends whatever still runs in it, so no exit from this function
    // leaves a converter behind.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION info = {};
    // The process starts suspended so that it is in the job before the interpreter can launch the
    // converter; a child started earlier would escape both the time-out and the process count.
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                          nullptr, folder.c_str(), &startup, &info)) {
        ::CloseHandle(job);
        // A separate code for a process that did not start, distinct from the -1 of a time-out.
        // activeAfter is left untouched here.
        return -2;
    }
    ::AssignProcessToJobObject(job, info.hProcess);
    ::ResumeThread(info.hThread);
    DWORD code = 0;
    if (::WaitForSingleObject(info.hProcess, 5000) == WAIT_TIMEOUT) {
        ::TerminateJobObject(job, 1);
        ::WaitForSingleObject(info.hProcess, 5000);
        // The cast back to int on return turns this into -1.
        code = (DWORD)-1;
    } else {
        ::GetExitCodeProcess(info.hProcess, &code);
    }
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting = {};
    // Ended processes leave the job's count with some delay, so it is polled for up to 100 * 50 ms
    // = 5 s rather than read once.
    for (int wait = 0; wait < 100; ++wait) {
        ::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                    nullptr);
        if (accounting.ActiveProcesses == 0)
            break;
        ::Sleep(50);
    }
    // Taken before the job handle is closed, since closing it would end the very processes being
    // counted.
    activeAfter = accounting.ActiveProcesses;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    ::CloseHandle(job);
    return (int)code;
}

bool IsRuntimeOf(const std::string& path, RuntimeKind kind)
{
    // CheckRuntime answers with a text of what is wrong, and an empty one means the file passed.
    // The tests also use this to show that a file was not written.
    return CRuntimeFile::CheckRuntime(path, kind).empty();
}

class ConverterScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_package.IsComplete());
        ::CreateDirectoryA(m_temp.Path("project").c_str(), nullptr);
        // A path without extension: the inputs, the runtime files and the error file are all named
        // by appending to it.
        m_prefix = m_temp.Path("preview");
        m_temp.Write("preview.zcl", NativeFile("ZCCL"));
        m_temp.Write("preview.zcg", NativeFile("ZCCG"));
        m_temp.Write("preview.zce", NativeFile("ZCOB"));
    }

    std::string ErrorText() const
    {
        // The bytes are taken over unconverted, so sizes and comparisons in the tests count bytes,
        // not characters.
        const std::vector<BYTE> bytes = ReadBytes(m_prefix + "ErrorMessage.txt");
        return std::string(bytes.begin(), bytes.end());
    }

    ViewerPackage m_package;
    TempFolder m_temp;
    std::string m_prefix;
};
}  // namespace

TEST_F(ConverterScriptTest, ASoundRunWritesTheRuntimeFilesOfItsInputs)
{
    struct Case {
        bool multiCell;
        bool extras;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.multiCell << c.extras);
        // Results of the previous case would otherwise pass for this one's. The input preview.zmc
        // goes too: the second case writes it, and the third expects no multi-cell runtime files.
        for (const char* extension : {".zcer", ".zanr", ".zmcr", ".zmar", ".zcgr", ".zclr", ".zmc"})
            ::DeleteFileA((m_prefix + extension).c_str());
        if (c.multiCell)
            m_temp.Write("preview.zmc", NativeFile("ZCMC"));
        // Written in both directions, so the switch never carries over from one case to the next.
        m_package.SetSwitch("zgxcvtr", "RuntimeExtras", c.extras ? 1 : 0);
        DWORD active = 0;
        ASSERT_EQ(RunScript(m_prefix, m_temp.Path("project"), active), 0);
        EXPECT_TRUE(IsRuntimeOf(m_prefix + ".zcer", RuntimeCell));
        EXPECT_TRUE(IsRuntimeOf(m_prefix + ".zanr", RuntimeCellAnimation));
        EXPECT_EQ(IsRuntimeOf(m_prefix + ".zmcr", RuntimeMultiCell), c.multiCell);
        EXPECT_EQ(IsRuntimeOf(m_prefix + ".zmar", RuntimeMultiCellAnimation), c.multiCell);
        EXPECT_EQ(IsRuntimeOf(m_prefix + ".zcgr", RuntimeCharacters), c.extras);
        EXPECT_EQ(IsRuntimeOf(m_prefix + ".zclr", RuntimePalette), c.extras);
        EXPECT_FALSE(FileExists(m_prefix + "ErrorMessage.txt"));
    }
    // The converter got the two arguments and ran in the project folder.
    const std::vector<std::string> log = m_package.LogLines("zgxcvtr.log");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(" arg1=" + m_prefix + " arg2=" + m_prefix +
                          "ErrorMessage.txt folder=" + m_temp.Path("project")),
              std::string::npos)
        << log[0];
}

TEST_F(ConverterScriptTest, FailuresGiveTheirExitCodeAndErrorFile)
{
    struct Case {
        const char* file;  // an input written unsound, or nullptr
        const char* key;   // a switch set to 1 (or to the exit code), or nullptr
        int value;
        int exitCode;
        const char* textPart;  // in the error file; nullptr: no error file
    };
    // The first file claims 48 bytes but has 44, the second is deleted. The code 300 does not fit
    // in a byte, so it shows that the script passes the exit code on whole.
    const Case cases[] = {
        {"preview.zce", nullptr, 0, 2, "size field"},
        {"preview.zcg", nullptr, 0, 2, "cannot read"},
        {nullptr, "ExitCode", 5, 5, "exit with code 5"},
        {nullptr, "ExitCode", 300, 300, "exit with code 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.file ? c.file : c.key));
        // Called again for each case to restore the three sound inputs, because the case before
        // may have damaged or deleted one. The temporary folder itself stays the same.
        SetUp();
        ::DeleteFileA((m_prefix + "ErrorMessage.txt").c_str());
        // Back to 0 first, so that a case without a key fails through its input alone.
        m_package.SetSwitch("zgxcvtr", "ExitCode", 0);
        if (c.file && std::string(c.file) == "preview.zce")
            m_temp.Write(c.file, NativeFile("ZCOB", 4));
        else if (c.file)
            ::DeleteFileA(m_temp.Path(c.file).c_str());
        if (c.key)
            m_package.SetSwitch("zgxcvtr", c.key, c.value);
        DWORD active = 0;
        EXPECT_EQ(RunScript(m_prefix, m_temp.Path("project"), active), c.exitCode);
        EXPECT_NE(ErrorText().find(c.textPart), std::string::npos) << ErrorText();
        // No case here converts successfully, so a cell runtime file could only come from a failed
        // run.
        EXPECT_FALSE(FileExists(m_prefix + ".zcer"));
    }
}

TEST_F(ConverterScriptTest, ErrorTextSwitchesShapeTheErrorFile)
{
    m_package.SetSwitch("zgxcvtr", "ExitCode", 2);
    DWORD active = 0;
    // This run has to come first: nothing deletes the error file between the runs, and the later
    // ones write it.
    m_package.SetSwitch("zgxcvtr", "NoErrorFile", 1);
    EXPECT_EQ(RunScript(m_prefix, m_temp.Path("project"), active), 2);
    EXPECT_FALSE(FileExists(m_prefix + "ErrorMessage.txt"));

    m_package.SetSwitch("zgxcvtr", "NoErrorFile", 0);
    m_package.SetSwitch("zgxcvtr", "LongError", 1);
    EXPECT_EQ(RunScript(m_prefix, m_temp.Path("project"), active), 2);
    EXPECT_EQ(ErrorText().size(), 5000u);

    m_package.SetSwitch("zgxcvtr", "LongError", 0);
    m_package.SetSwitch("zgxcvtr", "MultibyteError", 1);
    EXPECT_EQ(RunScript(m_prefix, m_temp.Path("project"), active), 2);
    // The expected start of the text is converted to the machine's ANSI code page, so the
    // comparison is with the bytes that code page gives.
    char expected[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, L"\u5909\u63db\u306b\u5931\u6557\u3057\u307e\u3057\u305f: ", -1,
                          expected, sizeof expected, nullptr, nullptr);
    EXPECT_EQ(ErrorText().substr(0, std::string(expected).size()), std::string(expected));
}

TEST_F(ConverterScriptTest, ARunPastTheTimeOutEndsWithItsJob)
{
    // One second longer than RunScript waits, so the time-out comes first.
    m_package.SetSwitch("zgxcvtr", "SleepMs", 6000);
    // A value RunScript must overwrite, so that the 0 checked below is one it really counted.
    DWORD active = 99;
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(RunScript(m_prefix, m_temp.Path("project"), active), -1);
    // Below the converter's 6000 ms sleep, so the run was cut short and not waited out. The
    // unsigned difference stays right when the tick count wraps.
    EXPECT_LT(::GetTickCount() - start, 5800u);
    EXPECT_EQ(active, 0u);
    ::Sleep(1500);
    // At least 5000 + 1500 ms have passed since the start, so a converter that survived would have
    // woken at about 6000 ms and written its file.
    EXPECT_FALSE(FileExists(m_prefix + ".zcer"));
}

TEST_F(ConverterScriptTest, TheTargetTakesTheNamesOfThisRunOnly)
{
    DWORD active = 0;
    ASSERT_EQ(RunScript(m_prefix, m_temp.Path("project"), active), 0);
    ASSERT_TRUE(m_package.StartTarget());
    ViewerLibraryClient client;
    ASSERT_TRUE(client.Load());
    ASSERT_TRUE(client.Open());
    const WireAnimationRecord record = {0, 1, 0};
    // The cases below keep pointers into these strings, so both must outlive them unchanged.
    const std::string cell = m_prefix + ".zcer", animation = m_prefix + ".zanr";
    struct Case {
        const char* cell;
        const char* animation;
        const char* multiCell;
        bool changeSource;
        const char* violation;  // part of it, or nullptr
    };
    // The second case swaps two sound files, so only their kinds are wrong. The changed source
    // comes last because the altered preview.zce stays on disk and would spoil any case after it.
    const Case cases[] = {
        {cell.c_str(), animation.c_str(), nullptr, false, nullptr},
        {animation.c_str(), cell.c_str(), nullptr, false, "not a runtime file of its kind"},
        {cell.c_str(), animation.c_str(), "C:\\nowhere\\preview.zmcr", false, "missing"},
        {cell.c_str(), animation.c_str(), nullptr, true, "its source changed"},
    };
    size_t lists = 0;
    for (const Case& c : cases) {
        if (c.changeSource) {
            std::vector<BYTE> changed = NativeFile("ZCOB");
            // Offset 24 is the first payload byte of the HEAD block: 16 bytes of file header, then
            // 8 of tag and size. The headers and size fields stay sound.
            changed[24] ^= 1;  // the same size, another content
            m_temp.Write("preview.zce", changed);
        }
        CByteWriter list;
        CViewerWire::BuildAnimationList(list, c.cell, c.animation, c.multiCell, nullptr, 1, &record);
        ASSERT_TRUE(client.Send(list));
        std::vector<BYTE> reply;
        // The reply is 0 in the faulty cases too; a wrong name shows only in the target's log.
        ASSERT_EQ(client.WaitReply(reply), 0);
        ++lists;
        // Only the names are checked here: a list outside a run breaks the order as well.
        std::string violation;
        // The log still holds the lists of earlier cases, so the last record of type 512 wins,
        // which is the list just sent.
        for (const TargetLogRecord& logged : m_package.TargetLog())
            if (logged.Get("type") == "512")
                violation = logged.Get("violation");
        // Cutting at the first mention of a runtime file drops any complaint about order before
        // it. A text without that mention becomes empty, which is what the sound case expects.
        const size_t names = violation.find("runtime file");
        violation = names == std::string::npos ? std::string() : violation.substr(names);
        SCOPED_TRACE(lists);
        if (c.violation)
            EXPECT_NE(violation.find(c.violation), std::string::npos) << violation;
        else
            EXPECT_EQ(violation, "");
    }
}
