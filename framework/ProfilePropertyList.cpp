// Property lists kept as binary profile values.
#include "framework/ProfilePropertyList.h"

#include "framework/PropertyList.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MemFile.h"
#include "platform/WinApp.h"

#include <cstdlib>

BOOL ReadPropertyListBytes(const BYTE* data, UINT size, CPropertyList& list)
{
    if (data == nullptr)
        return FALSE;
    try {
        // The cast is needed because CMemFile takes a non-const pointer; a loading archive only
        // reads from it.
        CMemFile file(const_cast<BYTE*>(data), size);
        CArchive ar(&file, CArchive::load, 4096);
        list.Serialize(ar);
        ar.Close();
    } catch (CArchiveException* e) {
        // This handler must come before the CException one, which would otherwise take archive
        // faults too and turn a partial read into FALSE.
        e->Delete();  // what was read before the fault counts
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL ReadProfilePropertyList(LPCSTR section, LPCSTR entry, CPropertyList& list)
{
    CWinApp* app = AfxGetApp();
    BYTE* data = nullptr;
    UINT size = 0;
    if (app == nullptr || !app->GetProfileBinary(section, entry, &data, &size) || data == nullptr)
        return FALSE;
    const BOOL read = ReadPropertyListBytes(data, size, list);
    // GetProfileBinary hands over a new[] buffer that the caller frees, whether or not the read
    // succeeded.
    delete[] data;
    return read;
}

BOOL WriteProfilePropertyList(LPCSTR section, LPCSTR entry, CPropertyList& list)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    CMemFile file(1024);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        list.Serialize(ar);
        // Closing flushes the archive's buffer into the file, so it belongs inside the try and
        // before the length is taken.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    // The length is read first, since Detach leaves the file empty.
    const UINT length = (UINT)file.GetLength();
    BYTE* bytes = file.Detach();
    const BOOL written = app->WriteProfileBinary(section, entry, bytes, length);
    // CMemFile allocates with malloc, hence free and not delete[].
    free(bytes);
    return written;
}
