// RuntimeFile.h - the files the converter stand-in reads and writes: the check of a native
// tagged-block input (16-byte header, then blocks of at least 8 bytes padded to 4 that end
// exactly at the end of the file) and the runtime file it writes for each output. A runtime
// file names its kind and the size and CRC-32 of the source file, so that the target
// simulator can tell whether the names in an animation list belong to the current run, and
// carries what the target shows of it (RuntimeScene.h): the cells, the multi-cells and their
// animations.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Kinds of runtime files, each with its extension.
enum RuntimeKind : WORD {
    RuntimeCell = 1,                // ".zcer", from ".zce"
    RuntimeCellAnimation = 2,       // ".zanr", from ".zce"
    RuntimeMultiCell = 3,           // ".zmcr", from ".zmc"
    RuntimeMultiCellAnimation = 4,  // ".zmar", from ".zmc"
    RuntimeCharacters = 5,          // ".zcgr", from ".zcg"
    RuntimePalette = 6,             // ".zclr", from ".zcl"
};

// The head of a runtime file as the converter stand-in writes it (24 bytes, little-endian),
// and where its contents lie.
struct RuntimeFileInfo {
    WORD kind = 0;
    DWORD sourceSize = 0;
    DWORD sourceCrc = 0;
    size_t contentOffset = 0;  // the contents run from here to the end of the file
};

class CRuntimeFile
{
public:
    // Magic of a runtime file.
    static const DWORD kMagic = 0x5452565A;  // "ZVRT"
    static const DWORD kHeadSize = 24;

    // The extension of a kind's runtime file and of its source (".zcer" and ".zce").
    static const char* GetExtension(RuntimeKind kind);
    static const char* GetSourceExtension(RuntimeKind kind);
    // An empty text when the bytes are a sound native file of the extension's magic (".zcl"
    // "ZCCL", ".zcg" "ZCCG", ".zce" "ZCOB", ".zmc" "ZCMC" or "ZCCA"), else why not.
    static std::string CheckInput(const std::vector<BYTE>& bytes, const std::string& extension);
    // The bytes of a runtime file of kind for a source's bytes, its contents taken from the
    // source; an empty text, or why the source's contents cannot be taken.
    static std::string Make(RuntimeKind kind, const std::vector<BYTE>& source, std::vector<BYTE>& out);
    // Takes the head of a runtime file apart; FALSE when it is not one.
    static BOOL Read(const std::vector<BYTE>& bytes, RuntimeFileInfo& out);
    // The whole file at path; FALSE when it cannot be read.
    static BOOL ReadWhole(const std::string& path, std::vector<BYTE>& out);
    // Writes the whole file at path; FALSE on failure.
    static BOOL WriteWhole(const std::string& path, const std::vector<BYTE>& bytes);
    // An empty text when path names a runtime file of kind whose source (same name with the
    // source extension) still has the size and CRC-32 it records, else why not; contents, when
    // given, receives the file's contents.
    static std::string CheckRuntime(const std::string& path, RuntimeKind kind,
                                    std::vector<BYTE>* contents = nullptr);
};
