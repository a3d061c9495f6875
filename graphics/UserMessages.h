// What the data library tells the user: a text or a string-table text with the MB_ flags of
// a message box, and the report of a file operation that threw. The data library shows no
// window itself: the program installs at start-up the messages that show these as its
// message boxes. Without an installed one nothing is shown; a message then goes only to the
// platform's message-box hook when one is set (tests record it there).
#pragma once
#include <windows.h>

class CException;

class IUserMessages
{
public:
    virtual ~IUserMessages() = default;
    // Shows text with the MB_ flags; the button chosen.
    virtual int ShowText(const char* text, UINT type) = 0;
    // Shows the string-table text stringId with the MB_ flags; the button chosen.
    virtual int ShowString(UINT stringId, UINT type) = 0;
    // Tells why the operation that threw e failed, as the exception reports itself (some
    // exceptions say nothing).
    virtual void ReportException(const CException& e) = 0;
};

// Installs messages (nullptr: the quiet default); returns the previous installed one.
IUserMessages* SetUserMessages(IUserMessages* messages);
// The installed messages, else the quiet default (never nullptr).
IUserMessages& GetUserMessages();
