// zcemrg.exe, the stand-in of the external cell-merge program: it takes input cell files
// and an output argument "-o/<path>", checks the inputs' headers and writes a copy of the
// first input as the output. It logs every start and can be told to behave otherwise
// through environment variables (it inherits the editor's environment):
//   ZCEMRG_LOG        file the start is appended to (default: zcemrg.log beside the program)
//   ZCEMRG_EXIT       exit with this code after logging (and sleeping), writing nothing
//   ZCEMRG_SLEEP      sleep this many milliseconds before doing anything else
//   ZCEMRG_NO_OUTPUT  when set, exit 0 without writing the output
//   ZCEMRG_PARTIAL    when set, write half of the output, then sleep ZCEMRG_SLEEP ms
// Exit codes: 0 merged, 3 fewer than two inputs or an input that is missing, not a cell
// file, of a size other than its header says or of another version, 6 the output could
// not be written.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
std::string Env(const char* name)
{
    char value[1024] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
    return length > 0 && length < sizeof(value) ? std::string(value) : std::string();
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

bool ReadFileBytes(const std::string& path, std::vector<char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bytes.clear();
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + read);
    std::fclose(file);
    return true;
}

// The version of a cell file whose header is sound, or -1.
int CellFileVersion(const std::vector<char>& bytes)
{
    if (bytes.size() < 16 || std::memcmp(bytes.data(), "ZCOB", 4) != 0)
        return -1;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned mark = b[4] | (b[5] << 8);
    const unsigned long size = b[8] | (b[9] << 8) | (b[10] << 16) | (static_cast<unsigned long>(b[11]) << 24);
    if (mark != 0xFEFF || size != bytes.size())
        return -1;
    return b[6] | (b[7] << 8);
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    std::vector<std::string> inputs;
    std::string output;
    for (int i = 1; i < __argc; ++i) {
        const std::string argument = __argv[i];
        if (argument.compare(0, 3, "-o/") == 0)
            output = argument.substr(3);
        else
            inputs.push_back(argument);
    }

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string logPath = Env("ZCEMRG_LOG");
    if (logPath.empty())
        logPath = ProgramFolder() + "zcemrg.log";
    if (FILE* log = std::fopen(logPath.c_str(), "ab")) {
        std::fprintf(log, "command=%s\n", GetCommandLineA());
        for (const std::string& input : inputs)
            std::fprintf(log, "input=%s\n", input.c_str());
        std::fprintf(log, "output=%s\n", output.c_str());
        std::fprintf(log, "folder=%s\n", folder);
        std::fprintf(log, "show=%d\n", show);
        std::fclose(log);
    }

    const int sleep = std::atoi(Env("ZCEMRG_SLEEP").c_str());
    std::vector<char> first;
    const bool partial = !Env("ZCEMRG_PARTIAL").empty();
    if (partial && !inputs.empty() && ReadFileBytes(inputs[0], first) && !output.empty()) {
        if (FILE* out = std::fopen(output.c_str(), "wb")) {
            std::fwrite(first.data(), 1, first.size() / 2, out);
            std::fclose(out);
        }
    }
    if (sleep > 0)
        Sleep(static_cast<DWORD>(sleep));
    const std::string forced = Env("ZCEMRG_EXIT");
    if (!forced.empty())
        return std::atoi(forced.c_str());

    if (inputs.size() < 2)
        return 3;
    int version = -1;
    for (const std::string& input : inputs) {
        std::vector<char> bytes;
        const int own = ReadFileBytes(input, bytes) ? CellFileVersion(bytes) : -1;
        if (own < 0 || (version >= 0 && own != version))
            return 3;
        version = own;
        if (first.empty())
            first = bytes;
    }
    if (!Env("ZCEMRG_NO_OUTPUT").empty())
        return 0;
    ReadFileBytes(inputs[0], first);
    FILE* out = output.empty() ? nullptr : std::fopen(output.c_str(), "wb");
    if (!out)
        return 6;
    const bool written = std::fwrite(first.data(), 1, first.size(), out) == first.size();
    return std::fclose(out) == 0 && written ? 0 : 6;
}
