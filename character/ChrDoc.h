// CChrDoc: the document of a character file (".zcg", opened also from ".vcg", imported from
// ".kcg"): one character bitmap, the link to the palette file whose colours show it, an
// optional floating selection, the undo history of the bitmap (one node a step, each
// holding only the characters the step changed), the 13 rows of the properties pane and
// the cursor values of the status bar. The bitmap reads and writes the files itself; the
// document decides when, and keeps what surrounds them. Drawing: ChrDocDraw.cpp; undo:
// ChrDocUndo.cpp; properties and status: ChrDocProperties.cpp; conversions of the whole
// bitmap (optimisation, Resize Edit Area, remaps, bit change, Save As BMP): ChrDocConvert.cpp.
#pragma once

#include "SharedDots.h"
#include "docbase/AssocDoc.h"
#include "docbase/DocumentServices.h"
#include "docbase/StatusTexts.h"
#include "framework/PropInfo.h"
#include "graphics/ChrImage.h"
#include "platform/RectTracker.h"

#include <memory>
#include <vector>

class CCadDataSource;
class CBitChangeView;
class CScrDoc;
struct ChrSelectionHeader;
class CCmdUI;
class COleDataObject;

// The cursor values of the status bar: dots, character number, palette and colour number;
// no position and -1 for the others when unknown.
struct CChrStatusRecord : public CStatusRecord {
    int m_x = CStatusTexts::NoPosition;
    int m_y = CStatusTexts::NoPosition;
    int m_character = -1;
    int m_palette = -1;
    int m_colour = -1;
};

// The rectangle of update hint 1, in characters (inclusive).
class CChrRectHint : public CObject
{
public:
    RECT m_rect{};
};

// One step of the undo history.
struct CChrUndoNode {
    // The change of every character changed since the previous step, from its content
    // there to its content here (CChrImage::TakeChangeSinceBackup); applied to either side
    // it gives the other. Empty for the oldest step.
    std::vector<BYTE> m_change;
    // The floating selection at this step (none while its size is 0 x 0): the size of its
    // dots, the dots (shared with the document while it holds the same ones), the dots
    // under it, both rectangles and the untouched mark.
    SIZE m_selectionSize{0, 0};
    CSharedDots m_selectionDots;
    CSharedDots m_underDots;
    RECT m_liftedRect{};
    RECT m_selectionRect{};
    int m_untouched = 0;
    // Whether the step changed a character's dots or palette; a step that only lifted,
    // dropped or moved nothing (a selection box drawn, a click beside the image) did not.
    bool m_changed = true;
};

// What File New asks: size in characters, colour mode (6, 7, 8), palette number of every
// character, whether the size is free and the palette file to link (may be empty).
struct ChrNewChoice {
    int width = 32;
    int height = 32;
    int mode = 7;
    int palette = 0;
    bool freeSize = false;
    CString palettePath;
};

// The choices of character optimisation (the optimisation dialog's five boxes).
struct ChrOptimizeChoice {
    bool compress = true;
    bool deleteDuplicates = true;
    bool useFlip = true;
    bool deleteUnused = false;
    bool regionOnly = false;
};

class CChrDoc : public CAssocDoc, public ILinkedFileUser, public IDocumentImporter, public IPropertyRowsOwner
{
    DECLARE_DYNCREATE(CChrDoc)
public:
    // The rows of the properties pane.
    enum PropRow {
        RowFileInformation = 0,
        RowFileName,
        RowLastUpdate,
        RowProperties,
        RowPaletteFile,
        RowCharacterSize,
        RowColorsPalette,
        RowLocation,
        RowCoordinates,
        RowCharacterNumber,
        RowPaletteNumber,
        RowCommentHeading,
        RowComment,
        RowCount
    };
    // Update hints to the views.
    enum {
        HintRedrawAll = 0,
        HintRedrawCharacters = 1,
        HintSelectionEnded = 2,
        HintModifiedState = 11,
        HintSizeChanged = 24,
        HintIdleRefresh = 25
    };
    // Kinds of DrawPrimitive.
    enum {
        DrawRemember = 1,
        DrawDot,
        DrawLine,
        DrawBox,
        DrawBoxFill,
        DrawEllipse,
        DrawEllipseFill,
        DrawFloodFill,
        DrawPaletteBox
    };
    static const char* const UntitledBaseName;  // "Character"
    static const char* const NativeExtension;   // ".zcg"
    static const char* const BackupExtension;   // "bcg"

    // No bitmap, an empty undo history and the 13 rows set up.
    CChrDoc();
    // Frees the undo history, the bitmap and the selection.
    ~CChrDoc() override;

    // --- document life cycle -----------------------------------------------------------
    // The base, then hint 11 to the views (the frame title follows).
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // Deletes the bitmap, the selection and the undo history, then the platform's default.
    void DeleteContents() override;
    // The base; then, unless the document is made for an import (no view yet while the
    // main frame exists), the new-character choice (the remembered option, asked through
    // AskNewCharacter), a bitmap of that size and mode, the untitled path "Character<n>.zcg",
    // the chosen palette linked and the first undo step. FALSE when the choice was
    // cancelled or the bitmap could not be made.
    BOOL OnNewDocument() override;
    // Reads ".zcg" or ".vcg" into a new bitmap; only when the file is sound does it replace
    // the document's bitmap, selection and history (a refused file changes nothing of the
    // open document; the reader has told the user why). A file that names no palette is
    // linked to the palette of the main colour palette window, without becoming modified.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // Backs up the file about to be overwritten ("bcg"), has the bitmap write the file by its
    // extension, then takes the path (a rename is told to the application), marks the
    // current undo step as the saved one and clears the modified flag. FALSE, with path,
    // flag and undo marks unchanged, when the write failed.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Save and Save As with the base's rules.
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    // The base; the bitmap is re-rendered when path is the linked palette.
    void OnFileOpened(LPCTSTR lpszPath) override;
    void OnFileClosed(LPCTSTR lpszPath) override;
    // The base; a link to the old path follows the palette to its new path (the document
    // becomes modified); a link that now names an open palette is re-rendered.
    void OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath) override;

    // --- the bitmap and its palette ----------------------------------------------------
    // The character bitmap; nullptr while none.
    CChrImage* GetImage() const { return m_image.get(); }
    // Width and height in characters (0 without a bitmap).
    int GetWidthInCharacters() const;
    int GetHeightInCharacters() const;
    // The bitmap's colour mode (0 without a bitmap).
    int GetColorMode() const;
    // True when the bitmap names a palette file and that palette document is open.
    bool HasLinkedPalette() const;
    // The open palette document of the bitmap's linked path (cached as the linked
    // document), or nullptr.
    CAssocDoc* FindLinkedDocument();
    // The open palette document the bitmap names (what a save checks), or nullptr.
    CAssocDoc* GetOpenLinkedDocument() override { return FindLinkedDocument(); }
    // Links the bitmap to the palette file at path, re-renders, redraws the views and tells
    // the application. 0 (nothing done) without a bitmap or for the current link. The link
    // does not make the document modified.
    int SetLinkedPalette(const char* path);
    // Re-renders the bitmap and the selection in the palette's colours, then hint 0.
    void RefreshImage();
    // The free-size mark: set when the size is not the standard one of the mode.
    bool IsFreeSize() const { return m_freeSize; }
    // Recomputes the free-size mark from the bitmap's size.
    void UpdateFreeSizeFlag();

    // --- drawing (ChrDocDraw.cpp) -----------------------------------------------------
    // Runs one primitive (DrawRemember ... DrawPaletteBox) at the point in dots with the
    // current colour, the keep-attributes option and the current brush; sends hint 1 with
    // the changed characters and returns the changed dots (empty rectangle for kind 1,
    // an unknown kind or without a bitmap).
    RECT DrawPrimitive(int kind, POINT point);
    // The eyedropper: makes the dot's palette and colour number the current colour (palette
    // 0, colour 0 outside the bitmap). False without a bitmap.
    bool PickColor(POINT point);
    // The end of the previous drawing step and whether one was set.
    POINT GetLastPoint() const { return m_lastPoint; }
    bool IsLastPointValid() const { return m_lastPointValid; }

    // --- undo (ChrDocUndo.cpp) ---------------------------------------------------------
    // Records the current state as a new step (the characters changed since the last step
    // and the floating selection), cuts the newer steps and keeps at most the undo levels
    // of older ones; the document becomes modified (not for the first step). Out of memory,
    // the oldest steps are given up first. False without a bitmap.
    bool PushUndo(bool coalesce = false);
    // Steps back; views updated with hint 0 when asked. False without an older step.
    bool Undo(bool updateViews = true);
    // Steps forward and updates the views. False without a newer step.
    bool Redo();
    // HasLinkedPalette and an older (newer) step exists.
    bool CanUndo() const;
    bool CanRedo() const;
    // Steps in the history and the position of the current one (0 the oldest).
    int GetUndoStepCount() const { return static_cast<int>(m_undo.size()); }
    // The bytes the history keeps for the changes of the characters, all steps together.
    size_t GetUndoChangeBytes() const;
    int GetUndoPosition() const { return m_current; }
    // True when the current step is the one saved in the file, or no step between the two
    // changed a character.
    bool IsAtSavedStep() const;

    // --- floating selection --------------------------------------------------------------
    // True while a floating selection exists.
    bool HasFloatingSelection() const override { return m_selectionSize.cx > 0; }
    // Makes a floating selection of the given dots (two bytes a dot: colour, palette; 255
    // palette: never written) at rect (inclusive), lifted from lifted, with the dots under
    // it. False for buffers that do not match the rectangle.
    bool SetFloatingSelection(const RECT& rect, const RECT& lifted, std::vector<BYTE> dots,
                              std::vector<BYTE> underDots, bool untouched);
    // Drops the floating selection without writing it back.
    void DropFloatingSelection();
    // The selection's rectangles, dots and untouched mark.
    RECT GetSelectionRect() const { return m_selectionRect; }
    RECT GetLiftedRect() const { return m_liftedRect; }
    const std::vector<BYTE>& GetSelectionDots() const { return m_selectionDots.Get(); }
    const std::vector<BYTE>& GetUnderSelectionDots() const { return m_underDots.Get(); }
    bool IsSelectionUntouched() const { return m_untouched != 0; }
    // The size of the selection image (the dots' own size, which the selection rectangle
    // may scale); 0 x 0 without a selection.
    SIZE GetSelectionImageSize() const;

    // --- floating selection operations (ChrDocSelection.cpp) ----------------------------
    // The document's commands besides those of the pane and the history.
    enum {
        CmdFlipVertical = 32786,
        CmdFlipHorizontal = 32787,
        CmdTurn90 = 32788,
        CmdTurn180 = 32789,
        CmdTurn270 = 32790,
        CmdNoAction = 32791,
        CmdDelete = 32795,
        CmdPaletteFirst = 32889,  // "Palette 0" ... "Palette F"
        CmdPaletteLast = 32904
    };
    // Lifts the rectangle of dots (corners in any order, clamped into the bitmap) as an
    // untouched floating selection standing where it was: no dot of the bitmap changes.
    // 1, or 0 without a bitmap.
    int BeginFloatingSelection(int left, int top, int right, int bottom);
    // Writes a touched selection into the bitmap (with the transparency table), then drops
    // it; an undo step when asked. 0 when there is none.
    int EndFloatingSelection(bool recordUndo);
    // The application's commit of every selection: EndFloatingSelection with an undo step.
    void EndFloatingSelection() override { EndFloatingSelection(true); }
    // Puts the dots under the selection back at the lifted rectangle and frees them.
    void RestoreUnderSelection();
    // Reads the dots under the selection rectangle as the new under-selection dots (dots
    // beyond the bitmap are never written back); lifted rectangle := selection rectangle.
    void SaveUnderSelection();
    // SaveUnderSelection, then writes the selection dots scaled into the selection
    // rectangle, skipping colours the transparency table hides.
    void PlaceSelection();
    // Takes the selection away: a cut, or an untouched selection, clears the lifted
    // rectangle to colour 0 (hint 1); a moved or changed one puts back what lay under it.
    // 0 when there is no selection.
    int DeleteSelection(bool cut);
    // Sets every dot of the rectangle (clamped) to colour 0, palettes unchanged; hint 1
    // when update is set.
    void ClearArea(const RECT& rect, bool update);
    // Right := left + w1, bottom := top + h1 (each at least 0); the dots are scaled into
    // the new rectangle; hint 0.
    void SetSelectionSize(int w1, int h1);
    // One step of a handle drag (hit 0 to 7) to point in dots; start only remembers the
    // rectangle. Shift on a corner keeps the start rectangle's ratio, unless the start is
    // one dot wide or high; character units align the edges to whole characters.
    void DragSelectionHandle(int hit, POINT point, bool start, bool shift, bool characterUnits);
    // Moves the selection one dot for an arrow key, keeping at least one column and row of
    // it inside the bitmap; consecutive nudges make one undo step. Needs a linked palette
    // and a selection; 0 always.
    int NudgeSelection(UINT key);
    // Mirrors the selection's dots (vertical: rows, else columns); undo step, hint 0. False
    // without a selection.
    bool FlipSelection(bool vertical);
    // Turns the selection clockwise by 90, 180 or 270 degrees; a quarter turn swaps the
    // rectangle's width and height, keeping its top-left corner; undo step, hint 0. False
    // without a selection or for another angle.
    bool TurnSelection(int degrees);
    // Gives every dot of the selection palette p (not in mode 6); undo step, hint 0.
    bool SetSelectionPalette(int palette);
    // Rotates the selection by angle degrees (-360 to 360) about its middle, always from the
    // dots as lifted (or as last flipped, turned or recoloured), so repeated rotations add
    // no error; dots turned in from outside stay transparent. What lies under it shows
    // through them; hint 0, no undo step. Nothing without a selection or for another angle.
    void RotateSelection(int angle) override;

    // Jump to Reference from a screen or a cell: the document's first character view
    // selects character `number` (ChrViewCommands.cpp). 0 when the document has no such
    // view, else 1.
    virtual int ShowCharacter(int number);

    // --- size (ChrDocResize.cpp) ---------------------------------------------------------
    // Asks the selection's new size with the resize dialog (dots or per cent, starting at
    // its size and 100 per cent); OK resizes it with an undo step. False when there is no
    // selection or the dialog was cancelled.
    bool AskSelectionSize();
    // Gives the bitmap a new size in characters (1 to 2048 each): the floating selection is
    // ended, the characters keep their places (new ones are blank with palette 0), the
    // history restarts with this step, the palette link stays, the document becomes
    // modified and resized, and screens and cells using the file renumber their characters
    // (a character that falls outside becomes character 0). False, with nothing changed,
    // for the same size, a size out of range or no memory.
    bool ResizeEditArea(int width, int height);
    // Asks the new size with the "Resize Character" dialog, preset with the current size,
    // and resizes on OK. False when cancelled or nothing changed.
    bool AskEditAreaSize();
    // The renumbering of a new size, old number by old number in row order, as pairs
    // (new << 16 | old) of the characters whose number changes: a character keeps its
    // column and row; one that falls outside becomes 0; numbers that do not fit in 16 bits
    // are left out (no screen or cell can name them).
    static std::vector<DWORD> ResizeRenumbering(int oldWidth, int oldHeight, int width, int height);
    // The middle dot of the selection rectangle, or (0, 0) without a selection.
    POINT GetSelectionCenter() const;
    // Sets the tracker's client rectangle for magnification m and scroll position (just
    // inside the selection's magnified dots). Returns it.
    RECT PlaceTracker(int m, int scrollX, int scrollY);
    // The handle frame of the selection (nullptr without a selection).
    const CRectTracker* GetTracker() const { return m_tracker.get(); }
    // The table of colours a placed selection writes (entry 0: the table's modulus, entry
    // 1 + i: 0 when colour number i is transparent); empty: every colour is written.
    virtual std::vector<int> GetTransparencyTable() const;

    // --- clipboard (ChrDocClipboard.cpp) -------------------------------------------------
    // Puts the 28-byte selection header under "BW.CAD" with the grab point (the point the
    // drag started at; (0, 0) for Copy and Cut). 0 without a selection or memory.
    int PutSelectionHeader(CCadDataSource& source, POINT grab);
    // Puts CF_DIB (the selection image), "BW.CADchrdata" (the dots) and, for an untouched
    // selection, "BW.CADscrdata". 0 without a selection or when a block cannot be made.
    int PutSelectionData(CCadDataSource& source);
    // Copy: the header and the data on the clipboard. False when nothing was put there.
    bool CopySelection();
    // A linked palette and the clipboard holding "BW.CADchrdata" with "BW.CAD", or CF_DIB.
    bool CanPaste();
    // Pastes the clipboard at (x, y) in dots as a new floating selection: copied characters
    // (converted from their colour mode), else a picture imported in the document's mode.
    // The old selection is ended first. 1 on success; 0 (no undo step due) when nothing
    // was pasted.
    int PasteFromClipboard(int x, int y);
    // Pastes copied characters from a data object at (x, y); size (width - 1, height - 1)
    // or nullptr for the header's. A header, picture or dot block that is missing, forged
    // or shorter than it claims is refused before anything changes. 1 on success.
    int PasteFromData(COleDataObject& data, int x, int y, const SIZE* size);

    // Reads the selection header of a data object ("BW.CAD"), bounded by its block's size;
    // false when there is none or it is refused.
    static bool ReadSelectionHeader(COleDataObject& data, ChrSelectionHeader& header);
    // The real length of a data object's "BW.CADchrdata" block (0 without one).
    static size_t DotBlockSize(COleDataObject& data);
    // --- character rearrangement (ChrDocReorder.cpp) -------------------------------------
    // The number that names this document's rearrangement format, unique among the
    // documents of the program's run.
    int GetReorderNumber() const { return m_reorderNumber; }
    // The format of the selection header: "BW.CADreorder-<number>" while Rearrange
    // Characters is the effective tool (only this document reads it), else "BW.CAD".
    CString GetHeaderFormatName();
    // Reads the selection header of a data object from the format of GetHeaderFormatName,
    // bounded by its block's size; false when there is none or it is refused.
    bool ReadOwnSelectionHeader(COleDataObject& data, ChrSelectionHeader& header);
    // Tells the screens and cells using this file that the characters of source (in
    // characters, inclusive) moved to (dx, dy); a character moved outside the bitmap is
    // deleted for them. Returns the number of pairs sent (0: nothing sent).
    int ReorderCharacters(const RECT& source, int dx, int dy);
    // The pairs of a move (new << 16 | old, 0xFFFF as new: deleted), source row by row;
    // characters outside the bitmap of across x down characters are left out.
    static std::vector<DWORD> ReorderRenumbering(const RECT& source, int dx, int dy, int across, int down);
    // The dragging-self mark: set while this document's selection is dragged.
    bool IsDraggingSelf() const { return m_draggingSelf != 0; }
    void SetDraggingSelf(bool dragging) { m_draggingSelf = dragging ? 1 : 0; }

    // --- conversions (ChrDocConvert.cpp) --------------------------------------------------
    // Commands that convert the whole bitmap.
    enum {
        CmdApplyBitChange = 32785,
        CmdOptimize = 32961,
        CmdSaveAsBmp = 32978,
        CmdRegisterBitChange = 33054
    };
    // Duplicated character optimisation: ends the floating selection, builds the used-
    // character table from the open screens when unused characters go, optimises (the
    // region of the former selection only when asked), lifts the former selection again,
    // records an undo step, renumbers every open screen of this file and sends hint 0.
    // False (bitmap unchanged) without a bitmap or when the bitmap refuses.
    bool OptimizeCharacters(const ChrOptimizeChoice& choice);
    // The used-character table: a byte per character of the bitmap, bit 0 set for every
    // character an open screen of this file uses (numbers beyond the bitmap are skipped).
    std::vector<BYTE> CollectUsedCharacters();
    // Colour remap of 256 entries: a permutation gives, per new position, the old number
    // (it is inverted); a table in which a number occurs twice already maps old to new.
    // Mode 7 maps combined numbers (a character takes the palette most of its dots go to),
    // mode 6 every colour, mode 8 the colours of characters with palette a. The floating
    // selection follows; undo step; hint 0. False without a bitmap or for a short table.
    bool RemapColors(const std::vector<int>& table, int palette);
    // The application's remap: RemapColors with the current palette of mode 8.
    void RemapColors(const std::vector<int>& table) override;
    // New order of the 16 palettes (order[i]: the old palette at position i). Mode 6
    // reorders the 16 colour groups of its palette instead. Undo step, hint 0. False without
    // a bitmap or for a table that is not a permutation of 0..15.
    bool ReorderPalettesTo(const std::vector<int>& order);
    void ReorderPalettes(const std::vector<int>& table) override { ReorderPalettesTo(table); }
    // A bit change table ([0] = n, then the new number of each old number 0..n-1; numbers
    // as the bit change panel counts them) on the floating selection (palette -1) or on the
    // dots of the whole bitmap (mode 8: of the characters with that palette). Undo step,
    // hint 0. False without a bitmap, a short table, or palette -1 without a selection.
    bool ApplyBitChangeTable(const std::vector<int>& table, int palette);
    // The application's bit change of the current palette (the colours are not used).
    void ApplyBitChange(const std::vector<int>& table, const std::vector<DWORD>& palette) override;
    // Register in Bit Change: the bit change panel is shown, emptied and given a pair
    // (n, n) for every colour number the selection's dots use, ascending. False without a
    // selection or a panel.
    bool RegisterInBitChange();
    // Apply Bit Change: the panel's table applied to the selection. False without either.
    bool ApplyBitChangeFromPanel();
    // Writes the bitmap's display image as a BMP file. False when it could not be written.
    bool WriteBitmapBmp(const char* path);
    // Save As BMP: asks for the file, asks before an existing file is replaced, writes it.
    // False when cancelled, declined or not written.
    bool SaveAsBmp();

    // --- ILinkedFileUser ------------------------------------------------------------------
    // The bitmap's linked palette path.
    CString GetLinkedPalettePath() const override;
    // RefreshImage.
    void RefreshFromLinks() override { RefreshImage(); }
    // SetLinkedPalette; a changed link makes the document modified.
    void LinkPalette(const char* path) override;

    // --- IDocumentImporter ----------------------------------------------------------------
    // ".kcg" into this new document: the bitmap, the untitled path named after the file with
    // ".zcg", the palette link. False after the reader's message (document unchanged).
    bool ImportPreviousGeneration(const char* path) override;
    // --- imports of pictures (ChrDocImport.cpp) -------------------------------------------
    // A BMP file into this new document (the application has probed it and asked what it
    // had to): keepPalette takes an indexed picture's dots and colours over unchanged into a
    // new palette, else the colours are reduced by the BMP import options. False, with the
    // document unchanged, after message 358 (damaged), 226 (no palette) or a declined size
    // question (311, 521).
    bool ImportBmp(const char* path, bool keepPalette) override;
    // A picture an image plug-in reads, converted as a BMP whose palette is not kept. False
    // after message 389 when no plug-in delivers a sound picture, or as ImportBmp.
    bool ImportWithPlugin(const char* path) override;
    // Adds a BMP file to the list ImportImageList reads.
    void AddImportPath(const char* path);
    // The listed BMP files (all of one size) as one image of combined colours with a palette
    // for each file, named after the first. False after message 358 naming a damaged file
    // or when the pictures differ in size; the list is emptied either way.
    bool ImportImageList();
    // AddImportPath for each file, then ImportImageList.
    bool ImportBmpList(const CString* paths, int count) override;
    // True while an imported picture waits for its conversion: the document holds an empty
    // bitmap of the picture's size until its view is first drawn.
    bool HasPendingImport() const { return m_pendingImport != nullptr; }
    // Converts the waiting picture into the bitmap with the progress window (its dots shown
    // in view, a CChrView, as they are made); then the palette link, the first undo step,
    // modified and the opened notice. True when done or nothing waited; false when the
    // conversion was cancelled or failed: the picture is dropped and a palette document the
    // conversion made is closed again (the caller closes this document).
    bool RunPendingImport(void* view);

    // --- properties pane (ChrDocProperties.cpp) ----------------------------------------
    CPropInfo* GetPropertyRows() override { return m_rows; }
    int GetPropertyRowCount() const override { return RowCount; }
    // Command 17: file name, last update, comment, linked palette with the open palettes as
    // choices, size ("%d x %d", with " (Free Size)" for free size) and the colour mode text.
    void RefreshPropertyRows();
    // Command 16 for row 4 (relink to the resolved name when it differs; modified) and row
    // 12 (a changed comment; modified). TRUE when the document changed.
    BOOL ApplyPropertyEdit(int row, int column, const char* text);
    // The location rows 8 to 10 for the dot (x, y) inside the bitmap; returns a bit per row
    // (1 << row) whose text changed.
    int UpdateLocationRows(int x, int y);
    // The text of row 5 for a size and the free-size mark (the Japanese form under a
    // Japanese thread locale).
    static CString FormatCharacterSize(int width, int height, bool freeSize);

    // --- status bar ---------------------------------------------------------------------
    // The record starts with every value unknown.
    void CreateStatusRecord() override;
    // String 410 filled from the record ("***" / "*" for unknown values).
    void GetStatusText(CString& text) override;
    // TRUE when the record (a CChrStatusRecord) differs in any of its five values.
    BOOL IsStatusRecordChanged(const CStatusRecord* pNewRecord) override;
    // Copies the five values of the record (a CChrStatusRecord).
    void StoreStatusRecord(const CStatusRecord* pNewRecord) override;
    // The four pane texts ("POS(dot):x x y", "CHR:n", "PAL:p x c", "---------").
    void GetStatusPaneTexts(CString texts[4]) const;

    // The colour mode text (strings 200, 201, 202; empty for another mode).
    static CString GetModeText(int mode);
    // True when width x height characters is the standard size of the mode.
    static bool IsStandardSize(int width, int height, int mode);

protected:
    // --- options, each from the application (defaults without one) ----------------------
    // Asks the user for the new character with the new-character dialog preset with choice
    // (only once the main frame exists; before, the choice is taken as it is); FALSE cancels.
    virtual BOOL AskNewCharacter(ChrNewChoice& choice);
    // The remembered choice (option NewChrDocOption: width, height, mode, palette, free size)
    // with the palette of the main colour palette window; and storing it back.
    virtual ChrNewChoice GetNewCharacterOption() const;
    virtual void StoreNewCharacterOption(const ChrNewChoice& choice);
    // The undo levels (1 to 500; 100 without the application).
    virtual int GetUndoLevels() const;
    // "Draw without Changing Attributes".
    virtual bool IsKeepAttributes() const;
    // The current brush number (0: none).
    virtual int GetSelectBrush() const;
    // The path of the palette shown in the main colour palette window, or empty.
    virtual CString GetActivePalettePath() const;
    // True once the main frame exists.
    virtual bool IsMainFrameCreated() const;
    // The untitled path of a new document.
    virtual CString MakeNewCharacterPath();
    // Tells the application that the users of this character file and its related files
    // must follow a new palette link.
    virtual void NotifyLinkChanged();

    // --- what the conversions ask of the application (tests override) -------------------
    // The open screen documents that link this file (case ignored).
    virtual std::vector<CScrDoc*> GetLinkedScreens();
    // The optimisation dialog, told whether a selection exists; false on Cancel.
    virtual bool AskOptimizeChoice(ChrOptimizeChoice& choice, bool selection);
    // The BMP file to save to (the save dialog); empty when cancelled.
    virtual CString AskBmpSavePath();
    // The palette of the current colour in a mode (the palette a remap of mode 8 concerns).
    virtual int GetCurrentPalette(int mode) const;
    // The bit change panel (nullptr when there is none), after it was shown when asked.
    virtual CBitChangeView* GetBitChangePanel(bool show);
    // Commands 32961 and 32978, enabled with a bitmap and its palette.
    void OnOptimizeCharacters();
    void OnSaveAsBmp();
    void OnUpdateConvertCommand(CCmdUI* pCmdUI);
    // Commands 32785 and 33054, enabled with the palette and a selection.
    void OnApplyBitChange();
    void OnRegisterInBitChange();
    void OnUpdateBitChangeCommand(CCmdUI* pCmdUI);

    // Asks whether characters of another colour mode may be pasted (message 339, OK and
    // Cancel); true for OK.
    virtual bool AskPasteOtherMode();
    // The import settings of a picture pasted into the document (the application's BMP
    // import option; none without an application).
    virtual ChrImportOptions GetPastedPictureOptions() const;
    // The application's BMP import options and the colour mode they give (7 for 16 colours
    // x 16 palettes, 6 for 256 colours x 1 palette, 8 for 256 colours x 16 palettes).
    virtual ChrImportOptions GetBmpImportOptions(int& mode) const;
    // The size question of an import of width x height characters: above 65536 message
    // 311, above 1024 message 521, Yes or No; true to go on.
    virtual bool AskImportSize(int width, int height);
    // Copy and Cut, enabled by a linked palette and a selection.
    void OnEditCopy();
    void OnEditCut();

    // Command 17 and 16 of the properties pane; Undo and Redo as commands.
    void OnPropertiesRefresh();
    void OnPropertiesEdit();
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // The selection commands: Delete, flips, turns and palettes, enabled by a linked
    // palette and a selection (flips and turns also by the Select tool in effect).
    void OnSelectionDelete();
    void OnUpdateSelectionCommand(CCmdUI* pCmdUI);
    void OnSelectionFlip(UINT nID);
    void OnSelectionTurn(UINT nID);
    void OnUpdateSelectionTransform(CCmdUI* pCmdUI);
    void OnSelectionPalette(UINT nID);
    void OnUpdateSelectionPalette(CCmdUI* pCmdUI);
    void OnNoAction() {}
    // Size (32960, a selection) and Resize Edit Area (33226, a bitmap).
    void OnSelectionSize() { AskSelectionSize(); }
    void OnUpdateSelectionSize(CCmdUI* pCmdUI);
    void OnResizeEditArea() { AskEditAreaSize(); }
    void OnUpdateResizeEditArea(CCmdUI* pCmdUI);

    // Sends hint 1 for a rectangle of dots (divided by 8, truncating toward zero).
    void UpdateCharacters(const RECT& dots);

private:
    // Undo helpers (ChrDocUndo.cpp).
    void CaptureStep(CChrUndoNode& node, bool first);
    // Moves the characters across the change and takes the selection state of node.
    void ApplyStep(const CChrUndoNode& node, const std::vector<BYTE>& change);
    // Drops the oldest step; the next one becomes the oldest and gives up its change.
    void DropOldestStep();
    void TrimHistory();
    void FreeHistory();
    void SetModifiedFromPosition();
    // Conversion helper (ChrDocConvert.cpp): maps every dot (with a palette: of the
    // characters of that palette only) through a number map; true when a dot changed.
    bool MapImageNumbers(const std::vector<int>& map, int shift, int palette);
    // The undo step, hint 0 and the re-rendered selection after a conversion.
    void FinishConversion();
    // Takes a freshly read bitmap as the document's own.
    void AdoptImage(std::unique_ptr<CChrImage> image);
    // The selection dots written scaled into rect with the table (nullptr: none).
    void StampDots(const std::vector<BYTE>& dots, int width, int height, const RECT& rect,
                   const std::vector<int>* table);
    // The selection's dots are of width x height (both at least 1): the selection floats.
    // The picture of them is made only when it is asked for (a copy, a drag).
    bool SetSelectionDotsSize(int width, int height);
    // A new handle frame (resize-outside) for the selection.
    void ResetTracker();
    // The next number of GetReorderNumber.
    static int NextReorderNumber();

    std::unique_ptr<CChrImage> m_image;
    // The BMP files ImportImageList reads.
    std::vector<CString> m_importPaths;
    // The size question, then the picture (a packed DIB) into a new bitmap; on success the
    // bitmap replaces the document's, which is named after path and linked to the palette
    // the main colour palette window shows.
    bool ImportPicture(const char* path, std::vector<BYTE> dib, bool keepPalette);
    // Takes a newly imported bitmap: untitled name after path, the palette link, first undo
    // step, modified.
    void TakeImportedImage(const char* path, std::unique_ptr<CChrImage> image);
    // The bitmap and the untitled name after path of an import (nothing else changes).
    void AdoptImportedImage(const char* path, std::unique_ptr<CChrImage> image);
    // The end of an import: the link to the palette the main colour palette window shows,
    // the display, first undo step, modified and the opened notice.
    void FinishImport();
    // A picture that waits for its conversion at the view's first drawing.
    struct PendingImport {
        CString path;           // the file it came from
        std::vector<BYTE> dib;  // the picture as a packed DIB (header, colours, bits)
        int mode = 7;           // the colour mode of the bitmap
        ChrImportOptions options;
    };
    std::unique_ptr<PendingImport> m_pendingImport;
    // The floating selection (none while the size is 0 x 0).
    SIZE m_selectionSize{0, 0};
    CSharedDots m_selectionDots;
    CSharedDots m_underDots;
    // The dots as they were before the selection was first rotated; empty while it was not
    // (the selection dots are then the unrotated ones).
    std::vector<BYTE> m_unrotatedDots;
    RECT m_liftedRect{};
    RECT m_selectionRect{};
    int m_untouched = 0;
    int m_draggingSelf = 0;
    int m_reorderNumber = NextReorderNumber();
    std::unique_ptr<CRectTracker> m_tracker;
    RECT m_dragStartRect{};
    // The history, oldest first; m_current indexes the current step (-1: none); m_saved is
    // the step that matches the file (nullptr: none does).
    std::vector<std::unique_ptr<CChrUndoNode>> m_undo;
    int m_current = -1;
    const CChrUndoNode* m_saved = nullptr;
    bool m_coalesce = false;
    bool m_lastPointValid = false;
    POINT m_lastPoint{0, 0};
    bool m_freeSize = false;
    CPropInfo m_rows[RowCount];

    DECLARE_MESSAGE_MAP()
};
