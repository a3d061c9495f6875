// CPreviewRunRecord: the flat description of one preview run: the files and placement of the
// four BG layers and of the OBJ layers with their animation entries, and the value of every
// display register the run writes. The setup model fills it right before a run; it is also
// the in-memory form of the oldest preview files (version 0), whose keys it reads.
#pragma once

#include "framework/PropertyList.h"
#include "platform/String.h"

#include <windows.h>

#include <memory>
#include <vector>

class CDocument;

// A file of the run: its path and the open document found for it (not owned; valid only
// from FindOpenDocuments to the end of the run).
struct CPreviewRunFile {
    CString path;
    CDocument* document = nullptr;
    // Empties the path and forgets the document.
    void Clear()
    {
        path.Empty();
        document = nullptr;
    }
};

// One animation shown in an OBJ layer.
struct PreviewRunAnimationEntry {
    int shown = 0;
    int animationNumber = 0;
    int x = 0;
    int y = 0;
    CString text;
    int multiCell = 0;
};

// An OBJ layer; further layers are chained from the first and owned by their predecessor.
class CPreviewRunObjLayer
{
public:
    // Every field 0 or empty, no entries, no next layer.
    void Clear();

    int shown = 0;
    CPreviewRunFile characterFile;
    CPreviewRunFile cellFile;
    CPreviewRunFile multiCellFile;
    CPreviewRunFile paletteFile;
    int usesExtendedPalette = 0;
    std::vector<PreviewRunAnimationEntry> entries;
    int priority = 0;
    std::unique_ptr<CPreviewRunObjLayer> next;
};

// The four BG layers, indexed by BG number.
struct CPreviewRunBgSet {
    // Flags, numbers, sizes, positions and texts 0 or empty, file references emptied.
    void Clear();

    int enabled = 0;
    int shown[4] = {};
    CPreviewRunFile characterFile[4];
    CPreviewRunFile screenFile[4];
    CPreviewRunFile extPaletteFile[4];
    CPreviewRunFile normalPaletteFile;
    int usesExtendedPalette[4] = {};
    int bgNumber[4] = {};
    int extPaletteSlot[4] = {};
    int characterDataSize[4] = {};
    int screenDataSize[4] = {};
    int priority[4] = {};
    POINT scroll[4] = {};
    double referenceX[4] = {};
    double referenceY[4] = {};
    POINT start[4] = {};
    CString text[4];
};

class CPreviewRunRecord
{
public:
    // The layer kinds GetLayerKind answers.
    enum { LayerText = 0, LayerAffine = 1, LayerExtendedAffine = 2 };
    // The most OBJ layers a version-0 file may announce.
    enum { MaxVersion0ObjLayers = 16 };

    // An empty record: one cleared OBJ layer.
    CPreviewRunRecord();
    ~CPreviewRunRecord();
    CPreviewRunRecord(const CPreviewRunRecord&) = delete;
    CPreviewRunRecord& operator=(const CPreviewRunRecord&) = delete;

    // Clears the BG set, the first OBJ layer (its entries removed, the following layers
    // deleted) and every register value; the comment stays.
    void Clear();
    // Makes this record a copy of other: its files by path (no document found yet: a copy
    // outlives the documents, which FindOpenDocuments looks up again), its layers with their
    // entries, its register values and its comment.
    void CopyFrom(const CPreviewRunRecord& other);
    // A cleared OBJ layer made the next of layer (replacing its link); returns it.
    static CPreviewRunObjLayer* AppendObjLayer(CPreviewRunObjLayer& layer);
    // Sets every file reference's document by the extension of its path: ".?cg" character,
    // ".?sc" screen, ".?ob" and ".?ce" cell, ".?mc" multi-cell, ".?cl" palette, "?" being
    // 'z' or 'v'; none for any other extension or when no such document is open.
    void FindOpenDocuments();
    // The kind of BG layer i (LayerText, LayerAffine, LayerExtendedAffine) from its open
    // screen and character documents; false for i outside 0-3, no screen path or a screen
    // that is not open.
    bool GetLayerKind(int i, int& kind) const;
    // The character video memory of BG layer i: 0x4000 affine, 0x10000 extended affine; a
    // text layer 0x10000 at 256 colours, 0x8000 at 16, 0 without an open character file;
    // 0 when the kind cannot be told.
    int GetCharacterCapacity(int i) const;
    // Reads the version-0 keys under prefix; true only when every key is present and
    // parses. A count out of range stops the read and marks the record damaged.
    bool ReadVersion0(const CPropertyList& list, const char* prefix);
    // True when the last ReadVersion0 met a count out of range.
    bool IsDamaged() const { return m_damaged; }
    // Replaces an in-house generic extension (".v..") by the native one (".z..") when that
    // file exists; true when the path changed.
    static bool MigrateGenericName(CPreviewRunFile& file);
    // Replaces the layer's older cell-file extension ".zob" by ".zce" when that file exists;
    // true when the path changed.
    static bool MigrateObjectFileName(CPreviewRunObjLayer& layer);
    // The migrations the preview document applies to a record read from a file: the generic
    // names of every BG and OBJ file but the multi-cell file, then the cell-file names.
    void MigrateFileNames();

    CPreviewRunObjLayer m_objLayers;
    CPreviewRunBgSet m_bg;
    DWORD m_displayControl = 0;
    WORD m_bgControl[4] = {};
    WORD m_affine[8] = {};  // BG2 A, BG3 A, BG2 C, BG3 C, BG2 B, BG3 B, BG2 D, BG3 D
    DWORD m_bankControl[3] = {};
    WORD m_insideWindow = 0;
    WORD m_outsideWindow = 0;
    WORD m_windowHorizontal[2] = {};
    WORD m_windowVertical[2] = {};
    WORD m_colorEffect = 0;
    WORD m_alphaBlending = 0;
    WORD m_brightness = 0;
    WORD m_mosaicSize = 0;
    WORD m_masterBrightness = 0;
    CString m_comment;

private:
    void ClearRegisters();
    bool m_damaged = false;
};
