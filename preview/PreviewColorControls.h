// The coloured controls of the preview setup pages: CColorSpec (a colour given either as RGB or
// as an index into the system colour table, so that it follows the user's colour scheme),
// CColorStatic (a label filled with its back colour, its text centred) and CColorRadio (a
// radio button drawn as a circle with a dot, on its back colour), and the five colours the
// setup view gives the video-memory bank grid.
#pragma once

#include "platform/Controls.h"

class CColorSpec
{
public:
    enum Kind { KindRgb = 0, KindSystem = 1 };
    // Black.
    CColorSpec() = default;
    CColorSpec(DWORD kind, DWORD value) : m_kind(kind), m_value(value) {}
    virtual ~CColorSpec() = default;
    CColorSpec(const CColorSpec&) = default;
    CColorSpec& operator=(const CColorSpec&) = default;

    // kind 0: value is 0x00BBGGRR; any other kind: value indexes the system colours.
    DWORD GetKind() const { return m_kind; }
    DWORD GetValue() const { return m_value; }
    // The colour as it is to be drawn now (a system colour looked up at this moment).
    COLORREF Resolve() const;
    bool operator==(const CColorSpec& other) const
    {
        return m_kind == other.m_kind && m_value == other.m_value;
    }

    DWORD m_kind = KindRgb;
    DWORD m_value = 0;
};

// The colours of the bank grid: a use taken, a use free; the viewer's 2D, 3D and no setting.
extern const CColorSpec clrBankInUse;
extern const CColorSpec clrBankIdle;
extern const CColorSpec clrViewer2D;
extern const CColorSpec clrViewer3D;
extern const CColorSpec clrViewerOff;

class CColorStatic : public CStatic
{
    DECLARE_DYNAMIC(CColorStatic)
public:
    CColorStatic();
    // Takes the colour and has the whole page (the parent) repaint at its next paint cycle,
    // so that a run of colour changes ends in one repaint.
    void SetBackColor(const CColorSpec& color);
    const CColorSpec& GetBackColor() const { return m_backColor; }
    // Fills the control with the back colour and centres its text on one line in its font.
    virtual void Draw();

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CColorSpec m_backColor;
};

class CColorRadio : public CButton
{
    DECLARE_DYNAMIC(CColorRadio)
public:
    CColorRadio();
    // As CColorStatic::SetBackColor.
    void SetBackColor(const CColorSpec& color);
    const CColorSpec& GetBackColor() const { return m_backColor; }
    const CColorSpec& GetMarkColor() const { return m_markColor; }

protected:
    // Draws the whole button: back colour, a circle in the mark colour and, when checked, the
    // dot; enabled or not it looks the same.
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CColorSpec m_markColor;
    CColorSpec m_backColor;
};
