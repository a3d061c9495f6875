// COleDataObject: fetching formats from a COM data object.
#include "OleDataObject.h"
#include "OleDataSource.h"

#include <cstring>

namespace {
FORMATETC FormatFor(CLIPFORMAT format, const FORMATETC* description)
{
    FORMATETC f = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (description) {
        f = *description;
        f.cfFormat = format;
    }
    return f;
}
}  // namespace

COleDataObject::~COleDataObject() { Release(); }

void COleDataObject::Attach(IDataObject* dataObject, bool autoRelease)
{
    Release();
    m_dataObject = dataObject;
    m_autoRelease = autoRelease;
}

IDataObject* COleDataObject::Detach()
{
    IDataObject* object = m_dataObject;
    m_dataObject = nullptr;
    m_ownSource = nullptr;
    return object;
}

void COleDataObject::Release()
{
    if (m_dataObject && m_autoRelease)
        m_dataObject->Release();
    m_dataObject = nullptr;
    m_ownSource = nullptr;
}

bool COleDataObject::AttachClipboard()
{
    // Data this process put on the clipboard is read from its source, as the clipboard
    // would hand it to the same process: without copying a large block through the
    // clipboard's own storage on every look.
    IDataObject* object = COleDataSource::CurrentClipboardSource();
    if (object != nullptr) {
        Attach(object, true);
        m_ownSource = static_cast<COleDataSource*>(object);
        return true;
    }
    if (FAILED(OleGetClipboard(&object)) || !object)
        return false;
    Attach(object, true);
    return true;
}

bool COleDataObject::IsDataAvailable(CLIPFORMAT format, const FORMATETC* description)
{
    if (!m_dataObject)
        return false;
    FORMATETC f = FormatFor(format, description);
    return m_dataObject->QueryGetData(&f) == S_OK;
}

bool COleDataObject::GetData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* description)
{
    if (!m_dataObject || !medium)
        return false;
    FORMATETC f = FormatFor(format, description);
    *medium = {};
    if (m_ownSource != nullptr)
        return SUCCEEDED(m_ownSource->GetDataShared(&f, medium));
    return SUCCEEDED(m_dataObject->GetData(&f, medium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, const FORMATETC* description)
{
    STGMEDIUM medium;
    FORMATETC f = FormatFor(format, description);
    f.tymed = TYMED_HGLOBAL;
    if (!GetData(format, &medium, &f))
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // The medium may still belong to its giver: the caller always gets its own copy.
    SIZE_T size = GlobalSize(medium.hGlobal);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size ? size : 1);
    const void* from = GlobalLock(medium.hGlobal);
    void* to = copy ? GlobalLock(copy) : nullptr;
    bool ok = from && to;
    if (ok && size)
        std::memcpy(to, from, size);
    if (to)
        GlobalUnlock(copy);
    if (from)
        GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    if (!ok) {
        if (copy)
            GlobalFree(copy);
        return nullptr;
    }
    return copy;
}
