// CCadDataSource: the data source that remembers its global blocks.
#include "CadDataSource.h"

#include <cstring>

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
    for (HGLOBAL global : m_globals)
        if (DetachGlobal(global))
            GlobalFree(global);
    m_globals.clear();
}

bool CCadDataSource::CacheBytes(CLIPFORMAT format, const std::vector<BYTE>& bytes)
{
    if (bytes.empty())
        return false;
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    void* to = global != nullptr ? GlobalLock(global) : nullptr;
    if (to == nullptr) {
        if (global != nullptr)
            GlobalFree(global);
        return false;
    }
    std::memcpy(to, bytes.data(), bytes.size());
    GlobalUnlock(global);
    CacheGlobalData(format, global);
    return true;
}

std::vector<BYTE> ReadDataBlock(COleDataObject& data, CLIPFORMAT format)
{
    std::vector<BYTE> bytes;
    HGLOBAL global = data.GetGlobalData(format);
    if (global == nullptr)
        return bytes;
    if (const BYTE* p = static_cast<const BYTE*>(GlobalLock(global))) {
        bytes.assign(p, p + GlobalSize(global));
        GlobalUnlock(global);
    }
    GlobalFree(global);
    return bytes;
}
