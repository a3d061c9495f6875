// AssocDoc.h - CAssocDoc, the base of every document of the editor (palette, character,
// screen, cell, multi-cell, preview and scene documents).
//
// On top of the platform's document it keeps: the path as shown to the user (relative to
// the project), a cached link to the document this one refers to (dropped whenever any
// file is opened, closed or renamed in the editor), the time the modified flag was last
// set, a flag for documents never saved, and the rules every document saves by:
// read-only targets, targets open in another document, numbered backups in an optional
// backup folder, and the save-changes question that can be answered for all documents
// at once (Save All). It also carries the status-bar protocol of the editors and the
// "Jump to Reference" command.
//
// A derived document provides Serialize, and its save calls MakeBackup with its backup
// extension before it writes, through CAssocDoc::OnSaveDocument or its own writer, with
// SaveFileWhole (platform/WholeFileSave.h): whole, or not at all. An empty file never
// reaches Serialize: it is reported as damaged.
#pragma once

#include "platform/Document.h"

#include <windows.h>

#include <functional>
#include <memory>

class CFrameWnd;
class CView;
class CCmdUI;
class CSettings;

// The values a document's status bar shows (cursor, character, palette entry), in a
// record of the document's own kind derived from this one.
struct CStatusRecord {
    virtual ~CStatusRecord() = default;
};

class CAssocDoc : public CDocument
{
    DECLARE_DYNCREATE(CAssocDoc)
public:
    CAssocDoc();
    // Frees the status record.
    ~CAssocDoc() override;

    // --- Platform operations -----------------------------------------------------------
    // Sets the path through the platform; when it differs from the current one (exact
    // comparison; a null path counts as unchanged), OnPathChanged follows.
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    // TRUE while there are changes not saved.
    BOOL IsModified() override;
    // Stores the flag and the current time as the modification time; a change of state
    // refreshes the file's node in the project tree (its modified mark). FALSE says that the
    // document matches its file (saved, read, or its changes given up): no change outside
    // the undo history is left either.
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // The platform's new document; on success the document counts as never saved.
    BOOL OnNewDocument() override;
    // Reads the file through Serialize. Paths of 260 characters or more, files that cannot
    // be opened and failures while reading are reported through ReportSaveLoadException;
    // an empty file is reported as damaged (string 358). FALSE on any failure, with the
    // contents deleted; on success the document is neither modified nor new.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Closes the document's frames (the properties pane is only detached), deletes the
    // contents, deletes the document when it auto-deletes, then tells the application
    // that its path closed.
    void OnCloseDocument() override;
    // The properties pane outlives the document: not counted among its frames, and only
    // detached when the document closes.
    BOOL IsLastingView(CView* pView) const override;
    void ReleaseLastingView(CView* pView) override;
    // TRUE without a question when another real window of the document remains (a frame
    // numbered 1 or more); otherwise the platform's SaveModified decides.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // Has the application store the frame's layout, then the platform's PreCloseFrame.
    void PreCloseFrame(CFrameWnd* pFrame) override;
    // Save and Save As with the save rules: the name (asked unless the document was saved
    // before and a path is given), a target open in another document (string 283: OK asks
    // again, Cancel stops), a read-only target (string 510 when protected, else question
    // 376), a linked document never saved (OfferToSaveLinkedDocument), then OnSaveDocument.
    // With bReplace the target becomes the document's path. FALSE when cancelled or failed;
    // a failed save never removes a file that was there.
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    // Save: DoSave with the document's own path, or with the save dialog for a document
    // never saved. A read-only file gets the read-only rule of DoSave directly.
    BOOL DoFileSave() override;
    // Reads and writes nothing: each document supplies its own.
    void Serialize(CArchive& ar) override;

    // --- Own operations -------------------------------------------------------------------
    // A file was opened somewhere in the editor; base: ClearLink.
    virtual void OnFileOpened(LPCTSTR lpszPath);
    // A file was closed; base: ClearLink.
    virtual void OnFileClosed(LPCTSTR lpszPath);
    // A document got a new path; base: ClearLink.
    virtual void OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath);
    // Rotates the numbered backups of lpszPath before a save overwrites it ("logo.zcl" with
    // "bcl" gives logo0.bcl, logo1.bcl, ...; the newest is 0) in the file's folder or the
    // backup folder, when the backup option is on. FALSE only for a null extension;
    // failures of the file steps are ignored.
    virtual BOOL MakeBackup(LPCTSTR lpszPath, LPCTSTR lpszBackupExt);
    // Sets the never-saved flag.
    virtual void SetNew(BOOL bNew);
    // The save-changes question (CAskSaveDialog) for a modified or never-saved document.
    // mode is shared by a series of calls: 0 asks, 1 saves without asking (set by Save
    // All). FALSE when the user cancelled or the save failed.
    virtual BOOL SaveIfModified(int& mode);
    // Whether the save-changes question concerns the document: it is modified or was never
    // saved. A kind of document that holds nothing to lose while new and untouched says no.
    virtual BOOL HasChangesToSave();
    // With bSync and the option to follow the active document on, has the project window
    // select the node of this document's path.
    virtual void SyncProjectSelection(BOOL bSync);
    // Gives the document an untitled path made from lpszFileName (extension replaced by the
    // template's, numbered only when taken), without entering the recent-file list.
    virtual void MakeUntitledPath(LPCTSTR lpszFileName);
    // Marks every properties pane among the views for refilling, refilled at once with
    // bRefresh. Returns 0.
    virtual int MarkPropertyViewsDirty(BOOL bRefresh);
    // The address of the modification time (seconds since 1970; 0 until the modified
    // flag is first set).
    virtual __int64* GetModTime();
    // Forgets the cached linked document.
    virtual void ClearLink();
    // Has the preview setup window apply its automatic related-file setting for this document.
    virtual void NotifyPreviewSetup();
    // Tells the preview setup window that this file's data changed: the BG layers showing
    // it as their screen read it again.
    void NotifyPreviewScreenChanged();
    // Makes the status record; base: none (the pointer is null).
    virtual void CreateStatusRecord();
    // Frees the status record; the pointer becomes null.
    virtual void FreeStatusRecord();
    // Appends the document's status-bar text to text; base: string 410 with placeholders.
    virtual void GetStatusText(CString& text);
    // TRUE when pNewRecord holds values other than the status record's; base: FALSE.
    virtual BOOL IsStatusRecordChanged(const CStatusRecord* pNewRecord);
    // Copies the values of pNewRecord into the status record; base: nothing.
    virtual void StoreStatusRecord(const CStatusRecord* pNewRecord);
    // Writes texts[i] into status-bar pane i + 1 for i below count, skipping empty texts.
    // pSource is ignored by the base.
    virtual void SetStatusPanes(CWnd* pSource, const CString* texts, int count);
    // Activates the frame of the first view that has a window, is not the properties pane
    // and (with pFrameClass) sits in a frame of that class. For the hidden palette child
    // frame the main frame shows the current colour palette window; another frame is
    // restored when minimised. Nothing when no view fits.
    virtual void ActivateFrame(CRuntimeClass* pFrameClass);
    // The display name becomes the application's display path of the path name.
    virtual void OnPathChanged();
    // The path as shown to the user.
    virtual const CString& GetDisplayName() const;

    // --- Changes outside the undo history ------------------------------------------------------
    // A document with an undo history is modified while the step it shows is not the one its
    // file holds. A change a save writes that no step holds (a comment or a link chosen in the
    // properties pane, a link that followed its file to a new name, a new size) is marked
    // here: the document then stays modified whatever step undo, redo or a selection reaches,
    // until it matches its file again (SetModifiedFlag(FALSE)).
    void MarkChangedOutsideHistory();
    // The modified flag after undo, redo or a selection reached a step: modified when the step
    // differs from the saved one (stepDiffers) or a change outside the history waits.
    void SetModifiedFromHistory(bool stepDiffers);

    // TRUE while the document has never been saved.
    BOOL IsNew() const { return m_bNew; }
    // The cached linked document, or nullptr.
    CAssocDoc* GetLinkedDocument() const { return m_pLinkedDoc; }
    // Caches the document this one refers to (not owned).
    void SetLinkedDocument(CAssocDoc* pDoc) { m_pLinkedDoc = pDoc; }
    // The status record, or nullptr.
    CStatusRecord* GetStatusRecord() const { return m_statusRecord.get(); }

    // "Jump to Reference": activates the linked document's frame; enabled while one is known.
    void OnJumpToReference();
    void OnUpdateJumpToReference(CCmdUI* pCmdUI);

    // --- Installed by the program -----------------------------------------------------------
    // Writes one text into a pane (1 to StatusPaneCount) of the main frame's status bar; an
    // empty text puts the pane back to its first text, which shows no value. The panes go
    // back when the document that wrote them last ends.
    using StatusPaneWriter = std::function<void(int pane, const CString& text)>;
    static const int StatusPaneCount = 4;
    // Installs the status-bar writer (empty: texts go nowhere); returns the previous one.
    static StatusPaneWriter SetStatusPaneWriter(StatusPaneWriter writer);
    // Names the class of the hidden child frame of the palette, preview and scene documents.
    static void SetPaletteChildFrameClass(CRuntimeClass* pFrameClass);
    // The options the save rules read: the application's, else the defaults.
    static const CSettings& GetOptions();
    // TRUE when pView is the properties pane.
    static BOOL IsPropertyPane(CView* pView);

protected:
    // Where numbered backups of lpszPath go: the backup folder when it is chosen and
    // exists (or may be created after asking), else the file's own folder.
    virtual CString ChooseBackupFolder(const CString& fileFolder);
    // TRUE when another open document of any template has the full path lpszPath.
    BOOL IsOpenInOtherDocument(LPCTSTR lpszPath) const;
    // The read-only rule for an existing target: FALSE when the save must stop.
    BOOL AllowOverwriteOfReadOnly(LPCTSTR lpszPath);
    // Asks for a target name with the save dialog; FALSE when cancelled.
    BOOL PromptForTarget(CString& target, BOOL bReplace);
    // The name shown in the save-changes question.
    CString GetShownName() const;
    // The open document whose file this one names (its palette, its characters), or nullptr;
    // base: none.
    virtual CAssocDoc* GetOpenLinkedDocument() { return nullptr; }
    // Before this document is written to target: when the file it names belongs to an open
    // document never saved, the saved file would name a file that does not exist, and the
    // user is asked to save that document first (Yes saves it, with its Save As dialog; No
    // saves this one alone). FALSE when the save must stop (Cancel, or the other save failed).
    BOOL OfferToSaveLinkedDocument(LPCTSTR target);
    // The path of a new document: the application's untitled name, or without one
    // "<baseName><n><extension>" in the current folder with the lowest n no open document uses.
    CString MakeUntitledPath(LPCTSTR baseName, LPCTSTR extension);
    // Tells the application that the document's path was opened / moved (nothing without it).
    virtual void NotifyOpened();
    virtual void NotifyRenamed(const CString& oldPath, const CString& newPath);
    // The save-changes question for this document (CAskSaveDialog, with the project label
    // of the file type and the type's icon): the answer (CAskSaveDialog::Answer), Cancel
    // when the dialog could not be shown.
    virtual int AskSaveChanges();

    __int64 m_modTime = 0;                          // set on every SetModifiedFlag
    CAssocDoc* m_pLinkedDoc = nullptr;              // cache only, never owned
    BOOL m_bNew = FALSE;                            // never saved
    std::unique_ptr<CStatusRecord> m_statusRecord;  // the status record, when one was made
    CString m_displayName;                          // path as shown to the user
    bool m_changedOutsideHistory = false;           // a change no undo step holds, not saved
    CString m_proposedFolder;  // where the save dialog of a document never saved starts, when set

    DECLARE_MESSAGE_MAP()
};
