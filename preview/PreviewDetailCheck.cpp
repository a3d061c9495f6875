// CPreviewDetail::CheckFiles: the files a preview run would send that are not open.
#include "preview/PreviewDetail.h"

#include "res/resource.h"

namespace {
// Adds the line of message id (formatted with the BG number when one is given, then the file's
// name, so that the user sees which file to open) when the file is named and not open; true
// when it was missing.
bool CheckFile(const CPreviewFileItem& file, UINT id, int bg, CString& message, int& flag)
{
    // A file without a name is not reported; only a named file that has no open document counts as
    // missing.
    if (!file.IsNamed() || file.FindDocument() != nullptr)
        return false;
    CString format, line;
    format.LoadString(id);
    const CString name = file.m_fileName;
    // The BG number comes before the name, so strings used with a number need both placeholders in
    // that order, while the others take the name alone.
    if (bg >= 0)
        line.Format(format.GetString(), bg, name.GetString());
    else
        line.Format(format.GetString(), name.GetString());
    // Appended, so the message collects one line per missing file.
    message += line + "\n";
    flag = 1;
    return true;
}
}  // namespace

// Returns 1 when nothing is missing and 0 otherwise. Only files that the shown layers and
// animations need are checked.
int CPreviewDetail::CheckFiles(CString& message, MissingFileFlags& flags) const
{
    message.Empty();
    flags = MissingFileFlags();
    bool missing = false;
    if (m_group.HasState(CPreviewScreenGroup::StateEnabled)) {
        // The normal palette matters only if some shown layer is not extended. With BG0 shown as
        // extended and BG1 shown without it, BG1 makes it needed, and it is reported once for the
        // group.
        bool normalUsed = false;
        for (int n = 0; n < 4; ++n)
            if (const CPreviewScreenItem* layer = m_group.GetScreenByBg(n, true))
                normalUsed |= layer->HasState(CPreviewScreenItem::StateShown) &&
                              !layer->HasState(CPreviewScreenItem::StateExtended);
        if (normalUsed)
            missing |= CheckFile(m_group.m_normalPaletteFile, IDS_PREVIEW_MISSING_NORMAL_PALETTE, -1, message,
                                 flags.normalPalette);
        for (int n = 0; n < 4; ++n) {
            const CPreviewScreenItem* layer = m_group.GetScreenByBg(n, true);
            if (layer == nullptr || !layer->HasState(CPreviewScreenItem::StateShown))
                continue;
            // The |= operator always runs the call on its right, so checking goes on after the
            // first missing file and the message lists them all.
            missing |=
                CheckFile(layer->m_screenFile, IDS_PREVIEW_MISSING_SCREEN, n, message, flags.screen[n]);
            missing |= CheckFile(layer->m_characterFile, IDS_PREVIEW_MISSING_BG_CHARACTER, n, message,
                                 flags.character[n]);
            if (layer->HasState(CPreviewScreenItem::StateExtended))
                missing |= CheckFile(layer->m_extPaletteFile, IDS_PREVIEW_MISSING_EXT_PALETTE, n, message,
                                     flags.extPalette[n]);
        }
    }
    // Hidden animations are ignored. If none is shown, no OBJ file is checked, even when the cell
    // item itself is shown.
    bool anyShown = false, multiCellShown = false;
    for (const auto& entry : m_cell.m_animations) {
        if (!entry->HasState(CPreviewAnimationItem::StateShown))
            continue;
        anyShown = true;
        multiCellShown |= entry->HasState(CPreviewAnimationItem::StateMultiCell);
    }
    if (m_cell.HasState(CPreviewCellItem::StateShown) && anyShown) {
        // One shown multi-cell animation is enough to need this file; the other three are needed
        // by any shown animation.
        if (multiCellShown)
            missing |= CheckFile(m_cell.m_multiCellFile, IDS_PREVIEW_MISSING_MULTICELL, -1, message,
                                 flags.multiCell);
        missing |= CheckFile(m_cell.m_cellFile, IDS_PREVIEW_MISSING_CELL, -1, message, flags.cell);
        missing |= CheckFile(m_cell.m_characterFile, IDS_PREVIEW_MISSING_OBJ_CHARACTER, -1, message,
                             flags.objCharacter);
        missing |= CheckFile(m_cell.m_colorPaletteFile, IDS_PREVIEW_MISSING_OBJ_PALETTE, -1, message,
                             flags.objPalette);
    }
    return missing ? 0 : 1;
}
