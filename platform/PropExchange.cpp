// Property exchange in the binary stream form.
#include "PropExchange.h"

namespace {

// Little-endian exchange of an unsigned value of width bytes.
template <class T>
BOOL ExchangeBytes(CPropExchange* px, T& value, T defaultValue, int width)
{
    unsigned char bytes[4] = {};
    if (px->IsLoading()) {
        if (px->IsShort() || !px->Read(bytes, static_cast<ULONG>(width))) {
            value = defaultValue;
            return FALSE;
        }
        unsigned long v = 0;
        for (int i = width - 1; i >= 0; --i)
            v = (v << 8) | bytes[i];
        value = static_cast<T>(v);
        return TRUE;
    }
    unsigned long v = static_cast<unsigned long>(value);
    for (int i = 0; i < width; ++i)
        bytes[i] = static_cast<unsigned char>(v >> (8 * i));
    return px->Write(bytes, static_cast<ULONG>(width)) ? TRUE : FALSE;
}

}  // namespace

bool CPropExchange::Read(void* data, ULONG size)
{
    ULONG got = 0;
    if (!m_stream || FAILED(m_stream->Read(data, size, &got)) || got != size) {
        m_short = true;
        return false;
    }
    return true;
}

bool CPropExchange::Write(const void* data, ULONG size)
{
    ULONG put = 0;
    if (!m_stream || FAILED(m_stream->Write(data, size, &put)) || put != size) {
        m_short = true;
        return false;
    }
    return true;
}

BOOL CPropExchange::ExchangeVersion(DWORD current)
{
    unsigned long v = current;
    BOOL ok = ExchangeBytes<unsigned long>(this, v, current, 4);
    m_version = static_cast<DWORD>(v);
    return ok;
}

BOOL PX_Long(CPropExchange* px, const char*, long& value, long defaultValue)
{
    unsigned long v = static_cast<unsigned long>(value);
    BOOL ok = ExchangeBytes<unsigned long>(px, v, static_cast<unsigned long>(defaultValue), 4);
    value = static_cast<long>(static_cast<int>(v));
    return ok;
}

BOOL PX_ULong(CPropExchange* px, const char*, unsigned long& value, unsigned long defaultValue)
{
    unsigned long v = value;
    BOOL ok = ExchangeBytes<unsigned long>(px, v, defaultValue, 4);
    value = v & 0xFFFFFFFFul;
    return ok;
}

BOOL PX_Short(CPropExchange* px, const char*, short& value, short defaultValue)
{
    unsigned short v = static_cast<unsigned short>(value);
    BOOL ok = ExchangeBytes<unsigned short>(px, v, static_cast<unsigned short>(defaultValue), 2);
    value = static_cast<short>(v);
    return ok;
}

BOOL PX_Bool(CPropExchange* px, const char*, BOOL& value, BOOL defaultValue)
{
    unsigned char v = value ? 1 : 0;
    BOOL ok = ExchangeBytes<unsigned char>(px, v, defaultValue ? 1 : 0, 1);
    value = v ? TRUE : FALSE;
    return ok;
}
