// CObjSetBase and CObjSet: the hardware objects (OBJs, at most 128) of one cell as 28-byte
// ObjRecords, with the cell's 32 affine sets, the linked character file, the selection
// with one tracker per selected OBJ, two draw transforms and two cached renderings.
// The set converts its OBJs to and from the hardware's three 16-bit attribute words and a
// 20-byte expanded form, and its affine sets to and from 16-bit words.
// Files by concern: ObjSet.cpp (records, field setters, word forms, renumbering),
// ObjSetEdit.cpp (selection and editing), ObjSetDraw.cpp (geometry, rendering, outlines,
// trackers), ObjSetClipboard.cpp (clipboard blocks and paste).
// Operations given an index outside the record array throw CInvalidArgException; the
// 128-OBJ limit is answered with -1 or 0 instead.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "DibImage.h"
#include "DrawTransform.h"
#include "MoveTracker.h"
#include "platform/Collections.h"
#include "platform/String.h"

class CChrImage;
class CCadDataSource;

#pragma pack(push, 1)
// One OBJ as the editor keeps it; its bytes go to the clipboard unchanged.
struct ObjRecord {
    WORD name;         // first character in name units (a 256-colour tile takes 2)
    WORD mode;         // 7: 16 colours; 6 (or 8): 256 colours
    INT32 x;           // -256..255, relative to the cell origin
    INT32 y;           // -128..127
    WORD priority;     // 0..3, 0 in front
    WORD group;        // 0: none
    WORD flags;        // ObjFlag... bits
    WORD affineIndex;  // 0..31
    BYTE palette;      // 0..15
    BYTE sizeCode;     // height exponent in bits 4-5, width exponent in bits 0-1
    BYTE hflip;
    BYTE vflip;
    BYTE selected;
    BYTE padding[3];
};
#pragma pack(pop)
static_assert(sizeof(ObjRecord) == 28, "an OBJ record is 28 bytes");

enum : WORD {
    ObjFlagAffine = 0x0020,
    ObjFlagDoubleSize = 0x0040,
    ObjFlagTranslucent = 0x0080,
    ObjFlagWindow = 0x0100,
    ObjFlagMosaic = 0x0200,
};

// Fills r's flags, mode, position, affine index or flips, name, priority and palette from
// the three hardware attribute words (x sign-extended from 9 bits, y from 8); swappedFlips
// reads the horizontal and vertical flip bits the other way round, as the oldest files
// store them. The size code, selection and group are the caller's; a flip or affine field
// the words do not carry keeps its value.
void DecodeObjAttributeWords(WORD a0, WORD a1, WORD a2, bool swappedFlips, ObjRecord& r);

// Field kinds of AppendObjField, InsertObjField, SetObjField, Increment and Decrement.
enum ObjField {
    ObjFieldNew = 0,
    ObjFieldGroup = 1,
    ObjFieldX = 2,
    ObjFieldY = 3,
    ObjFieldFlips = 4,
    ObjFieldName = 5,
    ObjFieldPalette = 6,
    ObjFieldSizeCode = 7,
    ObjFieldMode = 8,
    ObjFieldTranslucent = 9,
    ObjFieldWindow = 10,
    ObjFieldMosaic = 11,
    ObjFieldAffine = 12,
    ObjFieldDoubleSize = 13,
    ObjFieldAffineIndex = 14,
    ObjFieldPriority = 15,
};

enum {
    MaxObjs = 128,
    AffineSetCount = 32,
    ObjRecordBytes = 28,
    ObjExpandedBytes = 20,
};

// The reference x of a selection's OBJ block that makes its records relative to the
// selection box's top-left instead of to a point. It is no cell dot: a point may well be -1.
const int ObjSelectionBoxReference = INT_MIN + 1;

// The twelve valid size codes: square 8..64, wide 16x8..64x32, tall 8x16..32x64.
extern const BYTE SizeCodeList[12];

// Width and height of an OBJ in dots (plain box) and its displayed box, which is doubled
// for an OBJ that is affine and double size at once.
int ObjWidth(const ObjRecord& record);
int ObjHeight(const ObjRecord& record);
RECT ObjPlainBox(const ObjRecord& record);
RECT ObjDisplayedBox(const ObjRecord& record);
// The record as its 28 little-endian bytes, and back (out must hold 28 bytes).
void ObjRecordToBytes(const ObjRecord& record, BYTE* out);
ObjRecord ObjRecordFromBytes(const BYTE* bytes);

// How the set finds the open character image of its linked path. The application installs
// its lookup at start-up; without one no character image is found.
class ICharacterImageLookup
{
public:
    virtual ~ICharacterImageLookup() = default;
    // The character image of the open character document of that path, or nullptr.
    virtual CChrImage* FindCharacterImage(const char* path) = 0;
};
// Installs the lookup (nullptr: none); returns the previous one.
ICharacterImageLookup* SetCharacterImageLookup(ICharacterImageLookup* lookup);
// The open character image of a path through the installed lookup; nullptr when the path
// is empty, no lookup is installed or the file is not open.
CChrImage* FindCharacterImageFor(const char* path);

class CObjSetBase
{
public:
    // An empty set linked to the path (cut to 259 bytes), with the two flags.
    CObjSetBase(const char* path, int setFlag, int transparentBackground);
    virtual ~CObjSetBase();
    CObjSetBase(const CObjSetBase&) = delete;
    CObjSetBase& operator=(const CObjSetBase&) = delete;

    // Stores the set flag (only the selection rectangle record reads it).
    virtual void SetSetFlag(int flag);
    // Kind 0 appends a cleared OBJ (-1 when 128 exist); kinds 1..15 set the field of the
    // last OBJ (flags only set). Returns the index of the last OBJ (-1 when none).
    virtual int AppendObjField(int kind, int value);
    // Appends an OBJ with these values, x and y clamped; its index or -1 when full.
    virtual int AddObjValues(int group, int x, int y, int name, int palette, int sizeCode, int flips,
                             int colours256, int translucent, int window, int mosaic, int affine,
                             int doubleSize, int affineIndex, int priority);
    // Appends a copy (not selected, x and y clamped); its index or -1 when full.
    virtual int AddObj(const ObjRecord& record);
    // Kind 0 opens a slot at the index (0 when full); other kinds set the field there.
    // Returns 1 otherwise. Throws CInvalidArgException for a bad index.
    virtual int InsertObjField(int kind, int index, int value);
    // Inserts a copy at the index (not selected, x and y clamped); 0 when full, else 1.
    virtual int InsertObj(int index, const ObjRecord& record);
    // Sets one field of an OBJ (see ObjField); an index at or beyond the count is ignored.
    virtual void SetObjField(int kind, int index, int value);
    // Steps one field up or down within its limits; an index beyond the count is ignored.
    virtual void IncrementObjField(int kind, int index);
    virtual void DecrementObjField(int kind, int index);
    // Removes an OBJ; later ones move down. Throws CInvalidArgException for a bad index.
    virtual void RemoveObj(int index);
    // Group walking: -1 for group 0 or when no further member exists.
    virtual int FindFirstInGroup(int index);
    virtual int FindNextInGroup(int index, int after);
    // Gives the palette to every unselected OBJ whose displayed box meets the rectangle
    // (zero width or height widened by one) and to the other OBJs of its group.
    virtual void SetPaletteInRect(RECT rect, int palette);
    // Walking the selected OBJs in index order; -1 when there is none further.
    virtual int GetFirstSelected();
    virtual int GetNextSelected(int after);
    // Copies records, count, path, colour tag and comment to the other set.
    virtual void CopyTo(CObjSetBase& other);
    // Name units of an OBJ of 2^w x 2^h tiles in a mode, in units of 2^boundary tiles.
    virtual int GetNameUnits(int widthExponent, int heightExponent, int mode, int boundary);
    // The size code of the attribute words' shape and size fields.
    virtual int SizeCodeFromAttr(int shape, int size);
    // Shape bits of attribute word 0 and size bits of attribute word 1 for a code.
    virtual WORD ShapeBitsFromSizeCode(int code);
    virtual WORD SizeBitsFromSizeCode(int code);
    // Renames characters after the linked file was renumbered; true when an OBJ was renamed.
    virtual bool RenumberCharacters(const int* oldNumbers, const int* newNumbers, int count);
    // Called after every change of records; does nothing here.
    virtual void OnModified() {}

    // Sizes the record array to n records (zero-filled growth); readers call it first.
    void SetRecordCount(int n);

    int GetObjCount() const { return m_count; }
    // A copy of a record; throws CInvalidArgException outside the record array.
    ObjRecord GetObj(int index) const { return m_records.GetAt(index); }
    int GetRecordArraySize() const { return static_cast<int>(m_records.GetSize()); }
    const char* GetPath() const { return m_path; }
    int GetSetFlag() const { return m_setFlag; }
    int GetTransparentBackground() const { return m_transparentBackground; }
    COLORREF GetColour() const { return m_colour; }
    int GetColourIndex() const { return m_colourIndex; }
    const CString& GetComment() const { return m_comment; }
    void SetComment(const char* comment) { m_comment = comment ? comment : ""; }

protected:
    // Throws CInvalidArgException unless 0 <= index < the record array size.
    void CheckIndex(int index) const;
    ObjRecord& Rec(int index) { return m_records.ElementAt(index); }
    // Sets a field with the plain rules (flags only set); used by append and insert.
    void PutFieldPlain(ObjRecord& record, int kind, int value);
    void SetDoubleSizeField(ObjRecord& record, bool on);

    CArray<ObjRecord> m_records;
    int m_count = 0;
    char m_path[MAX_PATH] = {};
    int m_setFlag = 1;
    int m_transparentBackground = 1;
    COLORREF m_colour = 0;
    int m_colourIndex = 0;
    CString m_comment;
};

// A region of w x h tiles picked in a character view, to be covered with new OBJs.
struct ObjRegionTile {
    int character;  // character number (in tiles of the character image)
    int palette;
    int flips;  // bit 0 horizontal, bit 1 vertical
};
struct ObjRegion {
    int width = 0;  // in tiles
    int height = 0;
    CString path;                      // the character file
    std::vector<ObjRegionTile> tiles;  // row by row
};

// The options of the object editor that AddObjsFromRegion reads.
struct ObjRegionOptions {
    bool fitSizes = true;  // fit OBJ sizes to runs of consecutive characters
    bool fixedSize = false;
    int fixedWidth = 1;  // in tiles
    int fixedHeight = 1;
};

class CObjSet : public CObjSetBase
{
public:
    // An empty set (affine sets rotation 0, scales 256; no selection, transforms off).
    CObjSet(const char* path, int setFlag = 1, int transparentBackground = 1);
    ~CObjSet() override;

    void RemoveObj(int index) override;
    // Drops both cached images.
    void OnModified() override;
    // True when other holds the same OBJs (with their selection marks), linked path, flags,
    // colour label, comment and affine sets; what is made of them (pictures, trackers,
    // transforms) is not compared.
    bool HasSameContent(const CObjSet& other) const;

    // The linked character image (nullptr when the path is empty or not open).
    virtual CChrImage* GetCharacterDocument();
    // Stores the path; with the character image open every OBJ takes mode 7 or 6 from it.
    virtual void SetCharacterPath(const char* path);

    // --- Geometry and drawing (ObjSetDraw.cpp) ---
    // Draws the OBJs into a 24-bit target of the size of GetBounds(useTransforms), by
    // priority 3..0 of the mask, highest index first. 1, or 0 without character image/OBJs.
    virtual int RenderObjs(CDibImage& target, int priorityMask, bool selectedOnly, bool useTransforms);
    // Builds the plain (or transformed) cached image unless it is ready; 1 when ready. The
    // plain image covers the cell's bounds; the transformed one only the part of its bounds
    // on the canvas (a scaled cell may reach far beyond it).
    virtual int BuildCachedImage(int priorityMask, bool selectedOnly, bool useTransforms);
    // Copies the canvas rectangle src of the cached image to dst on the device context; of
    // the transformed image only what lands within the context's clipping box is made.
    virtual void DrawCachedImage(HDC dc, RECT dst, RECT src, int priorityMask, bool transparent,
                                 bool useTransforms);
    // The cell coordinates the transformed cached image covers (empty without one).
    RECT GetCachedTransformedArea() const
    {
        return m_cachedTransformed ? m_cachedTransformedArea : RECT{0, 0, 0, 0};
    }
    // Outlines of every OBJ's displayed box, and of the whole cell, at zoom and scroll.
    virtual void DrawObjOutlines(HDC dc, int zoom, int sx, int sy, bool useTransforms);
    // The bounds box is also kept in the bounds tracker.
    virtual void DrawBoundsOutline(HDC dc, int zoom, int sx, int sy, bool useTransforms);
    // Draws the selection trackers (invisible with hide) after updating their rectangles.
    virtual void DrawTrackers(HDC dc, int zoom, int sx, int sy, bool hide);
    // Gives the trackers the screen boxes of the selected OBJs, highest index first.
    virtual void UpdateTrackerRects(int zoom, int sx, int sy);
    // Draws the tracker of the whole cell (made on first use).
    virtual void DrawBoundsTracker(HDC dc, int zoom, int sx, int sy, bool hide);
    // Screen rectangle of GetBounds(no transforms) at zoom and scroll.
    virtual RECT GetScreenBounds(int zoom, int sx, int sy);
    // Hit code of the first tracker holding the point (cursor set), or -1.
    virtual int SetCursorOnTrackers(HWND window, int hit, int x, int y);
    virtual int SetCursorOnBoundsTracker(HWND window, int hit, int x, int y);
    // Union of the tracker rectangles; (0,0,0,0) when none.
    virtual RECT GetTrackersBounds();
    // Bounding box of the selected OBJs' plain boxes; all zero when none is selected.
    virtual RECT GetSelectionBox();
    virtual RECT GetSelectionBoxPx();
    // Bounding box of all displayed boxes (through the transforms when asked); 0 when empty.
    virtual RECT GetBounds(bool useTransforms);
    // The rectangle under a transform (see TransformRectBy).
    virtual RECT TransformRect(RECT rect, const DrawTransform& transform);
    // Copies the rendered cell into a 24/32-bit image from a canvas point; 1, or 0 without
    // the character image and its palette.
    virtual int CopyRenderedTo(CDibImage& target, POINT point);
    // The colour of entry 0 of palette 0 of the linked palette; 0 when not open.
    virtual COLORREF GetBackgroundColour();
    // Stores transform 1 (dropping the transformed cache when a value changed); a flag
    // word of 0 clears it.
    void SetDrawTransform(int angle, int value, double scaleX, double scaleY, int pivotX, int pivotY,
                          int translateX, int translateY, WORD flags, int extra);
    // Stores transform 2 as SetDrawTransform stores transform 1 (a flag word of 0 clears it).
    void SetSecondDrawTransform(const DrawTransform& transform);
    // Reset transform 1 / transform 2, dropping the transformed cache when it was on.
    void ClearDrawTransform();
    void ClearSecondDrawTransform();
    // Transform 2 is set by its owner directly.
    DrawTransform& SecondDrawTransform() { return m_transform2; }
    const DrawTransform& GetDrawTransform() const { return m_transform1; }
    const CDibImage* GetCachedImage() const { return m_cached.get(); }
    const CDibImage* GetCachedTransformedImage() const { return m_cachedTransformed.get(); }
    COLORREF GetKeyColour() const { return static_cast<COLORREF>(m_keyColour); }

    // --- Selection and editing (ObjSetEdit.cpp) ---
    // Marks an OBJ and adds a tracker (nothing when it is selected already).
    virtual void Select(int index);
    // Clears the mark and drops one tracker (nothing when it is not selected).
    virtual void Deselect(int index);
    // Clears every mark and tracker; true when anything was selected.
    virtual bool DeselectAll();
    // Selects the OBJs whose displayed boxes meet the rectangle, with their groups unless
    // Shift is held; returns the selected count.
    virtual int SelectInRect(RECT rect, bool add);
    // Selects the front OBJ under the point (with its group unless Shift is held); returns
    // the selected count, 0 when nothing was hit.
    virtual int SelectAtPoint(int x, int y, bool add);
    // One new tracker per selected OBJ.
    virtual void RebuildTrackers();
    // The lowest index whose displayed box holds the point, else -1.
    virtual int HitTest(int x, int y);
    // Moves the selected OBJs to the front (index 0 up), keeping their order.
    virtual void BringSelectedToFront();
    // Removes every selected OBJ and all trackers.
    virtual void DeleteSelected();
    // Mirrors positions in the box of the OBJs that flip (the selected ones, or with all
    // every one) and toggles the flip (axis 1 horizontal, 2 vertical); duplicate flips
    // copies instead (skipped when the set is full).
    virtual void FlipInBox(int axis, bool duplicate, bool all);
    // Mirrors about the cell origin (axis 1 vertical, 2 horizontal); duplicate as above.
    virtual void FlipAboutOrigin(int axis, bool duplicate, bool all);
    // Kind 0 sets the shape, 1 the size, 2 the list index; 0 when nothing is selected.
    virtual int SetSelectedSize(int kind, int value);
    // Gives the selected OBJs the first free group number (or group 0 when group is false).
    virtual void GroupSelected(bool group);
    // Field changes on the selected (or all) OBJs.
    virtual void SetMosaic(bool on, bool all);
    // Mode 0 normal, 1 translucent, 2 window.
    virtual void SetObjMode(int mode, bool all);
    virtual void SetDoubleSize(bool on, bool all);
    // A non-zero index turns affine on with that index; 0 turns affine off.
    virtual void SetAffineIndex(int index);
    virtual void SetAffine(bool on, bool all);
    virtual void SetPalette(int palette, bool all);
    virtual void SetPriority(int priority, bool all);
    // Moves by (dx, dy); refused (false) when an affected OBJ would leave the range.
    virtual bool MoveObjs(int dx, int dy, bool all);
    // Covers a character region with new selected OBJs; 1 when at least one was made, 0
    // when the set is full or the region's character image is not open.
    virtual int AddObjsFromRegion(const ObjRegion& region, int x, int y, bool snap, bool insertAtFront,
                                  const ObjRegionOptions& options);
    // Width and height in tiles of an 8 x 8 coverage mask (mask[r][c]); always a valid size.
    virtual SIZE FitObjSize(const BYTE mask[8][8]);
    // Queries for menu states: over the selected OBJs, or all OBJs where all is given.
    virtual bool AnySelectedGrouped();
    // The smallest group number >= start that no OBJ uses.
    virtual int FirstFreeGroup(int start);
    // True when a selected OBJ's larger size exponent equals the value.
    virtual bool AnySelectedWithSideClass(int value);
    virtual bool AnySelectedWithSizeCode(int code);
    // Shape 0 square, 1 wide, 2 tall.
    virtual bool AnySelectedWithShape(int shape);
    virtual bool AnyMosaic(int flag, bool all);
    virtual bool AnyObjMode(int mode, bool all);
    virtual bool AnyDoubleSize(int flag, bool all);
    virtual bool AnySelectedWithAffineIndex(int index);
    virtual bool AnyAffine(int flag, bool all);
    virtual bool AnyPalette(int palette, bool all);
    virtual bool AnyPriority(int priority, bool all);
    // Number of selected OBJs (= trackers), and one tracker (throws std::out_of_range).
    int GetSelectedCount() const { return static_cast<int>(m_trackers.size()); }
    const CMoveTracker& GetTracker(int i) const { return *m_trackers.at(static_cast<size_t>(i)); }

    // --- Characters, palettes, affine sets, word forms (ObjSet.cpp) ---
    // True when an OBJ shows one of the character numbers; false without the image.
    virtual bool UsesCharacters(const int* numbers, int count);
    // Steps rotation (0), scale x (1) or scale y (2) of a set below 32; no floor or ceiling.
    virtual void IncrementAffineValue(int which, int set);
    virtual void DecrementAffineValue(int which, int set);
    // Reads count (at most 32) sets of three signed 16-bit words.
    virtual void SetAffineFromWords(const WORD* words, int count);
    // Reads a word block [count][count x 3 words] of size bytes; false (set unchanged)
    // when the block is shorter than its count says or the records are too few.
    virtual bool SetFromAttributeWords(const BYTE* block, size_t size);
    // 32 sets of (rotation, scale x, scale y) as 16-bit words; count receives 32.
    virtual std::vector<WORD> GetAffineWords(int& count);
    // [count][count x 3 attribute words]; repack gives the characters new names one after
    // another.
    virtual std::vector<BYTE> GetAttributeWords(bool repack);
    // Reads [u32 count][count x 20 bytes]; returns the count, -1 for a short block or a
    // count above 128 (set unchanged).
    virtual int SetFromExpandedRecords(const BYTE* block, size_t size);
    // One entry of the name list shared by the cells of one file.
    struct SharedName {
        DWORD given;
        ObjRecord record;
    };
    // [u32 count][count x 20 bytes]; with repack names count in units of 2^boundary tiles,
    // shared across cells through the list when one is given.
    virtual std::vector<BYTE> GetExpandedRecords(bool repack, std::vector<SharedName>* shared, int boundary);
    // table: [u32 header][16 x i32 new palette by old]; true when an OBJ changed.
    virtual bool RemapPalettes(const int* table);
    // Pairs {old, new} closed by an old value of -1 (at most 65536 pairs).
    virtual void RenumberCharactersByPairs(const int* pairs);
    // Sets the colour tag: -1 the custom colour, 0 the system colour, 1..7 the table.
    virtual void SetColour(int index, COLORREF custom);
    // One affine value; throws CInvalidArgException for a bad set or kind.
    int GetAffineValue(int which, int set) const;

    // --- Clipboard (ObjSetClipboard.cpp) ---
    // OBJ block of the selected OBJs relative to (x, y), or to the selection box when x is
    // ObjSelectionBoxReference.
    virtual std::vector<BYTE> BuildSelectionBlock(int x, int y);
    // OBJ block of every OBJ at its own position.
    virtual std::vector<BYTE> BuildSetBlock();
    // The 388-byte block of the 32 affine sets.
    virtual std::vector<BYTE> BuildAffineBlock();
    // The 28-byte selection rectangle; empty when nothing is selected.
    std::vector<BYTE> BuildSelectionRect(int x, int y, bool relative);
    // Each puts its block on the data source: 1, or 0 without a source or a block.
    virtual int PutSelectionBlock(CCadDataSource* source, int x, int y);
    virtual int PutSetBlock(CCadDataSource* source);
    virtual int PutAffineBlock(CCadDataSource* source);
    virtual int PutSelectionRect(CCadDataSource* source, int x, int y, bool relative);
    // A DIB of the selected OBJs; 0 without the character image or a source.
    virtual int PutSelectionImage(CCadDataSource* source);
    // Picture (when asked), OBJ block and affine block; 1 only when every one was put.
    virtual int CopySelection(CCadDataSource* source, int x, int y, bool withImage);
    // OBJ block of the whole cell and the affine block.
    virtual int CopyAll(CCadDataSource* source);
    // Inserts (or, with moveSelected, moves the selected OBJs to) the records of an OBJ
    // block of size bytes; affine may be null. A block shorter than its count says is
    // refused with 0. position is updated as the placement was corrected.
    virtual int PasteObjs(const BYTE* block, size_t size, const BYTE* affine, size_t affineSize,
                          POINT& position, bool moveSelected, bool snap, bool insertAtFront, bool plainAppend,
                          bool countSizes);

protected:
    // True while Shift is held (selection of single OBJs of a group).
    virtual bool IsShiftHeld() const;
    // Indices the all flag or the selection addresses.
    std::vector<int> Affected(bool all) const;
    // Mirrors (or copies and mirrors) the targets across a line; the flips share it.
    enum MirrorDirection { mirrorNone, mirrorHorizontal, mirrorVertical };
    void MirrorObjs(const std::vector<int>& targets, MirrorDirection direction, int mirrorSum,
                    bool duplicate);
    void DropCachedImages();
    void ApplyTransforms(RECT& box) const;
    // Stores t in slot; the transformed image is dropped when a value (not the flags) changed.
    void StoreTransform(DrawTransform& slot, const DrawTransform& t);
    // Pixels (index, palette) of one OBJ, flipped or rotated as it is drawn.
    struct ObjPixels;
    bool BuildObjPixels(const ObjRecord& record, CChrImage& characters, bool useTransforms, ObjPixels& out,
                        RECT& box) const;
    // RenderObjs into a target whose top left pixel is the cell point origin.
    int RenderObjsAt(CDibImage& target, POINT origin, int priorityMask, bool selectedOnly,
                     bool useTransforms);
    // Takes the key colour of the cached images from the linked palette; false without it.
    bool TakeKeyColour();
    // A new image of the area filled with the key colour (nullptr when it cannot be made).
    std::unique_ptr<CDibImage> NewKeyedImage(const RECT& area) const;
    // Builds the transformed cached image unless the one there covers the part of the
    // transformed bounds within needed and the canvas (cell coordinates); 1 when ready.
    int BuildTransformedImage(int priorityMask, bool selectedOnly, const RECT& needed);
    // One outline with the pen the caller selected (the outline pen of ObjSetDraw.cpp).
    void DrawBox(HDC dc, RECT box, int zoom, int sx, int sy) const;
    int PutBlock(CCadDataSource* source, const char* format, const std::vector<BYTE>& block);

    int m_rotation[AffineSetCount];
    int m_scaleX[AffineSetCount];
    int m_scaleY[AffineSetCount];
    std::unique_ptr<CDibImage> m_cached;
    std::unique_ptr<CDibImage> m_cachedTransformed;
    RECT m_cachedTransformedArea = {0, 0, 0, 0};
    std::vector<std::unique_ptr<CMoveTracker>> m_trackers;
    std::unique_ptr<CMoveTracker> m_boundsTracker;
    int m_cacheKey = 0;
    int m_keyColour = 0x10000;
    DrawTransform m_transform1;
    DrawTransform m_transform2;
};
