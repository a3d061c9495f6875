// What a BMP import into a character bitmap asks of the application: palette documents it
// can create and fill, the refresh of the colour palette window, the progress report with
// its Cancel, and the redraw of the view that shows the import. The application installs
// its services at start-up; without them an import reports nowhere and makes no palette.
#pragma once

#include <windows.h>

#include "PaletteLinkService.h"

#include <memory>
#include <vector>

// Progress of a long computation with a Cancel that stays live.
class IImportProgress
{
public:
    virtual ~IImportProgress() = default;
    // Sets the caption.
    virtual void SetCaption(const char* caption) = 0;
    // Sets the range and puts the position at its start.
    virtual void SetRange(int lower, int upper) = 0;
    // Sets the position.
    virtual void SetPos(int position) = 0;
    // Sets the amount Step adds.
    virtual void SetStep(int step) = 0;
    // Advances the position by the step.
    virtual void Step() = 0;
    // Sets the one-line message.
    virtual void SetMessage(const char* text) = 0;
    // Dispatches pending window messages; true once Cancel was pressed.
    virtual bool PollCancel() = 0;
};

// A palette document the import fills: colours 0x00BBGGRR at (column, row).
class IPaletteEditor : public IPaletteColors
{
public:
    // Gives the document width x height colours.
    virtual void Resize(int width, int height) = 0;
    // Sets one colour; ignored outside.
    virtual void SetColorAt(int column, int row, DWORD colour) = 0;
    // Ends a series of colour changes (views and linked documents update).
    virtual void EndColorUpdate() = 0;
};

class IImportServices
{
public:
    virtual ~IImportServices() = default;
    // A new palette document with the name, or nullptr when none can be made.
    virtual IPaletteEditor* CreatePaletteDocument(const char* name) = 0;
    // Refreshes the first colour palette window after its document changed.
    virtual void RefreshColorPaletteWindow() = 0;
    // A new progress report for an import (nullptr: none).
    virtual std::unique_ptr<IImportProgress> CreateProgress() = 0;
    // Redraws the characters of the tile rectangle (inclusive) in the view given to the
    // import, and updates it.
    virtual void InvalidateCharacters(void* view, RECT tiles) = 0;
};

// Installs the services imports use (nullptr: none); returns the previous ones.
IImportServices* SetImportServices(IImportServices* services);
// The installed services, or nullptr.
IImportServices* GetImportServices();

// The region grid (columns, rows) for n palettes made by colour reduction (n = 1 .. 16;
// other values give 1 x 1).
POINT ImportRegionGrid(int palettes);

// The bytes an import of a picture (a packed DIB, information header first) into a character
// bitmap needs while it runs, besides the bitmap and the picture it is given: a copy of the
// picture and the backup of the characters it writes; reducing the colours also takes the
// picture's colours, the error stores and the tables, and two passes the characters the first
// one made. 0 for a block too short for the header.
unsigned long long BmpImportWorkBytes(const std::vector<BYTE>& dib, bool reduceColours, bool twoPass);
