// The calls between the editor and an image import plug-in (a ".spi" library): the four
// entry points by name, their types and the picture information record. Shared by the
// editor and the test plug-in; nothing here depends on the rest of the program.
#pragma once

#include <windows.h>

#pragma pack(push, 1)
// What GetPictureInfo fills: the picture's place and size, its densities, its colour depth
// and a text handle (owned by the plug-in's caller when not null).
struct PluginPictureInfo {
    LONG left;
    LONG top;
    LONG width;
    LONG height;
    WORD xDensity;
    WORD yDensity;
    SHORT colorDepth;
    HLOCAL text;
};
#pragma pack(pop)

// GetPluginInfo(info number, text buffer, buffer size): non-zero when the information exists.
typedef int(WINAPI* PluginGetInfoFn)(int infoNumber, LPSTR buffer, int bufferSize);
// IsSupported(file path, the first 2048 bytes of the file): non-zero when the file is read.
typedef int(WINAPI* PluginIsSupportedFn)(LPCSTR path, const void* head);
// GetPictureInfo(file path, offset, flag, record): 0 on success.
typedef int(WINAPI* PluginGetPictureInfoFn)(LPCSTR path, LONG_PTR offset, UINT flag, PluginPictureInfo* info);
// GetPicture(file path, offset, flag, information block, bits block, progress callback, its
// data): 0 on success; the two blocks are local-memory handles the caller frees.
typedef int(WINAPI* PluginGetPictureFn)(LPCSTR path, LONG_PTR offset, UINT flag, HLOCAL* info, HLOCAL* bits,
                                        FARPROC progress, LONG_PTR data);

// Bytes of a file handed to IsSupported (the rest zero when the file is shorter).
constexpr size_t kPluginHeadSize = 2048;
// Size of the text buffers handed to GetPluginInfo.
constexpr int kPluginInfoTextSize = 256;
