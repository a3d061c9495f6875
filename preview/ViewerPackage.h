// ViewerPackage.h - CViewerPackage, the viewer package's two libraries as the preview link
// uses them: found under the folder the environment variable ZERTAVIEWER_ROOT names,
// loaded from there only, their six entry points taken by name, and every call tried up to
// 16 times. The link asks through the virtual operations, so a test can stand in for the
// package without libraries.
#pragma once

#include "platform/String.h"

#include <windows.h>

class CViewerPackage
{
public:
    // Results of Load.
    enum { LoadDone = 0, LoadNoEnvironment = 2, LoadNoLibrary = 3 };
    // Tries of every call into the package.
    static const int kTries = 16;
    // The viewer stream's channel.
    static const int kChannel = 20035;

    CViewerPackage();
    virtual ~CViewerPackage();
    CViewerPackage(const CViewerPackage&) = delete;
    CViewerPackage& operator=(const CViewerPackage&) = delete;

    // Loads the stream library, then the viewer-control library, each from the absolute
    // local path "%ZERTAVIEWER_ROOT%\LIB\<name>.dll" with only its own folder and the
    // system folder searched for what it needs, and takes the entry points (a missing one
    // stays null). LoadNoEnvironment when the variable is not set; LoadNoLibrary when a
    // path is relative, remote or too long or a library does not load (the first is freed
    // again when the second fails). Loaded libraries are kept: LoadDone at once.
    virtual int Load();
    // Unregisters the notification window, forgets the entry points and frees both
    // libraries.
    virtual void Unload();
    // Both libraries are loaded.
    virtual bool IsLoaded() const;
    // The stream entry point is there.
    virtual bool HasStreamEntry() const;
    // Asks the stream library for the viewer stream up to 16 times until it gives a handle
    // other than null; null when the entry point is missing. -1 ends the tries too (and is
    // no stream: see IsValidStream).
    virtual HANDLE OpenStream();
    // The viewer-control wrappers: 0 on success, -1 when the entry point is missing or 16
    // tries failed.
    // The bank map: one byte per bank A-I (map holds at least 9 bytes), 0 free.
    virtual int GetVramAllocateMap(BYTE* map);
    // The use mode: 0 the editor has the target alone, 1 share mode.
    virtual int GetVramUseMode(int& mode);
    // Registers window for the viewer's notices; 0 without a call when one is registered.
    virtual int RegisterNotifyWindow(HWND window);
    // Unregisters the window; 0 without a call when none is registered.
    virtual int UnregisterNotifyWindow();
    // A window is registered.
    bool IsNotifyWindowRegistered() const { return m_registered; }
    // The registered window; null when none is.
    HWND GetNotifyWindow() const { return m_registered ? m_window : nullptr; }
    // Makes window the one the viewer's notices go to: a window registered before it (the
    // setup view, when the stream opened while it was there) gives way first. 0 when window
    // is registered in the end.
    int HandNoticesTo(HWND window);

    // The path the last Load tried for a library ("" before), as it was logged.
    const CString& GetLastLibraryPath() const { return m_lastPath; }
    // A stream handle the package gave counts only when it is neither null nor -1.
    static bool IsValidStream(HANDLE stream) { return stream != nullptr && stream != INVALID_HANDLE_VALUE; }
    // "%ZERTAVIEWER_ROOT%\LIB\<name>.dll" expanded into path; LoadNoEnvironment when the
    // variable is not set, LoadNoLibrary when the result is longer than 260 characters or
    // not an absolute path on a local drive ("X:\..."), else LoadDone.
    static int ExpandLibraryPath(const char* name, CString& path);

protected:
    // Loads one library of the package by name; null when it does not load.
    HMODULE LoadPackageLibrary(const char* name, int& code);

private:
    typedef HANDLE(__cdecl* OpenStreamFunction)(int channel, int flags);
    typedef int(__cdecl* RegisterFunction)(HWND window);
    typedef int(__cdecl* UnregisterFunction)();
    typedef int(__cdecl* UseModeFunction)(int* mode);
    typedef int(__cdecl* AllocateMapFunction)(unsigned char* map);
    typedef int(__cdecl* SetAllocateMapFunction)(const unsigned char* map);

    HMODULE m_streamLibrary = nullptr;
    HMODULE m_controlLibrary = nullptr;
    OpenStreamFunction m_openStream = nullptr;
    RegisterFunction m_register = nullptr;
    UnregisterFunction m_unregister = nullptr;
    UseModeFunction m_useMode = nullptr;
    AllocateMapFunction m_allocateMap = nullptr;
    SetAllocateMapFunction m_setAllocateMap = nullptr;  // taken, never called
    bool m_registered = false;
    HWND m_window = nullptr;
    CString m_lastPath;
};
