// CPluginImageLoader: loading a plug-in library by its full path and calling it.
#include "PluginImageLoader.h"

#include <cstring>

namespace {
// A full path: "X:\..." or a network path "\\server\...".
bool IsFullPath(const char* path)
{
    if (path == nullptr)
        return false;
    // The tests run left to right and stop at the first mismatch, so a path shorter than three
    // bytes is not read past its NUL.
    const bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool network = (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
    return drive || network;
}

// The cast is unchecked: Fn must match the signature and calling convention of the export. A
// missing export gives null.
template <class Fn>
Fn Lookup(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}
}  // namespace

// m_path is set even when the path is refused or loading fails, so only IsLoaded tells whether a
// library is behind it.
CPluginImageLoader::CPluginImageLoader(const char* path) : m_path(path != nullptr ? path : "")
{
    if (!IsFullPath(path))
        return;
    // No "cannot load" box for a damaged file; the library's own dependencies are searched
    // beside it, not in the current folder.
    DWORD oldMode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    // This flag is defined for absolute paths only, which the check above ensures.
    m_module = ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ::SetThreadErrorMode(oldMode, nullptr);
    if (m_module == nullptr)
        return;
    // Each pointer may be null on its own while the library stays loaded, so every call tests the
    // one it uses.
    m_getInfo = Lookup<PluginGetInfoFn>(m_module, "GetPluginInfo");
    m_isSupported = Lookup<PluginIsSupportedFn>(m_module, "IsSupported");
    m_getPictureInfo = Lookup<PluginGetPictureInfoFn>(m_module, "GetPictureInfo");
    m_getPicture = Lookup<PluginGetPictureFn>(m_module, "GetPicture");
}

CPluginImageLoader::~CPluginImageLoader()
{
    if (m_module != nullptr)
        ::FreeLibrary(m_module);
}

bool CPluginImageLoader::GetPluginInfoRaw(int infoNumber, char (&buffer)[kPluginInfoTextSize + 1]) const
{
    std::memset(buffer, 0, sizeof(buffer));
    if (m_getInfo == nullptr)
        return false;
    // The plug-in is told 256 although the array has 257 bytes; filling all 256 still leaves index
    // 256 for the NUL.
    const int result = m_getInfo(infoNumber, buffer, kPluginInfoTextSize);
    buffer[kPluginInfoTextSize] = '\0';
    return result != 0;
}

bool CPluginImageLoader::GetPluginInfo(int infoNumber, CString& text) const
{
    char buffer[kPluginInfoTextSize + 1];
    if (!GetPluginInfoRaw(infoNumber, buffer))
        return false;
    text = buffer;
    return true;
}

bool CPluginImageLoader::IsSupported(const char* path, const BYTE* head) const
{
    return m_isSupported != nullptr && m_isSupported(path, head) != 0;
}

int CPluginImageLoader::GetPictureInfo(const char* path, PluginPictureInfo& info) const
{
    std::memset(&info, 0, sizeof(info));
    // This 0 equals the plug-in's success code; HasGetPictureInfo tells the two apart.
    if (m_getPictureInfo == nullptr)
        return 0;
    // A plug-in built with a longer record must not write past ours.
    union {
        PluginPictureInfo record;
        BYTE slack[256];
    } answer;
    std::memset(&answer, 0, sizeof(answer));
    const int result = m_getPictureInfo(path, 0, 0, &answer.record);
    // Only the bytes of our own record are copied; whatever a longer record put behind them is
    // dropped.
    info = answer.record;
    return result;
}

int CPluginImageLoader::GetPicture(const char* path, HLOCAL& info, HLOCAL& bits) const
{
    info = nullptr;
    bits = nullptr;
    // As above, 0 also means success, so a caller needs HasGetPicture or a test of the handles.
    if (m_getPicture == nullptr)
        return 0;
    return m_getPicture(path, 0, 0, &info, &bits, nullptr, 0);
}
