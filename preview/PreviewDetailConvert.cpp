// CPreviewDetail::ConvertRunRecord: a version-0 setup, stored as its run record, turned into
// the current model.
#include "preview/PreviewDetail.h"

#include "preview/PreviewRunRecord.h"

namespace {
// The model's name of a record path: " " for none.
CString NameOf(const CPreviewRunFile& file) { return file.path.IsEmpty() ? CString(" ") : file.path; }
}  // namespace

// Rebuilds the model from the record in a fixed order: old contents out, then the four BG layers,
// the BG group, the OBJ cell and its animation entries. Within each part the states and file names
// are set before the Refresh calls, and the version is stamped last.
void CPreviewDetail::ConvertRunRecord(CPreviewRunRecord& record)
{
    Reset();
    // The loops below only append, so the lists are emptied first; anything left over would sit in
    // front of the converted layers and entries.
    m_group.RemoveAllScreens();
    m_cell.RemoveAllAnimations();
    m_comment = record.m_comment;

    const CPreviewRunBgSet& bg = record.m_bg;
    for (int n = 0; n < 4; ++n) {
        CPreviewScreenItem* layer = m_group.AddScreen();
        // Both bits are in the mask, so a zero flag in the record turns its bit off instead of
        // leaving what AddScreen set.
        layer->ModifyState(CPreviewScreenItem::StateShown | CPreviewScreenItem::StateExtended,
                           (bg.shown[n] ? CPreviewScreenItem::StateShown : 0) |
                               (bg.usesExtendedPalette[n] ? CPreviewScreenItem::StateExtended : 0));
        layer->m_screenFile.m_fileName = NameOf(bg.screenFile[n]);
        layer->m_characterFile.m_fileName = NameOf(bg.characterFile[n]);
        layer->m_extPaletteFile.m_fileName = NameOf(bg.extPaletteFile[n]);
        layer->m_priority = n;
        // The sign flips: a scroll of (16, -8) becomes the position (-16, 8).
        layer->m_positionX = -bg.scroll[n].x;
        layer->m_positionY = -bg.scroll[n].y;
        layer->m_comment = bg.text[n];
        layer->RefreshScreenFile(false);
        layer->RefreshCharacterFile(false);
        layer->RefreshExtPaletteFile();
    }
    m_group.ModifyState(CPreviewScreenGroup::StateEnabled,
                        bg.enabled ? CPreviewScreenGroup::StateEnabled : 0);
    m_group.m_normalPaletteFile.m_fileName = NameOf(bg.normalPaletteFile);
    m_group.RefreshNormalPaletteFile();
    // Runs once all four layers and the group's enabled state are in place.
    m_group.UpdateBgAssignment();

    const CPreviewRunObjLayer& obj = record.m_objLayers;
    m_cell.ModifyState(CPreviewCellItem::StateShown | CPreviewCellItem::StateExtendedPalette,
                       (obj.shown ? CPreviewCellItem::StateShown : 0) |
                           (obj.usesExtendedPalette ? CPreviewCellItem::StateExtendedPalette : 0));
    m_cell.m_multiCellFile.m_fileName = NameOf(obj.multiCellFile);
    m_cell.m_cellFile.m_fileName = NameOf(obj.cellFile);
    m_cell.m_characterFile.m_fileName = NameOf(obj.characterFile);
    m_cell.m_colorPaletteFile.m_fileName = NameOf(obj.paletteFile);
    m_cell.RefreshMultiCellFile(false, false);
    m_cell.RefreshCellFile(false, false);
    m_cell.RefreshCharacterFile(false);
    m_cell.RefreshPaletteFile();
    for (const PreviewRunAnimationEntry& stored : obj.entries) {
        CPreviewAnimationItem* entry = m_cell.AddAnimation();
        entry->ModifyState(CPreviewAnimationItem::StateShown | CPreviewAnimationItem::StateMultiCell,
                           (stored.shown ? CPreviewAnimationItem::StateShown : 0) |
                               (stored.multiCell ? CPreviewAnimationItem::StateMultiCell : 0));
        // A stored -1 becomes 0, so -1 and 0 end up the same; 5 stays 5.
        entry->m_labelId = stored.animationNumber == -1 ? 0 : stored.animationNumber;
        entry->m_positionX = stored.x;
        entry->m_positionY = stored.y;
        entry->m_comment = stored.text;
        // Comes after m_labelId is set and after the cell's files were refreshed above.
        entry->ResolveLabel(stored.multiCell != 0);
    }
    m_version = CurrentVersion;
}
