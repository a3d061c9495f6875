// CBmpImportQuestions: the BMP check and the two import questions.
#include "BmpImportQuestions.h"

#include "BmpImportDlg.h"
#include "ChrSizeRefusal.h"
#include "docbase/Settings.h"
#include "docbase/EditorContext.h"
#include "graphics/BmpFileReader.h"
#include "graphics/ChrImageSize.h"
#include "palette/PalDoc.h"
#include "palette/PaletteDocViews.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"

#include <algorithm>

namespace {
// The path, an empty line, then the text of the string.
void ReportWithPath(UINT id, const char* path)
{
    CString format, text;
    format.LoadString(id);
    // A string with its own %s gets the path put in that place; one without it is shown below the
    // path.
    if (format.Find("%s") >= 0)
        text.Format(format, path);
    else
        text.Format("%s\n\n%s", path, (LPCTSTR)format);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
}  // namespace

void ReportBmpRefusal(BmpFileResult result, const char* path)
{
    const UINT id = BmpRefusalMessage(result);
    // An id of 0 means that there is no text for this result, and nothing is shown.
    if (id != 0)
        ReportWithPath(id, path);
}

// Returns -1 when the file is refused or the question is cancelled, 1 when the indexed palette is
// to be taken over as it is, and 0 when the colours are to be worked out anew, as for a 24-bit
// picture.
int CBmpImportQuestions::ProbeBmpFile(const char* path)
{
    std::vector<BYTE> dib;
    int bits = 0;
    const BmpFileResult result = ReadBmpFile(path, dib, &bits);
    if (result != BmpFileResult::Ok) {
        ReportBmpRefusal(result, path);
        return -1;
    }
    // A picture no character bitmap can hold is refused before any question about it (in
    // the mode of the smallest file: the import checks again in the mode chosen).
    int width = 0, height = 0;
    if (PictureSizeInCharacters(dib, width, height) && RefuseChrImageSize(width, height, 7, true))
        return -1;
    // A 24-bit picture has no palette to take over, so there is nothing to ask.
    if (bits == 24)
        return 0;
    // Within a batch the first answer serves all later indexed files. Outside a batch the question
    // comes up each time.
    if (m_batch && m_storedAnswer != -1)
        return m_storedAnswer;
    int mode = 1;
    if (!AskIndexedMode(mode))
        return -1;
    const int answer = mode == 1 ? 1 : 0;
    // A cancelled question has already returned above and is not stored, so the next file of the
    // batch asks again.
    if (m_batch && m_storedAnswer == -1)
        m_storedAnswer = answer;
    return answer;
}

bool CBmpImportQuestions::AskIndexedMode(int& mode)
{
    CIndexBMPImportDlg dialog(AfxGetMainWnd());
    // The dialog opens with the palette taken over unmodified; on cancel the caller's mode is left
    // as it was.
    dialog.m_mode = 1;
    if (dialog.DoModal() != IDOK)
        return false;
    mode = dialog.m_mode;
    return true;
}

int CBmpImportQuestions::ShownPaletteLayout()
{
    IPaletteDocViews* views = GetPaletteDocViews(FirstColorPaletteViewId);
    CPalDoc* doc = views != nullptr ? views->GetCurrentPaletteDoc() : nullptr;
    const int type = doc != nullptr ? doc->GetPaletteType() : 0;
    // Layout 0 is the fallback for no view, no document or a type outside 0 to 2, so the result is
    // always a valid layout.
    return type >= 0 && type <= 2 ? type : 0;
}

BOOL CBmpImportQuestions::AskBmpImportOptions()
{
    CSettings* settings = EditorSettings();
    // Without settings there is nowhere to keep the choices; the import goes on without asking.
    if (settings == nullptr)
        return TRUE;
    int* option = settings->m_bmpImportOption;
    if (m_batch && m_optionsAsked) {
        // The palette shown may have changed since the previous file, so with a fixed palette the
        // layout is read again although the dialog is not shown.
        if (option[CSettings::BmpNewPalette] == 0) {
            settings->m_bmpImportOptionEx = ShownPaletteLayout();
            option[CSettings::BmpPaletteCount] = 16;
            option[CSettings::BmpTwoPassAnalysis] = 0;
        }
        return TRUE;
    }
    CBmpImportDlg dialog(AfxGetMainWnd());
    dialog.m_paletteSource = option[CSettings::BmpNewPalette] != 0 ? 1 : 0;
    dialog.m_is256Colors = option[CSettings::BmpColors256] != 0 ? 1 : 0;
    dialog.m_transparent = option[CSettings::BmpTransparentFirst] != 0 ? 1 : 0;
    dialog.m_errorDiffusion = option[CSettings::BmpErrorDiffusion] != 0 ? 1 : 0;
    dialog.m_patternDither = option[CSettings::BmpPatternDither] != 0 ? 1 : 0;
    // The stored count runs from 1 to 16 and the list index from 0 to 15. Clamping first keeps a
    // bad setting usable: 0 selects index 0 and 20 selects index 15.
    dialog.m_paletteCount = std::min(std::max(option[CSettings::BmpPaletteCount], 1), 16) - 1;
    dialog.m_twoPass = option[CSettings::BmpTwoPassAnalysis] != 0 ? 1 : 0;
    dialog.m_layout = std::min(std::max(settings->m_bmpImportOptionEx, 0), 2);
    // Cancelling returns before anything is written, so the settings keep their old values and a
    // batch will ask again.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    option[CSettings::BmpNewPalette] = dialog.m_paletteSource;
    option[CSettings::BmpColors256] = dialog.m_is256Colors;
    option[CSettings::BmpTransparentFirst] = dialog.m_transparent;
    option[CSettings::BmpErrorDiffusion] = dialog.m_errorDiffusion;
    option[CSettings::BmpPatternDither] = dialog.m_patternDither;
    option[CSettings::BmpPaletteCount] = dialog.m_paletteCount + 1;
    option[CSettings::BmpTwoPassAnalysis] = dialog.m_twoPass;
    settings->m_bmpImportOptionEx = dialog.m_layout;
    if (dialog.m_paletteSource == 0) {
        // A fixed palette decides the layout itself; the survey only serves a new palette.
        option[CSettings::BmpTwoPassAnalysis] = 0;
        // This overrides the layout just copied from the dialog, so it has to come after that
        // copy; the 256-colour flag is then derived from the new layout.
        settings->m_bmpImportOptionEx = ShownPaletteLayout();
        option[CSettings::BmpColors256] = settings->m_bmpImportOptionEx != 0 ? 1 : 0;
    }
    if (m_batch)
        m_optionsAsked = true;
    return TRUE;
}

// Both remembered answers are cleared, so a new batch starts with its own questions even if
// EndBatch was not called for the last one.
void CBmpImportQuestions::BeginBatch()
{
    m_batch = true;
    m_storedAnswer = -1;
    m_optionsAsked = false;
}

void CBmpImportQuestions::EndBatch()
{
    m_batch = false;
    m_storedAnswer = -1;
    m_optionsAsked = false;
}
