// CCellAnimeChildFrmBase: the frame of the animation windows.
#include "CellAnimeChildFrmBase.h"

#include "AnimeListOps.h"
#include "CellAnimeListBase.h"
#include "CellAnimeOptionBar.h"
#include "CellAnimeViewBase.h"
#include "CellDocBase.h"
#include "CellFrameLayout.h"
#include "ObjViewBase.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "framework/CadHost.h"
#include "framework/CadScrollView.h"
#include "framework/PropertyList.h"
#include "platform/View.h"
#include "res/resource.h"

#include <algorithm>

// Holds an animation window together: an option bar above a splitter whose panes list the
// animations, list the current one's frames and show the canvas. Commands from the bar arrive
// through the message map, whose small handlers call virtual operations; these look up their pane
// or the document at each call, as either may be missing. The document is reached through the
// frame list, the current animation's index through the option bar. LoadLayout reads the column
// widths and RestorePaneLayout applies them once the canvas is up. During a batch open a private
// copy of the layout section preserves the stored values.
IMPLEMENT_DYNAMIC(CCellAnimeChildFrmBase, CCadChildWnd)

BEGIN_MESSAGE_MAP(CCellAnimeChildFrmBase, CCadChildWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_ANIME_ADD, &CCellAnimeChildFrmBase::OnAddAnimation)
    ON_COMMAND(ID_ANIME_INSERT, &CCellAnimeChildFrmBase::OnInsertAnimation)
    ON_COMMAND(ID_ANIME_DELETE, &CCellAnimeChildFrmBase::OnDeleteAnimation)
    ON_COMMAND(ID_ANIME_ADD_FRAME, &CCellAnimeChildFrmBase::OnAddFrame)
    ON_COMMAND(ID_ANIME_INSERT_FRAME, &CCellAnimeChildFrmBase::OnInsertFrame)
    ON_COMMAND(ID_ANIME_DELETE_FRAME, &CCellAnimeChildFrmBase::OnDeleteFrame)
    ON_COMMAND(ID_ANIME_NEXT, &CCellAnimeChildFrmBase::OnNextAnimation)
    ON_COMMAND(ID_ANIME_PREVIOUS, &CCellAnimeChildFrmBase::OnPreviousAnimation)
    ON_COMMAND(ID_ANIME_PLAY, &CCellAnimeChildFrmBase::OnPlay)
    ON_COMMAND(ID_ANIME_PLAY_REVERSE, &CCellAnimeChildFrmBase::OnPlayReverse)
    ON_COMMAND(ID_ANIME_STOP, &CCellAnimeChildFrmBase::OnStop)
    ON_COMMAND(ID_ANIME_NEXT_FRAME, &CCellAnimeChildFrmBase::OnNextFrame)
    ON_COMMAND(ID_ANIME_PREVIOUS_FRAME, &CCellAnimeChildFrmBase::OnPreviousFrame)
    ON_COMMAND(ID_ANIME_FORCE_REPEAT, &CCellAnimeChildFrmBase::OnForceRepeat)
    ON_UPDATE_COMMAND_UI(ID_ANIME_FORCE_REPEAT, &CCellAnimeChildFrmBase::OnUpdateForceRepeat)
    ON_COMMAND(ID_ANIME_OPEN_CELL_WINDOW, &CCellAnimeChildFrmBase::OnOpenItemWindow)
    ON_COMMAND(ID_ANIME_OPEN_MULTICELL_WINDOW, &CCellAnimeChildFrmBase::OnOpenItemWindow)
    ON_UPDATE_COMMAND_UI(ID_ANIME_ADD, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_INSERT, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_DELETE, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_ADD_FRAME, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_INSERT_FRAME, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_DELETE_FRAME, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_NEXT, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_PREVIOUS, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_PLAY, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_PLAY_REVERSE, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_STOP, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_NEXT_FRAME, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_PREVIOUS_FRAME, &CCellAnimeChildFrmBase::OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_ANIME_OPEN_CELL_WINDOW, &CCellAnimeChildFrmBase::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_ANIME_OPEN_MULTICELL_WINDOW, &CCellAnimeChildFrmBase::OnUpdateAlways)
END_MESSAGE_MAP()

CCellAnimeChildFrmBase::CCellAnimeChildFrmBase() : m_optionBar(new CCellAnimeOptionBar) {}

// Defaulted here and not in the header, where CCellAnimeOptionBar is only declared: the unique_ptr
// needs the complete type to delete the bar.
CCellAnimeChildFrmBase::~CCellAnimeChildFrmBase() = default;

// GetItemWindowCommand is pure virtual and can be asked here because the object is fully built
// when WM_CREATE arrives, which is not so in the constructor. Returning -1 makes the window's
// creation fail, also when the bar exists but CreateBands gives 0.
int CCellAnimeChildFrmBase::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCadChildWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_optionBar->Create(this, RBS_BANDBORDERS,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP |
                                 CBRS_TOOLTIPS | CBRS_FLYBY,
                             0xE804) ||
        m_optionBar->CreateBands(GetItemWindowCommand(), GetStoredCalcMethod()) == 0)
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CCellAnimeChildFrmBase::CreatePanes(CCreateContext* pContext, CRuntimeClass* listClass, int listWidth,
                                         CRuntimeClass* framesClass, CRuntimeClass* canvasClass)
{
    if (!m_splitter.CreateStatic(this, 1, 3))
        return FALSE;
    // The two list panes get a scroll bar's width on top of their own, so 322 becomes 339 with a
    // 17 pixel bar.
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    return m_splitter.CreateView(0, PaneFrames, framesClass, CSize(322 + bar, 100), pContext) &&
           m_splitter.CreateView(0, PaneList, listClass, CSize(listWidth + bar, 100), pContext) &&
           m_splitter.CreateView(0, PaneCanvas, canvasClass, CSize(512, 100), pContext);
}

// The other pane getters come through here. The window handle is tested first and the column range
// next, before the splitter is asked, so a call made before CreatePanes gives nullptr.
CWnd* CCellAnimeChildFrmBase::GetPaneAt(int column) const
{
    if (m_splitter.GetSafeHwnd() == nullptr || column < 0 || column >= m_splitter.GetColumnCount())
        return nullptr;
    return m_splitter.GetPane(0, column);
}

CCellAnimeListBase* CCellAnimeChildFrmBase::GetListPane() const
{
    return dynamic_cast<CCellAnimeListBase*>(GetPaneAt(PaneList));
}

CCellAnimeViewBase* CCellAnimeChildFrmBase::GetFramePane() const
{
    return dynamic_cast<CCellAnimeViewBase*>(GetPaneAt(PaneFrames));
}

CView* CCellAnimeChildFrmBase::GetCanvasPane() { return dynamic_cast<CView*>(GetPaneAt(PaneCanvas)); }

CCellDocBase* CCellAnimeChildFrmBase::GetAnimationDocument()
{
    CCellAnimeViewBase* frames = GetFramePane();
    return frames != nullptr ? dynamic_cast<CCellDocBase*>(frames->GetDocument()) : nullptr;
}

int CCellAnimeChildFrmBase::GetCurrentAnimation() const
{
    return m_optionBar != nullptr ? m_optionBar->GetCurrentAnimation() : -1;
}

// Slot 1 is read here and written in StoreCalcMethod; a derived frame that overrides one has to
// override the other, or it would read a method it never stored. Without settings the method is 0.
int CCellAnimeChildFrmBase::GetStoredCalcMethod() const
{
    const CSettings* settings = EditorSettings();
    return settings != nullptr ? settings->m_cellMultiCellCalcParameter[1] : 0;
}

void CCellAnimeChildFrmBase::StoreCalcMethod(int method)
{
    if (CSettings* settings = EditorSettings())
        settings->m_cellMultiCellCalcParameter[1] = method;
}

// --- routing and layout --------------------------------------------------------------------

BOOL CCellAnimeChildFrmBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CCellAnimeViewBase* frames = GetFramePane();
    // Apply ends here whatever the frame list answers: its result is returned, so neither another
    // pane nor the option bar gets the command.
    if (nID == ID_ANIME_CALC_APPLY && frames != nullptr && frames->GetSafeHwnd() != nullptr)
        return frames->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nID == ID_JUMP_TO_REFERENCE && frames != nullptr && frames->GetSafeHwnd() != nullptr &&
        frames->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The magnifications and the grid are the canvas's, whichever pane is active.
    if (CObjViewBase::IsZoomOrGridCommand(nID))
        if (CView* canvas = GetCanvasPane())
            if (canvas->GetSafeHwnd() != nullptr && canvas->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
    if (CCadChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_optionBar != nullptr && m_optionBar->GetSafeHwnd() != nullptr &&
           m_optionBar->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The play band is stretched before the base class lays the frame out. The handle test is needed
// because the bar object exists from the constructor on, but has no window until OnCreate.
void CCellAnimeChildFrmBase::RecalcLayout(BOOL bNotify)
{
    if (m_optionBar != nullptr && m_optionBar->GetSafeHwnd() != nullptr)
        m_optionBar->MaximizePlayBand();
    CCadChildWnd::RecalcLayout(bNotify);
    // Once no batch is open the copy from LoadLayout is dropped, and SaveLayout then writes the
    // window's real widths. Dropping it during the batch would let sizes changed by the opening
    // itself be saved.
    if (!IsCadBatchOpen())
        DeleteLayoutCopy();
}

void CCellAnimeChildFrmBase::SetColumnWidths(int w0, int w1, int w2)
{
    if (m_splitter.GetSafeHwnd() == nullptr)
        return;
    const int widths[3] = {w0, w1, w2};
    for (int i = 0; i < 3 && i < m_splitter.GetColumnCount(); ++i) {
        int w = widths[i];
        CWnd* pane = GetPaneAt(i);
        // GetColumnWidths reads client rectangles, which leave the scroll bar out, so it is added
        // back here: 322 saved and a 17 pixel bar set the column to 339.
        if (pane != nullptr && (pane->GetStyle() & WS_VSCROLL) != 0)
            w += ::GetSystemMetrics(SM_CXVSCROLL);
        m_splitter.SetColumnInfo(i, w, 0);
    }
    m_splitter.RecalcLayout();
    RecalcLayout();
}

void CCellAnimeChildFrmBase::GetColumnWidths(int& w0, int& w1, int& w2)
{
    int* out[3] = {&w0, &w1, &w2};
    for (int i = 0; i < 3; ++i) {
        *out[i] = 0;
        if (CWnd* pane = GetPaneAt(i)) {
            CRect rect;
            pane->GetClientRect(&rect);
            *out[i] = rect.Width();
        }
    }
}

BOOL CCellAnimeChildFrmBase::LoadLayout(LPCTSTR lpszSection, CPropertyList* pList, BOOL bShow)
{
    // The backup is taken before the base class or a pane applies anything, so it holds the
    // section as it was stored.
    if (IsCadBatchOpen() && pList != nullptr) {
        auto* copy = new CPropertyList;
        copy->CopySectionAsBackup(lpszSection, *pList);
        SetLayoutCopy(copy);
    }
    const BOOL placed = CCadChildWnd::LoadLayout(lpszSection, pList, bShow);
    if (pList == nullptr)
        return placed;
    static const char* const kKeys[3] = {"ColumnSize0", "ColumnSize1", "ColumnSize2"};
    // -1 marks a width that was not in the list. Later tests look at the first slot alone, because
    // SaveLayout writes the three keys together.
    for (int i = 0; i < 3; ++i)
        m_savedWidths[i] = (int)pList->GetInt(lpszSection, kKeys[i], -1);
    // In a batch open the widths are set at once; otherwise they wait in m_savedWidths until
    // RestorePaneLayout.
    if (IsCadBatchOpen() && !IsCadCollectingPaths() && m_savedWidths[0] != -1)
        SetColumnWidths(m_savedWidths[0], m_savedWidths[1], m_savedWidths[2]);
    static const char* const kPanes[3] = {"%s.AnimeList", "%s.AnimeView", "%s.Anime"};
    for (int i = 0; i < 3; ++i)
        if (auto* pane = dynamic_cast<CCadScrollView*>(GetPaneAt(i))) {
            CString section;
            section.Format(kPanes[i], lpszSection);
            pane->LoadLayout(section, pList);
        }
    return placed;
}

void CCellAnimeChildFrmBase::SaveLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    if (pList == nullptr)
        return;
    // While the copy is held, the section is put back as it was read and the window's present
    // sizes are not written at all.
    if (GetLayoutCopy() != nullptr) {
        pList->RestoreSectionBackup(lpszSection, *GetLayoutCopy());
        return;
    }
    CCadChildWnd::SaveLayout(lpszSection, pList);
    int w[3];
    GetColumnWidths(w[0], w[1], w[2]);
    static const char* const kKeys[3] = {"ColumnSize0", "ColumnSize1", "ColumnSize2"};
    for (int i = 0; i < 3; ++i)
        pList->SetInt(lpszSection, kKeys[i], w[i]);
    static const char* const kPanes[3] = {"%s.AnimeList", "%s.AnimeView", "%s.Anime"};
    for (int i = 0; i < 3; ++i)
        if (auto* pane = dynamic_cast<CCadScrollView*>(GetPaneAt(i))) {
            CString section;
            section.Format(kPanes[i], lpszSection);
            pane->SaveLayout(section, pList);
        }
}

void CCellAnimeChildFrmBase::FitListsToColumns()
{
    CCellAnimeListBase* list = GetListPane();
    CCellAnimeViewBase* frames = GetFramePane();
    if (list == nullptr || frames == nullptr || m_splitter.GetSafeHwnd() == nullptr)
        return;
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    int listColumn = 0, framesColumn = 0, minimum = 0;
    m_splitter.GetColumnInfo(PaneList, listColumn, minimum);
    m_splitter.GetColumnInfo(PaneFrames, framesColumn, minimum);
    // std::max keeps a column from shrinking. With a list column of 150, a total of 183 and a bar
    // of 17 the list needs 200, so grow is 50 if the frame list already fits, and a frame with its
    // right edge at 800 asks for 850.
    const int listWidth = std::max(listColumn, list->GetTotalWidth() + bar);
    const int framesWidth = std::max(framesColumn, frames->GetTotalWidth() + bar);
    const int grow = (listWidth - listColumn) + (framesWidth - framesColumn);
    if (grow > 0 && !IsZoomed() && !IsIconic()) {
        // Moved and sized without changing whether the frame shows yet.
        RECT normal = ReadWindowPlacement(*this).rcNormalPosition;
        normal.right += grow;
        // The rectangle is passed by reference and may come back changed, so the frame can grow by
        // less than grow while the columns still get their full widths.
        KeepInsideParentClient(*this, normal);
        SetWindowPos(nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_splitter.SetColumnInfo(PaneList, listWidth, 0);
    m_splitter.SetColumnInfo(PaneFrames, framesWidth, 0);
    m_splitter.RecalcLayout();
    RecalcLayout();
}

void CCellAnimeChildFrmBase::RestorePaneLayout()
{
    // Column widths come before the scroll positions, because how far a pane can scroll depends on
    // its size. Without saved widths the layout is only recalculated.
    if (m_savedWidths[0] == -1)
        RecalcLayout();
    else
        SetColumnWidths(m_savedWidths[0], m_savedWidths[1], m_savedWidths[2]);
    for (int i = 0; i < 3; ++i)
        if (auto* pane = dynamic_cast<CCadScrollView*>(GetPaneAt(i)))
            pane->RestoreScrollPosition();
    // Outside a scene, which puts its windows back exactly, the lists show all their columns.
    if (!IsCadBatchOpen())
        FitListsToColumns();
    // The cursor the list kept from an earlier window may be on another animation than the
    // one this window opened on: the list shows the window's animation as the current one.
    const int current = GetCurrentAnimation();
    CCellAnimeListBase* list = GetListPane();
    // The range test covers -1 from a missing option bar and a list with fewer rows than the
    // index. The row is left alone when it is already the cursor and the one selected row, which
    // saves a repaint.
    if (list != nullptr && current >= 0 && current < list->GetRowCount() &&
        (list->GetCursorItem() != current || list->GetSelectedCount() != 1 ||
         !list->IsRowSelected(current))) {
        list->MoveCursorTo(current, FALSE);
        list->SelectOnly(current, FALSE);
        list->Invalidate(FALSE);
    }
}

// --- animations and frames -------------------------------------------------------------------

void CCellAnimeChildFrmBase::RefillAnimationCombo()
{
    CCellDocBase* doc = GetAnimationDocument();
    if (m_optionBar == nullptr || doc == nullptr)
        return;
    m_optionBar->ClearAnimationNames();
    // An animation that is missing still adds an empty name, so that combo positions and animation
    // indices stay equal.
    for (int i = 0; i < doc->GetAnimationCount(); ++i) {
        CAnimeSequence* animation = doc->GetAnimation(i);
        m_optionBar->AddAnimationName(animation != nullptr ? animation->GetLabel().GetString() : "");
    }
    // The bar's index is read after the names are cleared, so ClearAnimationNames must not reset
    // it.
    m_optionBar->SetCurrentAnimation(m_optionBar->GetCurrentAnimation());
}

void CCellAnimeChildFrmBase::AddFrame()
{
    if (CCellAnimeViewBase* frames = GetFramePane())
        frames->AppendDefaultFrame(TRUE, TRUE);
}

// The frame list does the insert through its own command handler; SendMessage returns when that is
// done. DeleteFrame works the same way.
void CCellAnimeChildFrmBase::InsertFrame()
{
    if (CCellAnimeViewBase* frames = GetFramePane())
        frames->SendMessage(WM_COMMAND, ID_LIST_INSERT);
}

void CCellAnimeChildFrmBase::DeleteFrame()
{
    if (CCellAnimeViewBase* frames = GetFramePane())
        frames->SendMessage(WM_COMMAND, ID_LISTVIEW_DELETE);
}

namespace {

// Both step commands come here with +1 or -1. An animation counts as taken while its shown flag is
// not 0, so a window does not step onto one that another window shows.
void StepToUnshownAnimation(CCellAnimeChildFrmBase& frame, int step)
{
    CCellDocBase* doc = frame.GetAnimationDocument();
    if (doc == nullptr)
        return;
    const int found = AnimeListOps::FindUnshown(frame.GetCurrentAnimation(), doc->GetAnimationCount(), step,
                                                [doc](int i) { return doc->GetAnimationShown(i) != 0; });
    // An index out of range means there is nothing to step to, and the window keeps its animation.
    if (found >= 0 && found < doc->GetAnimationCount())
        frame.SelectAnimation(found, 1);
    if (CCellAnimeListBase* list = frame.GetListPane()) {
        list->MoveCursorTo(found, TRUE);
        list->Invalidate();
    }
}

}  // namespace

void CCellAnimeChildFrmBase::SelectNextAnimation() { StepToUnshownAnimation(*this, +1); }

void CCellAnimeChildFrmBase::SelectPreviousAnimation() { StepToUnshownAnimation(*this, -1); }

BOOL CCellAnimeChildFrmBase::HasFrameSelection()
{
    CCellAnimeViewBase* frames = GetFramePane();
    return frames != nullptr && frames->GetSelectedCount() > 0;
}

BOOL CCellAnimeChildFrmBase::CopyFrames(CCadDataSource* pSource)
{
    CCellAnimeViewBase* frames = GetFramePane();
    return frames != nullptr && frames->CopySelection(pSource);
}

BOOL CCellAnimeChildFrmBase::CutFrames(CCadDataSource* pSource)
{
    CCellAnimeViewBase* frames = GetFramePane();
    // Rows are deleted only after the copy succeeded, so a failed copy leaves the frames in place.
    if (frames == nullptr || !frames->CopySelection(pSource))
        return FALSE;
    frames->DeleteSelectedRows();
    return TRUE;
}

void CCellAnimeChildFrmBase::OpenItemWindow()
{
    if (CCellDocBase* doc = GetAnimationDocument())
        doc->OpenItemWindow();
}

void CCellAnimeChildFrmBase::AddAnimation()
{
    CCellDocBase* doc = GetAnimationDocument();
    if (doc == nullptr)
        return;
    const int index = doc->AppendAnimation();
    // -1 means that nothing was added, so neither the selection nor the views are touched.
    if (index == -1)
        return;
    SelectAnimation(index, 1);
    if (CCellAnimeListBase* list = GetListPane()) {
        list->MoveCursorTo(index, FALSE);
        list->SelectOnly(index, FALSE);
    }
    doc->UpdateAllViews(nullptr, CCellDocBase::HintContentsChanged);
}

void CCellAnimeChildFrmBase::InsertAnimation()
{
    CCellDocBase* doc = GetAnimationDocument();
    if (doc == nullptr)
        return;
    const int current = GetCurrentAnimation();
    if (!doc->InsertAnimation(current, 1))
        return;
    doc->NotifyPreviewChanged();
    SelectAnimation(current, 1);
    if (CCellAnimeListBase* list = GetListPane()) {
        // Rows are rebuilt before the cursor moves, because the index refers to the list after the
        // insert.
        list->RebuildRows();
        list->MoveCursorTo(current, FALSE);
        list->SelectOnly(current, FALSE);
    }
    doc->UpdateAllViews(nullptr, CCellDocBase::HintContentsChanged);
}

// Works on the list's selected rows, not on GetCurrentAnimation, so several animations can go at
// once.
void CCellAnimeChildFrmBase::DeleteAnimation()
{
    if (CCellAnimeListBase* list = GetListPane())
        list->DeleteSelectedRows();
}

// --- panes -------------------------------------------------------------------------------------

void CCellAnimeChildFrmBase::FocusPane(int pane)
{
    CWnd* wnd = GetPaneAt(pane);
    if (wnd == nullptr || pane < 0 || pane > 2)
        return;
    wnd->SetFocus();
    m_splitter.SetActivePane(0, pane);
}

void CCellAnimeChildFrmBase::RedrawPane(int pane)
{
    if (CWnd* wnd = GetPaneAt(pane)) {
        wnd->Invalidate(TRUE);
        wnd->UpdateWindow();
    }
}

void CCellAnimeChildFrmBase::SetFrameCursor(int row)
{
    if (CCellAnimeViewBase* frames = GetFramePane())
        frames->MoveCursorTo(row, TRUE);
}

// --- play commands ----------------------------------------------------------------------------

void CCellAnimeChildFrmBase::OnPlay()
{
    // Play can be refused and also stops a running playback, so the state is read back afterwards
    // and not assumed. OnPlayReverse does the same.
    Play();
    m_playState = IsPlaybackRunning() ? PlayPlaying : PlayStopped;
    SyncPlayImages();
}

void CCellAnimeChildFrmBase::OnPlayReverse()
{
    PlayReverse();
    m_playState = IsPlaybackRunning() ? PlayPlaying : PlayStopped;
    SyncPlayImages();
}

void CCellAnimeChildFrmBase::OnStop()
{
    m_playState = PlayStopped;
    Stop();
    SyncPlayImages();
}

void CCellAnimeChildFrmBase::SyncPlayImages()
{
    if (m_optionBar == nullptr)
        return;
    // The images show whether the animation really plays: a refused Play leaves the
    // stopped images, and an animation that stopped by itself at its end shows them again.
    const int state = IsPlaybackRunning() ? PlayPlaying : PlayStopped;
    // m_shownPlayState starts as PlayInitial, a value state does not take, so the first call sets
    // the images even when nothing plays (2 against 0).
    if (state == m_shownPlayState)
        return;
    m_shownPlayState = state;
    m_optionBar->ShowPlayImages(state == PlayPlaying);
}

void CCellAnimeChildFrmBase::OnUpdateForceRepeat(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_forcedRepeat ? 1 : 0); }

// Also runs SyncPlayImages, because MFC calls update handlers at idle time: this is how an
// animation that ended by itself gets its stopped images back without a notice from the canvas.
void CCellAnimeChildFrmBase::OnUpdateLinkCommand(CCmdUI* pCmdUI)
{
    CCellDocBase* doc = GetAnimationDocument();
    pCmdUI->Enable(doc != nullptr && doc->IsLinkReady());
    SyncPlayImages();
}

void CCellAnimeChildFrmBase::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
