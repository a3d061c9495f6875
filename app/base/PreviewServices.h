// PreviewServices.h - what the application asks of the preview link and the preview
// transfer map. The preview library implements both; the program hands the application
// one of each (the application library cannot see the preview library's classes).
#pragma once

#include <windows.h>

class CDocument;

// The connection to the external viewer.
class CPreviewLinkService
{
public:
    // Error kinds kept by a failed OpenViewerStream.
    enum { ErrorNone = 0, ErrorNoConnection = 1, ErrorNoEnvironment = 2, ErrorNoLibrary = 3 };

    virtual ~CPreviewLinkService();

    // With both FALSE: TRUE when the viewer stream is open. connect opens it when closed;
    // report shows the reason of a failure.
    virtual BOOL EnsureStream(BOOL connect, BOOL report) = 0;
    // Opens the viewer stream; FALSE on failure (the error kind is kept).
    virtual BOOL OpenViewerStream() = 0;
    // Closes the stream (keepThreads: leave the worker threads alive); TRUE when closed
    // or nothing was open.
    virtual BOOL CloseViewerStream(BOOL keepThreads) = 0;
    // The viewer's video-memory use mode into mode (1 = share mode); FALSE without viewer.
    virtual BOOL GetVramUseMode(int& mode) = 0;
    // The error kind of the last failed OpenViewerStream (ErrorNone when none is pending);
    // base: ErrorNone.
    virtual int GetErrorKind() const;
    // Reports and clears a pending error of the link; nothing when there is none.
    virtual void HandlePreviewError() = 0;
    // TRUE while a worker thread runs and no stop is under way.
    virtual BOOL IsTransferActive() = 0;
    // Stops the worker threads and empties the transfer buffer; TRUE when done.
    virtual BOOL StopAndReset() = 0;
    // Re-plans the layer placement for the share mode; TRUE when the preview can run.
    virtual BOOL FitToShareMode() = 0;
    // Starts the preview run again; FALSE when refused.
    virtual BOOL StartPreview(WPARAM wParam, LPARAM lParam) = 0;
    // Sends the setup of a preview document to the viewer (the run command while no preview
    // setup window takes it): connects when needed, starts the run and reports why it could
    // not. FALSE when not started; the base never starts one.
    virtual BOOL RunPreviewDocument(CDocument* previewDoc);
};

// The record of which documents the viewer shows.
class CPreviewTransferService
{
public:
    virtual ~CPreviewTransferService();

    // Resends the edited data of previewed documents and clears their change marks.
    virtual void ResendEditedData() = 0;
    // Sends the colours of an edited palette document again to where the preview shows it:
    // size 512 for one palette, 8192 for sixteen extended palettes; paletteNumber is the
    // extended palette being edited (-1 for a palette of another shape). TRUE when data
    // was queued; the base sends nothing (FALSE).
    virtual BOOL ResendPalette(CDocument* paletteDoc, int size, int paletteNumber);
};

// The transfer map of the running application (installed by the application while it owns
// one), or nullptr.
CPreviewTransferService* GetPreviewTransferMap();
// Installs the map GetPreviewTransferMap returns (nullptr: none).
void SetPreviewTransferMap(CPreviewTransferService* map);
