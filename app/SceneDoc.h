// CSceneDoc: the document of a scene file (".zsn"), the set of files a user works on
// together with the layout of their windows and a comment. The scene has no window of its
// own (its template pairs it with the hidden palette child frame); at most one is open.
// The file is text: the application's layout section (the documents and their frames),
// then the line "Tessarin Scene format version 1.00" and a property list holding the
// comment, percent-escaped, under "Scene"/"Comment". Closing the scene closes every
// document; its save question covers every document.
#pragma once

#include "app/ShellFloor.h"

#include "docbase/AssocDoc.h"

class CSceneDoc : public CAssocDoc
{
    DECLARE_DYNCREATE(CSceneDoc)
public:
    // The base name of untitled scenes, the extensions and the line before the comment.
    static const char* const UntitledBaseName;  // "Scene"
    static const char* const NativeExtension;   // ".zsn"
    static const char* const BackupExtension;   // "bsn"
    static const char* const SceneLine;         // "Tessarin Scene format version 1.00"
    // The most bytes of the comment a file keeps.
    enum { MaxCommentBytes = 8000 };

    // An empty comment.
    CSceneDoc();
    ~CSceneDoc() override;

    // --- document life cycle ------------------------------------------------------------
    // Empties the comment.
    void DeleteContents() override;
    // The base's new document; then an untitled "Scene<n>.zsn" path (not in the recent
    // files) and the scene counts as modified.
    BOOL OnNewDocument() override;
    // The base's open (reading the file through LoadScene); on success every document's
    // cached link is dropped and the palette and preview windows refresh. FALSE when the
    // layout section could not be read (string 358 said so once).
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Rotates the "bsn" backups, then the base's save (through a temporary file beside the
    // target); a save under a new path takes that path and announces it to the application
    // once. FALSE when the write failed (nothing replaced).
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Closes the scene's own frames, deletes the scene, then clears every document's
    // modified flag and closes every other document; tells the application the scene's
    // path closed and refreshes the project window (without showing it).
    void OnCloseDocument() override;
    // The one question for the scene and its documents: when another document has changes,
    // the scene's save question decides for all (Save All saves every document without
    // asking; Yes and No still ask each changed document; Cancel stops). Else the base's
    // question for the scene alone. FALSE when the caller must not go on.
    // While the scene answers without asking (SetAnswerWithoutAsking), the scene and every
    // modified document are saved as after a Save All answer, with no question shown.
    BOOL SaveModified() override;
    // Loading: LoadScene; storing: StoreScene with the comment.
    void Serialize(CArchive& ar) override;
    // The scene keeps no link: the three file notices do nothing.
    void OnFileOpened(LPCTSTR lpszPath) override;
    void OnFileClosed(LPCTSTR lpszPath) override;
    void OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath) override;

    // --- the comment ---------------------------------------------------------------------
    // A copy of the comment.
    virtual CString GetComment() const;
    // Stores the comment and marks the scene modified.
    virtual void SetComment(const CString& comment);

    // Makes SaveModified save without the question (on) or ask again (off); the export's
    // "save first" answer sets it around the Save Scene command.
    void SetAnswerWithoutAsking(BOOL on) { m_answerWithoutAsking = on; }
    BOOL IsAnsweringWithoutAsking() const { return m_answerWithoutAsking; }

    // Closes the scene as OnCloseDocument does, but leaves the other documents open and
    // their modified flags as they are.
    void CloseSceneOnly();

    // The comment as a file keeps it: at most MaxCommentBytes bytes, one fewer when the
    // last kept byte would be a carriage return or a byte of 0x80 or above (so no line
    // break or multi-byte character is split).
    static CString CutComment(const CString& comment);
    // Reads a scene file: the layout section (reopening documents and frames; a section
    // that cannot be read shows string 358 with the path and throws the silent user
    // exception), then the comment when the scene line follows (else the comment is empty);
    // last the project window shows the state of the files and comes up.
    void LoadScene(CArchive& ar);
    // Writes a scene file: the layout section, the scene line and the cut, escaped comment.
    void StoreScene(CArchive& ar, const CString& comment);

protected:
    // The path the file being read or written belongs to (the archive may write a
    // temporary file beside it).
    CString FilePathOfArchive(CArchive& ar) const;
    // Shared close of the scene's own frames and contents; bCloseOthers also clears the
    // modified flags and closes every other document.
    void CloseScene(BOOL bCloseOthers);

    CString m_comment;                   // the scene's comment
    CString m_filePath;                  // the target while a file is read or written
    BOOL m_answerWithoutAsking = FALSE;  // SaveModified saves all without the question
};
