// OleControlSite.h: the editor side of hosting registered controls. A form whose dialog
// template names a control by its class identifier gets that control created through COM
// (it must be registered), loaded from the template's initial data, activated in place in
// the item's rectangle under the item's id, and connected to an event sink that hands the
// control's events to the form's event-sink table. Calls into a hosted control go by
// DISPID through CWnd::InvokeHelper / SetProperty / GetProperty on any window object that
// owns (or subclasses) the control's window.
#pragma once

#include "platform/Platform.h"

#include <windows.h>
#include <oleauto.h>

#include <vector>

class CWnd;

// Parameter codes of InvokeHelper's parameter string (one byte each, closed by a zero):
// a variant type, with 0x40 added for an argument passed by reference.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_BOOL "\x0B"
#define VTS_UI4 "\x13"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_NONE ""

// An automation call to a hosted control failed; m_sc is the failure code.
class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(HRESULT sc) : m_sc(sc) {}
    // Writes a short report with the failure code into buffer; TRUE.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const override;
    HRESULT m_sc;
};
// Throws a new COleException with sc.
[[noreturn]] void AfxThrowOleException(HRESULT sc);

// The arguments of one event as the event-sink table declared them.
class COleEventCall
{
public:
    // Number of arguments received.
    int GetCount() const { return (int)m_args.size(); }
    // Argument i as a 16-bit integer (declared VT_I2).
    short I2(int i) const { return m_args[i].iVal; }
    // Argument i as a 32-bit integer (declared VT_I4).
    long I4(int i) const { return m_args[i].lVal; }
    // Argument i as a BOOL (declared VT_BOOL).
    BOOL Bool(int i) const { return m_args[i].boolVal != VARIANT_FALSE; }
    // Argument i as the firer's 16-bit variable (declared VT_BYREF | VT_I2); never null.
    short* PI2(int i) const { return m_args[i].piVal; }
    // Argument i as the firer's 32-bit variable (declared VT_BYREF | VT_I4); never null.
    long* PI4(int i) const { return m_args[i].plVal; }
    // The received arguments in declared order (converted to the declared types).
    std::vector<VARIANT> m_args;
};

class COleEventSinkOwner;

// One entry of an event-sink table: an event of the control with a dialog id, its declared
// parameter types (VT_EMPTY ends the list; VT_BYREF | type for by-reference arguments) and
// the handler, which answers TRUE when it handled the event.
struct OleEventSinkEntry {
    UINT ctrlId;
    DISPID dispid;
    VARTYPE params[8];
    BOOL (*handler)(COleEventSinkOwner* owner, COleEventCall& call);
};

// A window that hosts controls and wants their events: the sink of each hosted control
// looks the event up in this table (by control id and DISPID) and calls the handler. An
// event without an entry, or whose arguments do not convert to the declared types, is
// ignored.
class COleEventSinkOwner
{
public:
    virtual ~COleEventSinkOwner() = default;
    // The table and its length (nullptr / 0 for none).
    virtual const OleEventSinkEntry* GetEventSinkEntries(int* count) const = 0;
    // Runs the table entry for (ctrlId, dispid) with the event's arguments; FALSE when
    // there is none, the arguments do not fit, or the handler did not handle it.
    BOOL DispatchControlEvent(UINT ctrlId, DISPID dispid, DISPPARAMS* params);
};

// Creates the registered control clsid as child ctrlId of parent at rect (client pixels),
// after insertAfter in the z-order (nullptr: at the top). initData (size bytes, may be
// empty) is the control's initial data: a 32-bit format word (0: the rest is the control's
// stream) followed by the stream, loaded through IPersistStreamInit; without data the
// control starts new. The control is activated in place and its events go to parent's
// COleEventSinkOwner table. Returns the control's window; nullptr when the class is not
// registered, the data cannot be loaded or activation failed (nothing is left behind).
// The control is closed and released when parent's window is destroyed.
HWND CreateOleControl(CWnd* parent, REFCLSID clsid, UINT ctrlId, const RECT& rect, DWORD style,
                      const BYTE* initData, DWORD size, HWND insertAfter);
// The IDispatch of the control whose window is hWnd (no reference added); nullptr when
// hWnd is not a hosted control's window.
IDispatch* GetOleControlDispatch(HWND hWnd);

// One control item of a dialog template named by a class identifier.
struct OleControlTemplateItem {
    CLSID clsid;
    UINT id;
    RECT dialogUnits;  // left, top, right, bottom in dialog units
    DWORD style;
    int index;  // position among all items of the template
};
// Splits a dialog template (plain or extended) into a copy without its control items
// named "{clsid}" (copy receives the template bytes) and the list of those items. FALSE
// when the template is malformed (size bytes long); items empty when it names none.
BOOL SplitOleControlTemplate(const DLGTEMPLATE* dialogTemplate, DWORD size, std::vector<BYTE>& copy,
                             std::vector<OleControlTemplateItem>& items);
// The initial data of control ctrlId in the initialisation resource of template name
// (type 240 in the chosen language: records of WORD id, WORD kind, DWORD length and
// the bytes, closed by a zero id); nullptr (size 0) when there is none or it is malformed.
const BYTE* FindOleControlInitData(LPCTSTR templateName, UINT ctrlId, DWORD* size);
// Creates the controls items of a window made from the split template: each at its
// rectangle (dialog units mapped through parent), after the item before it in the
// template's order, with its initial data of templateName. FALSE when one could not be
// created (the ones made stay).
BOOL CreateTemplateOleControls(CWnd* parent, LPCTSTR templateName,
                               const std::vector<OleControlTemplateItem>& items);
