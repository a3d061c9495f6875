// CSceneDoc: the scene file and the scene's part in saving and closing every document.
#include "app/SceneDoc.h"

#include "docbase/AskSaveDialog.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "framework/PropertyList.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/OpenEditEnd.h"
#include "platform/View.h"
#include "res/resource.h"

#include <vector>

IMPLEMENT_DYNCREATE(CSceneDoc, CAssocDoc)

const char* const CSceneDoc::UntitledBaseName = "Scene";
const char* const CSceneDoc::NativeExtension = ".zsn";
const char* const CSceneDoc::BackupExtension = "bsn";
const char* const CSceneDoc::SceneLine = "Tessarin Scene format version 1.00";

namespace {

CSceneDocManager* SceneManager()
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr ? app->GetSceneDocManager() : nullptr;
}

// Switches redrawing of the main frame's MDI client area off while documents reopen, so
// that the frames appear once in their restored places.
class CClientRedrawPause
{
public:
    CClientRedrawPause()
    {
        CMDIFrameWnd* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        if (main != nullptr && main->GetSafeHwnd() != nullptr && main->m_hWndMDIClient != nullptr) {
            main->Invalidate();
            main->UpdateWindow();
            m_client = main->m_hWndMDIClient;
            m_main = main->GetSafeHwnd();
            ::SendMessageA(m_client, WM_SETREDRAW, FALSE, 0);
        }
    }
    ~CClientRedrawPause() { Resume(); }
    CClientRedrawPause(const CClientRedrawPause&) = delete;
    CClientRedrawPause& operator=(const CClientRedrawPause&) = delete;
    // Redrawing on again, the client's scroll bars worked out for where the scene's windows
    // now stand, and the main frame repainted (once), the client's bars with it.
    void Resume()
    {
        if (m_client == nullptr)
            return;
        ::SendMessageA(m_client, WM_SETREDRAW, TRUE, 0);
        if (auto* main = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(m_main)))
            main->RecalcClientScrollBars();
        ::RedrawWindow(m_main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE | RDW_FRAME);
        m_client = nullptr;
    }

private:
    HWND m_client = nullptr;
    HWND m_main = nullptr;
};

// The comment of a scene file after its layout section: empty when the scene line does not
// follow or its property list is cut (the scene's documents are open all the same).
CString ReadSceneComment(CArchive& ar)
{
    CString comment;
    CString line;
    if (!ar.ReadString(line) || line != CSceneDoc::SceneLine)
        return comment;
    CPropertyList list;
    try {
        list.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return comment;
    }
    const CString escaped = list.GetString("Scene", "Comment");
    UnescapePropertyValue(comment, reinterpret_cast<const BYTE*>((const char*)escaped), escaped.GetLength());
    return comment;
}

}  // namespace

CSceneDoc::CSceneDoc() = default;
CSceneDoc::~CSceneDoc() = default;

void CSceneDoc::DeleteContents() { m_comment.Empty(); }

BOOL CSceneDoc::OnNewDocument()
{
    if (!CAssocDoc::OnNewDocument())
        return FALSE;
    MakeUntitledPath(UntitledBaseName);
    SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL CSceneDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    m_filePath = lpszPathName;
    const BOOL opened = CAssocDoc::OnOpenDocument(lpszPathName);
    m_filePath.Empty();
    if (!opened)
        return FALSE;
    if (CTessarinApp* app = GetTessarinApp())
        app->GetOpenDocuments().RefreshAfterSceneChange();
    return TRUE;
}

BOOL CSceneDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    const CString oldPath = m_strPathName;
    MakeBackup(lpszPathName, BackupExtension);
    m_filePath = lpszPathName;
    const BOOL saved = CAssocDoc::OnSaveDocument(lpszPathName);
    m_filePath.Empty();
    if (!saved)
        return FALSE;
    SetPathName(lpszPathName, TRUE);
    if (CTessarinApp* app = GetTessarinApp())
        app->RememberLastScene(m_strPathName);
    if (m_strPathName != oldPath) {
        if (CTessarinApp* app = GetTessarinApp())
            app->NotifyDocumentRenamed(oldPath, m_strPathName, TRUE);
        // The notice marks the open scene modified, which is this one, just written whole.
        SetModifiedFlag(FALSE);
    }
    return TRUE;
}

void CSceneDoc::OnCloseDocument() { CloseScene(TRUE); }

void CSceneDoc::CloseSceneOnly() { CloseScene(FALSE); }

void CSceneDoc::CloseScene(BOOL bCloseOthers)
{
    CTessarinApp* app = GetTessarinApp();
    CSceneDocManager* manager = SceneManager();
    const CString closedPath = m_strPathName;
    COpenDocumentRegistry* registry = app != nullptr ? &app->GetOpenDocuments() : nullptr;
    const BOOL wasBatch = registry != nullptr && registry->IsBatchOpen();
    const BOOL wasCollecting = registry != nullptr && registry->IsCollectingOpenedPaths();
    if (registry != nullptr)
        registry->SetBatchOpen(TRUE, FALSE);

    // The scene's own (hidden) frames go first; the scene is deleted with them when it
    // deletes itself. Nothing of it may be touched afterwards.
    CDocument::OnCloseDocument();

    if (bCloseOthers && manager != nullptr) {
        manager->ClearAllModifiedFlags();
        manager->CloseOtherDocuments(FALSE);
    }
    if (registry != nullptr)
        registry->SetBatchOpen(wasBatch, wasCollecting);
    if (app != nullptr) {
        app->GetOpenDocuments().NotifyDocumentClosed(closedPath);
        app->GetOpenDocuments().SetRelatedFileSet(nullptr);
        // The documents closed within the batch, unheard by the project tree: its files
        // show their state now, the window left as it is.
        app->UpdateProjectView(nullptr, FALSE);
        app->GetOpenDocuments().RefreshAfterSceneChange();
    }
}

BOOL CSceneDoc::SaveModified()
{
    // A value still open in an edit is a change the questions must know of.
    if (!EndOpenEdit())
        return FALSE;
    CSceneDocManager* manager = SceneManager();
    if (m_answerWithoutAsking) {
        // The answer is Save All, given beforehand.
        if (manager != nullptr && !manager->SaveAllWithMode(1))
            return FALSE;
        return DoFileSave();
    }
    if (manager == nullptr || !manager->IsAnyDocumentModified())
        return CAssocDoc::SaveModified();
    int mode = 0;
    switch (AskSaveChanges()) {
    case CAskSaveDialog::answerSaveAll:
        mode = 1;
        if (!manager->SaveAllWithMode(mode))
            return FALSE;
        return DoFileSave();
    case CAskSaveDialog::answerYes:
        if (!manager->SaveAllWithMode(mode))
            return FALSE;
        return DoFileSave();
    case CAskSaveDialog::answerNo: return manager->SaveAllWithMode(mode);
    default: return FALSE;
    }
}

void CSceneDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreScene(ar, m_comment);
    else
        LoadScene(ar);
}

void CSceneDoc::OnFileOpened(LPCTSTR) {}
void CSceneDoc::OnFileClosed(LPCTSTR) {}
void CSceneDoc::OnFileRenamed(LPCTSTR, LPCTSTR) {}

CString CSceneDoc::GetComment() const { return m_comment; }

void CSceneDoc::SetComment(const CString& comment)
{
    m_comment = comment;
    SetModifiedFlag(TRUE);
}

CString CSceneDoc::CutComment(const CString& comment)
{
    if (comment.GetLength() <= MaxCommentBytes)
        return comment;
    const BYTE last = static_cast<BYTE>(comment[MaxCommentBytes - 1]);
    const bool splits = last == '\r' || (last & 0x80) != 0;
    return comment.Left(splits ? MaxCommentBytes - 1 : MaxCommentBytes);
}

CString CSceneDoc::FilePathOfArchive(CArchive& ar) const
{
    if (!m_filePath.IsEmpty())
        return m_filePath;
    if (!m_strPathName.IsEmpty())
        return m_strPathName;
    return ar.GetFile() != nullptr ? ar.GetFile()->GetFilePath() : CString();
}

void CSceneDoc::LoadScene(CArchive& ar)
{
    const CString path = FilePathOfArchive(ar);
    CTessarinApp* app = GetTessarinApp();
    {
        CClientRedrawPause pause;
        if (app == nullptr || !app->LoadSceneLayout(ar, path)) {
            pause.Resume();
            CString text;
            text.Format(static_cast<UINT>(IDS_DAMAGED_FILE), (const char*)path);
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
            AfxThrowUserException();
        }
    }
    m_comment = ReadSceneComment(ar);
    // The scene's documents opened within a batch, unheard by the project tree: its files
    // show their state now, and the Project window comes up with them.
    app->UpdateProjectView(nullptr, TRUE);
}

void CSceneDoc::StoreScene(CArchive& ar, const CString& comment)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->SaveSceneLayout(ar, FilePathOfArchive(ar));
    const CString kept = CutComment(comment);
    CString escaped;
    EscapePropertyValue(escaped, reinterpret_cast<const BYTE*>((const char*)kept), kept.GetLength());
    CPropertyList list;
    list.SetString("Scene", "Comment", escaped);
    ar.WriteString(SceneLine);
    ar.WriteString("\n");
    list.Serialize(ar);
}
