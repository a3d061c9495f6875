// How large a character bitmap may be: what the character file can hold, and what memory the
// program can still take for the bitmap's characters and its display.
#pragma once

#include <windows.h>

#include <vector>

enum class ChrSizeFit {
    Fits,          // the bitmap can be made and saved
    BeyondFile,    // a side beyond kLargestChrSide, or a file beyond kLargestChrFileBytes
    BeyondMemory,  // more memory than the program can still take
};

// The most characters a character bitmap has across or down: the character file's reader takes
// no more.
constexpr int kLargestChrSide = 0x8000;
// The largest character file: its header counts the file's bytes in 32 bits.
constexpr unsigned long long kLargestChrFileBytes = 0xFFFFFFFFull;

// The bytes of the character file of a bitmap of width x height characters in a colour mode
// (6, 7, 8), with room for its link and a comment.
unsigned long long ChrFileBytes(int width, int height, int mode);
// The bytes a bitmap of width x height characters takes in memory: its characters and, with
// display, its 24-bit picture.
unsigned long long ChrImageMemoryBytes(int width, int height, bool withDisplay);
// Whether a bitmap of width x height characters (both at least 1) in a mode fits the
// character file and freeBytes of memory.
ChrSizeFit JudgeChrImageSize(int width, int height, int mode, bool withDisplay, unsigned long long freeBytes);
// The same against the memory the program can still take now.
ChrSizeFit JudgeChrImageSize(int width, int height, int mode, bool withDisplay);
// The bytes of memory the program can still take now (the least of what the system can still
// commit and the free address space); all bytes when the system does not say.
unsigned long long FreeMemoryBytes();
// Width and height in whole characters of a packed DIB's picture (information header first);
// false for a block too short for the header or a picture without dots.
bool PictureSizeInCharacters(const std::vector<BYTE>& dib, int& width, int& height);
