// The run of the cell-merge program, against its stand-in beside the test program: each
// exit code and the time-out give their own message, the command line is quoted and
// ordered, the output is renamed into place only after success, and a program missing
// from the program folder is never looked for elsewhere.
#include "CellFileFixtures.h"

#include "cell/CellFileMergeRun.h"
#include "cell/ObjFileZce.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* const kSwitches[] = {"ZCEMRG_LOG", "ZCEMRG_EXIT", "ZCEMRG_SLEEP", "ZCEMRG_NO_OUTPUT",
                                 "ZCEMRG_PARTIAL"};

std::vector<BYTE> CellFile(WORD version)
{
    TestObjDoc doc;
    doc.AddCell();
    doc.AddAnimation(0, 0);
    std::vector<BYTE> file = CObjFileZce::Build(doc, "", false, nullptr);
    SetU16(file, 6, version);
    return file;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CellFileMergeRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : kSwitches)
            SetEnvironmentVariableA(name, nullptr);
        SetEnvironmentVariableA("ZCEMRG_LOG", m_folder.Path("zcemrg.log").c_str());
        m_first = m_folder.Write("first.zce", CellFile(0x0104));
        m_second = m_folder.Write("second.zce", CellFile(0x0104));
        m_output = m_folder.Path("merged.zce");
    }
    void TearDown() override
    {
        for (const char* name : kSwitches)
            SetEnvironmentVariableA(name, nullptr);
    }
    std::vector<CString> Inputs() const { return {m_first.c_str(), m_second.c_str()}; }

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;
    std::string m_first, m_second, m_output;
};

TEST_F(CellFileMergeRunTest, EachEndOfTheProgramHasItsOwnOutcomeAndMessage)
{
    struct Case {
        const char* what;
        const char* exitCode;  // ZCEMRG_EXIT, or nullptr
        bool noOutput;
        bool otherVersion;  // the second input of another version
        CCellFileMergeRun::Outcome outcome;
        DWORD code;
        bool outputWritten;
    } cases[] = {
        {"merged", nullptr, false, false, CCellFileMergeRun::Merged, 0, true},
        {"merged without output", nullptr, true, false, CCellFileMergeRun::Merged, 0, false},
        {"inputs of two versions", nullptr, false, true, CCellFileMergeRun::ProgramError, 3, false},
        {"the program's own 4", "4", false, false, CCellFileMergeRun::ProgramError, 4, false},
        {"the program's own 5", "5", false, false, CCellFileMergeRun::ProgramError, 5, false},
        {"another code", "31", false, false, CCellFileMergeRun::ProgramError, 31, false},
    };
    for (const Case& c : cases) {
        DeleteFileA(m_output.c_str());
        m_boxes.Clear();
        SetEnvironmentVariableA("ZCEMRG_EXIT", c.exitCode);
        SetEnvironmentVariableA("ZCEMRG_NO_OUTPUT", c.noOutput ? "1" : nullptr);
        WriteBytes(m_second, CellFile(c.otherVersion ? 0x0103 : 0x0104));
        CCellFileMergeRun run(nullptr);
        const CCellFileMergeRun::Outcome outcome =
            run.Run(Inputs(), m_output.c_str(), m_folder.Folder().c_str());
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(run.GetExitCode(), c.code) << c.what;
        EXPECT_EQ(FileExists(m_output), c.outputWritten) << c.what;
        EXPECT_FALSE(FileExists(run.GetTemporaryOutput().GetString())) << c.what;
        if (c.outputWritten) {
            EXPECT_EQ(ReadBytes(m_output), ReadBytes(m_first)) << c.what;
        }
        run.ReportOutcome(outcome);
        if (outcome == CCellFileMergeRun::Merged) {
            EXPECT_EQ(m_boxes.Count(), 0u) << c.what;
            continue;
        }
        ASSERT_EQ(m_boxes.Count(), 1u) << c.what;
        CString expected;
        expected.Format(static_cast<UINT>(IDS_MERGE_ERROR_CODE), c.code);
        EXPECT_STREQ(m_boxes.Last().text, expected) << c.what;
    }
}

TEST_F(CellFileMergeRunTest, AProgramThatRunsTooLongIsEndedAndTheChosenFileIsUntouched)
{
    WriteBytes(m_output, {1, 2, 3});
    SetEnvironmentVariableA("ZCEMRG_SLEEP", "30000");
    SetEnvironmentVariableA("ZCEMRG_PARTIAL", "1");
    CCellFileMergeRun run(nullptr);
    const CCellFileMergeRun::Outcome outcome = run.Run(Inputs(), m_output.c_str(), nullptr, 1500);
    EXPECT_EQ(outcome, CCellFileMergeRun::TimedOut);
    EXPECT_EQ(ReadBytes(m_output), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_FALSE(FileExists(run.GetTemporaryOutput().GetString()));
    run.ReportOutcome(outcome);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, UINT(IDS_MERGE_TIMED_OUT));
    EXPECT_EQ(m_boxes.Last().type & MB_ICONMASK, UINT(MB_ICONERROR));
}

TEST_F(CellFileMergeRunTest, TheCommandLineIsQuotedOrderedAndStartedMinimisedInTheWorkingFolder)
{
    CCellFileMergeRun run(nullptr);
    // The second input first: the order is the caller's.
    const std::vector<CString> inputs = {m_second.c_str(), m_first.c_str()};
    ASSERT_EQ(run.Run(inputs, m_output.c_str(), m_folder.Folder().c_str()), CCellFileMergeRun::Merged);
    const std::string expected =
        "command=\"" + std::string(run.GetProgramPath().GetString()) + "\" \"" + m_second + "\" \"" +
        m_first + "\"  \"-o/" + run.GetTemporaryOutput().GetString() + "\"\n" + "input=" + m_second +
        "\ninput=" + m_first + "\noutput=" + run.GetTemporaryOutput().GetString() +
        "\nfolder=" + m_folder.Folder() + "\nshow=" + std::to_string(SW_SHOWMINNOACTIVE) + "\n";
    EXPECT_EQ(ReadText(m_folder.Path("zcemrg.log")), expected);
    // The temporary output lies beside the chosen one and is a cell file name.
    EXPECT_EQ(run.GetTemporaryOutput().Left(int(m_folder.Folder().size())),
              CString(m_folder.Folder().c_str()));
    EXPECT_EQ(run.GetTemporaryOutput().Right(4), CString(".zce"));
    EXPECT_TRUE(FileExists(m_output));
}

TEST_F(CellFileMergeRunTest, AProgramMissingFromTheProgramFolderIsNotLookedForElsewhere)
{
    // The current folder holds a file of the program's name: it is not taken.
    CurrentDirectoryKeeper keeper;
    WriteBytes(m_folder.Path("zcemrg.exe"), {'M', 'Z'});
    TempFolder empty;
    SetCurrentDirectoryA(m_folder.Folder().c_str());
    CCellFileMergeRun run(empty.Folder().c_str());
    const CCellFileMergeRun::Outcome outcome = run.Run(Inputs(), m_output.c_str(), nullptr);
    EXPECT_EQ(outcome, CCellFileMergeRun::ProgramMissing);
    run.ReportOutcome(outcome);
    ASSERT_EQ(m_boxes.Count(), 1u);
    CString expected;
    expected.Format(static_cast<UINT>(IDS_EXTERNAL_PROGRAM_NOT_FOUND), "zcemrg.exe");
    EXPECT_STREQ(m_boxes.Last().text, expected);
    EXPECT_FALSE(FileExists(m_folder.Path("zcemrg.log")));
}

TEST_F(CellFileMergeRunTest, OutputNamesGetTheCellExtensionAndAFullPath)
{
    CurrentDirectoryKeeper keeper;
    SetCurrentDirectoryA(m_folder.Folder().c_str());
    struct Case {
        const char* name;
        bool accepted;
        std::string path;
    } cases[] = {
        {"merged", true, m_folder.Path("merged.zce")},
        {"merged.bin", true, m_folder.Path("merged.zce")},
        {"out\\merged.ZCE", true, m_folder.Path("out\\merged.ZCE")},
        {"bad\"name", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        CString path;
        CCellFileMergeRun naming(nullptr);
        EXPECT_EQ(naming.MakeOutputPath(c.name, path), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(path.CompareNoCase(c.path.c_str()), 0) << c.name << " -> " << path.GetString();
        }
    }
    // A '"' never reaches a command line.
    CCellFileMergeRun run(nullptr);
    EXPECT_EQ(run.Run(Inputs(), "C:\\bad\"name.zce", nullptr), CCellFileMergeRun::BadOutputName);
}

}  // namespace
