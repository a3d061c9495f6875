// PreviewTransferRun.h - the ordered messages of a whole preview run, built from the run's
// copied data: the start, the hidden display, the banks and window and effect registers,
// the BG palette, characters (each file once; a later layer's BG control points at the
// first copy), screens, positions and extended palettes, then per OBJ layer its palette,
// the converter, its characters, the animation list and placements, and last the affine
// parameters, the full display control and the BG control values.
#pragma once

#include "platform/ByteReader.h"
#include "preview/PreviewConverterRun.h"
#include "preview/PreviewRunData.h"

#include <functional>

// Runs the converter of an OBJ layer (its saved inputs) and fills the runtime names.
typedef std::function<PreviewConverterOutcome(const PreviewRunObjData& layer, CPreviewOutputFiles& out)>
    PreviewConverterFunction;

// Why a run could not be built.
struct PreviewRunFailure {
    UINT messageId = 0;  // 363, or the converter's message
    int converterResult = ConverterDone;
    PreviewConverterOutcome converter;  // the converter's outcome when it failed
};

// Appends every message of the run to out and records what went where in sent; data's BG
// control values take the patched character blocks. FALSE (out and sent then hold nothing
// to use) with the reason in failure.
BOOL BuildPreviewRunMessages(CPreviewRunData& data, const PreviewConverterFunction& convert, CByteWriter& out,
                             PreviewSentLists& sent, PreviewRunFailure& failure);
