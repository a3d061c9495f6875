// COleDataObject: the receiving side of a paste or a drop: a wrapper around a COM data
// object (the clipboard's, or the one a drop target is given). Everything fetched through
// it comes from outside the program: callers check sizes against GlobalSize.
#pragma once
#include <ole2.h>
#include <windows.h>

class COleDataSource;

class COleDataObject
{
public:
    COleDataObject() = default;
    // Releases the attached object when it was attached with auto-release.
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Attaches a data object (released with the wrapper when autoRelease is set);
    // a previously attached one is released first.
    void Attach(IDataObject* dataObject, bool autoRelease = true);
    // Gives up the attached object without releasing it; returns it.
    IDataObject* Detach();
    // Releases the attached object (when auto-release) and forgets it.
    void Release();
    // Attaches the clipboard's data object; false when the clipboard cannot be opened.
    bool AttachClipboard();
    // True when the attached object offers the format in global memory.
    bool IsDataAvailable(CLIPFORMAT format, const FORMATETC* description = nullptr);
    // A copy of the format's global block that the caller frees with GlobalFree; nullptr
    // when it is not offered or memory runs out.
    HGLOBAL GetGlobalData(CLIPFORMAT format, const FORMATETC* description = nullptr);
    // Fetches the format into medium (the caller releases it with ReleaseStgMedium and
    // only reads it: it may be shared with its source); false when it is not offered.
    bool GetData(CLIPFORMAT format, STGMEDIUM* medium, const FORMATETC* description = nullptr);
    // The attached object (not AddRef'ed), or nullptr.
    IDataObject* GetIDataObject() const { return m_dataObject; }

private:
    IDataObject* m_dataObject = nullptr;
    bool m_autoRelease = true;
    // The attached object when it is this process's own source on the clipboard.
    COleDataSource* m_ownSource = nullptr;
};
