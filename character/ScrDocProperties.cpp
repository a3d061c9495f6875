// CScrDoc: the 22 rows of the properties pane, their edits, the location rows and the
// status-bar texts of the cell under the cursor.
#include "ScrDoc.h"

#include "ChrDoc.h"
#include "docbase/LinkRow.h"
#include "docbase/StatusTexts.h"
#include "graphics/PathFunctions.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>

namespace {
CString Decimal(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// The flip text and the cleared text of the fourth status pane.
CString FlipAndClearedText(const CScrStatusRecord& r)
{
    // The index is the value MakeStatusRecord packs: bit 1 is the horizontal flip and bit 0 the
    // vertical one, so 2 gives "H-" and 3 gives "HV".
    static const char* const kFlips[4] = {"--", "-V", "H-", "HV"};
    // This text stays for a flip value outside 0 to 3, such as the -1 stored for a screen with
    // eight-bit entries.
    CString flip = "FLIP:**";
    if (r.m_flip >= 0 && r.m_flip <= 3)
        flip.Format("FLIP:%s", kFlips[r.m_flip]);
    // The three texts have the same length, so the pane text does not change width as the cursor
    // moves between cells.
    const char* cleared = r.m_cleared == 1 ? "ClearCode" : r.m_cleared == 0 ? "---------" : "*********";
    CString text;
    text.Format("%s %s", flip.GetString(), cleared);
    return text;
}

// The status fields of a cursor record: dots, character, both palette values, then the
// flip and cleared text.
CStatusTexts StatusTextsOf(const CScrStatusRecord& r)
{
    CStatusTexts t = CStatusTexts::AtDot(r.m_x, r.m_y, r.m_character, r.m_palette);
    t.palette2 = CStatusTexts::ValueOr(r.m_palette2, "%X", "*");
    t.last = FlipAndClearedText(r);
    return t;
}
}  // namespace

// ApplyPropertyEdit compares an edited flip with these same texts to find the flags again, so the
// four resource strings have to differ from one another.
CString CScrDoc::GetFlipText(int hFlip, int vFlip)
{
    CString text;
    text.LoadString(hFlip && vFlip ? IDS_FLIP_HV : hFlip ? IDS_FLIP_H : vFlip ? IDS_FLIP_V : IDS_FLIP_NONE);
    return text;
}

// Rewrites the rows from the document's fields. The forms used here are the ones ApplyPropertyEdit
// reads back: "ON" and "OFF", the GetFlipText strings, and a hexadecimal clear character. Changing
// one side means changing the other.
void CScrDoc::RefreshPropertyRows()
{
    m_rows[RowFileName].SetFilePath(GetPathName(), CPropInfo::FileTextName, CPropInfo::FileTextFullPath);
    m_rows[RowLastUpdate].SetFileTime(GetPathName(), IDS_PROP_TIME_FORMAT);

    FillLinkRow(m_rows[RowCharacterFile], m_linkedPath, GetOpenCharacterDocuments());

    // The sides are kept in characters of 8 dots and shown in dots: a width of 32 is shown as 256.
    m_rows[RowScreenSize].m_value.Format(static_cast<UINT>(IDS_PROP_SCREEN_SIZE_FORMAT), m_width * 8,
                                         m_height * 8);
    m_rows[RowAffineMode].m_value = m_affine ? "ON" : "OFF";
    m_rows[RowClearCharacter].m_value.Format("0x%03x", m_clearCode.character);
    m_rows[RowClearPalette].m_value = Decimal(m_clearCode.palette);
    m_rows[RowClearFlip].m_value = GetFlipText(m_clearCode.hFlip, m_clearCode.vFlip);
    m_rows[RowGridX].m_value = Decimal(m_gridWidth);
    m_rows[RowGridY].m_value = Decimal(m_gridHeight);
    m_rows[RowGridDisplay].m_value = m_gridOn ? "ON" : "OFF";
    m_rows[RowComment].m_value = m_comment;
}

// Returns TRUE when the document took a new value and FALSE when the text was refused or named the
// value already set. OnPropertiesEdit tells the preview setup on TRUE alone, so a branch that
// changes something has to report it.
BOOL CScrDoc::ApplyPropertyEdit(int row, int /*column*/, const char* text)
{
    if (!HasGrid())
        return FALSE;
    const CString edited(text ? text : "");
    switch (row) {
    case RowCharacterFile: {
        CString resolved = edited;
        // A relative name is taken from the folder of the screen file. An empty edit is left empty
        // and ends at the test for an empty path below.
        if (!edited.IsEmpty())
            resolved = ResolveStoredLink(edited, FolderPartOf(GetPathName()));
        // The link can be moved only to a character document that is open now, found by its
        // display name or its full path, without regard to case. The loop does not stop at a
        // match, so the last matching document counts.
        CChrDoc* named = nullptr;
        for (CChrDoc* doc : GetOpenCharacterDocuments())
            if (doc->GetDisplayName().CompareNoCase(edited) == 0 ||
                doc->GetPathName().CompareNoCase(resolved) == 0)
                named = doc;
        if (!named)
            return FALSE;
        // An affine screen refuses characters of colour mode 7. The row gets the current link back
        // before the message is shown, so the refused name does not stay in it.
        if (m_affine && named->GetColorMode() == 7) {
            m_rows[RowCharacterFile].m_value = m_linkedPath;
            AfxMessageBox(IDS_SCR_AFFINE_16X16, MB_OK | MB_ICONERROR);
            return FALSE;
        }
        if (resolved.IsEmpty() || resolved == m_linkedPath)
            return FALSE;
        m_rows[RowCharacterFile].m_value = resolved;
        {
            CWaitCursor wait;
            SetLinkedCharacter(resolved, true);
        }
        // Read back from the document, so that the row shows the link as SetLinkedCharacter left
        // it and not as it was typed.
        m_rows[RowCharacterFile].m_value = m_linkedPath;
        MarkChangedOutsideHistory();
        // Setups that follow related files take the new characters (and their palette).
        NotifyPreviewSetup();
        return TRUE;
    }
    case RowClearCharacter: {
        char* end = nullptr;
        // Base 16 takes the text with or without its prefix: "0x01f" and "1f" both give 31. If no
        // digit was read, end still points at the start and the edit is refused.
        const long value = std::strtol(edited, &end, 16);
        BOOL changed = FALSE;
        if (end != edited.GetString() && value >= 0 && static_cast<WORD>(value) != m_clearCode.character) {
            // The edit goes through a copy of the whole clear code, so palette and flips keep
            // their values when SetClearCode takes it.
            CScrCell clear = m_clearCode;
            clear.character = static_cast<WORD>(value);
            SetClearCode(clear);
            SetModifiedFlag(TRUE);
            changed = TRUE;
        }
        // Rewritten after a refused edit too, so the row goes back to the number in force, in its
        // usual form.
        m_rows[RowClearCharacter].m_value.Format("0x%03x", m_clearCode.character);
        return changed;
    }
    case RowClearPalette: {
        const int value = std::atoi(edited);
        if (value == m_clearCode.palette || value < 0 || value > 15)
            return FALSE;
        CScrCell clear = m_clearCode;
        clear.palette = static_cast<BYTE>(value);
        SetClearCode(clear);
        SetModifiedFlag(TRUE);
        return TRUE;
    }
    case RowClearFlip: {
        // Starting from the present flags makes a text that matches none of the four count as no
        // change.
        int h = m_clearCode.hFlip, v = m_clearCode.vFlip;
        const int flips[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i)
            if (edited == GetFlipText(flips[i][0], flips[i][1])) {
                h = flips[i][0];
                v = flips[i][1];
            }
        if (h == m_clearCode.hFlip && v == m_clearCode.vFlip)
            return FALSE;
        CScrCell clear = m_clearCode;
        clear.hFlip = static_cast<BYTE>(h);
        clear.vFlip = static_cast<BYTE>(v);
        SetClearCode(clear);
        SetModifiedFlag(TRUE);
        return TRUE;
    }
    case RowGridX:
    case RowGridY: {
        const int value = std::atoi(edited);
        // Both grid rows share the code below through this reference, so the assignment writes the
        // member the row stands for.
        int& target = row == RowGridX ? m_gridWidth : m_gridHeight;
        // Text without digits becomes 0 in atoi, and the lower bound refuses it.
        if (value < 1 || value > 16 || value == target)
            return FALSE;
        target = value;
        // The step is pushed after the assignment, so that the state it is taken from already has
        // the new grid.
        PushUndo(false);
        SetModifiedFlag(TRUE);
        UpdateAllViews(nullptr, HintRedrawAll);
        return TRUE;
    }
    case RowGridDisplay: {
        // Text other than "ON" or "OFF" gives the current setting and ends as no change.
        const int on = edited == "ON" ? 1 : edited == "OFF" ? 0 : m_gridOn;
        if (on == m_gridOn)
            return FALSE;
        m_gridOn = on;
        PushUndo(false);
        SetModifiedFlag(TRUE);
        UpdateAllViews(nullptr, HintRedrawAll);
        return TRUE;
    }
    case RowComment:
        if (edited == m_comment)
            return FALSE;
        m_comment = edited;
        m_rows[RowComment].m_value = edited;
        MarkChangedOutsideHistory();
        return TRUE;
    default: return FALSE;
    }
}

// Fills the rows describing the cell under dot (x, y) and returns a mask of those whose text
// changed, with bit n standing for row n. The result is 0 when nothing changed or there is no
// grid.
int CScrDoc::UpdateLocationRows(int x, int y)
{
    if (!HasGrid())
        return 0;
    // Positions outside the screen are moved to its nearest dot, which keeps the cell index below
    // inside m_cells. On a screen 32 characters wide x ends up in 0 to 255.
    x = std::min(std::max(x, 0), m_width * 8 - 1);
    y = std::min(std::max(y, 0), m_height * 8 - 1);
    // Eight dots make one cell: dot (20, 9) on a screen 32 wide is column 2 of row 1, index 34.
    const CScrCell& cell = m_cells[static_cast<size_t>(y / 8) * m_width + x / 8];
    const bool eight = UsesEightBitEntries();
    CString texts[RowCount];
    texts[RowCoordinatesDots].Format(static_cast<UINT>(IDS_SCR_LOCATION_COORDINATES), x, y, x, y);
    texts[RowCoordinatesChr].Format(static_cast<UINT>(IDS_SCR_LOCATION_COORDINATES), x / 8, y / 8, x / 8,
                                    y / 8);
    // A cleared cell shows the clear code's number, with a format of its own, because that is what
    // is drawn in its place.
    if (cell.cleared)
        texts[RowCharacterNumber].Format(static_cast<UINT>(IDS_SCR_LOCATION_CLEAR_CHARACTER),
                                         m_clearCode.character);
    else
        texts[RowCharacterNumber].Format(static_cast<UINT>(IDS_LOCATION_CHARACTER), cell.character);
    if (cell.cleared)
        texts[RowPaletteNumber].Format(static_cast<UINT>(IDS_SCR_LOCATION_CLEAR_PALETTE),
                                       m_clearCode.palette);
    else
        texts[RowPaletteNumber].Format(static_cast<UINT>(IDS_LOCATION_PALETTE), eight ? 0 : cell.palette);
    const CScrCell& shown = cell.cleared ? m_clearCode : cell;
    texts[RowFlip] = eight ? GetFlipText(0, 0) : GetFlipText(shown.hFlip, shown.vFlip);
    texts[RowGridX] = Decimal(m_gridWidth);
    texts[RowGridY] = Decimal(m_gridHeight);
    texts[RowGridDisplay] = m_gridOn ? "ON" : "OFF";
    int changed = 0;
    const int rows[] = {RowCoordinatesDots, RowCoordinatesChr, RowCharacterNumber, RowPaletteNumber, RowFlip,
                        RowGridX,           RowGridY,          RowGridDisplay};
    // Rows with an unchanged text are left alone, so a move within one cell reports little more
    // than the dot coordinates.
    for (int row : rows)
        if (m_rows[row].m_value != texts[row]) {
            m_rows[row].m_value = texts[row];
            changed |= 1 << row;
        }
    return changed;
}

void CScrDoc::OnPropertiesRefresh() { RefreshPropertyRows(); }

void CScrDoc::OnPropertiesEdit()
{
    CPropLastEdit edit;
    // The BG layers of the preview setup that show this screen show its new values.
    if (GetPropLastEdit(edit) && ApplyPropertyEdit(edit.row, edit.column, edit.text))
        NotifyPreviewScreenChanged();
}

// ---------------------------------------------------------------------------------------
// status bar

CScrStatusRecord CScrDoc::MakeStatusRecord(int x, int y) const
{
    // Without a grid the record goes back as its constructor left it.
    CScrStatusRecord r;
    if (!HasGrid())
        return r;
    r.m_x = std::min(std::max(x, 0), m_width * 8 - 1);
    r.m_y = std::min(std::max(y, 0), m_height * 8 - 1);
    const CScrCell& cell = m_cells[static_cast<size_t>(r.m_y / 8) * m_width + r.m_x / 8];
    // Character, palette and flips come from the clear code when the cell is cleared, while
    // m_cleared below is taken from the cell itself.
    const CScrCell& shown = cell.cleared ? m_clearCode : cell;
    const bool eight = UsesEightBitEntries();
    r.m_character = shown.character;
    r.m_palette = eight ? 0 : shown.palette;
    r.m_palette2 = -1;
    // Horizontal adds 2 and vertical adds 1, the order FlipAndClearedText indexes by. Eight-bit
    // entries store -1, which is printed as stars.
    r.m_flip = eight ? -1 : (shown.hFlip ? 2 : 0) | (shown.vFlip ? 1 : 0);
    r.m_cleared = cell.cleared ? 1 : 0;
    return r;
}

void CScrDoc::CreateStatusRecord()
{
    FreeStatusRecord();
    // The record has to be of this class: the methods below find it by dynamic_cast and treat
    // another type as no record.
    m_statusRecord = std::make_unique<CScrStatusRecord>();
}

void CScrDoc::GetStatusPaneTexts(CString texts[4]) const
{
    const CScrStatusRecord* r = dynamic_cast<const CScrStatusRecord*>(GetStatusRecord());
    // A default record stands in when there is none, so the panes are still written.
    StatusTextsOf(r ? *r : CScrStatusRecord()).FormatPanes(texts);
}

void CScrDoc::GetStatusText(CString& text)
{
    const CScrStatusRecord* r = dynamic_cast<const CScrStatusRecord*>(GetStatusRecord());
    if (!r) {
        CAssocDoc::GetStatusText(text);
        return;
    }
    // Appended to what the caller already has in text, not put in its place.
    text += StatusTextsOf(*r).FormatLine();
}

// A new record that is null or of another class counts as unchanged. With no stored record of this
// class, a usable new one counts as changed.
BOOL CScrDoc::IsStatusRecordChanged(const CStatusRecord* pNewRecord)
{
    const CScrStatusRecord* stored = dynamic_cast<const CScrStatusRecord*>(GetStatusRecord());
    const CScrStatusRecord* next = dynamic_cast<const CScrStatusRecord*>(pNewRecord);
    if (!next)
        return FALSE;
    if (!stored)
        return TRUE;
    return stored->m_x != next->m_x || stored->m_y != next->m_y || stored->m_character != next->m_character ||
           stored->m_palette != next->m_palette || stored->m_palette2 != next->m_palette2 ||
           stored->m_flip != next->m_flip || stored->m_cleared != next->m_cleared;
}

void CScrDoc::StoreStatusRecord(const CStatusRecord* pNewRecord)
{
    CScrStatusRecord* stored = dynamic_cast<CScrStatusRecord*>(GetStatusRecord());
    const CScrStatusRecord* next = dynamic_cast<const CScrStatusRecord*>(pNewRecord);
    // Copies the values into the record the document already owns. The caller keeps its own
    // object, and nothing happens if either one is missing or of another class.
    if (stored && next)
        *stored = *next;
}
