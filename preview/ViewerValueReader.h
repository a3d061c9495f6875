// ViewerValueReader.h - CViewerValueReader, which copies the target's current values back
// into a preview setup while a preview runs: the BG scroll offsets and affine reference
// points as layer positions, the affine matrices of BG2 and BG3 as scale and rotation, and
// the places of the shown animations. It asks the viewer through the link's stream with
// register-read and position requests and waits for each reply on the calling (user-
// interface) thread, up to about one second. Also the decoding of those register values.
#pragma once

#include "preview/PreviewItem.h"

#include <windows.h>

class CPreviewDetail;
class CPreviewLink;

class CViewerValueReader
{
public:
    // How long a read waits for its reply: tries x poll milliseconds.
    struct Timing {
        DWORD poll = 50;
        int tries = 20;
    };

    explicit CViewerValueReader(CPreviewLink& link);

    // The register's value (size 2 or 4 bytes, zero-extended), or -1 without a reply.
    int ReadRegister(DWORD address, DWORD size);
    // The positions of the text BGs and affine BGs the target shows; 1 when read, 0 without
    // a stream or an answer (nothing changed). changed: a position of setup changed.
    int ReadBgPositions(CPreviewDetail& setup, bool& changed);
    // The scale and rotation of BG2 and BG3 as the target shows them; 1 when an affine BG was
    // read, 0 otherwise. A matrix of zeros leaves its layer as it was.
    int ReadAffineParams(CPreviewDetail& setup, bool& changed);
    // The places of the shown animations; 1 when the target shows the OBJ layer, else 0. An
    // animation without an answer keeps its place.
    int ReadAnimationPositions(CPreviewDetail& setup, bool& changed);

    // The scale and rotation of an affine matrix of words as the program writes them (sign
    // bit 15; a negative magnitude in one's complement; 8 fraction bits). False (param
    // unchanged) for a matrix whose rows are zero.
    static bool AffineParamsFromMatrix(WORD pa, WORD pc, WORD pb, WORD pd, CPreviewAffineParam& param);
    // The layer position of a text BG's scroll offset register (two 9-bit offsets, negated).
    static POINT PositionFromScrollOffset(DWORD value);
    // The reference point coordinate of a register (28-bit 20.8 fixed point), negated.
    static double NegatedReferencePoint(DWORD value);

    Timing& GetTiming() { return m_timing; }

private:
    bool ReadValue(DWORD address, DWORD size, DWORD& value);
    bool EnsureStream();

    CPreviewLink& m_link;
    Timing m_timing;
};
