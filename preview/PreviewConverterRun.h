// PreviewConverterRun.h - the converter run of an OBJ layer: the documents the viewer
// package's converter needs are saved into temporary files of this process's own folder
// (on the user-interface thread), then the script "preview.bat" beside the program runs
// the converter on them (on the transfer thread) and the names of the runtime files it
// wrote go to the viewer.
#pragma once

#include "platform/String.h"

#include <windows.h>

#include <atomic>
#include <memory>

class CDocument;
class CChrImage;

// The runtime files of a converter run, in the order the animation list names them.
struct CPreviewOutputFiles {
    CString cellRuntime;
    CString animationRuntime;
    CString multiCellRuntime;
    CString multiCellAnimationRuntime;
    void Clear()
    {
        cellRuntime.Empty();
        animationRuntime.Empty();
        multiCellRuntime.Empty();
        multiCellAnimationRuntime.Empty();
    }
};

// Results of a converter run.
enum PreviewConverterResult {
    ConverterDone = 1,
    ConverterMissingInput = 2,     // 379
    ConverterNoTemporaryFile = 3,  // 380
    ConverterNoProgramPath = 4,    // 364 with the system's text
    ConverterNotStarted = 5,       // 382 with the system's text
    ConverterNoExitCode = 6,       // 383 with the system's text
    ConverterFailed = 8,           // 383 with the error file's text
};

// The outcome of the script's run.
struct PreviewConverterOutcome {
    int result = ConverterDone;
    DWORD systemError = 0;  // results 4, 5, 6
    CString errorText;      // result 8: the error file's text, at most 4095 bytes
    CString script;         // the script's full path once known (result 5 names it)
};

// The message of a converter result; 0 for success.
UINT GetConverterResultMessage(int result);

// This process's temporary folder ("<temporary folder>\tessarin-preview-<process>\"),
// made when missing; empty when the temporary folder cannot be had.
CString GetPreviewTempFolder();
// The prefix of the temporary files of OBJ layer layer (the folder, a subfolder for a
// later layer, then "preview") followed by extension (nullptr: none); empty without a
// temporary folder.
CString GetPreviewTempPath(const char* extension, int layer = 0);
// Deletes the temporary files of layer (missing files are no error).
void DeletePreviewTempFiles(int layer = 0);
// Deletes every temporary file and folder of this process.
void DeleteAllPreviewTempFiles();

// Saves the converter's inputs of layer: the palette (".zcl"), in 2D mapping the
// characters (".zcg"), the cell file (".zce"; in 1D mapping it writes the 1D characters as
// ".zcg" and hands their image to oneDimensional) and the multi-cell file (".zmc") when
// one is given. ConverterMissingInput, ConverterNoTemporaryFile or ConverterDone.
int SavePreviewConverterInputs(int layer, CDocument* palette, CDocument* characters, CDocument* cell,
                               CDocument* multiCell, std::unique_ptr<CChrImage>& oneDimensional);

// Runs "<program folder>preview.bat" "<prefix>" "<prefix>ErrorMessage.txt" through the
// command interpreter (by its full path, "/d /c") in a job object, minimised, in
// workingFolder (empty: the current folder), and waits up to timeoutMs; a run past the
// time, or a stop asked through stop, ends every process of the job and counts as failed.
// On success the runtime names are set (the multi-cell names only with multiCell). Paths
// holding '%' or '"' are never handed to the interpreter, and a script that is not there is
// not started (ConverterNotStarted). scriptFolder (with its trailing backslash) stands for the
// program folder when given.
PreviewConverterOutcome RunPreviewScript(const CString& prefix, bool multiCell, const CString& workingFolder,
                                         const std::atomic<bool>* stop, CPreviewOutputFiles& out,
                                         DWORD timeoutMs = 5000, const CString& scriptFolder = CString());
