// CPalDoc: the document of one colour palette (".zcl", opened also from ".vcl" and imported
// from ".kcl"). It has no window of its own: its template pairs it with the hidden palette
// child frame and an empty view, and the user edits it in the two colour palette views,
// which keep every open palette document in their lists (IPaletteDocViews). The palette
// itself (shapes, colours, the alternate array of live edits, the comment, the snapshot
// undo history and the three file kinds) is the CPaletteData it derives from; the document
// adds the document life cycle, the backups of its saves, the properties-pane rows, the
// status text and the broadcasts to the palette views. Character bitmaps read its colours
// through IPaletteColors; a BMP import fills it through IPaletteEditor.
#pragma once

#include "docbase/AssocDoc.h"
#include "docbase/DocumentServices.h"
#include "docbase/StatusTexts.h"
#include "framework/PropInfo.h"
#include "graphics/BmpImport.h"
#include "graphics/PaletteLinkService.h"
#include "palette/PaletteData.h"

class IPaletteDocViews;

// The palette editing side a BMP import fills (IPaletteEditor), with its Resize under another
// name: the palette data's own Resize reports success and cannot also be the import's.
class CPaletteEditorFace : public IPaletteEditor
{
public:
    // ResizeForEditor.
    void Resize(int width, int height) final { ResizeForEditor(width, height); }

protected:
    // Gives the palette width x height placeholder colours and updates its views.
    virtual void ResizeForEditor(int width, int height) = 0;
};

// The status values of a palette document: the grid row and column under the mouse (-1 none).
struct CPalStatusRecord : public CStatusRecord {
    int m_row = 0;
    int m_column = 0;
};

class CPalDoc : public CAssocDoc,
                public CPaletteData,
                public CPaletteEditorFace,
                public IDocumentImporter,
                public IPropertyRowsOwner
{
    DECLARE_DYNCREATE(CPalDoc)
public:
    // The rows of the properties pane.
    enum PropRow {
        RowFileInformation = 0,
        RowFileName,
        RowLastUpdate,
        RowProperties,
        RowPaletteType,
        RowCommentHeading,
        RowComment,
        RowCount
    };
    // Command 32923 "Start O&ver".
    enum { ID_PALETTE_START_OVER = 32923 };
    // The base name of untitled palettes and the extensions of the document.
    static const char* const UntitledBaseName;  // "Color"
    static const char* const NativeExtension;   // ".zcl"
    static const char* const BackupExtension;   // "bcl"

    // An empty palette (0 x 0) with its seven property rows set up.
    CPalDoc();
    ~CPalDoc() override;

    // --- document life cycle ---------------------------------------------------------
    // The base's path; the title becomes the file-name part; unless a scene or a set of
    // files is being opened, both palette views refresh this document's list entry.
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    // The name the next OnNewDocument gives instead of "Color<n>": baseName with ".zcl",
    // numbered only when an open document or a file has that name (a palette an import
    // makes is named after its picture). The document is announced under that name only.
    void SetUntitledBaseName(const char* baseName)
    {
        m_untitledBaseName = baseName != nullptr ? baseName : "";
    }
    // A new palette: an untitled "Color<n>.zcl" path, the kind asked with the new-palette
    // dialog once the main frame exists (else the remembered option), the shape of that
    // kind with its default colours, and a place in both palette views. FALSE when the
    // dialog was cancelled or the views could not take the document.
    BOOL OnNewDocument() override;
    // The base's open rules, then the palette read by the extension (".vcl" raw, anything
    // else native). FALSE, with palette, flags and path as they were, when the file cannot
    // be opened, is damaged or the views cannot take the document.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Refreshes the views' selection panels, rotates the "bcl" backups, writes by the
    // extension (".vcl" raw, ".kcl" previous-generation, anything else native), makes the
    // saved state the newest snapshot, clears the modified flag and refreshes the views'
    // list entries. FALSE when the writer failed (it has reported why).
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Storing: the palette in the file kind of the path being saved (reading is done by
    // the readers in OnOpenDocument).
    void Serialize(CArchive& ar) override;
    // Save and Save As with the base's rules; when the document takes a new path the
    // application is told of the rename.
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    // Removes the document from both palette views; when a view refuses, the document
    // stays open. Then the base's close.
    void OnCloseDocument() override;
    // A colour-panel change being dragged counts as a change; then the save question.
    BOOL SaveModified() override;

    // --- IDocumentImporter -------------------------------------------------------------
    // ".kcl": a new document named after the file with the extension ".zcl", its first 512
    // bytes as a 16 x 16 palette. False after the reader's message.
    bool ImportPreviousGeneration(const char* path) override;

    // --- status bar ---------------------------------------------------------------------
    // The record starts as row 0, column 0.
    void CreateStatusRecord() override;
    // The status text with the palette row and column in upper-case hex ("*" for -1).
    void GetStatusText(CString& text) override;
    // TRUE when the record (a CPalStatusRecord) holds another row or column.
    BOOL IsStatusRecordChanged(const CStatusRecord* pNewRecord) override;
    // Copies the row and column of the record (a CPalStatusRecord).
    void StoreStatusRecord(const CStatusRecord* pNewRecord) override;
    // The status fields of a record: no position and no character, the row and column in
    // the palette fields ("*" for -1).
    static CStatusTexts StatusTextsOf(const CPalStatusRecord& record);

    // --- palette state seen through the document --------------------------------------
    // The document's modified flag.
    bool IsPaletteModified() const override;
    void SetPaletteModified(bool modified) override;
    // The document's never-saved flag.
    bool IsNewPalette() const override;

    // --- IPaletteColors and IPaletteEditor ------------------------------------------------
    using CPaletteData::GetColorArray;
    using CPaletteData::Resize;
    // The colours shown; count receives width x height.
    const DWORD* GetColorArray(int& count) const override;
    // GetColorByMode.
    DWORD GetColorFor(int index, int palette, int mode) const override;
    // SetColor: no undo step, no notice.
    void SetColorAt(int column, int row, DWORD colour) override;
    // After a series of SetColorAt: the palette views that show the document reload it.
    void EndColorUpdate() override;

    // --- undo ----------------------------------------------------------------------------
    // Undo and Redo of the palette data, then both views refresh the list entry. The id
    // of the snapshot started from; -1 when nothing was done.
    int Undo();
    int Redo();
    // PushUndo of the palette data with the application's undo levels.
    bool PushUndo(int id);
    // Start Over: a new palette gets its default colours again, one with a file re-reads
    // it; then view (may be nullptr) shows the colours, the undo history is freed and the
    // document is unmodified. FALSE (document unchanged) when the file cannot be read.
    BOOL StartOver(IPaletteDocViews* view);

    // --- live views ----------------------------------------------------------------------
    // Stores the live-view flag; while it or the live-edit flag is set, the alternate array
    // becomes the colours overlaid with the grid colours of the view of that id.
    void SetLiveView(int viewId, bool on);

    // --- palette views -------------------------------------------------------------------
    // Adds the document to each registered palette view that does not list it yet. False,
    // with the document in no view, when a view could not take it.
    bool EnsureInPaletteViews();
    // Takes the document out of every palette view that lists it (their answers aside).
    void RemoveFromPaletteViews();
    // The text of the document in the views' lists: the title, "* " in front while modified.
    CString GetListText();
    // path with the text from its last '.' replaced by ext (kept when equal ignoring case,
    // appended when there is no '.').
    static CString ReplaceExtension(const char* path, const char* ext);

    // --- properties pane -----------------------------------------------------------------
    // The rows and their count, owned by the document.
    CPropInfo* GetPropertyRows() override { return m_rows; }
    int GetPropertyRowCount() const override { return RowCount; }
    // Command 17: the file name, last update, palette type and comment rows from the document.
    void RefreshPropertyRows();
    // Takes an edit of the pane: only the comment row (column 1) counts; a text other than
    // the comment becomes the comment, marks the document modified and refreshes the views'
    // entries. TRUE when the comment changed.
    BOOL ApplyPropertyEdit(int row, int column, const char* text);

protected:
    // Resize (the placeholder colours, the undo history freed), then the views reload.
    void ResizeForEditor(int width, int height) override;
    // The new-palette dialog, preset with kind; TRUE with the kind chosen after OK.
    virtual BOOL AskPaletteKind(int& kind);
    // True once the main frame exists.
    virtual bool IsMainFrameCreated() const;
    // The new-palette dialog is shown only once the main frame exists and only for a
    // document made by File New (its frame and view come first; a document made for an
    // import has no view yet).
    bool CanAskPaletteKind() const;
    // The remembered kind of new palettes (option NewPalDocOption; 0 without an application).
    virtual int GetNewPaletteOption() const;
    // Remembers the kind chosen for the next new palette.
    virtual void StoreNewPaletteOption(int kind);
    // The application's undo levels (the default without an application).
    virtual int GetUndoLevelsOption() const;
    // The path of a new palette: "Color<n>.zcl" with the lowest n no open document uses, or
    // the name set by SetUntitledBaseName.
    virtual CString MakeNewPalettePath();
    // Calls f for each registered palette view.
    template <typename F>
    void ForEachView(F f);

    // Command 17 and command 16 of the properties pane.
    void OnPropertiesRefresh();
    void OnPropertiesEdit();
    // Undo, Redo and Start Over as commands (the palette view that shows the document gets
    // the colours); enabled while CanUndo / CanRedo.
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnStartOver();

    CPropInfo m_rows[RowCount];
    CString m_savingPath;        // the target while OnSaveDocument writes
    CString m_untitledBaseName;  // the next new palette's name; empty: "Color<n>"

    DECLARE_MESSAGE_MAP()
};
