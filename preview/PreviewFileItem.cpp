// CPreviewFileItem: the stored name, the kind and the open state of one referenced file.
#include "preview/PreviewFileItem.h"

#include "docbase/DocumentKinds.h"
#include "preview/PreviewDocuments.h"

// Holds a file reference as a full path in memory and converts it only at the property list: Write
// shortens the name, and Read resolves it again. Both take the base path and file version from the
// parent chain, so the parent has to be set before them. No document pointer is kept; each lookup
// searches by kind and name.
CPreviewFileItem::CPreviewFileItem() : CPreviewFileItem("File_", PreviewFileNone) {}

CPreviewFileItem::CPreviewFileItem(const char* prefix, int kind) : CPreviewItem(prefix, 0), m_kind(kind)
{
    CPreviewFileItem::Reset();
}

void CPreviewFileItem::Reset()
{
    m_fileName = " ";
    m_dataSize = 0;
    // The whole word is replaced, so other flags are lost; a kind of value 3 gives 0x8 | 3 = 0xB.
    m_state = StateNotOpen | (DWORD)m_kind;
}

int CPreviewFileItem::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Write(list, parentKey);
    CString name = m_fileName;
    // A version 1 file is read back without its own folder: its names stay full.
    if (IsNamed() && GetFileVersion() != 1)
        name = GetPreviewDocuments().MakeRelativeName(m_fileName, GetBasePath());
    result &= WriteString(list, key + "FileName", EncodePathValue(name));
    result &= WriteInt(list, key + "DataSize", m_dataSize);
    return result;
}

int CPreviewFileItem::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    // This replaces State with the stored word, including the open bit as it was when saved;
    // RefreshOpenState brings that bit up to date.
    int result = CPreviewItem::Read(list, parentKey);
    CString stored;
    if (ReadString(list, key + "FileName", stored)) {
        stored = DecodePathValue(stored);
        if (IsUnsetFileName(stored)) {
            m_fileName = " ";
        } else {
            const CString base = GetFileVersion() == 1 ? CString() : GetBasePath();
            m_fileName =
                GetPreviewDocuments().ResolveFileName(stored, base.IsEmpty() ? nullptr : base.GetString());
        }
    } else {
        // A missing name fails the result but keeps the old name, and DataSize is still read.
        result = 0;
    }
    result &= ReadInt(list, key + "DataSize", m_dataSize);
    return result;
}

CDocument* CPreviewFileItem::FindDocument() const
{
    const int kind = GetKind();
    // Without a role kind, GetKind returns three bits that may come from a file, so values outside
    // the document kinds are turned away here.
    if (kind < PreviewFilePalette || kind > PreviewFileMultiCell || !IsNamed())
        return nullptr;
    return GetPreviewDocuments().FindDocument(kind, m_fileName);
}

bool CPreviewFileItem::RefreshOpenState()
{
    const bool open = FindDocument() != nullptr;
    ModifyState(StateNotOpen, open ? 0 : StateNotOpen);
    return open;
}

bool CPreviewFileItem::NamesFileOfItsKind() const
{
    if (!IsNamed())
        return false;
    const DocKind kind = GetKindForPath(m_fileName);
    switch (GetKind()) {
    case PreviewFilePalette: return kind == kindPalette;
    case PreviewFileCharacter: return kind == kindCharacter;
    case PreviewFileScreen: return kind == kindScreen;
    case PreviewFileCell: return kind == kindCell;
    case PreviewFileMultiCell: return kind == kindMultiCell;
    default: return false;
    }
}
