// CProgressDlg: the modeless progress window of long computations on the user-interface
// thread (the BMP import): a one-line message, a progress bar, the percentage and a Cancel
// button. The owner is disabled while the window exists. The computation calls PollCancel
// at every step, which handles the window's own messages, the paints and the timers, so
// that painting and Cancel keep working; everything else (commands, input to other
// windows) waits in the queue until the computation has ended.
#pragma once

#include "graphics/BmpImport.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CProgressDlg : public CDialog, public IImportProgress
{
public:
    // A dialog not yet shown; caption string 147 "Progress", range 0..100, step 10.
    CProgressDlg();
    // Destroys the window and enables the owner again.
    ~CProgressDlg() override;

    // Shows the dialog centred over parent (the main window when nullptr) and disables the
    // parent.
    // False when the window cannot be made.
    bool Show(CWnd* parent = nullptr);
    // Closes the window (if shown) and enables the owner again.
    void Close();

    void SetCaption(const char* caption) override;
    void SetRange(int lower, int upper) override;
    void SetPos(int position) override;
    void SetStep(int step) override;
    void Step() override;
    void SetMessage(const char* text) override;
    bool PollCancel() override;

    // The percentage text shown for a position (the value modulo 100 except at exactly
    // 100; "0%" for an empty range).
    static CString PercentText(int position, int lower, int upper);
    // The parts of the bar's length a bar shows as done (0 .. kBarParts) for a position; the
    // bar is moved only when this changes.
    static constexpr int kBarParts = 20;
    static int BarPart(int position, int lower, int upper);
    // The current position.
    int GetPos() const { return m_position; }
    // True once Cancel was pressed.
    bool IsCancelled() const { return m_cancelled; }

protected:
    BOOL OnInitDialog() override;
    // Cancel only records the request: the computation ends itself at its next poll.
    void OnCancel() override;
    // Enter asks what Cancel asks: the window has no other button, and closing it must
    // never leave the computation running unseen.
    void OnOK() override;

private:
    void ShowPosition();
    // Handles the queued messages of window (every window: nullptr) in first .. last.
    void DispatchQueued(HWND window, UINT first, UINT last);

    HWND m_owner = nullptr;
    bool m_ownerWasEnabled = false;
    CString m_caption;
    CString m_percent;
    int m_barPart = -1;
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 10;
    int m_position = 0;
    bool m_cancelled = false;
};
