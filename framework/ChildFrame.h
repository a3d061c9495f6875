// CChildFrame: the MDI child with rulers that holds an editor's canvas view (characters,
// screens). It builds its title from the document's name, the kind of its view, the
// modified mark and what the view adds (palette shape and size), stores and restores the
// layout of its view under "<section>.View0", reads the older screen placement keys, and
// has its view fit it after a layout restore. The other editors borrow its title pieces.
#pragma once

#include "framework/MDIMeasureFrame.h"
#include "platform/String.h"

// What an editor view gives its frame's title.
class IChildFrameTitle
{
public:
    virtual ~IChildFrameTitle() = default;
    // The kind of the window ("Character", "Screen", ...).
    virtual CString GetFrameKind() const = 0;
    // The text after the kind (" PAL:16x16 SIZE:256x256"), or empty.
    virtual CString GetFrameTitleDetails() const = 0;
};

// What an editor view does when its frame's restored layout placed the frame nowhere: it
// sizes the frame to itself and takes its kept scroll position again.
class IChildFrameFit
{
public:
    virtual ~IChildFrameFit() = default;
    virtual void FitFrameAfterLayout() = 0;
};

class CChildFrame : public CMDIMeasureFrame
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    // The title: "<name> [ <kind> ]" with "* " in front while modified, then details; the
    // name is the file name of path, or "NO TITLE" (string 354) for an empty path.
    static CString BuildTitle(const CString& path, bool modified, const CString& kind,
                              const CString& details);
    // " PAL:256x1" (mode 6), " PAL:16x16" (7), " PAL:256x16" (8); empty for another mode.
    static CString PaletteShapeText(int mode);
    // The third part of a document string ("\n"-separated) of the string table, or empty.
    static CString DocumentKindText(UINT id);

    // Sets the window text from the active document and view when it differs, then has the
    // main frame update its title.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The base's placement and layer; when it found none and the section is an older
    // "SCREEN.DOCUMENT<d>.FRAME<f>", the placement "DOCUMENT<d>.PLACEMENT<f>" of section
    // "SCREEN" (then the frame keeps that size). The view reads "<section>.View0". TRUE
    // when a placement was applied.
    BOOL LoadLayout(LPCTSTR lpszSection, CPropertyList* pList, BOOL bShow) override;
    // The base's keys, and the view's under "<section>.View0".
    void SaveLayout(LPCTSTR lpszSection, CPropertyList* pList) override;
    // Lays out bars and view and restores the view's scroll position; unless a placement was
    // applied, a scene is loading or the MDI child is maximised, a view that fits its frame
    // (IChildFrameFit) does so.
    void OnLayoutRestored() override;
    // Clip-children and clip-siblings, then the MDI child's default.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    // The first child window when it is an editor scroll view, else nullptr.
    class CCadScrollView* FirstScrollView() const;
};
