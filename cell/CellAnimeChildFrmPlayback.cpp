// CCellAnimeChildFrmBase: what the animation windows do alike with their canvas: making an
// animation the window's, play, stop and step, the title, and opening another window.
#include "CellAnimeChildFrmBase.h"

#include "AnimeCanvasPlayback.h"
#include "CellAnimeOptionBar.h"
#include "CellAnimeViewBase.h"
#include "CellDocBase.h"

#include "graphics/AnimeSequence.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>

// Ties the window's title and playback commands to the animation chosen in the document.
// SelectAnimation is the central step: it marks the animation as shown, refills the combo,
// rebuilds the frame pane, rewinds the canvas and rewrites the title. The play, stop and step
// methods look the canvas up anew through GetPlaybackCanvas and do nothing without one.
void CCellAnimeChildFrmBase::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (GetActiveView() == nullptr)
        if (auto* list = dynamic_cast<CView*>(GetPaneAt(PaneList)))
            SetActiveView(list, FALSE);
    CCadChildWnd::InitialUpdateFrame(pDoc, bMakeVisible);
}

// Keeps the part after the last separator of either kind, or IDS_NO_TITLE when nothing is left, as
// with a null path or "data/". A modified "a\walk.x" with a count of 12 gives "* walk.x [ kind ]
// FrameCount:12".
CString CCellAnimeChildFrmBase::MakeTitle(const char* path, bool modified, int frameCount, UINT kindId)
{
    CString name = path != nullptr ? path : "";
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    if (slash >= 0)
        name = name.Mid(slash + 1);
    if (name.IsEmpty())
        name.LoadString(IDS_NO_TITLE);
    CString kind;
    kind.LoadString(kindId);
    CString title;
    title.Format("%s%s [ %s ] FrameCount:%d", modified ? "* " : "", name.GetString(), kind.GetString(),
                 frameCount);
    return title;
}

UINT CCellAnimeChildFrmBase::GetTitleKindId() const { return IDS_CELL_ANIMATION; }

void CCellAnimeChildFrmBase::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CCellDocBase* doc = GetAnimationDocument();
    if (bAddToTitle && doc != nullptr) {
        CAnimeSequence* animation = doc->GetAnimation(GetCurrentAnimation());
        const int count =
            GetCurrentAnimation() >= 0 && animation != nullptr ? animation->GetTotalDuration() : 0;
        const CString title =
            MakeTitle(doc->GetPathName(), doc->IsModified() != FALSE, count, GetTitleKindId());
        CString now;
        GetWindowText(now);
        if (now != title)
            SetWindowText(title);
    }
    // Runs even without a document, because a maximised MDI child shows its title in the main
    // frame's caption.
    if (CFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(TRUE);
}

CAnimeCanvasPlayback* CCellAnimeChildFrmBase::GetPlaybackCanvas() const
{
    return dynamic_cast<CAnimeCanvasPlayback*>(GetPaneAt(PaneCanvas));
}

void CCellAnimeChildFrmBase::SelectAnimation(int index, int)
{
    CCellDocBase* doc = GetAnimationDocument();
    if (doc == nullptr || index < 0 || index >= doc->GetAnimationCount())
        return;
    const int old = GetCurrentAnimation();
    // The old index may no longer name an animation: 3 with 3 animations left is skipped. Hiding
    // comes before showing, since with old equal to index the reverse order would leave the
    // animation hidden.
    if (old >= 0 && old < doc->GetAnimationCount())
        doc->SetAnimationShown(old, 0);
    doc->SetAnimationShown(index, 1);
    RefillAnimationCombo();
    GetOptionBar()->SetCurrentAnimation(index);
    if (CCellAnimeViewBase* frames = GetFramePane())
        frames->RebuildRows();
    if (CAnimeCanvasPlayback* canvas = GetPlaybackCanvas()) {
        canvas->GetPlayback().Rewind();
        GetPaneAt(PaneCanvas)->Invalidate(TRUE);
    }
    OnUpdateFrameTitle(TRUE);
}

void CCellAnimeChildFrmBase::ShowNotPlayable() { AfxMessageBox(IDS_ANIMATION_NOT_PLAYABLE, MB_OK); }

// The same call starts and, on a running canvas, stops. When nothing runs, a missing animation or
// a total duration of 0 ends in the message.
void CCellAnimeChildFrmBase::StartPlayback(bool reverse)
{
    CCellDocBase* doc = GetAnimationDocument();
    CAnimeSequence* animation = doc != nullptr ? doc->GetAnimation(GetCurrentAnimation()) : nullptr;
    CAnimeCanvasPlayback* canvas = GetPlaybackCanvas();
    if (canvas == nullptr)
        return;
    // A running playback always stops, whatever the frames.
    if (canvas->IsPlaying() ||
        (GetCurrentAnimation() >= 0 && animation != nullptr && animation->GetTotalDuration() > 0)) {
        if (reverse)
            canvas->PlayReverse();
        else
            canvas->Play();
        return;
    }
    ShowNotPlayable();
}

void CCellAnimeChildFrmBase::Play() { StartPlayback(false); }

void CCellAnimeChildFrmBase::PlayReverse() { StartPlayback(true); }

void CCellAnimeChildFrmBase::Stop()
{
    if (CAnimeCanvasPlayback* canvas = GetPlaybackCanvas())
        canvas->StopAndRewind();
}

void CCellAnimeChildFrmBase::NextFrame()
{
    if (CAnimeCanvasPlayback* canvas = GetPlaybackCanvas())
        canvas->StepForward();
}

void CCellAnimeChildFrmBase::PreviousFrame()
{
    if (CAnimeCanvasPlayback* canvas = GetPlaybackCanvas())
        canvas->StepBackward();
}

// Ignored during playback, which keeps its own position. The frame number is handed on without a
// range check here.
void CCellAnimeChildFrmBase::ShowFrame(int frame)
{
    CAnimeCanvasPlayback* canvas = GetPlaybackCanvas();
    if (canvas == nullptr || canvas->IsPlaying())
        return;
    canvas->GetPlayback().SetFrame(frame);
    GetPaneAt(PaneCanvas)->Invalidate(TRUE);
}

// The canvas decides when there is one; m_playState counts only without it.
bool CCellAnimeChildFrmBase::IsPlaybackRunning() const
{
    CAnimeCanvasPlayback* canvas = GetPlaybackCanvas();
    return canvas != nullptr ? canvas->IsPlaying() : m_playState == PlayPlaying;
}
