// CCadDataSource: the data source that remembers its global blocks.
#include "CadDataSource.h"

#include <cstring>

// Puts data into the platform's OLE cache for copying and dragging, and reads blocks back out of a
// data object. The calls that add data end in the CacheGlobalData overload taking a medium, which
// notes global handles in m_globals before the base caches them. FreeCachedGlobals works from that
// list, while the destructor only forgets the handles and leaves the blocks to the base.
CCadDataSource::~CCadDataSource() { m_globals.clear(); }

void CCadDataSource::CacheGlobalData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* description)
{
    if (!medium)
        return;
    if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
        m_globals.push_back(medium->hGlobal);
    CacheData(format, medium, description);
}

void CCadDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL global, const FORMATETC* description)
{
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = global;
    CacheGlobalData(format, &medium, description);
}

void CCadDataSource::FreeCachedGlobals()
{
    // A handle is freed only when DetachGlobal took it out of the cache; otherwise the base could
    // release the same block again.
    for (HGLOBAL global : m_globals)
        if (DetachGlobal(global))
            GlobalFree(global);
    m_globals.clear();
}

bool CCadDataSource::CacheBytes(CLIPFORMAT format, const std::vector<BYTE>& bytes)
{
    return CacheBlock(format, bytes.size(),
                      [&bytes](BYTE* to) { std::memcpy(to, bytes.data(), bytes.size()); });
}

bool CCadDataSource::CacheBlock(CLIPFORMAT format, size_t size, const std::function<void(BYTE*)>& write)
{
    if (size == 0)
        return false;
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    auto* to = global != nullptr ? static_cast<BYTE*>(GlobalLock(global)) : nullptr;
    if (to == nullptr) {
        // A block that was allocated but could not be locked is in no cache yet, so nobody else
        // would free it.
        if (global != nullptr)
            GlobalFree(global);
        return false;
    }
    write(to);
    GlobalUnlock(global);
    CacheGlobalData(format, global);
    return true;
}

std::vector<BYTE> ReadDataBlock(COleDataObject& data, CLIPFORMAT format)
{
    std::vector<BYTE> bytes;
    LookAtDataBlock(data, format, [&bytes](const BYTE* p, size_t size) {
        bytes.assign(p, p + size);
        return true;
    });
    return bytes;
}

bool LookAtDataBlock(COleDataObject& data, CLIPFORMAT format,
                     const std::function<bool(const BYTE*, size_t)>& look)
{
    STGMEDIUM medium = {};
    FORMATETC wanted = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (!data.GetData(format, &medium, &wanted))
        return false;
    bool result = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr)
        if (const BYTE* p = static_cast<const BYTE*>(GlobalLock(medium.hGlobal))) {
            // GlobalSize can exceed the size asked for at allocation, so look may see extra bytes
            // at the end. The pointer ends with the unlock, so look must copy what it keeps.
            result = look(p, GlobalSize(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
        }
    ReleaseStgMedium(&medium);
    return result;
}
