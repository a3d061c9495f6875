// GridoraPropPage.h: CGridoraPropPage, the grid palette control's property page: the
// eleven `style` bits as check boxes, the line frame, shadow and insert-mode boxes and the
// selection-mode and keep-selection radio groups.
#pragma once

#include "platform/OlePropertyPage.h"

class CGridoraPropPage : public COlePropertyPage
{
public:
    // A page with every member 0.
    CGridoraPropPage();
    // Creates a page for the class factory; its reference count is 1.
    static IUnknown* CreateObject();

    // Loads the style boxes from "style", exchanges the boxes and radios with their
    // properties and, when saving, writes "style" built from the eleven boxes alone.
    void DoDataExchange(CDataExchange* pDX) override;
    // A click on a selection-mode radio or the insert box saves at once, so that the
    // enabled state of the insert and line-limit boxes follows.
    BOOL OnCommand(WORD id, WORD code, HWND control) override;

    // Marker and number boxes: left, top, right, bottom (style 0x001..0x008, 0x010..0x080).
    int m_markers[4] = {};
    int m_numbers[4] = {};
    int m_readOnly = 0;       // style 0x100
    int m_lineLimit = 0;      // style 0x200
    int m_dropLimit = 0;      // style 0x400
    int m_lineFrame = 0;      // EnableLineDraw
    int m_selectMode = 0;     // SelectMode radio index
    int m_insertMode = 0;     // EnableInsertMode
    int m_shadow = 0;         // EnableShadowPalette
    int m_keepSelection = 0;  // nKeepSelection radio index

private:
    void UpdateEnables();
};
