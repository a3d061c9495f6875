// The path box control: properties, methods, the box's steps, browse, drops, persistence.
#include "WayfieldCtrl.h"
#include "WayfieldGuids.h"
#include "WayfieldPath.h"
#include "WayfieldResource.h"

#include "platform/CommonDialogs.h"
#include "platform/OleControlModule.h"

#include <commctrl.h>
#include <olectl.h>
#include <shellapi.h>

#include <cstring>
#include <new>

namespace {

// OLEMISC_SETCLIENTSITEFIRST asks the container to hand over its client site before it loads or
// initialises the state. The static_assert below pins the sum, 0x80000 + 0x20000 + 0x100 + 0x80 +
// 0x10 + 0x1 = 0xA0191, so adding or dropping a flag stops the build.
const DWORD kMiscStatus = OLEMISC_IGNOREACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST |
                          OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
                          OLEMISC_RECOMPOSEONRESIZE;
static_assert(kMiscStatus == 0xA0191, "misc status of the path box control");

// The box's style bits `dwStyle` replaces: vertical scroll bar, always-show-scroll-bar,
// no integral height, sort, OEM conversion, horizontal auto-scroll and the type bits.
const LONG_PTR kBoxStyleBits = 0x200DC3;
const long kButtonDisabledBit = 0x8000000;  // WS_DISABLED

// The DISPIDs passed to FireEvent; they have to agree with the event interface named by
// GetEventIID.
enum { eventUpdatePath = 1, eventChangePath = 2 };

// The downcast holds because kDispatchTable is handed out by CWayfieldCtrl::GetDispatchTable, so
// its handlers run on a CWayfieldCtrl.
CWayfieldCtrl& Self(COleControl& c) { return static_cast<CWayfieldCtrl&>(c); }

// ANSI text of a UTF-16 string.
CString Ansi(const wchar_t* text)
{
    // With a length of -1 the count includes the terminating null: "C:\a" gives 5, of which 4
    // characters are kept. A count of 1 is an empty text and 0 a failed conversion; both yield an
    // empty string.
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return CString();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], n, nullptr, nullptr);
    return CString(out.c_str(), n - 1);
}

// Variadic, so that a parameter list containing commas still reaches the table entry as one braced
// initialiser.
#define WAY_PARAMS(...)                                                                                      \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    }

// The automation table: an entry's position (from 1) is its DISPID; the stock members carry
// their own. Order and types must stay as the type library declares them.
const DispEntry kDispatch[] = {
    {"dwStyle",
     0,
     true,
     VT_I4,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnI4(Self(c).GetStyle()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetStyle(k.I4(0)); }},
    {"nButtonWidth",
     0,
     true,
     VT_I2,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).GetButtonWidth()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetButtonWidth(k.I2(0)); }},
    {"strButton",
     0,
     true,
     VT_BSTR,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnString(Self(c).GetButtonText()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetButtonText(Ansi(k.Str(0))); }},
    {"nMode",
     0,
     true,
     VT_I2,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).GetMode()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetMode(k.I2(0)); }},
    {"strDir",
     0,
     true,
     VT_BSTR,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnString(Self(c).GetDir()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetDir(Ansi(k.Str(0))); }},
    {"strExt",
     0,
     true,
     VT_BSTR,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnString(Self(c).GetExt()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetExt(Ansi(k.Str(0))); }},
    {"strFilter",
     0,
     true,
     VT_BSTR,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnString(Self(c).GetFilter()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetFilter(Ansi(k.Str(0))); }},
    {"strPath",
     0,
     true,
     VT_BSTR,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnString(Self(c).GetPath()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetPath(Ansi(k.Str(0))); }},
    {"bAcceptDropFile",
     0,
     true,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).GetAcceptDropFile()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetAcceptDropFile(k.Bool(0)); }},
    {"bRelative",
     0,
     true,
     VT_BOOL,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).GetRelative()); },
     [](COleControl& c, CDispCall& k) { Self(c).SetRelative(k.Bool(0)); }},
    {"AddPathName", 0, false, VT_BOOL, WAY_PARAMS(VT_BSTR),
     [](COleControl& c, CDispCall& k) { k.ReturnBool(Self(c).AddPathName(Ansi(k.Str(0)))); }, nullptr},
    {"SelectPathName", 0, false, VT_I2, WAY_PARAMS(VT_BSTR),
     [](COleControl& c, CDispCall& k) { k.ReturnI2(Self(c).SelectPathName(Ansi(k.Str(0)))); }, nullptr},
    {"RemoveAllPathName",
     0,
     false,
     VT_EMPTY,
     {},
     [](COleControl& c, CDispCall&) { Self(c).RemoveAllPathName(); },
     nullptr},
    {"Enabled",
     DISPID_ENABLED,
     true,
     VT_BOOL,
     {},
     &COleControl::DispGetEnabled,
     &COleControl::DispSetEnabled},
    {"Font",
     DISPID_FONT,
     true,
     VT_DISPATCH,
     {},
     [](COleControl& c, CDispCall& k) { k.ReturnDispatch(Self(c).GetFontDisp()); },
     [](COleControl& c, CDispCall& k) {
         // QueryInterface hands back a reference of its own, released below once SetFontDisp has
         // made its clone. An argument that is null or no font leaves this pointer null, and
         // SetFontDisp then keeps the current font.
         IFontDisp* font = nullptr;
         if (k.Dispatch(0))
             k.Dispatch(0)->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&font));
         Self(c).SetFontDisp(font);
         if (font)
             font->Release();
     }},
};

// The entry count comes from the array itself, so a new entry needs no second edit; inserting one
// before the end would still shift the DISPIDs behind it.
const COleDispatchTable kDispatchTable(kDispatch, sizeof kDispatch / sizeof kDispatch[0]);

}  // namespace

CWayfieldCtrl::CWayfieldCtrl() = default;

CWayfieldCtrl::~CWayfieldCtrl()
{
    if (m_font)
        m_font->Release();
}

// The nothrow new returns null when memory runs out, and the cast keeps null as null, so the
// caller has to check the result.
IUnknown* CWayfieldCtrl::CreateObject() { return static_cast<IDispatch*>(new (std::nothrow) CWayfieldCtrl); }

// ---------------------------------------------------------------- forms and the list

std::string CWayfieldCtrl::Display(const CString& path) const
{
    // Builds the text the user sees from a stored path. It depends on bRelative and strDir, so a
    // change of either makes the texts already in the list stale; SetDir and SetRelative therefore
    // call RefillList.
    return CWayfieldPath::DisplayForm(path.GetString(), m_bRelative != FALSE, m_strDir.GetString());
}

CString CWayfieldCtrl::BoxText() const
{
    if (!m_box.GetSafeHwnd())
        return CString();
    HWND box = m_box.GetSafeHwnd();
    // GetWindowTextLengthA leaves out the terminating null and may report more than the real
    // length. The buffer therefore has one extra byte, and the string is cut to the count
    // GetWindowTextA really copied.
    int length = GetWindowTextLengthA(box);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int n = GetWindowTextA(box, &text[0], length + 1);
    return CString(text.c_str(), n);
}

// Writes the display form of m_strPath to the box and marks the control modified, even before the
// window exists. Callers such as SetPath and SetDir rely on this and set no flag of their own.
void CWayfieldCtrl::ShowPath()
{
    if (m_box.GetSafeHwnd())
        SetWindowTextA(m_box.GetSafeHwnd(), Display(m_strPath).c_str());
    SetModifiedFlag();
}

// Rebuilds the items from m_history, which keeps the stored forms, so switching between relative
// and full display loses nothing. CB_RESETCONTENT also clears the box's edit text, which is why
// ShowPath has to follow it.
void CWayfieldCtrl::RefillList()
{
    if (HWND box = m_box.GetSafeHwnd()) {
        SendMessageA(box, CB_RESETCONTENT, 0, 0);
        for (const CString& entry : m_history)
            if (!entry.IsEmpty())
                SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Display(entry).c_str()));
    }
    ShowPath();
}

void CWayfieldCtrl::FireUpdatePath() { FireEvent(eventUpdatePath, nullptr, 0); }
void CWayfieldCtrl::FireChangePath() { FireEvent(eventChangePath, nullptr, 0); }

// ---------------------------------------------------------------- properties

void CWayfieldCtrl::SetStyle(long style)
{
    m_dwStyle = style;
    if (HWND box = m_box.GetSafeHwnd()) {
        LONG_PTR ws = GetWindowLongPtrA(box, GWL_STYLE);
        // The cast through unsigned long stops a style with its top bit set from being
        // sign-extended into the upper half of a 64-bit LONG_PTR. Example: a box style of
        // 0x50030042 and a new style of 0x142 give 0x50030000 | 0x142 = 0x50030142.
        ws = (ws & ~kBoxStyleBits) | static_cast<LONG_PTR>(static_cast<unsigned long>(style));
        SetWindowLongPtrA(box, GWL_STYLE, ws);
        if (m_button) {
            LONG_PTR bs = GetWindowLongPtrA(m_button, GWL_STYLE);
            bs = (style & kButtonDisabledBit) ? (bs | WS_DISABLED)
                                              : (bs & ~static_cast<LONG_PTR>(WS_DISABLED));
            SetWindowLongPtrA(m_button, GWL_STYLE, bs);
            // Writing the style bits directly does not repaint the button as EnableWindow would,
            // so it is invalidated here.
            InvalidateRect(m_button, nullptr, TRUE);
        }
    }
    SetModifiedFlag();
}

void CWayfieldCtrl::SetButtonWidth(short width)
{
    m_nButtonWidth = width;
    // Does nothing until the children exist; OnCreate then reads the stored width itself.
    LayoutChildren(TRUE);
    SetModifiedFlag();
}

void CWayfieldCtrl::SetButtonText(const char* text)
{
    m_strButton = text;
    if (m_button)
        SetWindowTextA(m_button, m_strButton);
    SetModifiedFlag();
}

void CWayfieldCtrl::SetMode(short mode)
{
    // The value is stored unchecked. Browse takes 2 and above as the folder browser, 0 as the open
    // dialog and what remains, negative values included, as the save dialog.
    m_nMode = mode;
    SetModifiedFlag();
}

BOOL CWayfieldCtrl::SetDir(const char* dir)
{
    // MAX_PATH (260) counts the terminating null, so a text of 259 characters is taken and one of
    // 260 is refused.
    if (!dir || std::strlen(dir) >= MAX_PATH)
        return FALSE;
    m_strDir = dir;
    // The display forms depend on the base folder, so the list and the box are rebuilt. The
    // modified flag is set on the way, in ShowPath.
    RefillList();
    return TRUE;
}

void CWayfieldCtrl::SetExt(const char* ext)
{
    m_strExt = ext;
    SetModifiedFlag();
}

void CWayfieldCtrl::SetFilter(const char* filter)
{
    m_strFilter = filter;
    SetModifiedFlag();
}

BOOL CWayfieldCtrl::SetPath(const char* path)
{
    // The same limit as in SetDir: 259 characters at most. A refused path leaves the member, the
    // box and the modified flag as they were.
    if (!path || std::strlen(path) >= MAX_PATH)
        return FALSE;
    m_strPath = path;
    ShowPath();
    return TRUE;
}

void CWayfieldCtrl::SetAcceptDropFile(BOOL accept)
{
    // Reduces a nonzero value to TRUE. Without a window only the member changes, and OnCreate
    // registers the window for drops later.
    m_bAcceptDropFile = accept ? TRUE : FALSE;
    if (GetHwnd())
        DragAcceptFiles(GetHwnd(), m_bAcceptDropFile);
    SetModifiedFlag();
}

void CWayfieldCtrl::SetRelative(BOOL relative)
{
    m_bRelative = relative ? TRUE : FALSE;
    RefillList();
}

IFontDisp* CWayfieldCtrl::GetFontDisp() const
{
    // Stays null when there is no font; otherwise QueryInterface has added the reference that the
    // caller must release.
    IFontDisp* disp = nullptr;
    if (m_font)
        m_font->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&disp));
    return disp;
}

void CWayfieldCtrl::SetFontDisp(IFontDisp* font)
{
    // Keeps a clone, so that later changes the host makes to its own font object do not reach the
    // control.
    IFont* source = nullptr;
    IFont* clone = nullptr;
    if (font && SUCCEEDED(font->QueryInterface(IID_IFont, reinterpret_cast<void**>(&source)))) {
        source->Clone(&clone);
        source->Release();
    }
    // A null argument, an object without IFont or a failed clone ends here with the current font
    // intact; the old font is released only once its replacement exists.
    if (!clone)
        return;
    if (m_font)
        m_font->Release();
    m_font = clone;
    ApplyFont();
    SetModifiedFlag();
}

void CWayfieldCtrl::TakeAmbientFont()
{
    // The ambient font arrives as a reference this method has to release; SetFontDisp holds on to
    // its own clone.
    if (IFontDisp* ambient = AmbientFont()) {
        SetFontDisp(ambient);
        ambient->Release();
    }
}

void CWayfieldCtrl::ApplyFont()
{
    // The HFONT belongs to the font object and must not be deleted here. The windows go on using
    // it after WM_SETFONT, so m_font has to outlive its use by them; SetFontDisp swaps the font
    // and then calls this method to hand out the new handle.
    HFONT font = nullptr;
    if (!m_font || FAILED(m_font->get_hFont(&font)) || !font)
        return;
    const WPARAM handle = reinterpret_cast<WPARAM>(font);
    if (HWND box = m_box.GetSafeHwnd())
        SendMessageA(box, WM_SETFONT, handle, TRUE);
    // The edit item gets the font separately; GetEdit returns null for a box that has none, such
    // as a drop-down list.
    if (CPathEdit* edit = m_box.GetEdit())
        SendMessageA(edit->GetSafeHwnd(), WM_SETFONT, handle, TRUE);
    if (m_button)
        SendMessageA(m_button, WM_SETFONT, handle, TRUE);
}

// ---------------------------------------------------------------- methods

BOOL CWayfieldCtrl::AddPathName(const char* path)
{
    // The history takes the path as given, and a null becomes an empty entry; only the list item
    // gets the display form.
    m_history.push_back(path ? path : "");
    if (HWND box = m_box.GetSafeHwnd())
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Display(m_history.back()).c_str()));
    return TRUE;
}

short CWayfieldCtrl::SelectPathName(const char* path)
{
    if (HWND box = m_box.GetSafeHwnd()) {
        // The list holds display forms, so the path is converted before the search.
        // CB_FINDSTRINGEXACT ignores case, and a start index of -1 searches the whole list.
        const std::string shown = Display(path ? path : "");
        LRESULT index = SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(shown.c_str()));
        if (index != CB_ERR) {
            // CB_SETCURSEL sends the parent no selection notification, so the commit step is run
            // directly.
            SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            CommitStep();
            return static_cast<short>(index);
        }
    }
    // Reached without a window or a matching item. UpdatePath fires although the stored path is
    // unchanged, so a host must look at the return value to tell the cases apart.
    ShowPath();
    FireUpdatePath();
    return -1;
}

void CWayfieldCtrl::RemoveAllPathName()
{
    m_history.clear();
    if (HWND box = m_box.GetSafeHwnd()) {
        // Deletes index 0 as often as there were items, because the rest move up after each
        // deletion: three items take three deletions at 0. A rising index would skip items. CB_ERR
        // ends the loop early.
        LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
            if (SendMessageA(box, CB_DELETESTRING, 0, 0) == CB_ERR)
                break;
    }
}

// ---------------------------------------------------------------- steps

void CWayfieldCtrl::ChangeStep()
{
    // Converts the box text with the same flag and base folder that Display uses. An empty box
    // skips the conversion and clears the path.
    CString text = BoxText();
    if (!text.IsEmpty())
        text =
            CWayfieldPath::StoredForm(text.GetString(), m_bRelative != FALSE, m_strDir.GetString()).c_str();
    // A path the system cannot take is refused whole rather than cut.
    if (text.GetLength() >= MAX_PATH)
        return;
    m_strPath = text;
    SetModifiedFlag();
    FireChangePath();
}

void CWayfieldCtrl::CommitStep()
{
    CString text = BoxText();
    if (!text.IsEmpty())
        text =
            CWayfieldPath::StoredForm(text.GetString(), m_bRelative != FALSE, m_strDir.GetString()).c_str();
    // Case is ignored here, but the assignment below takes the box's spelling: with "C:\Docs"
    // stored and "c:\docs" in the box, the path becomes "c:\docs" and UpdatePath fires. A text
    // that differs in more than case changes nothing and fires nothing.
    if (text.CompareNoCase(m_strPath) != 0)
        return;
    m_strPath = text;
    SetModifiedFlag();
    FireUpdatePath();
}

void CWayfieldCtrl::ListStep()
{
    HWND box = m_box.GetSafeHwnd();
    if (!box)
        return;
    LRESULT index = SendMessageA(box, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers CB_ERR (-1) when nothing is selected, which the lower bound catches;
    // the upper bound keeps the lookup inside the history.
    if (index < 0 || index >= static_cast<LRESULT>(m_history.size()))
        return;
    m_strPath = m_history[static_cast<size_t>(index)];
    ShowPath();
    FireUpdatePath();
}

void CWayfieldCtrl::DropFiles(HDROP drop)
{
    if (!drop)
        return;
    // The length leaves out the terminating null, so 259 still fits the buffer. The second query
    // must copy exactly this many characters, or the name is not taken.
    const UINT length = DragQueryFileA(drop, 0, nullptr, 0);
    bool taken = false;
    if (length > 0 && length < MAX_PATH) {
        char name[MAX_PATH] = {};
        if (DragQueryFileA(drop, 0, name, MAX_PATH) == length) {
            m_strPath = name;
            taken = true;
        }
    }
    // Frees the drop handle before the early return, so a refused name does not leak it. The
    // handle must not be used after this line.
    DragFinish(drop);
    if (!taken)
        return;
    ShowPath();
    FireUpdatePath();
}

void CWayfieldCtrl::Browse()
{
    CString result;
    bool chosen = false;
    // The base folder is handed to the dialogs as their start; the process's current folder
    // is never changed, so a host that relies on it is not disturbed.
    if (m_nMode >= 2) {
        // An item list for the folder to select first: the current path, or the base folder when
        // there is no path. It stays null when both are empty or the shell cannot parse the text,
        // and the browser then opens without a preselection.
        LPITEMIDLIST preselect = nullptr;
        const CString& start = m_strPath.IsEmpty() ? m_strDir : m_strPath;
        IShellFolder* desktop = nullptr;
        if (!start.IsEmpty() && SUCCEEDED(SHGetDesktopFolder(&desktop))) {
            // The count includes the terminating null. A failed count of 0 still leaves a buffer
            // of one null character, so &wide[0] remains valid. ParseDisplayName takes a non-const
            // pointer, hence the std::wstring.
            const int n = MultiByteToWideChar(CP_THREAD_ACP, 0, start, -1, nullptr, 0);
            std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
            MultiByteToWideChar(CP_THREAD_ACP, 0, start, -1, &wide[0], n);
            ULONG eaten = 0;
            if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, &wide[0], &eaten, &preselect, nullptr)))
                preselect = nullptr;
            desktop->Release();
        }
        // LoadStringA returns 0 when the resource is missing; the fixed text then serves as the
        // title.
        char title[256] = {};
        if (LoadStringA(COleControlModule::GetInstance(), IDS_WAYFIELD_FOLDER_TITLE, title, sizeof title) <=
            0)
            lstrcpynA(title, "Select a folder.", sizeof title);
        BROWSEINFOA info = {};
        info.hwndOwner = GetHwnd();
        info.lpszTitle = title;
        info.ulFlags = BIF_RETURNONLYFSDIRS;
        // The lambda captures nothing, so it converts to the plain function pointer the shell
        // expects, and the item list travels through lParam. The selection can be set only once
        // the dialog reports BFFM_INITIALIZED; FALSE tells it that the data is an item list and
        // not a path string.
        info.lpfn = [](HWND wnd, UINT msg, LPARAM, LPARAM data) -> int {
            if (msg == BFFM_INITIALIZED && data)
                SendMessageA(wnd, BFFM_SETSELECTIONA, FALSE, data);
            return 0;
        };
        info.lParam = reinterpret_cast<LPARAM>(preselect);
        // Runs the dialog through m_browser, so a replacement set with SetFolderBrowser answers
        // here. The preselection is still in use during this call and is freed only afterwards.
        if (LPITEMIDLIST picked = m_browser->Browse(info)) {
            char path[MAX_PATH] = {};
            if (SHGetPathFromIDListA(picked, path)) {
                result = path;
                chosen = true;
            }
            CoTaskMemFree(picked);
        }
        if (preselect)
            CoTaskMemFree(preselect);
    } else {
        // A path that is an existing folder gets a last component, "C:\Data" becoming "C:\Data\.",
        // so that "Data" is not taken for a file name. A path that does not exist is passed on
        // unchanged.
        CString initial = m_strPath;
        if (!initial.IsEmpty()) {
            const DWORD attributes = GetFileAttributesA(initial);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                initial += "\\.";
        }
        const BOOL open = m_nMode == 0;
        CFileDialog dialog(open, m_strExt.IsEmpty() ? nullptr : m_strExt.GetString(), initial,
                           open ? (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST)
                                : (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
                           m_strFilter);
        dialog.m_ofn.hwndOwner = GetHwnd();
        dialog.m_ofn.lpstrInitialDir = m_strDir.IsEmpty() ? nullptr : m_strDir.GetString();
        if (dialog.DoModal() == IDOK) {
            result = dialog.GetPathName();
            chosen = !result.IsEmpty();
        }
    }
    // Cancelling, or a result of 260 characters or more, leaves the path and the box alone and
    // fires no event.
    if (!chosen || result.GetLength() >= MAX_PATH)
        return;
    m_strPath = result;
    ShowPath();
    FireUpdatePath();
}

void CWayfieldCtrl::LayoutChildren(BOOL bRepaint)
{
    HWND box = m_box.GetSafeHwnd();
    // Property setters and loading can come here before the window or its children exist.
    if (!GetHwnd() || !box || !m_button)
        return;
    RECT client;
    ::GetClientRect(GetHwnd(), &client);
    const int w = client.right - client.left;
    // With a client width of 200 and a button width of 24 the button starts at 176 and is 24 wide.
    // A button width of 0 or less gives a boxWidth of 200 and a button of zero width.
    const int boxWidth = m_nButtonWidth > 0 ? w - m_nButtonWidth : w;
    // An item index of -1 asks for the height of the selection field rather than of a list item.
    // The edge and border are added for top and bottom: a field of 16 with an edge of 2 and a
    // border of 1 gives 16 + 2 * 3 = 22.
    const int fieldHeight = static_cast<int>(SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    const int height = fieldHeight + 2 * (GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYBORDER));
    MoveWindow(m_button, boxWidth, 0, w - boxWidth, height, bRepaint);
}

// ---------------------------------------------------------------- window

LRESULT CWayfieldCtrl::OnCreate(LPARAM lp)
{
    if (COleControl::WindowProc(WM_CREATE, 0, lp) == -1)
        return -1;
    TakeAmbientFont();
    RECT client;
    ::GetClientRect(GetHwnd(), &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    const int boxWidth = m_nButtonWidth > 0 ? w - m_nButtonWidth : w;
    const DWORD disabled = GetEnabled() ? 0 : WS_DISABLED;
    // Bits 0x30 are dropped whatever dwStyle holds. The default 0xC2 becomes 0x500300C2 for an
    // enabled control.
    const DWORD boxStyle = (static_cast<DWORD>(m_dwStyle) & ~0x30u) | 0x50030000u | disabled;
    HINSTANCE instance = COleControlModule::GetInstance();
    HWND box =
        CreateWindowExA(0, "COMBOBOX", "", boxStyle, 0, 0, boxWidth, h, GetHwnd(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_WAYFIELD_BOX)), instance, nullptr);
    // Returning -1 from WM_CREATE makes the creation of the control's window fail.
    if (!box || !m_box.SubclassBox(box))
        return -1;
    m_button = CreateWindowExA(0, "BUTTON", m_strButton, 0x50010000u | disabled, boxWidth, 0, w - boxWidth, h,
                               GetHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_WAYFIELD_BUTTON)),
                               instance, nullptr);
    if (!m_button)
        return -1;
    // The first call ran before the children existed, so its font reached no window; this one
    // reaches both. The separate ApplyFont covers a container without an ambient font, where
    // m_font may still hold one set earlier.
    TakeAmbientFont();
    ApplyFont();
    DragAcceptFiles(GetHwnd(), m_bAcceptDropFile);
    RefillList();
    // Filling the box and taking the font have set the modified flag, though nothing in the state
    // was edited. The reset therefore has to come after those steps.
    SetModifiedFlag(FALSE);
    return 0;
}

// Disabling a parent window does not change its children's own enabled state, so it is passed on
// to both of them here.
void CWayfieldCtrl::OnEnabledChanged()
{
    const BOOL enabled = GetEnabled();
    if (HWND box = m_box.GetSafeHwnd())
        EnableWindow(box, enabled);
    if (m_button)
        EnableWindow(m_button, enabled);
    COleControl::OnEnabledChanged();
}

LRESULT CWayfieldCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE: return OnCreate(lp);
    case WM_SIZE: {
        LRESULT r = COleControl::WindowProc(msg, wp, lp);
        // The base class handles the new size first, then the children are placed from the
        // resulting client area.
        LayoutChildren(TRUE);
        return r;
    }
    // WM_DESTROY reaches a parent before its children are destroyed, so the box is still a live
    // window when it is released. Clearing m_button makes later setters skip the button.
    case WM_DESTROY:
        if (m_box.GetSafeHwnd())
            m_box.UnsubclassWindow();
        m_button = nullptr;
        return COleControl::WindowProc(msg, wp, lp);
    case WM_ERASEBKGND: return 0;
    case WM_ENABLE: {
        if (HWND box = m_box.GetSafeHwnd())
            EnableWindow(box, static_cast<BOOL>(wp));
        if (m_button)
            EnableWindow(m_button, static_cast<BOOL>(wp));
        return COleControl::WindowProc(msg, wp, lp);
    }
    // Brings the children back in line with the Enabled property after the control is shown,
    // hidden, moved or resized.
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED: {
        LRESULT r = COleControl::WindowProc(msg, wp, lp);
        OnEnabledChanged();
        return r;
    }
    case WM_DROPFILES: DropFiles(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_COMMAND: {
        const WORD id = LOWORD(wp), code = HIWORD(wp);
        if (id == IDC_WAYFIELD_BUTTON && code == BN_CLICKED) {
            Browse();
            return 0;
        }
        if (id == IDC_WAYFIELD_BOX) {
            switch (code) {
            // Typing sends CBN_EDITUPDATE and then CBN_EDITCHANGE. At the first, a new text still
            // differs from the stored path, so CommitStep does nothing; at the second, ChangeStep
            // stores it. Losing the focus later finds the two equal and fires UpdatePath, so the
            // host gets ChangePath per edit but UpdatePath only on commit.
            case CBN_EDITCHANGE: ChangeStep(); return 0;
            case CBN_EDITUPDATE:
            case CBN_KILLFOCUS: CommitStep(); return 0;
            case CBN_SELENDOK: ListStep(); return 0;
            default: break;
            }
        }
        return COleControl::WindowProc(msg, wp, lp);
    }
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lp);
        if (header && header->idFrom == IDC_WAYFIELD_BOX) {
            // End of the route for the Return key: CPathEdit notifies the box, the box renames the
            // sender to itself and notifies this window.
            if (header->code == static_cast<UINT>(NM_RETURN)) {
                CommitStep();
                return 1;
            }
            if (header->code == static_cast<UINT>(CBEN_ENDEDITA) ||
                header->code == static_cast<UINT>(CBEN_ENDEDITW))
                return 0;
        }
        return COleControl::WindowProc(msg, wp, lp);
    }
    default: return COleControl::WindowProc(msg, wp, lp);
    }
}

void CWayfieldCtrl::OnDraw(HDC, const RECT&, const RECT&) {}

// ---------------------------------------------------------------- persistence

void CWayfieldCtrl::DoPropExchange(CPropExchange* px)
{
    // MAKELONG puts the minor number in the low word and the major in the high word, so version
    // 1.0 is 0x00010000 and HIWORD gives the major number back. The version goes first because the
    // check below depends on it.
    px->ExchangeVersion(MAKELONG(kWayfieldLibMinor, kWayfieldLibMajor));
    // A state of another major version has a layout this control cannot know.
    if (px->IsLoading() && HIWORD(px->GetVersion()) != kWayfieldLibMajor)
        px->MarkShort();
    COleControl::DoPropExchange(px);
    // Locals stand between the stream and the members, so a load changes these members only after
    // the values have been read and the lengths checked. The current members serve as defaults.
    // The order of the PX_ calls is the saved layout.
    long style = m_dwStyle;
    short width = m_nButtonWidth, mode = m_nMode;
    BOOL relative = m_bRelative, accept = m_bAcceptDropFile;
    CString button = m_strButton, ext = m_strExt, filter = m_strFilter, dir = m_strDir, path = m_strPath;
    PX_Long(px, "dwStyle", style, m_dwStyle);
    PX_String(px, "strButton", button, m_strButton);
    PX_Short(px, "nButtonWidth", width, m_nButtonWidth);
    PX_Short(px, "nMode", mode, m_nMode);
    PX_String(px, "strExt", ext, m_strExt);
    PX_Bool(px, "bRelative", relative, m_bRelative);
    PX_Bool(px, "bAcceptDropFile", accept, m_bAcceptDropFile);
    PX_String(px, "strFilter", filter, m_strFilter);
    PX_String(px, "strDir", dir, m_strDir);
    PX_String(px, "strPath", path, m_strPath);
    // Saving ends here; the rest applies loaded values.
    if (!px->IsLoading())
        return;
    m_dwStyle = style;
    m_nButtonWidth = width;
    m_nMode = mode;
    m_bRelative = relative;
    m_strButton = button;
    m_strExt = ext;
    m_strFilter = filter;
    // A folder or path the system cannot take keeps the control's own.
    if (dir.GetLength() < MAX_PATH)
        m_strDir = dir;
    if (path.GetLength() < MAX_PATH)
        m_strPath = path;
    // Goes through the setter, so that an existing window is registered for drops or taken off at
    // once.
    SetAcceptDropFile(accept);
    if (m_button)
        SetWindowTextA(m_button, m_strButton);
    // Without a box the loaded style just waits in m_dwStyle for OnCreate.
    if (m_box.GetSafeHwnd())
        SetStyle(m_dwStyle);
    LayoutChildren(TRUE);
    // Comes after the folder, the path and bRelative are in place, since the display forms are
    // built from them.
    RefillList();
}

// ---------------------------------------------------------------- COleControl

const COleDispatchTable& CWayfieldCtrl::GetDispatchTable() const { return kDispatchTable; }
REFIID CWayfieldCtrl::GetDispatchIID() const { return DIID__DWayfield; }
REFIID CWayfieldCtrl::GetEventIID() const { return DIID__DWayfieldEvents; }

void CWayfieldCtrl::GetTypeLibID(GUID* libId, WORD* major, WORD* minor, LCID* lcid) const
{
    *libId = LIBID_WAYFIELDLib;
    *major = kWayfieldLibMajor;
    *minor = kWayfieldLibMinor;
    *lcid = kWayfieldLibLocale;
}

STDMETHODIMP CWayfieldCtrl::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = CLSID_Wayfield;
    return S_OK;
}

UINT CWayfieldCtrl::GetUserTypeNameID() const { return IDS_WAYFIELD_TYPENAME; }
DWORD CWayfieldCtrl::GetMiscStatus() const { return kMiscStatus; }

int CWayfieldCtrl::GetPropPageIDs(CLSID* pages, int max) const
{
    // The result is the number of ids written, so an array with no room gets none and 0 is
    // returned.
    if (max < 1)
        return 0;
    pages[0] = CLSID_WayfieldPropPage;
    return 1;
}
