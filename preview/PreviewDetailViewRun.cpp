// CPreviewDetailView: the Preview command: connection, the pre-run checks with their one
// combined message, the missing files opened on request, and the start of the run.
#include "preview/PreviewDetailView.h"

#include "cell/ObjDoc.h"
#include "platform/MessageBox.h"
#include "platform/OpenEditEnd.h"
#include "platform/WinApp.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewSession.h"
#include "res/PreviewBasisPageIds.h"
#include "res/PreviewSetupIds.h"
#include "res/resource.h"

namespace {
// The "Show Cell and Multicell" check box of the Basis page.
const int kShowObjCheck = 1902;
const int kShowBgCheck = 1901;

bool IsPageBoxChecked(CWnd* page, int id)
{
    return page != nullptr && page->GetSafeHwnd() != nullptr && page->GetDlgItem(id) != nullptr &&
           page->IsDlgButtonChecked(id) == BST_CHECKED;
}

// The 17 flags of the missing-file check in their order: the normal palette, per BG the
// screen, character and extended palette, then multi-cell, cell, OBJ character and OBJ palette.
void FlagsToArray(const MissingFileFlags& flags, int out[17])
{
    out[0] = flags.normalPalette;
    for (int n = 0; n < 4; ++n) {
        out[1 + 3 * n] = flags.screen[n];
        out[2 + 3 * n] = flags.character[n];
        out[3 + 3 * n] = flags.extPalette[n];
    }
    out[13] = flags.multiCell;
    out[14] = flags.cell;
    out[15] = flags.objCharacter;
    out[16] = flags.objPalette;
}

// The name of the kind of file an item takes, as the refusal below says it ("screen").
CString KindName(int kind)
{
    switch (kind) {
    case PreviewFilePalette: return CString::FromResource(IDS_PREVIEW_KIND_PALETTE);
    case PreviewFileCharacter: return CString::FromResource(IDS_PREVIEW_KIND_CHARACTER);
    case PreviewFileScreen: return CString::FromResource(IDS_PREVIEW_KIND_SCREEN);
    case PreviewFileCell: return CString::FromResource(IDS_PREVIEW_KIND_CELL);
    case PreviewFileMultiCell: return CString::FromResource(IDS_PREVIEW_KIND_MULTICELL);
    default: return CString();
    }
}

// Opens one file the setup names, as File > Open does; the document or nullptr. A file of
// another kind than its item takes is not opened (opened by its extension, a scene would
// close every document, the setup among them, and another setup would become the current
// one): its line, naming the kind the item takes, is added to refused.
CDocument* OpenNamedFile(const CPreviewFileItem& file, CString& refused)
{
    const CString& path = file.m_fileName;
    if (path.IsEmpty() || path[0] == ' ')
        return nullptr;
    if (!file.NamesFileOfItsKind()) {
        CString line;
        line.Format(CString::FromResource(IDS_PREVIEW_WRONG_FILE_KIND).GetString(), path.GetString(),
                    KindName(file.GetKind()).GetString());
        refused += line;
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->OpenDocumentFile(path) : nullptr;
}
}  // namespace

BOOL CPreviewDetailView::RunPreview()
{
    // The run sends the values still open in an edit, of the pages and of any other window;
    // a refused one stops it with its message.
    if (!EndOpenEdit() || !CommitListEdits())
        return FALSE;
    CPreviewDoc* setup = m_currentDoc;
    if (setup == nullptr)
        return FALSE;
    // The connection's messages and the files opened for the run run message loops: the
    // setup is held, and the run sends it only while it is still the window's open setup.
    CDocument::CKeepAlive keepSetup(setup);
    CPreviewSession* session = GetPreviewSession();
    CPreviewLink* link = session != nullptr ? session->GetLink() : nullptr;
    if (link == nullptr || !link->EnsureStream(TRUE, TRUE))
        return FALSE;
    if (!IsStillCurrent(setup) || CheckBeforePreview() != 0 || !IsStillCurrent(setup))
        return FALSE;
    CPreviewRunRecord& record = setup->GetRunRecord();
    setup->GetDetail().BuildRunRecord(&record);
    link->ReadVramAvailability();
    // A run that did not start (four BGs refused in share mode among others) leaves the
    // target's mark and the viewer buttons as they were.
    if (!link->StartRun(&record)) {
        if (!link->AreViewerLibrariesLoaded())
            AfxMessageBox(IDS_PREVIEW_NO_DLL, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    session->MarkRunStarted();
    link->HandNoticesToRunWindow();
    const BOOL bg = IsPageBoxChecked(m_basisPage, kShowBgCheck);
    const BOOL obj = IsPageBoxChecked(m_basisPage, kShowObjCheck);
    if (bg || obj)
        ForEachPage([&](CPreviewDetailPage& page) { page.EnableViewerButtons(bg, obj, TRUE); });
    return TRUE;
}

BOOL CPreviewDetailView::IsStillCurrent(CPreviewDoc* setup) const
{
    return setup != nullptr && !setup->IsClosed() && m_currentDoc == setup;
}

int CPreviewDetailView::CheckBeforePreview()
{
    CPreviewDoc* setup = m_currentDoc;
    if (setup == nullptr)
        return 1;
    CDocument::CKeepAlive keepSetup(setup);
    CString message;
    CString missing;
    MissingFileFlags flags;
    if (!setup->GetDetail().CheckFiles(missing, flags)) {
        CString question;
        question.Format(CString::FromResource(IDS_PREVIEW_OPEN_MISSING).GetString(), missing.GetString());
        const int answer = AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION);
        // The question's message loop may have closed the setup or shown another.
        if (!IsStillCurrent(setup))
            return 1;
        if (answer == IDYES) {
            int open[17] = {};
            FlagsToArray(flags, open);
            const CString refused = OpenMissingFiles(open);
            if (!IsStillCurrent(setup))
                return 1;
            CString still;
            if (!setup->GetDetail().CheckFiles(still, flags))
                message += still;
            message += refused;
        }
    }
    AssignBanksForRun();
    message += CollectRunWarnings();
    if (message.IsEmpty())
        return 0;
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return 1;
}

void CPreviewDetailView::AssignBanksForRun()
{
    // The run sends every layer to the banks and blocks of the assignment, which the pages
    // make after their own changes only: files opened for the run just now, a screen resized
    // or a setup changed elsewhere since would leave a layer where another one's data lands.
    if (m_currentDoc == nullptr)
        return;
    const BOOL modified = m_currentDoc->IsModified();
    RefreshDerivedViews();
    ShowSections(SectionBankRows, -1, FALSE);
    m_currentDoc->SetModifiedFlag(modified);
}

CString CPreviewDetailView::CollectRunWarnings()
{
    CString message;
    if (m_currentDoc == nullptr)
        return message;
    CPreviewDetail& detail = m_currentDoc->GetDetail();
    int affine = 0;
    for (int n = 0; n < 4; ++n)
        if (const CPreviewScreenItem* layer = detail.m_group.GetScreenByBg(n, true))
            if (layer->GetKind() == CPreviewScreenItem::StateKindAffine)
                ++affine;
    if (affine > 2)
        message += CString::FromResource(IDS_PREVIEW_THREE_AFFINE_BGS);
    if (detail.m_rambank.HasState(CPreviewRambankItem::StateBg0Is3D) &&
        detail.m_group.GetScreenByBg(0, true) != nullptr)
        message += CString::FromResource(IDS_PREVIEW_FOUR_BGS_SHARED);
    if (IsPageBoxChecked(m_basisPage, kShowObjCheck)) {
        if (auto* cell = dynamic_cast<CObjDoc*>(detail.m_cell.m_cellFile.FindDocument())) {
            int total = 0, cellUnits = 0, limit = 0, mode = -1;
            cell->ComputeCharUnitTotals(0, &total, &cellUnits);
            cell->GetCharLimit(&limit, &mode);
            if (total / (mode == 8 ? 2 : 1) > limit)
                message += CString::FromResource(IDS_PREVIEW_1D_LIMIT);
        }
    }
    if (detail.m_rambank.HasState(CPreviewRambankItem::StateBgNotAllocated) &&
        detail.m_rambank.HasState(CPreviewRambankItem::StateObjNotAllocated))
        message += CString::FromResource(IDS_PREVIEW_NO_VRAM);
    return message;
}

CString CPreviewDetailView::OpenMissingFiles(const int flags[17])
{
    CString refused;
    CPreviewDoc* setup = m_currentDoc;
    if (setup == nullptr)
        return refused;
    // Each open runs the program's whole opening (its questions, the files a file brings
    // along): the setup is held, and nothing more is opened or read once it is no longer
    // the window's open setup.
    CDocument::CKeepAlive keepSetup(setup);
    // Opens a flagged file; true when it opened and the setup may be read again.
    auto opened = [&](int flag, const CPreviewFileItem& file) {
        return IsStillCurrent(setup) && flags[flag] && OpenNamedFile(file, refused) != nullptr &&
               IsStillCurrent(setup);
    };
    CPreviewDetail& detail = setup->GetDetail();
    CPreviewScreenGroup& group = detail.m_group;
    if (opened(0, group.m_normalPaletteFile))
        group.RefreshNormalPaletteFile();
    for (int n = 0; n < 4 && IsStillCurrent(setup); ++n) {
        CPreviewScreenItem* layer = group.GetScreenByBg(n, true);
        if (layer == nullptr)
            continue;
        if (opened(1 + 3 * n, layer->m_screenFile))
            layer->RefreshScreenFile(false);
        if (opened(2 + 3 * n, layer->m_characterFile))
            layer->RefreshCharacterFile(false);
        if (opened(3 + 3 * n, layer->m_extPaletteFile))
            layer->RefreshExtPaletteFile();
    }
    CPreviewCellItem& cell = detail.m_cell;
    if (opened(16, cell.m_colorPaletteFile))
        cell.RefreshPaletteFile();
    if (opened(15, cell.m_characterFile))
        cell.RefreshCharacterFile(false);
    if (opened(14, cell.m_cellFile))
        cell.RefreshCellFile(true, false);
    if (opened(13, cell.m_multiCellFile))
        cell.RefreshMultiCellFile(true, false);
    return refused;
}
