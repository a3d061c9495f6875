// Helpers of the palette tests: a temporary folder, whole-file reads and writes, a palette
// whose default folder is chosen by the test, and little-endian byte building.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "palette/PaletteData.h"
#include "support/MessageBoxRecorder.h"

// A fresh folder under the temporary path, removed with its files at the end.
class PaletteTempFolder
{
public:
    PaletteTempFolder()
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static int counter = 0;
        m_path = std::string(base) + "tessarin-palette-" + std::to_string(GetCurrentProcessId()) +
                 "-" + std::to_string(++counter);
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~PaletteTempFolder()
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
    PaletteTempFolder(const PaletteTempFolder&) = delete;
    PaletteTempFolder& operator=(const PaletteTempFolder&) = delete;
    std::string Path(const std::string& name) const { return m_path + "\\" + name; }
    const std::string& Folder() const { return m_path; }

private:
    std::string m_path;
};

inline void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

inline std::vector<BYTE> ReadFileBytes(const std::string& path)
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

// Appends little-endian numbers and texts to a byte list.
inline void PutU16(std::vector<BYTE>& out, unsigned v)
{
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}
inline void PutU32(std::vector<BYTE>& out, unsigned long v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, (v >> 16) & 0xFFFF);
}
inline void PutTag(std::vector<BYTE>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// A palette whose default palettes come from a folder the test names.
class TestPalette : public CPaletteData
{
public:
    std::string m_defaults = "Z:\\no-such-folder-for-defaults";
    CString GetDefaultPaletteFolder() const override { return m_defaults.c_str(); }

    // All colours of the palette, row by row.
    std::vector<DWORD> Colors() const
    {
        const DWORD* colors = GetColors();
        return colors ? std::vector<DWORD>(colors, colors + GetColorCount()) : std::vector<DWORD>();
    }
    // The alternate array, row by row.
    std::vector<DWORD> Alternate()
    {
        DWORD* colors = GetAlternateColors();
        return colors ? std::vector<DWORD>(colors, colors + GetColorCount()) : std::vector<DWORD>();
    }
    // Sets every colour from a function of the entry index.
    template <typename F> void Fill(F colorOf)
    {
        for (int row = 0; row < GetHeight(); ++row)
            for (int column = 0; column < GetWidth(); ++column)
                SetColor(column, row, colorOf(row * GetWidth() + column));
    }
};

// The message texts a recorder saw.
inline std::vector<std::string> TextsOf(const MessageBoxRecorder& recorder)
{
    std::vector<std::string> texts;
    for (const auto& request : recorder.Requests())
        texts.push_back(static_cast<const char*>(request.text));
    return texts;
}
