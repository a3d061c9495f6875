// What the screen view asks of the application: the current tool, the tool switch and the
// options of screen windows (grids, image frame, zooming, clicks, printing). The built-in
// host reads the application when there is one (the tool through the character view's
// host, which also commits selections when a tool is left) and the defaults otherwise;
// tests install their own.
#pragma once
#include "platform/String.h"

#include <windows.h>

// The options the screen view reads.
struct ScrViewOptions {
    int defaultMagnification = 2;    // magnification of a new view (1 to 16)
    bool resizeWhenZooming = false;  // "Change window size when zooming"
    bool zoomKeys = false;           // Z and X zoom in and out (else Z picks the Zoom tool)
    bool rightClickZoomOut = false;  // a right click with the Zoom tool zooms out
    bool activateOnDrop = false;     // "The window is made active by drag and drop"
    bool charGrid = true;            // character grid lines
    COLORREF charGridColour = RGB(0, 128, 0);
    COLORREF materialGridColour = RGB(0, 0, 255);
    bool guide = false;                   // guide lines
    int guideWidth = 8, guideHeight = 8;  // characters between guide lines
    COLORREF guideColour = RGB(255, 255, 0);
    bool dottedLines = false;                                       // "Show dotted lines in Grid and Guide"
    bool imageFrame = false;                                        // the image frame
    int frameX = 0, frameY = 0, frameWidth = 30, frameHeight = 20;  // in characters
    COLORREF frameColour = RGB(255, 0, 0);
    int printDotSize = 10;  // printed size of one dot in 0.1 mm (at least 1)
};

class IScrViewHost
{
public:
    virtual ~IScrViewHost() = default;
    // The application's current tool (a tool command id, ID_TOOL_ZOOM to ID_TOOL_PATTERN_FILL).
    virtual int GetTool() = 0;
    // Makes tool the current tool through the application's tool switch.
    virtual void SetTool(int tool) = 0;
    // The options in effect now.
    virtual ScrViewOptions GetOptions() = 0;
    // The form of a path in printed headers (this base: unchanged).
    virtual CString GetDisplayPath(const CString& path) { return path; }
    // Lets the zoom cursor follow the Ctrl key: with the Zoom tool in effect the window under
    // the mouse chooses its cursor again (this base: through RefreshCursorUnderMouse).
    virtual void RefreshZoomToolCursor();
};

// Installs the host (nullptr: the built-in one); returns the previous installed one.
IScrViewHost* SetScrViewHost(IScrViewHost* host);
// The installed host, else the built-in one (never nullptr).
IScrViewHost& GetScrViewHost();
