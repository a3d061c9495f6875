// Resource loaders that honour the program's chosen UI language.
#include "platform/ResourceLoader.h"

#include <vector>

// Builds menus, accelerator tables, icons, cursors and bitmaps from resource bytes found in the
// chosen language, and hands out dialog templates in place. Each loader gets its bytes here,
// through FindLocalizedResource, and passes them to a system call that works from memory and so
// does no language search of its own. The size is zeroed first and set only after a successful
// load, so a caller sees 0 on failure.
const void* LoadResourceForLanguage(LPCTSTR type, LPCTSTR name, DWORD* size, HINSTANCE module)
{
    if (size)
        *size = 0;
    // Resolved here because LoadResource and SizeofResource below need the very module the
    // resource was found in.
    if (module == nullptr)
        module = AfxGetResourceHandle();
    HRSRC found = FindLocalizedResource(module, type, name);
    if (found == nullptr)
        return nullptr;
    HGLOBAL loaded = ::LoadResource(module, found);
    if (loaded == nullptr)
        return nullptr;
    if (size)
        *size = ::SizeofResource(module, found);
    return ::LockResource(loaded);
}

HMENU LoadMenuForLanguage(LPCTSTR name, HINSTANCE module)
{
    DWORD size = 0;
    const void* bytes = LoadResourceForLanguage(RT_MENU, name, &size, module);
    if (bytes == nullptr || size < 4)
        return nullptr;
    return ::LoadMenuIndirectA(bytes);
}

HMENU LoadMenuForLanguage(UINT nID, HINSTANCE module)
{
    return LoadMenuForLanguage(MAKEINTRESOURCEA(nID), module);
}

// The stored records are 8 bytes each while ACCEL takes 6, so the table is copied field by field
// before the system can use it.
HACCEL LoadAcceleratorsForLanguage(UINT nID, HINSTANCE module)
{
    // The stored table is a run of 8-byte records; the last one carries flag 0x80.
    struct StoredAccel {
        WORD flags;
        WORD key;
        WORD command;
        WORD padding;
    };
    DWORD size = 0;
    const void* bytes = LoadResourceForLanguage(RT_ACCELERATOR, MAKEINTRESOURCEA(nID), &size, module);
    if (bytes == nullptr)
        return nullptr;
    const StoredAccel* stored = static_cast<const StoredAccel*>(bytes);
    size_t count = size / sizeof(StoredAccel);
    std::vector<ACCEL> table;
    for (size_t i = 0; i < count; ++i) {
        ACCEL accel;
        // The mask drops the end mark 0x80, which belongs to the stored form only.
        accel.fVirt = (BYTE)(stored[i].flags & 0x7F);
        accel.key = stored[i].key;
        accel.cmd = stored[i].command;
        table.push_back(accel);
        // The end mark stops the copy after its own record; without one, the count taken from the
        // resource size does.
        if (stored[i].flags & 0x80)
            break;
    }
    if (table.empty())
        return nullptr;
    return ::CreateAcceleratorTableA(table.data(), (int)table.size());
}

namespace {

// Works in two steps: the group resource is a directory of pictures, from which the system picks
// the id that best suits the size and flags, and that id is then loaded as a resource of its own.
HANDLE LoadIconOrCursor(UINT nID, BOOL icon, int cx, int cy, HINSTANCE module, UINT flags)
{
    LPCSTR groupType = icon ? RT_GROUP_ICON : RT_GROUP_CURSOR;
    LPCSTR itemType = icon ? RT_ICON : RT_CURSOR;
    const void* directory = LoadResourceForLanguage(groupType, MAKEINTRESOURCEA(nID), nullptr, module);
    if (directory == nullptr)
        return nullptr;
    int itemId = ::LookupIconIdFromDirectoryEx((PBYTE)directory, icon, cx, cy, flags);
    if (itemId == 0)
        return nullptr;
    DWORD size = 0;
    const void* item = LoadResourceForLanguage(itemType, MAKEINTRESOURCEA(itemId), &size, module);
    if (item == nullptr)
        return nullptr;
    return ::CreateIconFromResourceEx((PBYTE)item, size, icon, 0x00030000, cx, cy, flags);
}

}  // namespace

HICON LoadIconForLanguage(UINT nID, int cx, int cy, HINSTANCE module, UINT flags)
{
    return (HICON)LoadIconOrCursor(nID, TRUE, cx, cy, module, flags);
}

HCURSOR LoadCursorForLanguage(UINT nID, HINSTANCE module)
{
    return (HCURSOR)LoadIconOrCursor(nID, FALSE, 0, 0, module, LR_DEFAULTCOLOR);
}

HBITMAP LoadBitmapForLanguage(LPCTSTR name, HINSTANCE module)
{
    DWORD size = 0;
    const void* bytes = LoadResourceForLanguage(RT_BITMAP, name, &size, module);
    if (bytes == nullptr || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER* header = static_cast<const BITMAPINFOHEADER*>(bytes);
    // Refuses the older, shorter header form and a header that claims to be longer than the
    // resource.
    if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > size)
        return nullptr;
    // A zero biClrUsed means a full palette at up to 8 bits per pixel: 4 bits give 16 colours.
    size_t colours = header->biClrUsed;
    if (colours == 0 && header->biBitCount <= 8)
        colours = (size_t)1 << header->biBitCount;
    // Three colour masks follow a plain BITMAPINFOHEADER; longer headers hold the masks
    // themselves.
    size_t masks =
        (header->biCompression == BI_BITFIELDS && header->biSize == sizeof(BITMAPINFOHEADER)) ? 3 : 0;
    // An 8-bit picture with a 40-byte header and a full palette has its bits at 40 + 256 * 4 =
    // 1064.
    size_t bitsOffset = header->biSize + (colours + masks) * sizeof(RGBQUAD);
    if (bitsOffset >= size)
        return nullptr;
    if (header->biCompression == BI_RGB || header->biCompression == BI_BITFIELDS) {
        // The system reads height rows of bits: a short resource must not be over-read.
        unsigned long long stride =
            (((unsigned long long)(header->biWidth < 0 ? -header->biWidth : header->biWidth) *
                  header->biBitCount +
              31) /
             32) *
            4;
        // A negative height marks a top-down bitmap; only its magnitude counts here. Rows are
        // padded to 4 bytes, so 10 pixels of 24 bits take 32 bytes, not 30.
        unsigned long long rows = header->biHeight < 0 ? -(long long)header->biHeight : header->biHeight;
        // The subtraction cannot wrap, since bitsOffset was found smaller than size above.
        if (stride * rows > size - bitsOffset)
            return nullptr;
    }
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBitmap(screen, header, CBM_INIT, static_cast<const BYTE*>(bytes) + bitsOffset,
                                      reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP LoadBitmapForLanguage(UINT nID, HINSTANCE module)
{
    return LoadBitmapForLanguage(MAKEINTRESOURCEA(nID), module);
}

const DLGTEMPLATE* FindDialogTemplate(LPCTSTR name, HINSTANCE module)
{
    DWORD size = 0;
    const void* bytes = LoadResourceForLanguage(RT_DIALOG, name, &size, module);
    if (bytes == nullptr || size < sizeof(DLGTEMPLATE))
        return nullptr;
    return static_cast<const DLGTEMPLATE*>(bytes);
}

const DLGTEMPLATE* FindDialogTemplate(UINT nID, HINSTANCE module)
{
    return FindDialogTemplate(MAKEINTRESOURCEA(nID), module);
}
