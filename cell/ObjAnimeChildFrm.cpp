// CObjAnimeChildFrm: the cell animation window.
#include "ObjAnimeChildFrm.h"

#include "CellAnimeOptionBar.h"
#include "CellDocBase.h"
#include "ObjAnime.h"
#include "ObjAnimeLists.h"

#include "app/TessarinApp.h"
#include "graphics/PathFunctions.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CObjAnimeChildFrm, CCellAnimeChildFrmBase)

BEGIN_MESSAGE_MAP(CObjAnimeChildFrm, CCellAnimeChildFrmBase)
    ON_WM_CREATE()
    ON_COMMAND(ID_WINDOW_NEW, &CObjAnimeChildFrm::OnWindowNew)
END_MESSAGE_MAP()

CObjAnimeChildFrm::CObjAnimeChildFrm() = default;

CFrameWnd* CObjAnimeChildFrm::OpenNewWindow(CDocument* doc)
{
    CDocTemplate* docTemplate = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (docTemplate == nullptr)
        return nullptr;
    CRuntimeClass* const kept = docTemplate->m_pFrameClass;
    docTemplate->SetFrameClass(RUNTIME_CLASS(CObjAnimeChildFrm));
    CFrameWnd* frame = docTemplate->CreateNewFrame(doc, nullptr);
    docTemplate->SetFrameClass(kept);
    if (frame != nullptr)
        docTemplate->InitialUpdateFrame(frame, doc);
    return frame;
}

CObjAnime* CObjAnimeChildFrm::GetAnimeCanvas() const
{
    return dynamic_cast<CObjAnime*>(GetPaneAt(PaneCanvas));
}

BOOL CObjAnimeChildFrm::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 1, 3))
        return FALSE;
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    return m_splitter.CreateView(0, PaneFrames, RUNTIME_CLASS(CObjAnimeView), CSize(322 + bar, 100),
                                 pContext) &&
           m_splitter.CreateView(0, PaneList, RUNTIME_CLASS(CObjAnimeList), CSize(366 + bar, 100),
                                 pContext) &&
           m_splitter.CreateView(0, PaneCanvas, RUNTIME_CLASS(CObjAnime), CSize(512, 100), pContext);
}

int CObjAnimeChildFrm::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCellAnimeChildFrmBase::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateOptionBar(ID_ANIME_OPEN_CELL_WINDOW, GetStoredCalcMethod()))
        return -1;
    RecalcLayout();
    return 0;
}

int CObjAnimeChildFrm::GetStoredCalcMethod() const
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr ? app->m_cellMultiCellCalcParameter[0] : 0;
}

void CObjAnimeChildFrm::StoreCalcMethod(int method)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->m_cellMultiCellCalcParameter[0] = method;
}

CString CObjAnimeChildFrm::MakeTitle(const char* path, bool modified, int frameCount)
{
    CString name = path != nullptr ? path : "";
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    if (slash >= 0)
        name = name.Mid(slash + 1);
    if (name.IsEmpty())
        name.LoadString(IDS_NO_TITLE);
    CString kind;
    kind.LoadString(IDS_CELL_ANIMATION);
    CString title;
    title.Format("%s%s [ %s ] FrameCount:%d", modified ? "* " : "", name.GetString(), kind.GetString(),
                 frameCount);
    return title;
}

void CObjAnimeChildFrm::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CCellDocBase* doc = GetAnimationDocument();
    if (bAddToTitle && doc != nullptr) {
        CAnimeSequence* animation = doc->GetAnimation(GetCurrentAnimation());
        const int count =
            GetCurrentAnimation() >= 0 && animation != nullptr ? animation->GetTotalDuration() : 0;
        const CString title = MakeTitle(doc->GetPathName(), doc->IsModified() != FALSE, count);
        CString now;
        GetWindowText(now);
        if (now != title)
            SetWindowText(title);
    }
    if (CFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(TRUE);
}

void CObjAnimeChildFrm::SelectAnimation(int index, int)
{
    CCellDocBase* doc = GetAnimationDocument();
    if (doc == nullptr || index < 0 || index >= doc->GetAnimationCount())
        return;
    const int old = GetCurrentAnimation();
    if (old >= 0 && old < doc->GetAnimationCount())
        doc->SetAnimationShown(old, 0);
    doc->SetAnimationShown(index, 1);
    RefillAnimationCombo();
    GetOptionBar()->SetCurrentAnimation(index);
    if (CCellAnimeViewBase* frames = GetFramePane())
        frames->RebuildRows();
    if (CObjAnime* canvas = GetAnimeCanvas()) {
        canvas->GetPlayback().Rewind();
        canvas->Invalidate(TRUE);
    }
    OnUpdateFrameTitle(TRUE);
}

void CObjAnimeChildFrm::ShowNotPlayable() { AfxMessageBox(IDS_ANIMATION_NOT_PLAYABLE, MB_OK); }

void CObjAnimeChildFrm::StartPlayback(bool reverse)
{
    CCellDocBase* doc = GetAnimationDocument();
    CAnimeSequence* animation = doc != nullptr ? doc->GetAnimation(GetCurrentAnimation()) : nullptr;
    CObjAnime* canvas = GetAnimeCanvas();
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

void CObjAnimeChildFrm::Play() { StartPlayback(false); }

void CObjAnimeChildFrm::PlayReverse() { StartPlayback(true); }

void CObjAnimeChildFrm::Stop()
{
    if (CObjAnime* canvas = GetAnimeCanvas())
        canvas->StopAndRewind();
}

void CObjAnimeChildFrm::NextFrame()
{
    if (CObjAnime* canvas = GetAnimeCanvas())
        canvas->StepForward();
}

void CObjAnimeChildFrm::PreviousFrame()
{
    if (CObjAnime* canvas = GetAnimeCanvas())
        canvas->StepBackward();
}

void CObjAnimeChildFrm::ShowFrame(int frame)
{
    CObjAnime* canvas = GetAnimeCanvas();
    if (canvas == nullptr || canvas->IsPlaying())
        return;
    canvas->GetPlayback().SetFrame(frame);
    canvas->Invalidate(TRUE);
}

bool CObjAnimeChildFrm::IsPlaybackRunning() const
{
    CObjAnime* canvas = GetAnimeCanvas();
    return canvas != nullptr && canvas->IsPlaying();
}

void CObjAnimeChildFrm::OnWindowNew()
{
    if (CCellDocBase* doc = GetAnimationDocument())
        OpenNewWindow(doc);
}
