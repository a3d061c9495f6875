// Table-driven automation calls.
#include "OleDispatch.h"

#include <cwchar>
#include <cwctype>

namespace {

// The count stops at the first VT_EMPTY or at kMaxArgs, so an entry that fills all eight slots
// needs no terminator. VT_I4, VT_BSTR, VT_EMPTY counts as 2.
int DeclaredCount(const DispEntry& e)
{
    int n = 0;
    while (n < CDispCall::kMaxArgs && e.params[n] != VT_EMPTY)
        ++n;
    return n;
}

// Both strings must end together, so "Back" does not match "BackColor". The unsigned char cast
// keeps characters above 127 from reaching towlower as negative values.
bool SameNameNoCase(const char* a, const wchar_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::towlower(static_cast<unsigned char>(*a)) != std::towlower(*b))
            return false;
    return *a == 0 && *b == 0;
}

// Converts one argument to the declared type; a by-reference declaration needs the
// caller's own variable of that type, so the callee writes straight into it.
HRESULT ConvertArgument(VARIANT& out, VARIANTARG& in, VARTYPE declared)
{
    if (declared & VT_BYREF) {
        VARIANTARG* source = &in;
        // Script callers often pass a variable as a reference to a VARIANT. One such level is
        // unwrapped, and the inner variant must then hold exactly the declared by-reference type.
        if (in.vt == (VT_BYREF | VT_VARIANT) && in.pvarVal)
            source = in.pvarVal;
        if (source->vt != declared || !source->byref)
            return DISP_E_TYPEMISMATCH;
        out.vt = declared;
        out.byref = source->byref;
        return S_OK;
    }
    // Colours and handles come as unsigned 32-bit values: their bits are the value.
    if (declared == VT_I4 && (in.vt == VT_UI4 || in.vt == VT_UINT || in.vt == VT_INT)) {
        // VariantChangeType would refuse an unsigned 0x80000005 as an overflow; copying the bits
        // gives -2147483643, which the handler reads back as the same colour.
        out.vt = VT_I4;
        out.lVal = in.lVal;
        return S_OK;
    }
    VARIANT converted;
    VariantInit(&converted);
    HRESULT hr = VariantChangeType(&converted, &in, 0, declared);
    if (FAILED(hr))
        return DISP_E_TYPEMISMATCH;
    out = converted;  // the call frees what it owns (strings, objects)
    return S_OK;
}

}  // namespace

CDispCall::~CDispCall()
{
    // By-reference arguments point into the caller's variables and are left alone. Unused slots
    // are zero, which is VT_EMPTY, so clearing them does nothing.
    for (VARIANT& arg : m_args)
        if (!(arg.vt & VT_BYREF))
            VariantClear(&arg);
    VariantClear(&m_result);
}

void CDispCall::ReturnString(const char* text)
{
    VariantClear(&m_result);
    if (!text)
        text = "";
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    // n includes the terminator, for which SysAllocStringLen adds its own room: "abc" gives n = 4
    // and a string of 3 characters.
    BSTR value = SysAllocStringLen(nullptr, n > 0 ? static_cast<UINT>(n - 1) : 0);
    if (value && n > 1)
        MultiByteToWideChar(CP_ACP, 0, text, -1, value, n);
    m_result.vt = VT_BSTR;
    m_result.bstrVal = value;
}

const DispEntry* COleDispatchTable::Find(DISPID id) const
{
    for (int i = 0; i < m_count; ++i) {
        const DispEntry& e = m_entries[i];
        // An entry with a fixed DISPID still takes up its position, so the third entry answers to
        // 3 whatever the first two use. Inserting an entry shifts the positional ids after it.
        // FindName must follow the same rule.
        DISPID entryId = e.fixedId ? e.fixedId : static_cast<DISPID>(i + 1);
        if (entryId == id)
            return &e;
    }
    return nullptr;
}

DISPID COleDispatchTable::FindName(const wchar_t* name) const
{
    if (!name)
        return DISPID_UNKNOWN;
    for (int i = 0; i < m_count; ++i)
        if (SameNameNoCase(m_entries[i].name, name))
            return m_entries[i].fixedId ? m_entries[i].fixedId : static_cast<DISPID>(i + 1);
    return DISPID_UNKNOWN;
}

HRESULT COleDispatchTable::Invoke(COleControl& control, DISPID id, WORD flags, DISPPARAMS* params,
                                  VARIANT* result, UINT* argErr) const
{
    try {
        const DispEntry* e = Find(id);
        if (!e)
            return DISP_E_MEMBERNOTFOUND;
        DISPPARAMS empty = {nullptr, nullptr, 0, 0};
        if (!params)
            params = &empty;
        CDispCall call;
        const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
        if (e->isProperty && put) {
            if (!e->put)
                return DISP_E_MEMBERNOTFOUND;
            // A put carries its value as a named argument, so this branch must come before the
            // test that refuses named arguments.
            if (params->cArgs != 1)
                return DISP_E_BADPARAMCOUNT;
            if (FAILED(ConvertArgument(call.m_args[0], params->rgvarg[0], e->type))) {
                if (argErr)
                    *argErr = 0;
                return DISP_E_TYPEMISMATCH;
            }
            call.m_count = 1;
            e->put(control, call);
            return S_OK;
        }
        if (e->isProperty && !(flags & DISPATCH_PROPERTYGET))
            return DISP_E_MEMBERNOTFOUND;
        if (!e->isProperty && !(flags & DISPATCH_METHOD))
            return DISP_E_MEMBERNOTFOUND;
        const int count = e->isProperty ? 0 : DeclaredCount(*e);
        if (params->cNamedArgs != 0)
            return DISP_E_NONAMEDARGS;
        if (static_cast<int>(params->cArgs) != count)
            return DISP_E_BADPARAMCOUNT;
        // With three arguments, declared argument 0 is read from rgvarg[2]. argErr reports the
        // index in the caller's reversed array, not the declared one.
        for (int i = 0; i < count; ++i) {
            // Arguments arrive last first.
            VARIANTARG& in = params->rgvarg[count - 1 - i];
            if (FAILED(ConvertArgument(call.m_args[i], in, e->params[i]))) {
                if (argErr)
                    *argErr = static_cast<UINT>(count - 1 - i);
                return DISP_E_TYPEMISMATCH;
            }
        }
        call.m_count = count;
        e->get(control, call);
        if (result) {
            VariantInit(result);
            if (e->type != VT_EMPTY) {
                *result = call.m_result;
                // The assignment copied only the bits, so the source is emptied here; otherwise
                // the destructor would free the caller's string or object.
                VariantInit(&call.m_result);  // the caller owns it now
            }
        }
        return S_OK;
    } catch (...) {
        return DISP_E_EXCEPTION;
    }
}
