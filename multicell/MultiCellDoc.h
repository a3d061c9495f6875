// CMultiCellDoc: the document of a multi-cell file (".zmc"): up to 4096 multi-cells
// (CMultiCellData) and up to 4096 multi-cell animations (the animation table of
// CCellDocBase, whose frames name multi-cells), linked to one cell file whose cell
// animations the placements name. It follows the cell file's index remap notices, keeps an
// undo history of whole snapshots whose clean mark follows the file, puts multi-cells and
// placements on the clipboard, hit-tests placements against the linked cell file, and
// fills the properties pane and the status texts.
// Files: MultiCellDoc.cpp (table, forwarders, link, clipboard, hits),
// MultiCellDocUndo.cpp (snapshots), MultiCellDocFiles.cpp (open, save, reader and writer
// use), MultiCellDocProperties.cpp (properties rows and status texts).
#pragma once

#include "MultiCellData.h"

#include "docbase/DocumentServices.h"
#include "cell/CellDocBase.h"
#include "cell/CellIndexRemapReceiver.h"
#include "graphics/SnapshotHistory.h"
#include "framework/PropInfo.h"

#include <memory>
#include <vector>

class CCmdUI;
class CObjDoc;
class CMultiCellFileContents;

// One undo step: copies of every multi-cell and animation.
class CMultiCellSnapshot
{
public:
    std::vector<std::unique_ptr<CMultiCellData>> m_multiCells;
    std::vector<std::unique_ptr<CAnimeSequence>> m_animations;
    int m_multiCellCount = 0;
    int m_animationCount = 0;
};

// The status-bar read-out: mode 0 shows a position and a value (-1 none); another mode
// shows only the other value.
struct MultiCellStatus : public CStatusRecord {
    int m_mode = 1;
    int m_x = 0;
    int m_y = 0;
    int m_value = -1;
    int m_otherValue = -1;
};

class CMultiCellDoc : public CCellDocBase,
                      public ILinkedFileUser,
                      public IPropertyRowsOwner,
                      public ICellIndexRemapReceiver
{
    DECLARE_DYNCREATE(CMultiCellDoc)
public:
    enum { MaxMultiCells = 4096 };
    // Rows of the properties pane.
    enum PropRow {
        RowFileInformation = 0,
        RowFileName,
        RowLastUpdate,
        RowProperties,
        RowCellFile,
        RowCommentHeading,
        RowComment,
        RowCount
    };
    // Update hints to the views.
    enum {
        HintRepaint = 2,
        HintSelectionChanged = 4,
        HintModifiedState = 11,
        HintStateReplaced = 14,
        HintListChanged = 15,
        HintCellFileSet = 18,
        HintPlacementsChanged = 19,
        HintMultiCellCount = 22,
    };
    static const char* const UntitledBaseName;  // "MultiCell"
    static const char* const NativeExtension;   // ".zmc"
    static const char* const BackupExtension;   // "bmc"

    // Empty tables, no undo history; the rows and the status record made.
    CMultiCellDoc();
    // Frees the multi-cells, the snapshots and the status record (the animations go with the base).
    ~CMultiCellDoc() override;

    // --- life cycle -----------------------------------------------------------------------
    // The base's flag, then hint 11.
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // The new-multi-cell choice (FALSE: no document), an untitled "MultiCell<n>.zmc", one
    // empty multi-cell, animation "CellAnime0", the chosen cell file linked, the base
    // snapshot; not modified.
    BOOL OnNewDocument() override;
    // LoadMultiCellFile; FALSE (document unchanged) when it fails.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // A backup ("bmc"), then SaveMultiCellFile; on success not modified, the clean mark at
    // the head, and a new path announced. FALSE on failure (message shown, file untouched).
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Frees multi-cells, animations and snapshots.
    void DeleteContents() override;

    // --- the ".zmc" file (MultiCellDocFiles.cpp) ------------------------------------------
    // Reads the file into this document: 1, or 0 after message 307 (missing) or 358
    // (damaged) with nothing applied.
    int LoadMultiCellFile(const char* path);
    // Writes the file whole or not at all (SaveFileWhole): 1, or 0 after the message of the
    // failure, which names path.
    int SaveMultiCellFile(const char* path);
    // The bytes SaveMultiCellFile writes for a file at path (the link made relative to it).
    std::vector<BYTE> BuildFileBytes(const char* path) const;
    // Takes the read contents (multi-cells, animations, comment, link resolved against the
    // folder of path); the loading flag is set meanwhile.
    void ApplyFileContents(CMultiCellFileContents& contents, const char* path);
    // 1 while LoadMultiCellFile runs.
    int IsLoading() const { return m_loading; }

    // --- multi-cell table -----------------------------------------------------------------
    int GetMultiCellCount() const { return m_itemCount; }
    // The multi-cell at index, or nullptr for a bad index.
    CMultiCellData* GetMultiCell(int index) const;
    // An empty multi-cell in the empty slot (count unchanged); 0 for index >= 4096 or a taken slot.
    int CreateMultiCellAt(int index);
    // A new empty multi-cell at the end; its index, or -1 at 4096.
    int AddMultiCell();
    int AppendMultiCell();
    // Shifts from index up, a new empty one there, animation frames follow; 0 at 4096 or
    // for an index outside 0..count.
    int InsertMultiCell(int index);
    // Deletes it, shifts the later ones down, frames follow; a document left empty gets a
    // fresh multi-cell. 0 for a bad index.
    int DeleteMultiCell(int index);
    // Moves the entry before position to (from < to ends at to - 1); frames follow. 0 for
    // bad indices.
    int MoveMultiCell(int from, int to);
    // Moves the n multi-cells (ascending indices) together to the drop index in their
    // order; the new index of the first, -1 for bad arguments.
    int MoveMultiCells(int n, const int* indices, int drop);
    // Inserts copies of the n multi-cells at position + i; message 33112 once when the
    // limit stops it. Returns position.
    int InsertMultiCellCopies(int n, const int* indices, int position);
    // Label colour word and comment of a multi-cell; a bad index reads 0 / nullptr.
    void SetLabelColor(int index, COLORREF color);
    COLORREF GetLabelColor(int index) const;
    using CCellDocBase::GetComment;
    using CCellDocBase::SetComment;
    void SetComment(int index, const char* text);
    const char* GetComment(int index) const;
    // The list pane's names for the label colour and comment of an item.
    void SetItemColorLabel(int index, int value) override
    {
        SetLabelColor(index, static_cast<COLORREF>(value));
    }
    int GetItemColorLabel(int index) override { return static_cast<int>(GetLabelColor(index)); }
    void SetItemComment(int index, const char* text) override { SetComment(index, text); }
    const char* GetItemComment(int index) override { return GetComment(index); }
    // The placement record; all zeros for a bad multi-cell index.
    CellPlacement GetPlacement(int index, int placement) const;
    // x and y of the placement (0 and 0 with zero set) and -1 as third value; false, outputs
    // untouched, when either index is -1 or invalid.
    bool GetPlacementPosition(bool zero, int index, int placement, int& x, int& y, int& third) const;

    // --- forwarders to the multi-cell (nothing, 0 or -1 for a bad index) ---------------------
    int AppendPlacementRecord(int index, const CellPlacement& record, BOOL notify);
    int InsertPlacementRecord(int index, int placement, const CellPlacement& record, BOOL notify);
    int SetPlacementRecord(int index, int placement, const CellPlacement& record, BOOL notify);
    void DeleteSelectedPlacements(int index);
    int IsSelectionGrouped(int index) const;
    void GroupSelectedPlacements(int index, bool makeGroup);
    void FlipSelectedPlacements(int index, int kind);
    void BringSelectedPlacementsToFront(int index);
    int MovePlacementsByKey(int index, UINT key, bool large);
    int GetFreeGroupNumber(int index, int start) const;
    int GetPlacementCount(int index) const;
    int ClearPlacementSelection(int index);
    int GetFirstSelectedPlacement(int index) const;
    // Pastes a PlacementBlock at (x0, y0), records a continuous undo step and, with notify,
    // sends hint 19. 0 for a bad index or a damaged block.
    int PastePlacementsAt(int index, const BYTE* block, size_t size, int x0, int y0, bool atFront,
                          BOOL notify);

    // --- link to the cell file ------------------------------------------------------------
    // The open cell document of the linked path, or nullptr.
    CObjDoc* GetLinkedCellDocument();
    // The open cell document the multi-cells name (what a save checks), or nullptr.
    CAssocDoc* GetOpenLinkedDocument() override;
    // Caches that lookup as the linked document and returns it.
    CObjDoc* RelinkCellDocument();
    // The character document the linked cell document links to, or nullptr.
    CAssocDoc* GetLinkedCharacterDocument();
    // 1 when the linked cell document is open and its own references are complete.
    int IsReferenceComplete();
    int IsLinkReady() override { return IsReferenceComplete(); }
    CAssocDoc* GetLinkedDocument() override;
    // Stores the path, relinks, hint 18 unless loading, and has the application rebuild the
    // related files and the properties pane refill. A path of 260 characters or more is
    // refused (nothing changes).
    void SetLinkedCellFile(const char* path);
    // Applies the cell file's index remap notice when path is the linked cell file (case
    // ignored): placements follow, an undo step when entries were given, hint 19.
    void FollowCellFileRemap(const char* path, const std::vector<DWORD>& entries);
    // ICellIndexRemapReceiver: FollowCellFileRemap.
    void OnCellIndexRemap(const CString& path, const std::vector<DWORD>& entries) override
    {
        FollowCellFileRemap(path, entries);
    }
    // A file opened, closed or renamed in the editor: relink, repaint when it concerns the
    // linked files; a renamed linked cell file is followed (modified).
    void OnFileOpened(LPCTSTR lpszPath) override;
    void OnFileClosed(LPCTSTR lpszPath) override;
    void OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath) override;
    // ILinkedFileUser: the cell file, and a repaint.
    CString GetLinkedCellPath() const override { return m_linkedPath; }
    void RefreshFromLinks() override { NotifyViews(HintRepaint, nullptr); }

    // --- hits against the linked cell file (empty without it) -----------------------------------
    // The rectangle of a placement at a tick (translation and transform as asked); false
    // when the placement shows no cell of the linked file.
    bool GetPlacementRect(int index, int placement, int tick, bool translate, bool transform, RECT& rect);
    // Selects the first placement containing the point (from index 0); the number selected.
    // With pushUndo a changed selection is recorded as a selection step.
    int SelectAt(int index, POINT point, bool keep, bool pushUndo);
    // Selects every placement whose rectangle meets rect; the number selected. A changed
    // selection is recorded as a selection step, which leaves the file unmodified.
    int SelectInRect(int index, RECT rect, bool keep);
    // The first placement containing the point (translation, no transform), or -1.
    int HitPlacement(int index, POINT point);
    // Union of all placements' rectangles at tick 0 (no translation); empty when none.
    RECT GetMultiCellRect(int index);
    // Bounding box of the selected placements at the tick; all zero when none.
    RECT GetSelectionRect(int index, int tick);

    // --- windows (MultiCellDocWindow.cpp) -----------------------------------------------------
    // Activates a multi-cell window of this document, or opens a new one through the template.
    void OpenMultiCellWindow();
    void OpenItemWindow() override { OpenMultiCellWindow(); }
    // The first multi-cell canvas of the document that has a window, or nullptr.
    CView* FindMultiCellCanvas();

    // --- animations ------------------------------------------------------------------------
    // Brings this document's multi-cell animation window to the front, or opens one
    // (MultiCellDocAnimationWindow.cpp).
    void OpenAnimationWindow() override;
    // The labels of all animations in order; returns the count.
    int GetAnimationNames(CStringArray& names);
    // Sets the label (announcing the rename when announce is set); modified.
    void SetAnimationName(int index, const char* name, int announce) override;
    // The same under the name the animation panes use.
    void RenameAnimation(int index, const char* name, int notify) { SetAnimationName(index, name, notify); }
    // Moves the animation before position to (from < to ends at to - 1).
    void MoveAnimation(int from, int to) override;

    // --- clipboard -------------------------------------------------------------------------
    // "BW.CADmulticelllistalldata<i>" with the i-th listed multi-cell for i = 0..n-1; 1 when
    // all were put.
    int CopyMultiCellsToClipboard(const int* indices, int n, CCadDataSource* source);
    int CopyItemsToClipboard(const int* indices, int count, CCadDataSource* source) override
    {
        return CopyMultiCellsToClipboard(indices, count, source);
    }
    // "CMultiCellDoc" with the selected placements relative to (x0, y0); 0 without a source
    // or a bad index.
    int CopyPlacementsToClipboard(CCadDataSource* source, int index, int x0, int y0);

    // --- undo (MultiCellDocUndo.cpp) -----------------------------------------------------------
    // Records the state after an edit; continuous pushes while a run is open overwrite the
    // newest step. 0 only when the first snapshot cannot be made.
    int PushUndoState(int continuous, int notify = 1) override;
    // Records a step that changed only which placements are selected: it can be undone like
    // any other, but it leaves the document as modified as it was.
    int PushSelectionState();
    int CanUndo() const { return m_history.CanUndo() ? 1 : 0; }
    int CanRedo() const { return m_history.CanRedo() ? 1 : 0; }
    int Undo() override;
    int Redo() override;
    // Snapshots held and the head's position.
    int GetSnapshotCount() const { return m_history.GetCount(); }
    int GetSnapshotPosition() const { return m_history.GetPosition(); }

    // --- views, properties and status (MultiCellDocProperties.cpp) ---------------------------
    // UpdateAllViews unless notifications are off.
    void NotifyViews(int hint, CObject* object) override;
    CPropInfo* GetPropertyRows() override { return m_rows; }
    int GetPropertyRowCount() const override { return RowCount; }
    void CreatePropertyRows() override;
    // Command 17: file name, last update, cell file and its choices, comment.
    void RefreshPropertyRows();
    // Command 16 for rows 4 and 6; TRUE when the document changed.
    BOOL ApplyPropertyEdit(int row, const char* text);
    void CreateStatusRecord() override;
    // String 410 filled from the record.
    void GetStatusText(CString& text) override;
    BOOL IsStatusRecordChanged(const CStatusRecord* pNewRecord) override;
    void StoreStatusRecord(const CStatusRecord* pNewRecord) override;
    // The four pane texts.
    void FormatStatusPanes(CString texts[4]) const;

    // The cell-file choice of a new document: FALSE cancels the creation; cellFile gets the
    // chosen cell file (may stay empty). Installed by the program; without one every new
    // document is made without a cell file.
    using NewMultiCellChooser = BOOL (*)(CString& cellFile);
    static NewMultiCellChooser SetNewMultiCellChooser(NewMultiCellChooser chooser);

protected:
    // The application's undo depth (100 without it).
    virtual int GetUndoLevels() const;
    // The untitled path of a new document.
    virtual CString MakeNewMultiCellPath();
    // Relinks from the application's lookup.
    void ClearLink() override;
    void SaveSnapshot(CMultiCellSnapshot& snapshot) const;
    void LoadSnapshot(const CMultiCellSnapshot& snapshot);
    int StepToSnapshot(int direction);
    void FreeMultiCells();
    // The cell document's character file and that file's palette (empty when unknown).
    void GetChainPaths(CString& character, CString& palette);
    void OnPropertiesRefresh();
    void OnPropertiesEdit();
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    // Jump to Reference: the canvas's own, else the cell file's animation window.
    void OnJumpToReference();
    void OnUpdateJumpToReference(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

    int m_loading = 0;
    std::vector<std::unique_ptr<CMultiCellData>> m_multiCells;  // MaxMultiCells slots
    CSnapshotHistory<CMultiCellSnapshot> m_history;
    CPropInfo m_rows[RowCount];

    DECLARE_MESSAGE_MAP()
};
