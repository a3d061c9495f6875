// CDocument: the data side of the document/view model. A document keeps its path,
// title, modified flag and the list of views that show it; it opens and saves its file
// through Serialize with a CArchive, asks the save-changes question through the
// program's message-box function, numbers its frames (":1", ":2") and takes part in
// command routing (view -> document -> template, then frame -> application).
//
// Differences from the familiar model, on purpose:
// - Views may move between documents at run time (AddView/RemoveView). Closing a
//   document destroys only frames that hold nothing but this document's views; a
//   frame that also shows a view of another document stays, and this document's
//   views in it are detached instead.
// - Saving writes a temporary file beside the target and replaces the target only when
//   the whole write succeeded, so a failed save never destroys the saved file.
// - A document is never deleted while one of its long calls (an open, a save, a close
//   question) runs: a message box or dialog inside such a call runs a message loop, and
//   what that loop dispatches may close the document. The call holds a CKeepAlive; a
//   close meanwhile takes the frames down and the document out of its template's list at
//   once, and the deletion waits until the last keeper ends. IsClosed tells the caller.
#pragma once

#include "platform/Platform.h"
#include "platform/CmdTarget.h"

#include <windows.h>

#include <memory>
#include <vector>

class CView;
class CFrameWnd;
class CDocTemplate;

// Marks a running document call: a keeper (CDocument::CKeepAlive) holds one, and an open on
// its way to its template, which has no document yet, makes one. While one lives,
// CDocument::IsAnyCallRunning is TRUE. Not copyable.
class CDocumentCall
{
public:
    CDocumentCall();
    // Posts the messages that waited for the end of the running calls when this was the last.
    ~CDocumentCall();
    CDocumentCall(const CDocumentCall&) = delete;
    CDocumentCall& operator=(const CDocumentCall&) = delete;
};

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    // Detaches any views still attached and leaves the template's list.
    ~CDocument() override;

    // Holds a document for as long as it lives: a deletion asked meanwhile (the document's
    // own when it closes, or DeleteWhenFree) waits until the last keeper ends. Not copyable.
    class CKeepAlive
    {
    public:
        // pDoc may be nullptr (nothing is held).
        explicit CKeepAlive(CDocument* pDoc);
        // Deletes the document when it was to be deleted and this was its last keeper.
        ~CKeepAlive();
        CKeepAlive(const CKeepAlive&) = delete;
        CKeepAlive& operator=(const CKeepAlive&) = delete;

    private:
        CDocument* m_pDoc;
        CDocumentCall m_call;  // the call counts as running until the document is let go
    };

    // Deletes the document now, or, while a keeper holds it, leaves the template's list now
    // and is deleted when the last keeper ends.
    void DeleteWhenFree();
    // TRUE while a document call runs (a CDocumentCall lives): a message dispatched now comes
    // from a message loop inside that call.
    static BOOL IsAnyCallRunning();
    // Posts message to hWnd once no document call runs any more (at once when none runs):
    // what would close windows or documents under a running call waits for its end.
    static void PostWhenNoCallRuns(HWND hWnd, UINT message);
    // TRUE once the document was closed (or given up) while it was held: it is no longer
    // open and only waits to be deleted; its callers must leave it alone.
    BOOL IsClosed() const { return m_bClosed; }

    // --- Title and path -----------------------------------------------------------------
    // The title shown in frame captions.
    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and refreshes the captions of the document's frames.
    virtual void SetTitle(LPCTSTR lpszTitle);
    // The full path of the document's file ("" when it has none).
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path (made full), the title from the file name, and, with bAddToMRU, puts
    // the path first in the application's recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    // The template that created the document, or nullptr.
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // --- Modified flag -------------------------------------------------------------------
    // TRUE when there are changes not saved.
    virtual BOOL IsModified();
    // Sets or clears the modified flag.
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // --- Views -----------------------------------------------------------------------------
    // Attaches pView (a view attached to another document is moved here).
    void AddView(CView* pView);
    // Detaches pView (nothing when it is not attached here).
    void RemoveView(CView* pView);
    // Position of the first view, nullptr when there is none.
    virtual POSITION GetFirstViewPosition() const;
    // The view at rPosition; rPosition moves on (nullptr after the last).
    virtual CView* GetNextView(POSITION& rPosition) const;
    // Calls OnUpdate(pSender, lHint, pHint) of every view except pSender. Integers passed
    // in pHint must be cast through INT_PTR.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    // Called after a view was added or removed: an auto-deleting document with no view
    // left closes itself; otherwise the frame counts are brought up to date.
    virtual void OnChangedViewList();

    // --- Life cycle ----------------------------------------------------------------------------
    // Empties the document's data; the base does nothing.
    virtual void DeleteContents();
    // Prepares a new, empty document: DeleteContents, clean flag. TRUE on success.
    virtual BOOL OnNewDocument();
    // Reads lpszPathName through Serialize. Errors are reported (ReportSaveLoadException)
    // and give FALSE, with the contents deleted.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the document to lpszPathName through Serialize, via a temporary file that
    // replaces the target only on success. Errors are reported; FALSE on failure.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Closes the frames that show only this document (see the file comment), empties the
    // document and deletes it when m_bAutoDelete is set.
    virtual void OnCloseDocument();
    // Shows the report of a failed open or save: the exception's own text when it has one,
    // else the string nIDPDefault with the path. A CUserException is never reported.
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // Opens the file for reading or writing; nullptr (with the cause in pError) on failure.
    // The caller gives it back with ReleaseFile.
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    // Closes (or, with bAbort, abandons) and frees a file from GetFile.
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

    // --- Closing and saving -----------------------------------------------------------------
    // TRUE when pFrame may close: another frame still shows the document, or SaveModified agrees.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Called before pFrame is destroyed because the document closes; the base does nothing.
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // The save-changes question for a modified document (Yes saves, No discards, Cancel
    // keeps it open). TRUE when the caller may go on.
    virtual BOOL SaveModified();
    // Saves to lpszPathName, or asks for a name (Save As dialog) when it is null or empty.
    // bReplace: the document takes the new path (Save As) rather than writing a copy.
    // FALSE when cancelled or the save failed.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Saves under the current path, or asks for one when there is none or the file is
    // read-only. FALSE when cancelled or failed.
    virtual BOOL DoFileSave();
    // Numbers the frames showing the document (":1", ":2" when there are several; none
    // for one) and refreshes their captions.
    virtual void UpdateFrameCounts();

    // Route: the document's own map, then its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Standard commands: ID_FILE_SAVE, ID_FILE_SAVE_AS and ID_FILE_CLOSE.
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    CString m_strTitle;                      // the title
    CString m_strPathName;                   // the full path, "" when none
    CDocTemplate* m_pDocTemplate = nullptr;  // the template (not owned)
    CPtrList m_viewList;                     // the attached views (CView*)
    BOOL m_bModified = FALSE;                // changes not saved
    BOOL m_bAutoDelete = TRUE;               // delete the document when its last view goes
    BOOL m_bEmbedded = FALSE;                // always FALSE: no embedding

    DECLARE_MESSAGE_MAP()

protected:
    // TRUE when pFrame (a live frame window) contains a view of another document.
    BOOL FrameShowsOtherDocument(CFrameWnd* pFrame) const;
    // TRUE for a view that outlives the document (a shared pane): it is neither counted
    // among the document's frames nor closed with it. The base has none: FALSE.
    virtual BOOL IsLastingView(CView* pView) const;
    // Lets go of a lasting view when the document closes (before it is removed from the
    // document). The base does nothing.
    virtual void ReleaseLastingView(CView* pView);
    friend class CDocTemplate;

private:
    int m_nKeepers = 0;              // CKeepAlive objects that hold the document
    BOOL m_bDeleteWhenFree = FALSE;  // to be deleted when the last keeper ends
    BOOL m_bClosed = FALSE;          // closed or given up while held
};

// Documents as they were listed, each held (CDocument::CKeepAlive) while the list lives: a
// question or a close of one may close others, which then stay to be skipped (IsClosed)
// rather than being freed under the walk. Not copyable.
class CHeldDocuments
{
public:
    explicit CHeldDocuments(const std::vector<CDocument*>& docs);
    // Deletes the documents that were to be deleted meanwhile.
    ~CHeldDocuments();
    CHeldDocuments(const CHeldDocuments&) = delete;
    CHeldDocuments& operator=(const CHeldDocuments&) = delete;

    // The documents in the order given, closed ones included.
    const std::vector<CDocument*>& Documents() const { return m_docs; }

private:
    std::vector<CDocument*> m_docs;
    std::vector<std::unique_ptr<CDocument::CKeepAlive>> m_keepers;
};
