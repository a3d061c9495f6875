// Document kinds and the file-name rules around them, free of windows so that they can be
// tested alone: the kind of a file by its extension, the templates' resource ids, the
// in-house extensions that are re-saved under a native one, how the document manager
// opens each extension, the search for a project's "workset.ini", the numbering of the
// template icons, the related-file set and the pending reference.
#pragma once

#include "platform/String.h"
#include "res/ToolIds.h"

#include <windows.h>

#include <vector>

// The seven kinds of document, in the order of their templates at start-up.
enum DocKind {
    kindNone = -1,
    kindPalette = 0,
    kindCharacter,
    kindScreen,
    kindCell,
    kindMultiCell,
    kindPreview,
    kindScene,
    kindCount
};

// The resource id of the template of a kind (129, 130, 131, 151, 295, 181, 292); 0 for kindNone.
UINT GetTemplateIdOfKind(DocKind kind);
// The kind whose template has this resource id; kindNone for any other id.
DocKind GetKindOfTemplateId(UINT id);
// The native extension of a kind (".zcl", ".zcg", ".zsc", ".zce", ".zmc", ".zpv", ".zsn").
const char* GetNativeExtensionOfKind(DocKind kind);
// The kind whose native extension equals ext (case ignored, with its dot); kindNone otherwise.
DocKind GetKindOfNativeExtension(const char* ext);

// The text from the last '.' of path (with the dot); empty when path has no '.'.
CString GetExtensionOfPath(const char* path);
// The kind of a file by its extension, case ignored: native, in-house and previous-
// generation extensions of palette, character, screen and cell, ".zmc", ".zpv", ".zsn".
// kindNone for a path without '.' and for any other extension.
DocKind GetKindForPath(const char* path);

// The native extension an in-house file is re-saved under (".vcl" -> ".zcl", ".vcg" ->
// ".zcg", ".vsc" -> ".zsc", ".vob" and ".zob" -> ".zce"); nullptr for any other extension.
const char* GetNativeExtensionForInHouse(const char* ext);

// How the document manager opens a file of an extension.
enum OpenAction {
    openUnknown,     // no template: maybe an image plug-in
    openScene,       // the scene rules
    openOrActivate,  // open, or activate the document open already
    importPrevious,  // a previous-generation file imported into a new document
    importBmp,       // a BMP image imported into a new character document
    importPlugin     // a picture an image plug-in reads, imported into a new character document
};
struct OpenRule {
    OpenAction action;  // how
    DocKind kind;       // into which template (kindCharacter for openUnknown)
    bool resave;        // re-saved under the native extension after opening
};
// The rule of the decision table for the extension (with its dot, case ignored).
OpenRule GetOpenRule(const char* ext);

// The search for a project's settings file "workset.ini": starting with folder, each
// folder is tried and then its parent, at most maxFolders folders. Returns true with
// found set to the folder (as tried, without trailing backslash) that holds the file;
// false with found empty when none does.
bool FindWorksetFolder(const char* folder, CString& found, int maxFolders = 100);
// The project folder proposed for a file: the folder holding "workset.ini" found from the
// file's folder upwards, else the file's own folder.
CString ProposeProjectFolder(const char* filePath);

// The numbering of the icons of the registered resource ids: each entry is
// (id << 16) | icon index, the index being the id's position among all ids registered
// so far in ascending order.
class CTemplateIconList
{
public:
    // Registers an id: larger ids move up by one, the new one takes the next position.
    void Register(UINT id);
    // The icon index of the n-th registered id (registration order); -1 beyond the list.
    int GetIconIndexAt(int n) const;
    // The icon index of an id; -1 when it was not registered.
    int GetIconIndexOf(UINT id) const;
    // The entries as stored.
    const std::vector<DWORD>& GetEntries() const { return m_entries; }

private:
    std::vector<DWORD> m_entries;
};

// The related-file set of the project window: an ordered list of paths, the first the
// file it was made for, and a generation number that rises before each use and skips 0.
class CRelatedFileSet
{
public:
    // Empties the list.
    void Clear() { m_paths.clear(); }
    // Appends a path (empty ones too, as the callers give them).
    void Add(const char* path) { m_paths.push_back(path); }
    // True when a path equal to path (case ignored, '/' and '\' equal) is in the list.
    bool Contains(const char* path) const;
    // True with first set when the list is not empty and its first entry is not; else
    // false with first empty.
    bool GetFirst(CString& first) const;
    // True when path equals the first entry (as Contains compares).
    bool IsFirst(const char* path) const;
    // Replaces every entry equal to oldPath by newPath; returns how many.
    int Rename(const char* oldPath, const char* newPath);
    // Raises the generation number (after the largest value it becomes 1) and returns it.
    UINT NextGeneration();
    // The current generation number.
    UINT GetGeneration() const { return m_generation; }
    // Sets the generation number (for tests of the wrap).
    void SetGeneration(UINT generation) { m_generation = generation; }
    // The paths in order.
    const std::vector<CString>& GetPaths() const { return m_paths; }

private:
    std::vector<CString> m_paths;
    UINT m_generation = 0;
};

// The tool an editor of kind really uses for the current tool (a tool command id,
// ID_TOOL_ZOOM to ID_TOOL_PATTERN_FILL): tools it does not offer become Select; kinds
// without tools give 0. floatingSelection: the character or screen document has a floating
// selection. The application and the editors' own views all map through here.
int MapEffectiveTool(int tool, DocKind kind, bool floatingSelection);
