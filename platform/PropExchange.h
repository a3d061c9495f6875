// PropExchange.h: property exchange of a control's persistent state in the binary stream
// form: values follow each other without names, little-endian, with fixed widths (long and
// unsigned long 4 bytes, short 2, BOOL 1). One exchange either loads or saves; a control's
// DoPropExchange runs the same calls in both directions. On loading, a value the stream no
// longer holds takes its default and the exchange is marked short, so an older or shorter
// state loads with defaults for what it lacks.
#pragma once

#include <windows.h>
#include <objidl.h>

class CPropExchange
{
public:
    // Exchanges with stream (not owned) in the given direction.
    CPropExchange(IStream* stream, bool loading) : m_stream(stream), m_loading(loading) {}
    CPropExchange(const CPropExchange&) = delete;
    CPropExchange& operator=(const CPropExchange&) = delete;

    // Whether this exchange loads (TRUE) or saves (FALSE).
    BOOL IsLoading() const { return m_loading ? TRUE : FALSE; }
    // The version exchanged by ExchangeVersion (the loaded one when loading).
    DWORD GetVersion() const { return m_version; }
    // Exchanges the state's version first of all: saving writes current, loading reads the
    // stored one (current when the stream is empty). FALSE when the stream failed.
    BOOL ExchangeVersion(DWORD current);
    // Whether a read came short or a write failed during this exchange.
    bool IsShort() const { return m_short; }

    // Reads exactly size bytes; FALSE (and marks the exchange short) when they are not there.
    bool Read(void* data, ULONG size);
    // Writes size bytes; FALSE (and marks the exchange short) when the stream refuses them.
    bool Write(const void* data, ULONG size);

private:
    IStream* m_stream;
    bool m_loading;
    bool m_short = false;
    DWORD m_version = 0;
};

// Each PX_ function saves the value or loads it (the default when it is missing). The name
// is the value's key in named forms; the stream form ignores it. FALSE when the value was
// missing on loading or could not be written.
BOOL PX_Long(CPropExchange* px, const char* name, long& value, long defaultValue);
BOOL PX_ULong(CPropExchange* px, const char* name, unsigned long& value, unsigned long defaultValue);
BOOL PX_Short(CPropExchange* px, const char* name, short& value, short defaultValue);
BOOL PX_Bool(CPropExchange* px, const char* name, BOOL& value, BOOL defaultValue);
