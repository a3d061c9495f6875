// What the character bitmap asks of the application and of palette documents, declared
// here so that the graphics library does not depend on them: the colours of a palette
// document, and the application's finding, resolving and opening of linked palette files.
// The application installs its service at start-up; without one, links resolve against
// the file's folder and no palette is found or opened.
#pragma once
#include <windows.h>

#include "platform/String.h"

// The colours of one open palette document.
class IPaletteColors
{
public:
    virtual ~IPaletteColors() = default;
    // The colours shown (0x00BBGGRR, row order); count receives their number.
    virtual const DWORD* GetColorArray(int& count) const = 0;
    // The colour of (entry index, palette number) in a colour mode; 0 beyond the colours.
    virtual DWORD GetColorFor(int index, int palette, int mode) const = 0;
};

class IPaletteLinkService
{
public:
    virtual ~IPaletteLinkService() = default;
    // The open palette document of that file, or nullptr.
    virtual IPaletteColors* FindPaletteDocument(const char* path) = 0;
    // The palette document of the first colour palette window, or nullptr.
    virtual IPaletteColors* GetCurrentPaletteDocument() = 0;
    // The full path of a stored link; folder (may be empty) is the folder of the file
    // that holds it.
    virtual CString ResolveLinkedFilePath(const char* stored, const char* folder) = 0;
    // True when a palette document of exactly this path is open.
    virtual bool IsPaletteFileAvailable(const char* path) = 0;
    // Opens the linked file, or reports it missing, naming the file that refers to it.
    virtual void OpenReferencedFile(const char* path, const char* referrerName) = 0;
};

// Installs the service the character bitmap uses (nullptr: none); returns the previous one.
IPaletteLinkService* SetPaletteLinkService(IPaletteLinkService* service);
// The installed service, or nullptr.
IPaletteLinkService* GetPaletteLinkService();
