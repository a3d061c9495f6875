// CChildFrame: title, layout and fitting of the editors' canvas windows.
#include "ChildFrame.h"

#include "framework/AppHelpers.h"
#include "framework/CadHost.h"
#include "framework/CadScrollView.h"
#include "framework/PropertyList.h"
#include "graphics/PathFunctions.h"
#include "platform/Document.h"
#include "platform/Resources.h"
#include "res/resource.h"

#include <cstdio>
#include <cstring>

// Builds the title of an MDI child, stores and restores its layout, and settles its size once a
// layout has been restored. The view supplies what differs between editors: it is asked through
// dynamic_cast for IChildFrameTitle and IChildFrameFit, and a view without them is simply passed
// over. LoadLayout must run before OnLayoutRestored, because the m_bLayoutApplied flag it sets
// decides whether the view may still fit the frame to itself.
IMPLEMENT_DYNCREATE(CChildFrame, CMDIMeasureFrame)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIMeasureFrame)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

CString CChildFrame::PaletteShapeText(int mode)
{
    switch (mode) {
    case 6: return " PAL:256x1";
    case 7: return " PAL:16x16";
    case 8: return " PAL:256x16";
    default: return CString();
    }
}

CString CChildFrame::DocumentKindText(UINT id)
{
    CString text;
    if (!text.LoadString(id))
        return CString();
    // Each pass moves start past one line break, so the third part begins after two. For
    // "\nChar\nCharacter\nMore" start becomes 1, then 6, and the result is "Character"; a string
    // with fewer than two breaks gives an empty text.
    int start = 0;
    for (int part = 0; part < 2; ++part) {
        const int next = text.Find('\n', start);
        if (next < 0)
            return CString();
        start = next + 1;
    }
    const int end = text.Find('\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

CString CChildFrame::BuildTitle(const CString& path, bool modified, const CString& kind,
                                const CString& details)
{
    CString name;
    if (path.IsEmpty()) {
        if (!name.LoadString(IDS_NO_TITLE))
            name = "NO TITLE";
    } else {
        name = GetPathFileName(path);
    }
    CString title;
    // No space stands between the bracket and the details, so the details must bring their own, as
    // PaletteShapeText does: "* hero.chr [ Character ] PAL:16x16".
    title.Format("%s%s [ %s ]%s", modified ? "* " : "", name.GetString(), kind.GetString(),
                 details.GetString());
    return title;
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    CView* view = GetActiveView();
    const IChildFrameTitle* pieces = dynamic_cast<const IChildFrameTitle*>(view);
    if (bAddToTitle && doc != nullptr && pieces != nullptr) {
        const CString title = BuildTitle(doc->GetPathName(), doc->IsModified() != FALSE,
                                         pieces->GetFrameKind(), pieces->GetFrameTitleDetails());
        CString current;
        GetWindowText(current);
        // Set only on a change, so the title does not flicker on every idle update.
        if (current != title)
            SetWindowText(title);
    }
    // The main frame is told even when this window's own title was left alone.
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(TRUE);
}

CCadScrollView* CChildFrame::FirstScrollView() const
{
    // Walks the direct children in z-order and passes over those that are no CCadScrollView, so
    // the rulers or bars may come before the view. FromHandlePermanent gives nullptr for a window
    // without a lasting CWnd, and the cast then fails quietly.
    HWND child = ::GetWindow(m_hWnd, GW_CHILD);
    for (; child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* view = DYNAMIC_DOWNCAST(CCadScrollView, CWnd::FromHandlePermanent(child)))
            return view;
    return nullptr;
}

BOOL CChildFrame::LoadLayout(LPCTSTR lpszSection, CPropertyList* pList, BOOL bShow)
{
    BOOL found = CMDIMeasureFrame::LoadLayout(lpszSection, pList, bShow);
    int document = 0, frame = 0, used = 0;
    // Takes the older section name apart. In "SCREEN.DOCUMENT2.FRAME1" the first 15 characters are
    // the prefix, %d reads 2 and %n stores the 1 character it used, ".FRAME" must follow, and the
    // last %d reads 1. The key is then "DOCUMENT2.PLACEMENT1". %n does not count in the result of
    // sscanf, hence the comparison with 1.
    if (!found && pList != nullptr && lpszSection != nullptr &&
        std::strncmp(lpszSection, "SCREEN.DOCUMENT", 15) == 0 &&
        std::sscanf(lpszSection + 15, "%d%n", &document, &used) == 1 &&
        std::strncmp(lpszSection + 15 + used, ".FRAME", 6) == 0 &&
        std::sscanf(lpszSection + 15 + used + 6, "%d", &frame) == 1) {
        char key[64];
        std::snprintf(key, sizeof key, "DOCUMENT%d.PLACEMENT%d", document, frame);
        WINDOWPLACEMENT wp;
        std::memset(&wp, 0, sizeof wp);
        wp.length = sizeof wp;
        if (ReadWindowPlacement("SCREEN", key, &wp, pList, FALSE)) {
            if (!bShow)
                wp.showCmd = SW_HIDE;
            // SetWindowPlacement needs the structure's size in length, so it is set again after
            // the read has filled wp.
            wp.length = sizeof wp;
            SetWindowPlacement(&wp);
            m_bLayoutApplied = 1;
            found = TRUE;
        }
    }
    // The view's layout is read whether or not a placement was found, and it has no effect on the
    // returned value.
    if (CCadScrollView* view = FirstScrollView(); view != nullptr && lpszSection != nullptr) {
        CString section;
        section.Format("%s.View0", lpszSection);
        view->LoadLayout(section, pList);
    }
    return found;
}

void CChildFrame::SaveLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    CMDIMeasureFrame::SaveLayout(lpszSection, pList);
    if (CCadScrollView* view = FirstScrollView(); view != nullptr && lpszSection != nullptr) {
        CString section;
        section.Format("%s.View0", lpszSection);
        view->SaveLayout(section, pList);
    }
}

void CChildFrame::OnLayoutRestored()
{
    // The layout is recalculated first so that the view has its new size when it takes its scroll
    // position back.
    RecalcLayout();
    CCadScrollView* view = FirstScrollView();
    if (view != nullptr)
        view->RestoreScrollPosition();
    BOOL maximised = FALSE;
    CMDIFrameWnd* main = GetMDIFrame();
    // MDIGetActive reports the maximised state of the active MDI child, which need not be this
    // frame.
    if (main != nullptr)
        main->MDIGetActive(&maximised);
    if (m_bLayoutApplied || IsCadBatchOpen() || maximised)
        return;
    // A missing view makes the cast yield nullptr too, so no separate test is needed.
    if (auto* fit = dynamic_cast<IChildFrameFit*>(view))
        fit->FitFrameAfterLayout();
}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CMDIMeasureFrame::PreCreateWindow(cs);
}

// TRUE tells Windows the background is done, so nothing is filled before the painting and the
// canvas does not flicker.
BOOL CChildFrame::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }
