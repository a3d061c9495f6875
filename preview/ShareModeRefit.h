// ShareModeRefit.h - the re-plan of a preview run when the viewer shares the target with
// another tool: the run record's display control, BG controls and bank control are rewritten
// so that the layers fit into the banks the editor may still use, and what cannot be shown is
// named. The plan reads the open documents through the preview's document facts and asks
// nothing of the user; the link shows the questions (CPreviewLink::FitToShareMode).
#pragma once

#include "platform/String.h"

#include <windows.h>

class CPreviewRunRecord;

// What a share-mode plan found.
struct ShareModeFit {
    // The layers and palettes that may be left out, in the order of the link's flags.
    enum { Bg0 = 0, Bg1, Bg2, Bg3, Obj, BgExtendedPalettes, ObjExtendedPalette, FlagCount };

    bool bg0Reserved = false;  // BG0 is needed while the other tool owns it: nothing changed
    bool allBanksUsable = false;
    bool cannotShow[FlagCount] = {};
    CString bankText;        // the planned banks that are not usable ("VRAM-B, VRAM-E")
    CString cannotShowText;  // what cannot be shown ("BG No.2, OBJ")

    // Some layer or palette other than BG0 is left out: the user is asked before the run.
    bool NeedsQuestion() const;
};

// True when every bank the three bank control words enable (bit 7 of its byte: A-D in the
// first word, E-G in the second, H and I in the third) is usable (bit i of usableBanks for
// bank A + i); text lists the others as "VRAM-A", ", VRAM-B", ... in bank order.
bool CheckBankAvailability(const DWORD controlWords[3], WORD usableBanks, CString& text);

// The BG mode of affineCount affine and extendedCount extended affine BGs; 0 for a pair no
// mode has.
int GetShareModeBgMode(int affineCount, int extendedCount);

// Plans record for the viewer's share mode (shareMode: the viewer reports it) and the usable
// banks. Returns false with fit.bg0Reserved, the record untouched, when BG0 is used in share
// mode; otherwise rewrites the record's display control, BG controls 0-3 and bank control
// words and returns true. extendedPaletteText is appended to "BG" and "OBJ" for the
// extended palettes that cannot be shown.
bool PlanShareModeFit(CPreviewRunRecord& record, int affineCount, int extendedCount, bool shareMode,
                      WORD usableBanks, const CString& extendedPaletteText, ShareModeFit& fit);

// The numbers of affine and extended affine BG layers a record shows (from the open
// documents), for a refit that was given no counts.
void CountAffineLayers(const CPreviewRunRecord& record, int& affineCount, int& extendedCount);
