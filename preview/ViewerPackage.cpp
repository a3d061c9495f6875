// CViewerPackage: loading the viewer package's libraries from the package folder only,
// and the calls into them with their tries.
#include "preview/ViewerPackage.h"

namespace {
// Finds, loads and calls the viewer package's two libraries. Load builds a path for the stream
// library and then for the control library, refuses anything but a local drive path, and stores
// the handles and entry points once both are loaded. The calls into the package first test their
// own entry point and then repeat up to kTries times. Notices go to one registered window, tracked
// by m_registered, and Unload drops that registration while the control library is still in
// memory.
const char kRootVariable[] = "%ZERTAVIEWER_ROOT%";

// "X:\" at the start: a path on a local drive, never a share or a name the search path
// would complete.
bool IsAbsoluteLocalPath(const char* path)
{
    // The tests stop at the first mismatch, so an empty or one-letter string is not read past its
    // terminator.
    return ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

template <typename F>
int TryCalls(F call)
{
    // Zero counts as success. The tries follow one another without a pause, and after the last one
    // the package's own code is replaced by -1.
    for (int i = 0; i < CViewerPackage::kTries; ++i) {
        if (call() == 0)
            return 0;
    }
    return -1;
}
}  // namespace

CViewerPackage::CViewerPackage() = default;

// During destruction this virtual call runs this class's Unload, not the override of a derived
// class.
CViewerPackage::~CViewerPackage() { Unload(); }

int CViewerPackage::ExpandLibraryPath(const char* name, CString& path)
{
    CString pattern;
    pattern.Format("%s\\LIB\\%s.dll", kRootVariable, name);
    char expanded[MAX_PATH + 1] = {};
    DWORD n = ::ExpandEnvironmentStringsA(pattern, expanded, sizeof(expanded));
    // The count includes the terminator: above 261, the buffer size, the expanded path did not
    // fit, and 0 means the call failed.
    if (n == 0 || n > sizeof(expanded)) {
        path.Empty();
        return LoadNoLibrary;
    }
    path = expanded;
    // Windows leaves an undefined variable in the text as it stands, so finding its name again
    // shows that it is not set.
    if (path.Find(kRootVariable) >= 0)
        return LoadNoEnvironment;
    if (path.GetLength() > MAX_PATH || !IsAbsoluteLocalPath(path))
        return LoadNoLibrary;
    return LoadDone;
}

HMODULE CViewerPackage::LoadPackageLibrary(const char* name, int& code)
{
    CString path;
    code = ExpandLibraryPath(name, path);
    // Stored before the result is tested, so a refused path can still be looked up after a
    // failure.
    m_lastPath = path;
    CString note;
    note.Format("Tessarin: viewer library %s: \"%s\"\n", name, (const char*)path);
    ::OutputDebugStringA(note);
    if (code != LoadDone)
        return nullptr;
    // Only the library's own folder and the system folder are searched for what it needs;
    // the current folder and the search path never supply a library.
    HMODULE module =
        ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr)
        code = LoadNoLibrary;
    return module;
}

int CViewerPackage::Load()
{
    if (IsLoaded())
        return LoadDone;
    Unload();
    int code = LoadDone;
    HMODULE stream = LoadPackageLibrary("vksmcs", code);
    if (stream == nullptr)
        return code;
    HMODULE control = LoadPackageLibrary("vkszvc", code);
    if (control == nullptr) {
        ::FreeLibrary(stream);
        return code;
    }
    // The members are set only when both libraries are loaded, so IsLoaded does not see half a
    // package.
    m_streamLibrary = stream;
    m_controlLibrary = control;
    m_openStream = reinterpret_cast<OpenStreamFunction>(::GetProcAddress(stream, "VKS_McsOpenStream"));
    m_register = reinterpret_cast<RegisterFunction>(::GetProcAddress(control, "VKS_ZvcRegistNotifiedWindow"));
    m_unregister =
        reinterpret_cast<UnregisterFunction>(::GetProcAddress(control, "VKS_ZvcUnregistNotifiedWindow"));
    m_useMode = reinterpret_cast<UseModeFunction>(::GetProcAddress(control, "VKS_ZvcGetVRAMUseMode"));
    m_allocateMap =
        reinterpret_cast<AllocateMapFunction>(::GetProcAddress(control, "VKS_ZvcGetVRAMAllocateMap"));
    m_setAllocateMap =
        reinterpret_cast<SetAllocateMapFunction>(::GetProcAddress(control, "VKS_ZvcSetVRAMAllocateMap"));
    return LoadDone;
}

void CViewerPackage::Unload()
{
    // The package's notice thread ends with the registration, before its library goes.
    UnregisterNotifyWindow();
    m_registered = false;
    m_openStream = nullptr;
    m_register = nullptr;
    m_unregister = nullptr;
    m_useMode = nullptr;
    m_allocateMap = nullptr;
    m_setAllocateMap = nullptr;
    if (m_controlLibrary != nullptr)
        ::FreeLibrary(m_controlLibrary);
    if (m_streamLibrary != nullptr)
        ::FreeLibrary(m_streamLibrary);
    m_controlLibrary = nullptr;
    m_streamLibrary = nullptr;
}

bool CViewerPackage::IsLoaded() const { return m_streamLibrary != nullptr && m_controlLibrary != nullptr; }

bool CViewerPackage::HasStreamEntry() const { return m_openStream != nullptr; }

HANDLE CViewerPackage::OpenStream()
{
    if (m_openStream == nullptr)
        return nullptr;
    HANDLE stream = nullptr;
    for (int i = 0; i < kTries && stream == nullptr; ++i)
        stream = m_openStream(kChannel, 0);
    return stream;
}

int CViewerPackage::GetVramAllocateMap(BYTE* map)
{
    if (m_allocateMap == nullptr || map == nullptr)
        return -1;
    return TryCalls([&]() { return m_allocateMap(map); });
}

int CViewerPackage::GetVramUseMode(int& mode)
{
    if (m_useMode == nullptr)
        return -1;
    return TryCalls([&]() { return m_useMode(&mode); });
}

int CViewerPackage::RegisterNotifyWindow(HWND window)
{
    if (m_registered)
        return 0;
    if (m_register == nullptr)
        return -1;
    int result = TryCalls([&]() { return m_register(window); });
    if (result == 0) {
        m_registered = true;
        m_window = window;
    }
    return result;
}

int CViewerPackage::HandNoticesTo(HWND window)
{
    if (IsNotifyWindowRegistered() && GetNotifyWindow() == window)
        return 0;
    // RegisterNotifyWindow returns 0 at once while a window is registered, so without this step
    // the old window would keep the notices and the caller would still be told success. If the old
    // one cannot be released, that failure is returned.
    const int dropped = UnregisterNotifyWindow();
    if (dropped != 0)
        return dropped;
    return RegisterNotifyWindow(window);
}

int CViewerPackage::UnregisterNotifyWindow()
{
    if (!m_registered)
        return 0;
    if (m_unregister == nullptr)
        return -1;
    int result = TryCalls([&]() { return m_unregister(); });
    // m_window keeps its old value, but GetNotifyWindow returns null once this flag is off.
    if (result == 0)
        m_registered = false;
    return result;
}
