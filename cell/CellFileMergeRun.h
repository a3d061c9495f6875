// CCellFileMergeRun: one run of the external cell-merge program "zcemrg.exe". The program
// is taken only from the program folder, by its absolute path, which is passed as the
// application name and quoted in the command line. The program writes a temporary file
// beside the chosen output, which is renamed to the chosen name only after exit code 0,
// so that a failed or stopped merge never touches the chosen file. The run waits at most
// five seconds; a program still running then is ended. The editor's own conditions (not
// found, not started, timed out, exit code unreadable) are kept apart from the program's
// exit codes, so that a program that itself exits with 4 or 5 is reported as its error code.
#pragma once
#include <windows.h>

#include "platform/String.h"

#include <vector>

class CCellFileMergeRun
{
public:
    enum Outcome {
        Merged = 0,      // exit code 0 (the output renamed into place when it was written)
        ProgramMissing,  // "zcemrg.exe" is not in the program folder (message 499)
        BadOutputName,   // the output name holds a '"' or cannot be made full
        StartFailed,     // the process could not be started (message 33168)
        TimedOut,        // still running after the time-out; ended (message 501)
        NoExitCode,      // the exit code could not be read (message 500)
        ProgramError,    // any nonzero exit code (message 502 with the code)
        RenameFailed,    // exit code 0, but the output could not be put in place
    };
    enum { DefaultTimeout = 5000 };
    static const char* const ProgramName;  // "zcemrg.exe"

    // A run of the program in programFolder (with its trailing backslash; empty: the
    // folder of the running program).
    explicit CCellFileMergeRun(const char* programFolder = nullptr);

    // The output name with the extension ".zce" (replacing any other), made full against
    // the current folder; false for a name holding '"' or one that cannot be made full
    // (the name is then kept for the message of BadOutputName).
    bool MakeOutputPath(const char* name, CString& out);

    // Runs the program on the inputs (in order) with the full output path and waits at
    // most timeoutMs; the working folder is used when it names an existing folder.
    Outcome Run(const std::vector<CString>& inputs, const char* output, const char* workingFolder,
                DWORD timeoutMs = DefaultTimeout);

    // Shows the message of an outcome other than Merged (nothing for Merged).
    void ReportOutcome(Outcome outcome) const;

    // After a run: the program's full path, the command line, the temporary output path,
    // the exit code, and whether the output was written.
    const CString& GetProgramPath() const { return m_programPath; }
    const CString& GetCommandLine() const { return m_commandLine; }
    const CString& GetTemporaryOutput() const { return m_temporaryOutput; }
    DWORD GetExitCode() const { return m_exitCode; }
    bool WroteOutput() const { return m_wroteOutput; }

private:
    CString m_programFolder;
    CString m_programPath;
    CString m_commandLine;
    CString m_temporaryOutput;
    CString m_outputPath;
    DWORD m_exitCode = 0;
    bool m_wroteOutput = false;
};
