// The viewer package stand-in as a test uses it: a fresh copy of the built package
// (build\ZertaViewer) in a temporary folder that ZERTAVIEWER_ROOT points at while the object
// lives, its switch file, its logs, and the target simulator started with its commands on a
// pipe. The editor side finds preview.bat beside the test program (the build copies it there
// for the programs that use the stand-in).
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// One line of the target simulator's log, its members as texts (strings without quotes).
struct TargetLogRecord {
    std::map<std::string, std::string> fields;

    std::string Get(const std::string& name) const;
    // The member as a number (0x... read as hexadecimal); 0 when missing.
    unsigned long Number(const std::string& name) const;
    bool Has(const std::string& name) const { return fields.count(name) != 0; }
};

class ViewerPackage
{
public:
    // Copies the built package into a fresh folder and points ZERTAVIEWER_ROOT at it.
    ViewerPackage();
    // Ends the simulator, clears ZERTAVIEWER_ROOT and removes the folder.
    ~ViewerPackage();
    ViewerPackage(const ViewerPackage&) = delete;
    ViewerPackage& operator=(const ViewerPackage&) = delete;

    // The built package: build\ZertaViewer beside the tests' folder.
    static std::string BuiltPackage();
    // The package root with its trailing backslash, and a path inside it.
    const std::string& Root() const { return m_root; }
    std::string Path(const std::string& name) const { return m_root + name; }
    // True when the copy is complete (both libraries and both programs).
    bool IsComplete() const;

    // Sets a switch of standin.ini ([section] key=value); the stand-ins read it at every call.
    void SetSwitch(const char* section, const char* key, const std::string& value) const;
    void SetSwitch(const char* section, const char* key, int value) const;

    // Starts BIN\zvtarget.exe with its commands on a pipe; true once it said "ready".
    bool StartTarget();
    // Sends one command and returns the simulator's answer line ("ok ..." or "error ...");
    // empty when it gave none within 10 s.
    std::string Command(const std::string& line);
    // Ends the simulator ("quit"); true when it ended.
    bool StopTarget();
    bool IsTargetRunning() const;

    // The lines of a log of the package (zvtarget.log, vksmcs.log, vkszvc.log, zgxcvtr.log).
    std::vector<std::string> LogLines(const std::string& name) const;
    // The target simulator's log, parsed.
    std::vector<TargetLogRecord> TargetLog() const;
    // Log lines of the simulator without their "time" member, for a comparison with a golden log.
    std::vector<std::string> TargetLogWithoutTimes() const;
    // Waits up to ms until the simulator's log holds at least count records of the direction
    // ("in", "out" or "event"); true when it does.
    bool WaitForRecords(const char* direction, size_t count, DWORD ms) const;
    // Waits up to ms until the simulator's log holds an event record of that name ("connect",
    // "refused", "break"...); true when it does.
    bool WaitForEvent(const char* event, DWORD ms) const;

private:
    bool ReadAnswer(std::string& line, DWORD ms);

    std::string m_base;  // the temporary folder holding the root
    std::string m_root;
    HANDLE m_process = nullptr;
    HANDLE m_commands = nullptr;  // the simulator's standard input
    HANDLE m_answers = nullptr;   // the simulator's standard output
    std::string m_pending;
};

// Parses one line of the simulator's log.
TargetLogRecord ParseTargetLogLine(const std::string& line);
