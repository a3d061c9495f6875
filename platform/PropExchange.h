// PropExchange.h: property exchange of a control's persistent state, in two forms. The
// binary stream form: values follow each other without names, little-endian, with fixed
// widths (long and unsigned long 4 bytes, short 2, BOOL 1; a string is a 32-bit byte count
// and that many bytes of ANSI text). The property bag form: each value under its name.
// One exchange either loads or saves; a control's DoPropExchange runs the same calls in
// both directions. On loading, a value that cannot be read takes its default: in a stream
// the exchange is then marked short and every later value takes its default too (the
// stream's order is lost), in a bag only that value does. Nothing is read past a stream's end.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <ocidl.h>

#include "String.h"

class CPropExchange
{
public:
    // Exchanges with stream (not owned) in the given direction.
    CPropExchange(IStream* stream, bool loading) : m_stream(stream), m_loading(loading) {}
    // Exchanges with a property bag (not owned) in the given direction.
    CPropExchange(IPropertyBag* bag, bool loading) : m_bag(bag), m_loading(loading) {}
    CPropExchange(const CPropExchange&) = delete;
    CPropExchange& operator=(const CPropExchange&) = delete;

    // Whether this exchange loads (TRUE) or saves (FALSE).
    BOOL IsLoading() const { return m_loading ? TRUE : FALSE; }
    // Whether the values are named (a property bag) rather than in stream order.
    bool IsNamed() const { return m_bag != nullptr; }
    // The version exchanged by ExchangeVersion (the loaded one when loading).
    DWORD GetVersion() const { return m_version; }
    // Exchanges the state's version first of all ("_Version" in a bag): saving writes
    // current, loading reads the stored one (current when there is none). FALSE on failure.
    BOOL ExchangeVersion(DWORD current);
    // Whether a read came short or a write failed during this exchange.
    bool IsShort() const { return m_short; }
    // Makes every later load give its default (a state whose layout is unknown).
    void MarkShort() { m_short = true; }

    // Stream form: reads exactly size bytes; FALSE (and marks the exchange short) when they
    // are not there.
    bool Read(void* data, ULONG size);
    // Stream form: writes size bytes; FALSE (and marks the exchange short) when refused.
    bool Write(const void* data, ULONG size);
    // Stream form: bytes left after the read position; all ones when it cannot be told.
    ULONGLONG Remaining() const;
    // Bag form: reads name converted to type into value (cleared first); FALSE when missing
    // or not convertible (the caller then uses its default).
    bool ReadNamed(const char* name, VARTYPE type, VARIANT* value);
    // Bag form: writes value under name; FALSE (and marks the exchange short) when refused.
    bool WriteNamed(const char* name, VARIANT* value);

private:
    IStream* m_stream = nullptr;
    IPropertyBag* m_bag = nullptr;
    bool m_loading;
    bool m_short = false;
    DWORD m_version = 0;
};

// The longest string a stream may hold (bytes); a longer count is refused as damage.
constexpr DWORD kPropStringLimit = 0x10000;

// Each PX_ function saves the value or loads it (the default when it cannot be read). The
// name is the value's key in a bag; the stream form ignores it. FALSE when the value was
// missing on loading or could not be written.
BOOL PX_Long(CPropExchange* px, const char* name, long& value, long defaultValue);
BOOL PX_ULong(CPropExchange* px, const char* name, unsigned long& value, unsigned long defaultValue);
BOOL PX_Short(CPropExchange* px, const char* name, short& value, short defaultValue);
BOOL PX_Bool(CPropExchange* px, const char* name, BOOL& value, BOOL defaultValue);
// A string: in a stream its byte count and bytes; a count beyond kPropStringLimit or the
// stream's end is damage (default, exchange short).
BOOL PX_String(CPropExchange* px, const char* name, CString& value, const CString& defaultValue);
