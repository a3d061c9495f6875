// DialogDriver: answers the real modal dialogs that the code under test shows. While a
// driver lives, a thread timer looks for a dialog window of this thread and hands it to
// the next scripted step, so the dialog runs its own code (initialisation, focus, keys,
// commands) inside its own modal loop. A dialog that shows up with no step left is
// cancelled and counted, so that no test can hang on it.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <functional>

class DialogDriver
{
public:
    using Step = std::function<void(HWND dialog)>;

    DialogDriver()
    {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 30, &DialogDriver::OnTimer);
    }
    ~DialogDriver()
    {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Queues a step for the next dialog (or the same one, when the previous step left it open).
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    // Queues a step that presses the button id (posts its command).
    void Press(int id)
    {
        Then([id](HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); });
    }
    // Steps not run yet.
    size_t Remaining() const { return m_steps.size(); }
    // Dialogs that came with no step left (they were cancelled).
    int Unexpected() const { return m_unexpected; }

    // The text of a dialog's control.
    static std::string ItemText(HWND dialog, int id)
    {
        char text[1024] = {};
        GetDlgItemTextA(dialog, id, text, sizeof(text));
        return text;
    }

private:
    static BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
    {
        char className[16] = {};
        GetClassNameA(hWnd, className, sizeof(className));
        if (lstrcmpA(className, "#32770") == 0 && IsWindowVisible(hWnd) && IsWindowEnabled(hWnd)) {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        DialogDriver* self = s_current;
        if (self == nullptr || self->m_busy)
            return;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &DialogDriver::FindDialog, reinterpret_cast<LPARAM>(&dialog));
        if (dialog == nullptr)
            return;
        self->m_busy = true;
        if (self->m_steps.empty()) {
            ++self->m_unexpected;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        } else {
            Step step = std::move(self->m_steps.front());
            self->m_steps.pop_front();
            step(dialog);
        }
        self->m_busy = false;
    }

    static inline DialogDriver* s_current = nullptr;
    UINT_PTR m_timer = 0;
    std::deque<Step> m_steps;
    int m_unexpected = 0;
    bool m_busy = false;
};
