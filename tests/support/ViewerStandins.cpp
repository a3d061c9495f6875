// The viewer package stand-in for the tests.
#include "support/ViewerStandins.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The result has no trailing backslash, which lets BuiltPackage cut at the last backslash again to
// go one level up.
std::string ExeFolder()
{
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path = module;
    return path.substr(0, path.find_last_of('\\'));
}

// Works depth first, because RemoveDirectory removes only an empty folder. When the folder cannot
// be listed, the removal of the folder itself is still tried.
void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Every listing holds these two entries; following them would recurse into the same
            // folder or its parent.
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            // A plain file loses its attributes before the delete, since DeleteFile refuses a
            // read-only file.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(path.c_str());
            }
        } while (::FindNextFileA(find, &found));
        ::FindClose(find);
    }
    ::RemoveDirectoryA(folder.c_str());
}

// Paths relative to the package root, shared by the constructor, which copies them, and
// IsComplete, which looks for them. A file in a folder other than LIB or BIN also needs that
// folder created in the constructor.
const char* const kPackageFiles[] = {"LIB\\vksmcs.dll", "LIB\\vkszvc.dll", "BIN\\zgxcvtr.exe",
                                     "BIN\\zvtarget.exe"};
}  // namespace

// A missing member and one logged as an empty text both give an empty string; Has tells them
// apart.
std::string TargetLogRecord::Get(const std::string& name) const
{
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// Base 0 lets the prefix choose: "0x10" gives 16, "16" gives 16, and a leading zero means octal,
// so "010" gives 8.
unsigned long TargetLogRecord::Number(const std::string& name) const
{
    return std::strtoul(Get(name).c_str(), nullptr, 0);
}

// Reads a flat object, one key and value per turn: {"dir":"in","len":12} gives dir = in and len =
// 12. A malformed key ends the parse and keeps the members read so far; a repeated key keeps its
// last value.
TargetLogRecord ParseTargetLogLine(const std::string& line)
{
    TargetLogRecord record;
    size_t at = line.find('{');
    while (at != std::string::npos && at < line.size()) {
        const size_t keyStart = line.find('"', at);
        if (keyStart == std::string::npos)
            break;
        const size_t keyEnd = line.find('"', keyStart + 1);
        // The colon must follow the key's closing quote directly, with no space between.
        if (keyEnd == std::string::npos || keyEnd + 1 >= line.size() || line[keyEnd + 1] != ':')
            break;
        const std::string key = line.substr(keyStart + 1, keyEnd - keyStart - 1);
        size_t valueStart = keyEnd + 2;
        std::string value;
        if (valueStart < line.size() && line[valueStart] == '"') {
            size_t i = valueStart + 1;
            for (; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                value += line[i];
            }
            at = i + 1;
        } else {
            // A bare value runs up to the next comma or brace. With neither left, it takes the
            // rest of the line, and at becomes npos, which ends the loop.
            const size_t valueEnd = line.find_first_of(",}", valueStart);
            value = line.substr(valueStart, valueEnd - valueStart);
            at = valueEnd;
        }
        record.fields[key] = value;
        if (at != std::string::npos && at < line.size() && line[at] == '}')
            break;
    }
    return record;
}

// The process id keeps test programs running side by side apart, and the counter separates the
// packages made within one program. Copy results are not looked at here; a test learns from
// IsComplete whether the files arrived. The environment variable is process-wide, so it names the
// package constructed last.
ViewerPackage::ViewerPackage()
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    static int counter = 0;
    m_base = std::string(temp) + "tessarin-viewer-" + std::to_string(::GetCurrentProcessId()) + "-" +
             std::to_string(++counter);
    m_root = m_base + "\\zv\\";
    ::CreateDirectoryA(m_base.c_str(), nullptr);
    ::CreateDirectoryA(m_root.c_str(), nullptr);
    ::CreateDirectoryA((m_root + "LIB").c_str(), nullptr);
    ::CreateDirectoryA((m_root + "BIN").c_str(), nullptr);
    const std::string built = BuiltPackage();
    for (const char* file : kPackageFiles)
        ::CopyFileA((built + file).c_str(), (m_root + file).c_str(), FALSE);
    // The editor expands "%ZERTAVIEWER_ROOT%\LIB\...": the root without its trailing backslash.
    ::SetEnvironmentVariableA("ZERTAVIEWER_ROOT", m_root.substr(0, m_root.size() - 1).c_str());
}

// The simulator must end before the tree is removed, because Windows does not delete the file of a
// running program.
ViewerPackage::~ViewerPackage()
{
    StopTarget();
    ::SetEnvironmentVariableA("ZERTAVIEWER_ROOT", nullptr);
    RemoveTree(m_base);
}

// Goes from the test program's folder to its parent: a program in build\tests gives
// build\ZertaViewer\. The trailing backslash is needed because the relative file names are
// appended directly.
std::string ViewerPackage::BuiltPackage()
{
    const std::string tests = ExeFolder();
    return tests.substr(0, tests.find_last_of('\\')) + "\\ZertaViewer\\";
}

// Tests only that each file exists, not what it contains.
bool ViewerPackage::IsComplete() const
{
    for (const char* file : kPackageFiles)
        if (::GetFileAttributesA((m_root + file).c_str()) == INVALID_FILE_ATTRIBUTES)
            return false;
    return true;
}

// The full path matters: given a bare file name, the profile functions would use the Windows
// folder. The file is created on the first switch set.
void ViewerPackage::SetSwitch(const char* section, const char* key, const std::string& value) const
{
    ::WritePrivateProfileStringA(section, key, value.c_str(), Path("standin.ini").c_str());
}

void ViewerPackage::SetSwitch(const char* section, const char* key, int value) const
{
    SetSwitch(section, key, std::to_string(value));
}

// Ends a simulator that is still running first, so an object drives one at a time. After the
// process is created, a false result still leaves it in m_process, where StopTarget or the
// destructor ends it.
bool ViewerPackage::StartTarget()
{
    StopTarget();
    // Both ends of each pipe are created inheritable, then the test's own ends are made private
    // again. Otherwise the child would hold the writing end of its own input and never see it
    // close.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE childInput = nullptr, childOutput = nullptr;
    if (!::CreatePipe(&childInput, &m_commands, &inherit, 0))
        return false;
    if (!::CreatePipe(&m_answers, &childOutput, &inherit, 0))
        return false;
    ::SetHandleInformation(m_commands, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(m_answers, HANDLE_FLAG_INHERIT, 0);
    // The answers pipe carries the target's own lines only: what the system writes to the
    // target's error output (loader or runtime notes) goes to a file beside its log, where it
    // cannot be read as the target's answer.
    HANDLE childErrors = ::CreateFileA(Path("zvtarget-stderr.txt").c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_ALWAYS, 0, nullptr);
    STARTUPINFOA startup = {sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    // Without the error file, error output falls back to the answers pipe.
    startup.hStdError = childErrors != INVALID_HANDLE_VALUE ? childErrors : childOutput;
    PROCESS_INFORMATION info = {};
    // The quotes keep a path with spaces together as one argument.
    std::string line = "\"" + Path("BIN\\zvtarget.exe") + "\" --stdin";
    // Handle inheritance must be on for the child to receive the three standard handles. This
    // process then closes its copies of the child's ends, so that the answers pipe breaks when the
    // target exits and ReadAnswer fails at once instead of waiting out its time.
    const BOOL started = ::CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                          nullptr, m_root.c_str(), &startup, &info);
    ::CloseHandle(childInput);
    ::CloseHandle(childOutput);
    if (childErrors != INVALID_HANDLE_VALUE)
        ::CloseHandle(childErrors);
    if (!started)
        return false;
    ::CloseHandle(info.hThread);
    m_process = info.hProcess;
    std::string answer;
    if (ReadAnswer(answer, 20000) && answer == "ready")
        return true;
    std::fprintf(stderr, "The target did not start: it answered \"%s\".\n", answer.c_str());
    return false;
}

// Collects bytes in m_pending until a whole line is there, since one read may bring part of a line
// or several. With "ready\r\nok" pending, it returns "ready" and keeps "ok" for the next call. A
// timeout also leaves the partial line in place.
bool ViewerPackage::ReadAnswer(std::string& line, DWORD ms)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        const size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        DWORD waiting = 0;
        // ReadFile on an empty pipe would block past the time limit, so it is called only once
        // bytes are known to be waiting. The peek fails when the other end is closed.
        if (!::PeekNamedPipe(m_answers, nullptr, 0, nullptr, &waiting, nullptr))
            return false;
        if (waiting > 0) {
            char buffer[1024];
            DWORD read = 0;
            if (!::ReadFile(m_answers, buffer, waiting < sizeof buffer ? waiting : sizeof buffer, &read,
                            nullptr))
                return false;
            m_pending.append(buffer, read);
            continue;
        }
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (::GetTickCount() - start > ms)
            return false;
        ::Sleep(5);
    }
}

std::string ViewerPackage::Command(const std::string& line)
{
    // There is no pipe to write to until StartTarget has made one.
    if (m_commands == nullptr)
        return std::string();
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(m_commands, text.data(), (DWORD)text.size(), &written, nullptr);
    std::string answer;
    return ReadAnswer(answer, 10000) ? answer : std::string();
}

// A wait of zero only asks for the state: a timeout means the process has not ended. One that
// exited by itself counts as not running, although its handle is still open.
bool ViewerPackage::IsTargetRunning() const
{
    return m_process != nullptr && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

// True also when there was nothing to stop; false means that "quit" did not end the process in
// time and it was terminated.
bool ViewerPackage::StopTarget()
{
    if (m_process == nullptr)
        return true;
    Command("quit");
    bool ended = ::WaitForSingleObject(m_process, 10000) == WAIT_OBJECT_0;
    // TerminateProcess returns before the process is gone, hence the second wait.
    if (!ended) {
        ::TerminateProcess(m_process, 99);
        ::WaitForSingleObject(m_process, 10000);
    }
    ::CloseHandle(m_process);
    ::CloseHandle(m_commands);
    ::CloseHandle(m_answers);
    m_process = m_commands = m_answers = nullptr;
    // Leftover bytes would otherwise be taken for the first answer of the next target, in place of
    // its "ready".
    m_pending.clear();
    return ended;
}

std::vector<std::string> ViewerPackage::LogLines(const std::string& name) const
{
    std::vector<std::string> lines;
    // Sharing for writing lets the log be read while the simulator still has it open. A log that
    // cannot be opened gives no lines.
    HANDLE file = ::CreateFileA(Path(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lines;
    std::string text;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    ::CloseHandle(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line counts even without a newline, so a line still being written is returned
        // as far as it goes.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<TargetLogRecord> ViewerPackage::TargetLog() const
{
    std::vector<TargetLogRecord> records;
    for (const std::string& line : LogLines("zvtarget.log"))
        records.push_back(ParseTargetLogLine(line));
    return records;
}

std::vector<std::string> ViewerPackage::TargetLogWithoutTimes() const
{
    std::vector<std::string> lines = LogLines("zvtarget.log");
    for (std::string& line : lines) {
        // Removes the member with its leading comma and leaves the next one as separator:
        // {"n":1,"time":5,"dir":"in"} becomes {"n":1,"dir":"in"}. The search for the end starts
        // one further on to pass that leading comma.
        const size_t time = line.find(",\"time\":");
        if (time == std::string::npos)
            continue;
        const size_t end = line.find(',', time + 1);
        line.erase(time, end - time);
    }
    return lines;
}

namespace {
// Polls the log until one of its records satisfies found; false after ms.
template <typename Found>
bool WaitForLog(const ViewerPackage& package, DWORD ms, Found found)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // The log is checked before the clock, so even a wait of 0 ms looks once.
        if (found(package.TargetLog()))
            return true;
        if (::GetTickCount() - start > ms)
            return false;
        ::Sleep(20);
    }
}
}  // namespace

// Counts from the start of the log, not from the call, so count must include the records already
// there.
bool ViewerPackage::WaitForRecords(const char* direction, size_t count, DWORD ms) const
{
    return WaitForLog(*this, ms, [&](const std::vector<TargetLogRecord>& log) {
        size_t found = 0;
        for (const TargetLogRecord& record : log)
            if (record.Get("dir") == direction)
                ++found;
        return found >= count;
    });
}

// An event logged before the call satisfies the wait at once.
bool ViewerPackage::WaitForEvent(const char* event, DWORD ms) const
{
    return WaitForLog(*this, ms, [&](const std::vector<TargetLogRecord>& log) {
        for (const TargetLogRecord& record : log)
            if (record.Get("event") == event)
                return true;
        return false;
    });
}
