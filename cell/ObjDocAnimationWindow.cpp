// CObjDoc and its animation windows: opening one, the first animation no window shows, and
// the notices the frame lists of the animation windows get.
#include "ObjDoc.h"

#include "CellAnimeViewBase.h"
#include "DocumentWindowOpening.h"
#include "ObjAnimeChildFrm.h"

#include "platform/Frame.h"
#include "platform/View.h"
#include "platform/WinApp.h"

namespace {

// The animation windows among the frames of the main window's MDI children.
template <class Visit>
void ForEachAnimationWindow(Visit visit)
{
    CWnd* main = AfxGetMainWnd();
    auto* mdi = dynamic_cast<CMDIFrameWnd*>(main);
    if (mdi == nullptr || mdi->m_hWndMDIClient == nullptr)
        return;
    for (HWND child = ::GetWindow(mdi->m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* frame = dynamic_cast<CObjAnimeChildFrm*>(CWnd::FromHandlePermanent(child)))
            visit(*frame);
}

}  // namespace

void CObjDoc::OpenAnimationWindow()
{
    if (BringDocumentWindowForward(*this, RUNTIME_CLASS(CObjAnimeChildFrm)))
        return;
    // The new window shows an animation no other window shows.
    if (FirstAnimationWithoutView() == -1)
        AppendAnimation();
    CObjAnimeChildFrm::OpenNewWindow(this);
}

int CObjDoc::FirstAnimationWithoutView()
{
    for (int i = 0; i < GetAnimationCount(); ++i)
        if (!GetAnimationShown(i))
            return i;
    return -1;
}

void CObjDoc::NotifyAnimationWindows(int hint, CObject* object)
{
    const CString path = GetPathName();
    ForEachAnimationWindow([&](CObjAnimeChildFrm& frame) {
        CCellAnimeViewBase* frames = frame.GetFramePane();
        CDocument* doc = frames != nullptr ? frames->GetDocument() : nullptr;
        if (doc != nullptr && doc != this && !path.IsEmpty() && doc->GetPathName().CompareNoCase(path) == 0)
            frames->OnUpdate(nullptr, hint, object);
    });
}
