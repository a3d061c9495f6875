// Property exchange in the binary stream form and the property bag form.
#include "PropExchange.h"
#include "WideText.h"

#include <oleauto.h>

#include <string>
#include <vector>

namespace {

// Little-endian stream exchange of an unsigned value of width bytes.
template <class T>
BOOL ExchangeBytes(CPropExchange* px, T& value, T defaultValue, int width)
{
    // Holds the widest number exchanged, so width must not exceed 4.
    unsigned char bytes[4] = {};
    if (px->IsLoading()) {
        // Once the exchange has fallen short nothing more is read, and each later number takes its
        // default instead of bytes from the wrong position.
        if (px->IsShort() || !px->Read(bytes, static_cast<ULONG>(width))) {
            value = defaultValue;
            return FALSE;
        }
        unsigned long v = 0;
        // The lowest byte comes first in the stream, so the value is built from the last byte
        // down: 34 12 gives 0x12, then 0x1234.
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

// Bag exchange of a number of variant type type; value holds it as a long long.
BOOL ExchangeNamed(CPropExchange* px, const char* name, VARTYPE type, long long& value,
                   long long defaultValue)
{
    // Never cleared in this function: the number types handled here own no memory.
    VARIANT v;
    VariantInit(&v);
    if (px->IsLoading()) {
        // A property missing from the bag gives its default without marking the exchange short, so
        // the properties after it are still read by name. In the stream form a failed read ends
        // the reading of all that follow.
        if (px->IsShort() || !px->ReadNamed(name, type, &v)) {
            value = defaultValue;
            return FALSE;
        }
        // ReadNamed has already converted the variant to this type, so the member read matches
        // what it holds.
        switch (type) {
        case VT_I4: value = V_I4(&v); break;
        case VT_UI4: value = V_UI4(&v); break;
        case VT_I2: value = V_I2(&v); break;
        case VT_BOOL: value = V_BOOL(&v) ? 1 : 0; break;
        default: value = defaultValue; return FALSE;
        }
        return TRUE;
    }
    V_VT(&v) = type;
    switch (type) {
    case VT_I4: V_I4(&v) = static_cast<LONG>(value); break;
    case VT_UI4: V_UI4(&v) = static_cast<ULONG>(value); break;
    case VT_I2: V_I2(&v) = static_cast<SHORT>(value); break;
    case VT_BOOL: V_BOOL(&v) = value ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: return FALSE;
    }
    return px->WriteNamed(name, &v) ? TRUE : FALSE;
}

}  // namespace

bool CPropExchange::Read(void* data, ULONG size)
{
    // The count is compared as well as the result, because a stream may report success after
    // delivering fewer bytes than asked.
    ULONG got = 0;
    // A stream that says how much it holds is never asked for bytes past its end.
    if (!m_stream || Remaining() < size || FAILED(m_stream->Read(data, size, &got)) || got != size) {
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

ULONGLONG CPropExchange::Remaining() const
{
    if (!m_stream)
        return 0;
    // STATFLAG_NONAME leaves out the stream's name, which would otherwise have to be freed.
    // Seeking by zero from the current position reports the position without moving it.
    STATSTG stat = {};
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER position = {};
    // An unknown size gives the largest number, so the test in Read passes and the stream itself
    // decides.
    if (FAILED(m_stream->Stat(&stat, STATFLAG_NONAME)) ||
        FAILED(m_stream->Seek(zero, STREAM_SEEK_CUR, &position)))
        return ~0ull;
    // The comparison guards the unsigned subtraction, which would wrap for a position past the
    // end. A size of 100 at position 40 leaves 60.
    return stat.cbSize.QuadPart > position.QuadPart ? stat.cbSize.QuadPart - position.QuadPart : 0;
}

bool CPropExchange::ReadNamed(const char* name, VARTYPE type, VARIANT* value)
{
    // Done before the first return, so the caller gets a valid empty variant on failure too.
    VariantInit(value);
    if (!m_bag)
        return false;
    const std::wstring key = WideText(name);
    // An empty variant lets the bag deliver the property in its own type; the conversion follows
    // below, so a text "5" can still be read as a number.
    VARIANT raw;
    VariantInit(&raw);
    if (FAILED(m_bag->Read(key.c_str(), &raw, nullptr)))
        return false;
    HRESULT hr = VariantChangeType(value, &raw, 0, type);
    // Released before the result is tested, so both outcomes free what the bag returned.
    VariantClear(&raw);
    if (FAILED(hr)) {
        VariantClear(value);
        return false;
    }
    return true;
}

bool CPropExchange::WriteNamed(const char* name, VARIANT* value)
{
    const std::wstring key = WideText(name);
    if (!m_bag || FAILED(m_bag->Write(key.c_str(), value))) {
        m_short = true;
        return false;
    }
    return true;
}

BOOL CPropExchange::ExchangeVersion(DWORD current)
{
    if (m_bag) {
        // Starts as the current version, which is what saving writes. After loading it is the
        // stored version, or the current one when none could be read.
        long long v = current;
        BOOL ok = ExchangeNamed(this, "_Version", VT_UI4, v, current);
        m_version = static_cast<DWORD>(v);
        return ok;
    }
    unsigned long v = current;
    BOOL ok = ExchangeBytes<unsigned long>(this, v, current, 4);
    m_version = static_cast<DWORD>(v);
    return ok;
}

BOOL PX_Long(CPropExchange* px, const char* name, long& value, long defaultValue)
{
    if (px->IsNamed()) {
        long long v = value;
        BOOL ok = ExchangeNamed(px, name, VT_I4, v, defaultValue);
        value = static_cast<long>(v);
        return ok;
    }
    unsigned long v = static_cast<unsigned long>(value);
    BOOL ok = ExchangeBytes<unsigned long>(px, v, static_cast<unsigned long>(defaultValue), 4);
    // The step through int restores the sign where long is wider than 32 bits: 0xFFFFFFFF becomes
    // -1 and not 4294967295.
    value = static_cast<long>(static_cast<int>(v));
    return ok;
}

BOOL PX_ULong(CPropExchange* px, const char* name, unsigned long& value, unsigned long defaultValue)
{
    if (px->IsNamed()) {
        long long v = value;
        BOOL ok = ExchangeNamed(px, name, VT_UI4, v, defaultValue);
        // Keeps the value to 32 bits where long is wider, matching the four bytes of the stream
        // form.
        value = static_cast<unsigned long>(v) & 0xFFFFFFFFul;
        return ok;
    }
    unsigned long v = value;
    BOOL ok = ExchangeBytes<unsigned long>(px, v, defaultValue, 4);
    value = v & 0xFFFFFFFFul;
    return ok;
}

BOOL PX_Short(CPropExchange* px, const char* name, short& value, short defaultValue)
{
    if (px->IsNamed()) {
        long long v = value;
        BOOL ok = ExchangeNamed(px, name, VT_I2, v, defaultValue);
        value = static_cast<short>(v);
        return ok;
    }
    unsigned short v = static_cast<unsigned short>(value);
    BOOL ok = ExchangeBytes<unsigned short>(px, v, static_cast<unsigned short>(defaultValue), 2);
    // Sign survives the unsigned exchange: -2 travels as 0xFFFE, bytes FE FF, and turns back into
    // -2 here.
    value = static_cast<short>(v);
    return ok;
}

BOOL PX_Bool(CPropExchange* px, const char* name, BOOL& value, BOOL defaultValue)
{
    if (px->IsNamed()) {
        long long v = value ? 1 : 0;
        BOOL ok = ExchangeNamed(px, name, VT_BOOL, v, defaultValue ? 1 : 0);
        value = v ? TRUE : FALSE;
        return ok;
    }
    // Any nonzero BOOL is reduced to 1 before saving, so it fits the single byte used in the
    // stream.
    unsigned char v = value ? 1 : 0;
    BOOL ok = ExchangeBytes<unsigned char>(px, v, defaultValue ? 1 : 0, 1);
    value = v ? TRUE : FALSE;
    return ok;
}

BOOL PX_String(CPropExchange* px, const char* name, CString& value, const CString& defaultValue)
{
    if (px->IsNamed()) {
        VARIANT v;
        VariantInit(&v);
        if (px->IsLoading()) {
            if (px->IsShort() || !px->ReadNamed(name, VT_BSTR, &v)) {
                value = defaultValue;
                return FALSE;
            }
            // The length comes from the BSTR itself and not from a search for a NUL, since a BSTR
            // may contain NULs.
            value = AnsiText(V_BSTR(&v), static_cast<int>(SysStringLen(V_BSTR(&v))));
            VariantClear(&v);
            return TRUE;
        }
        const std::wstring text = WideText(value.GetString(), value.GetLength());
        V_VT(&v) = VT_BSTR;
        // The variant owns this copy until VariantClear below. A failed allocation gives NULL,
        // which skips the write and returns FALSE.
        V_BSTR(&v) = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
        BOOL ok = V_BSTR(&v) && px->WriteNamed(name, &v);
        VariantClear(&v);
        return ok;
    }
    if (px->IsLoading()) {
        unsigned long count = 0;
        // The count is checked before the buffer is allocated, so a damaged one cannot ask for a
        // huge block. When the stream's size is unknown, Remaining gives no bound and
        // kPropStringLimit alone holds.
        if (!ExchangeBytes<unsigned long>(px, count, 0, 4) || count > kPropStringLimit ||
            count > px->Remaining()) {
            // After an unusable count the start of the next property is unknown, so the rest of
            // the load is stopped too.
            px->MarkShort();
            value = defaultValue;
            return FALSE;
        }
        // The extra byte keeps the buffer from being empty when count is 0.
        std::vector<char> bytes(count + 1, '\0');
        if (count > 0 && !px->Read(bytes.data(), count)) {
            value = defaultValue;
            return FALSE;
        }
        value = CString(bytes.data(), static_cast<int>(count));
        return TRUE;
    }
    // The stream holds a four-byte count and then the characters without a NUL: "abc" becomes 03
    // 00 00 00 61 62 63. An empty text is its count alone.
    unsigned long count = static_cast<unsigned long>(value.GetLength());
    return ExchangeBytes<unsigned long>(px, count, 0, 4) &&
                   (count == 0 || px->Write(value.GetString(), count))
               ? TRUE
               : FALSE;
}
