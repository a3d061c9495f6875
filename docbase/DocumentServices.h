// What the application asks of the editors' documents and windows, declared here because
// they live in libraries above the application shell: the links and the follow-up
// operations of a document that uses other files (ILinkedFileUser), the imports of files
// of other formats into a new document (IDocumentImporter), and the windows that want to
// hear when files open, close or move (IDocumentNoticeListener). A document implements
// the interfaces next to its document base; the application finds them by a cross cast.
#pragma once

#include "platform/Document.h"
#include "platform/String.h"

#include <windows.h>

#include <vector>

class ILinkedFileUser
{
public:
    virtual ~ILinkedFileUser() = default;
    // The full path of the palette file the document uses; empty when none.
    virtual CString GetLinkedPalettePath() const { return CString(); }
    // The full path of the character file the document uses; empty when none.
    virtual CString GetLinkedCharacterPath() const { return CString(); }
    // The full path of the cell file the document uses (multi-cell); empty when none.
    virtual CString GetLinkedCellPath() const { return CString(); }
    // Re-renders the document from the files it uses and redraws its views.
    virtual void RefreshFromLinks() {}
    // Applies an index remap notice of the character file it uses: pairs of
    // (new << 16 | old), 0xFFFF as new marking a deleted character.
    virtual void ApplyCharacterRenumbering(const DWORD* pairs, int count) { (void)pairs, (void)count; }
    // Replaces character numbers with the three numbers of the character document.
    virtual void ReplaceCharacterNumbers(int a, int b, int c) { (void)a, (void)b, (void)c; }
    // Reorders its palette numbers by the table of the palette that was rearranged.
    virtual void ReorderPalettes(const std::vector<int>& table) { (void)table; }
    // Maps its colour numbers through the table (character documents).
    virtual void RemapColors(const std::vector<int>& table) { (void)table; }
    // Applies a bit change: colour numbers through the table, then the new colours.
    virtual void ApplyBitChange(const std::vector<int>& table, const std::vector<DWORD>& palette)
    {
        (void)table, (void)palette;
    }
    // True while a floating selection waits to be written back.
    virtual bool HasFloatingSelection() const { return false; }
    // Writes the floating selection back with an undo step.
    virtual void EndFloatingSelection() {}
    // Links the document to the palette file at path (character documents).
    virtual void LinkPalette(const char* path) { (void)path; }
    // Rotates the floating selection again by the angle in degrees.
    virtual void RotateSelection(int angle) { (void)angle; }
    // True when the document's data follow the order of its character file's characters
    // (a cell file in one-dimensional mapping), so that it is outdated once that file
    // changes after it.
    virtual bool DependsOnLinkedCharacters() const { return false; }
    // Marks the document modified because a file it uses changed after it.
    virtual void MarkModifiedByLink() {}
};

class IDocumentImporter
{
public:
    virtual ~IDocumentImporter() = default;
    // Reads a previous-generation file (or a screen ".map") into this new, empty document.
    // False, after the importer's own message, when it could not.
    virtual bool ImportPreviousGeneration(const char* path) = 0;
    // Imports a BMP image into this new character document, keeping the image's palette
    // when asked. False after the importer's own message.
    virtual bool ImportBmp(const char* path, bool keepPalette)
    {
        (void)path, (void)keepPalette;
        return false;
    }
    // Imports a picture an image plug-in reads into this new character document. False
    // after the importer's own message.
    virtual bool ImportWithPlugin(const char* path)
    {
        (void)path;
        return false;
    }
    // Imports count BMP files into this new character document as one image. False after
    // the importer's own message.
    virtual bool ImportBmpList(const CString* paths, int count)
    {
        (void)paths, (void)count;
        return false;
    }
};

class IDocumentNoticeListener
{
public:
    virtual ~IDocumentNoticeListener() = default;
    // A file was opened (outside a batch open).
    virtual void OnDocumentOpened(const char* path) { (void)path; }
    // A file was closed.
    virtual void OnDocumentClosed(const char* path) { (void)path; }
    // A file was closed within a batch (a scene closing or opening its documents), which
    // the other listeners do not hear of.
    virtual void OnDocumentClosedInBatch(const char* path) { (void)path; }
    // A document moved from oldPath to newPath.
    virtual void OnDocumentRenamed(const char* oldPath, const char* newPath) { (void)oldPath, (void)newPath; }
    // A scene was opened or closed: links and lists must be looked up again.
    virtual void OnSceneChanged() {}
};

// The linked-file side of a document, or nullptr when it has none.
inline ILinkedFileUser* GetLinkedFileUser(CDocument* doc) { return dynamic_cast<ILinkedFileUser*>(doc); }
