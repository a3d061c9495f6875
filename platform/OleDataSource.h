// COleDataSource: the data offered by a copy, a cut or a drag. It keeps a cache of
// formats and their media and offers them as a COM data object. After SetClipboard the
// clipboard owns the source (it must then live on the heap) and deletes it when it lets
// go of it; a source used for a drag stays its creator's. Every cached medium is owned by
// the source and released exactly once: by Empty, by the destructor, or by whoever takes
// it back out with DetachGlobal.
#pragma once
#include <ole2.h>
#include <windows.h>

#include <vector>

class COleDataSource : public IDataObject
{
public:
    COleDataSource();
    virtual ~COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Caches a global-memory block under a format; the source owns it from then on (an
    // earlier entry of the same format and medium is released).
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL global, const FORMATETC* description = nullptr);
    // Caches a medium under a format; the source owns the medium from then on.
    virtual void CacheData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* description = nullptr);
    // Releases every cached medium.
    void Empty();
    // Removes the entry holding this global block from the cache without freeing it (the
    // caller then owns it); false when no entry holds it.
    bool DetachGlobal(HGLOBAL global);
    // True when a format is cached.
    bool HasFormat(CLIPFORMAT format) const;
    // Puts the source on the clipboard, which owns it from then on; false (the caller
    // still owns it) when the clipboard refuses it.
    bool SetClipboard();
    // Runs a drag-and-drop loop with the allowed effects; returns the effect of the drop
    // (DROPEFFECT_NONE when cancelled). The loop ends when the mouse buttons are released.
    DWORD DoDragDrop(DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // Renders the clipboard's data source into the clipboard so that the data outlives it.
    static void FlushClipboard();
    // The source this process put on the clipboard while the clipboard still holds it
    // (AddRef'ed), else nullptr.
    static IDataObject* CurrentClipboardSource();
    // As GetData, but a global block is the cached one itself, held through the medium's
    // pUnkForRelease: for readers in this process that only read it.
    HRESULT GetDataShared(FORMATETC* format, STGMEDIUM* medium);
    // The COM data object of this source (not AddRef'ed).
    IDataObject* GetDataObject() { return this; }

    // IUnknown and IDataObject (COM entry points: they never throw).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override;

private:
    struct Entry {
        FORMATETC format;
        STGMEDIUM medium;
    };
    const Entry* Find(const FORMATETC& wanted) const;

    std::vector<Entry> m_cache;
    LONG m_references = 0;
    bool m_ownedByClipboard = false;
};
