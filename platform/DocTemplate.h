// Document templates: CDocTemplate ties one resource id (menu, accelerators, icon and
// the "\n"-separated document string) to a document class, a frame class and a view
// class, creates documents and their frames from that run-time class information, and
// keeps the list of its open documents. CMultiDocTemplate is the template of an MDI
// program: each document gets its own child frame, new documents are numbered
// ("Palette1", "Palette2", ...).
#pragma once

#include "platform/Platform.h"
#include "platform/CmdTarget.h"

#include <windows.h>

#include <vector>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The seven fields of the document string, in order.
    enum DocStringIndex {
        windowTitle,     // caption of the main window (SDI only)
        docName,         // base name of untitled documents
        fileNewName,     // name of the type in the new-file choice
        filterName,      // file dialog filter text, e.g. "Palette File(*.zcl)"
        filterExt,       // file extension with its dot, e.g. ".zcl"
        regFileTypeId,   // registry file type id, e.g. "Tessarin.ZCL"
        regFileTypeName  // registry file type name shown by the shell
    };
    // How well a path fits the template (MatchDocType).
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    ~CDocTemplate() override;

    // Loads the document string (string nIDResource in the chosen language) when it is
    // still empty; the constructor loads it already. Safe to call again.
    virtual void LoadTemplate();
    // Field `index` of the document string; FALSE (rString empty) when the field is empty.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
    // The resource id of the template.
    UINT GetResourceID() const { return m_nIDResource; }

    // --- Documents ----------------------------------------------------------------------
    // Position of the first open document, nullptr when none.
    virtual POSITION GetFirstDocPosition() const = 0;
    // The document at rPos; rPos moves on (nullptr after the last).
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    // Adds pDoc to the template's list and sets its template.
    virtual void AddDocument(CDocument* pDoc);
    // Removes pDoc from the list and clears its template.
    virtual void RemoveDocument(CDocument* pDoc);
    // yesAlreadyOpen (with rpDocMatch) when a document of this template has that path
    // (compared case-insensitively after full-path expansion); yesAttemptNative when the
    // path ends with the filter extension; else yesAttemptForeign.
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    // --- Creation ------------------------------------------------------------------------------
    // A new document of the document class, added to the list; nullptr on failure.
    virtual CDocument* CreateNewDocument();
    // A new frame of the frame class for pDoc, loaded from the template's resource id,
    // with its view created. pOther: a frame to copy from (may be nullptr). nullptr on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    // Sends the frame's views their initial update and shows the frame when bMakeVisible.
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // Opens lpszPathName in a new document and frame, or (null path) makes a new untitled
    // document. Returns the document, nullptr on failure (nothing is left behind).
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    // Gives a new document its untitled title.
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    // Replaces the frame class used by the next CreateNewFrame calls.
    void SetFrameClass(CRuntimeClass* pFrameClass) { m_pFrameClass = pFrameClass; }

    // --- All documents ------------------------------------------------------------------------
    // Asks every modified document of the template; FALSE as soon as one says Cancel.
    virtual BOOL SaveAllModified();
    // Closes every document of the template.
    virtual void CloseAllDocuments(BOOL bEndSession);

    UINT m_nIDResource;            // menu, accelerators, icon and document string id
    CRuntimeClass* m_pDocClass;    // class of the documents
    CRuntimeClass* m_pFrameClass;  // class of the frames
    CRuntimeClass* m_pViewClass;   // class of the first view of a frame
    CString m_strDocStrings;       // the document string as loaded

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
};

class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    // Deletes the documents still open (their frames are the caller's business).
    ~CMultiDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // "<document name><n>", n counting up from 1 while the template lives; the framework's
    // "Untitled" text when the document string has no document name.
    void SetDefaultTitle(CDocument* pDocument) override;

    CPtrList m_docList;         // the open documents (CDocument*)
    UINT m_nUntitledCount = 0;  // untitled documents made so far
};

// The open documents of pTemplate that are of class T (the class must be complete where
// this is used), in the template's order; none for a null template.
template <class T>
std::vector<T*> DocumentsOfClass(const CDocTemplate* pTemplate)
{
    std::vector<T*> docs;
    if (pTemplate == nullptr)
        return docs;
    POSITION pos = pTemplate->GetFirstDocPosition();
    while (pos != nullptr)
        if (T* doc = dynamic_cast<T*>(pTemplate->GetNextDoc(pos)))
            docs.push_back(doc);
    return docs;
}
