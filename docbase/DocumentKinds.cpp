// Document kinds, extension tables, the project-file search, the template icon numbering
// and the related-file set.
#include "docbase/DocumentKinds.h"

#include "graphics/PathFunctions.h"
#include "res/DocManagerIds.h"

#include <algorithm>
#include <initializer_list>

namespace {

struct KindInfo {
    UINT id;
    const char* ext;
};
// GetTemplateIdOfKind and GetNativeExtensionOfKind index this table with the DocKind value, and
// the reverse searches cast the row number back to DocKind. The rows must therefore stay in the
// order of the enum: kindCell is 3, so row 3 holds ".zce".
const KindInfo kKinds[kindCount] = {
    {IDR_PALETTE_DOC, ".zcl"}, {IDR_CHARACTER_DOC, ".zcg"}, {IDR_SCREEN_DOC, ".zsc"},
    {IDR_CELL_DOC, ".zce"},    {IDR_MULTICELL_DOC, ".zmc"}, {IDR_PREVIEW_DOC, ".zpv"},
    {IDR_SCENE_DOC, ".zsn"},
};

struct ExtKind {
    const char* ext;
    DocKind kind;
};
// Every extension that names a kind of document, native or not.
const ExtKind kExtKinds[] = {
    {".zcl", kindPalette},   {".vcl", kindPalette},   {".kcl", kindPalette}, {".zcg", kindCharacter},
    {".vcg", kindCharacter}, {".kcg", kindCharacter}, {".zsc", kindScreen},  {".vsc", kindScreen},
    {".ksc", kindScreen},    {".zce", kindCell},      {".vob", kindCell},    {".kob", kindCell},
    {".zob", kindCell},      {".zmc", kindMultiCell}, {".zpv", kindPreview}, {".zsn", kindScene},
};

struct InHouse {
    const char* ext;
    const char* native;
};
// The same five extensions carry resave = true in kRules. An extension added to one table belongs
// in the other too.
const InHouse kInHouse[] = {
    {".vcl", ".zcl"}, {".vcg", ".zcg"}, {".vsc", ".zsc"}, {".vob", ".zce"}, {".zob", ".zce"},
};

struct ExtRule {
    const char* ext;
    OpenRule rule;
};
// ".map" and ".bmp" have a rule here but no row in kExtKinds, so GetOpenRule finds an import for
// them while GetKindForPath gives kindNone.
const ExtRule kRules[] = {
    {".zsn", {openScene, kindScene, false}},          {".zpv", {openOrActivate, kindPreview, false}},
    {".zcg", {openOrActivate, kindCharacter, false}}, {".vcg", {openOrActivate, kindCharacter, true}},
    {".zcl", {openOrActivate, kindPalette, false}},   {".vcl", {openOrActivate, kindPalette, true}},
    {".zsc", {openOrActivate, kindScreen, false}},    {".vsc", {openOrActivate, kindScreen, true}},
    {".zce", {openOrActivate, kindCell, false}},      {".zob", {openOrActivate, kindCell, true}},
    {".vob", {openOrActivate, kindCell, true}},       {".zmc", {openOrActivate, kindMultiCell, false}},
    {".kcg", {importPrevious, kindCharacter, false}}, {".kcl", {importPrevious, kindPalette, false}},
    {".ksc", {importPrevious, kindScreen, false}},    {".map", {importPrevious, kindScreen, false}},
    {".kob", {importPrevious, kindCell, false}},      {".bmp", {importBmp, kindCharacter, false}},
};

// The byte index of the last '\' of text, walking double-byte characters whole; -1 when none.
int LastBackslash(const CString& text)
{
    int last = -1;
    for (int i = 0; i < text.GetLength(); ++i) {
        // The second byte of a double-byte character can have the value of '\' (0x83 0x5C in code
        // page 932), so the pair is skipped whole. A lead byte at the very end has no partner and
        // is compared like a single character.
        if (IsMultiByteLead((BYTE)text.GetAt(i)) && i + 1 < text.GetLength()) {
            ++i;
            continue;
        }
        if (text.GetAt(i) == '\\')
            last = i;
    }
    return last;
}

}  // namespace

// The range test keeps kindNone (-1) and kindCount from indexing outside the table.
UINT GetTemplateIdOfKind(DocKind kind) { return kind >= 0 && kind < kindCount ? kKinds[kind].id : 0; }

DocKind GetKindOfTemplateId(UINT id)
{
    for (int k = 0; k < kindCount; ++k) {
        if (kKinds[k].id == id)
            return (DocKind)k;
    }
    return kindNone;
}

const char* GetNativeExtensionOfKind(DocKind kind)
{
    return kind >= 0 && kind < kindCount ? kKinds[kind].ext : "";
}

DocKind GetKindOfNativeExtension(const char* ext)
{
    if (ext == nullptr)
        return kindNone;
    for (int k = 0; k < kindCount; ++k) {
        if (CString(kKinds[k].ext).CompareNoCase(ext) == 0)
            return (DocKind)k;
    }
    return kindNone;
}

CString GetExtensionOfPath(const char* path)
{
    const CString text(path != nullptr ? path : "");
    // The last '.' of the whole path counts, even one in a folder name: "C:\a.b\file" gives
    // ".b\file", which matches no row of the extension tables.
    const int dot = text.ReverseFind('.');
    return dot < 0 ? CString() : text.Mid(dot);
}

DocKind GetKindForPath(const char* path)
{
    const CString ext = GetExtensionOfPath(path);
    if (ext.IsEmpty())
        return kindNone;
    for (const ExtKind& entry : kExtKinds) {
        if (ext.CompareNoCase(entry.ext) == 0)
            return entry.kind;
    }
    return kindNone;
}

const char* GetNativeExtensionForInHouse(const char* ext)
{
    if (ext == nullptr)
        return nullptr;
    for (const InHouse& entry : kInHouse) {
        if (CString(entry.ext).CompareNoCase(ext) == 0)
            return entry.native;
    }
    return nullptr;
}

OpenRule GetOpenRule(const char* ext)
{
    if (ext != nullptr) {
        for (const ExtRule& entry : kRules) {
            if (CString(entry.ext).CompareNoCase(ext) == 0)
                return entry.rule;
        }
    }
    return {openUnknown, kindCharacter, false};
}

bool FindWorksetFolder(const char* folder, CString& found, int maxFolders)
{
    // found is emptied before folder is read, so folder must not point into found's own text.
    found.Empty();
    CString current(folder != nullptr ? folder : "");
    // For "C:\work\art" the folders tried are "C:\work\art", "C:\work" and "C:". The last has no
    // backslash left, which ends the search before maxFolders does.
    for (int tried = 0; tried < maxFolders && !current.IsEmpty(); ++tried) {
        CString candidate = current;
        if (LastBackslash(candidate) != candidate.GetLength() - 1)
            candidate += '\\';
        candidate += "workset.ini";
        const DWORD attributes = GetFileAttributesA(candidate);
        // A folder that happens to be named "workset.ini" does not count as the settings file.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            found = current;
            return true;
        }
        // Up one folder: drop a trailing backslash, then everything from the last one.
        const int last = LastBackslash(current);
        // Without this step "C:\work\" would be cut to "C:\work", the same folder again, and spend
        // one of the maxFolders tries on it.
        if (last >= 0 && last == current.GetLength() - 1)
            current = current.Left(last);
        const int parent = LastBackslash(current);
        if (parent < 0)
            break;
        current = current.Left(parent);
    }
    return false;
}

CString ProposeProjectFolder(const char* filePath)
{
    CString folder(filePath != nullptr ? filePath : "");
    // LastBackslash sees only '\', so '/' separators are converted before the file name is cut
    // off.
    folder.Replace('/', '\\');
    const int last = LastBackslash(folder);
    // A bare file name has no folder: folder becomes empty, the search tries nothing and the
    // result is empty.
    folder = last >= 0 ? folder.Left(last) : CString();
    CString found;
    if (FindWorksetFolder(folder, found))
        return found;
    return folder;
}

// Entries stay in registration order; only their indexes change. After 129, 151 and 295 have
// indexes 0, 1 and 2, registering 181 moves 295 to 3 and gives 181 index 2. The id shares a DWORD
// with its index, so it must fit in 16 bits.
void CTemplateIconList::Register(UINT id)
{
    bool any = false;
    int largest = -1;
    for (DWORD& entry : m_entries) {
        const UINT entryId = entry >> 16;
        const int entryIndex = (int)(entry & 0xFFFF);
        if (entryId > id) {
            entry = (entryId << 16) | (DWORD)(entryIndex + 1);
        } else {
            // An id equal to the new one also lands here: a second registration adds another entry
            // with the next index, and GetIconIndexOf goes on returning the first.
            any = true;
            largest = std::max(largest, entryIndex);
        }
    }
    const int index = any ? largest + 1 : 0;
    m_entries.push_back(((DWORD)id << 16) | (DWORD)index);
}

int CTemplateIconList::GetIconIndexAt(int n) const
{
    if (n < 0 || n >= (int)m_entries.size())
        return -1;
    return (int)(m_entries[n] & 0xFFFF);
}

int CTemplateIconList::GetIconIndexOf(UINT id) const
{
    for (DWORD entry : m_entries) {
        if ((entry >> 16) == id)
            return (int)(entry & 0xFFFF);
    }
    return -1;
}

bool CRelatedFileSet::Contains(const char* path) const
{
    for (const CString& entry : m_paths) {
        if (PathsEqual(entry, path))
            return true;
    }
    return false;
}

bool CRelatedFileSet::GetFirst(CString& first) const
{
    first.Empty();
    // An empty first path counts as having no first file, even when further paths follow it.
    if (m_paths.empty() || m_paths.front().IsEmpty())
        return false;
    first = m_paths.front();
    return true;
}

bool CRelatedFileSet::IsFirst(const char* path) const
{
    return !m_paths.empty() && PathsEqual(m_paths.front(), path);
}

// Both arguments are read again while entries are being overwritten, so neither may point into a
// string of this list. Entries that become equal through the renaming are all kept.
int CRelatedFileSet::Rename(const char* oldPath, const char* newPath)
{
    int count = 0;
    for (CString& entry : m_paths) {
        if (PathsEqual(entry, oldPath)) {
            entry = newPath;
            ++count;
        }
    }
    return count;
}

UINT CRelatedFileSet::NextGeneration()
{
    // A new set starts at 0, so a number returned here always differs from that starting value.
    if (++m_generation == 0)
        m_generation = 1;
    return m_generation;
}

int MapEffectiveTool(int tool, DocKind kind, bool floatingSelection)
{
    // Returns the current tool if it is in the list, otherwise Select. Select therefore remains
    // possible with a floating selection although those lists leave it out.
    auto keepOnly = [tool](std::initializer_list<int> kept) {
        for (int k : kept) {
            if (k == tool)
                return tool;
        }
        return ID_TOOL_SELECT;
    };
    switch (kind) {
    case kindCharacter:
        // Rotate and Rearrange survive a floating selection only in a character document; in a
        // screen document they become Select.
        if (floatingSelection)
            return keepOnly({ID_TOOL_ZOOM, ID_TOOL_ROTATE, ID_TOOL_HAND, ID_TOOL_REARRANGE});
        // Without a floating selection every tool but pattern fill passes through unchecked.
        return tool == ID_TOOL_PATTERN_FILL ? ID_TOOL_SELECT : tool;
    case kindScreen:
        if (floatingSelection)
            return keepOnly({ID_TOOL_ZOOM, ID_TOOL_HAND});
        return keepOnly({ID_TOOL_ZOOM, ID_TOOL_SELECT, ID_TOOL_COLOR_PALETTE, ID_TOOL_HAND});
    // The cell kinds ignore floatingSelection, and multi-cell lacks the colour palette tool that
    // cell keeps.
    case kindCell: return keepOnly({ID_TOOL_ZOOM, ID_TOOL_SELECT, ID_TOOL_COLOR_PALETTE, ID_TOOL_HAND});
    case kindMultiCell: return keepOnly({ID_TOOL_ZOOM, ID_TOOL_SELECT, ID_TOOL_HAND});
    default: return 0;
    }
}
