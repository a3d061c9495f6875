// CPluginImageLoader: one loaded image import plug-in library and its four entry points.
// The library is loaded by its full path only (a bare name would let the system's library
// search pick a file from elsewhere) and freed with the object.
#pragma once

#include "PluginInterface.h"
#include "platform/String.h"

class CPluginImageLoader
{
public:
    // Loads the library at the full path and looks up the four entry points; a relative path
    // or a library that does not load leaves everything null (no error box is shown).
    explicit CPluginImageLoader(const char* path);
    // Frees the library.
    ~CPluginImageLoader();
    CPluginImageLoader(const CPluginImageLoader&) = delete;
    CPluginImageLoader& operator=(const CPluginImageLoader&) = delete;

    // True when the library was loaded.
    bool IsLoaded() const { return m_module != nullptr; }
    // The path it was loaded from.
    const CString& GetPath() const { return m_path; }
    // True when the library exports the entry point of that name.
    bool HasGetPluginInfo() const { return m_getInfo != nullptr; }
    bool HasGetPictureInfo() const { return m_getPictureInfo != nullptr; }
    bool HasGetPicture() const { return m_getPicture != nullptr; }

    // Info number n as text (at most 255 bytes, always ended); false when the entry point
    // is missing or answers 0.
    bool GetPluginInfo(int infoNumber, CString& text) const;
    // The raw info text: the buffer of kPluginInfoTextSize + 1 bytes is zeroed first and
    // its last byte forced to 0 afterwards; false as above.
    bool GetPluginInfoRaw(int infoNumber, char (&buffer)[kPluginInfoTextSize + 1]) const;
    // True when the plug-in reads the file whose first 2048 bytes are head (false without
    // the entry point).
    bool IsSupported(const char* path, const BYTE* head) const;
    // The plug-in's result of GetPictureInfo (file-name form); 0 without the entry point.
    // info is zeroed first.
    int GetPictureInfo(const char* path, PluginPictureInfo& info) const;
    // The plug-in's result of GetPicture (file-name form, no progress); 0 without the entry
    // point, when both handles stay null.
    int GetPicture(const char* path, HLOCAL& info, HLOCAL& bits) const;

private:
    CString m_path;
    HMODULE m_module = nullptr;
    PluginGetInfoFn m_getInfo = nullptr;
    PluginIsSupportedFn m_isSupported = nullptr;
    PluginGetPictureInfoFn m_getPictureInfo = nullptr;
    PluginGetPictureFn m_getPicture = nullptr;
};
