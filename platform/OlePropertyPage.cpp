// The property page base: the page object, its dialog and the property bindings.
#include "OlePropertyPage.h"
#include "Exceptions.h"
#include "OleControlModule.h"
#include "ResourceLoader.h"
#include "WideText.h"

#include <oleauto.h>

namespace {

// The DISPID of name on object; DISPID_UNKNOWN when it has none.
DISPID FindMember(IDispatch* object, const char* name)
{
    std::wstring wide = WideText(name);
    // GetIDsOfNames takes pointers to non-const text, hence the writable local copy of the name.
    LPOLESTR names[] = {&wide[0]};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        return DISPID_UNKNOWN;
    return id;
}

}  // namespace

COlePropertyPage::COlePropertyPage(UINT idDialog, UINT idCaption)
    : m_idDialog(idDialog), m_idCaption(idCaption)
{
    // Pairs with the Unlock that ends the destructor, so the module stays locked for the page's
    // whole life.
    COleControlModule::Lock();
}

COlePropertyPage::~COlePropertyPage()
{
    try {
        // The dialog goes first: SetObjects then finds no window and does not reload controls from
        // an empty object list. Values still waiting in m_changed are freed without being sent.
        Deactivate();
        SetObjects(0, nullptr);
        SetPageSite(nullptr);
        for (auto& entry : m_changed)
            VariantClear(&entry.second);
    } catch (...) {
    }
    COleControlModule::Unlock();
}

// ---------------------------------------------------------------- services

BOOL COlePropertyPage::OnCommand(WORD, WORD code, HWND control)
{
    // Menu and accelerator commands come without a control handle and do not mark the page as
    // changed. FALSE leaves the message to the dialog's default handling.
    if (control && (code == BN_CLICKED || code == EN_CHANGE || code == CBN_SELCHANGE))
        SetModifiedFlag();
    return FALSE;
}

// Runs DoDataExchange in one direction. On a load the DDP calls read properties into members at
// once; on a save they only queue bindings, which RecordBindings turns into pending values after
// the whole exchange has succeeded. The objects themselves are written only by Apply.
BOOL COlePropertyPage::UpdateData(BOOL saving)
{
    if (!m_hDlg)
        return FALSE;
    m_bindings.clear();
    m_loading = !saving;
    CDataExchange exchange(&m_dialog, saving);
    try {
        DoDataExchange(&exchange);
    } catch (CUserException* e) {
        // A CUserException means the exchange refused the input. The queued bindings are dropped,
        // so a rejected save leaves m_changed as it was.
        e->Delete();
        m_loading = false;
        m_bindings.clear();
        return FALSE;
    }
    m_loading = false;
    if (saving)
        RecordBindings();
    m_bindings.clear();
    return TRUE;
}

void COlePropertyPage::SetModifiedFlag(BOOL modified)
{
    // Filling the controls raises the same notifications as typing does; without this test,
    // loading a page would mark it dirty.
    if (m_loading)
        return;
    m_dirty = modified ? TRUE : FALSE;
    if (m_site)
        m_site->OnStatusChange(modified ? (PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE)
                                        : PROPPAGESTATUS_CLEAN);
}

// Reads from the first object only, although Apply writes to all of them. On success the caller
// owns the value and must clear it; false covers an empty object list, an unknown name, a failed
// read and a failed conversion.
bool COlePropertyPage::ReadProperty(const char* name, VARTYPE type, VARIANT* value) const
{
    VariantInit(value);
    if (m_objects.empty())
        return false;
    IDispatch* object = m_objects.front();
    DISPID id = FindMember(object, name);
    if (id == DISPID_UNKNOWN)
        return false;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT raw;
    VariantInit(&raw);
    if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &raw, nullptr,
                              nullptr)))
        return false;
    HRESULT hr = VariantChangeType(value, &raw, 0, type);
    // The conversion made its own copy, so the raw value is freed whether or not it succeeded.
    VariantClear(&raw);
    return SUCCEEDED(hr);
}

BOOL COlePropertyPage::GetPropText(const char* name, CString* text) const
{
    VARIANT v;
    if (!ReadProperty(name, VT_BSTR, &v))
        return FALSE;
    *text = AnsiText(V_BSTR(&v), static_cast<int>(SysStringLen(V_BSTR(&v))));
    VariantClear(&v);
    return TRUE;
}

// Queues a deep copy for the next Apply; the caller keeps its own value. The dirty flag is not
// touched here.
void COlePropertyPage::SetPropValue(const char* name, const VARIANT& value)
{
    auto it = m_changed.find(name);
    // The map stores plain VARIANT structures, so overwriting an entry would leak the string or
    // object it holds.
    if (it != m_changed.end())
        VariantClear(&it->second);
    VARIANT copy;
    VariantInit(&copy);
    VariantCopy(&copy, const_cast<VARIANT*>(&value));
    m_changed[name] = copy;
}

// Exactly one of number and text is given, and it selects both the type requested and the member
// filled.
void COlePropertyPage::Bind(CDataExchange* pDX, const char* property, int* number, CString* text)
{
    // The member may not have its value from the control yet, so only its address is kept. It has
    // to stay valid until RecordBindings has run.
    if (pDX->m_bSaveAndValidate) {
        m_bindings.push_back({property, number ? kindInt : kindText, number, text});
        return;
    }
    VARIANT v;
    if (!ReadProperty(property, number ? VT_I4 : VT_BSTR, &v))
        return;  // the member keeps its value
    if (number) {
        *number = V_I4(&v);
        // Numbers and texts are both remembered as text, so RecordBindings can compare either kind
        // with one test.
        m_loaded[property] = std::to_wstring(*number);
    } else {
        std::wstring wide(V_BSTR(&v), SysStringLen(V_BSTR(&v)));
        *text = AnsiText(wide.c_str(), static_cast<int>(wide.size()));
        m_loaded[property] = wide;
    }
    VariantClear(&v);
}

// Compares each bound member with the value last loaded or applied and queues only the
// differences.
void COlePropertyPage::RecordBindings()
{
    for (const Binding& b : m_bindings) {
        std::wstring now = b.kind == kindInt ? std::to_wstring(*b.number) : WideText(b.text->GetString());
        auto loaded = m_loaded.find(b.property);
        // A property that could not be read has no remembered value, so its member is always
        // queued.
        if (loaded != m_loaded.end() && loaded->second == now) {
            // Back to what the objects hold: nothing to send.
            auto it = m_changed.find(b.property);
            // If 3 was loaded, 5 was saved and the user then returns to 3, the waiting 5 is
            // removed, so Apply does not send it.
            if (it != m_changed.end()) {
                VariantClear(&it->second);
                m_changed.erase(it);
            }
            continue;
        }
        VARIANT v;
        VariantInit(&v);
        if (b.kind == kindInt) {
            V_VT(&v) = VT_I4;
            V_I4(&v) = *b.number;
        } else {
            V_VT(&v) = VT_BSTR;
            V_BSTR(&v) = SysAllocStringLen(now.c_str(), static_cast<UINT>(now.size()));
        }
        SetPropValue(b.property.c_str(), v);
        // SetPropValue has made its own copy, so the local string is freed right after.
        VariantClear(&v);
    }
}

void COlePropertyPage::DDP_Check(CDataExchange* pDX, int, int& member, const char* property)
{
    Bind(pDX, property, &member, nullptr);
    if (!pDX->m_bSaveAndValidate && member != 0) {
        member = 1;  // a TRUE of -1 checks the box
        // The remembered text must follow the change from -1 to 1. If it stayed "-1", an untouched
        // box would compare as "1" against "-1" and be sent as an edit.
        auto loaded = m_loaded.find(property);
        if (loaded != m_loaded.end())
            loaded->second = L"1";
    }
}

// The control id is not used: only the property and the member are linked here. On a load the
// member is filled by this call, so the exchange that passes it to the control has to come later
// in DoDataExchange.
void COlePropertyPage::DDP_Radio(CDataExchange* pDX, int, int& member, const char* property)
{
    Bind(pDX, property, &member, nullptr);
}

void COlePropertyPage::DDP_CBIndex(CDataExchange* pDX, int, int& member, const char* property)
{
    Bind(pDX, property, &member, nullptr);
}

void COlePropertyPage::DDP_Text(CDataExchange* pDX, int, int& member, const char* property)
{
    Bind(pDX, property, &member, nullptr);
}

void COlePropertyPage::DDP_Text(CDataExchange* pDX, int, CString& member, const char* property)
{
    Bind(pDX, property, nullptr, &member);
}

// ---------------------------------------------------------------- dialog

const DLGTEMPLATE* COlePropertyPage::FindTemplate() const
{
    HINSTANCE module = COleControlModule::GetInstance();
    // The frame's locale picks the language; the layer's order is the fallback.
    LCID lcid = LOCALE_USER_DEFAULT;
    if (m_site)
        m_site->GetLocaleID(&lcid);
    LANGID language = LANGIDFROMLCID(lcid);
    // Without a site the locale is still LOCALE_USER_DEFAULT, whose language part is a placeholder
    // and not a real language, so the user's interface language takes its place.
    if (language == LANG_USER_DEFAULT || language == 0)
        language = GetUserDefaultUILanguage();
    // Only the primary language counts: Austrian German (0x0C07) looks for the dialog under
    // 0x0407.
    HRSRC found = FindResourceExA(module, MAKEINTRESOURCEA(5) /* RT_DIALOG */, MAKEINTRESOURCEA(m_idDialog),
                                  MAKELANGID(PRIMARYLANGID(language), SUBLANG_DEFAULT));
    if (!found && PRIMARYLANGID(language) == LANG_ENGLISH)
        found = FindResourceExA(module, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(m_idDialog),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (found) {
        // Resource memory belongs to the module and stays valid while it is loaded, so nobody
        // frees the template.
        HGLOBAL loaded = LoadResource(module, found);
        if (loaded)
            return static_cast<const DLGTEMPLATE*>(LockResource(loaded));
    }
    return FindDialogTemplate(m_idDialog, module);
}

INT_PTR CALLBACK COlePropertyPage::DialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    try {
        // Activate passes the page as the creation parameter. Messages that arrive before
        // WM_INITDIALOG find no page stored and get the default handling. Exceptions stop here
        // because they must not pass through the system's window code.
        if (msg == WM_INITDIALOG) {
            SetWindowLongPtrA(dlg, DWLP_USER, lp);
            return TRUE;
        }
        auto* self = reinterpret_cast<COlePropertyPage*>(GetWindowLongPtrA(dlg, DWLP_USER));
        if (self && msg == WM_COMMAND)
            return self->OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
    } catch (...) {
    }
    return FALSE;
}

// ---------------------------------------------------------------- IUnknown

STDMETHODIMP COlePropertyPage::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IPropertyPage2 derives from IPropertyPage, so one pointer serves all three interfaces.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyPage) ||
        IsEqualIID(riid, IID_IPropertyPage2)) {
        *ppv = static_cast<IPropertyPage2*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) COlePropertyPage::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

STDMETHODIMP_(ULONG) COlePropertyPage::Release()
{
    LONG n = InterlockedDecrement(&m_refs);
    if (n == 0) {
        // The destructor releases the site and the objects, which may briefly take and drop a
        // reference to this page. Starting again from 1 keeps such a pair from reaching 0 and
        // deleting it twice.
        m_refs = 1;
        try {
            delete this;
        } catch (...) {
        }
        return 0;
    }
    return static_cast<ULONG>(n);
}

// ---------------------------------------------------------------- IPropertyPage

STDMETHODIMP COlePropertyPage::SetPageSite(IPropertyPageSite* site)
{
    // The new site is referenced before the old one is released, so passing the same site again
    // cannot destroy it. Null just drops the current site.
    if (site)
        site->AddRef();
    if (m_site)
        m_site->Release();
    m_site = site;
    return S_OK;
}

STDMETHODIMP COlePropertyPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
    try {
        // A page that is already active keeps its window; the new parent and rectangle are
        // ignored.
        if (m_hDlg)
            return S_OK;
        const DLGTEMPLATE* tmpl = FindTemplate();
        if (!tmpl)
            return E_FAIL;
        HWND dlg = CreateDialogIndirectParamA(COleControlModule::GetInstance(), tmpl, parent, DialogProc,
                                              reinterpret_cast<LPARAM>(this));
        if (!dlg)
            return E_FAIL;
        // The handle must be set before the steps below, since UpdateData does nothing without it.
        // OnInitDialog comes before the load, so controls such as lists can be filled before
        // values are selected in them.
        m_hDlg = dlg;
        m_dialog.Attach(dlg);
        if (rect)
            MoveWindow(dlg, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, FALSE);
        OnInitDialog();
        UpdateData(FALSE);
        // Whatever the set-up changed is not a user's edit, so the page starts clean.
        m_dirty = FALSE;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COlePropertyPage::Deactivate()
{
    try {
        if (m_hDlg) {
            // The members are cleared before the window is destroyed, so code reached from
            // DestroyWindow already sees an inactive page. Edits not yet saved are not read back.
            HWND dlg = m_hDlg;
            m_dialog.Detach();
            m_hDlg = nullptr;
            DestroyWindow(dlg);
        }
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COlePropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    try {
        info->cb = sizeof *info;
        CString caption;
        char buffer[256] = {};
        if (LoadStringA(COleControlModule::GetInstance(), m_idCaption, buffer, sizeof buffer) > 0)
            caption = buffer;
        std::wstring wide = WideText(caption.GetString());
        // The caller frees the title with CoTaskMemFree, so it must come from this allocator. The
        // extra character is the terminator: "Font" takes 10 bytes.
        info->pszTitle = static_cast<LPOLESTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(wchar_t)));
        if (info->pszTitle)
            memcpy(info->pszTitle, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        // The dialog's size in pixels, from its template's dialog units.
        info->size.cx = 250;
        info->size.cy = 150;
        // 250 by 150 stands when no template is found.
        if (const DLGTEMPLATE* tmpl = FindTemplate()) {
            const WORD* words = reinterpret_cast<const WORD*>(tmpl);
            // An extended template starts with version 1 and the signature 0xFFFF, and its layout
            // differs: width and height are the 12th and 13th words.
            bool extended = words[0] == 1 && words[1] == 0xFFFF;
            short cx = extended ? static_cast<short>(words[11]) : tmpl->cx;
            short cy = extended ? static_cast<short>(words[12]) : tmpl->cy;
            LONG units = GetDialogBaseUnits();
            // A dialog unit is a quarter of the base width and an eighth of the base height. With
            // base units of 8 by 16, a dialog of 200 by 100 units becomes 400 by 200 pixels.
            info->size.cx = MulDiv(cx, LOWORD(units), 4);
            info->size.cy = MulDiv(cy, HIWORD(units), 8);
        }
        info->pszDocString = nullptr;
        info->pszHelpFile = nullptr;
        info->dwHelpContext = 0;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COlePropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    try {
        for (IDispatch* d : m_objects)
            d->Release();
        m_objects.clear();
        // The remembered values describe the old objects and would hide real differences from the
        // new ones.
        m_loaded.clear();
        // Objects without IDispatch are skipped. The reference from QueryInterface is kept by the
        // list until the next SetObjects. A null array gives an empty list, as the destructor uses
        // it.
        for (ULONG i = 0; objects && i < count; ++i) {
            IDispatch* d = nullptr;
            if (objects[i] &&
                SUCCEEDED(objects[i]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d))))
                m_objects.push_back(d);
        }
        // A visible page shows the new objects at once; otherwise Activate does the loading.
        if (m_hDlg)
            UpdateData(FALSE);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COlePropertyPage::Show(UINT cmdShow)
{
    if (m_hDlg)
        ShowWindow(m_hDlg, static_cast<int>(cmdShow));
    return S_OK;
}

STDMETHODIMP COlePropertyPage::Move(LPCRECT rect)
{
    if (!rect)
        return E_POINTER;
    if (m_hDlg)
        MoveWindow(m_hDlg, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}

// S_FALSE is also a success code, so callers have to compare with S_OK and not use SUCCEEDED.
STDMETHODIMP COlePropertyPage::IsPageDirty() { return m_dirty ? S_OK : S_FALSE; }

STDMETHODIMP COlePropertyPage::Apply()
{
    try {
        // Refused input ends the call before anything is sent, and the page stays dirty. Without a
        // dialog, values queued through SetPropValue are still sent.
        if (m_hDlg && !UpdateData(TRUE))
            return E_FAIL;
        for (auto& entry : m_changed) {
            for (IDispatch* object : m_objects) {
                DISPID id = FindMember(object, entry.first.c_str());
                // With several objects selected, those lacking the property are passed over and
                // the others still receive it.
                if (id == DISPID_UNKNOWN)
                    continue;
                // Automation marks the new value of a put by naming it DISPID_PROPERTYPUT.
                DISPID named = DISPID_PROPERTYPUT;
                DISPPARAMS params = {&entry.second, &named, 1, 1};
                object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                               nullptr, nullptr);
            }
            VARIANT text;
            VariantInit(&text);
            // The value sent becomes the new basis for comparison, as text: a VT_I4 of 5 is kept
            // as "5", the form RecordBindings builds.
            if (SUCCEEDED(VariantChangeType(&text, &entry.second, 0, VT_BSTR)))
                m_loaded[entry.first] = std::wstring(V_BSTR(&text), SysStringLen(V_BSTR(&text)));
            VariantClear(&text);
            VariantClear(&entry.second);
        }
        // Clearing the map frees no VARIANT contents; the loop has already done that for each
        // entry.
        m_changed.clear();
        m_dirty = FALSE;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COlePropertyPage::Help(LPCOLESTR) { return E_NOTIMPL; }

STDMETHODIMP COlePropertyPage::TranslateAccelerator(MSG* msg)
{
    if (!msg || !m_hDlg)
        return S_FALSE;
    // S_OK tells the frame that the dialog used the key, for example Tab to move the focus;
    // S_FALSE leaves it to the frame.
    return IsDialogMessageA(m_hDlg, msg) ? S_OK : S_FALSE;
}

STDMETHODIMP COlePropertyPage::EditProperty(DISPID) { return E_NOTIMPL; }
