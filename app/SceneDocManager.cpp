// CSceneDocManager: opening by extension, saving and closing all documents by the scene
// rules, File > New and File > Open, the icon numbering.
#include "app/SceneDocManager.h"

#include "docbase/AssocDoc.h"
#include "character/InstalledBmpImportQuestions.h"
#include "docbase/ColorPaletteWindows.h"
#include "docbase/DocumentServices.h"
#include "docbase/FileReporting.h"
#include "app/MainFrame.h"
#include "app/SceneFiles.h"
#include "app/TessarinApp.h"
#include "app/ZertaNewFileDialog.h"
#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"
#include "graphics/PluginManager.h"
#include "platform/CommonDialogs.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/File.h"
#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "res/DocManagerIds.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CSceneDocManager, CDocManager)

namespace {

// Formats a string-table text with up to three texts for "%s".
CString FormatString(UINT id, const char* a, const char* b = "", const char* c = "")
{
    CString format;
    format.LoadString(id);
    CString text;
    text.Format(format, a, b, c);
    return text;
}

// The list of documents of a template, taken before any of them closes.
std::vector<CDocument*> DocumentsOf(CDocTemplate* tmpl)
{
    std::vector<CDocument*> docs;
    POSITION pos = tmpl->GetFirstDocPosition();
    while (pos != nullptr)
        docs.push_back(tmpl->GetNextDoc(pos));
    return docs;
}

bool IsSceneTemplate(CDocTemplate* tmpl) { return GetKindOfTemplateId(tmpl->GetResourceID()) == kindScene; }

// TRUE when found returns true for a document of any template but the scene's. Each
// template's list is taken just before its documents are visited, each held: found may ask
// a question, whose message loop may close other documents, which are then skipped.
template <class Found>
bool AnyOtherDocument(CDocManager& manager, Found found)
{
    POSITION pos = manager.GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = manager.GetNextDocTemplate(pos);
        if (IsSceneTemplate(tmpl))
            continue;
        const CHeldDocuments held(DocumentsOf(tmpl));
        for (CDocument* doc : held.Documents()) {
            if (!doc->IsClosed() && found(doc))
                return true;
        }
    }
    return false;
}

}  // namespace

CSceneDocManager::CSceneDocManager() = default;
CSceneDocManager::~CSceneDocManager() = default;

void CSceneDocManager::RegisterTemplateIcon(UINT id) { m_icons.Register(id); }

CDocTemplate* CSceneDocManager::GetTemplateOfKind(DocKind kind) const
{
    const UINT id = GetTemplateIdOfKind(kind);
    if (id == 0)
        return nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = GetNextDocTemplate(pos);
        if (tmpl->GetResourceID() == id)
            return tmpl;
    }
    return nullptr;
}

CDocument* CSceneDocManager::GetSceneDocument() const
{
    CDocTemplate* scene = GetTemplateOfKind(kindScene);
    if (scene == nullptr)
        return nullptr;
    POSITION pos = scene->GetFirstDocPosition();
    return pos != nullptr ? scene->GetNextDoc(pos) : nullptr;
}

// --- Opening -------------------------------------------------------------------------------

CDocument* CSceneDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return nullptr;
    // A name the code page cannot hold reaches the program with '?' in place of the
    // characters it lacks: no file has that name, and the user is told why.
    if (HasUnrepresentableCharacters(lpszFileName)) {
        AfxMessageBox(MissingPathMessage(lpszFileName), MB_OK | MB_ICONERROR);
        return nullptr;
    }
    CString path = ExpandFullPath(lpszFileName);
    CString ext = GetExtensionOfPath(path);
    CTessarinApp* app = GetTessarinApp();

    // A scene needs its project: propose the folder of "workset.ini" above the scene and
    // let the user choose until a project is set.
    if (app != nullptr && app->GetProject().GetFolder().IsEmpty() && ext.CompareNoCase(".zsn") == 0) {
        const CString proposal = ProposeProjectFolder(path);
        while (app->GetProject().GetFolder().IsEmpty()) {
            AfxMessageBox(IDS_PROJECT_FIRST, MB_OK | MB_ICONINFORMATION);
            if (!ChooseProjectFolder(proposal))
                return nullptr;
        }
    }

    if (!ext.IsEmpty()) {
        // An in-house file converted before: open the native file instead.
        if (const char* native = GetNativeExtensionForInHouse(ext)) {
            CString nativePath;
            ReplaceExtension(nativePath, path, native, nullptr);
            if (IsExistingFile(nativePath)) {
                AfxMessageBox(FormatString(IDS_FOUND_CONVERTED_FILE, path, nativePath),
                              MB_OK | MB_ICONWARNING);
                path = nativePath;
                ext = native;
            }
        }

        const OpenRule rule = GetOpenRule(ext);
        CDocTemplate* tmpl = GetTemplateOfKind(rule.kind);
        if (rule.action == openScene && tmpl != nullptr)
            return OpenScene(path);
        if (rule.action == openOrActivate && tmpl != nullptr) {
            const bool wasOpen = FindDocumentInTemplate(tmpl, path) != nullptr;
            CDocument* doc = OpenOrActivate(tmpl, path);
            if (doc == nullptr || wasOpen)
                return doc;
            // The message before a re-save runs a message loop, which may close the document.
            CDocument::CKeepAlive keepDocument(doc);
            if (app != nullptr)
                app->GetOpenDocuments().NotifyDocumentOpened(doc->GetPathName());
            if (rule.resave)
                ResaveUnderNativeExtension(doc, path, GetNativeExtensionForInHouse(ext));
            // A palette's entry in the colour palette windows follows its file, also the
            // native file an in-house palette was saved again as (unless the re-save's
            // message loop closed it).
            if (rule.kind == kindPalette && !doc->IsClosed() &&
                (app == nullptr || !app->GetOpenDocuments().IsBatchOpen()))
                UpdatePaletteWindows(doc);
            return doc->IsClosed() ? nullptr : doc;
        }
        if ((rule.action == importPrevious || rule.action == importBmp) && tmpl != nullptr)
            return ImportIntoNewDocument(tmpl, path, rule);
    }

    // A file an image plug-in reads becomes a character document.
    if (IsExistingFile(path)) {
        CPluginManager* plugins = CPluginManager::GetInstalled();
        CDocTemplate* character = GetTemplateOfKind(kindCharacter);
        if (plugins != nullptr && character != nullptr && plugins->FindPlugin(path) != nullptr)
            return ImportIntoNewDocument(character, path, OpenRule{importPlugin, kindCharacter, false});
    }

    // No template takes the file.
    if (IsExistingFile(path))
        AfxMessageBox(IDS_UNKNOWN_FILE_TYPE, MB_OK | MB_ICONERROR);
    else
        AfxMessageBox(MissingPathMessage(path), MB_OK | MB_ICONERROR);
    return nullptr;
}

CDocument* CSceneDocManager::OpenOrActivate(CDocTemplate* pTemplate, const CString& path)
{
    if (FindDocumentInTemplate(pTemplate, path) != nullptr)
        return CDocManager::OpenDocumentFile(path);  // activates the open document
    return pTemplate->OpenDocumentFile(path);
}

CDocument* CSceneDocManager::OpenScene(const CString& path)
{
    CTessarinApp* app = GetTessarinApp();
    CDocTemplate* scene = GetTemplateOfKind(kindScene);
    if (CDocument* open = FindDocumentInTemplate(scene, path))
        return open;
    // Only scenes of the project: a scene elsewhere would pull in files from outside.
    if (app != nullptr && !app->GetProject().Contains(path)) {
        AfxMessageBox(IDS_EXTERNAL_SCENE, MB_OK | MB_ICONERROR);
        return nullptr;
    }
    // A scene that cannot be read is refused before the open work is closed for it.
    if (!CheckSceneFile(path))
        return nullptr;
    CDocument* doc = scene->OpenDocumentFile(path);
    if (doc != nullptr && app != nullptr)
        app->GetOpenDocuments().NotifyDocumentOpened(doc->GetPathName());
    return doc;
}

void CSceneDocManager::ResaveUnderNativeExtension(CDocument* pDoc, const CString& path, const char* nativeExt)
{
    const CString ext = GetExtensionOfPath(path);
    AfxMessageBox(FormatString(IDS_FORMAT_CHANGE_RESAVE, path, ext, nativeExt), MB_OK);
    if (pDoc->IsClosed())
        return;
    CString target;
    ReplaceExtension(target, path, nativeExt, nullptr);
    pDoc->DoSave(target, TRUE);
}

CDocument* CSceneDocManager::ImportIntoNewDocument(CDocTemplate* pTemplate, const CString& path,
                                                   const OpenRule& rule)
{
    int probe = 0;
    if (rule.action == importBmp) {
        probe = ProbeBmpFile(path);
        if (probe == -1)
            return nullptr;
        if (probe != 1 && !AskBmpImportOptions())
            return nullptr;
    }
    CDocument* doc = pTemplate->CreateNewDocument();
    if (doc == nullptr)
        return nullptr;
    // An importer's questions and messages run message loops, which may close the document.
    CDocument::CKeepAlive keepDocument(doc);
    IDocumentImporter* importer = dynamic_cast<IDocumentImporter*>(doc);
    bool imported = false;
    if (importer != nullptr && doc->OnNewDocument()) {
        if (rule.action == importBmp)
            imported = importer->ImportBmp(path, probe == 1);
        else if (rule.action == importPlugin)
            imported = importer->ImportWithPlugin(path);
        else
            imported = importer->ImportPreviousGeneration(path);
    }
    if (!imported || doc->IsClosed()) {
        doc->DeleteWhenFree();  // leaves the template's list
        return nullptr;
    }
    doc = ShowImportedDocument(pTemplate, doc);
    CTessarinApp* app = GetTessarinApp();
    if (doc != nullptr && rule.action == importPrevious && app != nullptr)
        app->GetOpenDocuments().NotifyDocumentOpened(doc->GetPathName());
    return doc;
}

CDocument* CSceneDocManager::ImportBmpListIntoNewDocument(const std::vector<CString>& paths)
{
    CDocTemplate* tmpl = GetTemplateOfKind(kindCharacter);
    if (tmpl == nullptr || paths.empty())
        return nullptr;
    CDocument* doc = tmpl->CreateNewDocument();
    if (doc == nullptr)
        return nullptr;
    CDocument::CKeepAlive keepDocument(doc);
    IDocumentImporter* importer = dynamic_cast<IDocumentImporter*>(doc);
    if (importer == nullptr || !doc->OnNewDocument() ||
        !importer->ImportBmpList(paths.data(), static_cast<int>(paths.size())) || doc->IsClosed()) {
        doc->DeleteWhenFree();
        return nullptr;
    }
    return ShowImportedDocument(tmpl, doc);
}

CDocument* CSceneDocManager::ShowImportedDocument(CDocTemplate* pTemplate, CDocument* doc)
{
    // The document must survive the frame's creation even when no view attaches yet.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CWinApp* winApp = AfxGetApp();
    CFrameWnd* other = winApp != nullptr ? DYNAMIC_DOWNCAST(CFrameWnd, winApp->m_pMainWnd) : nullptr;
    CFrameWnd* frame = pTemplate->CreateNewFrame(doc, other);
    doc->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        doc->DeleteWhenFree();
        return nullptr;
    }
    pTemplate->InitialUpdateFrame(frame, doc, TRUE);
    return doc;
}

// --- New documents --------------------------------------------------------------------------

CDocument* CSceneDocManager::NewDocumentByExtension(LPCTSTR ext)
{
    if (ext == nullptr || *ext == '\0')
        return nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = GetNextDocTemplate(pos);
        CString filterExt;
        tmpl->GetDocString(filterExt, CDocTemplate::filterExt);
        if (filterExt.IsEmpty() || filterExt.Left(4).CompareNoCase(ext) != 0)
            continue;
        CDocument* doc = tmpl->OpenDocumentFile(nullptr);
        if (doc == nullptr)
            return nullptr;
        if (CTessarinApp* app = GetTessarinApp())
            app->GetOpenDocuments().NotifyDocumentOpened(doc->GetPathName());
        ShowDocumentWindow(GetKindOfTemplateId(tmpl->GetResourceID()), doc);
        return doc;
    }
    return nullptr;
}

void CSceneDocManager::OnFileNew()
{
    CDocTemplate* tmpl = ChooseNewFileTemplate();
    if (tmpl == nullptr)
        return;
    CDocument* doc = tmpl->OpenDocumentFile(nullptr);
    if (doc != nullptr)
        ShowDocumentWindow(GetKindOfTemplateId(tmpl->GetResourceID()), doc);
}

void CSceneDocManager::NewFileInFolder(LPCTSTR folder)
{
    CTessarinApp* app = GetTessarinApp();
    if (app != nullptr)
        app->GetOpenDocuments().SetNewDocumentFolder(folder);
    OnFileNew();
    if (app != nullptr)
        app->GetOpenDocuments().SetNewDocumentFolder(nullptr);
}

void CSceneDocManager::OnFileOpen()
{
    CString filter;
    filter.LoadString(IDS_OPEN_FILTER);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_CREATEPROMPT, filter);
    CTessarinApp* app = GetTessarinApp();
    const CString folder = app != nullptr ? app->GetProject().GetFolder() : CString();
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (AfxGetApp() != nullptr)
        AfxGetApp()->OpenDocumentFile(path);
    else
        OpenDocumentFile(path);
}

// --- Saving and closing everything -----------------------------------------------------------------

BOOL CSceneDocManager::SaveAllModified()
{
    if (CDocument* scene = GetSceneDocument())
        return scene->SaveModified();
    return SaveAllWithMode(0);
}

BOOL CSceneDocManager::IsAnyDocumentModified()
{
    // A document counts when its own save question would be asked.
    const bool modified = AnyOtherDocument(*this, [](CDocument* doc) {
        CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc);
        return (assoc != nullptr ? assoc->HasChangesToSave() : doc->IsModified()) != FALSE;
    });
    return modified ? TRUE : FALSE;
}

BOOL CSceneDocManager::SaveAllWithMode(int mode)
{
    const bool refused = AnyOtherDocument(*this, [&mode](CDocument* doc) {
        CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc);
        const BOOL ok = assoc != nullptr ? assoc->SaveIfModified(mode) : doc->SaveModified();
        return !ok;
    });
    return refused ? FALSE : TRUE;
}

void CSceneDocManager::ClearAllModifiedFlags()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        for (CDocument* doc : DocumentsOf(GetNextDocTemplate(pos)))
            doc->SetModifiedFlag(FALSE);
    }
}

void CSceneDocManager::CloseOtherDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = GetNextDocTemplate(pos);
        if (!IsSceneTemplate(tmpl))
            tmpl->CloseAllDocuments(bEndSession);
    }
}

void CSceneDocManager::CloseAllDocuments(BOOL bEndSession)
{
    // The project remembers the scene open now (none: an empty last scene).
    CDocument* open = GetSceneDocument();
    CTessarinApp* app = GetTessarinApp();
    if (app != nullptr && !app->GetProject().GetFolder().IsEmpty())
        app->RememberLastScene(open != nullptr ? open->GetPathName().GetString() : "");
    if (CDocument* scene = open)
        scene->OnCloseDocument();  // a scene closes its documents with it
    else
        CloseOtherDocuments(bEndSession);
}

// --- Steps of other windows ---------------------------------------------------------------------

BOOL CSceneDocManager::ChooseProjectFolder(const CString& proposal)
{
    // The scene opens after this step: the project's own last scene is not reopened.
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr && app->SpecifyProjectFolder(TRUE, proposal, FALSE);
}

CDocTemplate* CSceneDocManager::ChooseNewFileTemplate()
{
    CZertaNewFileDialog dialog;
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return dialog.GetSelectedTemplate();
}

void CSceneDocManager::ShowDocumentWindow(DocKind kind, CDocument* pDoc)
{
    (void)pDoc;
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->GetSafeHwnd() == nullptr)
        return;
    if (kind == kindPreview) {
        // Shown, never toggled: a second preview must not close the window.
        if (auto* frame = dynamic_cast<CMainFrame*>(main))
            frame->ShowDockingWindow(ID_VIEW_PREVIEW_SETUP);
        else
            main->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW_SETUP, 0);
    } else if (kind == kindPalette) {
        if (CTessarinApp* app = GetTessarinApp())
            app->ShowCurrentColorPaletteWindow();
    }
}

void CSceneDocManager::UpdatePaletteWindows(CDocument* pDoc)
{
    const ColorPaletteWindowServices* palette = GetColorPaletteWindowServices();
    if (palette != nullptr && palette->updateWindows != nullptr)
        palette->updateWindows(pDoc);
}

int CSceneDocManager::ProbeBmpFile(LPCTSTR path)
{
    IBmpImportQuestions* questions = GetBmpImportQuestions();
    return questions != nullptr ? questions->ProbeBmpFile(path) : 0;
}

BOOL CSceneDocManager::AskBmpImportOptions()
{
    IBmpImportQuestions* questions = GetBmpImportQuestions();
    return questions != nullptr ? questions->AskBmpImportOptions() : TRUE;
}
