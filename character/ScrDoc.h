// CScrDoc: the document of a screen file (".zsc", opened also from ".vsc", imported from
// ".ksc"): a grid of CScrCell naming characters of one linked character file, text or
// affine, with its clear code, material grid and comment; the render images of blocks of
// at most 128 x 128 cells built from the linked characters; the change marks the preview
// reads; the undo history of whole-grid snapshots; the 22 rows of the properties pane and
// the cursor values of the status bar. The file formats live in ScrFile.*; files:
// ScrDocFiles.cpp; blocks and marks: ScrDocBlocks.cpp; undo: ScrDocUndo.cpp; properties
// and status: ScrDocProperties.cpp.
#pragma once

#include "ScrCell.h"
#include "ScrFile.h"
#include "app/AssocDoc.h"
#include "app/DocumentServices.h"
#include "framework/PropInfo.h"
#include "graphics/ChrImage.h"

#include <memory>
#include <vector>

class CChrDoc;
class CCmdUI;

// The cursor values of the status bar: dots, character, palette, a second palette value
// (always -1), flip code (0 none, 1 V, 2 H, 3 HV) and cleared; -1 each when not given.
struct CScrStatusRecord : public CStatusRecord {
    int m_x = -1;
    int m_y = -1;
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

// One step of the undo history: the whole grid, the clear code and the material grid.
struct CScrUndoNode {
    std::vector<CScrCell> cells;
    CScrCell clearCode;
    int gridOn = 0;
    int gridWidth = 2;
    int gridHeight = 2;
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
    // True once the grid was resized (every later undo or redo leaves it modified).
    bool IsResized() const { return m_resized; }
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
    // The open character document of the linked path (cached), or nullptr.
    CChrDoc* GetLinkedCharacterDoc();
    // Looks the linked path up among the open character documents and caches the result.
    CAssocDoc* FindLinkedDocument();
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
    // Removes mask from cell index and returns FirstMarkedCell(mask).
    int ClearMarkAndNext(BYTE mask, int index);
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
    // vertical) and marks the cell; the clear code likewise. Undo step (even for an empty
    // list), hint 2 (ScrDocRenumber.cpp).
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
    // Records the grid as a new step (cut after the current one, at most the undo levels
    // kept); coalesce replaces the newest step. The document becomes modified unless the
    // step is the first. False without a grid.
    bool PushUndo(bool coalesce = false);
    // Steps back and forward; false without such a step.
    bool Undo();
    bool Redo();
    // HasLinkedCharacter and an older (newer) step exists.
    bool CanUndo();
    bool CanRedo();
    // Forgets every step.
    void ClearUndo();
    // Steps in the history and the current one (0 the oldest, -1 none).
    int GetUndoStepCount() const { return static_cast<int>(m_undo.size()); }
    int GetUndoPosition() const { return m_current; }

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
    // Accepts a ".map" file and reads nothing: 0.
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
    // The untitled path of a new screen.
    virtual CString MakeNewScreenPath();

    // Commands 16 and 17 of the properties pane; Undo and Redo.
    void OnPropertiesRefresh();
    void OnPropertiesEdit();
    void OnFileSaveAsBmp();
    void OnUpdateFileSaveAsBmp(CCmdUI* pCmdUI);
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
    void RestoreNode(const CScrUndoNode& node);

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
    std::vector<std::unique_ptr<CScrUndoNode>> m_undo;
    int m_current = -1;
    const CScrUndoNode* m_saved = nullptr;
    bool m_resized = false;
    CPropInfo m_rows[RowCount];

    DECLARE_MESSAGE_MAP()
};
