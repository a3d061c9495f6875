// CPreviewDockFrame: the frame of the "Preview Setup" docking window. Above the setup view it
// carries a rebar of three tool bars: the preview file combo with Previous, Next, Save and
// Close; the Preview button; the fold button. It measures the view's full and folded layouts
// from the form's two marker labels and sizes the docking window to one of them.
#pragma once

#include "framework/DockFrame.h"
#include "framework/NearToolBar.h"
#include "platform/ReBar.h"

class CAbbreviableComboBox;
class CPreviewDetailView;

class CPreviewDockFrame : public CDockFrame
{
    DECLARE_DYNCREATE(CPreviewDockFrame)
public:
    // The combo's width in the tool bar and how far it drops down below it.
    static const int kComboWidth = 192;
    static const int kComboDropHeight = 100;

    CPreviewDockFrame();
    ~CPreviewDockFrame() override;

    // The preview file combo (control 1897); nullptr before creation or when it failed.
    CAbbreviableComboBox* GetFileCombo() const { return m_combo; }
    CReBar& GetReBar() { return m_reBar; }
    CNearToolBar& GetToolBar(int index) { return m_toolBars[index]; }
    // The frame's setup view, nullptr when it has none.
    CPreviewDetailView* GetDetailView() const;
    // The first parent of wnd that is a CPreviewDockFrame, or nullptr.
    static CPreviewDockFrame* FromView(const CWnd* wnd);

    // The full size (to the bottom-right corner of marker 2026) and the folded size (to the
    // top-right corner of marker 2027) of the view's form, in pixels.
    void MeasureLayouts(CPreviewDetailView* view);
    // Sizes the docking window to the full or the folded layout; nothing while another
    // window shares the docking frame. A floating window unfolded again takes the size it
    // had when it was folded, as the user left it.
    void ApplyLayout(CPreviewDetailView* view, BOOL full);
    // The layout a start or a newly made view gives back: an unfolded floating window the
    // user sized taller than its bars keeps that size and only scrolls over the full form;
    // otherwise as ApplyLayout.
    void RestoreLayout(CPreviewDetailView* view, BOOL full);
    CSize GetRebarSize() const;
    CSize GetFullSize() const { return m_fullSize; }
    CSize GetFoldedSize() const { return m_foldedSize; }
    // Keeps the size of the floating window while it shows its pages, for the next unfold
    // (the fold command, before it folds).
    void RememberUnfoldedSize();
    // The size the floating window unfolds to (0 x 0: the full layout), and the one a start
    // gives back from the stored record.
    CSize GetUnfoldedSize() const { return m_unfoldedSize; }
    void SetUnfoldedSize(CSize size) { m_unfoldedSize = size; }

    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The bars' commands and the combo's notices go to the setup view first.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    // The three bands in one row, the last one stretched.
    void LayOutBands();
    // A floating window of that size shows some of the pages: it is taller than its bars.
    bool ShowsPages(CSize size) const;
    // The folded floating window's height follows its bars' rows.
    void FollowRebarHeight();
    // The full layout applied while the window was hidden: once shown, its height follows
    // the rows its bars take at its width.
    void FollowShownRebarHeight();
    void OnUpdateFileCombo(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CReBar m_reBar;
    CNearToolBar m_toolBars[3];
    CAbbreviableComboBox* m_combo = nullptr;
    CSize m_fullSize{0, 0};
    CSize m_foldedSize{0, 0};
    // The floating window's size when it was last folded from showing its pages, or as the
    // stored record gave it back; 0 x 0 before the first such fold.
    CSize m_unfoldedSize{0, 0};
    // A layout is being applied now.
    bool m_applying = false;
    // The bars' height the full layout was worked out with while the window was hidden; 0
    // when none waits to be checked.
    int m_shownRebarHeight = 0;
};
