// The target's bytes of open palette, character and screen documents.
#include "preview/PreviewDocumentData.h"

#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "graphics/ChrImage.h"
#include "palette/PalDoc.h"
#include "preview/ViewerWire.h"

#include <algorithm>
#include <cstring>

// Turns open documents into byte blocks, with CViewerWire doing the actual encoding. Each function
// given a CDocument narrows it with dynamic_cast first, so a null pointer or a document of another
// class ends in FALSE or 0 with the output vector untouched. What remains is copied or described
// in the form the encoder expects. The character image's mode matters twice: it sets the bytes a
// tile takes, and it takes part in choosing the entry width of a screen map.
BOOL EncodePreviewPalette(CDocument* doc, std::vector<BYTE>& out, BOOL* extended)
{
    CPalDoc* palette = dynamic_cast<CPalDoc*>(doc);
    if (palette == nullptr)
        return FALSE;
    const DWORD* colours = palette->GetColorArray();
    const int count = palette->GetColorCount();
    // Without a colour array the copy starts empty and the resize below fills it with count zeros,
    // so the encoder still gets a buffer of count entries, all black.
    std::vector<COLORREF> copy(colours != nullptr ? colours : nullptr,
                               colours != nullptr ? colours + count : nullptr);
    copy.resize((size_t)std::max(count, 0));
    CViewerWire::EncodePalette(copy.data(), palette->GetWidth(), palette->GetHeight(), out);
    if (extended != nullptr)
        *extended = palette->GetPaletteType() == 2;
    return TRUE;
}

void EncodePreviewCharacters(const CChrImage& image, DWORD size, std::vector<BYTE>& out)
{
    const int count = image.GetTileCount();
    // Tiles are gathered at 64 bytes each whatever the mode, so tile 3 starts at byte 192; packing
    // for the mode is left to the encoder.
    std::vector<BYTE> pixels((size_t)count * 64);
    for (int i = 0; i < count; ++i) {
        const ChrTile tile = image.GetTile(i);
        memcpy(&pixels[(size_t)i * 64], tile.pixels, 64);
    }
    CViewerWire::EncodeCharacters(pixels.data(), (size_t)count, image.GetMode() != 7, size, out);
}

BOOL EncodePreviewCharacters(CDocument* doc, DWORD size, std::vector<BYTE>& out)
{
    CChrDoc* characters = dynamic_cast<CChrDoc*>(doc);
    if (characters == nullptr || characters->GetImage() == nullptr)
        return FALSE;
    EncodePreviewCharacters(*characters->GetImage(), size, out);
    return TRUE;
}

DWORD GetPreviewCharacterSize(CDocument* doc)
{
    CChrDoc* characters = dynamic_cast<CChrDoc*>(doc);
    if (characters == nullptr || characters->GetImage() == nullptr)
        return 0;
    const CChrImage& image = *characters->GetImage();
    // For 100 tiles this gives 3200 bytes in mode 7 and 6400 in any other mode, the same split as
    // the mode test passed to EncodeCharacters.
    return (DWORD)image.GetTileCount() * (image.GetMode() == 7 ? 32 : 64);
}

BOOL EncodePreviewScreen(CDocument* screenDoc, CDocument* characterDoc, int startX, int startY,
                         std::vector<BYTE>& out)
{
    CScrDoc* screen = dynamic_cast<CScrDoc*>(screenDoc);
    if (screen == nullptr || !screen->HasGrid())
        return FALSE;
    CChrDoc* characters = dynamic_cast<CChrDoc*>(characterDoc);
    const CChrImage* image = characters != nullptr ? characters->GetImage() : nullptr;
    WireScreenSource source;
    source.widthCells = screen->GetWidth();
    source.heightCells = screen->GetHeight();
    source.startX = startX;
    source.startY = startY;
    source.affine = screen->IsAffine() != 0;
    // The width must be settled before packedCell is built, because the lambda captures it by
    // value. Without a character image, mode 0 is passed along with a false flag.
    source.byteEntries = CViewerWire::GetScreenEntryWidth(source.affine, image != nullptr,
                                                          image != nullptr ? image->GetMode() : 0) == 1;
    const bool byteEntries = source.byteEntries;
    source.packedCell = [screen, byteEntries](int x, int y) -> WORD {
        BYTE entry[2] = {};
        BYTE mask = 0;
        int n = screen->GetPackedCell(x, y, entry, mask, byteEntries ? 1 : 0);
        // Two-byte entries are joined low byte first: 0x34, 0x12 becomes 0x1234.
        return n == 1 ? entry[0] : (WORD)(entry[0] | (entry[1] << 8));
    };
    const CScrCell& clear = screen->GetClearCode();
    source.clearCharacter = clear.character;
    source.clearFlipH = clear.hFlip != 0;
    source.clearFlipV = clear.vFlip != 0;
    source.clearPalette = clear.palette;
    CViewerWire::EncodeScreen(source, out);
    return TRUE;
}

BOOL IsPreviewScreenAffine(CDocument* screenDoc)
{
    CScrDoc* screen = dynamic_cast<CScrDoc*>(screenDoc);
    // FALSE also covers a null pointer or another kind of document, so it does not prove that a
    // non-affine screen exists.
    return screen != nullptr && screen->IsAffine() != 0;
}
