// CUserMessageBoxes: the data library's messages shown as the program's message boxes
// (through the one message-box function: its caption, owner and hook). The program
// installs one at start-up (SetUserMessages).
#pragma once
#include "graphics/UserMessages.h"

class CUserMessageBoxes : public IUserMessages
{
public:
    int ShowText(const char* text, UINT type) override;
    int ShowString(UINT stringId, UINT type) override;
    void ReportException(const CException& e) override;
};
