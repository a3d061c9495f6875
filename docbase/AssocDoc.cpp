// AssocDoc.cpp - CAssocDoc: path and display name, modified flag and time, opening with the
// empty-file rule, the frames and their closing, links, status texts and the notices.
// The save rules (DoSave, MakeBackup, SaveIfModified) are in AssocDocSave.cpp.
#include "docbase/AssocDoc.h"

#include "docbase/AssocDocContext.h"
#include "docbase/Settings.h"
#include "docbase/StatusTexts.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "framework/AppHelpers.h"
#include "platform/Archive.h"
#include "platform/DocTemplate.h"
#include "platform/File.h"
#include "platform/Frame.h"
#include "platform/MessageBox.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "res/FrameworkIds.h"
#include "res/resource.h"

#include <algorithm>
#include <ctime>
#include <new>
#include <vector>

IMPLEMENT_DYNCREATE(CAssocDoc, CDocument)

BEGIN_MESSAGE_MAP(CAssocDoc, CDocument)
    ON_COMMAND(ID_JUMP_TO_REFERENCE, &CAssocDoc::OnJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_JUMP_TO_REFERENCE, &CAssocDoc::OnUpdateJumpToReference)
END_MESSAGE_MAP()

namespace {

CAssocDoc::StatusPaneWriter& StatusWriter()
{
    static CAssocDoc::StatusPaneWriter writer;
    return writer;
}

// The document whose values the status panes show now; nullptr when they show none.
const CAssocDoc*& StatusPanesOwner()
{
    static const CAssocDoc* owner = nullptr;
    return owner;
}

CRuntimeClass*& PaletteChildFrameClass()
{
    static CRuntimeClass* frameClass = nullptr;
    return frameClass;
}

// The longest path the editor's files may have, terminator excluded.
const int kMaxPathLength = MAX_PATH - 1;

// Every document alive. A document's link to another is a cached pointer; close notices
// clear it, but none are sent while a scene closes its documents together, so a going
// document also takes itself out of every cache that still holds it.
std::vector<CAssocDoc*>& LiveDocuments()
{
    static std::vector<CAssocDoc*> documents;
    return documents;
}

}  // namespace

CAssocDoc::CAssocDoc() { LiveDocuments().push_back(this); }

CAssocDoc::~CAssocDoc()
{
    std::vector<CAssocDoc*>& documents = LiveDocuments();
    documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
    if (StatusPanesOwner() == this)
        StatusPanesOwner() = nullptr;
    for (CAssocDoc* doc : documents)
        if (doc->m_pLinkedDoc == this)
            doc->m_pLinkedDoc = nullptr;
}

// --- Options and installed services ---------------------------------------------------------

const CSettings& CAssocDoc::GetOptions()
{
    if (const CSettings* options = AssocDocContext::Options())
        return *options;
    static const CSettings defaults;
    return defaults;
}

CAssocDoc::StatusPaneWriter CAssocDoc::SetStatusPaneWriter(StatusPaneWriter writer)
{
    StatusPaneWriter previous = std::move(StatusWriter());
    StatusWriter() = std::move(writer);
    return previous;
}

void CAssocDoc::SetPaletteChildFrameClass(CRuntimeClass* pFrameClass)
{
    PaletteChildFrameClass() = pFrameClass;
}

BOOL CAssocDoc::IsPropertyPane(CView* pView)
{
    return pView != nullptr && AssocDocContext::IsPropertyPane(pView);
}

// --- Path and modified flag ----------------------------------------------------------------------

void CAssocDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    const bool changed = lpszPathName != nullptr && m_strPathName.Compare(lpszPathName) != 0;
    CDocument::SetPathName(lpszPathName, bAddToMRU);
    if (changed)
        OnPathChanged();
}

void CAssocDoc::OnPathChanged() { m_displayName = AssocDocContext::DisplayPath(m_strPathName); }

const CString& CAssocDoc::GetDisplayName() const { return m_displayName; }

BOOL CAssocDoc::IsModified() { return CDocument::IsModified(); }

void CAssocDoc::SetModifiedFlag(BOOL bModified)
{
    if (!bModified)
        m_changedOutsideHistory = false;
    const bool wasModified = m_bModified != FALSE;
    m_modTime = static_cast<__int64>(_time64(nullptr));
    CDocument::SetModifiedFlag(bModified);
    if (wasModified != (bModified != FALSE))
        AssocDocContext::RefreshModifiedMark(m_strPathName);
}

void CAssocDoc::MarkChangedOutsideHistory()
{
    m_changedOutsideHistory = true;
    SetModifiedFlag(TRUE);
}

void CAssocDoc::SetModifiedFromHistory(bool stepDiffers)
{
    SetModifiedFlag(stepDiffers || m_changedOutsideHistory ? TRUE : FALSE);
}

__int64* CAssocDoc::GetModTime() { return &m_modTime; }

void CAssocDoc::SetNew(BOOL bNew) { m_bNew = bNew; }

// --- Opening ------------------------------------------------------------------------------------------

BOOL CAssocDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_bNew = TRUE;
    return TRUE;
}

BOOL CAssocDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    const CString path = lpszPathName != nullptr ? lpszPathName : "";
    if (path.GetLength() > kMaxPathLength) {
        CFileException tooLong(CFileException::badPath, -1, path);
        ReportSaveLoadException(path, &tooLong, FALSE, IDS_FW_FAILED_TO_OPEN);
        return FALSE;
    }
    CFileException error;
    CFile* file = GetFile(path, CFile::modeRead | CFile::shareDenyWrite, &error);
    if (file == nullptr) {
        ReportSaveLoadException(path, &error, FALSE, IDS_FW_FAILED_TO_OPEN);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while the contents are half read
    CArchive archive(file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    archive.m_pDocument = this;
    CException* failure = nullptr;
    bool failed = false;
    try {
        CWaitCursor wait;
        if (file->GetLength() == 0) {
            // Nothing a reader could make sense of: the user is told it is damaged.
            archive.Abort();
            ReleaseFile(file, TRUE);
            DeleteContents();
            CString text;
            text.Format(static_cast<UINT>(IDS_DAMAGED_FILE), (const char*)path);
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
            return FALSE;
        }
        Serialize(archive);
        archive.Close();
        ReleaseFile(file, FALSE);
        file = nullptr;
    } catch (CException* e) {
        failure = e;
        failed = true;
    } catch (const std::bad_alloc&) {
        failure = new CMemoryException;
        failed = true;
    } catch (...) {
        // Any other failure of a reader still releases the file and empties the document.
        failed = true;
    }
    if (failed) {
        archive.Abort();
        if (file != nullptr)
            ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(path, failure, FALSE, IDS_FW_FAILED_TO_OPEN);
        if (failure != nullptr)
            failure->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    m_bNew = FALSE;
    return TRUE;
}

void CAssocDoc::Serialize(CArchive& /*ar*/) {}

// --- Frames -------------------------------------------------------------------------------------------

BOOL CAssocDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    (void)pFrame;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        if (IsPropertyPane(view))
            continue;
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr && frame->m_nWindow > 0)
            return TRUE;  // the document keeps another window
    }
    return SaveModified();
}

void CAssocDoc::PreCloseFrame(CFrameWnd* pFrame)
{
    AssocDocContext::SaveFrameLayout(pFrame);
    CDocument::PreCloseFrame(pFrame);
}

BOOL CAssocDoc::IsLastingView(CView* pView) const
{
    // The one properties pane outlives every document it shows.
    return IsPropertyPane(pView);
}

void CAssocDoc::ReleaseLastingView(CView* pView) { AssocDocContext::DetachPropertyPane(pView); }

void CAssocDoc::OnCloseDocument()
{
    const CString closedPath = m_strPathName;
    // The panes show nothing of a document that is gone, whether or not another window became
    // the active one (after Close All none does).
    if (StatusPanesOwner() == this) {
        StatusPanesOwner() = nullptr;
        if (const StatusPaneWriter& writer = StatusWriter())
            for (int pane = 1; pane <= StatusPaneCount; ++pane)
                writer(pane, CString());
    }
    CDocument::OnCloseDocument();
    // Nothing of the document may be touched from here on: it may be gone.
    AssocDocContext::NotifyDocumentClosed(closedPath);
}

void CAssocDoc::ActivateFrame(CRuntimeClass* pFrameClass)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        if (view->GetSafeHwnd() == nullptr || IsPropertyPane(view))
            continue;
        CFrameWnd* frame = view->GetParentFrame();
        if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
            continue;
        if (pFrameClass != nullptr && !frame->IsKindOf(pFrameClass))
            continue;
        CRuntimeClass* hiddenClass = PaletteChildFrameClass();
        if (hiddenClass != nullptr && frame->IsKindOf(hiddenClass)) {
            // The hidden frame stays hidden: its document is edited in the colour palette window.
            if (auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, frame))
                child->MDIActivate();
            AssocDocContext::ShowCurrentColorPaletteWindow();
        } else {
            frame->ActivateFrame();
            if (frame->IsIconic())
                frame->ShowWindow(SW_RESTORE);
        }
        return;
    }
}

// --- Project, properties pane and preview ----------------------------------------------------------

void CAssocDoc::SyncProjectSelection(BOOL bSync)
{
    if (bSync && GetOptions().m_projectSyncSelectNode != 0)
        AssocDocContext::SelectProjectNode(m_strPathName);
}

void CAssocDoc::MakeUntitledPath(LPCTSTR lpszFileName)
{
    CString ext;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
    const CString path = AssocDocContext::MakeUntitledPathName(lpszFileName, ext);
    if (!path.IsEmpty())
        SetPathName(path, FALSE);
}

int CAssocDoc::MarkPropertyViewsDirty(BOOL bRefresh)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        if (IsPropertyPane(view) && view->GetSafeHwnd() != nullptr)
            AssocDocContext::MarkPropertyPaneDirty(view, bRefresh);
    }
    return 0;
}

void CAssocDoc::NotifyPreviewSetup() { AssocDocContext::ApplyPreviewRelatedFiles(this); }

void CAssocDoc::NotifyPreviewScreenChanged() { AssocDocContext::RefreshPreviewScreenItems(m_strPathName); }

// --- Links and notices -------------------------------------------------------------------------------

void CAssocDoc::ClearLink() { m_pLinkedDoc = nullptr; }

void CAssocDoc::OnFileOpened(LPCTSTR /*lpszPath*/) { ClearLink(); }

void CAssocDoc::OnFileClosed(LPCTSTR /*lpszPath*/) { ClearLink(); }

void CAssocDoc::OnFileRenamed(LPCTSTR /*lpszOldPath*/, LPCTSTR /*lpszNewPath*/) { ClearLink(); }

void CAssocDoc::OnJumpToReference()
{
    if (m_pLinkedDoc != nullptr)
        m_pLinkedDoc->ActivateFrame(nullptr);
}

void CAssocDoc::OnUpdateJumpToReference(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pLinkedDoc != nullptr); }

// --- Status bar ----------------------------------------------------------------------------------------

void CAssocDoc::CreateStatusRecord() { m_statusRecord.reset(); }

void CAssocDoc::FreeStatusRecord() { m_statusRecord.reset(); }

void CAssocDoc::GetStatusText(CString& text)
{
    // No position, no character, no palette: every field as it stands without a record.
    text += CStatusTexts().FormatLine();
}

BOOL CAssocDoc::IsStatusRecordChanged(const CStatusRecord* /*pNewRecord*/) { return FALSE; }

void CAssocDoc::StoreStatusRecord(const CStatusRecord* /*pNewRecord*/) {}

void CAssocDoc::SetStatusPanes(CWnd* /*pSource*/, const CString* texts, int count)
{
    const StatusPaneWriter& writer = StatusWriter();
    if (texts == nullptr || !writer)
        return;
    for (int i = 0; i < count; ++i) {
        if (!texts[i].IsEmpty())
            writer(i + 1, texts[i]);
    }
    StatusPanesOwner() = this;
}

CString CAssocDoc::MakeUntitledPath(LPCTSTR baseName, LPCTSTR extension)
{
    if (COpenDocumentRegistry* documents = EditorDocuments())
        return documents->MakeUntitledPathName(baseName, extension, FALSE);
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    CString base(folder);
    if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\')
        base += '\\';
    for (int n = 1;; ++n) {
        CString path;
        path.Format("%s%s%d%s", base.GetString(), baseName, n, extension);
        CDocument* open = FindOpenDocument(path);
        if (!open || open == this)
            return path;
    }
}

void CAssocDoc::NotifyOpened()
{
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->NotifyDocumentOpened(GetPathName());
}

void CAssocDoc::NotifyRenamed(const CString& oldPath, const CString& newPath)
{
    if (IEditorShell* shell = EditorShell())
        shell->NotifyDocumentRenamed(oldPath, newPath, TRUE);
}
