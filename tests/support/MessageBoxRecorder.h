// MessageBoxRecorder: while it lives, every message box of the program is recorded and
// answered from a script instead of being shown. Recorders nest: the innermost one
// answers, and the previous hook returns when it ends.
#pragma once
#include <deque>
#include <functional>
#include <utility>
#include <vector>
#include "platform/MessageBox.h"

class MessageBoxRecorder
{
public:
    // printUnexpected: also print each request to stdout (for the whole-run default recorder).
    explicit MessageBoxRecorder(bool printUnexpected = false);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // Queues the answer for the next request (IDOK, IDYES, IDNO, IDCANCEL, ...).
    void Answer(int answer) { m_answers.push_back(answer); }
    // Every request so far, oldest first.
    const std::vector<MessageBoxRequest>& Requests() const { return m_requests; }
    // Number of requests so far.
    size_t Count() const { return m_requests.size(); }
    // The latest request; an empty one when there was none.
    MessageBoxRequest Last() const;
    // Forgets the recorded requests (queued answers stay).
    void Clear() { m_requests.clear(); }
    // Runs step each time a box is asked, before it is answered, as a real box's message loop
    // dispatches what came meanwhile (an empty step: nothing more is run).
    void WhileAsked(std::function<void()> step) { m_whileAsked = std::move(step); }

    // The answer given when the script is empty: IDOK for MB_OK, else the answer that
    // backs out (IDCANCEL, IDNO or IDABORT, as the buttons allow).
    static int DefaultAnswer(UINT type);
    // The longest part of a format between its "%s" fields: text every message made from the
    // format holds, by which a test knows the message whatever filled the fields.
    static CString LongestFixedPart(const CString& format);

private:
    int OnRequest(const MessageBoxRequest& request);

    std::deque<int> m_answers;
    std::vector<MessageBoxRequest> m_requests;
    bool m_print;
    std::function<void()> m_whileAsked;
    MessageBoxHook m_previous;
};
