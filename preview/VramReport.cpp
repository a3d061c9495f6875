// The video memory usage report and the bank size texts.
#include "preview/VramReport.h"

#include "preview/VideoBanks.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewRambankPageIds.h"

namespace {

// Builds the video memory report as one text and formats bank sizes. MarkBankForDetails sets a bit
// in a bank's own state word, and a later BuildVramReport reads that bit to choose the banks to
// detail, so the marking has to come first. The writer puts the warnings at the top, then gathers
// the banks that share a marked bank's use and lists the files behind that use. Sizes stay in
// bytes until they are printed, and RoundUpKilobytes does the conversion.
const DWORD kDetailsMark = 0x100;

// Widens to 64 bits before sizes are summed, and turns a negative size into 0 so that it cannot
// lower a total.
LONGLONG SizeOf(int bytes) { return bytes > 0 ? (LONGLONG)bytes : 0; }

// The report's lines, built in "\n" form.
class ReportWriter
{
public:
    // Setup and name function are kept by reference, so both must outlive the writer.
    ReportWriter(const CPreviewDetail& setup, const PreviewDisplayName& displayName)
        : m_setup(setup), m_displayName(displayName)
    {}

    // Call once per writer: the text is not cleared first, so a second call would append to the
    // finished report and convert its line ends again.
    CString Build()
    {
        AppendWarnings();
        // Indexed by bank number, so GetVramCount must not exceed BankCount.
        bool listed[CPreviewRambankItem::BankCount] = {};
        for (int bank = 0; bank < m_setup.m_rambank.GetVramCount(); ++bank) {
            const CPreviewVramItem* vram = m_setup.m_rambank.GetVram(bank);
            if (!vram->HasState(kDetailsMark) || listed[bank])
                continue;
            const int use = CVideoBanks::GetUse(vram->GetState());
            // Banks without a use and 3D banks are not grouped; a marked one gets its own entry
            // with no files or total.
            if (use == BankUseNone || use == BankUse3D) {
                AppendBankHead(bank);
                m_text += "\n" + CString::FromResource(IDS_PREVIEW_REPORT_UNUSED);
                continue;
            }
            LONGLONG total = 0;
            // Starts again from bank A and ignores the mark, so unmarked banks of the same use are
            // included. If B is marked and A shares its use, both heads appear, A first.
            for (int other = 0; other < m_setup.m_rambank.GetVramCount(); ++other) {
                const CPreviewVramItem* same = m_setup.m_rambank.GetVram(other);
                if (CVideoBanks::GetUse(same->GetState()) != use)
                    continue;
                AppendBankHead(other);
                total += SizeOf(same->m_currentSize);
                // Keeps a second marked bank of this use from repeating the whole section.
                listed[other] = true;
            }
            m_text += "\n";
            AppendBody(use);
            m_text += CString::FromResource(IDS_PREVIEW_REPORT_RULE);
            // The byte sum is rounded once: two banks holding 1025 bytes each give 2050 bytes,
            // shown as 3 KB, not 2 + 2.
            m_text.AppendFormat(CString::FromResource(IDS_PREVIEW_REPORT_TOTAL).GetString(),
                                RoundUpKilobytes(total));
        }
        // Done last, in one pass, so that line ends from the resource texts are converted too.
        m_text.Replace("\n", "\r\n");
        return m_text;
    }

private:
    void AppendWarnings()
    {
        const CPreviewRambankItem& banks = m_setup.m_rambank;
        const bool bgLost = banks.HasState(CPreviewRambankItem::StateBgNotAllocated);
        const bool objLost = banks.HasState(CPreviewRambankItem::StateObjNotAllocated);
        // A layer that is not shown gets no allocation warning, though its bit still holds back
        // the size warnings below.
        if (m_setup.m_group.HasState(CPreviewScreenGroup::StateEnabled) && bgLost)
            m_text += CString::FromResource(IDS_PREVIEW_BG_NOT_ALLOCATED);
        if (m_setup.m_cell.HasState(CPreviewCellItem::StateShown) && objLost)
            m_text += CString::FromResource(IDS_PREVIEW_OBJ_NOT_ALLOCATED);
        // Size warnings would add nothing once the BG has no banks at all, so they depend on the
        // allocation bit being clear.
        if (!bgLost && banks.HasState(CPreviewRambankItem::StateBgCharacterTooLarge))
            m_text += CString::FromResource(IDS_PREVIEW_BG_CHARACTER_TOO_LARGE);
        if (!bgLost && banks.HasState(CPreviewRambankItem::StateBgScreenTooLarge))
            m_text += CString::FromResource(IDS_PREVIEW_BG_SCREEN_TOO_LARGE);
        if (!objLost && banks.HasState(CPreviewRambankItem::StateObjCharacterTooLarge))
            m_text += CString::FromResource(IDS_PREVIEW_OBJ_CHARACTER_TOO_LARGE);
    }

    void AppendBankHead(int bank)
    {
        // Bank 0 gives 'A', bank 6 gives 'G'.
        m_text.AppendFormat(CString::FromResource(IDS_PREVIEW_REPORT_BANK).GetString(), 'A' + bank);
    }

    void AppendBody(int use)
    {
        const CPreviewScreenGroup& group = m_setup.m_group;
        const CPreviewCellItem& obj = m_setup.m_cell;
        switch (use) {
        case BankUseBg:
            m_text += CString::FromResource(IDS_PREVIEW_REPORT_FOR_BG);
            for (int n = 0; n < 4; ++n)
                if (const CPreviewScreenItem* layer = group.GetScreenByBg(n, true))
                    AppendLimitedLine(layer->m_screenFile, layer->GetScreenVramSize(), true);
            // A second loop, so the screens come before the characters. A character file shared by
            // BG1 and BG3 is listed once, at BG1, and measured against BG1's limit.
            for (int n = 0; n < 4; ++n)
                if (const CPreviewScreenItem* layer = group.GetScreenByBg(n, true))
                    if (!IsCharacterOfLowerBg(n, *layer))
                        AppendLimitedLine(layer->m_characterFile,
                                          CVideoBanks::GetBgCharacterLimit(layer->GetState()), false);
            break;
        case BankUseObj:
            m_text += CString::FromResource(IDS_PREVIEW_REPORT_FOR_OBJ);
            AppendLimitedLine(obj.m_characterFile, CVideoBanks::GetObjCharacterLimit(obj.GetState()), false);
            break;
        case BankUseBgExtendedPalette:
            m_text += CString::FromResource(IDS_PREVIEW_REPORT_FOR_BG_EXT);
            for (int n = 0; n < 4; ++n) {
                const CPreviewScreenItem* layer = group.GetScreenByBg(n, true);
                // Only layers in the extended state count here; a palette file shared by two of
                // them is listed twice.
                if (layer != nullptr && layer->HasState(CPreviewScreenItem::StateExtended))
                    AppendLine(layer->m_extPaletteFile);
            }
            break;
        case BankUseObjExtendedPalette:
            m_text += CString::FromResource(IDS_PREVIEW_REPORT_FOR_OBJ_EXT);
            AppendLine(obj.m_colorPaletteFile);
            break;
        default: break;
        }
    }

    // True when a lower BG's layer names the same character file, which is listed there.
    bool IsCharacterOfLowerBg(int n, const CPreviewScreenItem& layer) const
    {
        // For BG0 the loop does not run, so its character file is never taken as a repeat. Names
        // are compared without regard to case.
        for (int lower = 0; lower < n; ++lower) {
            const CPreviewScreenItem* other = m_setup.m_group.GetScreenByBg(lower, true);
            if (other != nullptr &&
                other->m_characterFile.m_fileName.CompareNoCase(layer.m_characterFile.m_fileName) == 0)
                return true;
        }
        return false;
    }

    // The file's line; unless exact, a size beyond limit shows the limit before it, and for
    // a screen (exact) any size other than limit does.
    void AppendLimitedLine(const CPreviewFileItem& file, DWORD limit, bool exact)
    {
        const CString name = m_displayName(file.m_fileName);
        const LONGLONG size = SizeOf(file.m_dataSize);
        // A file with no display name or no data gets no line.
        if (name.IsEmpty() || RoundUpKilobytes(size) <= 0)
            return;
        // Compared in bytes, not kilobytes: against a limit of 2048, a screen of 2047 bytes takes
        // the second form and shows 2 for both figures, while a character file of 2047 bytes takes
        // the plain form.
        if (exact ? size == (LONGLONG)limit : size <= (LONGLONG)limit)
            m_text.AppendFormat(CString::FromResource(IDS_PREVIEW_REPORT_FILE).GetString(),
                                RoundUpKilobytes(size), name.GetString());
        else
            m_text.AppendFormat(CString::FromResource(IDS_PREVIEW_REPORT_FILE_OVER).GetString(),
                                RoundUpKilobytes(limit), RoundUpKilobytes(size), name.GetString());
    }

    void AppendLine(const CPreviewFileItem& file)
    {
        // Skips nameless and empty files as AppendLimitedLine does, but has no limit to compare
        // with.
        const CString name = m_displayName(file.m_fileName);
        const LONGLONG size = SizeOf(file.m_dataSize);
        if (!name.IsEmpty() && RoundUpKilobytes(size) > 0)
            m_text.AppendFormat(CString::FromResource(IDS_PREVIEW_REPORT_FILE).GetString(),
                                RoundUpKilobytes(size), name.GetString());
    }

    const CPreviewDetail& m_setup;
    const PreviewDisplayName& m_displayName;
    // Grows with bare "\n" line ends until Build converts them.
    CString m_text;
};

}  // namespace

// Adding 1023 before the division rounds up: 1 and 1024 bytes give 1, 1025 gives 2. Any data at
// all therefore shows as at least 1.
int RoundUpKilobytes(LONGLONG bytes) { return bytes > 0 ? (int)((bytes + 1023) / 1024) : 0; }

CString BuildVramReport(const CPreviewDetail& setup, const PreviewDisplayName& displayName)
{
    return ReportWriter(setup, displayName).Build();
}

void MarkBankForDetails(CPreviewRambankItem& banks, int bank)
{
    // Visits the other banks too, to take the mark off the one chosen before; a number outside the
    // range leaves no bank marked.
    for (int i = 0; i < banks.GetVramCount(); ++i)
        banks.GetVram(i)->ModifyState(kDetailsMark, i == bank ? kDetailsMark : 0);
}

CString FormatBankSize(const CPreviewVramItem& bank)
{
    CString text;
    text.Format(CString::FromResource(IDS_PREVIEW_BANK_SIZE).GetString(),
                RoundUpKilobytes(bank.m_currentSize), RoundUpKilobytes(bank.m_maxSize));
    return text;
}
