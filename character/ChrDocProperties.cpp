// CChrDoc: the rows of the properties pane, the live location rows and the status bar.
#include "ChrDoc.h"

#include "docbase/LinkRow.h"
#include "docbase/StatusTexts.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "graphics/PaletteLinkService.h"
#include "graphics/PathFunctions.h"
#include "palette/PalDoc.h"
#include "platform/DocTemplate.h"
#include "platform/CmdTarget.h"
#include "res/resource.h"

#include <vector>

namespace {
// The palette documents open in the application, or none without it.
std::vector<CPalDoc*> OpenPaletteDocuments()
{
    const COpenDocumentRegistry* documents = EditorDocuments();
    return DocumentsOfClass<CPalDoc>(documents ? documents->GetTemplateOfKind(kindPalette) : nullptr);
}

// The status fields of a cursor record: dots, character, palette and colour number.
CStatusTexts StatusTextsOf(const CChrStatusRecord& record)
{
    // The record's palette goes in through AtDot. The palette2 field carries the colour number
    // instead, in hexadecimal, with "*" as its substitute text.
    CStatusTexts t = CStatusTexts::AtDot(record.m_x, record.m_y, record.m_character, record.m_palette);
    t.palette2 = CStatusTexts::ValueOr(record.m_colour, "%X", "*");
    return t;
}
}  // namespace

// Only modes 6, 7 and 8 have a text. Any other mode gives an empty string, so the row is blank
// rather than wrong.
CString CChrDoc::GetModeText(int mode)
{
    CString text;
    switch (mode) {
    case 7: text.LoadString(IDS_CHR_MODE_16X16); break;
    case 6: text.LoadString(IDS_CHR_MODE_256X1); break;
    case 8: text.LoadString(IDS_CHR_MODE_256X16); break;
    default: break;
    }
    return text;
}

CString CChrDoc::FormatCharacterSize(int width, int height, bool freeSize)
{
    CString text;
    if (!freeSize)
        text.Format("%d x %d", width, height);
    else if (PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == LANG_JAPANESE) {
        // Full-width brackets around "free size", in the program's code page.
        const wchar_t suffix[] = L"\xFF08\x30D5\x30EA\x30FC\x30B5\x30A4\x30BA\xFF09";
        // The eight characters need at most two bytes each in a Japanese code page and three in
        // UTF-8, so 64 bytes hold them with the terminator. The length of -1 makes the conversion
        // write that terminator, which %s relies on.
        char bytes[64] = {};
        WideCharToMultiByte(CP_ACP, 0, suffix, -1, bytes, sizeof(bytes), nullptr, nullptr);
        text.Format("%d x %d%s", width, height, bytes);
    } else
        text.Format("%d x %d (Free Size)", width, height);
    return text;
}

// The file name and time rows depend on the path alone and are filled even when no image is
// loaded. The rows after the check read the image and keep their former values without one.
void CChrDoc::RefreshPropertyRows()
{
    m_rows[RowFileName].SetFilePath(GetPathName(), CPropInfo::FileTextName, CPropInfo::FileTextFullPath);
    m_rows[RowLastUpdate].SetFileTime(GetPathName(), IDS_PROP_TIME_FORMAT);
    if (!m_image)
        return;
    m_rows[RowComment].m_value = m_image->GetComment();

    FillLinkRow(m_rows[RowPaletteFile], GetLinkedPalettePath(), OpenPaletteDocuments());

    m_rows[RowCharacterSize].m_value =
        FormatCharacterSize(m_image->GetTileWidth(), m_image->GetTileHeight(), m_freeSize);
    m_rows[RowColorsPalette].m_value = GetModeText(m_image->GetMode());
}

// Returns TRUE only when the document was changed. Only the comment and palette file rows can be
// edited, and a null text counts as an empty one, which clears the comment.
BOOL CChrDoc::ApplyPropertyEdit(int row, int /*column*/, const char* text)
{
    if (!m_image)
        return FALSE;
    const CString edited(text ? text : "");
    if (row == RowComment) {
        // Confirming the same comment must not mark the document as changed.
        if (edited == m_image->GetComment())
            return FALSE;
        m_image->SetComment(edited);
        m_rows[RowComment].m_value = edited;
        MarkChangedOutsideHistory();
        return TRUE;
    }
    if (row != RowPaletteFile)
        return FALSE;
    IPaletteLinkService* service = GetPaletteLinkService();
    CString resolved = edited;
    // A typed name is resolved against the folder of this document. Without the service the text
    // is used as it stands.
    if (service && !edited.IsEmpty())
        resolved = service->ResolveLinkedFilePath(edited, FolderPartOf(GetPathName()));
    // An emptied row leaves the link alone, so a link can't be removed here. Case is ignored
    // because Windows paths that differ only in case name the same file.
    if (resolved.IsEmpty() || resolved.CompareNoCase(GetLinkedPalettePath()) == 0)
        return FALSE;
    m_rows[RowPaletteFile].m_value = edited;
    {
        CWaitCursor wait;
        SetLinkedPalette(resolved);
    }
    // Reads the link back, so that the row ends up with the path the document holds and not with
    // the text as typed.
    m_rows[RowPaletteFile].m_value = GetLinkedPalettePath();
    MarkChangedOutsideHistory();
    return TRUE;
}

// Returns a mask with bit n set for each row n whose text changed, so the caller can redraw just
// those. A position outside the bitmap returns 0 and leaves the last texts standing.
int CChrDoc::UpdateLocationRows(int x, int y)
{
    if (!m_image || x < 0 || y < 0 || x >= m_image->GetTileWidth() * 8 || y >= m_image->GetTileHeight() * 8)
        return 0;
    CString texts[3];
    texts[0].Format(static_cast<UINT>(IDS_LOCATION_COORDINATES), x, y, x, y);
    // Characters are 8 by 8 dots, numbered row by row. In a bitmap 32 characters wide, dot (17, 9)
    // lies in column 2 of row 1, which is character 34.
    texts[1].Format(static_cast<UINT>(IDS_LOCATION_CHARACTER), (y / 8) * m_image->GetTileWidth() + x / 8);
    texts[2].Format(static_cast<UINT>(IDS_LOCATION_PALETTE), m_image->GetTilePalette(x / 8, y / 8));
    int changed = 0;
    const int rows[3] = {RowCoordinates, RowCharacterNumber, RowPaletteNumber};
    for (int i = 0; i < 3; ++i)
        if (m_rows[rows[i]].m_value != texts[i]) {
            m_rows[rows[i]].m_value = texts[i];
            changed |= 1 << rows[i];
        }
    return changed;
}

void CChrDoc::OnPropertiesRefresh() { RefreshPropertyRows(); }

void CChrDoc::OnPropertiesEdit()
{
    CPropLastEdit edit;
    if (GetPropLastEdit(edit))
        ApplyPropertyEdit(edit.row, edit.column, edit.text);
}

// ---------------------------------------------------------------------------------------
// status bar

void CChrDoc::CreateStatusRecord()
{
    FreeStatusRecord();
    m_statusRecord = std::make_unique<CChrStatusRecord>();
}

// Without a record a default one is formatted, so the four panes are filled either way.
// GetStatusText leaves that case to the base class.
void CChrDoc::GetStatusPaneTexts(CString texts[4]) const
{
    const CChrStatusRecord* record = dynamic_cast<const CChrStatusRecord*>(GetStatusRecord());
    StatusTextsOf(record ? *record : CChrStatusRecord()).FormatPanes(texts);
}

void CChrDoc::GetStatusText(CString& text)
{
    const CChrStatusRecord* record = dynamic_cast<const CChrStatusRecord*>(GetStatusRecord());
    if (!record) {
        CAssocDoc::GetStatusText(text);
        return;
    }
    // Appends to what the caller passed in and does not replace it.
    text += StatusTextsOf(*record).FormatLine();
}

// A null record or one of another type counts as no change. With nothing stored yet, a valid
// record counts as a change.
BOOL CChrDoc::IsStatusRecordChanged(const CStatusRecord* pNewRecord)
{
    const CChrStatusRecord* stored = dynamic_cast<const CChrStatusRecord*>(GetStatusRecord());
    const CChrStatusRecord* next = dynamic_cast<const CChrStatusRecord*>(pNewRecord);
    if (!next)
        return FALSE;
    if (!stored)
        return TRUE;
    return stored->m_x != next->m_x || stored->m_y != next->m_y || stored->m_character != next->m_character ||
           stored->m_palette != next->m_palette || stored->m_colour != next->m_colour;
}

// Copies the fields into the existing record and does not keep the pointer. CreateStatusRecord has
// to run first: without a stored record nothing is kept, and IsStatusRecordChanged goes on
// answering TRUE.
void CChrDoc::StoreStatusRecord(const CStatusRecord* pNewRecord)
{
    CChrStatusRecord* stored = dynamic_cast<CChrStatusRecord*>(GetStatusRecord());
    const CChrStatusRecord* next = dynamic_cast<const CChrStatusRecord*>(pNewRecord);
    if (stored && next)
        *stored = *next;
}
