// CPreviewLink: the refit of a run when the viewer starts or stops sharing the target with
// another tool, and the flags of what the refit left out.
#include "preview/PreviewLink.h"

#include "platform/MessageBox.h"
#include "preview/PreviewSession.h"
#include "preview/ShareModeRefit.h"
#include "res/PreviewLinkIds.h"
#include "res/resource.h"

// Works out what a run can still show when the target is shared, and asks the user before going on
// with less. The layer counts come from the caller, from an earlier refit or from the record, and
// PlanShareModeFit judges them against the usable banks. What it leaves out stays in m_cannotShow,
// which later run data reads.
BOOL CPreviewLink::FitToShareMode() { return FitToShareMode(nullptr, -1, -1); }

BOOL CPreviewLink::FitToShareMode(CPreviewRunRecord* record, int affineCount, int extendedCount)
{
    if (record == nullptr)
        record = &m_runRecord;
    if (affineCount >= 0)
        m_refitAffineCount = affineCount;
    if (extendedCount >= 0)
        m_refitExtendedCount = extendedCount;
    // The documents may have closed or opened since the record's last run.
    record->FindOpenDocuments();
    int affine = m_refitAffineCount;
    int extended = m_refitExtendedCount;
    // A negative count means unknown, and only that one is filled in: with 1 and -1 the affine
    // count stays 1. The counted value is not remembered, so the next refit counts again.
    if (affine < 0 || extended < 0) {
        int shownAffine = 0;
        int shownExtended = 0;
        CountAffineLayers(*record, shownAffine, shownExtended);
        affine = affine < 0 ? shownAffine : affine;
        extended = extended < 0 ? shownExtended : extended;
    }

    if (m_session != nullptr)
        m_session->UpdateVramShareMode();
    const bool shareMode = m_session != nullptr && m_session->IsShareMode() && IsStreamOpen();
    const WORD usable = ReadVramAvailability();
    CString extendedPalette;
    extendedPalette.LoadString(IDS_EXTENDED_PALETTE);

    ShareModeFit fit;
    if (!PlanShareModeFit(*record, affine, extended, shareMode, usable, extendedPalette, fit)) {
        AfxMessageBox(IDS_PREVIEW_SHARE_BG0_RESERVED, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Stored before the question, so the flags stand even when the user answers No.
    for (int flag = 0; flag < ShareModeFit::FlagCount; ++flag)
        m_cannotShow[flag] = fit.cannotShow[flag];
    if (fit.allBanksUsable || !fit.NeedsQuestion())
        return TRUE;
    CString question;
    AfxFormatString2(question, IDS_PREVIEW_SHARE_CONTINUE, fit.bankText, fit.cannotShowText);
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CPreviewLink::IsCannotShow(int flag) const
{
    // An index outside the flags reads as FALSE.
    return flag >= 0 && flag < ShareModeFit::FlagCount && m_cannotShow[flag];
}

void CPreviewLink::ClearCannotShow()
{
    for (bool& flag : m_cannotShow)
        flag = false;
}
