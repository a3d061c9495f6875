// Reading a BMP file for an import: the file header, the information header, the bits
// offset, the colour table and the rows are all checked against the file's real length
// before anything is used, and the picture comes back as a packed DIB (information header,
// colour table, rows). The application's probe and the character imports share it.
#pragma once

#include <windows.h>

#include <vector>

enum class BmpFileResult {
    Ok,                 // dib holds the picture
    Unreadable,         // the file could not be opened or read (already reported)
    Damaged,            // not "BM", a size field other than the file's length, or a header,
                        // offset, table or rows that do not fit the file
    TopDown,            // a negative height
    UnsupportedBits,    // a depth other than 4, 8 or 24 bits (the import's own depths)
    UnsupportedHeader,  // an information header shorter than the one the import reads (the
                        // old 12-byte core header and its kin)
    Compressed,         // rows stored run-length (or otherwise) compressed
    OutOfMemory         // the file is larger than the memory the program can still take
};

// Reads and checks the BMP file at path. bitsPerPixel (may be null) receives the depth
// once the information header was read. A file that cannot be opened is reported by the
// application's file opener (or the platform's report without one). The picture is made in
// the memory the file is read into: reading takes no more than the file's length.
BmpFileResult ReadBmpFile(const char* path, std::vector<BYTE>& dib, int* bitsPerPixel = nullptr);
// The string naming why a file of that result is refused (0 for Ok and Unreadable, whose
// report is already made).
UINT BmpRefusalMessage(BmpFileResult result);
// The same checks on the bytes of a whole file.
BmpFileResult CheckBmpBytes(const std::vector<BYTE>& file, std::vector<BYTE>& dib,
                            int* bitsPerPixel = nullptr);
