// CPluginManager: the image import plug-ins of the program folder. It finds them once
// ("plug-in\*.spi" beside the program, loaded by full path, kept when their interface text
// is "00IN"), says which one accepts a file, builds the file-type filter text of the open
// dialogs and reads a picture. Plug-ins are loaded only while they are asked something;
// only their paths are kept. Everything a plug-in hands back is checked before use.
#pragma once

#include "PluginImageLoader.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class CPluginManager
{
public:
    // Searches "<programFolder>\plug-in\*.spi" (the folder without a trailing separator;
    // one is tolerated) and keeps every library that loads and answers "00IN" to info 0,
    // in name order. A folder that does not exist gives no plug-ins.
    explicit CPluginManager(const char* programFolder);

    // The kept plug-in paths.
    const std::vector<CString>& GetPluginPaths() const { return m_paths; }
    // A loaded plug-in that accepts the file (the first kept one whose IsSupported answers
    // non-zero), or nullptr: also when none is kept or the file cannot be read.
    std::unique_ptr<CPluginImageLoader> FindPlugin(const char* path) const;
    // -1 when no plug-in accepts the file; 0 when the accepting one has no GetPictureInfo;
    // else its result (0 = success).
    int GetPictureInfo(const char* path, PluginPictureInfo& info) const;
    // -1 when no plug-in accepts the file; 0 (handles null) when the accepting one has no
    // GetPicture; else its result (0 = success). The caller frees the two handles.
    int GetPicture(const char* path, HLOCAL& info, HLOCAL& bits) const;
    // Reads the picture through the accepting plug-in as a packed DIB (info header, colour
    // table, rows bottom-up). False, with nothing in dib, when no plug-in accepts the file,
    // a call fails or the blocks it returns are inconsistent (see PackPicture).
    bool ReadPicture(const char* path, std::vector<BYTE>& dib) const;
    // The filter text "<type> files (<pattern>)|<pattern>|" of every file type of every kept
    // plug-in, built once; empty when no plug-in is kept.
    CString BuildFilterString();

    // Builds a packed DIB from a plug-in's two blocks: the information block must hold a
    // 40-byte header or more and the colour table it announces, the bits block every row;
    // width and height 1 .. 32768 (a negative height is a top-down picture and is turned
    // bottom-up), 1, 4, 8, 24 or 32 bits, uncompressed, at most 256 colours counted. A
    // true-colour picture's colour table is left out. False when anything disagrees.
    static bool PackPicture(const BYTE* info, size_t infoSize, const BYTE* bits, size_t bitsSize,
                            std::vector<BYTE>& dib);

    // The manager the program made at start-up (nullptr: none); returns the previous one.
    static CPluginManager* SetInstalled(CPluginManager* manager);
    // The manager the program made, or nullptr.
    static CPluginManager* GetInstalled();

private:
    std::vector<CString> m_paths;
    CString m_filter;
};
