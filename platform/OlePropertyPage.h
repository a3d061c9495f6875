// OlePropertyPage.h: COlePropertyPage, the base of a control's property page: a COM object
// (IPropertyPage2) that shows a dialog resource as a child of the property frame and moves
// values between the dialog's controls, its own members and the properties of the objects
// being edited. A derived page writes DoDataExchange with the DDX_ functions of the layer
// and, before each, a DDP_ call that binds the member to a property: loading reads the
// property from the first object, saving records the member when it differs from what
// was loaded; Apply sends the recorded properties to every object. Every COM method and
// the dialog procedure catch all C++ exceptions.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <map>
#include <string>
#include <vector>

#include "DataExchange.h"
#include "String.h"
#include "Wnd.h"

class COlePropertyPage : public IPropertyPage2
{
public:
    // A page on dialog idDialog with the caption string idCaption of the module.
    COlePropertyPage(UINT idDialog, UINT idCaption);
    virtual ~COlePropertyPage();
    COlePropertyPage(const COlePropertyPage&) = delete;
    COlePropertyPage& operator=(const COlePropertyPage&) = delete;

    // ---- what a page supplies ----
    // Exchanges the dialog's controls with the members (and, through DDP_, the properties).
    virtual void DoDataExchange(CDataExchange* pDX) = 0;
    // A command from a control of the page; the base marks the page dirty on clicks, edits
    // and selections. Returns TRUE when handled.
    virtual BOOL OnCommand(WORD id, WORD code, HWND control);
    // After the dialog is created, before the controls are loaded (fill lists here); the
    // base does nothing.
    virtual void OnInitDialog() {}

    // ---- services ----
    // The page's dialog window (null while inactive).
    HWND GetHwnd() const { return m_hDlg; }
    // The dialog as a layer window (for the DDX_ functions).
    CWnd* GetDialog() { return &m_dialog; }
    // Runs the exchange: saving (controls -> members -> recorded properties) or loading.
    // FALSE when a value did not validate.
    BOOL UpdateData(BOOL saving);
    // Marks the page changed (tells the frame); FALSE clears the mark.
    void SetModifiedFlag(BOOL modified = TRUE);
    // Whether the page holds changes not yet applied.
    BOOL IsModified() const { return m_dirty; }
    // Reads property name of the first object as text; FALSE when there is none or it
    // cannot be read or converted.
    BOOL GetPropText(const char* name, CString* text) const;
    // Records value for property name, sent to every object by Apply.
    void SetPropValue(const char* name, const VARIANT& value);
    // The number of objects being edited.
    int GetObjectCount() const { return static_cast<int>(m_objects.size()); }

    // DDP_ functions: call before the matching DDX_ function for the same member.
    void DDP_Check(CDataExchange* pDX, int id, int& member, const char* property);
    void DDP_Radio(CDataExchange* pDX, int id, int& member, const char* property);
    void DDP_CBIndex(CDataExchange* pDX, int id, int& member, const char* property);
    void DDP_Text(CDataExchange* pDX, int id, int& member, const char* property);
    void DDP_Text(CDataExchange* pDX, int id, CString& member, const char* property);

    // ---- IUnknown ----
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // ---- IPropertyPage / IPropertyPage2 ----
    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT cmdShow) override;
    STDMETHODIMP Move(LPCRECT rect) override;
    STDMETHODIMP IsPageDirty() override;
    STDMETHODIMP Apply() override;
    STDMETHODIMP Help(LPCOLESTR helpDir) override;
    STDMETHODIMP TranslateAccelerator(MSG* msg) override;
    STDMETHODIMP EditProperty(DISPID id) override;

private:
    enum Kind { kindInt, kindText };
    struct Binding {
        std::string property;
        Kind kind;
        int* number;
        CString* text;
    };
    const DLGTEMPLATE* FindTemplate() const;
    bool ReadProperty(const char* name, VARTYPE type, VARIANT* value) const;
    void Bind(CDataExchange* pDX, const char* property, int* number, CString* text);
    void RecordBindings();
    static INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

    LONG m_refs = 1;
    UINT m_idDialog;
    UINT m_idCaption;
    HWND m_hDlg = nullptr;
    CWnd m_dialog;
    IPropertyPageSite* m_site = nullptr;
    std::vector<IDispatch*> m_objects;
    std::vector<Binding> m_bindings;               // of the saving exchange under way
    std::map<std::string, std::wstring> m_loaded;  // property -> text when loaded
    std::map<std::string, VARIANT> m_changed;      // property -> value to apply
    BOOL m_dirty = FALSE;
    bool m_loading = false;  // the controls are being filled: no dirty marks
};
