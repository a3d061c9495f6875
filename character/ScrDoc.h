// CScrDoc: the document of a screen file (".zsc", opened also from ".vsc", imported from
// ".ksc"): a grid of CScrCell naming characters of one linked character file, text or
// affine, with its clear code, material grid and comment; the render images of blocks of
// at most 128 x 128 cells built from the linked characters; the change marks the preview
// reads; the undo history of whole-grid snapshots; the 22 rows of the properties pane and
// the cursor values of the status bar. The file formats live in ScrFile.*; files:
// ScrDocFiles.cpp; blocks and marks: ScrDocBlocks.cpp; undo: ScrDocUndo.cpp; properties
// and status: ScrDocProperties.cpp.
#pragma once

#include "ScrFile.h"
#include "docbase/AssocDoc.h"
#include "docbase/DocumentServices.h"
#include "docbase/StatusTexts.h"
#include "framework/PropInfo.h"
#include "graphics/ChrImage.h"
#include "graphics/ScrCell.h"
#include "graphics/SnapshotHistory.h"
#include "platform/RectTracker.h"

#include <memory>
#include <vector>

class CChrDoc;
class CCmdUI;
class CCadDataSource;
class COleDataObject;
struct ChrSelectionHeader;

// The cursor values of the status bar: dots, character, palette, a second palette value
// (always -1), flip code (0 none, 1 V, 2 H, 3 HV) and cleared; no position and -1 for the
// others when not given.
struct CScrStatusRecord : public CStatusRecord {
    int m_x = CStatusTexts::NoPosition;
    int m_y = CStatusTexts::NoPosition;
    int m_character = -1;
    int m_palette = -1;
    int m_palette2 = -1;
    int m_flip = -1;
    int m_cleared = -1;
};

// What File New asks: size in characters, affine, free size with its own width and height,
// the material grid, the clear character and the character file to link (may be empty).
struct CScrNewChoice {
    int width = 64;
    int height = 64;
    int affine = 0;
    bool freeSize = false;
    int freeWidth = 32;
    int freeHeight = 32;
    int gridWidth = 2;
    int gridHeight = 2;
    bool gridOn = false;
    CString clearCharacter = "0x000";
    CString characterPath;
};

// One step of the undo history: the whole grid, the clear code, the material grid and the
// floating selection (when there was one).
struct CScrUndoNode {
    std::vector<CScrCell> cells;
    CScrCell clearCode;
    int gridOn = 0;
    int gridWidth = 2;
    int gridHeight = 2;
    bool selection = false;
    std::vector<CScrCell> floating;
    std::vector<CScrCell> under;
    RECT source{0, 0, -1, -1};
    RECT rect{0, 0, -1, -1};
    int floatingWidth = 0;
    int floatingHeight = 0;
    bool lifted = false;
    bool pasted = false;
};

class CScrDoc : public CAssocDoc, public ILinkedFileUser, public IDocumentImporter, public IPropertyRowsOwner
{
    DECLARE_DYNCREATE(CScrDoc)
public:
    // The rows of the properties pane.
    enum PropRow {
        RowFileInformation = 0,
        RowFileName,
        RowLastUpdate,
        RowProperties,
        RowCharacterFile,
        RowScreenSize,
        RowAffineMode,
        RowClearCharacter,
        RowClearPalette,
        RowClearFlip,
        RowLocation,
        RowCoordinatesDots,
        RowCoordinatesChr,
        RowCharacterNumber,
        RowPaletteNumber,
        RowFlip,
        RowGrid,
        RowGridX,
        RowGridY,
        RowGridDisplay,
        RowCommentHeading,
        RowComment,
        RowCount
    };
    // Commands of the document.
    enum {
        CmdFlipVertical = 32786,
        CmdFlipHorizontal = 32787,
        CmdDelete = 32795,
        CmdPaletteFirst = 32889,  // "Palette 0" ... "Palette F"
        CmdPaletteLast = 32904,
        CmdSnapToGrid = 33238
    };
    // Update hints to the views.
    enum {
        HintRedrawAll = 0,
        HintSelectionEnded = 2,
        HintModifiedState = 11,
        HintSizeChanged = 24,
        HintIdleRefresh = 25
    };
    // Cells along one side of a block render image.
    enum { BlockSide = 128 };
    static const char* const UntitledBaseName;  // "Screen"
    static const char* const NativeExtension;   // ".zsc"
    static const char* const BackupExtension;   // "bsc"

    // No grid, clear code 0 (cleared), material grid 2 x 2 off, marks 0x80, the 22 rows.
    CScrDoc();
    // Frees the grid, the block images and the undo history.
    ~CScrDoc() override;

    // --- document life cycle -----------------------------------------------------------
    // The base, then hint 11 to the views.
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // Frees the grid, the blocks and the history, then the platform's default.
    void DeleteContents() override;
    // The base; then (unless the document is made for an import) the new-screen choice
    // (AskNewScreen), the grid, the untitled path "Screen<n>.zsc", the link, the material
    // grid, the clear character and the first undo step. FALSE (message 324 when the grid
    // could not be made) on cancel or failure.
    BOOL OnNewDocument() override;
    // ".vsc" by ReadVsc, every other name by ReadZsc; a refused file changes nothing.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Backs up the target ("bsc"), writes ".vsc" or ".zsc" by the extension through a
    // scratch file that replaces the target only when complete, then takes the path, marks
    // the current undo step saved and clears the modified flag. FALSE, all unchanged, when
    // the write failed.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // The base; the block images are rebuilt when path is the linked character file or
    // its palette.
    void OnFileOpened(LPCTSTR lpszPath) override;
    void OnFileClosed(LPCTSTR lpszPath) override;
    // The base; a link to the old path follows the character file to its new path (the
    // document becomes modified); else the images are rebuilt unless the rename touches
    // neither the character file nor its palette.
    void OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath) override;

    // --- the grid ------------------------------------------------------------------------
    // Makes a new grid of cleared cells and empty block arrays. FALSE (grid unchanged) for
    // a size outside 1..kScrMaxSide, a non-square affine grid or when memory runs out.
    BOOL CreateGrid(int width, int height, int affine);
    // Width and height in characters (0 without a grid).
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // True when a grid exists.
    bool HasGrid() const { return !m_cells.empty(); }
    // The affine flag (0 or 1) and the colour-mode code last read or written.
    int IsAffine() const { return m_affine; }
    int GetColorModeCode() const { return m_colorMode; }
    // The cell at (x, y), or nullptr outside the grid.
    const CScrCell* GetCell(int x, int y) const;
    // All cells, row-major.
    const std::vector<CScrCell>& GetCells() const { return m_cells; }
    // The common cell setter: stores the cell with the current mark bits (added to the
    // summary) and updates its block image. False outside the grid.
    bool SetCell(int x, int y, const CScrCell& cell);
    // Resize Edit Area: a grid of the new size keeping the cells of the top-left part, new
    // cells showing the clear code; the undo history starts again and the document counts
    // as modified after any later undo or redo. False (nothing changed) for an unchanged
    // size, a size CreateGrid refuses (also a non-square affine one) or without memory.
    bool ResizeGrid(int width, int height);
    // Resize Edit Area (command): asks the new size with the "Resize Screen" dialog preset
    // with the current size (1 to 1024 each way) and resizes on OK. False when cancelled or
    // nothing changed (ScrDocResize.cpp).
    virtual bool AskGridSize();
    // The clear code.
    const CScrCell& GetClearCode() const { return m_clearCode; }
    // Makes cell the clear code (cleared 1, marks 0) and every cleared cell show it, then
    // rebuilds the needed images, hint 0 and one undo step. Nothing without a grid.
    void SetClearCode(const CScrCell& cell);
    // True when cells pack into 8-bit entries: affine and the linked characters not in
    // the extended-palette mode.
    bool UsesEightBitEntries() const;
    // Packs cell (x, y) into entry (1 or 2 bytes) and sets its bit in maskByte when it is
    // cleared; eightBit -1 takes the affine flag. Returns the entry's byte count, 0
    // outside the grid.
    int GetPackedCell(int x, int y, BYTE* entry, BYTE& maskByte, int eightBit = -1) const;
    // The inverse: stores cell (x, y) from a packed entry and its mask byte.
    void SetCellFromPacked(int x, int y, WORD entry, BYTE maskByte);

    // --- link, comment, material grid ----------------------------------------------------
    // Sets the linked character path (at most 259 characters) and refreshes the cached
    // document; with notify the block images are rebuilt, the views updated, the related
    // files rebuilt and the properties pane refreshed. Nothing without a grid.
    void SetLinkedCharacter(const char* path, bool notify);
    // The "Paste with Transparency" option (cleared floating cells are not stamped).
    virtual bool IsPasteTransparent() const;
    // The open character document of a path, or nullptr.
    CChrDoc* FindOpenCharacterDocument(const char* path) { return LookUpCharacterDocument(path); }
    // The open character document of the linked path (cached), or nullptr.
    CChrDoc* GetLinkedCharacterDoc();
    // Looks the linked path up among the open character documents and caches the result.
    CAssocDoc* FindLinkedDocument();
    // The open character document the screen names (what a save checks), or nullptr.
    CAssocDoc* GetOpenLinkedDocument() override { return FindLinkedDocument(); }
    // True when a character document is linked, open and has its palette open: the enable
    // condition of every editing command.
    bool HasLinkedCharacter();
    // The palette path named by the linked character bitmap, or empty.
    CString GetLinkedPaletteName();
    // The comment.
    const CString& GetComment() const { return m_comment; }
    void SetComment(const char* text) { m_comment = text ? text : ""; }
    // The material grid: width and height in characters and the on flag.
    int GetGridWidth() const { return m_gridWidth; }
    int GetGridHeight() const { return m_gridHeight; }
    bool IsGridOn() const { return m_gridOn != 0; }

    // --- change marks (ScrDocBlocks.cpp) ---------------------------------------------------
    // The first cell index whose marks share a bit with mask; -1 when none (the mask's
    // bits then leave the summary) or when the summary lacks them.
    int FirstMarkedCell(BYTE mask);
    // The next marked index after index, or -1.
    int NextMarkedCell(BYTE mask, int index) const;
    // Removes mask from cell index and returns FirstMarkedCell(mask): a search from the first
    // cell each time, so a walk that clears every marked cell should use ClearMarks.
    int ClearMarkAndNext(BYTE mask, int index);
    // Removes mask from every cell in one pass and the mask's bits from the summary; the
    // number of cells that carried it.
    int ClearMarks(BYTE mask);
    // Up to max marked indices into indices; their count.
    int GetMarkedCells(int* indices, int max, BYTE mask);
    // The cell coordinates of a cell index.
    POINT CellIndexToXY(int index) const;
    // ClearMarkAndNext, then GetPackedCell of (x, y).
    int TakePackedCell(int x, int y, BYTE* entry, BYTE& maskByte, BYTE mask);
    // Zeroes every cell's marks and the summary.
    void ClearAllMarks();
    // The summary of mark bits handed out.
    BYTE GetMarkSummary() const { return m_markSummary; }
    // Sets flags[n] |= 1 for every character number n the cells and the clear code use;
    // numbers at or beyond count are skipped.
    void MarkUsedCharacters(BYTE* flags, size_t count) const;
    // Renumbers the characters after the character file was optimised or resized: list of
    // (old, new, flags) closed by old -1 (read for at most 65536 entries); the first entry
    // naming a cell's character applies (flag bit 0 toggles the horizontal flip, bit 1 the
    // vertical) and marks the cell; the clear code likewise. Same as the triples form below
    // (ScrDocRenumber.cpp).
    void ApplyRenumber(const std::vector<RenumberEntry>& list);

    // --- block render images (ScrDocBlocks.cpp) --------------------------------------------
    // Blocks across and down (128 cells a side).
    int GetBlocksAcross() const { return m_blocksAcross; }
    int GetBlocksDown() const { return m_blocksDown; }
    // The image of block (bx, by), or nullptr when not rendered.
    CChrImage* GetBlockImage(int bx, int by) const;
    // Marks block (bx, by) as lying in a view's visible area (or not).
    void SetBlockNeeded(int bx, int by, bool needed);
    // Creates the images of needed (or all) blocks that have none and frees the images of
    // blocks neither needed nor asked for. 1 when it created at least one image; 0 without
    // a linked character document.
    int RenderBlocks(bool all);
    // Frees every image (all) or those of the needed blocks.
    void DropBlockImages(bool all);
    // Every existing image refreshes its display (full: every tile, else the changed ones).
    void RefreshBlockImages(bool full);
    // Rebuilds every needed image and updates the views (hint 0).
    void RebuildAll();
    // Puts cells that show one of the numbers again into their existing images (without
    // numbers: every image is rebuilt).
    void RedrawCharacters(const int* numbers, int count);
    // Copies one cell's tile, palette and flips into its block image (nothing without one).
    void PutCellImage(int x, int y);

    // --- drawing (ScrDocDraw.cpp) ---------------------------------------------------------
    // Draws cells col0..col1 x row0..row1 (inclusive) magnified mag times at their canvas
    // pixels (cell x at x * 8 * mag): the block images when a character document is linked
    // (render: the blocks in range become needed and are rendered first), else the cell
    // numbers on white.
    void DrawScreen(HDC dc, int mag, int col0, int row0, int col1, int row1, bool render);
    // The block images over the dot rectangle [x0, x1) x [y0, y1); a block without an image
    // is filled black.
    void DrawBlockImages(HDC dc, int mag, int x0, int y0, int x1, int y1, bool render);
    // Each cell's character number ("%03X", "CLR" when cleared), palette and flips as text.
    void DrawCellNumbers(HDC dc, int mag, int col0, int row0, int col1, int row1, bool opaque);

    // --- undo (ScrDocUndo.cpp) ---------------------------------------------------------------
    // Records the grid and the selection as a new step (cut after the current one, at most
    // the undo levels kept); a run of coalesced steps after a first one overwrites that
    // step. The document becomes modified unless the step is the first. False without a
    // grid.
    bool PushUndo(bool coalesce = false);
    // Records the step after the selection was made, moved off or committed: when the grid
    // holds what the newest step holds, the step changed only the selection and leaves the
    // document as modified as it was.
    bool PushSelectionUndo();
    // Steps back and forward; false without such a step.
    bool Undo();
    bool Redo();
    // HasLinkedCharacter and an older (newer) step exists.
    bool CanUndo();
    bool CanRedo();
    // Forgets every step.
    void ClearUndo();
    // Steps in the history and the current one (0 the oldest, -1 none).
    int GetUndoStepCount() const { return m_history.GetCount(); }
    int GetUndoPosition() const { return m_history.GetPosition(); }

    // --- the floating selection (ScrDocSelection.cpp) ----------------------------------------
    // True while a floating selection exists.
    bool HasSelection() const { return m_tracker != nullptr; }
    // The selection's tracker (pixels after PlaceTracker), or nullptr.
    CRectTracker* GetTracker() const { return m_tracker.get(); }
    // The selection and source rectangles in cells (inclusive).
    const RECT& GetSelectionRect() const { return m_selRect; }
    const RECT& GetSourceRect() const { return m_srcRect; }
    // The size of the floating content and its cells (row-major).
    int GetFloatingWidth() const { return m_floatWidth; }
    int GetFloatingHeight() const { return m_floatHeight; }
    const std::vector<CScrCell>& GetFloatingCells() const { return m_floating; }
    // The grid cells the selection covers (row-major, clipped to the grid).
    const std::vector<CScrCell>& GetUnderCells() const { return m_under; }
    // True while the selection still stands on the cells it was lifted from.
    bool IsLifted() const { return m_lifted; }
    // True when the selection came from a paste or a drop (it never clears a source).
    bool IsPasted() const { return m_pasted; }
    // Lifts the cells of the rectangle (clear code outside the grid) as a new selection
    // whose under-buffer is clear code, so that moving it away clears its source. Returns
    // the new tracker.
    CRectTracker* BeginSelection(int left, int top, int right, int bottom);
    // Stamps the floating content, repeated over the selection rectangle, into the grid
    // (cleared floating cells are skipped while pasting with transparency).
    void StampFloatingCells();
    // Keeps the grid cells under the selection rectangle; writes them back (and forgets
    // them).
    void SaveUnder();
    void RestoreUnder();
    // Commits the selection where it stands: 1 when there was one.
    int StampSelection();
    // Restores what lay under the selection and, when asked or while lifted, clears its
    // source; ends it. 1 when there was one.
    int DeleteSelection(bool clearSource);
    // Forgets the selection (tracker, image, floating cells, under-buffer, lifted flag).
    void EndSelection();
    // Sets every cell of the rectangle inside the grid to the clear code.
    void ClearRect(int left, int top, int right, int bottom);
    // Moves the selection one cell by an arrow key (not past the grid's edges), one undo
    // step for a run of nudges. Nothing without linked characters or a selection.
    void Nudge(UINT key);
    // Moves the edges of a tracker handle (0 to 7) to a point in dots (snapped to the
    // material grid when on); returns the cells to redraw (old and new rectangle).
    RECT DragHandle(int hit, POINT dots);
    // The centre cell of the selection, (0, 0) without one.
    POINT GetSelectionCentre() const;
    // Mirrors the floating content (toggling the flips of the cells that move), stamps it,
    // one undo step. Nothing without a selection.
    void FlipSelection(bool vertical);
    // Gives every uncleared floating cell the palette, stamps it, one undo step.
    void SetSelectionPalette(int palette);
    // True when some floating cell uses the palette.
    bool SelectionUsesPalette(int palette) const;
    // The Color Palette tool: the current colour's palette to cell (x, y) (refresh: its
    // block image at once), or to every cell of a rectangle (then hint 0). The caller
    // records the undo step.
    void ApplyCurrentPalette(int x, int y, bool refresh);
    void ApplyCurrentPaletteRect(int x0, int y0, int x1, int y1);
    // Builds the picture of the floating content (none above 128 cells a side or without
    // linked characters); the picture or nullptr.
    CChrImage* BuildFloatingImage();
    // Draws the floating picture repeated over the selection rectangle at mag pixels a dot
    // relative to the scroll position; 0 without a picture.
    int DrawFloatingImage(HDC dc, int mag, int scrollX, int scrollY);
    // Puts the tracker on the selection rectangle in view pixels.
    void PlaceTracker(int mag, int scrollX, int scrollY);
    // Draws the crawling one-pixel frame of the selection (phase 0 to 7) and the tracker.
    void DrawSelectionFrame(HDC dc, int mag, int scrollX, int scrollY, UINT style, int phase);
    // The drag-source mark: set while this document's own selection is dragged out.
    void SetDraggingSelf(bool dragging) { m_draggingSelf = dragging; }
    bool IsDraggingSelf() const { return m_draggingSelf; }
    // Draws the cells of a picture built from cells over a rectangle of cells, repeated,
    // at mag pixels a dot minus the offset, leaving out tiles of palette 255.
    static void DrawCellPicture(CChrImage& image, HDC dc, const RECT& cells, int mag, int offsetX,
                                int offsetY);
    // Puts a cell's character tile of source (blank beyond its tiles) with its flips and
    // palette (255 for a cleared cell when transparent) at tile index of target.
    static void PutCellTile(CChrImage& target, int index, const CScrCell& cell, const CChrImage& source,
                            bool transparent);

    // --- clipboard (ScrDocClipboard.cpp) -------------------------------------------------------
    // The 28-byte "BW.CAD" header of the selection (grab point in dots) cached on source;
    // 0 without a selection or memory.
    int PutClipHeader(CCadDataSource& source, POINT grab);
    // The "BW.CADscrdata" block of the floating cells with the linked path (empty without a
    // selection).
    std::vector<BYTE> MakeClipCells() const;
    // The cells block (and first the picture as a DIB when withBitmap) on source; 1 on
    // success.
    int PutClipData(CCadDataSource& source, bool withBitmap);
    int PutClipCells(CCadDataSource& source);
    int PutClipBitmap(CCadDataSource& source);
    // Header and data of the selection on source; Cut also deletes the selection (clearing
    // its source) with an undo step. 1 on success.
    int Copy(CCadDataSource& source);
    int Cut(CCadDataSource& source);
    // Linked characters ready and the clipboard offering both blocks.
    bool CanPaste();
    // The "BW.CAD" header and the cells block of a data object; false when either is
    // missing or does not hold what it claims.
    static bool ReadClipHeader(COleDataObject& data, ChrSelectionHeader& header);
    static bool ReadClipCells(COleDataObject& data, std::vector<BYTE>& block);
    // Pastes a cells block (size bytes, checked) at cell (x, y) as a new floating
    // selection of w x h cells (-1: the block's), relinking the screen to the block's
    // character file when it names another. 0 (nothing changed) for a block that does not
    // hold what it claims or without linked characters.
    int PasteFloating(const BYTE* block, size_t size, int x, int y, int w = -1, int h = -1);

    // --- renumbering and replacement (ScrDocSelection.cpp) ------------------------------------
    // Renumbers cells by (old, new, flags) triples ended by old = -1 (at most 65536 read);
    // flag bit 0 toggles the horizontal flip, bit 1 the vertical; one undo step.
    void ApplyRenumber(const int* triples, size_t count);
    // Replaces characters old[i] by new[i] (-1 clears the cell); one undo step.
    void ReplaceCharacters(const int* oldNumbers, const int* newNumbers, int count);
    // Moves palette order[i] to position i in every cell and floating cell; one undo step.
    void ReorderPalettes(const int order[16]);

    // --- files (ScrDocFiles.cpp) ---------------------------------------------------------
    // Read a file into the document: 1 on success; 0 after the message of the refusal,
    // with the document unchanged.
    int ReadZsc(const char* path);
    int ReadVsc(const char* path);
    // Write the document: 1 on success, 0 after the opener's or the file's report.
    // WriteVsc also takes the path and clears the modified flag as a save does.
    int WriteZsc(const char* path);
    int WriteVsc(const char* path);
    // Imports a ".ksc" into this new document (".map" goes to ImportMap); 1 on success.
    int ImportKsc(const char* path);
    // Reads nothing from a ".map" file: says so, with the path, and returns 0.
    int ImportMap(const char* path);
    // The document's content as a file would hold it (link relative to folder).
    CScrFileContent MakeFileContent(const char* folder) const;
    // Writes the screen as a BMP image of its characters (palette and flips applied, a
    // blank tile for a number beyond the characters). False without a linked character
    // document or when the image cannot be made or written.
    bool WriteScreenBmp(const char* path);
    // "Save As BMP...": asks for the file, asks before replacing an existing one, then
    // WriteScreenBmp. False when cancelled, refused or failed, or without linked characters.
    bool SaveAsBmp();

    // --- ILinkedFileUser / IDocumentImporter ------------------------------------------------
    // The linked character path (empty: none).
    CString GetLinkedCharacterPath() const override { return m_linkedPath; }
    // The palette path of the linked characters (empty without them).
    CString GetLinkedPalettePath() const override;
    // RebuildAll.
    void RefreshFromLinks() override { RebuildAll(); }
    // True while a floating selection exists.
    bool HasFloatingSelection() const override { return HasSelection(); }
    // Commits the floating selection with an undo step (the application's commit of all).
    void EndFloatingSelection() override;
    // ReorderPalettes with the 16-entry order of the rearranged palette (shorter: nothing).
    void ReorderPalettes(const std::vector<int>& table) override;
    // Renumbers the cells by the character file's (new << 16 | old) pairs; a deleted
    // character (new 0xFFFF) clears its cells.
    void ApplyCharacterRenumbering(const DWORD* pairs, int count) override;
    // ImportKsc; false after the reader's message (or for ".map").
    bool ImportPreviousGeneration(const char* path) override { return ImportKsc(path) != 0; }

    // --- properties pane and status bar (ScrDocProperties.cpp) -------------------------------
    // The 22 rows (owned by the document) and their count.
    CPropInfo* GetPropertyRows() override { return m_rows; }
    int GetPropertyRowCount() const override { return RowCount; }
    // Command 17: every row's text.
    void RefreshPropertyRows();
    // Command 16: applies an edit of row (4, 7, 8, 9, 17, 18, 19, 21). TRUE when the
    // document changed.
    BOOL ApplyPropertyEdit(int row, int column, const char* text);
    // The rows of the cell under the dot (x, y) (clamped to the screen) and the grid rows;
    // returns a bit per row (1 << row) whose text changed.
    int UpdateLocationRows(int x, int y);
    // The status record of the cell under the dot (x, y), clamped to the screen.
    CScrStatusRecord MakeStatusRecord(int x, int y) const;
    // The record starts with every value not given.
    void CreateStatusRecord() override;
    // String 410 filled from the record.
    void GetStatusText(CString& text) override;
    // TRUE when any of the seven values differs.
    BOOL IsStatusRecordChanged(const CStatusRecord* pNewRecord) override;
    // Copies the seven values of a CScrStatusRecord (nothing for another record).
    void StoreStatusRecord(const CStatusRecord* pNewRecord) override;
    // The four pane texts: position, character, palette, flip with cleared.
    void GetStatusPaneTexts(CString texts[4]) const;
    // The flip name (strings 207 to 210) of a pair of flips.
    static CString GetFlipText(int hFlip, int vFlip);

protected:
    // --- what the application provides (tests override) ----------------------------------
    // Asks the user for the new screen with the new-screen dialog preset with choice (only
    // once the main frame exists; before, the choice is taken as it is); FALSE cancels.
    virtual BOOL AskNewScreen(CScrNewChoice& choice);
    // The remembered choice (NewScrDocOption, NewScrDocOptionExt) and storing it back.
    virtual CScrNewChoice GetNewScreenOption() const;
    virtual void StoreNewScreenOption(const CScrNewChoice& choice);
    // The undo levels (100 without the application).
    virtual int GetUndoLevels() const;
    // True once the main frame exists.
    virtual bool IsMainFrameCreated() const;
    // The open character document of a path, or nullptr.
    virtual CChrDoc* LookUpCharacterDocument(const char* path);
    // True when the open character document of path links an open 16 x 16 palette.
    bool IsSixteenPaletteCharacter(const CString& path);
    // The open character documents (the choices of the link row).
    virtual std::vector<CChrDoc*> GetOpenCharacterDocuments();
    // True when the character file is open or present.
    virtual bool IsCharacterFileAvailable(const char* path);
    // Has the application open a character file the screen refers to.
    virtual void OpenReferencedCharacterFile(const char* path);
    // The full path of a stored link read in a file of folder.
    virtual CString ResolveStoredLink(const char* stored, const char* folder);
    // Tells the application that the related files of this screen changed.
    virtual void NotifyLinkChanged();
    // The palette part of the current colour for the linked characters' mode.
    virtual int GetCurrentPaletteNumber(int mode);
    // Puts blocks on the clipboard / reads whether it offers a format (tests override).
    virtual bool IsClipboardOffering(const char* format);
    // The selection commands.
    void OnFlip(UINT id);
    void OnUpdateFlip(CCmdUI* pCmdUI);
    void OnPalette(UINT id);
    void OnUpdatePalette(CCmdUI* pCmdUI);
    void OnDeleteSelection();
    void OnCopy();
    void OnCut();
    void OnUpdateSelectionCommand(CCmdUI* pCmdUI);
    void OnSnapToGrid();
    void OnUpdateSnapToGrid(CCmdUI* pCmdUI);
    // The untitled path of a new screen.
    virtual CString MakeNewScreenPath();

    // Commands 16 and 17 of the properties pane; Undo and Redo.
    void OnPropertiesRefresh();
    void OnPropertiesEdit();
    void OnFileSaveAsBmp();
    void OnUpdateFileSaveAsBmp(CCmdUI* pCmdUI);
    void OnResizeEditArea() { AskGridSize(); }
    void OnUpdateResizeEditArea(CCmdUI* pCmdUI);
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

private:
    // Takes a content read from a file as the document's own (grid, link text not yet).
    void AdoptContent(CScrFileContent&& content);
    // Links the stored link of a file read from path: resolved, opened when missing.
    void LinkStoredPath(const CString& stored, const char* path, bool vscRules);
    // The parsed file or the message of its refusal; false when refused.
    bool ParseFile(const char* path, int format, CScrFileContent& content);
    // Writes content into a file at path through the opener; 1 or 0 after a report.
    int WriteFile(const char* path, int format);
    void FreeBlocks();
    void MakeBlockArrays();
    void SetModifiedFromPosition();
    // The current step matches the file (after a save); a run of coalesced steps stays open.
    void MarkSavedStep();
    void SaveNode(CScrUndoNode& node) const;
    void RestoreNode(const CScrUndoNode& node);
    // Moves one step older (-1) or newer (+1) and shows it; false without such a step.
    bool StepTo(int direction);
    // The common setter without a block image (clipped to the grid).
    void StoreCell(int x, int y, const CScrCell& cell);
    // A clear-code cell marked cleared.
    CScrCell ClearCell() const;
    // The selection rectangle clipped to the grid (may be empty).
    RECT ClippedSelection() const;
    // A new tracker with handles outside.
    void MakeTracker();

    std::vector<CScrCell> m_cells;
    int m_width = 0;
    int m_height = 0;
    int m_affine = 0;
    int m_colorMode = 0;
    CString m_linkedPath;
    CScrCell m_clearCode;
    CString m_comment;
    int m_gridWidth = 2;
    int m_gridHeight = 2;
    int m_gridOn = 0;
    BYTE m_markBits = 0x80;
    BYTE m_markSummary = 0;
    int m_blocksAcross = 0;
    int m_blocksDown = 0;
    std::vector<std::unique_ptr<CChrImage>> m_blocks;
    std::vector<int> m_needed;
    CSnapshotHistory<CScrUndoNode> m_history;
    CPropInfo m_rows[RowCount];

    // The floating selection.
    std::unique_ptr<CRectTracker> m_tracker;
    RECT m_selRect{0, 0, -1, -1};
    RECT m_srcRect{0, 0, -1, -1};
    int m_floatWidth = 0;
    int m_floatHeight = 0;
    std::vector<CScrCell> m_floating;
    std::vector<CScrCell> m_under;
    std::unique_ptr<CChrImage> m_floatImage;
    bool m_lifted = false;
    bool m_pasted = false;  // the selection came from a paste or a drop: it has no source
    bool m_draggingSelf = false;
    bool m_floatChanged = false;

    DECLARE_MESSAGE_MAP()
};
