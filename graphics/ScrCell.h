// CScrCell: one cell of a screen, and the hardware entries a cell is packed into. The eight
// bytes keep this order in memory, in undo copies and on the clipboard.
#pragma once
#include <windows.h>

#pragma pack(push, 1)
struct CScrCell {
    WORD character = 0;  // character number in the linked character file
    BYTE palette = 0;    // palette number 0 to 15
    BYTE hFlip = 0;      // 1 = flipped horizontally
    BYTE vFlip = 0;      // 1 = flipped vertically
    BYTE marks = 0;      // change-mark bits of the change that last wrote the cell
    BYTE cleared = 0;    // 1 = the cell stands for the clear code
    BYTE spare = 0;      // zero

    // True when both cells hold the same character, palette, flips and cleared flag (marks
    // and the spare byte are not compared).
    bool SameContent(const CScrCell& other) const
    {
        return character == other.character && palette == other.palette && hFlip == other.hFlip &&
               vFlip == other.vFlip && cleared == other.cleared;
    }
    // The 16-bit hardware entry: bits 0-9 character, 10 horizontal flip, 11 vertical flip,
    // 12-15 palette.
    WORD ToEntry16() const
    {
        return static_cast<WORD>((character & 0x3FF) | ((palette & 0x0F) << 12) | (hFlip ? 0x400 : 0) |
                                 (vFlip ? 0x800 : 0));
    }
    // A cell (not cleared) from a 16-bit hardware entry.
    static CScrCell FromEntry16(WORD entry)
    {
        CScrCell cell;
        cell.character = static_cast<WORD>(entry & 0x3FF);
        cell.palette = static_cast<BYTE>(entry >> 12);
        cell.hFlip = (entry & 0x400) ? 1 : 0;
        cell.vFlip = (entry & 0x800) ? 1 : 0;
        return cell;
    }
};
#pragma pack(pop)
static_assert(sizeof(CScrCell) == 8, "a screen cell is eight bytes");
