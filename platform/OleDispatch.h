// OleDispatch.h: automation dispatch from a table. Each entry is a property or a method;
// an entry without its own DISPID answers to its position in the table (first entry 1),
// entries with a fixed DISPID (the stock members) answer to that. The invoker converts
// the caller's arguments into the entry's declared types, hands them to the entry's
// handler and converts the result; a DISPID missing from the table is an unknown member.
#pragma once

#include <windows.h>
#include <oleauto.h>

class COleControl;

// The arguments and the result of one call, already converted to the declared types.
class CDispCall
{
public:
    // Most arguments an entry can declare.
    static const int kMaxArgs = 8;
    CDispCall() = default;
    // Frees the converted arguments and a result not handed to the caller.
    ~CDispCall();
    CDispCall(const CDispCall&) = delete;
    CDispCall& operator=(const CDispCall&) = delete;
    // Number of arguments of the call (the entry's declared count).
    int GetCount() const { return m_count; }
    // Argument i as a 16-bit integer (declared VT_I2).
    short I2(int i) const { return m_args[i].iVal; }
    // Argument i as a 32-bit integer (declared VT_I4).
    long I4(int i) const { return m_args[i].lVal; }
    // Argument i as a BOOL (declared VT_BOOL): TRUE or FALSE.
    BOOL Bool(int i) const { return m_args[i].boolVal != VARIANT_FALSE; }
    // Argument i as the caller's 16-bit variable (declared VT_BYREF | VT_I2); never null.
    short* PI2(int i) const { return m_args[i].piVal; }
    // Argument i as the caller's 32-bit variable (declared VT_BYREF | VT_I4); never null.
    long* PI4(int i) const { return m_args[i].plVal; }
    // Argument i as a string (declared VT_BSTR); never null (an empty text for none).
    const wchar_t* Str(int i) const { return m_args[i].bstrVal ? m_args[i].bstrVal : L""; }
    // Argument i as an object (declared VT_DISPATCH); may be null.
    IDispatch* Dispatch(int i) const { return m_args[i].pdispVal; }
    // Sets a string result from ANSI text (converted with the ANSI code page).
    void ReturnString(const char* text);
    // Sets an object result; the call takes over the reference given.
    void ReturnDispatch(IDispatch* object)
    {
        VariantClear(&m_result);
        m_result.vt = VT_DISPATCH;
        m_result.pdispVal = object;
    }
    // Sets a 16-bit result.
    void ReturnI2(short v)
    {
        m_result.vt = VT_I2;
        m_result.iVal = v;
    }
    // Sets a 32-bit result.
    void ReturnI4(long v)
    {
        m_result.vt = VT_I4;
        m_result.lVal = v;
    }
    // Sets a BOOL result (VARIANT_TRUE or VARIANT_FALSE).
    void ReturnBool(BOOL v)
    {
        m_result.vt = VT_BOOL;
        m_result.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    }

private:
    friend class COleDispatchTable;
    VARIANT m_args[kMaxArgs] = {};
    int m_count = 0;
    VARIANT m_result = {};
};

// One member of a dispatch table.
struct DispEntry {
    typedef void (*Handler)(COleControl& control, CDispCall& call);
    const char* name;                     // name answered by GetIDsOfNames
    DISPID fixedId;                       // 0: the position in the table; else this DISPID (stock members)
    bool isProperty;                      // property (get and put) or method (get = the call)
    VARTYPE type;                         // property type or method result; VT_EMPTY for no result
    VARTYPE params[CDispCall::kMaxArgs];  // declared parameter types, VT_EMPTY ends the list
    Handler get;                          // property read or the method itself
    Handler put;                          // property write: the value is argument 0; null = read-only
};

// The dispatch behaviour over a table of entries.
class COleDispatchTable
{
public:
    // Wraps count entries of a static table (not copied).
    COleDispatchTable(const DispEntry* entries, int count) : m_entries(entries), m_count(count) {}
    // The entry answering to id, or null for an unknown member.
    const DispEntry* Find(DISPID id) const;
    // DISPID of the entry with this name (case-insensitive), or DISPID_UNKNOWN.
    DISPID FindName(const wchar_t* name) const;
    // Performs a call on control; DISP_E_MEMBERNOTFOUND for an unknown member,
    // DISP_E_BADPARAMCOUNT / DISP_E_TYPEMISMATCH (with argErr set) for bad arguments,
    // DISP_E_EXCEPTION when the handler throws. Catches everything.
    HRESULT Invoke(COleControl& control, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                   UINT* argErr) const;

private:
    const DispEntry* m_entries;
    int m_count;
};
