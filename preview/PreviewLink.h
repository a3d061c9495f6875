// PreviewLink.h - CPreviewLink, the connection to the external viewer.
//
// For now it never connects: every query answers "no viewer", closing and stopping succeed
// at once, and there is never an error to report. It is safe to call in any order.
#pragma once

#include "app/PreviewServices.h"
#include "preview/PreviewRunRecord.h"

class CPreviewDetail;

class CPreviewLink : public CPreviewLinkService
{
public:
    CPreviewLink();
    ~CPreviewLink() override;
    CPreviewLink(const CPreviewLink&) = delete;
    CPreviewLink& operator=(const CPreviewLink&) = delete;

    // FALSE: no stream is ever open.
    BOOL EnsureStream(BOOL connect, BOOL report) override;
    // FALSE with the error kind "no connection".
    BOOL OpenViewerStream() override;
    // TRUE: nothing is open.
    BOOL CloseViewerStream(BOOL keepThreads) override;
    // FALSE, mode untouched: there is no viewer.
    BOOL GetVramUseMode(int& mode) override;
    // Forgets the kept error kind.
    void HandlePreviewError() override;
    // FALSE: no worker thread runs.
    BOOL IsTransferActive() override;
    // TRUE: nothing runs.
    BOOL StopAndReset() override;
    // FALSE: without a viewer the preview cannot run.
    BOOL FitToShareMode() override;
    // FALSE: without a viewer the preview cannot run.
    BOOL StartPreview(WPARAM wParam, LPARAM lParam) override;

    // Starts a preview run of setup as the run command hands it over: the setup fills the
    // link's run record (the record the run sends from) and the record looks up the open
    // documents of its files; then the run starts. FALSE when it cannot start (without a
    // viewer it never can); the record is filled all the same.
    BOOL StartPreview(const CPreviewDetail& setup);
    // The record of the last run started from a setup.
    const CPreviewRunRecord& GetRunRecord() const { return m_runRecord; }

    // The error kind of the last failed open (ErrorNone when none is pending).
    int GetErrorKind() const override { return m_errorKind; }

private:
    int m_errorKind = ErrorNone;
    CPreviewRunRecord m_runRecord;
};
