// The messages of a whole preview run in the order the target takes them.
#include "preview/PreviewTransferRun.h"

#include "res/PreviewLinkIds.h"

namespace {
// Turns the copied data of a preview run into one byte stream for the target.
// BuildPreviewRunMessages drives the work and calls SendBgLayers before SendObjLayer; both append
// to out and note in sent what went to which address. SendBgLayers also patches data.bgControl, so
// the BG control values can be written only after it. A helper that fails returns FALSE at once
// and leaves its partial output, which BuildPreviewRunMessages then clears together with sent.
void PutWord(BYTE* at, WORD v)
{
    at[0] = (BYTE)v;
    at[1] = (BYTE)(v >> 8);
}

// Lays value out low byte first and passes the first n bytes on, so n must not exceed 4. With n =
// 2, value 0x1234 goes out as 0x34, 0x12.
BOOL RegisterWrite(CByteWriter& out, DWORD address, DWORD n, DWORD value)
{
    BYTE bytes[4] = {(BYTE)value, (BYTE)(value >> 8), (BYTE)(value >> 16), (BYTE)(value >> 24)};
    return CViewerWire::BuildRegisterWrite(out, address, n, bytes);
}

BOOL SendBgLayers(CPreviewRunData& data, CByteWriter& out, PreviewSentLists& sent)
{
    if (data.bgPalette.open) {
        if (!CViewerWire::BuildMemoryWrites(out, CViewerWire::kBgPalette, (DWORD)data.bgPalette.bytes.size(),
                                            data.bgPalette.bytes.data()))
            return FALSE;
        // The standard palette serves the four BGs, so each starts with its path; a BG that gets
        // an extended palette has its entry replaced further down.
        for (int slot = 0; slot < 4; ++slot)
            sent.shownPalettes[PreviewSentLists::ShownBg0 + slot] = data.bgPalette.path;
    }
    // The two base offsets are three-bit fields, characters in bits 24-26 and screens in bits
    // 27-29: a display control of 0x02000000 gives character offset 2 and screen offset 0.
    const int characterOffset = (int)((data.displayControl >> 24) & 7);
    const int screenOffset = (int)((data.displayControl >> 27) & 7);
    for (PreviewRunBgData& layer : data.bg) {
        if (!layer.shown)
            continue;
        // The BG number indexes bgControl and shownPalettes, so a value outside 0-3 fails the run
        // before either is touched.
        const int n = layer.bgNumber;
        if (n < 0 || n > 3)
            return FALSE;
        if (layer.characters.open) {
            if (const PreviewSentEntry* first = sent.FindCharacters(layer.characters.path)) {
                // The file is on the target already: the layer reads that copy.
                const int block = CViewerWire::GetCharacterBlock(first->address, characterOffset);
                // The block field of a BG control has four bits, so a copy that lies outside
                // blocks 0-15 from this offset cannot be reached.
                if (block < 0 || block > 15)
                    return FALSE;
                // Bits 2-5 hold the character block. Control 0x0104 with block 3 becomes 0x0100 |
                // 0x0C = 0x010C; the other bits stay.
                data.bgControl[n] = (WORD)((data.bgControl[n] & ~0x3C) | (block << 2));
            } else {
                const DWORD address =
                    CViewerWire::GetCharacterBaseAddress(characterOffset, (data.bgControl[n] >> 2) & 0xF);
                const DWORD size = (DWORD)layer.characters.bytes.size();
                // Address 0 counts as "no address" and fails the run, here as for screens and
                // extended palettes.
                if (address == 0 ||
                    !CViewerWire::BuildMemoryWrites(out, address, size, layer.characters.bytes.data()))
                    return FALSE;
                // Later layers with the same path find this entry through FindCharacters and send
                // no second copy.
                sent.characters.push_back({layer.characters.path, address, size});
                sent.characters.back().bytes = layer.characters.bytes;
            }
        }
        if (layer.screen.open) {
            const DWORD address =
                CViewerWire::GetScreenBaseAddress(screenOffset, (data.bgControl[n] >> 8) & 0x1F);
            if (address == 0 ||
                !CViewerWire::BuildMemoryWrites(out, address, (DWORD)layer.screen.bytes.size(),
                                                layer.screen.bytes.data()))
                return FALSE;
            sent.screens.push_back(
                {layer.screen.path, address, 0, layer.screenCharacterPath, layer.start.x, layer.start.y});
            sent.screens.back().bytes = layer.screen.bytes;
        }
        // Reference points need both an affine layer and an open screen; an affine layer without a
        // screen gets a scroll offset like the rest.
        if (layer.screen.open && layer.affine) {
            if (!CViewerWire::BuildReferencePointWrites(out, n, layer.referenceX, layer.referenceY))
                return FALSE;
        } else if (!CViewerWire::BuildScrollOffsetWrite(out, n, layer.scroll.x, layer.scroll.y)) {
            return FALSE;
        }
        if (!data.bgExtendedPalettesUnavailable && layer.usesExtendedPalette && layer.extendedPalette.open) {
            const DWORD address = CViewerWire::GetBgExtendedPaletteAddress(layer.extendedSlot);
            if (address == 0 ||
                !CViewerWire::BuildMemoryWrites(out, address, (DWORD)layer.extendedPalette.bytes.size(),
                                                layer.extendedPalette.bytes.data()))
                return FALSE;
            sent.extendedPalettes.push_back({layer.extendedPalette.path, address});
            // Replaces the standard palette path noted for this BG above.
            sent.shownPalettes[PreviewSentLists::ShownBg0 + n] = layer.extendedPalette.path;
        }
    }
    return TRUE;
}

BOOL SendAnimationList(CByteWriter& out, const CPreviewOutputFiles& names, const PreviewRunObjData& layer)
{
    // The list comes before the placements, and each placement names its record by index.
    // positions runs parallel to records and must have at least as many elements.
    const int k = (int)layer.records.size();
    if (!CViewerWire::BuildAnimationList(out, names.cellRuntime, names.animationRuntime,
                                         names.multiCellRuntime, names.multiCellAnimationRuntime, k,
                                         layer.records.data()))
        return FALSE;
    for (int i = 0; i < k; ++i)
        CViewerWire::BuildAnimationPlacement(out, (short)layer.positions[i].x, (short)layer.positions[i].y,
                                             layer.records[i].index);
    return TRUE;
}

// 0: sent; else the failure's message.
BOOL SendObjLayer(const PreviewRunObjData& layer, const PreviewConverterFunction& convert, CByteWriter& out,
                  PreviewSentLists& sent, PreviewRunFailure& failure)
{
    if (layer.palette.open) {
        const DWORD address =
            layer.extendedPalette ? CViewerWire::kObjExtendedPalette : CViewerWire::kObjPalette;
        if (!CViewerWire::BuildMemoryWrites(out, address, (DWORD)layer.palette.bytes.size(),
                                            layer.palette.bytes.data()))
            return FALSE;
        if (layer.extendedPalette)
            sent.extendedPalettes.push_back({layer.palette.path, address});
        sent.shownPalettes[PreviewSentLists::ShownObj] = layer.palette.path;
    }
    // Filled in by convert and read by SendAnimationList, so the converter has to run before the
    // list is built.
    CPreviewOutputFiles names;
    if (layer.hasCell) {
        PreviewConverterOutcome outcome;
        // A failed save of the inputs takes precedence: the converter is not run, and the save's
        // result and system error are reported in its place.
        if (layer.saveResult != ConverterDone) {
            outcome.result = layer.saveResult;
            outcome.systemError = layer.saveError;
        } else if (convert) {
            outcome = convert(layer, names);
        } else {
            outcome.result = ConverterMissingInput;
        }
        // This is the one failure here that replaces the general message BuildPreviewRunMessages
        // has preset; a failed write leaves that message in force.
        if (outcome.result != ConverterDone) {
            failure.converterResult = outcome.result;
            failure.converter = outcome;
            failure.messageId = GetConverterResultMessage(outcome.result);
            return FALSE;
        }
    }
    if (layer.characters.open) {
        // The one-dimensional form goes to the same address in place of the file's bytes, and it
        // gets no entry in sent.characters.
        if (layer.hasCell && !layer.oneDimensionalCharacters.empty()) {
            if (!CViewerWire::BuildMemoryWrites(out, CViewerWire::kObjCharacters,
                                                (DWORD)layer.oneDimensionalCharacters.size(),
                                                layer.oneDimensionalCharacters.data()))
                return FALSE;
        } else {
            const DWORD size = (DWORD)layer.characters.bytes.size();
            if (!CViewerWire::BuildMemoryWrites(out, CViewerWire::kObjCharacters, size,
                                                layer.characters.bytes.data()))
                return FALSE;
            sent.characters.push_back({layer.characters.path, CViewerWire::kObjCharacters, size});
            sent.characters.back().bytes = layer.characters.bytes;
        }
    }
    if (layer.hasCell && !SendAnimationList(out, names, layer))
        return FALSE;
    return TRUE;
}
}  // namespace

// Compares paths exactly and returns the first match, or null. The pointer refers to an element of
// characters, so use it before adding another entry.
const PreviewSentEntry* PreviewSentLists::FindCharacters(const CString& path) const
{
    for (const PreviewSentEntry& entry : characters)
        if (entry.path == path)
            return &entry;
    return nullptr;
}

BOOL BuildPreviewRunMessages(CPreviewRunData& data, const PreviewConverterFunction& convert, CByteWriter& out,
                             PreviewSentLists& sent, PreviewRunFailure& failure)
{
    // The general failure is set first and withdrawn at the very end, so each early failure
    // already has a message. Whatever out and sent held before the call is dropped.
    failure = PreviewRunFailure();
    failure.messageId = IDS_PREVIEW_MESSAGE_FAILED;
    sent = PreviewSentLists();
    out.Clear();
    CViewerWire::BuildStartMessage(out);
    // All layers stay hidden while their data arrives.
    BOOL ok = RegisterWrite(out, CViewerWire::kDisplayControl, 4, data.displayControl & ~0x1F00u);
    // Banks are assigned ahead of the first memory write, so that the addresses written later have
    // memory behind them.
    CViewerWire::BuildBankUsage(out, data.bankControl, data.usableBanks);
    // The && chain stops building at the first write that fails.
    ok = ok && RegisterWrite(out, CViewerWire::kInsideWindow, 2, data.insideWindow) &&
         RegisterWrite(out, CViewerWire::kOutsideWindow, 2, data.outsideWindow) &&
         RegisterWrite(out, CViewerWire::kWindowHorizontal, 4, data.windowHorizontal) &&
         RegisterWrite(out, CViewerWire::kWindowVertical, 4, data.windowVertical) &&
         RegisterWrite(out, CViewerWire::kColorEffect, 2, data.colorEffect) &&
         RegisterWrite(out, CViewerWire::kAlphaBlending, 2, data.alphaBlending) &&
         RegisterWrite(out, CViewerWire::kBrightness, 2, data.brightness) &&
         RegisterWrite(out, CViewerWire::kMosaicSize, 2, data.mosaicSize) &&
         RegisterWrite(out, CViewerWire::kMasterBrightness, 2, data.masterBrightness);
    if (ok && data.bgEnabled)
        ok = SendBgLayers(data, out, sent);
    for (const PreviewRunObjData& layer : data.obj) {
        if (!ok)
            break;
        if (layer.shown)
            ok = SendObjLayer(layer, convert, out, sent, failure);
    }
    // The addresses alternate between two register groups: even elements of data.affine go to
    // 0x0400002x, odd ones to 0x0400003x. Element 2, for instance, goes to 0x04000024.
    static const DWORD kAffineOrder[8] = {0x04000020, 0x04000030, 0x04000024, 0x04000034,
                                          0x04000022, 0x04000032, 0x04000026, 0x04000036};
    for (int i = 0; ok && i < 8; ++i)
        ok = RegisterWrite(out, kAffineOrder[i], 2, data.affine[i]);
    // Restores bits 8-12, which the first write had masked out: 0x11100 went out as 0x10000 at the
    // start and goes out whole here.
    ok = ok && RegisterWrite(out, CViewerWire::kDisplayControl, 4, data.displayControl);
    if (ok) {
        // The four controls go out as one block, BG n in bytes 2n and 2n + 1, with the blocks
        // SendBgLayers has patched.
        BYTE control[8];
        for (int i = 0; i < 4; ++i)
            PutWord(control + 2 * i, data.bgControl[i]);
        ok = CViewerWire::BuildRegisterWrite(out, CViewerWire::kBgControl, 8, control);
    }
    if (!ok) {
        out.Clear();
        sent = PreviewSentLists();
        return FALSE;
    }
    // Message 0 marks success.
    failure.messageId = 0;
    return TRUE;
}
