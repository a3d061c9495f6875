// Test helpers for image import plug-ins: pictures in the test plug-in's format and a
// program folder whose "plug-in" folder holds copies of the test plug-in under given names.
// The test plug-in "tspic.spi" is copied beside every test program that uses it.
#pragma once
#include <windows.h>

#include "support/TempFiles.h"

#include <functional>
#include <string>
#include <vector>

// A test picture: "TPIC", the plug-in's behaviour byte, width, height, depth (8 with a
// colour table of the given colours R, G, B, or 24), then the dots top-down. dot(x, y)
// gives the index (8 bits) or 0x00RRGGBB (24 bits).
inline std::vector<BYTE> MakeTestPicture(int behaviour, int width, int height, int bpp,
                                         const std::function<DWORD(int, int)>& dot,
                                         const std::vector<DWORD>& colours = {})
{
    std::vector<BYTE> bytes = {'T',
                               'P',
                               'I',
                               'C',
                               static_cast<BYTE>(behaviour),
                               static_cast<BYTE>(width & 0xFF),
                               static_cast<BYTE>(width >> 8),
                               static_cast<BYTE>(height & 0xFF),
                               static_cast<BYTE>(height >> 8),
                               static_cast<BYTE>(bpp)};
    if (bpp == 8) {
        bytes.push_back(static_cast<BYTE>(colours.size() & 0xFF));
        for (DWORD c : colours) {
            bytes.push_back(static_cast<BYTE>(c >> 16));
            bytes.push_back(static_cast<BYTE>(c >> 8));
            bytes.push_back(static_cast<BYTE>(c));
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const DWORD value = dot(x, y);
            if (bpp == 8) {
                bytes.push_back(static_cast<BYTE>(value));
            } else {
                bytes.push_back(static_cast<BYTE>(value >> 16));
                bytes.push_back(static_cast<BYTE>(value >> 8));
                bytes.push_back(static_cast<BYTE>(value));
            }
        }
    return bytes;
}

// The folder of the running test program, with a trailing separator.
inline std::string TestProgramFolder()
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH - 1);
    std::string folder = module;
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// A temporary program folder with a "plug-in" folder; removed with everything in it.
class PluginProgramFolder
{
public:
    PluginProgramFolder() { CreateDirectoryA(PluginFolder().c_str(), nullptr); }
    ~PluginProgramFolder()
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((PluginFolder() + "\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((PluginFolder() + "\\" + found.cFileName).c_str());
            } while (FindNextFileA(find, &found));
            FindClose(find);
        }
        RemoveDirectoryA(PluginFolder().c_str());
    }
    // The program folder (no trailing separator).
    const std::string& Folder() const { return m_folder.Folder(); }
    // Its "plug-in" folder.
    std::string PluginFolder() const { return m_folder.Path("plug-in"); }
    // Copies the test plug-in into "plug-in" under name; false when it is not there.
    bool AddTestPlugin(const std::string& name) const
    {
        return CopyFileA((TestProgramFolder() + "tspic.spi").c_str(), (PluginFolder() + "\\" + name).c_str(),
                         FALSE) != FALSE;
    }
    // Writes bytes as a file in "plug-in".
    void AddFile(const std::string& name, const std::vector<BYTE>& bytes) const
    {
        WriteBytes(PluginFolder() + "\\" + name, bytes);
    }
    // Writes bytes as a file in the program folder; returns its path.
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const
    {
        return m_folder.Write(name, bytes);
    }

private:
    TempFolder m_folder;
};
