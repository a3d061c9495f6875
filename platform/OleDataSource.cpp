// COleDataSource: the format cache and its COM data object.
#include "OleDataSource.h"

#include <shlobj.h>

#include <cstring>

namespace {
// Describes the whole content (lindex -1) with no target device, for data cached without a
// description of its own.
FORMATETC DefaultFormat(CLIPFORMAT format, DWORD tymed)
{
    FORMATETC f = {format, nullptr, DVASPECT_CONTENT, -1, tymed};
    return f;
}

// A copy of a global block that the receiver frees; nullptr when memory runs out.
HGLOBAL CopyGlobal(HGLOBAL source)
{
    // GlobalSize gives the allocated size, which may be larger than what was asked for, so a copy
    // can carry trailing bytes.
    SIZE_T size = GlobalSize(source);
    // A movable block of zero bytes has no memory to lock, so an empty source still gets one byte.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size ? size : 1);
    if (!copy)
        return nullptr;
    const void* from = GlobalLock(source);
    void* to = GlobalLock(copy);
    if (from && to && size)
        std::memcpy(to, from, size);
    if (to)
        GlobalUnlock(copy);
    if (from)
        GlobalUnlock(source);
    if (!from || !to) {
        GlobalFree(copy);
        return nullptr;
    }
    return copy;
}

// The default drop source: drops when the buttons are released, cancels on Escape.
class DropSource : public IDropSource
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        // Other key bits do not matter: MK_LBUTTON with MK_SHIFT goes on dragging, MK_SHIFT alone
        // drops.
        if (!(keys & (MK_LBUTTON | MK_RBUTTON)))
            return DRAGDROP_S_DROP;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};
}  // namespace

COleDataSource::COleDataSource() = default;

namespace {
// The source last put on the clipboard by this process, while it lives.
COleDataSource* g_clipboardSource = nullptr;
}  // namespace

COleDataSource::~COleDataSource()
{
    // Without this, CurrentClipboardSource would go on using a pointer to a destroyed source.
    if (g_clipboardSource == this)
        g_clipboardSource = nullptr;
    Empty();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL global, const FORMATETC* description)
{
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = global;
    CacheData(format, &medium, description);
}

// Takes over the medium by a plain structure copy: from here on the cache releases it, and the
// caller must not. An entry with the same format and the same medium type is released and
// replaced, so one format can be held both as global memory and as a stream.
void COleDataSource::CacheData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* description)
{
    if (!medium)
        return;
    Entry entry;
    entry.format = description ? *description : DefaultFormat(format, medium->tymed);
    // The format and medium type override the description, so that an entry advertises what it
    // really holds.
    entry.format.cfFormat = format;
    entry.format.tymed = medium->tymed;
    entry.medium = *medium;
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if (it->format.cfFormat == format && it->format.tymed == medium->tymed) {
            ReleaseStgMedium(&it->medium);
            m_cache.erase(it);
            break;
        }
    m_cache.push_back(entry);
}

void COleDataSource::Empty()
{
    for (Entry& entry : m_cache)
        ReleaseStgMedium(&entry.medium);
    m_cache.clear();
}

// Drops the entry without ReleaseStgMedium, which hands the block back to the caller to free.
// False means that the block is not in the cache.
bool COleDataSource::DetachGlobal(HGLOBAL global)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        if (it->medium.tymed == TYMED_HGLOBAL && it->medium.hGlobal == global) {
            m_cache.erase(it);
            return true;
        }
    return false;
}

bool COleDataSource::HasFormat(CLIPFORMAT format) const
{
    for (const Entry& entry : m_cache)
        if (entry.format.cfFormat == format)
            return true;
    return false;
}

// Needs a source made with new, since the last Release deletes it once this has succeeded. On
// failure the flag is taken back and the source stays with the caller.
bool COleDataSource::SetClipboard()
{
    // The clipboard's reference is the only one: when it lets go, the source deletes itself.
    m_ownedByClipboard = true;
    HRESULT result = OleSetClipboard(this);
    if (FAILED(result)) {
        m_ownedByClipboard = false;
        return false;
    }
    g_clipboardSource = this;
    return true;
}

IDataObject* COleDataSource::CurrentClipboardSource()
{
    // OleIsCurrentClipboard answers S_OK only while this source is still the clipboard's content,
    // so a source that another copy has displaced is not returned even if it still lives.
    if (g_clipboardSource == nullptr || OleIsCurrentClipboard(g_clipboardSource) != S_OK)
        return nullptr;
    // This reference belongs to the caller, who must release it.
    g_clipboardSource->AddRef();
    return g_clipboardSource;
}

DWORD COleDataSource::DoDragDrop(DWORD allowedEffects)
{
    DropSource source;
    DWORD effect = DROPEFFECT_NONE;
    // Holds a reference across the loop. It is given back below by a bare decrement, because
    // Release could delete the source when the count reaches zero.
    AddRef();
    HRESULT result = ::DoDragDrop(this, &source, allowedEffects, &effect);
    // The creator keeps the source after a drag: the loop's references are gone now.
    InterlockedDecrement(&m_references);
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

void COleDataSource::FlushClipboard() { OleFlushClipboard(); }

// Returns the first match in cache order. The wanted medium types are a bit mask: TYMED_HGLOBAL |
// TYMED_ISTREAM (1 | 4) matches an entry of either kind. The target device and lindex are not
// compared.
const COleDataSource::Entry* COleDataSource::Find(const FORMATETC& wanted) const
{
    for (const Entry& entry : m_cache)
        if (entry.format.cfFormat == wanted.cfFormat && (entry.format.tymed & wanted.tymed) &&
            entry.format.dwAspect == wanted.dwAspect)
            return &entry;
    return nullptr;
}

HRESULT STDMETHODCALLTYPE COleDataSource::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE COleDataSource::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG STDMETHODCALLTYPE COleDataSource::Release()
{
    LONG left = InterlockedDecrement(&m_references);
    // A source that was never put on the clipboard survives a count of zero and stays with its
    // creator. The count is kept in a local because no member may be read after the delete.
    if (left == 0 && m_ownedByClipboard) {
        delete this;
        return 0;
    }
    return static_cast<ULONG>(left < 0 ? 0 : left);
}

HRESULT STDMETHODCALLTYPE COleDataSource::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    // Exceptions must not cross the COM boundary, so they become a failure code.
    try {
        const Entry* entry = Find(*format);
        if (!entry)
            return DV_E_FORMATETC;
        *medium = {};
        medium->tymed = entry->medium.tymed;
        switch (entry->medium.tymed) {
        case TYMED_HGLOBAL:
            // The receiver frees its medium with ReleaseStgMedium, so it gets its own block and
            // the cached one stays valid.
            medium->hGlobal = CopyGlobal(entry->medium.hGlobal);
            return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
        case TYMED_ISTREAM:
            medium->pstm = entry->medium.pstm;
            // The stream itself is shared, not cloned; this reference balances the receiver's
            // release.
            medium->pstm->AddRef();
            return S_OK;
        case TYMED_ISTORAGE:
            medium->pstg = entry->medium.pstg;
            medium->pstg->AddRef();
            return S_OK;
        default: medium->tymed = TYMED_NULL; return DV_E_TYMED;
        }
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE COleDataSource::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

// Hands out the cached block itself instead of a copy, for readers in this process that do not
// change it. Other kinds of medium go through GetData.
HRESULT COleDataSource::GetDataShared(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    const Entry* entry = Find(*format);
    if (!entry || entry->medium.tymed != TYMED_HGLOBAL)
        return GetData(format, medium);
    *medium = {};
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = entry->medium.hGlobal;
    // With pUnkForRelease set, ReleaseStgMedium calls Release on this source instead of freeing
    // the block. The reference added here keeps the source, and so the block, alive until the
    // reader is done, even if the clipboard lets go meanwhile.
    medium->pUnkForRelease = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDataSource::QueryGetData(FORMATETC* format)
{
    if (!format)
        return E_INVALIDARG;
    return Find(*format) ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE COleDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out)
        out->ptd = nullptr;
    // Says that the canonical form is the same as the format passed in; the target device in the
    // output must then be null.
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE COleDataSource::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE COleDataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    try {
        std::vector<FORMATETC> formats;
        for (const Entry& entry : m_cache)
            formats.push_back(entry.format);
        // The enumerator keeps its own copy of the array, so the local vector may go away on
        // return.
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()),
                                     formats.empty() ? nullptr : formats.data(), enumerator);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE COleDataSource::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE COleDataSource::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }

HRESULT STDMETHODCALLTYPE COleDataSource::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }
