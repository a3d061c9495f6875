// The preview setup window's classes and the forwards of the cell and multi-cell documents'
// preview notices to the setup view (each skipped while the view is not made).
#include "PreviewWindowServices.h"

#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "cell/CellDocBase.h"
#include "cell/ObjDoc.h"
#include "preview/PreviewDetailView.h"
#include "preview/PreviewDockFrame.h"
#include "res/resource.h"

namespace {
// Hands changes in the cell documents on to the preview setup view, which is told the document's
// path. Installing registers one static forwarder with the document base. Each notice looks the
// view up again through SetupView, so no view pointer is kept that could go stale, and a notice
// that finds no application or no view is dropped.
CPreviewDetailView* SetupView()
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr ? app->FindPreviewSetupView(FALSE) : nullptr;
}

class CPreviewNoticeForwarder : public CCellDocBase::IPreviewNotices
{
public:
    void AnimationRenamed(CCellDocBase& doc, const char* oldName, const char* newName) override
    {
        if (CPreviewDetailView* view = SetupView())
            view->RenameAnimationLabel(doc.GetPathName(), oldName, newName);
    }
    void AnimationsChanged(CCellDocBase& doc) override
    {
        if (CPreviewDetailView* view = SetupView())
            view->UpdateAnimationLabels(doc.GetPathName());
    }
    void DataChanged(CCellDocBase& doc) override
    {
        CPreviewDetailView* view = SetupView();
        if (view == nullptr)
            return;
        // A CObjDoc passes itself and its character size in bytes; a document of another class has
        // just its animation labels refreshed.
        if (auto* cell = dynamic_cast<CObjDoc*>(&doc)) {
            view->OnCellDocumentChanged(cell);
            view->SetObjCharacterDataSize(cell->GetPathName(), cell->GetCharacterBytes());
        } else {
            view->UpdateAnimationLabels(doc.GetPathName());
        }
    }
    void CharacterSizeChanged(CCellDocBase& doc, int bytes) override
    {
        if (CPreviewDetailView* view = SetupView())
            view->SetObjCharacterDataSize(doc.GetPathName(), bytes);
    }
};

CPreviewNoticeForwarder g_forwarder;
}  // namespace

void InstallPreviewWindowServices()
{
    CMainFrame::SetToolWindowClasses(ID_VIEW_PREVIEW_SETUP, RUNTIME_CLASS(CPreviewDetailView),
                                     RUNTIME_CLASS(CPreviewDockFrame));
    CCellDocBase::SetPreviewNotices(&g_forwarder);
}

void RemovePreviewWindowServices()
{
    CMainFrame::SetToolWindowClasses(ID_VIEW_PREVIEW_SETUP, nullptr);
    // The setter hands back what was installed, so the forwarder is recognised only after
    // clearing. Notices that someone else installed in the meantime are put back.
    CCellDocBase::IPreviewNotices* previous = CCellDocBase::SetPreviewNotices(nullptr);
    if (previous != &g_forwarder)
        CCellDocBase::SetPreviewNotices(previous);
}
