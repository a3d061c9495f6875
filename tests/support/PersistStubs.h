// Persistence helpers of the control tests: a property bag held in memory and a read-only
// stream over a byte list that records any request reaching past its end.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <ocidl.h>
#include <oleauto.h>

#include <map>
#include <string>
#include <vector>

// A property bag of named variants; a test reads, writes and removes values directly.
class CMemoryPropertyBag : public IPropertyBag
{
public:
    CMemoryPropertyBag() = default;
    // A VARIANT is a plain struct without a destructor, so the map alone would not free the
    // strings its entries own.
    virtual ~CMemoryPropertyBag()
    {
        for (auto& entry : values)
            VariantClear(&entry.second);
    }
    // A copied map would share the same string pointers, and both bags would free them.
    CMemoryPropertyBag(const CMemoryPropertyBag&) = delete;
    CMemoryPropertyBag& operator=(const CMemoryPropertyBag&) = delete;

    // Each entry owns its content, so a test that puts a variant here directly gives up ownership
    // of it. Names are matched with their case.
    std::map<std::wstring, VARIANT> values;

    // Sets a value of type VT_I4.
    void SetLong(const wchar_t* name, long value)
    {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_I4;
        V_I4(&v) = value;
        Put(name, v);
    }
    // Sets a text value.
    void SetText(const wchar_t* name, const wchar_t* text)
    {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_BSTR;
        // Put stores a copy of its own, so this string still belongs to the local variant and is
        // freed below.
        V_BSTR(&v) = SysAllocString(text);
        Put(name, v);
        VariantClear(&v);
    }
    // The value as a long (-99999 when missing or not a number).
    long GetLong(const wchar_t* name) const
    {
        auto it = values.find(name);
        if (it == values.end())
            return -99999;
        VARIANT v;
        VariantInit(&v);
        // The conversion goes into a separate variant, so the stored value keeps its type: the
        // text "12" reads as 12 and stays text. The result, a VT_I4, owns nothing and needs no
        // clearing.
        if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(&it->second), 0, VT_I4)))
            return -99999;
        return V_I4(&v);
    }
    // The value as text ("<missing>" when missing).
    std::wstring GetText(const wchar_t* name) const
    {
        auto it = values.find(name);
        if (it == values.end())
            return L"<missing>";
        VARIANT v;
        VariantInit(&v);
        if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(&it->second), 0, VT_BSTR)))
            return L"<missing>";
        // The length comes from the BSTR itself, so embedded null characters survive. The text is
        // copied before the variant that owns it is cleared.
        std::wstring text(V_BSTR(&v), SysStringLen(V_BSTR(&v)));
        VariantClear(&v);
        return text;
    }
    // Removes a value.
    void Remove(const wchar_t* name)
    {
        auto it = values.find(name);
        if (it != values.end()) {
            VariantClear(&it->second);
            values.erase(it);
        }
    }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyBag)) {
            *ppv = static_cast<IPropertyBag*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed and Release frees nothing: whoever created the bag owns it and must
    // keep it alive for as long as a control may use it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override
    {
        auto it = values.find(name);
        // The code by which a property bag reports a property it does not have; value is left
        // untouched.
        if (it == values.end())
            return E_INVALIDARG;
        // VariantCopy clears its destination first, so that has to be a valid variant. What comes
        // back has the stored type.
        VariantInit(value);
        return VariantCopy(value, &it->second);
    }
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override
    {
        Put(name, *value);
        return S_OK;
    }

private:
    void Put(const wchar_t* name, const VARIANT& value)
    {
        // Frees the old content first; the assignment below copies the struct bit by bit and would
        // lose a string held there.
        Remove(name);
        VARIANT copy;
        VariantInit(&copy);
        VariantCopy(&copy, const_cast<VARIANT*>(&value));
        values[name] = copy;
    }
};

// A stream that serves a fixed byte list; `pastEnd` is set when a read asks for bytes
// beyond the list's end (a reader that trusts a count it has not checked).
class CCheckedStream : public IStream
{
public:
    explicit CCheckedStream(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}
    virtual ~CCheckedStream() = default;
    // Stays set once raised, since nothing in the class resets it.
    bool pastEnd = false;
    // Bytes read so far.
    size_t Position() const { return m_pos; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IStream) ||
            IsEqualIID(riid, IID_ISequentialStream)) {
            *ppv = static_cast<IStream*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // As with the property bag, the creator owns the stream and Release does not free it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Read(void* data, ULONG size, ULONG* read) override
    {
        // Reading exactly up to the end is allowed. With 10 bytes and position 8, a request for 2
        // succeeds in full; a request for 4 sets the flag, delivers 2 and returns S_FALSE.
        if (m_pos + size > m_bytes.size())
            pastEnd = true;
        ULONG n = static_cast<ULONG>(m_bytes.size() - m_pos < size ? m_bytes.size() - m_pos : size);
        if (n)
            memcpy(data, m_bytes.data() + m_pos, n);
        m_pos += n;
        if (read)
            *read = n;
        return n == size ? S_OK : S_FALSE;
    }
    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        // An origin other than SET or CUR counts from the end: with 10 bytes, a move of -3 from
        // there gives position 7.
        long long base = origin == STREAM_SEEK_SET   ? 0
                         : origin == STREAM_SEEK_CUR ? (long long)m_pos
                                                     : (long long)m_bytes.size();
        long long to = base + move.QuadPart;
        // A target before the start is refused and the position stays as it was.
        if (to < 0)
            return STG_E_INVALIDFUNCTION;
        m_pos = static_cast<size_t>(to);
        if (position)
            position->QuadPart = m_pos;
        return S_OK;
    }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    // Succeeds because there is never anything to write out.
    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG* stat, DWORD) override
    {
        // Zeroing leaves the name pointer null, so a caller that frees the name has nothing to
        // free. Only the type and the size are filled in.
        memset(stat, 0, sizeof *stat);
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = m_bytes.size();
        return S_OK;
    }
    STDMETHODIMP Clone(IStream** out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }

private:
    std::vector<unsigned char> m_bytes;
    // Moved by Read and Seek alike, so after a seek it is an offset, not a count of bytes read.
    size_t m_pos = 0;
};
