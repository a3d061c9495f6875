// CCadDataSource: the data source of every copy, cut and drag of the editor. It is the
// platform's data source with one addition: it remembers each global-memory block put
// into its cache, so that after a drag (which keeps its source only for the drag) the
// blocks can be freed at once with FreeCachedGlobals.
#pragma once
#include "platform/OleDataObject.h"
#include "platform/OleDataSource.h"

#include <functional>
#include <vector>

class CCadDataSource : public COleDataSource
{
public:
    // An empty data source with no remembered blocks.
    CCadDataSource() = default;
    // Forgets the remembered blocks; the base releases what is still cached.
    ~CCadDataSource() override;

    // Caches a medium under a format (the source owns it from then on); a global-memory
    // medium's block is also remembered.
    void CacheGlobalData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* description = nullptr);
    // The same for a bare global block.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL global, const FORMATETC* description = nullptr);
    // Caches a copy of bytes in a new global block under a format. False (nothing cached)
    // for no bytes or no memory.
    bool CacheBytes(CLIPFORMAT format, const std::vector<BYTE>& bytes);
    // Caches a new global block of size bytes under a format, its bytes written straight
    // into it by write (a large block is not built twice). False (nothing cached) for no
    // size or no memory.
    bool CacheBlock(CLIPFORMAT format, size_t size, const std::function<void(BYTE*)>& write);
    // Frees every remembered block and empties the list. Each block is taken out of the
    // cache first, so it is freed here and never again by the base; media that are not
    // global memory stay cached.
    void FreeCachedGlobals();
    // Number of remembered blocks.
    size_t GetRememberedCount() const { return m_globals.size(); }

private:
    std::vector<HGLOBAL> m_globals;
};

// The bytes of a data object's block of a format, as long as the block really is; empty
// when the object has none.
std::vector<BYTE> ReadDataBlock(COleDataObject& data, CLIPFORMAT format);
// Hands the bytes of that block, as long as it really is, to look without copying them (a
// whole sheet's picture is large); false when the object has none, else what look returns.
bool LookAtDataBlock(COleDataObject& data, CLIPFORMAT format,
                     const std::function<bool(const BYTE*, size_t)>& look);
