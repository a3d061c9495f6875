/*
 * Runs an external merge program on a list of cell files and puts its result in place of the
 * output file. MakeOutputPath first turns a typed name into a full path. Run then has the program
 * write to a temporary name, waits for it with a time limit, and moves the temporary file over the
 * output only after an exit code of zero. Command line, output path and exit code stay in members,
 * from which ReportOutcome builds its message.
 */
#include "CellFileMergeRun.h"

#include "graphics/PathFunctions.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <cstring>

const char* const CCellFileMergeRun::ProgramName = "zcemrg.exe";

namespace {
CString ModuleFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so it is refused like a failure.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    char* slash = std::strrchr(path, '\\');
    if (!slash)
        return CString();
    // Cutting after the last backslash keeps the separator: "C:\App\edit.exe" becomes "C:\App\".
    slash[1] = '\0';
    return path;
}

// A name beside the output that no file has: "~<title>.merge<n>.zce".
CString TemporaryOutputFor(const CString& output)
{
    CString folder, name;
    SplitFolderAndName(output, folder, name);
    // An empty folder gets no backslash, which would otherwise turn a bare name into a path at the
    // root of the drive.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\')
        folder += '\\';
    CString title;
    GetFileTitleNoExt(title, output);
    for (int n = 0;; ++n) {
        CString candidate;
        candidate.Format("%s~%s.merge%d.zce", folder.GetString(), title.GetString(), n);
        if (GetFileAttributesA(candidate) == INVALID_FILE_ATTRIBUTES)
            return candidate;
    }
}
}  // namespace

CCellFileMergeRun::CCellFileMergeRun(const char* programFolder)
    : m_programFolder(programFolder && programFolder[0] ? CString(programFolder) : ModuleFolder())
{
    // The program name is appended directly to this folder, so it has to end in a backslash. An
    // empty folder stays empty, and Run answers it with ProgramMissing.
    if (!m_programFolder.IsEmpty() && m_programFolder[m_programFolder.GetLength() - 1] != '\\')
        m_programFolder += '\\';
}

bool CCellFileMergeRun::MakeOutputPath(const char* name, CString& out)
{
    // Stored before the checks, so that ReportOutcome can show a refused name as it was typed.
    m_outputPath = name ? name : "";
    if (!name || !name[0] || std::strchr(name, '"'))
        return false;
    CString withExtension;
    ReplaceExtension(withExtension, name, ".zce", nullptr);
    char full[MAX_PATH] = {};
    // A relative name is completed from the current directory. When the buffer is too small the
    // call returns the size it needs, so a length of MAX_PATH or more counts as failure.
    const DWORD length = GetFullPathNameA(withExtension, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return false;
    out = full;
    m_outputPath = out;
    return true;
}

CCellFileMergeRun::Outcome CCellFileMergeRun::Run(const std::vector<CString>& inputs, const char* output,
                                                  const char* workingFolder, DWORD timeoutMs)
{
    m_exitCode = 0;
    m_wroteOutput = false;
    m_commandLine.Empty();
    m_temporaryOutput.Empty();
    m_outputPath = output ? output : "";
    m_programPath = m_programFolder + ProgramName;
    // Only a file really in the program folder is run, never a name found elsewhere.
    if (m_programFolder.IsEmpty() || !IsExistingFile(m_programPath))
        return ProgramMissing;
    // The paths are put between quotes on the command line, and a quote inside one would end its
    // argument early.
    if (m_outputPath.IsEmpty() || m_outputPath.Find('"') >= 0)
        return BadOutputName;
    for (const CString& input : inputs)
        if (input.Find('"') >= 0)
            return BadOutputName;

    m_temporaryOutput = TemporaryOutputFor(m_outputPath);
    CString arguments;
    for (const CString& input : inputs)
        arguments += "\"" + input + "\" ";
    // Inputs a.zce and b.zce appear as "a.zce" "b.zce" after the quoted program path, in the order
    // given, followed by the temporary output joined to -o/ within one pair of quotes.
    m_commandLine.Format("\"%s\" %s \"-o/%s\"", m_programPath.GetString(), arguments.GetString(),
                         m_temporaryOutput.GetString());

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes the command line as a writable buffer, so it gets a copy that includes
    // the terminating zero.
    std::vector<char> commandLine(m_commandLine.GetString(),
                                  m_commandLine.GetString() + m_commandLine.GetLength() + 1);
    if (!CreateProcessA(m_programPath, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, IsExistingFolder(workingFolder) ? workingFolder : nullptr, &startup,
                        &process))
        return StartFailed;

    Outcome outcome = Merged;
    const DWORD waited = WaitForSingleObject(process.hProcess, timeoutMs);
    if (waited == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 5);
        // The program is gone before its partial output is removed.
        WaitForSingleObject(process.hProcess, 2000);
        outcome = TimedOut;
    } else if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(process.hProcess, &m_exitCode) ||
               m_exitCode == STILL_ACTIVE) {
        // Also covers a failed wait. STILL_ACTIVE is what a running process reports, so it is not
        // accepted as a real exit code.
        outcome = NoExitCode;
    } else if (m_exitCode != 0) {
        outcome = ProgramError;
    }
    // After a successful start both handles belong to this call, so they are closed before any
    // outcome is returned.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    if (outcome != Merged) {
        DeleteFileA(m_temporaryOutput);
        return outcome;
    }
    // An exit code of zero without a file still counts as merged; m_wroteOutput staying false
    // tells the two cases apart.
    if (!IsExistingFile(m_temporaryOutput))
        return Merged;
    if (!MoveFileExA(m_temporaryOutput, m_outputPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        // The system error replaces the program's exit code here and is read before DeleteFileA
        // can change it; ReportOutcome turns it into a file error message.
        m_exitCode = GetLastError();
        DeleteFileA(m_temporaryOutput);
        return RenameFailed;
    }
    m_wroteOutput = true;
    return Merged;
}

void CCellFileMergeRun::ReportOutcome(Outcome outcome) const
{
    CString text;
    switch (outcome) {
    case Merged: return;
    // The cast to UINT selects the Format overload that loads its format text from the string
    // resources.
    case ProgramMissing: text.Format(static_cast<UINT>(IDS_EXTERNAL_PROGRAM_NOT_FOUND), ProgramName); break;
    case BadOutputName:
        text.Format(static_cast<UINT>(IDS_MERGE_BAD_OUTPUT_NAME), m_outputPath.GetString());
        break;
    case StartFailed:
        text.Format(static_cast<UINT>(IDS_MERGE_START_FAILED), m_commandLine.GetString());
        break;
    case TimedOut: AfxMessageBox(IDS_MERGE_TIMED_OUT, MB_OK | MB_ICONERROR); return;
    case NoExitCode: AfxMessageBox(IDS_MERGE_NO_EXIT_CODE, MB_OK | MB_ICONERROR); return;
    case ProgramError: text.Format(static_cast<UINT>(IDS_MERGE_ERROR_CODE), m_exitCode); break;
    case RenameFailed: {
        CFileException error(CFileException::OsErrorToException(static_cast<LONG>(m_exitCode)),
                             static_cast<LONG>(m_exitCode), m_outputPath);
        error.ReportError();
        return;
    }
    }
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
