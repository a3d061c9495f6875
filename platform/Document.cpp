// CDocument: path and title, views, open and save through Serialize, the save-changes
// question, closing and frame numbering.
#include "platform/Document.h"

#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/File.h"
#include "platform/Frame.h"
#include "platform/OpenEditEnd.h"
#include "platform/View.h"
#include "platform/WholeFileSave.h"
#include "platform/WinApp.h"
#include "res/FrameworkIds.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// The file name part of a path (after the last '\' or '/', never a trail byte).
CString FileNameOf(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    const int other = path.ReverseFind('/');
    const int cut = slash > other ? slash : other;
    return path.Mid(cut + 1);
}

struct FrameSearch {
    const CDocument* document;
    BOOL foundOther;
};

BOOL CALLBACK FindOtherDocumentView(HWND hWnd, LPARAM lParam)
{
    try {
        auto* search = reinterpret_cast<FrameSearch*>(lParam);
        CView* view = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(hWnd));
        if (view != nullptr && view->GetDocument() != nullptr && view->GetDocument() != search->document) {
            search->foundOther = TRUE;
            return FALSE;
        }
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

}  // namespace

CDocument::CDocument() = default;

namespace {

// The keepers of all documents (the program's user-interface thread only).
int g_runningCalls = 0;

// Messages that wait for the end of the running document calls.
std::vector<std::pair<HWND, UINT>>& WaitingMessages()
{
    static std::vector<std::pair<HWND, UINT>> waiting;
    return waiting;
}

void PostWaitingMessages()
{
    std::vector<std::pair<HWND, UINT>> waiting;
    waiting.swap(WaitingMessages());
    for (const auto& message : waiting)
        if (::IsWindow(message.first))
            ::PostMessageA(message.first, message.second, 0, 0);
}

}  // namespace

CDocumentCall::CDocumentCall() { ++g_runningCalls; }

CDocumentCall::~CDocumentCall()
{
    if (--g_runningCalls == 0)
        PostWaitingMessages();
}

CDocument::CKeepAlive::CKeepAlive(CDocument* pDoc) : m_pDoc(pDoc)
{
    if (m_pDoc != nullptr)
        ++m_pDoc->m_nKeepers;
}

CDocument::CKeepAlive::~CKeepAlive()
{
    if (m_pDoc != nullptr && --m_pDoc->m_nKeepers == 0 && m_pDoc->m_bDeleteWhenFree)
        delete m_pDoc;
}

BOOL CDocument::IsAnyCallRunning() { return g_runningCalls > 0; }

void CDocument::PostWhenNoCallRuns(HWND hWnd, UINT message)
{
    if (hWnd == nullptr)
        return;
    auto& waiting = WaitingMessages();
    const std::pair<HWND, UINT> entry(hWnd, message);
    if (std::find(waiting.begin(), waiting.end(), entry) == waiting.end())
        waiting.push_back(entry);
    if (g_runningCalls == 0)
        PostWaitingMessages();
}

CHeldDocuments::CHeldDocuments(const std::vector<CDocument*>& docs) : m_docs(docs)
{
    for (CDocument* doc : m_docs)
        m_keepers.push_back(std::make_unique<CDocument::CKeepAlive>(doc));
}

CHeldDocuments::~CHeldDocuments() = default;

void CDocument::DeleteWhenFree()
{
    if (m_nKeepers == 0) {
        delete this;
        return;
    }
    // A call of the document is still running: it must find the object as it was. The
    // document is no longer open from now on, so nothing else finds it meanwhile.
    m_bDeleteWhenFree = TRUE;
    m_bClosed = TRUE;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

CDocument::~CDocument()
{
    // Views that outlive the document must not point at it.
    while (!m_viewList.IsEmpty()) {
        CView* view = static_cast<CView*>(m_viewList.RemoveHead());
        view->m_pDocument = nullptr;
    }
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName =
        (lpszPathName != nullptr && *lpszPathName != '\0') ? ExpandFullPath(lpszPathName) : CString();
    SetTitle(FileNameOf(m_strPathName));
    if (bAddToMRU && !m_strPathName.IsEmpty() && AfxGetApp() != nullptr)
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::IsModified() { return m_bModified; }

void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

void CDocument::AddView(CView* pView)
{
    if (pView == nullptr || pView->m_pDocument == this)
        return;
    // A view shows one document: moving it here takes it from the other one first.
    if (pView->m_pDocument != nullptr)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A copy: an OnUpdate may move or close views.
    CPtrList views;
    views.AddTail(&m_viewList);
    POSITION pos = views.GetHeadPosition();
    while (pos != nullptr) {
        CView* view = static_cast<CView*>(views.GetNext(pos));
        if (view != pSender && m_viewList.Find(view) != nullptr)
            view->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    CFile* file = new CFile;
    if (!file->Open(lpszFileName, nOpenFlags, pError)) {
        delete file;
        return nullptr;
    }
    return file;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (pFile == nullptr)
        return;
    if (bAbort) {
        pFile->Abort();
    } else {
        try {
            pFile->Close();
        } catch (CException* e) {
            delete pFile;
            throw;
        }
    }
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException error;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error);
    if (file == nullptr) {
        ReportSaveLoadException(lpszPathName, &error, FALSE, IDS_FW_FAILED_TO_OPEN);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while the contents are half read
    CArchive archive(file, CArchive::load | CArchive::bNoFlushOnDelete);
    archive.m_pDocument = this;
    try {
        CWaitCursor wait;
        if (file->GetLength() != 0)
            Serialize(archive);
        archive.Close();
        ReleaseFile(file, FALSE);
    } catch (CException* e) {
        archive.Abort();
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, IDS_FW_FAILED_TO_OPEN);
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        archive.Abort();
        ReleaseFile(file, TRUE);
        DeleteContents();
        CMemoryException memory;
        ReportSaveLoadException(lpszPathName, &memory, FALSE, IDS_FW_FAILED_TO_OPEN);
        return FALSE;
    } catch (...) {
        // Any other failure of a reader still releases the file and empties the document.
        archive.Abort();
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, nullptr, FALSE, IDS_FW_FAILED_TO_OPEN);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // Written whole or not at all (WholeFileSave.h): a write that fails half-way leaves
    // the saved file as it was.
    const BOOL saved = SaveFileWhole(lpszPathName, [this](CFile& file) {
        CArchive archive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        archive.m_pDocument = this;
        try {
            CWaitCursor wait;
            Serialize(archive);
            archive.Close();
        } catch (...) {
            archive.Abort();
            throw;
        }
    });
    if (!saved)
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL /*bSaving*/,
                                        UINT nIDPDefault)
{
    if (e != nullptr && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;  // the user was told already, or cancelled
    CString prompt;
    if (e != nullptr)
        prompt = e->GetErrorText();
    if (prompt.IsEmpty())
        AfxFormatString1(prompt, nIDPDefault, lpszPathName != nullptr ? lpszPathName : "");
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
}

BOOL CDocument::FrameShowsOtherDocument(CFrameWnd* pFrame) const
{
    FrameSearch search{this, FALSE};
    EnumChildWindows(pFrame->GetSafeHwnd(), &FindOtherDocumentView, reinterpret_cast<LPARAM>(&search));
    return search.foundOther;
}

void CDocument::OnCloseDocument()
{
    if (m_bClosed)
        return;  // closed already while one of its calls ran: it only waits for deletion
    // No self-deletion while the views go away one by one.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        CView* view = static_cast<CView*>(m_viewList.GetHead());
        if (IsLastingView(view)) {
            ReleaseLastingView(view);
            if (m_viewList.Find(view) != nullptr)
                RemoveView(view);
            continue;
        }
        CFrameWnd* frame = view->GetParentFrame();
        if (frame == nullptr || !IsWindow(frame->GetSafeHwnd()) || FrameShowsOtherDocument(frame)) {
            // The frame lives on for the other document's view: only let go of ours.
            RemoveView(view);
            continue;
        }
        PreCloseFrame(frame);
        frame->DestroyWindow();
        // A view that did not go with its frame is let go explicitly.
        if (m_viewList.Find(view) != nullptr)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        DeleteWhenFree();
}

BOOL CDocument::IsLastingView(CView*) const { return FALSE; }

void CDocument::ReleaseLastingView(CView*) {}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr && frame != pFrame)
            return TRUE;  // another frame still shows the document
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd* /*pFrame*/) {}

BOOL CDocument::SaveModified()
{
    // A value still open in an edit is a change the question must know of.
    if (!EndOpenEdit())
        return FALSE;
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
    if (name.IsEmpty())
        LoadResourceString(IDS_FW_UNTITLED, name);
    CString prompt;
    AfxFormatString1(prompt, IDS_FW_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    const DWORD attributes =
        m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(m_strPathName);
    if (m_strPathName.IsEmpty() ||
        (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // A value still open in an edit goes into the file.
    if (!EndOpenEdit())
        return FALSE;
    CString newName = lpszPathName;
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            // Propose the title, without characters a file name cannot hold, with the
            // template's extension.
            newName = m_strTitle;
            const int bad = newName.FindOneOf(" #%;/\\:*?\"<>|");
            if (bad >= 0)
                newName = newName.Left(bad);
            CString ext;
            if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
                !ext.IsEmpty())
                newName += ext;
        }
        const UINT title = bReplace ? IDS_FW_SAVE_AS_TITLE : IDS_FW_SAVE_COPY_AS_TITLE;
        const DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pDocManager != nullptr) {
            if (!app->m_pDocManager->DoPromptFileName(newName, title, flags, FALSE, m_pDocTemplate))
                return FALSE;
        } else {
            CDocManager manager;
            if (!manager.DoPromptFileName(newName, title, flags, FALSE, m_pDocTemplate))
                return FALSE;
        }
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::UpdateFrameCounts()
{
    // Number the distinct frames that show a visible view of the document.
    CPtrList frames;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        if (IsLastingView(view) || !view->IsWindowVisible())
            continue;
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr && frames.Find(frame) == nullptr)
            frames.AddTail(frame);
    }
    const INT_PTR count = frames.GetCount();
    int number = 1;
    pos = frames.GetHeadPosition();
    while (pos != nullptr) {
        CFrameWnd* frame = static_cast<CFrameWnd*>(frames.GetNext(pos));
        frame->m_nWindow = count > 1 ? number++ : -1;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The commands hold the document: their dialogs and messages run message loops.
void CDocument::OnFileSave()
{
    CKeepAlive keep(this);
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    CKeepAlive keep(this);
    DoSave(nullptr);
}

void CDocument::OnFileClose()
{
    CKeepAlive keep(this);
    if (!SaveModified() || IsClosed())
        return;
    OnCloseDocument();
}
