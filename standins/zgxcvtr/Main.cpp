// zgxcvtr.exe, the stand-in of the viewer package's converter, run by preview.bat with two
// arguments: the prefix of the temporary files and the path of the error file. It checks
// prefix.zcl, prefix.zcg and prefix.zce (and prefix.zmc when there is one), then writes
// prefix.zcer and prefix.zanr (and prefix.zmcr and prefix.zmar with a .zmc), each carrying the
// cells, multi-cells or animations of its source for the target to show. On failure it
// writes the reason into the error file, in the ANSI code page, and exits with code 2.
// Switches, section [zgxcvtr] of standin.ini in the package folder:
//   SleepMs=d            sleep d ms before anything else
//   WaitForFile=path     then wait until that file exists (at most 10 minutes): the
//                        conversion ends when a test lets it
//   ExitCode=c           after the conversion, exit with c (a nonzero c writes no outputs)
//   NoErrorFile=1        never write the error file
//   LongError=1          on failure write an error text of 5000 bytes
//   MultibyteError=1     on failure write a Japanese error text
//   RuntimeExtras=1      also write prefix.zcgr and prefix.zclr
//   Log=path             the start log (default: zgxcvtr.log in the package folder)
// Every start appends its command line, its arguments and its current folder to the log.
#include <windows.h>

#include <string>
#include <vector>

#include "standins/RuntimeFile.h"
#include "standins/ViewerStandin.h"

namespace {
const char kSection[] = "zgxcvtr";

std::string g_root;

int Switch(const char* key) { return ViewerStandin::SwitchInt(g_root, kSection, key, 0); }

// The error text a switch asks for, else the reason, in the ANSI code page.
std::string ErrorText(const std::string& reason)
{
    if (Switch("LongError") != 0) {
        std::string text;
        for (int line = 0; text.size() < 5000; ++line)
            text += ViewerStandin::Format("error line %04d of a long converter report.\r\n", line);
        return text.substr(0, 5000);
    }
    if (Switch("MultibyteError") != 0) {
        // "変換に失敗しました: " (the conversion failed) followed by the reason.
        const wchar_t japanese[] = L"\u5909\u63db\u306b\u5931\u6557\u3057\u307e\u3057\u305f: ";
        char narrow[256] = {};
        const int length =
            WideCharToMultiByte(CP_ACP, 0, japanese, -1, narrow, sizeof narrow, nullptr, nullptr);
        return std::string(narrow, length > 0 ? length - 1 : 0) + reason;
    }
    return "zgxcvtr: " + reason;
}

int Fail(const std::string& errorFile, const std::string& reason, int code)
{
    ViewerStandin::AppendLine(ViewerStandin::LogFile(g_root, kSection), "failed=" + reason);
    if (Switch("NoErrorFile") == 0 && !errorFile.empty()) {
        const std::string text = ErrorText(reason);
        CRuntimeFile::WriteWhole(errorFile, std::vector<BYTE>(text.begin(), text.end()));
    }
    return code;
}

// Checks one input; an empty text when it is sound.
std::string CheckInput(const std::string& prefix, const char* extension, std::vector<BYTE>& bytes)
{
    if (!CRuntimeFile::ReadWhole(prefix + extension, bytes))
        return std::string("cannot read ") + prefix + extension;
    const std::string fault = CRuntimeFile::CheckInput(bytes, extension);
    return fault.empty() ? fault : prefix + extension + ": " + fault;
}

// Writes the runtime file of kind; an empty text, or why not.
std::string WriteRuntime(const std::string& prefix, RuntimeKind kind, const std::vector<BYTE>& source)
{
    std::vector<BYTE> bytes;
    const std::string path = prefix + CRuntimeFile::GetExtension(kind);
    const std::string fault = CRuntimeFile::Make(kind, source, bytes);
    if (!fault.empty())
        return prefix + CRuntimeFile::GetSourceExtension(kind) + ": " + fault;
    return CRuntimeFile::WriteWhole(path, bytes) ? std::string() : "cannot write " + path;
}

void LogStart(int argc, char** argv)
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string line = std::string("command=") + GetCommandLineA();
    for (int i = 1; i < argc; ++i)
        line += ViewerStandin::Format(" arg%d=%s", i, argv[i]);
    line += std::string(" folder=") + folder;
    ViewerStandin::AppendLine(ViewerStandin::LogFile(g_root, kSection), line);
}
}  // namespace

int main(int argc, char** argv)
{
    g_root = ViewerStandin::PackageRoot(nullptr);
    LogStart(argc, argv);
    const int sleep = Switch("SleepMs");
    if (sleep > 0)
        Sleep((DWORD)sleep);
    const std::string waitFor = ViewerStandin::SwitchText(g_root, kSection, "WaitForFile");
    for (const ULONGLONG begun = GetTickCount64();
         !waitFor.empty() && GetFileAttributesA(waitFor.c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetTickCount64() - begun < 600000;)
        Sleep(20);
    const std::string errorFile = argc > 2 ? argv[2] : "";
    if (argc != 3 || argv[1][0] == '\0')
        return Fail(errorFile, "usage: zgxcvtr <prefix> <error file>", 2);
    const std::string prefix = argv[1];

    std::vector<BYTE> palette, characters, cell, multiCell;
    for (const std::string& fault :
         {CheckInput(prefix, ".zcl", palette), CheckInput(prefix, ".zcg", characters),
          CheckInput(prefix, ".zce", cell)}) {
        if (!fault.empty())
            return Fail(errorFile, fault, 2);
    }
    const bool withMultiCell = GetFileAttributesA((prefix + ".zmc").c_str()) != INVALID_FILE_ATTRIBUTES;
    if (withMultiCell) {
        const std::string fault = CheckInput(prefix, ".zmc", multiCell);
        if (!fault.empty())
            return Fail(errorFile, fault, 2);
    }

    const int forced = Switch("ExitCode");
    if (forced != 0)
        return Fail(errorFile, ViewerStandin::Format("told to exit with code %d", forced), forced);
    std::vector<std::pair<RuntimeKind, const std::vector<BYTE>*>> outputs = {{RuntimeCell, &cell},
                                                                             {RuntimeCellAnimation, &cell}};
    if (withMultiCell)
        outputs.insert(outputs.end(),
                       {{RuntimeMultiCell, &multiCell}, {RuntimeMultiCellAnimation, &multiCell}});
    if (Switch("RuntimeExtras") != 0)
        outputs.insert(outputs.end(), {{RuntimeCharacters, &characters}, {RuntimePalette, &palette}});
    for (const auto& output : outputs) {
        const std::string fault = WriteRuntime(prefix, output.first, *output.second);
        if (!fault.empty())
            return Fail(errorFile, fault, 2);
    }
    ViewerStandin::AppendLine(ViewerStandin::LogFile(g_root, kSection),
                              std::string("converted=") + prefix + (withMultiCell ? " multicell=1" : ""));
    return 0;
}
