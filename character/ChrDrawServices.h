// What character drawing asks of the colour palette window: the current colour for a colour
// mode and the eyedropper's way of making a picked colour current. The palette window
// installs its answer; until one is installed, a colour kept here serves, so drawing and
// picking work (and can be tested) without the window.
#pragma once

// A colour of a character bitmap: the colour number within a palette and the palette number.
struct ChrColorPos {
    int colour = 0;
    int palette = 0;
};

class IChrColorSource
{
public:
    virtual ~IChrColorSource() = default;
    // The current colour for a colour mode (6, 7 or 8).
    virtual ChrColorPos GetCurrentColorPos(int mode) = 0;
    // Makes (colour, palette) the current colour; extended for 256 colours x 16 palettes.
    virtual void SetCurrentColor(int colour, int palette, bool extended) = 0;
};

// Installs the source (nullptr: the built-in one); returns the previous installed one.
IChrColorSource* SetChrColorSource(IChrColorSource* source);
// The installed source, else the built-in one (never nullptr). The built-in one starts at
// colour 1 of palette 0 and keeps whatever SetCurrentColor gives it.
IChrColorSource& GetChrColorSource();
