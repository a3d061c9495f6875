// The viewer package as the editor reaches it, for the stand-in tests: both libraries loaded
// from "%ZERTAVIEWER_ROOT%\LIB" with the safe search flags, the six entry points taken by
// name, the stream opened through VKS_McsOpenStream and used like a pipe, and replies waited
// for as the editor's pipe thread does (up to 80 polls 100 ms apart until more than 6 bytes
// wait, then one read of up to 32 KiB).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/ByteReader.h"

class ViewerLibraryClient
{
public:
    typedef HANDLE(__cdecl* OpenStreamFunction)(int, int);
    typedef int(__cdecl* RegistFunction)(HWND);
    typedef int(__cdecl* UnregistFunction)();
    typedef int(__cdecl* UseModeFunction)(int*);
    typedef int(__cdecl* AllocateMapFunction)(unsigned char*);
    typedef int(__cdecl* SetMapFunction)(const unsigned char*);

    ~ViewerLibraryClient() { Unload(); }

    // Expands the variable, loads both libraries and takes the entry points; false when a
    // library does not load.
    bool Load()
    {
        m_stream = LoadFromRoot("%ZERTAVIEWER_ROOT%\\LIB\\vksmcs.dll");
        m_control = m_stream ? LoadFromRoot("%ZERTAVIEWER_ROOT%\\LIB\\vkszvc.dll") : nullptr;
        if (m_control == nullptr) {
            Unload();
            return false;
        }
        openStream = (OpenStreamFunction)(void*)::GetProcAddress(m_stream, "VKS_McsOpenStream");
        regist = (RegistFunction)(void*)::GetProcAddress(m_control, "VKS_ZvcRegistNotifiedWindow");
        unregist = (UnregistFunction)(void*)::GetProcAddress(m_control, "VKS_ZvcUnregistNotifiedWindow");
        useMode = (UseModeFunction)(void*)::GetProcAddress(m_control, "VKS_ZvcGetVRAMUseMode");
        allocateMap = (AllocateMapFunction)(void*)::GetProcAddress(m_control, "VKS_ZvcGetVRAMAllocateMap");
        setMap = (SetMapFunction)(void*)::GetProcAddress(m_control, "VKS_ZvcSetVRAMAllocateMap");
        return true;
    }

    void Unload()
    {
        Close();
        if (m_control && unregist)
            unregist();
        if (m_control)
            ::FreeLibrary(m_control);
        if (m_stream)
            ::FreeLibrary(m_stream);
        m_control = m_stream = nullptr;
        openStream = nullptr;
        regist = nullptr;
        unregist = nullptr;
        useMode = nullptr;
        allocateMap = nullptr;
        setMap = nullptr;
    }

    // Calls VKS_McsOpenStream up to 16 times until it gives a handle other than null; true
    // for a valid handle.
    bool Open()
    {
        m_pipe = nullptr;
        for (int attempt = 0; attempt < 16 && m_pipe == nullptr && openStream; ++attempt)
            m_pipe = openStream(20035, 0);
        return IsOpen();
    }
    // One call of VKS_McsOpenStream; true for a valid handle.
    bool OpenOnce()
    {
        m_pipe = openStream ? openStream(20035, 0) : nullptr;
        return IsOpen();
    }
    bool IsOpen() const { return m_pipe != nullptr && m_pipe != INVALID_HANDLE_VALUE; }
    HANDLE Pipe() const { return m_pipe; }

    void Close()
    {
        if (IsOpen())
            ::CloseHandle(m_pipe);
        m_pipe = nullptr;
    }

    // Writes every message of the bytes in one write each; false at the first failed or short write.
    bool Send(const CByteWriter& messages) { return Send(messages.Data(), messages.Size()); }
    bool Send(const BYTE* bytes, size_t size)
    {
        size_t at = 0;
        while (at + 4 <= size) {
            const DWORD length = bytes[at + 2] | (bytes[at + 3] << 8);
            DWORD written = 0;
            if (!::WriteFile(m_pipe, bytes + at, length, &written, nullptr) || written != length)
                return false;
            at += length;
        }
        return true;
    }

    // Waits for a reply as the pipe thread does. 0: a reply was read (into reply); 368: none
    // came; 369: the read failed or gave fewer than 6 bytes.
    int WaitReply(std::vector<BYTE>& reply, int polls = 80)
    {
        reply.clear();
        DWORD waiting = 0;
        for (int poll = 0; poll < polls && waiting <= 6; ++poll) {
            ::Sleep(100);
            if (!::PeekNamedPipe(m_pipe, nullptr, 0, nullptr, &waiting, nullptr))
                waiting = 0;
        }
        if (waiting <= 6)
            return 368;
        reply.resize(0x8000);
        DWORD read = 0;
        const BOOL done = ::ReadFile(m_pipe, reply.data(), (DWORD)reply.size(), &read, nullptr);
        reply.resize(read);
        return !done || read < 6 ? 369 : 0;
    }

    OpenStreamFunction openStream = nullptr;
    RegistFunction regist = nullptr;
    UnregistFunction unregist = nullptr;
    UseModeFunction useMode = nullptr;
    AllocateMapFunction allocateMap = nullptr;
    SetMapFunction setMap = nullptr;

private:
    static HMODULE LoadFromRoot(const char* pattern)
    {
        char path[MAX_PATH] = "";
        const DWORD length = ::ExpandEnvironmentStringsA(pattern, path, MAX_PATH);
        if (length == 0 || length > MAX_PATH ||
            std::string(path).find("%ZERTAVIEWER_ROOT%") != std::string::npos)
            return nullptr;
        return ::LoadLibraryExA(path, nullptr,
                                LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    }

    HMODULE m_stream = nullptr;
    HMODULE m_control = nullptr;
    HANDLE m_pipe = nullptr;
};
