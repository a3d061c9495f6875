// The converter run: the temporary files of this process, the saved inputs and the
// script's run in a job object.
#include "preview/PreviewConverterRun.h"

#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "graphics/ChrImage.h"
#include "multicell/MultiCellDoc.h"
#include "palette/PalDoc.h"
#include "res/PreviewLinkIds.h"

#include <vector>

namespace {
// Saves an OBJ layer's documents as temporary files, runs preview.bat on them and names the
// runtime files that result. SavePreviewConverterInputs has to end with ConverterDone first;
// RunPreviewScript then works from the layer's path prefix alone and touches no document, so it
// can run on another thread. The two steps are joined only by the file names built from that
// prefix. Failures come back as result codes, which GetConverterResultMessage turns into message
// ids.
const char* const kInputExtensions[] = {".zcl", ".zcg", ".zce", ".zmc"};
// These are suffixes to the prefix, not just extensions: the last one gives
// "previewErrorMessage.txt", the same name RunPreviewScript builds for the error file.
const char* const kOutputExtensions[] = {".zcer", ".zanr", ".zmcr",           ".zmar",
                                         ".zcgr", ".zclr", "ErrorMessage.txt"};
const DWORD kErrorTextLimit = 4095;

bool WriteBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    HANDLE file =
        ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // An empty vector skips the write, as its data() may be null; written stays 0 and equals the
    // size, so an empty file counts as success.
    const BOOL ok = bytes.empty() || ::WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == bytes.size();
}

// The error file's text: at most 4095 bytes; empty when it cannot be read.
CString ReadErrorText(const CString& path)
{
    // Sharing for reading and writing lets the file open even while another process still has it
    // open for writing.
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CString();
    // The extra zero byte ends the text even when all 4095 bytes are read.
    std::vector<char> text(kErrorTextLimit + 1, '\0');
    DWORD read = 0;
    ::ReadFile(file, text.data(), kErrorTextLimit, &read, nullptr);
    ::CloseHandle(file);
    return CString(text.data());
}

bool IsSafeForInterpreter(const CString& path) { return path.FindOneOf("%\"") < 0; }

// Whether a file can be made at path. The documents' writers tell the user themselves why a
// file could not be written, naming it; a temporary file of the preview is no file of the
// user's, and its failure has a message of its own, so the writers are only asked to write
// where they can.
bool CanMakeFile(const CString& path)
{
    // CREATE_ALWAYS empties a file already there and the probe deletes it afterwards, so this must
    // run before the real file is written, never after.
    HANDLE file =
        ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    ::DeleteFileA(path);
    return true;
}
}  // namespace

UINT GetConverterResultMessage(int result)
{
    switch (result) {
    case ConverterMissingInput: return IDS_PREVIEW_CONVERTER_ARGUMENTS;
    case ConverterNoTemporaryFile: return IDS_PREVIEW_TEMPORARY_FILES;
    case ConverterNoProgramPath: return IDS_PREVIEW_CONVERTER_NOT_STARTED;
    case ConverterNotStarted: return IDS_PREVIEW_SCRIPT_NOT_STARTED;
    case ConverterNoExitCode:
    case ConverterFailed: return IDS_PREVIEW_CONVERSION_FAILED;
    // ConverterDone and unknown values give 0, meaning there is nothing to report.
    default: return 0;
    }
}

CString GetPreviewTempFolder()
{
    char temp[MAX_PATH + 1] = {};
    const DWORD n = ::GetTempPathA(sizeof(temp), temp);
    // A result above MAX_PATH is the size the buffer would have needed, not a length, so temp
    // holds no usable path.
    if (n == 0 || n > MAX_PATH)
        return CString();
    CString folder;
    // GetTempPathA ends its path with a backslash, so none is added before the name. The process
    // id keeps two running instances out of each other's files.
    folder.Format("%stessarin-preview-%lu\\", temp, ::GetCurrentProcessId());
    ::CreateDirectoryA(folder, nullptr);
    return folder;
}

CString GetPreviewTempPath(const char* extension, int layer)
{
    CString folder = GetPreviewTempFolder();
    if (folder.IsEmpty())
        return folder;
    // Layer 0 uses the folder itself and layer 2, for example, "obj2\" below it. Asking for a path
    // therefore also creates the layer's folder.
    if (layer > 0) {
        CString sub;
        sub.Format("%sobj%d\\", (const char*)folder, layer);
        ::CreateDirectoryA(sub, nullptr);
        folder = sub;
    }
    return folder + "preview" + (extension != nullptr ? extension : "");
}

void DeletePreviewTempFiles(int layer)
{
    for (const char* extension : kInputExtensions)
        ::DeleteFileA(GetPreviewTempPath(extension, layer));
    for (const char* extension : kOutputExtensions)
        ::DeleteFileA(GetPreviewTempPath(extension, layer));
}

void DeleteAllPreviewTempFiles()
{
    const CString folder = GetPreviewTempFolder();
    if (folder.IsEmpty())
        return;
    WIN32_FIND_DATAA found;
    for (int layer = 1;; ++layer) {
        CString sub;
        // The name is built here because GetPreviewTempPath would create the folder it is asked
        // about, and the loop would then never find a missing one. The walk ends at the first
        // number without a folder.
        sub.Format("%sobj%d", (const char*)folder, layer);
        if (::GetFileAttributesA(sub) == INVALID_FILE_ATTRIBUTES)
            break;
        // RemoveDirectoryA only removes an empty folder, so the files go first; for the same
        // reason layer 0, whose folder holds the subfolders, comes last.
        DeletePreviewTempFiles(layer);
        ::RemoveDirectoryA(sub);
    }
    (void)found;
    DeletePreviewTempFiles(0);
    ::RemoveDirectoryA(folder);
}

int SavePreviewConverterInputs(int layer, CDocument* paletteDoc, CDocument* characterDoc, CDocument* cellDoc,
                               CDocument* multiCellDoc, std::unique_ptr<CChrImage>& oneDimensional)
{
    oneDimensional.reset();
    CPalDoc* palette = dynamic_cast<CPalDoc*>(paletteDoc);
    CChrDoc* characters = dynamic_cast<CChrDoc*>(characterDoc);
    CObjDoc* cell = dynamic_cast<CObjDoc*>(cellDoc);
    CMultiCellDoc* multiCell = dynamic_cast<CMultiCellDoc*>(multiCellDoc);
    // The multi-cell document is not tested here: without one the run simply has no ".zmc" file.
    if (palette == nullptr || characters == nullptr || characters->GetImage() == nullptr || cell == nullptr)
        return ConverterMissingInput;
    // Clears the outputs as well as the inputs, so that an error text or runtime file of an
    // earlier run cannot pass for one of this run.
    DeletePreviewTempFiles(layer);
    if (GetPreviewTempPath(nullptr, layer).IsEmpty())
        return ConverterNoTemporaryFile;
    // All names are probed before the first writer runs. ".zcg" is probed in 1D mapping too, since
    // the cell writer then makes that file.
    for (const char* extension : kInputExtensions)
        if ((multiCell != nullptr || CString(extension) != ".zmc") &&
            !CanMakeFile(GetPreviewTempPath(extension, layer)))
            return ConverterNoTemporaryFile;
    if (!palette->WriteNativePalette(GetPreviewTempPath(".zcl", layer)))
        return ConverterNoTemporaryFile;
    const bool twoDimensional = cell->Is2DMapping() != 0;
    if (twoDimensional && !characters->GetImage()->WriteZcg(GetPreviewTempPath(".zcg", layer)))
        return ConverterNoTemporaryFile;
    // Stays null in 2D mapping, so oneDimensional ends up empty; in 1D mapping the caller becomes
    // owner of the image the cell writer hands back.
    CChrImage* image = nullptr;
    if (!cell->WriteCellFile(GetPreviewTempPath(".zce", layer), 1, twoDimensional ? 0 : 1,
                             twoDimensional ? nullptr : &image))
        return ConverterNoTemporaryFile;
    oneDimensional.reset(image);
    if (multiCell != nullptr) {
        const CString path = GetPreviewTempPath(".zmc", layer);
        if (!WriteBytes(path, multiCell->BuildFileBytes(path)))
            return ConverterNoTemporaryFile;
    }
    return ConverterDone;
}

PreviewConverterOutcome RunPreviewScript(const CString& prefix, bool multiCell, const CString& workingFolder,
                                         const std::atomic<bool>* stop, CPreviewOutputFiles& out,
                                         DWORD timeoutMs, const CString& scriptFolder)
{
    PreviewConverterOutcome outcome;
    // Cleared before anything can fail, so every result but ConverterDone leaves all four names
    // empty.
    out.Clear();
    CString folder = scriptFolder;
    if (folder.IsEmpty()) {
        char program[MAX_PATH + 1] = {};
        const DWORD n = ::GetModuleFileNameA(nullptr, program, MAX_PATH);
        // A return of MAX_PATH means the path was cut, which is reported as
        // ERROR_INSUFFICIENT_BUFFER; a return of 0 has its own system error.
        if (n == 0 || n >= MAX_PATH) {
            outcome.result = ConverterNoProgramPath;
            outcome.systemError = n == 0 ? ::GetLastError() : ERROR_INSUFFICIENT_BUFFER;
            return outcome;
        }
        folder = program;
        // Keeps the last backslash: "C:\Tools\app.exe" becomes "C:\Tools\".
        folder = folder.Left(folder.ReverseFind('\\') + 1);
    }
    const CString script = folder + "preview.bat";
    outcome.script = script;
    // The interpreter would start even without the script and end with a code of its own, which
    // would pass for the converter's failure; a missing script is a script that cannot start.
    const DWORD scriptAttributes = ::GetFileAttributesA(script);
    if (scriptAttributes == INVALID_FILE_ATTRIBUTES || (scriptAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        outcome.result = ConverterNotStarted;
        outcome.systemError =
            scriptAttributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_FILE_NOT_FOUND;
        // The caller shows the system's text for this code, so 0, which means success, is
        // replaced.
        if (outcome.systemError == 0)
            outcome.systemError = ERROR_FILE_NOT_FOUND;
        return outcome;
    }
    const CString errorFile = prefix + "ErrorMessage.txt";
    char system[MAX_PATH + 1] = {};
    const UINT systemLength = ::GetSystemDirectoryA(system, MAX_PATH);
    // The interpreter would expand "%NAME%" and end a quoted argument at '"'.
    if (!IsSafeForInterpreter(script) || !IsSafeForInterpreter(prefix) || !IsSafeForInterpreter(errorFile) ||
        systemLength == 0 || systemLength >= MAX_PATH) {
        outcome.result = ConverterNotStarted;
        outcome.systemError = ERROR_INVALID_NAME;
        return outcome;
    }
    const CString interpreter = CString(system) + "\\cmd.exe";
    CString command;
    // cmd.exe strips the first and last quote after /c, so the extra outer pair leaves the three
    // inner arguments quoted and paths with spaces whole. /d skips the AutoRun commands of the
    // registry.
    command.Format("\"%s\" /d /c \"\"%s\" \"%s\" \"%s\"\"", (const char*)interpreter, (const char*)script,
                   (const char*)prefix, (const char*)errorFile);

    HANDLE job = ::CreateJobObjectA(nullptr, nullptr);
    if (job == nullptr) {
        outcome.result = ConverterNotStarted;
        outcome.systemError = ::GetLastError();
        return outcome;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    // Closing the job's last handle ends whatever still runs in it, so processes the script leaves
    // behind do not outlive this call.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable command line, hence the copy; the + 1 includes the
    // terminating zero.
    std::vector<char> line(command.GetString(), command.GetString() + command.GetLength() + 1);
    const char* directory = nullptr;
    // CreateProcessA would fail on a folder that does not exist, so the current folder is used in
    // that case.
    if (!workingFolder.IsEmpty() && ::GetFileAttributesA(workingFolder) != INVALID_FILE_ATTRIBUTES)
        directory = workingFolder;
    // Started suspended so that the process is in the job before it can start the converter; a
    // child started earlier would be outside the job and survive its termination.
    if (!::CreateProcessA(interpreter, line.data(), nullptr, nullptr, FALSE,
                          CREATE_SUSPENDED | NORMAL_PRIORITY_CLASS, nullptr, directory, &startup, &process)) {
        outcome.result = ConverterNotStarted;
        // Read before CloseHandle, which may change the thread's last error.
        outcome.systemError = ::GetLastError();
        ::CloseHandle(job);
        return outcome;
    }
    ::AssignProcessToJobObject(job, process.hProcess);
    ::ResumeThread(process.hThread);

    // The wait looks at the stop request every 50 ms.
    bool ended = false;
    // The last slice is shortened: a timeout of 120 waits 50, 50 and 20 ms. A script that ends
    // within a slice counts as ended even if a stop was asked meanwhile. A timeout of 0 ends the
    // run at once.
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (::WaitForSingleObject(process.hProcess, std::min<DWORD>(50, timeoutMs - waited)) ==
            WAIT_OBJECT_0) {
            ended = true;
            break;
        }
        if (stop != nullptr && stop->load(std::memory_order_acquire))
            break;
    }
    DWORD exitCode = 1;
    if (!ended) {
        // The script and the converter it started end together.
        ::TerminateJobObject(job, 1);
        ::WaitForSingleObject(process.hProcess, 2000);
    } else if (!::GetExitCodeProcess(process.hProcess, &exitCode)) {
        outcome.result = ConverterNoExitCode;
        outcome.systemError = ::GetLastError();
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(job);
    // The return waits until here so that the three handles are closed on this path too.
    if (outcome.result == ConverterNoExitCode)
        return outcome;
    // A timeout, a stop and a non-zero exit code all give ConverterFailed; the error text stays
    // empty when the script wrote none.
    if (!ended || exitCode != 0) {
        outcome.result = ConverterFailed;
        outcome.errorText = ReadErrorText(errorFile);
        return outcome;
    }
    out.cellRuntime = prefix + ".zcer";
    out.animationRuntime = prefix + ".zanr";
    if (multiCell) {
        out.multiCellRuntime = prefix + ".zmcr";
        out.multiCellAnimationRuntime = prefix + ".zmar";
    }
    outcome.result = ConverterDone;
    return outcome;
}
