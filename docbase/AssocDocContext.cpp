// AssocDocContext.cpp - the document base's calls into the editor context.
#include "docbase/AssocDocContext.h"

#include "docbase/DocumentServices.h"
#include "docbase/EditorContext.h"
#include "docbase/NewFileFolder.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Project.h"
#include "platform/Document.h"
#include "platform/View.h"

namespace AssocDocContext {

// Passes the documents' requests on to the editor's settings, project, open-document registry and
// window services. The pointer is fetched anew on every call, so a service may be absent: notices
// then do nothing, and queries give a neutral answer such as an empty string, false or the path
// unchanged. Options hands a null on as it is, and CAssocDoc::GetOptions puts default settings in
// its place.
const CSettings* Options() { return EditorSettings(); }

CString DisplayPath(const CString& path)
{
    const CProject* project = EditorProject();
    return project != nullptr ? project->GetDisplayPath(path, TRUE) : path;
}

void RefreshModifiedMark(const CString& path)
{
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->RefreshProjectNode(path);
}

void SaveFrameLayout(CFrameWnd* pFrame)
{
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->SaveFrameLayout(pFrame);
}

void NotifyDocumentClosed(const CString& path)
{
    // The document may already be deleted here, so path must not refer to its members;
    // CAssocDoc::OnCloseDocument passes a copy taken before closing.
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->NotifyDocumentClosed(path);
}

void SelectProjectNode(const CString& path)
{
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->SelectProjectNode(path);
}

CString MakeUntitledPathName(const CString& fileName, const CString& ext)
{
    COpenDocumentRegistry* documents = EditorDocuments();
    // An empty result makes CAssocDoc::MakeUntitledPath keep the path the document has.
    return documents != nullptr ? documents->MakeUntitledPathName(fileName, ext, TRUE) : CString();
}

// Proposes a folder only for a document whose path the registry reports as a name without folder;
// otherwise the result is empty.
CString FolderForNewFile(CDocument* doc)
{
    const COpenDocumentRegistry* documents = EditorDocuments();
    if (documents == nullptr || doc == nullptr || !documents->IsNameWithoutFolder(doc->GetPathName()))
        return CString();
    std::vector<CString> linked;
    // The list stays empty for a document that is no ILinkedFileUser; the choice then rests on the
    // last file's path and the user's documents folder.
    if (const ILinkedFileUser* user = GetLinkedFileUser(doc))
        linked = {user->GetLinkedCharacterPath(), user->GetLinkedCellPath(), user->GetLinkedPalettePath()};
    const IDocumentWindowServices* windows = EditorDocumentWindows();
    return ChooseNewFileFolder(windows != nullptr ? windows->GetLastFilePath() : CString(), linked,
                               UserDocumentsFolder());
}

void RememberSavedFile(const CString& path)
{
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->RememberLastFile(path);
}

CString ProjectLabelForExtension(const CString& ext)
{
    const CProject* project = EditorProject();
    return project != nullptr ? project->GetLabelForExtension(ext) : CString();
}

bool IsPropertyPane(CView* pView)
{
    IDocumentWindowServices* windows = EditorDocumentWindows();
    // Without window services no view counts as the properties pane, so CAssocDoc::CanCloseFrame
    // examines every view's frame.
    return windows != nullptr && windows->IsPropertyPaneView(pView);
}

void DetachPropertyPane(CView* pView)
{
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->DetachPropertyPane(pView);
}

void MarkPropertyPaneDirty(CView* pView, bool refresh)
{
    // Any nonzero BOOL from the caller arrives as true and leaves as TRUE: 2 becomes 1.
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->MarkPropertyPaneDirty(pView, refresh ? TRUE : FALSE);
}

void ApplyPreviewRelatedFiles(CDocument* pDoc)
{
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->ApplyPreviewRelatedFiles(pDoc);
}

void RefreshPreviewScreenItems(const CString& path)
{
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->RefreshPreviewScreenItems(path);
}

void ShowCurrentColorPaletteWindow()
{
    if (IDocumentWindowServices* windows = EditorDocumentWindows())
        windows->ShowCurrentColorPaletteWindow();
}

}  // namespace AssocDocContext
