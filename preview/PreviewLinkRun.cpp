// CPreviewLink: starting a run. The user-interface thread copies what the run sends from
// the open documents and saves the converter's inputs; the transfer thread builds the
// run's messages from that copy, runs the converter and queues the run in one piece.
#include "preview/PreviewLink.h"

#include "docbase/EditorContext.h"
#include "docbase/Project.h"
#include "graphics/ChrImage.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "preview/PreviewConverterRun.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDocumentData.h"
#include "preview/PreviewSession.h"
#include "preview/ShareModeRefit.h"
#include "res/PreviewLinkIds.h"

#include <algorithm>

namespace {
// The path is kept even when no document is open or encoding fails; open alone tells whether the
// bytes can be used.
void TakeBytes(const CPreviewRunFile& file, PreviewRunBytes& out,
               BOOL (*encode)(CDocument*, std::vector<BYTE>&))
{
    out.path = file.path;
    out.open = file.document != nullptr && encode(file.document, out.bytes);
}

// Gives the palette encoder the two-argument shape that TakeBytes calls; the OBJ palettes call it
// directly because they also need its extended result.
BOOL EncodePalette(CDocument* doc, std::vector<BYTE>& out) { return EncodePreviewPalette(doc, out); }
}  // namespace

BOOL CPreviewLink::StartPreview(const CPreviewDetail& setup)
{
    setup.BuildRunRecord(&m_runRecord);
    m_runRecord.FindOpenDocuments();
    // Passing the record, though it is m_runRecord itself, marks the run as new, so StartRun
    // clears what an earlier refit left out.
    return StartRun(&m_runRecord);
}

// Restarts from the stored record; the null record keeps the refit's flags, so what was left out
// stays out.
BOOL CPreviewLink::StartPreview(WPARAM, LPARAM) { return StartRun(nullptr); }

BOOL CPreviewLink::RunPreviewDocument(CDocument* previewDoc)
{
    CPreviewDoc* doc = dynamic_cast<CPreviewDoc*>(previewDoc);
    // A null document or one of another type ends here, before any attempt to connect.
    if (doc == nullptr || !EnsureStream(TRUE, TRUE))
        return FALSE;
    ReadVramAvailability();
    if (!StartPreview(doc->GetDetail())) {
        if (!AreViewerLibrariesLoaded())
            AfxMessageBox(IDS_PREVIEW_NO_DLL, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_session != nullptr)
        m_session->MarkRunStarted();
    HandNoticesToRunWindow();
    return TRUE;
}

// Needs a session and a main window with a live handle, and otherwise does nothing. The share mode
// is updated after the window is handed over.
void CPreviewLink::HandNoticesToRunWindow()
{
    CWnd* main = AfxGetMainWnd();
    if (m_session == nullptr || main == nullptr || main->GetSafeHwnd() == nullptr)
        return;
    m_package->HandNoticesTo(main->GetSafeHwnd());
    m_session->UpdateVramShareMode();
}

// TRUE only when all four layers are shown on an open, shared target; with three shown the run may
// go on.
BOOL CPreviewLink::IsFourBgInShareMode(const CPreviewRunRecord& record)
{
    if (m_session == nullptr || !IsStreamOpen() || !m_session->IsShareMode() || !record.m_bg.enabled)
        return FALSE;
    for (int i = 0; i < 4; ++i)
        if (!record.m_bg.shown[i])
            return FALSE;
    return TRUE;
}

// Copies on the calling thread everything the transfer thread will need, so that thread works from
// bytes and paths and not from documents the user may edit or close. A file that is not open
// leaves its open flag false.
void CPreviewLink::TakeRunData(CPreviewRunRecord& record, CPreviewRunData& data)
{
    data.TakeRegisters(record);
    data.usableBanks = m_usableBanks;
    data.bgExtendedPalettesUnavailable = m_cannotShow[ShareModeFit::BgExtendedPalettes];
    data.bgEnabled = record.m_bg.enabled != 0;
    TakeBytes(record.m_bg.normalPaletteFile, data.bgPalette, &EncodePalette);
    for (int i = 0; i < 4; ++i) {
        PreviewRunBgData& layer = data.bg[i];
        layer.shown = record.m_bg.shown[i] != 0;
        layer.bgNumber = record.m_bg.bgNumber[i];
        // A hidden layer keeps its place in the array, with only its number and shown flag filled
        // in.
        if (!layer.shown)
            continue;
        CDocument* characters = record.m_bg.characterFile[i].document;
        layer.characters.path = record.m_bg.characterFile[i].path;
        if (characters != nullptr) {
            // A recorded size above zero wins over the document's own, and a capacity above zero
            // then caps it: a recorded 0x6000 with a capacity of 0x4000 sends 0x4000, while a
            // capacity of 0 sets no cap.
            DWORD size = record.m_bg.characterDataSize[i] > 0 ? (DWORD)record.m_bg.characterDataSize[i]
                                                              : GetPreviewCharacterSize(characters);
            const int capacity = record.GetCharacterCapacity(i);
            if (capacity > 0)
                size = std::min(size, (DWORD)capacity);
            layer.characters.open =
                EncodePreviewCharacters(characters, size, layer.characters.bytes) != FALSE;
        }
        // Keeps the lookup in start within 0 to 3: a number of 5 reads entry 3 and -1 reads entry
        // 0. The scroll and reference values go by the layer's position i instead.
        const int n = std::max(0, std::min(3, layer.bgNumber));
        layer.start = record.m_bg.start[n];
        layer.scroll = record.m_bg.scroll[i];
        layer.referenceX = record.m_bg.referenceX[i];
        layer.referenceY = record.m_bg.referenceY[i];
        CDocument* screen = record.m_bg.screenFile[i].document;
        layer.screen.path = record.m_bg.screenFile[i].path;
        layer.screenCharacterPath = record.m_bg.characterFile[i].path;
        if (screen != nullptr) {
            layer.affine = IsPreviewScreenAffine(screen) != FALSE;
            layer.screen.open = EncodePreviewScreen(screen, characters, layer.start.x, layer.start.y,
                                                    layer.screen.bytes) != FALSE;
        }
        layer.usesExtendedPalette = record.m_bg.usesExtendedPalette[i] != 0;
        layer.extendedSlot = record.m_bg.extPaletteSlot[i];
        TakeBytes(record.m_bg.extPaletteFile[i], layer.extendedPalette, &EncodePalette);
    }
    const CProject* project = EditorProject();
    m_workingFolder = project != nullptr ? project->GetFolder() : CString();
    int index = 0;
    // The first layer is a member of the record and the others hang from it by next. The index
    // also counts hidden layers, so with layer 0 hidden, layer 1 still uses index 1 for its
    // converter files.
    for (CPreviewRunObjLayer* source = &record.m_objLayers; source != nullptr;
         source = source->next.get(), ++index) {
        data.obj.emplace_back();
        PreviewRunObjData& layer = data.obj.back();
        layer.shown = source->shown != 0;
        if (!layer.shown)
            continue;
        BOOL extended = FALSE;
        layer.palette.path = source->paletteFile.path;
        layer.palette.open =
            source->paletteFile.document != nullptr &&
            EncodePreviewPalette(source->paletteFile.document, layer.palette.bytes, &extended);
        layer.extendedPalette = extended != FALSE;
        TakeBytes(source->characterFile, layer.characters, [](CDocument* doc, std::vector<BYTE>& out) {
            return EncodePreviewCharacters(doc, 0x8000, out);
        });
        // The converter has work only when palette, characters and cell are all there; without
        // them the layer goes on with just the bytes taken so far.
        layer.hasCell = layer.palette.open && layer.characters.open && source->cellFile.document != nullptr;
        if (!layer.hasCell)
            continue;
        std::unique_ptr<CChrImage> oneDimensional;
        layer.multiCell = source->multiCellFile.document != nullptr;
        layer.converterPrefix = GetPreviewTempPath(nullptr, index);
        layer.saveResult = SavePreviewConverterInputs(
            index, source->paletteFile.document, source->characterFile.document, source->cellFile.document,
            source->multiCellFile.document, oneDimensional);
        // Read straight after the save, before another system call can replace the error code.
        layer.saveError = ::GetLastError();
        if (oneDimensional != nullptr) {
            CPreviewCellFacts cell;
            // The mapping index doubles the size at each step: 0 gives 0x8000 bytes, 2 gives
            // 0x20000 and 3 gives 0x40000. A two-dimensional cell, or one whose facts are not
            // found, uses 0.
            const int m = GetPreviewDocuments().GetCell(source->cellFile.path, cell) && !cell.twoDimensional
                              ? std::max(0, std::min(3, cell.mappingIndex))
                              : 0;
            EncodePreviewCharacters(*oneDimensional, 0x8000u << m, layer.oneDimensionalCharacters);
        }
        // Numbers only the entries that are shown: shown, hidden, shown gives 0 and 1. Records and
        // positions are pushed together, so the same index fits both.
        WORD shown = 0;
        for (const PreviewRunAnimationEntry& entry : source->entries) {
            if (!entry.shown)
                continue;
            WireAnimationRecord wire;
            wire.index = shown++;
            wire.number = (WORD)(entry.animationNumber & 0xFFFF);
            wire.multiCell = entry.multiCell ? 1 : 0;
            layer.records.push_back(wire);
            layer.positions.push_back({entry.x, entry.y});
        }
    }
}

// A null record restarts the run last stored; any other record replaces it. The checks come first,
// so a refused run leaves both the flags and the stored record as this method found them.
BOOL CPreviewLink::StartRun(const CPreviewRunRecord* record)
{
    const CPreviewRunRecord& run = record != nullptr ? *record : m_runRecord;
    if (!EnsureStream(TRUE, TRUE))
        return FALSE;
    if (IsFourBgInShareMode(run)) {
        AfxMessageBox(IDS_PREVIEW_FOUR_PLANES, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Refused before the run's data is copied: the converter's inputs are saved then.
    if (!IsReadyForRun())
        return FALSE;
    if (record != nullptr) {
        // A new run is sent whole: what a refit of an earlier run left out counts no longer.
        ClearCannotShow();
        m_runRecord.CopyFrom(*record);
    }
    // The setup and the files of the run may have closed, or opened, since the record was
    // made; a restart (Retry, a refit) reads only the documents open now.
    m_runRecord.FindOpenDocuments();
    auto data = std::make_unique<CPreviewRunData>();
    TakeRunData(m_runRecord, *data);
    // No record is passed on, since m_runRecord already holds the run.
    return StartRunData(std::move(data), nullptr);
}

// Takes ownership of the data, which is dropped if the run is refused. It checks readiness itself,
// as it can be called without StartRun, and nothing the transfer thread uses may be replaced while
// that thread runs.
BOOL CPreviewLink::StartRunData(std::unique_ptr<CPreviewRunData> data, const CPreviewRunRecord* record)
{
    if (!IsStreamOpen() || data == nullptr)
        return FALSE;
    if (!IsReadyForRun())
        return FALSE;
    // IsReadyForRun has shown that this thread ended, so only its handle is left to close.
    if (m_transferThread != nullptr) {
        ::CloseHandle(m_transferThread);
        m_transferThread = nullptr;
    }
    if (record != nullptr)
        m_runRecord.CopyFrom(*record);
    m_runData = std::move(data);
    m_errorIdle = false;
    // Cleared before the threads start, because the converter and both threads' work would
    // otherwise meet the stop request of an earlier run.
    m_pipeStop.store(false, std::memory_order_release);
    // The old error goes before the new threads exist; clearing it later could wipe out an error
    // they had just left.
    PublishError(StateNone, 0, CString());
    // Each run takes the next number, so after run 4 this is run 5. It is set before the transfer
    // thread starts, which reads it first.
    m_runNumber = m_runsStarted.load(std::memory_order_relaxed) + 1;
    m_runsStarted.store(m_runNumber, std::memory_order_release);

    if (!StartRunThreads()) {
        // Counts the run as prepared and ended, so that a run that never got going does not hold
        // up the next one.
        PreparedRun(m_runNumber, true);
        return FALSE;
    }
    // Until the target has taken the run, the status bar says it is being sent, not what
    // became of an earlier run.
    ShowRunStatus(IDS_PREVIEW_RUN_SENDING);
    return TRUE;
}

// A transfer thread still at work brings a message box, while a run still on its way to the target
// only changes the status bar. The thread also counts as running during its rest after a run.
BOOL CPreviewLink::IsReadyForRun()
{
    if (m_transferThread != nullptr && IsThreadRunning(m_transferThread)) {
        AfxMessageBox(IDS_PREVIEW_RUN_BUSY, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // One run at a time: the next run's converter would write over the runtime files the
    // last run names to the target before the target has read them.
    if (IsRunUnderWay()) {
        ShowRunStatus(IDS_PREVIEW_RUN_STILL_SENDING);
        return FALSE;
    }
    return TRUE;
}

BOOL CPreviewLink::StartRunThreads()
{
    // Created suspended so that its handle is stored before the thread runs.
    m_transferThread = ::CreateThread(nullptr, 0, &TransferThreadMain, this, CREATE_SUSPENDED, nullptr);
    if (m_transferThread == nullptr)
        return FALSE;
    // ResumeThread returns the earlier suspend count, which is 1 for a thread created suspended;
    // any other value is taken as a failure.
    if (::ResumeThread(m_transferThread) != 1)
        return FALSE;
    // The pipe thread can serve several runs, so it is replaced only when it has ended.
    if (m_pipeThread != nullptr && !IsThreadRunning(m_pipeThread)) {
        ::CloseHandle(m_pipeThread);
        m_pipeThread = nullptr;
    }
    if (m_pipeThread == nullptr) {
        m_pipeThread = ::CreateThread(nullptr, 0, &PipeThreadMain, this, CREATE_SUSPENDED, nullptr);
        if (m_pipeThread == nullptr || ::ResumeThread(m_pipeThread) != 1)
            return FALSE;
    }
    return TRUE;
}

DWORD WINAPI CPreviewLink::TransferThreadMain(LPVOID self)
{
    return static_cast<CPreviewLink*>(self)->RunTransferThread();
}

// Builds the run's messages, queues them in one piece and then counts the run as prepared. A
// failure first leaves its error for the user-interface thread and then ends the run.
DWORD CPreviewLink::RunTransferThread()
{
    const unsigned run = m_runNumber;
    CPreviewRunData* data = m_runData.get();
    if (data == nullptr) {
        PreparedRun(run, true);
        return 1;
    }
    const CString workingFolder = m_workingFolder;
    PreviewConverterFunction convert = m_convert;
    // A converter set in m_convert takes the place of the script. The script's function holds its
    // own copies of the folders and wait time but points to m_pipeStop, so a later stop request
    // still reaches it.
    if (!convert) {
        const std::atomic<bool>* stop = &m_pipeStop;
        const DWORD wait = m_timing.converterWait;
        const CString scriptFolder = m_scriptFolder;
        convert = [workingFolder, stop, wait, scriptFolder](const PreviewRunObjData& layer,
                                                            CPreviewOutputFiles& out) {
            return RunPreviewScript(layer.converterPrefix, layer.multiCell, workingFolder, stop, out, wait,
                                    scriptFolder);
        };
    }
    CByteWriter messages;
    auto sent = std::make_unique<PreviewSentLists>();
    PreviewRunFailure failure;
    BOOL built = BuildPreviewRunMessages(*data, convert, messages, *sent, failure);
    // Checked before the result, so a converter cut short by a stop reports no error. The run's
    // counters are left alone here; EndAllRuns can bring them up.
    if (IsStopRequested())
        return 1;
    if (!built) {
        // A converter that ran and failed shows its own text. The three results listed below add
        // the system's error text, and a failure outside the converter shows only its message.
        if (failure.converterResult == ConverterFailed)
            SetConverterError(failure.messageId, failure.converter.errorText);
        else if (failure.converterResult != ConverterDone)
            SetError(StateFatal, failure.messageId,
                     failure.converterResult == ConverterNoProgramPath ||
                         failure.converterResult == ConverterNotStarted ||
                         failure.converterResult == ConverterNoExitCode,
                     failure.converter.systemError,
                     // A script that did not start is named where it was looked for.
                     failure.converterResult == ConverterNotStarted ? failure.converter.script : CString());
        else
            SetError(StateFatal, failure.messageId);
        PreparedRun(run, true);
        return 1;
    }
    if (!QueueMessages(messages.Data(), messages.Size())) {
        SetError(StateFatal, IDS_PREVIEW_MESSAGE_FAILED);
        PreparedRun(run, true);
        return 1;
    }
    {
        // The lists are in place before the run counts as prepared, so whoever acts on that count
        // finds this run's lists and not the last one's.
        std::lock_guard<std::mutex> hold(m_sentLock);
        m_sentLists = std::move(sent);
    }
    m_transferCompleted.store(true, std::memory_order_release);
    // Only now do edits go to the places of this run, behind its messages.
    PreparedRun(run, false);
    RestUnlessStopped(m_timing.afterRun);
    return 0;
}

namespace {
// Moves a run counter up to run; never back, since runs end in the order they started.
void AdvanceRunCounter(std::atomic<unsigned>& counter, unsigned run)
{
    unsigned seen = counter.load(std::memory_order_acquire);
    // A failed exchange reloads seen, so the loop stops once another thread has moved the counter
    // far enough. With the counter at 5, run 4 changes nothing.
    while (seen < run && !counter.compare_exchange_weak(seen, run, std::memory_order_acq_rel)) {
    }
}
}  // namespace

// A failed run has nothing to send, so it ends here too: run 7 failing moves both counters to 7. A
// run that succeeds ends only in QueuedMessagesSent.
void CPreviewLink::PreparedRun(unsigned run, bool failed)
{
    AdvanceRunCounter(m_runsPrepared, run);
    if (failed)
        AdvanceRunCounter(m_runsEnded, run);
}

void CPreviewLink::StartOfRunRead()
{
    // A run starts only once the one before ended: the start read is the last run's.
    m_runSending = m_runsStarted.load(std::memory_order_acquire);
}

void CPreviewLink::QueuedMessagesSent()
{
    const unsigned run = m_runSending;
    // Zero means no run is being sent, so messages queued outside a run give no notice. Resetting
    // it below lets each run end only once.
    if (run == 0)
        return;
    m_runSending = 0;
    // Stored before the notice is raised, because HandlePreviewError takes the notice first and
    // then compares this number with the last run started.
    m_runSent.store(run, std::memory_order_release);
    AdvanceRunCounter(m_runsEnded, run);
    m_sentNotice.store(true, std::memory_order_release);
    WakeUserInterface();
}

// Brings both counters up to the last run started, whether or not its messages were sent, and
// raises no sent notice.
void CPreviewLink::EndAllRuns()
{
    const unsigned last = m_runsStarted.load(std::memory_order_acquire);
    m_runSending = 0;
    AdvanceRunCounter(m_runsPrepared, last);
    AdvanceRunCounter(m_runsEnded, last);
}
