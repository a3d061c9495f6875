// The character editing services of the program.
#include "CharacterServices.h"

#include "app/FileReporting.h"
#include "app/TessarinDocTemplate.h"
#include "character/ChrDoc.h"
#include "framework/MDIMeasureFrame.h"
#include "framework/MeasureView.h"
#include "graphics/CharacterFileOpener.h"
#include "res/resource.h"

namespace {
// The application's opener with its own message for a missing file.
CFile* OpenCharacterFileReportingErrors(const char* path, UINT openFlags)
{
    return OpenFileReportingErrors(path, openFlags);
}
}  // namespace

void InstallCharacterServices() { SetCharacterFileOpener(&OpenCharacterFileReportingErrors); }

void RemoveCharacterServices()
{
    if (GetCharacterFileOpener() == &OpenCharacterFileReportingErrors)
        SetCharacterFileOpener(nullptr);
}

CDocTemplate* CreateCharacterDocTemplate()
{
    return new CTessarinDocTemplate(IDR_CHARACTER_DOC, RUNTIME_CLASS(CChrDoc),
                                    RUNTIME_CLASS(CMDIMeasureFrame), RUNTIME_CLASS(CMeasureView));
}
