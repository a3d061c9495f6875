// CPreviewFileItem: one file a preview setup refers to (a palette, character, screen, cell
// or multi-cell file): its full path, the bytes its data takes on the target, and in State
// its kind (bits 0-2) and whether its document is open (bit 3 set: not open). On disk the
// name is stored relative to the preview file.
#pragma once

#include "preview/PreviewDocuments.h"
#include "preview/PreviewItem.h"

class CDocument;

class CPreviewFileItem : public CPreviewItem
{
public:
    // State bits.
    enum : DWORD { StateKindMask = 0x7, StateNotOpen = 0x8 };

    // An item of prefix "File_" after Reset, of no kind.
    CPreviewFileItem();
    // The file role's prefix ("ScreenFile_"...) and kind (PreviewFileKind), after Reset.
    CPreviewFileItem(const char* prefix, int kind);

    // FileName " ", DataSize 0, State "not open" with the item's kind.
    void Reset() override;
    // "State", "FileName" (relative to the preview file, or full for a version 1 file) and
    // "DataSize".
    int Write(CPropertyList* list, const char* parentKey) const override;
    // The same entries; the name is turned into a full path (beside the preview file first,
    // for a version 1 file by the linked-file search alone). An empty name reads as " ".
    int Read(const CPropertyList* list, const char* parentKey) override;

    // The open document of FileName by the kind; nullptr when none.
    CDocument* FindDocument() const;
    // Sets State bit 3 when the document is not open; true when it is open.
    bool RefreshOpenState();
    // True when FileName is anything other than the unset name " ".
    bool IsNamed() const { return !IsUnsetFileName(m_fileName); }
    // True when FileName is a file of the item's kind by its extension (the extensions of
    // every generation of that kind). A file of another kind (a scene, a preview setup, a
    // file of no known kind) is no file the item can refer to, nor an item of no kind.
    bool NamesFileOfItsKind() const;
    // The kind of file: the role's kind, else State bits 0-2.
    int GetKind() const { return m_kind != PreviewFileNone ? m_kind : (int)(m_state & StateKindMask); }

    CString m_fileName = " ";  // full path, " " when unset
    int m_dataSize = 0;        // bytes on the target

private:
    int m_kind = PreviewFileNone;
};
