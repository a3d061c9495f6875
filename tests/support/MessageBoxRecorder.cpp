/*
 * Answers the program's message boxes through the hook set by SetMessageBoxHook. The constructor
 * routes requests to OnRequest and keeps the hook it displaced for the destructor to restore, so
 * recorders must end in reverse order of creation.
 */
#include "support/MessageBoxRecorder.h"
#include <cstdio>

MessageBoxRecorder::MessageBoxRecorder(bool printUnexpected) : m_print(printUnexpected)
{
    m_previous = SetMessageBoxHook([this](const MessageBoxRequest& r) { return OnRequest(r); });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHook(std::move(m_previous)); }

MessageBoxRequest MessageBoxRecorder::Last() const
{
    return m_requests.empty() ? MessageBoxRequest{CString(), 0, 0} : m_requests.back();
}

int MessageBoxRecorder::DefaultAnswer(UINT type)
{
    // The mask drops the icon and default-button bits, leaving the button set.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
    case MB_YESNOCANCEL:
    case MB_CANCELTRYCONTINUE: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
    }
}

int MessageBoxRecorder::OnRequest(const MessageBoxRequest& request)
{
    // Recorded before the step runs and answered after it, so the step can inspect Last() and
    // still queue the answer for this very box.
    m_requests.push_back(request);
    if (m_whileAsked)
        m_whileAsked();
    int answer = DefaultAnswer(request.type);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    if (m_print) {
        std::printf("[message box, answered %d] id %u type 0x%X: %s\n", answer, request.stringId,
                    request.type, request.text.GetString());
        std::fflush(stdout);
    }
    return answer;
}

CString MessageBoxRecorder::LongestFixedPart(const CString& format)
{
    CString longest;
    // Each round takes the piece up to the next "%s" and skips its two characters. "Page %s of %s"
    // yields "Page ", " of " and "", so "Page " wins; on a tie the first piece stays.
    for (int start = 0, end = 0; start <= format.GetLength(); start = end + 2) {
        end = format.Find("%s", start);
        if (end < 0)
            end = format.GetLength();
        if (end - start > longest.GetLength())
            longest = format.Mid(start, end - start);
    }
    return longest;
}
