/*
 * Keeps at most one image and its name in file-wide storage, so what Set stores waits for one Take
 * or for Clear.
 */
#include "PendingChrImage.h"

namespace {
CString g_name;
std::unique_ptr<CChrImage> g_image;
}  // namespace

void CPendingChrImage::Set(const char* name, std::unique_ptr<CChrImage> image)
{
    g_image = std::move(image);
    g_name = g_image && name ? name : "";
}

BOOL CPendingChrImage::Take(CString& name, std::unique_ptr<CChrImage>& image)
{
    if (!g_image)
        return FALSE;
    name = g_name;
    // Moving leaves g_image null, so IsHeld then gives FALSE.
    image = std::move(g_image);
    g_name.Empty();
    return TRUE;
}

void CPendingChrImage::Clear()
{
    g_image.reset();
    g_name.Empty();
}

BOOL CPendingChrImage::IsHeld() { return g_image ? TRUE : FALSE; }
