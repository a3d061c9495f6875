// CObjDoc: the document of a cell file: up to 4096 cells (object sets whose OBJs show
// characters of one linked character file) and the animations of CCellDocBase. It decides
// how the characters are mapped on the target (2D, or 1D with a boundary of 32K to 256K,
// sharing characters per cell or across the file), counts the character units the cells
// need against the mapping's limit, keeps an undo history of whole snapshots, and fills
// and applies the rows of the properties pane and the status texts.
// Files: ObjDoc.cpp (cells, mapping, link, character units), ObjDocUndo.cpp (snapshots),
// ObjDocProperties.cpp (properties rows and status texts).
#pragma once

#include "CellDocBase.h"

#include "docbase/DocumentServices.h"
#include "docbase/StatusTexts.h"
#include "framework/PropInfo.h"
#include "graphics/ObjSet.h"
#include "graphics/SnapshotHistory.h"

#include <memory>
#include <vector>

class CChrDoc;
class CChrImage;
class CCmdUI;
class CCellFileContents;

// One undo state: copies of all cells (without affine sets) and animations.
class CCellSnapshot
{
public:
    std::vector<std::unique_ptr<CObjSetBase>> m_cells;
    std::vector<std::unique_ptr<CAnimeSequence>> m_animations;
    int m_cellCount = 0;
    int m_animationCount = 0;
};

// The status-bar values: kind 0 an OBJ under the cursor, kind 1 a character position; no
// position and -1 for the others when unknown.
struct CObjStatusRecord : public CStatusRecord {
    int m_kind = 0;
    int m_x = CStatusTexts::NoPosition;  // a cell dot; -1 is one like any other
    int m_y = CStatusTexts::NoPosition;
    int m_character = -1;
    int m_palette = -1;
    int m_flip = -1;  // 0 none, 1 vertical, 2 horizontal, 3 both
    int m_size = -1;  // 0..11: 8x8, 16x16, 32x32, 64x64, 16x8, 32x8, 32x16, 64x32, 8x16, 8x32, 16x32, 32x64
};

class CCadDataSource;
class CObjDoc : public CCellDocBase,
                public ILinkedFileUser,
                public IPropertyRowsOwner,
                public IDocumentImporter
{
    DECLARE_DYNCREATE(CObjDoc)
public:
    enum { MaxCells = 4096 };
    // The rows of the properties pane.
    enum PropRow {
        RowFileInformation = 0,
        RowFileName,
        RowLastUpdate,
        RowProperties,
        RowCharacterFile,
        RowMappingMode,
        RowCompression,
        RowCommentHeading,
        RowComment,
        RowCount
    };
    // Update hints to the views.
    enum {
        HintLinkedCharacter = 5,
        HintCellImagesRebuilt = 7,
        HintModifiedState = 11,
        HintStateReplaced = 14,
        HintContinuousEdit = 23,
    };
    static const char* const UntitledBaseName;  // "Cell"
    static const char* const NativeExtension;   // ".zce"
    static const char* const BackupExtension;   // "bce"

    // 2D mapping, file units, boundary 0, no cells, animations or snapshots; the rows and
    // the status record made.
    CObjDoc();
    // Frees the cells, the snapshots and the rows.
    ~CObjDoc() override;

    // --- document life cycle ----------------------------------------------------------------
    // SetModifiedAndNotify (flag, 1).
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // The base; the remembered new-cell choice (mapping, boundary, compression), an untitled
    // "Cell<n>.zce", cell 0, one animation and the first snapshot; not modified.
    BOOL OnNewDocument() override;
    // Deletes cells, animations and snapshots.
    void DeleteContents() override;

    // --- cells ------------------------------------------------------------------------------------
    // Number of cells.
    int GetCellCount() const { return m_itemCount; }
    // The cell at index, or nullptr for a bad index.
    CObjSet* GetCell(int index) const;
    // CreateCell at the end; the new index, or -1 when 4096 cells exist.
    virtual int AddCell();
    // A new cell for the linked path and mapping in the empty slot; 0 for an index of 4096
    // or more or a taken slot.
    virtual int CreateCell(int index);
    // Shifts cells from index up and makes a new one there; the animations follow. 0
    // (nothing changed) when 4096 cells exist or the index is outside 0..count.
    virtual int InsertCell(int index);
    // Deletes the cell, shifts the later ones down, the animations follow; a document left
    // without cells gets an empty one. A bad index changes nothing. Returns the count.
    virtual int DeleteCell(int index);
    // As DeleteCell without the replacement cell.
    virtual int RemoveCell(int index);
    // Moves the cell pointer before position to (window marks stay); the animations follow.
    virtual void MoveCell(int from, int to);
    // As MoveCell, the window marks move with their cells (hint 9 with each old/new pair).
    // 1, or 0 for bad indices.
    virtual int MoveCellWithWindowMarks(int from, int to);
    // Every animation follows an inserted / removed cell.
    virtual void OnCellInserted(int index);
    virtual void OnCellRemoved(int index);
    // The window mark of a cell (0 for a bad index).
    int GetWindowMark(int index) const;
    void SetWindowMark(int index, int mark);
    // The labels of all animations; returns the count.
    int GetAnimationNames(CStringArray& names);
    // Per-cell forwards; nothing (or -1 / 0) for a bad index.
    int ObjAtPoint(int index, int x, int y);
    // The status record of the pointer at cell dot (x, y) of a cell: that position, and of
    // OBJ obj (when the cell has it) its character name, palette, flip (horizontal x 2 +
    // vertical) and size index; with characterOnly a character record (kind 1) of the OBJ's
    // character and palette. -1 for what is not given. FALSE for a bad cell index.
    BOOL GetObjStatus(BOOL characterOnly, int index, int obj, int x, int y, CObjStatusRecord& record);
    void ClearObjSelection(int index);
    // Selection changes record an undo step when the number of selected OBJs changed.
    int SelectObjsInRect(int index, RECT rect, bool add);
    int SelectObjAt(int index, int x, int y, bool add, bool record);

    // --- mapping and character units --------------------------------------------------------------
    // 1 in 2D mapping.
    int Is2DMapping() const { return m_2d; }
    // Sets the 2D flag and gives it to every cell.
    void SetMappingMode(int is2D);
    // The 1D boundary code (0 32K, 1 64K, 2 128K, 3 256K) and the file-units flag.
    int GetBoundaryCode() const { return m_boundary; }
    void SetBoundaryCode(int code) { m_boundary = code & 3; }
    int GetCompress() const { return m_compress; }
    void SetCompress(int compress) { m_compress = compress ? 1 : 0; }
    // Character units (32 bytes) of an OBJ of the width and height codes in a colour mode,
    // rounded up to the boundary unit of the code.
    virtual int GetCharUnitCount(int widthCode, int heightCode, int mode, int boundary);
    // The limit of units of the mapping; mode receives the linked image's colour mode (-1
    // without one). 512 for mode 8 else 1024, times the boundary unit in 1D mapping.
    int GetCharLimit(int* limit, int* mode);
    // In 1D mapping the units of all cells (total) and of one cell (cellUnits); total -1
    // in 2D mapping. 0 without cells.
    int ComputeCharUnitTotals(int index, int* total, int* cellUnits);
    // Bytes the characters take on the target; 0 without a linked document or cells.
    int GetCharacterBytes();
    // The OBJ size code of the hardware shape and size fields.
    virtual int SizeCodeFromShapeSize(int shape, int size);

    // --- link ---------------------------------------------------------------------------------------
    // Links every cell to the character file at path and announces it; outside loading a
    // free-size character file switches the document to 1D mapping.
    virtual void SetLinkedCharFile(const char* path);
    // Drops every cell's cached images and sends hint 5.
    virtual void RefreshCellImages();
    // Renames the OBJ characters of every cell by the lists and, when an OBJ was renamed,
    // records an undo step (characters no OBJ names leave the document as it was).
    virtual void RenumberCharacters(const int* oldNames, const int* newNames, int count);
    // The linked character document (the application's), cached; nullptr when not open.
    CAssocDoc* GetLinkedDocument() override;
    // The linked document as a character document, or nullptr.
    CChrDoc* GetLinkedCharacterDocument();
    // The open character document the cells name (what a save checks), or nullptr.
    CAssocDoc* GetOpenLinkedDocument() override;
    // 1 when the linked character document is open and its palette too.
    int IsLinkReady() override;
    // The flag and hint 23 (continuous) or 11.
    void SetModifiedAndNotify(BOOL modified, BOOL continuous);
    // The change flags (0x80 after a recorded change) masked, and their reset.
    int TestChangeFlags(int mask) const { return m_changeFlags & mask; }
    void ClearChangeFlags() { m_changeFlags = 0; }

    // --- animations in the cell document -----------------------------------------------------------
    // Moves an animation and sends the notice.
    void MoveAnimation(int from, int to) override;
    // Sets the label (announcing the rename when announce is set) and marks the document
    // modified.
    void SetAnimationName(int index, const char* name, int announce) override;
    // Nothing while notifications are off; else (hints 2, 5, 12 and 15 first reaching the
    // frame lists of the animation windows, NotifyAnimationWindows) UpdateAllViews.
    void NotifyViews(int hint, CObject* object) override;

    // --- the animation windows (ObjDocAnimationWindow.cpp) ------------------------------------
    // Activates an animation window of this document, or opens a new one (adding an
    // animation first when every animation is shown in a window already).
    void OpenAnimationWindow() override;
    // The first animation no animation window shows, or -1.
    virtual int FirstAnimationWithoutView();
    // The frame list of every animation window of a document of this path (case ignored)
    // gets the update with the hint.
    virtual void NotifyAnimationWindows(int hint, CObject* object);
    void SetItemColorLabel(int index, int value) override;
    void SetItemComment(int index, const char* text) override;
    int GetItemColorLabel(int index) override;
    const char* GetItemComment(int index) override;

    // --- undo (ObjDocUndo.cpp) ---------------------------------------------------------------------
    // Records the current state (continuous runs overwrite the newest step); 1, 0 only
    // when the first snapshot cannot be made.
    int PushUndoState(int continuous, int notify) override;
    // Records a step that changed only which OBJs are selected: it can be undone like any
    // other, but it leaves the document as modified as it was.
    int PushSelectionState();
    int Undo() override;
    int Redo() override;
    bool CanUndo() const;
    bool CanRedo() const;
    // Modified unless at the saved snapshot with no pending character block change and no
    // change outside the history since the save.
    void UpdateModifiedState();
    // Makes the current snapshot the one that matches the file.
    void MarkCleanSnapshot();
    // Snapshots held, and the position of the current one (0 the oldest; -1 none).
    int GetSnapshotCount() const { return m_history.GetCount(); }
    int GetSnapshotPosition() const { return m_history.GetPosition(); }
    // Sets the characters-changed flag (the linked characters changed since saving).
    void SetCharactersChanged(int changed) { m_charactersChanged = changed; }

    // --- properties and status (ObjDocProperties.cpp) -----------------------------------------------
    CPropInfo* GetPropertyRows() override { return m_rows; }
    int GetPropertyRowCount() const override { return RowCount; }
    // Builds the nine rows.
    void CreatePropertyRows() override;
    // Command 17: file name, last update, comment, link, mapping and compression texts.
    void RefreshPropertyRows();
    // Command 18: the mapping choices ("2D Mode" only when the linked file suits it).
    void BuildMappingChoices();
    // Command 16 for rows 4, 5, 6 and 8. TRUE when the document changed.
    BOOL ApplyPropertyEdit(int row, const char* text);
    // The status record starts with every value unknown.
    void CreateStatusRecord() override;
    // String 410 filled from the record.
    void GetStatusText(CString& text) override;
    BOOL IsStatusRecordChanged(const CStatusRecord* pNewRecord) override;
    void StoreStatusRecord(const CStatusRecord* pNewRecord) override;
    // The four pane texts: position, character, palette, flip and size.
    void BuildStatusPanes(CString texts[4]) const;
    // The mapping text of a 2D flag and boundary code, and the compression text.
    static CString MappingText(int is2D, int boundary);
    static CString CompressionText(int is2D, int compress);

    // --- files (ObjDocFiles.cpp) ------------------------------------------------------------------
    // Not new; ".vob" (any case) goes to ReadVobFile, any other path to ReadCellFile. A
    // refused file leaves the document as it was.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // ".vob" goes to WriteVobFile, any other path to WriteCellFile; a backup is made first
    // and a failed write leaves the file that was there.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // The native file; 1, or 0 after the message (358 damaged) with nothing applied.
    virtual int ReadCellFile(const char* path);
    // Writes the native file; 0 after message 287 (unless quiet) when 1D characters are due
    // and the linked character file is not open, after "[path] is not created." when the
    // file cannot be created, or after another file error. With write1D (always without a
    // path) the characters in 1D order also go into a new character image, which is written
    // beside path as "<name>.zcg" (never over the linked character file) and handed out in
    // imageOut (the caller deletes it) when one is given. Holding Shift while saving a 1D
    // document asks (305) whether the 1D character file is wanted; quiet answers Yes.
    // Without a path nothing is written to disk: 1 only when the image was made.
    virtual int WriteCellFile(const char* path, int quiet, int write1D = 0, CChrImage** imageOut = nullptr);
    // The 1D character file that goes with a cell file path (its extension made ".zcg").
    static CString OneDimensionalCharacterPath(const char* path);
    // The in-house file; 1, or 0 (silently for an unknown version text, else after 340,
    // 341 or 358) with nothing applied.
    virtual int ReadVobFile(const char* path);
    // Writes the in-house file; 1, or 0 after a file error.
    virtual int WriteVobFile(const char* path);
    // Imports a previous-generation file as a new untitled native document (modified);
    // 1, or 0 after 340, 341 or 358 with nothing applied.
    virtual int ImportKobFile(const char* path);
    // Adds the cells of a block of a u16 cell count and, per cell, the older OBJ layout of
    // ".vob" (optional affine sets, u16 OBJ count, three attribute words per OBJ, at most
    // 128 OBJs kept) after the existing cells, each created and filled through its object
    // set. 1; 0 with nothing changed after a message when the block is damaged (a count
    // larger than its bytes) or the cells would pass 4096.
    virtual int UnpackCells(const BYTE* block, size_t size);
    // The flag older files set to have the character block written.
    int GetForceCharOutput() const { return m_forceCharOutput; }
    // IDocumentImporter: the previous-generation ".kob" (ImportKobFile).
    bool ImportPreviousGeneration(const char* path) override { return ImportKobFile(path) != 0; }
    // --- cell images and palettes (ObjDocImages.cpp) -------------------------------------------
    // Drops the cached image of a cell and marks it, so that the idle refresh rebuilds it;
    // nothing for a bad index.
    void MarkCellImageDirty(int index);
    // While images are pending: rebuilds, for at most 200 ms, the cached image of every
    // marked cell that has none, clearing its mark; when any was rebuilt, hint 7 (the pending state stays for
    // the next call), else the pending state ends. 1 when any image was rebuilt.
    virtual int RefreshDirtyCellImages();
    // Makes the pictures of the cells of indices that have none, while a step's share of
    // time lasts; the others are marked to be made at idle.
    void RebuildCellImages(const std::vector<int>& indices);
    // True while cells wait for their images to be rebuilt.
    int AreCellImagesPending() const { return m_cellImagesPending; }
    // The linked characters changed: the cells that use one of the characters (every cell
    // without a list) drop their images. When any did, the characters count as changed
    // (modified when the character block is written) and hint 2. 0 without the linked
    // character document or when no cell uses them, else 1.
    virtual int RefreshCellsUsingCharacters(const int* characters, int count);
    // Follows a reorder of whole palettes: order[n] is the old palette now at position n.
    // Every OBJ takes the new position of its palette (entries outside 0..15 leave their
    // palette in place); one undo step and hint 14.
    virtual void RemapCellPalettes(const int order[16]);

    // --- OBJ attributes of a cell (ObjDocAttributes.cpp) -----------------------------------------
    // The setters change all OBJs of the cell (all) or its selected ones and mark the cell's
    // image for the idle refresh; the queries ask whether any of them has the value. A bad
    // cell index changes nothing and answers false (0).
    // Flip: axis 1 horizontal, 2 vertical, within the selection box or (AboutOrigin) across
    // the cell's centre lines; with duplicate the flipped copies are added.
    void FlipObjs(int index, int axis, bool duplicate, bool all);
    void FlipObjsAboutOrigin(int index, int axis, bool duplicate, bool all);
    void SetObjMosaic(int index, bool on, bool all);
    // OBJ mode 0 normal, 1 translucent, 2 window.
    void SetObjMode(int index, int mode, bool all);
    void SetObjDoubleSize(int index, bool on, bool all);
    void SetObjAffine(int index, bool on, bool all);
    // Size of the selected OBJs: kind 0 the shape, 1 the size, 2 the size list index;
    // the cell's answer (0 when nothing is selected).
    int SetObjSize(int index, int kind, int value);
    void SetObjPalette(int index, int palette, bool all);
    void SetObjPriority(int index, int priority, bool all);
    bool AnyObjMosaic(int index, int flag, bool all);
    bool AnyObjMode(int index, int mode, bool all);
    bool AnyObjDoubleSize(int index, int flag, bool all);
    bool AnyObjAffine(int index, int flag, bool all);
    bool AnyObjPalette(int index, int palette, bool all);
    bool AnyObjPriority(int index, int priority, bool all);

    // --- canvas operations on one cell (ObjDocCanvasOps.cpp) ------------------------------------
    // Each takes the cell index first and does nothing (answering the neutral value) for an
    // index outside the cells or an empty slot.
    // Character units the linked character image offers: width x height in tiles, doubled
    // unless it is in colour mode 7; -1 without a linked character document.
    int GetLinkedCharacterCount();
    // Appends an OBJ with the values of the OBJ pane's columns 1..15; its index or -1.
    int AddObjToCell(int index, int group, int x, int y, int name, int palette, int sizeCode, int flips,
                     int colours256, int translucent, int window, int mosaic, int affine, int doubleSize,
                     int affineIndex, int priority);
    // The lowest group number at or above from that no OBJ of the cell uses; -1.
    int FirstFreeGroup(int index, int from);
    // The cell's tracker hit test at client (x, y) (the move cursor set on a hit); -1.
    int HitTestObjTrackers(int index, HWND view, int hit, int x, int y);
    void MoveSelectedObjsToFront(int index);
    // Moves the selected OBJs by (dx, dy); false when refused (an OBJ would leave the cell).
    bool MoveSelectedObjs(int index, int dx, int dy);
    // Gives the selected OBJs the first free group (group) or group 0.
    void GroupSelectedObjs(int index, bool group);
    bool AnySelectedObjGrouped(int index);
    // Builds OBJs from a screen-cell block (checked against its size) at cell dot (x, y);
    // on success a block naming another character file relinks the document, and a block
    // naming a free-sized character file switches it to 1D mapping. 0 when nothing was made.
    int PasteScreenData(int index, const BYTE* block, size_t size, int x, int y, bool snap, bool inFront);
    // Reads an OBJ block (and the affine block, may be null) into the cell at position
    // (moving the selected OBJs instead with move); the block's character file is adopted
    // when it differs. 0 (cell unchanged) for a damaged block.
    int PasteObjs(int index, const BYTE* block, size_t size, const BYTE* affine, size_t affineSize,
                  POINT& position, bool move, bool snap, bool inFront);
    bool HasObjSize(int index, int sizeCode);
    bool HasObjShape(int index, int shape);
    bool HasObjSizeStep(int index, int step);
    bool HasAffineIndex(int index, int affineIndex);
    // The selected OBJs (with a picture when image) relative to (x, y) (to the selection box
    // when x is ObjSelectionBoxReference), and the "BW.CAD" record with the selection's
    // offset from (x, y) (or none); 0 without a selection.
    int CopySelectedObjsTo(int index, CCadDataSource* source, int x, int y, bool image);
    int PutSelectionRecord(int index, CCadDataSource* source, int x, int y, bool offset);
    // Bounding rectangle of the selection's trackers; (-1, -1, -1, -1) for a bad index.
    RECT GetSelectionBounds(int index);
    // The palette to the unselected OBJs the rectangle (cell dots) touches and their groups;
    // true when an OBJ changed.
    bool ApplyPaletteInRect(int index, RECT rect, int palette);

    // --- file notices (ObjDocNotices.cpp) ----------------------------------------------------------
    // RefreshCellImages, then an empty index remap notice.
    virtual void RefreshCellImagesAndNotify();
    // A file opened or closed in the editor: the base's, then the cells redraw when it is
    // the linked character file, and redraw with a notice when it is its palette file.
    void OnFileOpened(LPCTSTR lpszPath) override;
    void OnFileClosed(LPCTSTR lpszPath) override;
    // A file moved: the base's; the linked character file moving takes the link with it
    // (modified); otherwise the cells redraw as its palette or character link needs.
    void OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath) override;

    // --- numbered BMP export (ObjDocExport.cpp) ---------------------------------------------
    // The rectangle the cell thumbnails and the export share: forced, or with the automatic
    // thumbnail zoom, the union of the cells' bounds widened on its shorter side into a
    // square; otherwise a square around the origin of the thumbnail size over the fixed zoom.
    virtual void GetAllCellsBounds(RECT* rect, int forceUnion);
    // Writes every cell as "<base><number>.bmp" (three decimal, or with the option hexadecimal,
    // digits) on the background colour, all of one size symmetric about the origin. Asks
    // once (Yes/No) when any of the files exists. 1 when written; 0 without the linked
    // character document and its palette, when the files are kept, or when a write fails
    // (after a message naming the file; the files before it stay written).
    virtual int ExportCellsAsBmp(const char* basePath);
    // Exports under the name the user chose when its extension is "bmp" (any case), with
    // the extension cut; any other name writes nothing (0).
    int ExportCellsToChosenName(const char* chosenPath);
    // The file of cell index under basePath.
    CString NumberedBmpPath(const char* basePath, int index) const;

    // --- the cell window (ObjDocWindow.cpp) ---------------------------------------------------
    // Draws the canvas rectangle src (dots) of the cell into dst of dc with all priorities,
    // opaque or transparent, through its draw transform when useTransforms; nothing for a
    // bad index.
    virtual void DrawCell(int index, HDC dc, RECT dst, RECT src, bool transparent, bool useTransforms);
    // The cell a new window shows first: 0.
    virtual int FirstCellWithoutWindow();
    // index + 1, or 0 past the last cell; index - 1, or the last cell before 0.
    virtual int NextCell(int index, BOOL wrap);
    virtual int PreviousCell(int index, BOOL wrap);
    // Activates a cell window of this document, or opens a new one with the template.
    void OpenItemWindow() override;

    // --- the cell list's services (ObjDocCellList.cpp) ------------------------------------------
    // The clipboard format of the n-th cell block of a copy ("BW.CADobjlistalldata<n>").
    static CLIPFORMAT CellBlockFormat(int n);
    // Puts the whole-cell block of each cell of the list, in order, under the formats
    // CellBlockFormat(0, 1, ...); stops at the first missing cell. 1 when all were put.
    int CopyItemsToClipboard(const int* indices, int count, CCadDataSource* source) override;
    // Whether a whole-cell block of size bytes is sound: its record count fits the bytes.
    static bool IsCellBlockSound(const BYTE* block, size_t size);
    // Reads a whole-cell block into the cell at index (its objects added, front first when
    // asked, snapped to 8 dots when asked; its name taken from the block) and adopts the
    // block's character file when it names another. 0 (cell unchanged) for a bad index or
    // an unsound block.
    int ReadCellBlock(int index, const BYTE* block, size_t size, bool insertAtFront, bool snap);
    // The bounding rectangle of all objects of a cell in cell coordinates (through the cell's
    // draw transform when asked); empty for a bad index.
    RECT GetCellRect(int index, int useTransforms);
    // Whether the cell's image is built (a thumbnail draws only then).
    bool HasCellImage(int index) const;
    // Forgets which cells wait for their images (the list marks the visible ones again).
    void ClearCellImageMarks();

    // --- ILinkedFileUser ----------------------------------------------------------------------------
    CString GetLinkedCharacterPath() const override { return m_linkedPath; }
    // RefreshCellImages.
    void RefreshFromLinks() override { RefreshCellImages(); }
    // The palette file of the linked character document; empty when it is not open.
    CString GetLinkedPalettePath() const override;
    // RemapCellPalettes with the 16-entry palette order (other sizes are ignored).
    void ReorderPalettes(const std::vector<int>& table) override;
    // Renames characters by the pairs (deleted characters keep their names); hint 2.
    void ApplyCharacterRenumbering(const DWORD* pairs, int count) override;
    // One-dimensional mapping: the cells take their characters in the file's order.
    bool DependsOnLinkedCharacters() const override { return m_2d == 0; }
    // Modified, the frame titles following (hint 11).
    void MarkModifiedByLink() override { SetModifiedAndNotify(TRUE, FALSE); }

protected:
    // The application's options (defaults without it).
    virtual int GetUndoLevels() const;
    // Mapping (1 = 1D), boundary code and compression of the new-cell choice, and back.
    virtual void GetNewCellOption(int option[3]) const;
    virtual void StoreNewCellOption(const int option[3]);
    // Runs the new-cell dialog with the choice and link preset (File New of the running
    // program only; otherwise TRUE with nothing changed); FALSE when it was cancelled.
    virtual BOOL AskNewCell(int option[3], CString& characterPath);
    // Whether the main frame of the running program exists (File New asks only then).
    virtual bool IsMainFrameCreated() const;
    // Whether this new document is made for an import: the running program's File New makes
    // the frame and its view first, an import makes the document alone.
    virtual bool IsMadeForImport() const { return IsMainFrameCreated() && GetFirstViewPosition() == nullptr; }
    // Whether path names an open character document of a free size.
    bool IsFreeSizedCharacter(const CString& path) const;
    // Whether the character block is written on save (1D mapping, the force flag or the
    // per-cell 1D output option).
    bool WritesCharacterBlock() const;
    // The untitled path of a new document.
    virtual CString MakeNewCellPath();
    // Takes the linked path's document from the application (cached).
    void ClearLink() override;

    // Replaces the data with what a reader found: cells, animations, mapping, comment and
    // the link resolved against the file's folder (opened when openLink and not open; a
    // ".vcg" link taken as ".zcg" with vcgToZcg); the first snapshot, modified or not.
    void AdoptFileContents(CCellFileContents& contents, const char* path, bool openLink, bool vcgToZcg,
                           bool modified);
    // The full path of a stored character link (the application's search, else the file's
    // folder), and the opening of a linked file that is not open (message 377 when missing).
    virtual CString ResolveCharacterLink(const char* stored, const char* folder);
    virtual void OpenCharacterLink(const char* resolved, const char* referrer);
    // Writes the bytes as the file at path, whole or not at all (SaveFileWhole); FALSE after
    // the report, which names path.
    BOOL WriteFileBytes(const char* path, const std::vector<BYTE>& bytes);
    // The per-cell 1D output option of the application (0 without one).
    virtual int GetPerCell1DOption() const;

    void SaveSnapshot(CCellSnapshot& snapshot);
    void LoadSnapshot(const CCellSnapshot& snapshot);
    // Moves the undo head by step (-1 undo, +1 redo) and tells everyone; returns 1, or 0
    // without a step that way.
    int StepToSnapshot(int step);
    void FreeAllSnapshots();
    // Whether Shift is held (asked while saving).
    virtual bool IsShiftHeld() const;
    // A new character image for the 1D characters of the file: the linked image's mode,
    // width and palette link, as many rows as the file's character units need, starting as
    // a copy of the linked image's characters; nullptr when it cannot be made.
    std::unique_ptr<CChrImage> MakeOneDimensionalImage(CChrImage& linked);
    // Command 33151 (ObjDocOneDimensional.cpp): the 1D character image handed to a new
    // character document named "<title>_1D"; message 469 when it cannot be made.
    void OnCreateOneDimensionalCharacter();
    // Enabled only in 1D mapping.
    void OnUpdateCreateOneDimensionalCharacter(CCmdUI* pCmdUI);
    // Command 32978: asks for a BMP name, then ExportCellsToChosenName.
    void OnNumberAndSaveCell();
    void OnPropertiesRefresh();
    void OnPropertiesEdit();
    void OnPropertiesEditBegins();
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

    int m_loading = 0;
    std::vector<std::unique_ptr<CObjSet>> m_cells;  // MaxCells slots
    std::vector<int> m_windowMarks;                 // MaxCells marks
    int m_2d = 1;
    int m_boundary = 0;
    int m_compress = 1;
    int m_forceCharOutput = 0;
    int m_charactersChanged = 0;
    int m_cellImagesPending = 0;
    std::vector<BYTE> m_cellImageMarks;  // per cell: its image is wanted by a list (MaxCells)
    CSnapshotHistory<CCellSnapshot> m_history;
    int m_changeFlags = 0;
    CPropInfo m_rows[RowCount];

    DECLARE_MESSAGE_MAP()
};
