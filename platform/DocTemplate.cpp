// CDocTemplate and CMultiDocTemplate: document strings, documents and frames made from
// run-time class information, opening and new documents, untitled names.
#include "platform/DocTemplate.h"

#include "platform/Document.h"
#include "platform/File.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "res/FrameworkIds.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // Loaded at once, so that a template the manager never sees still has its strings.
    LoadResourceString(m_nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        LoadResourceString(m_nIDResource, m_strDocStrings);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    for (int field = 0; field < (int)index; ++field) {
        start = m_strDocStrings.Find('\n', start);
        if (start < 0)
            return FALSE;
        ++start;
    }
    int end = m_strDocStrings.Find('\n', start);
    if (end < 0)
        end = m_strDocStrings.GetLength();
    rString = m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    const CString full = ExpandFullPath(lpszPathName);
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* doc = GetNextDoc(pos);
        if (!doc->GetPathName().IsEmpty() && doc->GetPathName().CompareNoCase(full) == 0) {
            rpDocMatch = doc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, filterExt) && full.GetLength() >= ext.GetLength() &&
        full.Right(ext.GetLength()).CompareNoCase(ext) == 0)
        return yesAttemptNative;
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    CDocument* doc = DYNAMIC_DOWNCAST(CDocument, object);
    if (doc == nullptr) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr)
        return nullptr;
    CObject* object = m_pFrameClass->CreateObject();
    CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    if (frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        style |= WS_CHILD;
    if (!frame->LoadFrame(m_nIDResource, style, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
    // The frame has just become visible: number the document's frames again.
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
}

BOOL CDocTemplate::SaveAllModified()
{
    // A question of one document runs a message loop, which may close others.
    const CHeldDocuments held(DocumentsOfClass<CDocument>(this));
    for (CDocument* doc : held.Documents()) {
        if (!doc->IsClosed() && !doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // A copy: closing removes documents from the list, and one may take others with it.
    const CHeldDocuments held(DocumentsOfClass<CDocument>(this));
    for (CDocument* doc : held.Documents()) {
        if (!doc->IsClosed() && doc->GetDocTemplate() == this)
            doc->OnCloseDocument();
    }
}

// ---------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

CMultiDocTemplate::~CMultiDocTemplate()
{
    while (!m_docList.IsEmpty()) {
        CDocument* doc = static_cast<CDocument*>(m_docList.GetHead());
        delete doc;  // leaves the list through RemoveDocument
        if (!m_docList.IsEmpty() && m_docList.GetHead() == doc)
            m_docList.RemoveHead();
    }
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    if (m_docList.Find(pDoc) == nullptr)
        m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    POSITION pos = m_docList.Find(pDoc);
    if (pos != nullptr)
        m_docList.RemoveAt(pos);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, docName))
        LoadResourceString(IDS_FW_UNTITLED, title);
    title.AppendFormat("%u", m_nUntitledCount + 1);
    pDocument->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (doc == nullptr) {
        AfxMessageBox(IDS_FW_FAILED_TO_CREATE, MB_ICONEXCLAMATION);
        return nullptr;
    }
    // The open may show messages, whose message loop may close the document and its frame
    // (the main window closing, another file whose opening closes every document): the
    // document stays until the open has returned, and the frame is known by its handle.
    CDocument::CKeepAlive keepDocument(doc);
    // The document must survive the frame's creation even when no view attaches yet.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        AfxMessageBox(IDS_FW_FAILED_TO_CREATE, MB_ICONEXCLAMATION);
        doc->DeleteWhenFree();
        return nullptr;
    }
    const HWND frameWindow = frame->GetSafeHwnd();

    BOOL ok;
    if (lpszPathName == nullptr || *lpszPathName == '\0') {
        SetDefaultTitle(doc);
        ok = doc->OnNewDocument();
        if (ok && !doc->IsClosed())
            ++m_nUntitledCount;
    } else {
        CWaitCursor wait;
        ok = doc->OnOpenDocument(lpszPathName);
        if (ok && !doc->IsClosed())
            doc->SetPathName(lpszPathName);
    }
    if (doc->IsClosed())
        return nullptr;  // closed while it opened: its frame went with it
    const bool frameAlive = CWnd::IsWindowOf(frameWindow, frame) != FALSE;
    if (!ok || !frameAlive) {
        // Destroying the frame takes the views and, with them, the document; a document
        // that no view held is deleted here, so nothing is left behind.
        doc->m_bAutoDelete = FALSE;
        if (frameAlive)
            frame->DestroyWindow();
        doc->DeleteWhenFree();
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
