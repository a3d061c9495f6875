// CPreviewDetail::BuildRunRecord: the setup turned into the flat record a preview run sends
// from, and the setup's fields as the display register values read them.
#include "preview/PreviewDetail.h"

#include "preview/PreviewRunRecord.h"
#include "preview/VideoBanks.h"

namespace {
// The record's path of a model file name: empty for the unset name " ", which the record's
// look-ups treat as no file.
CString PathOf(const CPreviewFileItem& file) { return file.IsNamed() ? file.m_fileName : CString(); }

// The record holds its flags as the numbers 1 and 0, not as state bits.
int Flag(const CPreviewItem& item, DWORD bit) { return item.HasState(bit) ? 1 : 0; }
}  // namespace

// Gathers the fields that the display register values depend on into one plain structure, so that
// CDisplayRegisters works from it and not from the setup's items. It changes nothing in the setup.
PreviewRegisterInputs CPreviewDetail::GetRegisterInputs() const
{
    PreviewRegisterInputs inputs;
    inputs.groupState = m_group.GetState();
    inputs.priority3D = m_group.m_3dPriority;
    m_group.GetLayerValuesByBg(inputs.bg);
    inputs.objState = m_cell.GetState();
    inputs.bankState = m_rambank.GetState();
    inputs.characterBaseOffset = m_rambank.m_characterBaseOffset;
    inputs.screenBaseOffset = m_rambank.m_screenBaseOffset;
    for (int n = 0; n < 4; ++n) {
        inputs.characterBaseBlock[n] = m_rambank.m_characterBaseBlock[n];
        inputs.screenBaseBlock[n] = m_rambank.m_screenBaseBlock[n];
    }
    inputs.vramStates.clear();
    // The states keep the order of m_vrams, so an index into vramStates is the bank's place in
    // that list. A bank skipped here would shift all those after it.
    for (const auto& bank : m_rambank.m_vrams)
        inputs.vramStates.push_back(bank->GetState());
    inputs.effectState = m_effect.GetState();
    inputs.alphaCoefficient0 = m_effect.m_alphaCoefficient0;
    inputs.alphaCoefficient1 = m_effect.m_alphaCoefficient1;
    inputs.brightCoefficient = m_effect.m_brightCoefficient;
    inputs.bgMosaicSizeX = m_effect.m_bgMosaicSizeX;
    inputs.bgMosaicSizeY = m_effect.m_bgMosaicSizeY;
    inputs.objMosaicSizeX = m_effect.m_objMosaicSizeX;
    inputs.objMosaicSizeY = m_effect.m_objMosaicSizeY;
    inputs.windowState = m_window.GetState();
    inputs.windowRect[0] = m_window.m_windowRect[0];
    inputs.windowRect[1] = m_window.m_windowRect[1];
    return inputs;
}

// Returns 0 only for a null record and 1 otherwise, even when the setup has no layers or
// animations to send.
int CPreviewDetail::BuildRunRecord(CPreviewRunRecord* record) const
{
    if (record == nullptr)
        return 0;
    // The record may hold an earlier run. Animation entries are appended below, and a missing
    // layer sets nothing but its shown flag, so both need a cleared record to start from.
    record->Clear();
    record->m_comment = m_comment;

    CPreviewRunBgSet& bg = record->m_bg;
    for (int n = 0; n < 4; ++n) {
        const CPreviewScreenItem* layer = m_group.GetScreenByBg(n, true);
        if (layer == nullptr) {
            // The other fields of this BG stay as Clear left them; shown 0 marks the layer as
            // absent.
            bg.shown[n] = 0;
            continue;
        }
        bg.shown[n] = Flag(*layer, CPreviewScreenItem::StateShown);
        bg.usesExtendedPalette[n] = Flag(*layer, CPreviewScreenItem::StateExtended);
        bg.screenFile[n].path = PathOf(layer->m_screenFile);
        bg.characterFile[n].path = PathOf(layer->m_characterFile);
        bg.extPaletteFile[n].path = PathOf(layer->m_extPaletteFile);
        bg.bgNumber[n] = n;
        // The slot depends on the BG number and on the bank item's state together, so it is worked
        // out for each layer and not stored with it.
        bg.extPaletteSlot[n] = CVideoBanks::GetExtendedPaletteSlot(n, m_rambank.GetState());
        bg.priority[n] = layer->m_priority;
        // A text layer is moved by scrolling, which runs opposite to the position: a layer placed
        // at x 16, y 8 gets the scroll -16, -8. A layer of another kind gets a reference point
        // instead, and its scroll is left unset.
        if (layer->GetKind() == CPreviewScreenItem::StateKindText) {
            bg.scroll[n].x = -layer->m_positionX;
            bg.scroll[n].y = -layer->m_positionY;
        } else {
            const CPreviewPosition reference = layer->GetReferencePoint();
            bg.referenceX[n] = reference.x;
            bg.referenceY[n] = reference.y;
        }
        bg.start[n].x = layer->m_startPositionX;
        bg.start[n].y = layer->m_startPositionY;
        bg.characterDataSize[n] = layer->m_characterFile.m_dataSize;
        bg.screenDataSize[n] = layer->m_screenFile.m_dataSize;
        bg.text[n] = layer->GetScreenComment();
    }
    bg.enabled = Flag(m_group, CPreviewScreenGroup::StateEnabled);
    bg.normalPaletteFile.path = PathOf(m_group.m_normalPaletteFile);

    CPreviewRunObjLayer& obj = record->m_objLayers;
    for (const auto& entry : m_cell.m_animations) {
        // An entry whose label was not found in its document is not sent.
        if (entry->HasState(CPreviewAnimationItem::StateLabelNotFound))
            continue;
        // Entries are packed together, so an index in the record can differ from the one in the
        // setup: with three animations of which the second is skipped, the third is sent as entry
        // 1.
        PreviewRunAnimationEntry sent;
        sent.shown = Flag(*entry, CPreviewAnimationItem::StateShown);
        // The animation is sent by its label id, not by its place in the list.
        sent.animationNumber = entry->m_labelId;
        sent.x = entry->m_positionX;
        sent.y = entry->m_positionY;
        sent.text = entry->GetDisplayComment();
        sent.multiCell = Flag(*entry, CPreviewAnimationItem::StateMultiCell);
        obj.entries.push_back(sent);
    }
    obj.shown = Flag(m_cell, CPreviewCellItem::StateShown);
    obj.usesExtendedPalette = Flag(m_cell, CPreviewCellItem::StateExtendedPalette);
    obj.multiCellFile.path = PathOf(m_cell.m_multiCellFile);
    obj.cellFile.path = PathOf(m_cell.m_cellFile);
    obj.characterFile.path = PathOf(m_cell.m_characterFile);
    obj.paletteFile.path = PathOf(m_cell.m_colorPaletteFile);

    // One snapshot feeds all the register values below, so they describe the same state of the
    // setup.
    const PreviewRegisterInputs inputs = GetRegisterInputs();
    record->m_displayControl = CDisplayRegisters::GetDisplayControl(inputs);
    for (int n = 0; n < 4; ++n)
        record->m_bgControl[n] = CDisplayRegisters::GetBgControl(inputs, n);
    // Fills the record's bank control values in place, unlike its neighbours, which return a
    // single value.
    CDisplayRegisters::GetBankControl(inputs, record->m_bankControl);
    // Kept as BG2 A, BG3 A, BG2 C, BG3 C, BG2 B, BG3 B, BG2 D, BG3 D (index 0 A, 1 C, 2 B, 3 D).
    for (int index = 0; index < 4; ++index)
        for (int n = 2; n < 4; ++n)
            record->m_affine[2 * index + (n - 2)] = CDisplayRegisters::GetAffineValue(inputs, n, index);
    record->m_insideWindow = CDisplayRegisters::GetInsideWindowControl(inputs);
    record->m_outsideWindow = CDisplayRegisters::GetOutsideWindowControl(inputs);
    // Each of the two windows has its own horizontal and vertical value; what shows inside and
    // outside them is set by the two controls above.
    for (int w = 0; w < 2; ++w) {
        record->m_windowHorizontal[w] = CDisplayRegisters::GetWindowHorizontal(inputs, w);
        record->m_windowVertical[w] = CDisplayRegisters::GetWindowVertical(inputs, w);
    }
    record->m_colorEffect = CDisplayRegisters::GetColorEffectControl(inputs);
    record->m_alphaBlending = CDisplayRegisters::GetAlphaBlending(inputs);
    record->m_brightness = CDisplayRegisters::GetBrightness(inputs);
    record->m_mosaicSize = CDisplayRegisters::GetMosaicSize(inputs);
    record->m_masterBrightness = CDisplayRegisters::GetMasterBrightness(inputs);
    return 1;
}
