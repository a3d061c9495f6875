// The converter's failures in a preview run of the assembled program: F5 on a setup showing
// the OBJ layer of a cell file, with the viewer package stand-in made to fail one way after
// another. Each failure stops the run before anything reaches the target and shows its own
// message once; the documents and their files stay as they were, no worker thread or
// converter process is left, and F5 with the fault mended sends the whole run, which the
// status bar then says was sent.
//
// The stand-in's own faults (a folder standing where a temporary file goes, no preview.bat in
// the script's folder, a converter past its time) are made for real. The program's own path
// and the script's exit code are read through system calls that do not fail on a sound
// system: for them the link's converter is a stand-in that reports the failure, as does a
// refused input, which the program's documents never give.
#include "tests/assembled/PreviewObjRunFixture.h"

#include "preview/PreviewConverterRun.h"
#include "preview/PreviewLink.h"
#include "res/PreviewLinkIds.h"
#include "support/TempFiles.h"

#include <tlhelp32.h>

#include <functional>

namespace {

using preview_obj_run::ConverterRuns;
using PreviewRunConverter = preview_obj_run::Fixture;

// The bytes of a file.
std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a process of that program name runs.
bool IsProgramRunning(const wchar_t* name)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found;
         more = ::Process32NextW(snapshot, &entry))
        found = _wcsicmp(entry.szExeFile, name) == 0;
    ::CloseHandle(snapshot);
    return found;
}

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The text of the status bar's message pane.
CString StatusText() { return static_cast<CMainFrame*>(AfxGetMainWnd())->GetStatusBar().GetPaneText(0); }

// A converter that reports result with the system's error code, after running the real
// script when runScript is set (the script ran, but its end could not be read).
PreviewConverterFunction Reporting(int result, DWORD systemError, bool runScript)
{
    return [=](const PreviewRunObjData& layer, CPreviewOutputFiles& out) {
        if (runScript)
            RunPreviewScript(layer.converterPrefix, layer.multiCell, CString(), nullptr, out);
        out.Clear();
        PreviewConverterOutcome outcome;
        outcome.result = result;
        outcome.systemError = systemError;
        return outcome;
    };
}

}  // namespace

TEST_F(PreviewRunConverter, EachFailureShowsItsMessageLosesNothingAndTheNextRunGoesThrough)
{
    ViewerPackage package;
    ASSERT_TRUE(package.StartTarget());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheMenu({m_files.cell}));
    ASSERT_TRUE(NewSetupShowingTheCells(m_files.cell, "", {{1, 0, 40, 50}, {0, 0, 10, 20}}));
    CPreviewLink* link = dynamic_cast<CPreviewLink*>(App().GetPreviewSession().GetLink());
    ASSERT_NE(link, nullptr);
    const std::vector<std::string> files = {m_files.palette, m_files.character, m_files.cell};
    std::vector<std::vector<char>> bytes;
    for (const std::string& path : files)
        bytes.push_back(FileBytes(path));
    // A folder for the script with nothing in it.
    TempFolder emptyScriptFolder;
    const std::string scriptLookedFor = emptyScriptFolder.Folder() + "\\preview.bat";
    const CString zce = GetPreviewTempPath(".zce");
    // A folder left in the way by a failed case would stand in the way of later runs.
    struct FolderRemover {
        CString path;
        ~FolderRemover() { ::RemoveDirectoryA(path); }
    } remover{zce};
    static const char kScriptEnded[] = "the script's exit code unreadable (6)";

    const struct Case {
        const char* name;
        std::function<void()> fault, mend;
        UINT message;
        bool reasons;        // "The following errors" and the system's or the converter's text follow
        const char* detail;  // a text the message must hold as well, or nullptr
    } cases[] = {
        {"an input refused (2)",
         [&] { link->SetConverterFunction(Reporting(ConverterMissingInput, 0, false)); },
         [&] { link->SetConverterFunction(nullptr); }, IDS_PREVIEW_CONVERTER_ARGUMENTS, false, nullptr},
        {"a temporary file that cannot be written (3)",
         [&] {
             // The last run's file goes; a folder takes its place.
             ::DeleteFileA(zce);
             ASSERT_TRUE(::CreateDirectoryA(zce, nullptr));
         },
         [&] { ::RemoveDirectoryA(zce); }, IDS_PREVIEW_TEMPORARY_FILES, false, nullptr},
        {"the program's path unreadable (4)",
         [&] {
             link->SetConverterFunction(Reporting(ConverterNoProgramPath, ERROR_FILENAME_EXCED_RANGE, false));
         },
         [&] { link->SetConverterFunction(nullptr); }, IDS_PREVIEW_CONVERTER_NOT_STARTED, true, nullptr},
        {"no preview.bat beside the program (5)",
         [&] { link->SetScriptFolder((emptyScriptFolder.Folder() + "\\").c_str()); },
         [&] { link->SetScriptFolder(CString()); }, IDS_PREVIEW_SCRIPT_NOT_STARTED, true,
         scriptLookedFor.c_str()},
        {kScriptEnded,
         [&] { link->SetConverterFunction(Reporting(ConverterNoExitCode, ERROR_INVALID_HANDLE, true)); },
         [&] { link->SetConverterFunction(nullptr); }, IDS_PREVIEW_CONVERSION_FAILED, true, nullptr},
        {"the converter past its time (8)",
         [&] {
             link->GetTiming().converterWait = 1000;
             package.SetSwitch("zgxcvtr", "SleepMs", 4000);
         },
         [&] {
             link->GetTiming().converterWait = 5000;
             package.SetSwitch("zgxcvtr", "SleepMs", 0);
         },
         IDS_PREVIEW_CONVERSION_FAILED, false, nullptr},
        {"the converter failing with its reason (8)", [&] { package.SetSwitch("zgxcvtr", "ExitCode", 3); },
         [&] { package.SetSwitch("zgxcvtr", "ExitCode", 0); }, IDS_PREVIEW_CONVERSION_FAILED, true,
         "told to exit with code 3"},
    };

    int runs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t boxes = m_boxes.Count();
        const size_t received = Received(package).size();
        const size_t conversions = ConverterRuns(package);
        // The last run's transfer thread rests a second after queueing; F5 meanwhile is refused.
        ASSERT_TRUE(link->WaitForTransferThread(5000));
        c.fault();
        Frame().SetMessageText(AFX_IDS_IDLEMESSAGE);
        Key(VK_F5);
        for (int i = 0; i < 400 && m_boxes.Count() == boxes; ++i)
            Settle(20);
        Settle(100);
        ASSERT_EQ(boxes + 1, m_boxes.Count());
        const CString text = m_boxes.Last().text;
        EXPECT_EQ(0, text.Find(LoadText(c.message))) << text.GetString();
        EXPECT_EQ(c.reasons, text.Find(LoadText(IDS_PREVIEW_ERRORS_FOLLOW)) >= 0) << text.GetString();
        if (c.detail != nullptr) {
            EXPECT_GE(text.Find(c.detail), 0) << text.GetString();
        }
        // Nothing reached the target, nothing changed, and only a script that ended converted.
        EXPECT_EQ(received, Received(package).size());
        const size_t converted = c.name == std::string(kScriptEnded) ? 1 : 0;
        EXPECT_EQ(conversions + converted, ConverterRuns(package));
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(bytes[i], FileBytes(files[i])) << files[i];
        for (CDocument* doc : OpenDocuments())
            EXPECT_FALSE(doc->IsModified()) << doc->GetPathName().GetString();
        // No thread or converter left, and the error shown once.
        EXPECT_FALSE(link->IsTransferActive());
        EXPECT_EQ(CPreviewLink::StateNone, link->GetErrorState());
        EXPECT_FALSE(IsProgramRunning(L"zgxcvtr.exe"));
        Settle(200);
        EXPECT_EQ(boxes + 1, m_boxes.Count());
        // A run that failed is not said to be sent.
        EXPECT_NE(LoadText(IDS_PREVIEW_RUN_SENT), StatusText());

        // Mended, the next F5 sends the whole run, and the status bar says so.
        c.mend();
        ASSERT_TRUE(Run(package, ++runs));
        for (int i = 0; i < 100 && StatusText() != LoadText(IDS_PREVIEW_RUN_SENT); ++i)
            Settle(20);
        EXPECT_EQ(LoadText(IDS_PREVIEW_RUN_SENT), StatusText());
        EXPECT_EQ(conversions + converted + 1, ConverterRuns(package));
        const std::vector<TargetLogRecord> lists = Received(package, "512");
        ASSERT_EQ((size_t)runs, lists.size());
        EXPECT_EQ("2", lists.back().Get("k"));
        EXPECT_EQ(boxes + 1, m_boxes.Count());
    }
}
