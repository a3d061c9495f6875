// What the canvas views ask of the application: the tool in effect, the tool switch and
// the options that shape zooming, clicks and grids. The character view asks most; the
// screen, cell and multi-cell views share its tool and its zoom cursor. The application
// installs its answer; until one is installed a built-in host serves (Pen tool, the
// default options), so the views work, and can be tested, without the application.
#pragma once
#include "platform/String.h"
#include "res/ToolIds.h"

#include <windows.h>

// Character documents pass through to the application by pointer; the tool in effect
// takes the document by its document-base face, whose floating selection this library
// reads without knowing the character editor.
class CChrDoc;
class ILinkedFileUser;

// The options the character view reads.
struct ChrViewOptions {
    int defaultMagnification = 2;       // magnification of a new view (1 to 16)
    bool resizeWhenZooming = true;      // "Change window size when zooming"
    bool zoomKeys = false;              // Z and X zoom in and out (else Z picks the Zoom tool)
    bool eyedropper = true;             // a right click with a drawing tool picks the colour
    bool characterSelect = false;       // selections work in whole characters
    bool activateOnDrop = false;        // "The window is made active by drag and drop"
    bool rightClickZoomOut = false;     // a right click with the Zoom tool zooms out
    bool rightClickSelectUnit = false;  // a right click with Select off the selection
                                        // switches Character Select
    bool dotGrid = false;               // a line between every two dots ...
    int dotGridMagnification = 8;       // ... from this magnification on
    COLORREF dotGridColour = 0x8000;
    bool grid = true;                   // character grid lines
    int gridWidth = 1, gridHeight = 1;  // characters between grid lines
    COLORREF gridColour = 0xFF00;
    bool guide = false;                   // guide lines
    int guideWidth = 8, guideHeight = 8;  // characters between guide lines
    COLORREF guideColour = 0xFFFF00;
    int printDotSize = 10;  // printed size of one dot in 0.1 mm (at least 1)
};

class IChrViewHost
{
public:
    virtual ~IChrViewHost() = default;
    // The tool as it applies to the character document doc (MapEffectiveTool; doc nullptr:
    // as without a floating selection).
    virtual int GetEffectiveTool(const ILinkedFileUser* doc) = 0;
    // Makes tool the current tool through the application's tool switch.
    virtual void SetTool(int tool) = 0;
    // The options in effect now.
    virtual ChrViewOptions GetOptions() = 0;
    // Flips the eyedropper option (the key I).
    virtual void ToggleEyedropper() = 0;
    // The form of a file path shown in printed headers (the application's display form);
    // this base gives the path unchanged.
    virtual CString GetDisplayPath(const CString& path) { return path; }
    // The members below have answers for a host that offers no such option or bar: nothing
    // happens, the angle is 0 and no angle is kept.
    // Flips the Character Select option (the key D).
    virtual void ToggleCharacterSelect() {}
    // The angle of the rotation bar (-360 to 360), and setting it (shown in the bar).
    virtual int GetRotateAngle() { return 0; }
    virtual void SetRotateAngle(int angle) { (void)angle; }
    // "Keep Rotation Angle": a new rotating selection starts at the bar's angle, not at 0.
    virtual bool IsKeepRotateAngle() { return false; }
    // Brings the window of doc's linked palette forward (Jump to Reference).
    virtual void ActivatePaletteWindow(CChrDoc* doc) { (void)doc; }
    // Characters of doc changed (their numbers, count of them): what shows them elsewhere
    // (screens, cells) redraws them. This base tells nobody.
    virtual void CharactersChanged(CChrDoc* doc, const int* numbers, int count)
    {
        (void)doc, (void)numbers, (void)count;
    }
    // Lets the zoom cursor follow the Ctrl key: with the Zoom tool in effect the window under
    // the mouse chooses its cursor again (this base: through RefreshCursorUnderMouse).
    virtual void RefreshZoomToolCursor();
};

// The built-in host: a current tool and options kept here.
class CChrViewKeptHost : public IChrViewHost
{
public:
    // The kept tool as a character document uses it (MapEffectiveTool).
    int GetEffectiveTool(const ILinkedFileUser* doc) override;
    void SetTool(int tool) override { m_tool = tool; }
    ChrViewOptions GetOptions() override { return m_options; }
    void ToggleEyedropper() override { m_options.eyedropper = !m_options.eyedropper; }
    void ToggleCharacterSelect() override { m_options.characterSelect = !m_options.characterSelect; }
    int GetRotateAngle() override { return m_angle; }
    void SetRotateAngle(int angle) override { m_angle = angle; }
    bool IsKeepRotateAngle() override { return m_keepAngle; }
    void ActivatePaletteWindow(CChrDoc* /*doc*/) override { ++m_paletteActivations; }

    int m_tool = ID_TOOL_PEN;
    ChrViewOptions m_options;
    int m_angle = 0;
    bool m_keepAngle = false;
    int m_paletteActivations = 0;  // palette windows brought forward
};

// Installs the host (nullptr: the built-in one); returns the previous installed one.
IChrViewHost* SetChrViewHost(IChrViewHost* host);
// The installed host, else the built-in one (never nullptr).
IChrViewHost& GetChrViewHost();
// The built-in host (tests set its tool and options).
CChrViewKeptHost& GetChrViewKeptHost();
