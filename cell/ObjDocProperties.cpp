// CObjDoc: the nine rows of the properties pane and the status-bar texts.
#include "ObjDoc.h"

#include "docbase/LinkRow.h"
#include "docbase/StatusTexts.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "character/ChrDoc.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "res/resource.h"
#include "graphics/PathFunctions.h"

#include <algorithm>
#include <vector>

namespace {
// Edit kinds of the tree-list editor.
const int kEditChoice = 3;
// The value goes into m_editKind of a row, as CreatePropertyRows does for the character file row.
const int kEditFileLink = 7;

// The order matters: entry 0 is 2D and entries 1 to 4 are the 1D boundaries 0 to 3, so a 1D entry
// is found at boundary + 1. MappingText, BuildMappingChoices and ApplyPropertyEdit all count on
// this.
const UINT kMappingIds[5] = {IDS_MAPPING_2D, IDS_MAPPING_1D_32K, IDS_MAPPING_1D_64K, IDS_MAPPING_1D_128K,
                             IDS_MAPPING_1D_256K};

CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The character documents open in the application, or none without it.
std::vector<CChrDoc*> OpenCharacterDocuments()
{
    COpenDocumentRegistry* documents = EditorDocuments();
    return DocumentsOfClass<CChrDoc>(documents ? documents->GetTemplateOfKind(kindCharacter) : nullptr);
}

// Dots of the twelve size indices of the status record.
const int kSizeDots[12][2] = {{8, 8},   {16, 16}, {32, 32}, {64, 64}, {16, 8},  {32, 8},
                              {32, 16}, {64, 32}, {8, 16},  {8, 32},  {16, 32}, {32, 64}};

// The status fields of a record: a character position (kind 1) shows only its character and
// palette; an OBJ under the cursor adds the dot position, then its flip and size.
CStatusTexts StatusTextsOf(const CObjStatusRecord& r)
{
    if (r.m_kind == 1) {
        CStatusTexts t;
        t.character = CStatusTexts::ValueOr(r.m_character, "%03X", "***");
        t.palette = CStatusTexts::ValueOr(r.m_palette, "%X", "*");
        return t;
    }
    CStatusTexts t = CStatusTexts::AtDot(r.m_x, r.m_y, r.m_character, r.m_palette);
    // The index holds two bits: 1 is the vertical flip and 2 the horizontal one, so 2 gives "H-"
    // and 3 gives "HV". A value outside 0 to 3 shows asterisks instead of reading past the table.
    static const char* const kFlips[4] = {"--", "-V", "H-", "HV"};
    CString flip = r.m_flip >= 0 && r.m_flip <= 3 ? CString("FLIP:") + kFlips[r.m_flip] : CString("FLIP:**");
    CString size = "SIZE:**x**";
    // The asterisks stay for an index outside the table. Index 4 is {16, 8} and gives "SIZE:16x
    // 8", padded so that the text keeps its width.
    if (r.m_size >= 0 && r.m_size < 12)
        size.Format("SIZE:%2dx%2d", kSizeDots[r.m_size][0], kSizeDots[r.m_size][1]);
    t.last = flip + " " + size;
    return t;
}
}  // namespace

CString CObjDoc::MappingText(int is2D, int boundary)
{
    // The mask keeps the index within the four 1D entries whatever the boundary holds. Boundary 2
    // picks entry 3, the 128K text; in 2D the boundary is ignored.
    return Loaded(is2D ? kMappingIds[0] : kMappingIds[1 + (boundary & 3)]);
}

CString CObjDoc::CompressionText(int is2D, int compress)
{
    // In 2D the stored compression choice has no say in the text, but it is not cleared, so it
    // shows again once the mapping is 1D.
    if (is2D)
        return Loaded(IDS_COMPRESS_NONE);
    return Loaded(compress ? IDS_COMPRESS_FILE_UNITS : IDS_COMPRESS_CELL_UNITS);
}

void CObjDoc::CreatePropertyRows()
{
    // The second argument is the row of the parent group, or -1 for a group at the top level.
    m_rows[RowFileInformation].SetUp(IDS_PROP_FILE_INFORMATION, -1, CPropInfo::ColorModeGroup);
    m_rows[RowFileName].SetUp(IDS_PROP_FILE_NAME, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowLastUpdate].SetUp(IDS_PROP_LAST_UPDATE, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowProperties].SetUp(IDS_PROP_PROPERTIES, -1, CPropInfo::ColorModeGroup);
    m_rows[RowCharacterFile].SetUp(IDS_PROP_CHARACTER_FILE_NAME, RowProperties, CPropInfo::ColorModeItem);
    m_rows[RowCharacterFile].m_editKind = kEditFileLink;
    m_rows[RowCharacterFile].m_editable = 1;
    m_rows[RowMappingMode].SetUp(IDS_PROP_MAPPING_MODE, RowProperties, CPropInfo::ColorModeItem);
    m_rows[RowMappingMode].m_editKind = kEditChoice;
    m_rows[RowMappingMode].m_editable = 1;
    // All five modes are listed at first; BuildMappingChoices replaces the list when an edit
    // begins.
    for (UINT id : kMappingIds)
        m_rows[RowMappingMode].m_choices.Add(Loaded(id));
    m_rows[RowCompression].SetUp(IDS_PROP_OBJ_COMPRESSION, RowProperties, CPropInfo::ColorModeItem);
    // The row is not made editable here, because that depends on the mapping mode and is set by
    // RefreshPropertyRows.
    m_rows[RowCompression].m_editKind = kEditChoice;
    m_rows[RowCompression].m_choices.Add(Loaded(IDS_COMPRESS_CELL_UNITS));
    m_rows[RowCompression].m_choices.Add(Loaded(IDS_COMPRESS_FILE_UNITS));
    m_rows[RowCommentHeading].SetUp(IDS_PROP_COMMENT, -1, CPropInfo::ColorModeGroup);
    m_rows[RowComment].SetUp(0, RowCommentHeading, CPropInfo::ColorModeItem);
    m_rows[RowComment].m_editKind = CPropInfo::EditKindComment;
    m_rows[RowComment].m_editable = 1;
}

void CObjDoc::RefreshPropertyRows()
{
    m_rows[RowFileName].SetFilePath(GetPathName(), CPropInfo::FileTextName, CPropInfo::FileTextFullPath);
    m_rows[RowLastUpdate].SetFileTime(GetPathName(), IDS_PROP_TIME_FORMAT);
    m_rows[RowComment].m_value = m_comment;

    FillLinkRow(m_rows[RowCharacterFile], m_linkedPath, OpenCharacterDocuments());

    m_rows[RowMappingMode].m_editable = 1;
    m_rows[RowMappingMode].m_value = MappingText(m_2d, m_boundary);
    // Compression can be chosen only in 1D mapping, and ApplyPropertyEdit refuses the edit in 2D
    // as well.
    m_rows[RowCompression].m_editable = m_2d ? 0 : 1;
    m_rows[RowCompression].m_value = CompressionText(m_2d, m_compress);
}

// The list is built anew from the linked character file, since the link may have changed after the
// last edit. The four 1D modes stay on offer whatever the file; only 2D depends on its width.
void CObjDoc::BuildMappingChoices()
{
    CPropInfo& row = m_rows[RowMappingMode];
    row.m_choices.RemoveAll();
    CChrDoc* chr = GetLinkedCharacterDocument();
    // Without a linked document or its image the width is unknown, and 2D stays in the list.
    // ApplyPropertyEdit still checks the link before it switches.
    bool offers2D = true;
    if (chr && chr->GetImage()) {
        const int width = chr->GetWidthInCharacters();
        // Colour mode 7 needs a width of 32 characters for 2D, and the other modes need 16.
        offers2D = chr->GetColorMode() == 7 ? width == 32 : width == 16;
    }
    if (offers2D)
        row.m_choices.Add(Loaded(kMappingIds[0]));
    for (int i = 1; i < 5; ++i)
        row.m_choices.Add(Loaded(kMappingIds[i]));
}

// Returns TRUE only when the document changed. A case that returns early leaves the rows and views
// alone, while one that breaks runs the common refresh at the end even if nothing changed, so the
// rows show the real state again.
BOOL CObjDoc::ApplyPropertyEdit(int row, const char* text)
{
    const CString edited(text ? text : "");
    BOOL changed = FALSE;
    switch (row) {
    case RowComment:
        if (edited == m_comment)
            return FALSE;
        m_comment = edited;
        m_rows[RowComment].m_value = edited;
        MarkChangedOutsideHistory();
        return TRUE;
    case RowCharacterFile: {
        CString resolved;
        // With the registry, the edited path is resolved with the folder of this document at hand;
        // without it, Windows completes a relative path from the current directory.
        if (COpenDocumentRegistry* documents = EditorDocuments())
            resolved = documents->ResolveLinkedFilePath(edited, FALSE, FolderPartOf(GetPathName()), FALSE);
        else if (!edited.IsEmpty()) {
            char full[MAX_PATH] = {};
            GetFullPathNameA(edited, MAX_PATH, full, nullptr);
            resolved = full;
        }
        // An empty result is refused, so the link cannot be removed by clearing the row. A path
        // that differs only in case counts as the same file.
        if (resolved.IsEmpty() || resolved.CompareNoCase(m_linkedPath) == 0)
            return FALSE;
        m_rows[RowCharacterFile].m_value = resolved;
        {
            CWaitCursor wait;
            SetLinkedCharFile(resolved);
        }
        MarkChangedOutsideHistory();
        // This must come after SetLinkedCharFile, as the new file decides whether 2D can stay. If
        // it has no document or is free-sized, the mapping falls back to 1D with boundary 0.
        CChrDoc* chr = GetLinkedCharacterDocument();
        if (m_2d && (!chr || chr->IsFreeSize())) {
            SetMappingMode(0);
            m_boundary = 0;
        }
        changed = TRUE;
        break;
    }
    case RowMappingMode: {
        // The edit arrives as text, so it is matched against the same loaded strings that filled
        // the list. Text that matches none changes nothing.
        int choice = -1;
        for (int i = 0; i < 5; ++i)
            if (edited == Loaded(kMappingIds[i]))
                choice = i;
        if (choice < 0)
            return FALSE;
        if (choice == 0) {
            // 2D mapping needs a linked character file of the standard width.
            CChrDoc* chr = GetLinkedCharacterDocument();
            if (!chr || chr->IsFreeSize() || m_2d)
                break;
            SetMappingMode(1);
            m_boundary = 0;
        } else {
            // Choices 1 to 4 stand for boundaries 0 to 3, so choice 3 stores boundary 2. Coming
            // from 2D, a 1D choice is a change even if the stored boundary already equals it.
            if (!m_2d && m_boundary == choice - 1)
                break;
            SetMappingMode(0);
            m_boundary = choice - 1;
        }
        MarkChangedOutsideHistory();
        // The preview setup follows the new mapping (its 1D character rule and sizes).
        NotifyPreviewData();
        changed = TRUE;
        break;
    }
    case RowCompression: {
        if (m_2d)
            return FALSE;
        // Any text other than the file-units one counts as cell units.
        const int compress = edited == Loaded(IDS_COMPRESS_FILE_UNITS) ? 1 : 0;
        if (compress != m_compress) {
            m_compress = compress;
            MarkChangedOutsideHistory();
            changed = TRUE;
        }
        break;
    }
    default: return FALSE;
    }
    // The rows are filled from the members before the views are told to redraw.
    RefreshPropertyRows();
    MarkPropertyViewsDirty(TRUE);
    NotifyPreviewSetup();
    return changed;
}

void CObjDoc::OnPropertiesRefresh() { RefreshPropertyRows(); }

// The choices are prepared at this point so that they fit the character file linked when the edit
// starts.
void CObjDoc::OnPropertiesEditBegins() { BuildMappingChoices(); }

void CObjDoc::OnPropertiesEdit()
{
    CPropLastEdit edit;
    if (GetPropLastEdit(edit))
        ApplyPropertyEdit(edit.row, edit.text);
}

// ---------------------------------------------------------------------------------------
// status

void CObjDoc::CreateStatusRecord() { m_statusRecord = std::make_unique<CObjStatusRecord>(); }

// The text is appended to what the caller passes in. Without a record of the cell kind, the base
// class supplies the text.
void CObjDoc::GetStatusText(CString& text)
{
    const auto* record = dynamic_cast<const CObjStatusRecord*>(m_statusRecord.get());
    if (!record) {
        CAssocDoc::GetStatusText(text);
        return;
    }
    text += StatusTextsOf(*record).FormatLine();
}

// Compares only what StatusTextsOf would show, so for kind 1 a move within the same character and
// palette is no change. If either record is missing or of another type, the answer is FALSE.
BOOL CObjDoc::IsStatusRecordChanged(const CStatusRecord* pNewRecord)
{
    const auto* now = dynamic_cast<const CObjStatusRecord*>(m_statusRecord.get());
    const auto* other = dynamic_cast<const CObjStatusRecord*>(pNewRecord);
    if (!now || !other)
        return FALSE;
    if (now->m_kind != other->m_kind)
        return TRUE;
    if (other->m_kind == 1)
        return now->m_character != other->m_character || now->m_palette != other->m_palette;
    return now->m_x != other->m_x || now->m_y != other->m_y || now->m_character != other->m_character ||
           now->m_palette != other->m_palette || now->m_flip != other->m_flip || now->m_size != other->m_size;
}

void CObjDoc::StoreStatusRecord(const CStatusRecord* pNewRecord)
{
    auto* now = dynamic_cast<CObjStatusRecord*>(m_statusRecord.get());
    const auto* other = dynamic_cast<const CObjStatusRecord*>(pNewRecord);
    // The contents are copied into the existing record, so the document keeps its own object and
    // the caller keeps the one passed in. A record of another type leaves the stored one as it
    // was.
    if (now && other)
        *now = *other;
}

void CObjDoc::BuildStatusPanes(CString texts[4]) const
{
    const auto* record = dynamic_cast<const CObjStatusRecord*>(m_statusRecord.get());
    // Without a record, a default-constructed one is formatted, so the panes are still filled.
    StatusTextsOf(record ? *record : CObjStatusRecord()).FormatPanes(texts);
}
