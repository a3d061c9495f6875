// CDibImage: DIB transfer through the clipboard and data objects. The clipboard may be
// written by any process, so a fetched DIB is checked against its block's real size.
#include "CadDataSource.h"
#include "DibImage.h"
#include "platform/OleDataObject.h"

#include <algorithm>
#include <cstring>

namespace {
// A movable shared global block holding bytes; nullptr when memory runs out.
HGLOBAL GlobalFromBytes(const std::vector<BYTE>& bytes)
{
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    if (!global)
        return nullptr;
    void* to = GlobalLock(global);
    if (!to) {
        GlobalFree(global);
        return nullptr;
    }
    std::memcpy(to, bytes.data(), bytes.size());
    GlobalUnlock(global);
    return global;
}
}  // namespace

// The packed DIB of the rectangle (both corners inclusive) in a new global block.
RECT CDibImage::PutRectOnDib(RECT rect, std::vector<BYTE>& packed) const
{
    RECT r = {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
              std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    CDibImage part;
    if (!IsValid() ||
        !part.Create(r.right - r.left + 1, r.bottom - r.top + 1, GetPlanes(), GetBitsPerPixel(), 0)) {
        packed.clear();
        return r;
    }
    const_cast<CDibImage*>(this)->CopyTo(part, r.left, r.top);
    packed = part.GetPackedDib();
    return r;
}

bool CDibImage::CopyRectToClipboard(RECT rect)
{
    std::vector<BYTE> packed;
    PutRectOnDib(rect, packed);
    if (packed.empty())
        return false;
    HGLOBAL global = GlobalFromBytes(packed);
    if (!global)
        return false;
    auto* source = new CCadDataSource;
    source->CacheGlobalData(CF_DIB, global);
    if (!source->SetClipboard()) {
        delete source;
        return false;
    }
    return true;
}

bool CDibImage::CacheRectInDataSource(CCadDataSource& source, RECT rect)
{
    std::vector<BYTE> packed;
    PutRectOnDib(rect, packed);
    if (packed.empty())
        return false;
    HGLOBAL global = GlobalFromBytes(packed);
    if (!global)
        return false;
    source.CacheGlobalData(CF_DIB, global);
    return true;
}

namespace {
// Loads a fetched DIB block into the image when load is set; always frees the block.
// Returns whether the block could be locked, and in loaded whether the image took it.
bool TakeDibBlock(CDibImage& image, HGLOBAL global, bool load, bool& loaded)
{
    loaded = false;
    if (!global)
        return false;
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(global));
    if (!data) {
        GlobalFree(global);
        return false;
    }
    if (load)
        loaded = image.LoadPackedDib(data, GlobalSize(global));
    GlobalUnlock(global);
    GlobalFree(global);
    return true;
}
}  // namespace

bool CDibImage::PasteFromDataObject(COleDataObject& data)
{
    bool loaded = false;
    TakeDibBlock(*this, data.GetGlobalData(CF_DIB), true, loaded);
    return loaded;
}

bool CDibImage::PasteFromClipboard()
{
    COleDataObject data;
    if (!data.AttachClipboard())
        return false;
    CLIPFORMAT cad = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("BW.CAD"));
    HGLOBAL global = data.GetGlobalData(CF_DIB);
    bool loaded = false;
    return TakeDibBlock(*this, global, data.IsDataAvailable(cad), loaded);
}
