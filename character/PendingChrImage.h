// CPendingChrImage: a character image that one editor hands to the next new character
// document (the cell editor's "Create New 1D Character"). The holder keeps one image and
// its name until a new character document takes it or the giver clears it.
#pragma once

#include "graphics/ChrImage.h"

#include <memory>

class CPendingChrImage
{
public:
    // Holds image under name (the new document's name without folder and extension),
    // replacing what was held; a null image clears the holder.
    static void Set(const char* name, std::unique_ptr<CChrImage> image);
    // Hands out the held image and its name and empties the holder; FALSE (nothing
    // changed) when none is held.
    static BOOL Take(CString& name, std::unique_ptr<CChrImage>& image);
    // Empties the holder (the image is deleted).
    static void Clear();
    // TRUE while an image is held.
    static BOOL IsHeld();
};
