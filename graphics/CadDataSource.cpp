// CCadDataSource: the data source that remembers its global blocks.
#include "CadDataSource.h"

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
