// CPaletteLinks: the application's answer to what character bitmaps ask about palettes
// (IPaletteLinkService): the open palette document of a file, the palette of the first
// colour palette window, where a stored link points, and opening a linked file. It goes
// through the application's open-document lookups; without the editor's application it
// looks at the open documents itself and opens nothing.
#pragma once

#include "graphics/PaletteLinkService.h"

class CPalDoc;

class CPaletteLinks : public IPaletteLinkService
{
public:
    // The open palette document of path (compared as full paths, case ignored), or nullptr.
    IPaletteColors* FindPaletteDocument(const char* path) override;
    // The palette document the first colour palette window shows, or nullptr.
    IPaletteColors* GetCurrentPaletteDocument() override;
    // The application's resolution of a link stored in a file of folder; without it, an
    // absolute name as it is, else the name in folder (the name itself without a folder).
    CString ResolveLinkedFilePath(const char* stored, const char* folder) override;
    // True when a palette document of path is open.
    bool IsPaletteFileAvailable(const char* path) override;
    // Opens the linked file through the application, which names referrerName when the file
    // is missing; nothing without the editor's application.
    void OpenReferencedFile(const char* path, const char* referrerName) override;

    // The open palette document of path as the document, or nullptr.
    static CPalDoc* FindPalDoc(const char* path);
};
