// Helpers of the graphics tests: a temporary folder, whole-file reads and writes, and a
// recorder that answers every message box and keeps its text.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "support/MessageBoxRecorder.h"

// A fresh folder under the temporary path, removed with its files at the end.
class TempFolder
{
public:
    TempFolder()
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static int counter = 0;
        m_path = std::string(base) + "tessarin-graphics-" + std::to_string(GetCurrentProcessId()) +
                 "-" + std::to_string(++counter);
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~TempFolder()
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((m_path + "\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE)
        {
            do
                DeleteFileA((m_path + "\\" + found.cFileName).c_str());
            while (FindNextFileA(find, &found));
            FindClose(find);
        }
        RemoveDirectoryA(m_path.c_str());
    }
    std::string Path(const std::string& name) const { return m_path + "\\" + name; }
    const std::string& Folder() const { return m_path; }

private:
    std::string m_path;
};

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

inline std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(file, nullptr), read = 0;
    bytes.resize(size);
    if (size)
        ReadFile(file, bytes.data(), size, &read, nullptr);
    CloseHandle(file);
    return bytes;
}

inline bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The shared message-box recorder with the texts and string ids as plain lists.
class MessageRecorder : public MessageBoxRecorder
{
public:
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& request : Requests())
            texts.push_back(static_cast<const char*>(request.text));
        return texts;
    }
    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (const auto& request : Requests())
            ids.push_back(request.stringId);
        return ids;
    }
};
