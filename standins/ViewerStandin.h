// ViewerStandin.h - what the stand-ins of the viewer package share: the names of the pipe,
// the shared block and the notify event that join the libraries, the target simulator and a
// test harness; the layout of the shared block; where the package lies and how its switches
// and logs are found; the CRC-32 the logs and the runtime files carry.
//
// The package is a folder (ZERTAVIEWER_ROOT) holding LIB\vksmcs.dll, LIB\vkszvc.dll,
// BIN\zgxcvtr.exe, BIN\zvtarget.exe and the optional switch file standin.ini, which every
// piece reads again on each call so that a test can change a switch between two calls.
#pragma once

#include <windows.h>

#include <string>

namespace ViewerStandin {

// The only channel the stream library opens.
const int kChannel = 20035;
// The message-mode duplex pipe the target simulator serves.
const char kPipeName[] = "\\\\.\\pipe\\zv-target-20035";
// The named file mapping the simulator (or a harness) creates for the viewer-control library.
const char kSharedBlockName[] = "zv-target-state-20035";
// The auto-reset event that asks the viewer-control library to post a notification.
const char kNotifyEventName[] = "zv-target-notify-20035";
// Magic of the shared block.
const DWORD kSharedBlockVersion = 1;

// The shared block, little-endian: the video memory use mode (0 alone, 1 shared) and one
// byte per bank A-I (0 free, 1 used by another tool).
#pragma pack(push, 1)
struct SharedBlock {
    DWORD version;
    LONG useMode;
    BYTE allocateMap[9];
    BYTE padding[3];
};
#pragma pack(pop)

// The folder of a loaded module (nullptr: the program), with its trailing backslash.
std::string ModuleFolder(HMODULE module);
// The package folder of a stand-in: the parent of the folder its module lies in (LIB or BIN),
// with its trailing backslash.
std::string PackageRoot(HMODULE module);
// The switch file of a package root.
std::string SwitchFile(const std::string& root);
// An integer switch of standin.ini (section [name], key); fallback when it is not there.
int SwitchInt(const std::string& root, const char* section, const char* key, int fallback);
// A text switch of standin.ini; empty when it is not there.
std::string SwitchText(const std::string& root, const char* section, const char* key);
// The log of a stand-in: the switch "Log" of its section, else root + section + ".log".
std::string LogFile(const std::string& root, const char* section);
// Appends one line (a line end is added) to a log that other processes may read meanwhile.
void AppendLine(const std::string& path, const std::string& line);
// CRC-32 (the reflected 0xEDB88320 polynomial) of size bytes, continuing from crc.
DWORD Crc32(const void* data, size_t size, DWORD crc = 0);
// printf-style formatting into a string.
std::string Format(const char* format, ...);

// Reads the shared block; FALSE (mode 0 and a zero map) when no one created it.
BOOL ReadSharedBlock(SharedBlock& out);

}  // namespace ViewerStandin
