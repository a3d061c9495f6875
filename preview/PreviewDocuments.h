// IPreviewDocuments: what the preview setup model reads of the other open documents and of
// the application's file-name rules. The model never touches another document's class: it
// asks this interface for the facts it needs by path (the colours of a palette, the colour
// mode and size of a character bitmap, a screen's size and links, a cell or multi-cell file's
// animations) and for the linked-file resolution. The program's answer goes through the
// application's document lookups (CPreviewAppDocuments); tests install their own.
#pragma once

#include "platform/String.h"

#include <windows.h>

#include <vector>

class CDocument;

// The kinds of file a preview refers to, as the file items' State bits 0-2 give them.
enum PreviewFileKind {
    PreviewFileNone = 0,
    PreviewFilePalette = 1,
    PreviewFileCharacter = 2,
    PreviewFileScreen = 3,
    PreviewFileCell = 4,
    PreviewFileMultiCell = 5
};

// An open palette document.
struct CPreviewPaletteFacts {
    CString path;
    int width = 0;         // columns
    int height = 0;        // rows
    int paletteType = -1;  // 2 extended (256 x 16), 1 or 0 standard, -1 other
};

// An open character document.
struct CPreviewCharacterFacts {
    CString path;
    int colorMode = 0;    // 6, 7 or 8
    int widthDots = 0;    // bitmap width in dots
    int heightDots = 0;   // bitmap height in dots
    CString palettePath;  // the linked palette file; empty when none
};

// An open screen document.
struct CPreviewScreenFacts {
    CString path;
    bool affine = false;
    int widthCells = 0;
    int heightCells = 0;
    CString comment;
    CString characterPath;  // the linked character file; empty when none
};

// The animations of an open cell or multi-cell document.
struct CPreviewAnimationFacts {
    std::vector<CString> labels;
    std::vector<CString> comments;
    int current = -1;  // the current animation; -1 when none
    // The number of animations.
    int GetCount() const { return (int)labels.size(); }
    // The index of the first animation labelled exactly name (case-sensitive); -1 for none
    // or an empty name.
    int FindLabel(const char* name) const;
};

// An open cell document.
struct CPreviewCellFacts {
    CString path;
    bool twoDimensional = true;  // character mapping
    int mappingIndex = 0;        // one-dimensional boundary index 0-3 (32, 64, 128, 256 KB)
    bool fileUnits = false;      // characters transferred in file units
    CString characterPath;       // the linked character file; empty when none
    int characterBytes = 0;      // the character data the cells send (in 1D mapping the used characters)
    CPreviewAnimationFacts animations;
};

// An open multi-cell document.
struct CPreviewMultiCellFacts {
    CString path;
    CString cellPath;  // the linked cell file; empty when none
    CPreviewAnimationFacts animations;
};

class IPreviewDocuments
{
public:
    virtual ~IPreviewDocuments();

    // The open document of the kind whose path is path; nullptr for another kind, an unset
    // name or no such document.
    virtual CDocument* FindDocument(int kind, const char* path) = 0;
    // Each fills the facts of the open document of path; false (facts untouched) when no
    // such document is open.
    virtual bool GetPalette(const char* path, CPreviewPaletteFacts& facts) = 0;
    virtual bool GetCharacter(const char* path, CPreviewCharacterFacts& facts) = 0;
    virtual bool GetScreen(const char* path, CPreviewScreenFacts& facts) = 0;
    virtual bool GetCell(const char* path, CPreviewCellFacts& facts) = 0;
    virtual bool GetMultiCell(const char* path, CPreviewMultiCellFacts& facts) = 0;
    // The full path of a stored file name: an absolute name as it is; a relative one beside
    // baseFile first when a base file is given, else by the application's linked-file
    // search. Never empty for a non-empty name.
    virtual CString ResolveFileName(const char* name, const char* baseFile) = 0;
    // path written relative to the folder of baseFile ("..\" per level up; unchanged on
    // another root).
    virtual CString MakeRelativeName(const char* path, const char* baseFile);
};

// The installed documents (the program's application lookups when none was installed).
IPreviewDocuments& GetPreviewDocuments();
// Installs documents (nullptr: the application lookups again); returns the previous one
// installed, nullptr when none was.
IPreviewDocuments* SetPreviewDocuments(IPreviewDocuments* documents);
