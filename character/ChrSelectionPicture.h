// The picture of a floating selection's dots that a copy or a drag offers as CF_DIB: the
// dots' colours as the bitmap shows them, a dot never written (palette 255) black. It holds
// 8 bits a dot, with a colour table of the colours the dots use, whenever they use no more
// than 256 colours (always in 16 colours, and in one 256-colour palette); otherwise 24 bits.
// It is written straight into the block that carries it.
#pragma once
#include <windows.h>

#include <vector>

class CChrSelectionPicture
{
public:
    // The picture of width x height dots (two bytes a dot: colour, palette) in a colour mode
    // (6, 7, 8), coloured from colours (count entries, 0x00BBGGRR; black beyond them).
    CChrSelectionPicture(const std::vector<BYTE>& dots, int width, int height, int mode, const DWORD* colours,
                         int count);
    // The bytes of the packed DIB (information header, colour table, rows from the bottom);
    // 0 when the dots do not fill width x height.
    size_t GetSize() const;
    // Writes the packed DIB into out, which holds GetSize() bytes.
    void Write(BYTE* out) const;

private:
    // A dot's key: palette x 256 + colour, 4096 for a dot never written.
    static int KeyOf(const BYTE* dot) { return dot[1] == 255 ? 4096 : (dot[1] & 15) * 256 + dot[0]; }
    size_t Stride() const;

    const std::vector<BYTE>& m_dots;
    int m_width, m_height;
    // The colour of every key, and with 8 bits a dot the table entry of every used key.
    std::vector<DWORD> m_colourOfKey;
    std::vector<int> m_entryOfKey;
    std::vector<DWORD> m_table;  // the colour table of an 8-bit picture (empty: 24 bits)
};
