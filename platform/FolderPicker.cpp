#include "platform/FolderPicker.h"

#include "platform/CenterPopup.h"
#include "platform/Resources.h"
#include "res/FrameworkIds.h"

#include <shobjidl.h>

#include <map>
#include <vector>

namespace {

// The pickers running on this thread's modal loops, by their windows.
thread_local std::map<HWND, IFileDialog*> t_running;

std::wstring Wide(const char* text)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::vector<wchar_t> buffer(static_cast<size_t>(length));
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, buffer.data(), length);
    return buffer.data();
}

// The item's file-system path in the program's code page; false when it has none or a
// character of it has no place in that code page (such a path would name another folder).
bool ItemPath(IShellItem* item, std::string& path)
{
    PWSTR wide = nullptr;
    if (item == nullptr || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &wide)) || wide == nullptr)
        return false;
    BOOL lossy = FALSE;
    bool ok = false;
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, &lossy);
    if (length > 0 && !lossy) {
        std::vector<char> buffer(static_cast<size_t>(length));
        ::WideCharToMultiByte(CP_ACP, 0, wide, -1, buffer.data(), length, nullptr, nullptr);
        path = buffer.data();
        ok = true;
    }
    ::CoTaskMemFree(wide);
    return ok;
}

HWND PickerWindow(IFileDialog* dialog)
{
    IOleWindow* window = nullptr;
    HWND hWnd = nullptr;
    if (SUCCEEDED(dialog->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
        window->GetWindow(&hWnd);
        window->Release();
    }
    return hWnd;
}

// Places the picker over its owner once its window exists (the system's picker opens
// where it was last left or at the screen's corner) and notes it as running.
class PickerEvents : public IFileDialogEvents
{
public:
    explicit PickerEvents(HWND owner) : m_owner(owner) {}
    ~PickerEvents() { Forget(); }
    PickerEvents(const PickerEvents&) = delete;
    PickerEvents& operator=(const PickerEvents&) = delete;

    void Forget()
    {
        if (m_window != nullptr)
            t_running.erase(m_window);
        m_window = nullptr;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IFileDialogEvents)) {
            *object = static_cast<IFileDialogEvents*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack of the call showing the picker, which outlasts every reference.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP OnFileOk(IFileDialog*) override { return S_OK; }
    STDMETHODIMP OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    STDMETHODIMP OnFolderChange(IFileDialog* dialog) override
    {
        if (m_window == nullptr) {
            m_window = PickerWindow(dialog);
            if (m_window != nullptr) {
                t_running[m_window] = dialog;
                CenterPopupOverOwner(m_window, m_owner);
            }
        }
        return S_OK;
    }
    STDMETHODIMP OnSelectionChange(IFileDialog*) override { return S_OK; }
    STDMETHODIMP OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*) override
    {
        return S_OK;
    }
    STDMETHODIMP OnTypeChange(IFileDialog*) override { return S_OK; }
    STDMETHODIMP OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override { return S_OK; }

private:
    HWND m_owner;
    HWND m_window = nullptr;
};

}  // namespace

bool PickFolder(HWND owner, const char* title, const char* startFolder, std::string& chosen)
{
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                  reinterpret_cast<void**>(&dialog))))
        return false;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    if (title != nullptr && *title != '\0')
        dialog->SetTitle(Wide(title).c_str());
    // The picker's own button names a file being opened; here it takes the folder shown.
    CString okLabel;
    if (LoadResourceString(IDS_FW_SELECT_FOLDER, okLabel))
        dialog->SetOkButtonLabel(Wide(okLabel).c_str());
    if (startFolder != nullptr && *startFolder != '\0') {
        // A start folder that is gone leaves the picker at its own start.
        IShellItem* start = nullptr;
        if (SUCCEEDED(::SHCreateItemFromParsingName(Wide(startFolder).c_str(), nullptr, IID_IShellItem,
                                                    reinterpret_cast<void**>(&start)))) {
            dialog->SetFolder(start);
            start->Release();
        }
    }
    PickerEvents events(owner);
    DWORD cookie = 0;
    const bool advised = SUCCEEDED(dialog->Advise(&events, &cookie));
    const HRESULT shown = dialog->Show(owner);
    events.Forget();
    if (advised)
        dialog->Unadvise(cookie);
    bool ok = false;
    IShellItem* result = nullptr;
    if (SUCCEEDED(shown) && SUCCEEDED(dialog->GetResult(&result))) {
        ok = ItemPath(result, chosen);
        result->Release();
    }
    dialog->Release();
    return ok;
}

bool PickerShownFolder(HWND picker, std::string& folder)
{
    const auto found = t_running.find(picker);
    if (found == t_running.end())
        return false;
    IShellItem* item = nullptr;
    if (FAILED(found->second->GetFolder(&item)) || item == nullptr)
        return false;
    const bool ok = ItemPath(item, folder);
    item->Release();
    return ok;
}
