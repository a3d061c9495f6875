// Helpers of the palette tests: the shared temporary folder and whole-file reads and writes,
// a palette whose default folder is chosen by the test, and byte building (the numbers
// through the program's byte writer).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "palette/PaletteData.h"
#include "support/ByteBuilding.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

// Appends a four-character tag to a byte list.
inline void PutTag(std::vector<BYTE>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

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
    template <typename F>
    void Fill(F colorOf)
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
