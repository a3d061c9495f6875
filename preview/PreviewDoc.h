// CPreviewDoc: the document of a preview setup file (".zpv"). It owns the setup model
// (CPreviewDetail), the run record the preview command builds from it and the property list
// through which the file was last read or written. It has no window of its own beyond the
// hidden frame of its template: the preview setup window attaches itself to the current
// preview document. The document reads and writes the file through the property list,
// refuses a damaged file or one of a newer version without touching the setup it holds,
// keeps "bpv" backups of the files it overwrites, tells the application when a save gives it
// a new path, follows the opening, closing and renaming of the files it refers to, and fills
// and takes the rows of the properties pane.
#pragma once

#include "docbase/AssocDoc.h"
#include "framework/PropInfo.h"
#include "framework/PropertyList.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewRunRecord.h"

#include <memory>

class CPreviewDoc : public CAssocDoc
{
    DECLARE_DYNCREATE(CPreviewDoc)
public:
    // The rows of the properties pane.
    enum PropRow {
        RowFileInformation = 0,
        RowFileName,
        RowLastUpdate,
        RowCommentHeading,
        RowComment,
        RowCount
    };
    static const char* const UntitledBaseName;  // "Preview"
    static const char* const NativeExtension;   // ".zpv"
    static const char* const BackupExtension;   // "bpv"

    // A new setup, no property list yet, the five property rows set up.
    CPreviewDoc();
    ~CPreviewDoc() override;

    // Loading: the property list read from the archive and the setup read from it with the
    // file's path as base; a file of a newer version (string 341) or a damaged one (string
    // 358) is reported and refused by a user exception, the setup left as it was. Storing:
    // the setup written into a new property list (names relative to the file being saved),
    // then the list into the archive.
    void Serialize(CArchive& ar) override;
    // Does nothing: the setup stays until a read replaces it.
    void DeleteContents() override;
    // The base's new document, an untitled "Preview<n>.zpv" path and the setup's defaults.
    // FALSE when the base failed.
    BOOL OnNewDocument() override;
    // The base's open; a refused file leaves the setup and the modified and never-saved
    // flags as they were. FALSE on failure.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // A "bpv" backup of the file at the path, the base's save, then the path taken (recent
    // list too) and, when it changed, the rename told to the application. FALSE (path and
    // notices untouched) when the save failed.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // The base's close (it lets the properties pane go).
    void OnCloseDocument() override;
    // Only a modified setup: a new setup nobody changed holds nothing to lose, closes without
    // a question and makes no scene ask about it.
    BOOL HasChangesToSave() override;

    // After the base: the OBJ layer's cell or multi-cell file re-read (labels resolved) when
    // it is the path.
    void OnFileOpened(LPCTSTR lpszPath) override;
    void OnFileClosed(LPCTSTR lpszPath) override;
    // After the base: every reference to the old or the new path is set to the new path.
    void OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath) override;
    // Every file reference equal (case-sensitive) to oldPath or newPath becomes newPath and
    // is refreshed without following related files; each change marks the document
    // modified. True when one changed.
    bool ReplaceFileReferences(const char* oldPath, const char* newPath);
    // The related-file rule: the references that take part (every one with all, else those
    // whose open document is changed; only where the group's or the OBJ layer's automatic
    // setting is on unless all) follow the links of their open documents. Marks the document
    // modified and returns true when a reference changed.
    bool ApplyRelatedFileRule(CDocument* changed, bool all);
    // The preview setup view of the application, nullptr when none is made.
    static class CPreviewDetailView* GetSetupView();

    // The setup model.
    CPreviewDetail& GetDetail() { return m_detail; }
    // The record the last preview run was built into.
    CPreviewRunRecord& GetRunRecord() { return m_runRecord; }
    // The property list of the last Serialize; nullptr before the first.
    const CPropertyList* GetPropertyList() const { return m_propertyList.get(); }

    // The rows of the properties pane, owned by the document, and their count.
    CPropInfo* GetPropertyRows() { return m_rows; }
    int GetPropertyRowCount() const { return RowCount; }
    // Command 17: the file name, last update and comment rows from the document.
    void RefreshPropertyRows();
    // Command 16: an edit of the comment row that differs from the comment becomes the
    // comment and marks the document modified; TRUE then. Other rows are ignored.
    BOOL ApplyPropertyEdit(int row, const char* text);

protected:
    void OnPropertiesRefresh();
    void OnPropertiesEdit();
    // The OBJ layer's cell or multi-cell file re-read when it is the path.
    void RefreshCellFileNamed(LPCTSTR lpszPath);

    std::unique_ptr<CPropertyList> m_propertyList;
    CPreviewRunRecord m_runRecord;
    CPreviewDetail m_detail;
    CPropInfo m_rows[RowCount];
    CString m_savingPath;  // the target while OnSaveDocument writes

    DECLARE_MESSAGE_MAP()
};
