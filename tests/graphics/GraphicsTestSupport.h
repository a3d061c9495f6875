// Helpers of the graphics tests: the shared temporary folder and whole-file reads and writes,
// and a recorder that answers every message box and keeps its text.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

// The shared message-box recorder with the texts and string ids as plain lists.
class MessageRecorder : public MessageBoxRecorder
{
public:
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& request : Requests())
            texts.push_back(static_cast<const char*>(request.text));
        return texts;
    }
    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (const auto& request : Requests())
            ids.push_back(request.stringId);
        return ids;
    }
};
