// The messages the graphics readers show.
#include "FileMessages.h"

#include "UserMessages.h"
#include "platform/String.h"
#include "res/resource.h"

void ReportDamagedFile(const char* path)
{
    CString text;
    // A null path is replaced by an empty text, so the message still appears, just without the
    // name of a file.
    text.Format(static_cast<UINT>(IDS_DAMAGED_FILE), path ? path : "");
    GetUserMessages().ShowText(text, MB_OK | MB_ICONERROR);
}

void ReportFileMessage(unsigned int stringId)
{
    GetUserMessages().ShowString(stringId, MB_OK | MB_ICONERROR);
}
