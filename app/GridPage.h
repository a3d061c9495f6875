// GridPage.h - CGridPage, the "Grid" page of the Option sheet: the grids, guides, image frames
// and centre line of the character, screen and cell windows, each with its visibility, its
// colour (a colour button that opens the colour dialog) and its size, magnification or
// frame rectangle. Reset puts every element back to its default.
#pragma once

#include "app/ShellFloor.h"

#include "framework/ColorButton.h"
#include "platform/PropertySheet.h"

class CGridPage : public CPropertyPage
{
public:
    // The displayed elements, in the order of the page.
    enum Element {
        ChrDotGrid = 0,
        ChrGrid,
        ChrGuide,
        ScrMaterialGrid,
        ScrCharGrid,
        ScrGuide,
        ScrFrame,
        CellGrid,
        CellDotGrid,
        CellGuide,
        CellFrame,
        CenterLine,
        ElementCount
    };
    // One element: visible switch, colour (0x00BBGGRR) and size in characters (grids and
    // guides) or frame size.
    struct Item {
        int on;
        COLORREF color;
        int width;
        int height;
    };
    enum { SizeMin = 1, SizeMax = 32, FrameSizeMin = 1, FrameSizeMax = 1024 };
    enum { ScrFrameLocationMin = 0, ScrFrameLocationMax = 1024 };
    enum { CellFrameLocationMin = -511, CellFrameLocationMax = 512 };
    enum { MagnificationCount = 15, MagnificationDefault = 8 };

    // Every element at its Reset default.
    CGridPage();

    Item m_items[ElementCount];
    int m_chrDotMagnification;   // 1 to 15
    int m_cellDotMagnification;  // 1 to 15
    int m_scrFrameX, m_scrFrameY;
    int m_cellFrameX, m_cellFrameY;
    int m_centerLineAlways;  // "Show even when Grid is OFF"
    int m_dottedLines;

    // Puts every field back to its Reset default (no controls touched).
    void SetDefaults();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A click on a colour button opens the colour dialog with its colour.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // Each image-frame check enables its edits and spins; the centre-line check enables
    // "Show even when Grid is OFF".
    void UpdateEnabledStates();
    // Shows the fields' colours on the colour buttons.
    void UpdateColorButtons();
    // Reset: defaults, controls, spins and enabled states.
    void OnReset();

    CColorButton m_colorButtons[ElementCount];
};
