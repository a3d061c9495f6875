// CPreviewDetailWindowPage: the Window page of the preview setup view (dialog 271): the OBJ
// window, the rectangular windows 0 and 1 and the area outside of all windows; for each,
// which layers it shows and whether the colour special effect applies there, and for windows
// 0 and 1 the rectangle. It moves the sections window 0 (0x0200), window 1 (0x0400), OBJ
// window (0x0800) and outside (0x1000) between its controls and the setup model, keeps the
// controls enabled by their master boxes, refuses coordinates outside the screen with their
// range and returns the settings to their defaults.
#pragma once

#include "platform/Controls.h"
#include "preview/PreviewDetailSettingsPage.h"

class CPreviewDetail;

class CPreviewDetailWindowPage : public CPreviewDetailSettingsPage
{
    DECLARE_DYNAMIC(CPreviewDetailWindowPage)
public:
    // The sections of the page.
    enum : UINT {
        SectionWindow0 = 0x0200,
        SectionWindow1 = 0x0400,
        SectionObjWindow = 0x0800,
        SectionOutside = 0x1000
    };
    // The largest coordinates: x edges 255, the top edge 191, the bottom edge 192.
    enum { MaxX = 255, MaxTop = 191, MaxBottom = 192 };

    explicit CPreviewDetailWindowPage(CWnd* pView);

    // Hooks of the view.
    void ResetControls() override;
    void EnableControls(BOOL enable) override;
    void StoreSectionsInto(UINT mask, CPreviewDetail& setup) override;
    void ShowSectionsOf(UINT mask, const CPreviewDetail& setup) override;

    // Enabling rules: the controls of each area follow its master box; "Outside of Window" is
    // enabled while the OBJ window, window 0 or window 1 is on, and its controls follow it.
    void UpdateObjWindowControls();
    void UpdateWindow0Controls();
    void UpdateWindow1Controls();
    void UpdateOutsideControls();
    // The largest number the coordinate edit id takes (the smallest is 0).
    static int GetRectEditMaximum(int id);
    // "Default Settings": the windows and the OBJ layer's membership of the four areas back to
    // their defaults, shown without storing (the document's modified mark stays).
    void ResetWindowSettings();

    // The controls, bound by data exchange; the pairs are indexed by window (0, 1).
    CButton m_objWindowCheck;
    CButton m_objWindowLayers[5];  // BG0-BG3, OBJ
    CButton m_objWindowEffect;
    CButton m_window0Check;
    CButton m_window1Check;
    CButton m_windowLayers[5][2];
    CButton m_windowEffect[2];
    CStatic m_topLeftLabel[2];
    CStatic m_leftLabel[2];
    CEdit m_left[2];
    CStatic m_topLabel[2];
    CEdit m_top[2];
    CStatic m_bottomRightLabel[2];
    CStatic m_rightLabel[2];
    CEdit m_right[2];
    CStatic m_bottomLabel[2];
    CEdit m_bottom[2];
    CButton m_outsideCheck;
    CButton m_outsideLayers[5];
    CButton m_outsideEffect;
    CButton m_defaultsButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnObjWindowClicked();
    void OnWindow0Clicked();
    void OnWindow1Clicked();
    void OnOutsideClicked();
    void OnObjWindowControlClicked(UINT id);
    void OnWindow0ControlClicked(UINT id);
    void OnWindow1ControlClicked(UINT id);
    void OnOutsideControlClicked(UINT id);
    void OnWindow0RectChanged(UINT id);
    void OnWindow1RectChanged(UINT id);
    void OnDefaults();
    DECLARE_MESSAGE_MAP()

private:
    // One of the four areas: its section, master box, first of five layer boxes, effect box,
    // the window item's bits (shown, effect, first BG bit) and the OBJ layer's bit.
    struct Area;
    static const Area& GetArea(UINT section);
    void StoreArea(const Area& area, CPreviewDetail& setup);
    void ShowArea(const Area& area, const CPreviewDetail& setup);
    void UpdateWindowControls(int w);
};
