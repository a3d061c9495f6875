// CPreviewCellItem: the OBJ layer's entries, its file and the refresh rules of its four files.
#include "preview/PreviewCellItem.h"

#include "preview/PreviewDocuments.h"

#include <utility>

// Keeps the OBJ layer's animations and its four files, and derives sizes and state bits from the
// documents behind those files. Refreshes run down one chain, from multi-cell to cell to character
// to palette file, and a step passes on to the next only when following is in force. A document
// that can be read supplies new facts and an unset name clears state, while a named file without a
// readable document mostly keeps what was known before. Files and animations hold a pointer back
// to this object as their parent.
CPreviewCellItem::CPreviewCellItem()
    : CPreviewItem("Cell_", StateAutoRelated), m_multiCellFile("MultiCellFile_", PreviewFileMultiCell),
      m_cellFile("CellFile_", PreviewFileCell), m_characterFile("CharacterFile_", PreviewFileCharacter),
      m_colorPaletteFile("ColorPaletteFile_", PreviewFilePalette)
{
    for (CPreviewFileItem* file : {&m_multiCellFile, &m_cellFile, &m_characterFile, &m_colorPaletteFile})
        file->SetParent(this);
    CPreviewCellItem::Reset();
}

void CPreviewCellItem::Reset()
{
    m_state = StateAutoRelated;
    for (CPreviewFileItem* file : {&m_multiCellFile, &m_cellFile, &m_characterFile, &m_colorPaletteFile})
        file->Reset();
    // Emptying the list before adding one entry leaves exactly one default animation, however many
    // there were.
    RemoveAllAnimations();
    AddAnimation();
}

// Each result is combined with &=, so one failure shows in the return value while the remaining
// parts are still written. The files and animations go under this item's own key; the base class
// gets the parent key because it forms its own.
int CPreviewCellItem::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Write(list, parentKey);
    for (const CPreviewFileItem* file :
         {&m_multiCellFile, &m_cellFile, &m_characterFile, &m_colorPaletteFile})
        result &= file->Write(list, key);
    result &= WriteInt(list, key + "Animations", (long)m_animations.size());
    result &= WriteItems(list, key, m_animations);
    return result;
}

int CPreviewCellItem::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Read(list, parentKey);
    for (CPreviewFileItem* file : {&m_multiCellFile, &m_cellFile, &m_characterFile, &m_colorPaletteFile})
        result &= file->Read(list, key);
    int count = 0;
    if (!ReadCount(list, key + "Animations", MaxPreviewAnimations, count))
        result = 0;
    // The entries have to exist before ReadItems can fill them, so the stored count creates them
    // first. A count of 0 leaves the list empty, unlike Reset, which leaves one entry.
    RemoveAllAnimations();
    for (int i = 0; i < count; ++i)
        AddAnimation();
    result &= ReadItems(list, key, m_animations);
    // Resolving and following are both off, so loading renews sizes and states but asks for no
    // change to the stored labels and file names. The cell file goes before the character file,
    // whose size depends on the mapping bits set there.
    RefreshMultiCellFile(false, false);
    RefreshCellFile(false, false);
    RefreshCharacterFile(false);
    RefreshPaletteFile();
    return result;
}

// The list owns the new entry and the returned pointer is only borrowed. It stays valid while the
// list grows or entries are swapped, and ends with RemoveAllAnimations.
CPreviewAnimationItem* CPreviewCellItem::AddAnimation()
{
    m_animations.push_back(std::make_unique<CPreviewAnimationItem>());
    CPreviewAnimationItem* entry = m_animations.back().get();
    entry->Reset();
    entry->SetParent(this);
    return entry;
}

void CPreviewCellItem::RemoveAllAnimations() { m_animations.clear(); }

void CPreviewCellItem::SwapAnimations(int i, int j)
{
    const int count = GetAnimationCount();
    // Indices outside the list, or two equal ones, change nothing. Otherwise only the owning
    // pointers are exchanged, so the entries keep their addresses.
    if (i == j || i < 0 || j < 0 || i >= count || j >= count)
        return;
    std::swap(m_animations[(size_t)i], m_animations[(size_t)j]);
}

CPreviewAnimationItem* CPreviewCellItem::GetAnimation(int i) const
{
    return i >= 0 && i < GetAnimationCount() ? m_animations[(size_t)i].get() : nullptr;
}

void CPreviewCellItem::RefreshPaletteFile()
{
    m_colorPaletteFile.RefreshOpenState();
    CPreviewPaletteFacts palette;
    if (m_colorPaletteFile.IsNamed() &&
        GetPreviewDocuments().GetPalette(m_colorPaletteFile.m_fileName, palette)) {
        ModifyState(StateExtendedPalette, palette.paletteType == 2 ? StateExtendedPalette : 0);
        // Two bytes for each palette entry: 16 by 16 entries give 512 bytes. When the file is
        // named but its palette cannot be read, neither branch runs and the last size and state
        // remain.
        m_colorPaletteFile.m_dataSize = palette.width * palette.height * 2;
    } else if (!m_colorPaletteFile.IsNamed()) {
        ModifyState(StateExtendedPalette, 0);
        m_colorPaletteFile.m_dataSize = 0;
    }
}

void CPreviewCellItem::RefreshCharacterFile(bool follow)
{
    m_characterFile.RefreshOpenState();
    IPreviewDocuments& documents = GetPreviewDocuments();
    CPreviewCharacterFacts character;
    if (m_characterFile.IsNamed() && documents.GetCharacter(m_characterFile.m_fileName, character)) {
        const bool wide = character.colorMode != 7;
        ModifyState(State256Colors, wide ? State256Colors : 0);
        CPreviewCellFacts cell;
        const bool cellOpen = m_cellFile.IsNamed() && documents.GetCell(m_cellFile.m_fileName, cell);
        // With an open cell file whose mapping bits are set, the size is not taken from the
        // character file, and a size set elsewhere survives. This relies on RefreshCellFile having
        // set those bits before.
        if (!cellOpen || (m_state & StateMappingMask) == 0) {
            // One byte per dot with 256 colours, otherwise half a byte: 256 by 64 dots are 16384
            // or 8192 bytes.
            const int bytes = character.widthDots * character.heightDots;
            m_characterFile.m_dataSize = wide ? bytes : bytes / 2;
        }
        if (IsFollowing(follow)) {
            FollowRelatedFile(m_colorPaletteFile, character.palettePath);
            RefreshPaletteFile();
        }
    } else if (!m_characterFile.IsNamed()) {
        ModifyState(State256Colors, 0);
        m_characterFile.m_dataSize = 0;
        if (IsFollowing(follow)) {
            m_colorPaletteFile.m_fileName = " ";
            RefreshPaletteFile();
        }
    }
}

// Returns non-zero when resolving a label reported a change. Only entries without the multi-cell
// state are resolved here; RefreshMultiCellFile takes the others.
int CPreviewCellItem::RefreshCellFile(bool resolve, bool follow)
{
    int changed = 0;
    if (resolve)
        for (auto& entry : m_animations)
            if (!entry->HasState(CPreviewAnimationItem::StateMultiCell))
                changed |= entry->ResolveLabel(false);
    m_cellFile.RefreshOpenState();
    int size = 0;
    if (m_cellFile.IsNamed() && GetPreviewFileSize(m_cellFile.m_fileName, size))
        m_cellFile.m_dataSize = size;
    CPreviewCellFacts cell;
    if (m_cellFile.IsNamed() && GetPreviewDocuments().GetCell(m_cellFile.m_fileName, cell)) {
        DWORD mapping = 0;
        // The index is stored plus one, so that 0 can stand for no 1D mapping: index 0 becomes 1
        // and index 3 becomes 4 before the shift. An index outside 0 to 3 also gives 0.
        if (!cell.twoDimensional && cell.mappingIndex >= 0 && cell.mappingIndex <= 3)
            mapping = (DWORD)(cell.mappingIndex + 1) << StateMappingShift;
        ModifyState(StateMappingMask | StateFileUnits, mapping | (cell.fileUnits ? StateFileUnits : 0));
        if (IsFollowing(follow)) {
            FollowRelatedFile(m_characterFile, cell.characterPath);
            // Runs even if the name did not change, so that the character file's facts match the
            // new mapping and the palette file can follow in turn.
            RefreshCharacterFile(true);
        }
    } else if (!m_cellFile.IsNamed()) {
        ModifyState(StateMappingMask | StateFileUnits, 0);
        if (IsFollowing(follow)) {
            m_characterFile.m_fileName = " ";
            RefreshCharacterFile(true);
        }
    }
    return changed;
}

int CPreviewCellItem::RefreshMultiCellFile(bool resolve, bool follow)
{
    int changed = 0;
    if (resolve)
        for (auto& entry : m_animations)
            if (entry->HasState(CPreviewAnimationItem::StateMultiCell))
                changed |= entry->ResolveLabel(true);
    m_multiCellFile.RefreshOpenState();
    int size = 0;
    if (m_multiCellFile.IsNamed() && GetPreviewFileSize(m_multiCellFile.m_fileName, size))
        m_multiCellFile.m_dataSize = size;
    CPreviewMultiCellFacts multiCell;
    if (m_multiCellFile.IsNamed() &&
        GetPreviewDocuments().GetMultiCell(m_multiCellFile.m_fileName, multiCell)) {
        ModifyState(StateMultiCellOpen, StateMultiCellOpen);
        if (IsFollowing(follow)) {
            FollowRelatedFile(m_cellFile, multiCell.cellPath);
            // The cell file's labels are resolved again too, and their result is added to this
            // one, so the caller learns of a change at either level.
            changed |= RefreshCellFile(true, true);
        }
    } else {
        // A file that is named but not readable loses the open state, yet the cell file stays as
        // it is. Only an unset name clears the cell file as well.
        ModifyState(StateMultiCellOpen, 0);
        if (!m_multiCellFile.IsNamed() && IsFollowing(follow)) {
            m_cellFile.m_fileName = " ";
            changed |= RefreshCellFile(true, true);
        }
    }
    return changed;
}

// Reads the size from the file system without opening the file. A null path, a failed query or a
// directory gives false and leaves size untouched.
bool GetPreviewFileSize(const char* path, int& size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path == nullptr || !GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // Sizes beyond what an int holds are capped: a 3 GB file reports 0x7FFFFFFF where a plain cast
    // would turn negative.
    size = data.nFileSizeHigh != 0 || data.nFileSizeLow > 0x7FFFFFFF ? 0x7FFFFFFF : (int)data.nFileSizeLow;
    return true;
}

// Returns true only when the item's name was replaced. An empty or unset path, or one that differs
// only in letter case, leaves it alone.
bool FollowRelatedFile(CPreviewFileItem& item, const CString& path)
{
    if (path.IsEmpty() || IsUnsetFileName(path) || path.CompareNoCase(item.m_fileName) == 0)
        return false;
    // The related file is taken over only if a document of the item's kind is found for it;
    // otherwise the present name stays.
    if (GetPreviewDocuments().FindDocument(item.GetKind(), path) == nullptr)
        return false;
    item.m_fileName = path;
    return true;
}
