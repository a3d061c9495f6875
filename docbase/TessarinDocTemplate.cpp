// CTessarinDocTemplate: the scene rules of opening, the frame layout and project tree on
// a frame's first showing.
#include "docbase/TessarinDocTemplate.h"

#include "docbase/DocumentKinds.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "platform/Document.h"
#include "platform/Frame.h"
#include "platform/WinApp.h"

// Opens documents and windows for an MDI editor, adding its own steps around those of the platform
// template. For the scene template, opening first offers to save everything and closes what is
// open before the platform opens the new document. A new frame goes through InitialUpdateFrame,
// which restores its layout and updates the project tree before the platform shows it;
// CreateShownFrame sends a further window down the same path. The layout restorer is static, so
// one installed function serves every template.
IMPLEMENT_DYNAMIC(CTessarinDocTemplate, CMultiDocTemplate)

CTessarinDocTemplate::FrameLayoutRestorer CTessarinDocTemplate::s_restoreLayout = nullptr;

CTessarinDocTemplate::CTessarinDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                           CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

CTessarinDocTemplate::FrameLayoutRestorer
CTessarinDocTemplate::SetFrameLayoutRestorer(FrameLayoutRestorer restorer)
{
    FrameLayoutRestorer previous = s_restoreLayout;
    s_restoreLayout = restorer;
    return previous;
}

bool CTessarinDocTemplate::IsSceneTemplate() const { return GetKindOfTemplateId(m_nIDResource) == kindScene; }

CFrameWnd* CTessarinDocTemplate::CreateShownFrame(CDocument* pDoc, bool animation)
{
    CRuntimeClass* const kept = m_pFrameClass;
    if (animation && m_animationFrameClass != nullptr)
        SetFrameClass(m_animationFrameClass);
    CFrameWnd* frame = CreateNewFrame(pDoc, nullptr);
    // Put back before the result is tested, so that a failed creation does not leave the animation
    // class in place for the next ordinary window.
    SetFrameClass(kept);
    if (frame != nullptr)
        InitialUpdateFrame(frame, pDoc, TRUE);
    return frame;
}

void CTessarinDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    const COpenDocumentRegistry* documents = EditorDocuments();
    const BOOL batch = documents != nullptr && documents->IsBatchOpen();
    // batch is true only when documents is not null, so the second call has an object to work on.
    if (pDoc != nullptr && (!batch || documents->IsCollectingOpenedPaths())) {
        // The palette, preview and scene templates show only the hidden placeholder view:
        // their frames are never given a stored layout.
        const DocKind kind = GetKindOfTemplateId(m_nIDResource);
        const bool placeholder = kind == kindPalette || kind == kindPreview || kind == kindScene;
        if (!placeholder && s_restoreLayout != nullptr && pFrame != nullptr)
            s_restoreLayout(pFrame, pDoc);
    }
    if (IDocumentWindowServices* windows = EditorDocumentWindows(); pDoc != nullptr && windows != nullptr)
        windows->ProjectSync(pDoc->GetPathName(), !batch);
    CMultiDocTemplate::InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
}

CDocument* CTessarinDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    if (IsSceneTemplate()) {
        // Asked before anything is closed, so a cancel leaves every document open.
        CWinApp* winApp = AfxGetApp();
        if (winApp != nullptr && !winApp->SaveAllModified())
            return nullptr;
        CDocument* scene = nullptr;
        POSITION pos = GetFirstDocPosition();
        if (pos != nullptr)
            scene = GetNextDoc(pos);
        // An open scene is closed even when no path is given; with no scene open, an empty path
        // leaves the other documents alone.
        if (scene != nullptr) {
            // Closing the scene closes its documents with it.
            scene->OnCloseDocument();
        } else if (lpszPathName != nullptr && *lpszPathName != '\0') {
            // The questions were asked by SaveAllModified above.
            if (IDocumentWindowServices* windows = EditorDocumentWindows())
                windows->CloseDocumentsForScene();
        }
    }
    return CMultiDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
}
