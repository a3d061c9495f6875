// Test helpers for files on disk: a temporary folder removed with its files at the end, and
// whole-file reads and writes of byte lists.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

// Writes the bytes as the whole file at the path, replacing any file there.
inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// The whole file at the path; empty when it cannot be opened.
inline std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::vector<BYTE> bytes;
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(file, nullptr), read = 0;
    bytes.resize(size);
    if (size)
        ReadFile(file, bytes.data(), size, &read, nullptr);
    CloseHandle(file);
    return bytes;
}

// True when the file at the path holds text somewhere in its bytes.
inline bool FileHoldsText(const std::string& path, const std::string& text)
{
    const std::vector<BYTE> bytes = ReadBytes(path);
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// True when a file or folder is at the path.
inline bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names of the files (not folders) of a folder that match pattern, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder, const char* pattern = "*")
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder under the temporary path, named after the process and a serial number;
// removed with its files and subfolders (read-only ones too) at the end.
class TempFolder
{
public:
    TempFolder()
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static int counter = 0;
        m_path = std::string(base) + "tessarin-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++counter);
        // Process ids come round again: a folder left by an earlier run must not leak into
        // this one.
        Remove(m_path);
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~TempFolder() { Remove(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Full path of a file in the folder.
    std::string Path(const std::string& name) const { return m_path + "\\" + name; }

    // Removes folder with its files and subfolders (read-only ones too).
    static void Remove(const std::string& folder)
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if (name == "." || name == "..")
                    continue;
                const std::string file = folder + "\\" + name;
                SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(file);
                else
                    DeleteFileA(file.c_str());
            } while (FindNextFileA(find, &found));
            FindClose(find);
        }
        RemoveDirectoryA(folder.c_str());
    }
    // The folder itself.
    const std::string& Folder() const { return m_path; }
    // Writes the bytes as the named file in the folder; returns its full path.
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const
    {
        const std::string path = Path(name);
        WriteBytes(path, bytes);
        return path;
    }

private:
    std::string m_path;
};

// Puts the current directory back at the end of its scope (a project folder the test
// opened makes its folder current, and a current folder cannot be removed).
class CurrentDirectoryKeeper
{
public:
    CurrentDirectoryKeeper() { GetCurrentDirectoryA(MAX_PATH, m_cwd); }
    ~CurrentDirectoryKeeper() { SetCurrentDirectoryA(m_cwd); }
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;

private:
    char m_cwd[MAX_PATH] = "";
};
