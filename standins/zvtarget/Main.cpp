// zvtarget.exe, the target simulator at the far end of the viewer stream. It serves the
// pipe the stream library opens, checks every message against the wire protocol and the
// order of a run, keeps the target's registers and memory, answers register reads, position
// reads and animation lists, logs every message and reply as one JSON object a line, and
// keeps the shared block and notify event of the viewer-control library.
//
//   zvtarget.exe [--stdin] [--log <path>] [--pictures <folder>] [--buffer <bytes>]
//
// --pictures: after each complete run the four BG layers as its memory holds them are written
// into the folder as bg0.bmp to bg3.bmp, and the screen as the target composes it as
// display.bmp. --buffer: the pipe's input buffer (0, the default, makes each write of the
// editor end only when the target has read it).
// --stdin: commands come one a line on the standard input, each answered on the standard
// output with "ok ..." or "error ..."; the simulator ends at "quit" or at the end of the
// input. It prints "ready" once the pipe and the shared block exist. Commands:
//   delay <ms>              delay the reply to the next request
//   drop                    send no reply to the next request
//   lone5                   answer the next request with a lone 5-byte reply
//   short5                  send a 5-byte message before the next reply
//   result <n>              the result the replies 386 and 647 carry from now on
//   listreply <type>        the type of the reply to an animation list (388 by default)
//   break <k> <ms>          break the pipe after k more messages, accept again after ms
//                           (-1: only after "accept")
//   accept                  accept clients again after a break
//   refuse <n> [<ms>]       close the next n connections at once, or after ms in which
//                           nothing is read from them (a viewer busy or crashing on connect)
//   hold                    take no more messages from the pipe until "resume" (the editor's
//                           writes wait meanwhile, as behind a target that hangs)
//   resume                  take messages again
//   share <mode> <map>      use mode and allocation map (nine digits, banks A-I)
//   notify                  have the viewer-control library post its notification
//   register <addr> <value> the value reads of that register return from now on
//   position <index> <x> <y> the position reads of that index return from now on
//   clear                   end every override and fault (and a hold)
//   status                  "ok status runs=<r> messages=<m> connections=<c> masks=<nine>"
//   memory <addr> <n>       "ok memory <crc>" of n bytes of the target's memory
//   dump <addr> <n> <path>  writes n bytes of memory into a file
//   picture <bg> <path>     writes BG layer bg (0-3), whole and alone, into a BMP file
//   compose <path>          writes the screen (256 x 192) as the target composes it of its
//                           shown layers, OBJs, windows and effects into a BMP file
//   quit
// The log (default: zvtarget.log in the package folder, or the switch Log of the section
// [zvtarget] of standin.ini) holds seq, time, dir ("in", "out", "event"), type, length,
// address, n, crc of the data and a violation where one was found.
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "standins/RuntimeFile.h"
#include "standins/TargetDisplay.h"
#include "standins/TargetPicture.h"
#include "standins/ViewerStandin.h"
#include "TargetServer.h"

namespace {
CTargetServer* g_server = nullptr;
HANDLE g_sharedMapping = nullptr;
ViewerStandin::SharedBlock* g_shared = nullptr;
HANDLE g_notify = nullptr;
CRITICAL_SECTION g_output;

void Say(const std::string& line)
{
    EnterCriticalSection(&g_output);
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), (DWORD)text.size(), &written, nullptr);
    LeaveCriticalSection(&g_output);
}

bool CreateSharedBlock()
{
    g_sharedMapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                         sizeof(ViewerStandin::SharedBlock), ViewerStandin::kSharedBlockName);
    if (g_sharedMapping == nullptr)
        return false;
    g_shared = static_cast<ViewerStandin::SharedBlock*>(
        MapViewOfFile(g_sharedMapping, FILE_MAP_WRITE, 0, 0, sizeof(ViewerStandin::SharedBlock)));
    if (g_shared == nullptr)
        return false;
    g_shared->version = ViewerStandin::kSharedBlockVersion;
    g_notify = CreateEventA(nullptr, FALSE, FALSE, ViewerStandin::kNotifyEventName);
    return g_notify != nullptr;
}

DWORD Number(std::istringstream& in)
{
    std::string word;
    in >> word;
    return (DWORD)std::strtol(word.c_str(), nullptr, 0);
}

std::string Status(CTargetMachine& machine)
{
    std::string masks;
    for (int slot = 0; slot < 9; ++slot)
        masks += ViewerStandin::Format("%s0x%03X", slot ? "," : "", (unsigned)machine.GetBankMasks()[slot]);
    return ViewerStandin::Format("ok status runs=%d messages=%d connections=%d masks=%s",
                                 machine.GetCompletedRuns(), g_server->GetMessageCount(),
                                 g_server->GetConnectionCount(), masks.c_str());
}

// Applies one command with the server locked; the answer line.
std::string Apply(const std::string& verb, std::istringstream& in)
{
    CTargetMachine& machine = g_server->Machine();
    TargetFaults& faults = g_server->Faults();
    if (verb == "delay")
        faults.delayNextReplyMs = Number(in);
    else if (verb == "drop")
        faults.dropNextReply = true;
    else if (verb == "lone5")
        faults.loneShortReply = true;
    else if (verb == "short5")
        faults.shortBeforeReply = true;
    else if (verb == "result")
        machine.SetReplyResult((WORD)Number(in));
    else if (verb == "listreply")
        machine.SetListReplyType((WORD)Number(in));
    else if (verb == "break") {
        faults.breakAfterMessages = (int)Number(in);
        faults.reconnectAfterMs = (int)Number(in);
    } else if (verb == "accept")
        g_server->Accept();
    else if (verb == "refuse") {
        faults.refuseConnections = (int)Number(in);
        faults.refuseAfterMs = (int)Number(in);
    } else if (verb == "hold" || verb == "resume")
        g_server->Hold(verb == "hold");
    else if (verb == "share") {
        g_shared->useMode = (LONG)Number(in);
        std::string map;
        in >> map;
        for (int bank = 0; bank < 9; ++bank)
            g_shared->allocateMap[bank] = bank < (int)map.size() && map[bank] != '0' ? 1 : 0;
    } else if (verb == "notify")
        SetEvent(g_notify);
    else if (verb == "register") {
        const DWORD address = Number(in);
        machine.OverrideRegister(address, Number(in));
    } else if (verb == "position") {
        const WORD index = (WORD)Number(in);
        const short x = (short)Number(in);
        machine.OverridePlacement(index, x, (short)Number(in));
    } else if (verb == "clear") {
        machine.ClearOverrides();
        faults = TargetFaults();
        g_server->Hold(false);
    } else if (verb == "status")
        return Status(machine);
    else if (verb == "memory" || verb == "dump") {
        const DWORD address = Number(in), n = Number(in);
        std::vector<BYTE> bytes;
        if (!machine.ReadMemory(address, n, bytes))
            return "error outside the target's memory";
        if (verb == "memory")
            return ViewerStandin::Format("ok memory 0x%08lX",
                                         (unsigned long)ViewerStandin::Crc32(bytes.data(), bytes.size()));
        std::string path;
        std::getline(in >> std::ws, path);
        return CRuntimeFile::WriteWhole(path, bytes) ? "ok dump" : "error cannot write " + path;
    } else if (verb == "picture") {
        const int bg = (int)Number(in);
        std::string path;
        std::getline(in >> std::ws, path);
        return CTargetPicture::Write(machine, bg, path) ? "ok picture" : "error cannot write " + path;
    } else if (verb == "compose") {
        std::string path;
        std::getline(in >> std::ws, path);
        return CTargetDisplay::Write(machine, path) ? "ok compose" : "error cannot write " + path;
    } else
        return "error unknown command " + verb;
    return "ok " + verb;
}

DWORD WINAPI ReadCommands(LPVOID)
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string pending;
    char buffer[512];
    DWORD read = 0;
    while (ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        pending.append(buffer, read);
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::istringstream in(line);
            std::string verb;
            in >> verb;
            if (verb.empty())
                continue;
            if (verb == "quit") {
                Say("ok quit");
                g_server->Quit();
                return 0;
            }
            g_server->Lock();
            const std::string answer = Apply(verb, in);
            g_server->Unlock();
            Say(answer);
        }
    }
    g_server->Quit();
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    InitializeCriticalSection(&g_output);
    const std::string root = ViewerStandin::PackageRoot(nullptr);
    std::string logPath = ViewerStandin::LogFile(root, "zvtarget");
    bool commands = false;
    DWORD bufferSize = 0;
    std::string pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--stdin")
            commands = true;
        else if (argument == "--log" && i + 1 < argc)
            logPath = argv[++i];
        else if (argument == "--pictures" && i + 1 < argc)
            pictures = argv[++i];
        else if (argument == "--buffer" && i + 1 < argc)
            bufferSize = (DWORD)std::atol(argv[++i]);
    }
    CTargetServer server(logPath, bufferSize);
    server.SetPictureFolder(pictures);
    g_server = &server;
    if (!CreateSharedBlock() || !server.Listen()) {
        Say("error the target pipe is served already or cannot be made");
        return 1;
    }
    if (commands)
        CloseHandle(CreateThread(nullptr, 0, ReadCommands, nullptr, 0, nullptr));
    Say("ready");
    server.Serve();
    return 0;
}
