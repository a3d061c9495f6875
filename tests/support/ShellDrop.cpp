/*
 * Measures the names first, then packs them behind a DROPFILES header in one global block.
 */
#include "ShellDrop.h"

#include <shlobj.h>

#include <cstring>

HDROP MakeDrop(const std::vector<std::string>& names)
{
    // The extra byte is the list's second closing zero, left by GMEM_ZEROINIT: "a" and "bc" take 2
    // + 3 + 1 bytes after the header.
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& name : names)
        size += name.size() + 1;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    char* text = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
    for (const std::string& name : names) {
        memcpy(text, name.c_str(), name.size() + 1);
        text += name.size() + 1;
    }
    ::GlobalUnlock(block);
    return static_cast<HDROP>(block);
}
