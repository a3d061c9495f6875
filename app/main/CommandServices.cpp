// The program's services of the application's own commands.
#include "CommandServices.h"

#include "app/TessarinApp.h"
#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"

namespace {
// The colour mode of a character document, of a screen, and of a cell document's linked
// character file; -1 for other documents and when it is not known.
int ReadColorMode(CDocument* doc)
{
    if (auto* character = dynamic_cast<CChrDoc*>(doc))
        return character->GetImage() != nullptr ? character->GetColorMode() : -1;
    if (auto* screen = dynamic_cast<CScrDoc*>(doc)) {
        // The linked characters' mode; without them the screen's stored code (0 16 x 16,
        // 1 256 x 1, 2 256 x 16).
        if (CChrDoc* character = screen->GetLinkedCharacterDoc())
            if (character->GetImage() != nullptr)
                return character->GetColorMode();
        static const int kModeOfCode[3] = {7, 6, 8};
        const int code = screen->GetColorModeCode();
        return code >= 0 && code <= 2 ? kModeOfCode[code] : -1;
    }
    if (auto* cell = dynamic_cast<CObjDoc*>(doc)) {
        CChrDoc* character = cell->GetLinkedCharacterDocument();
        return character != nullptr && character->GetImage() != nullptr ? character->GetColorMode() : -1;
    }
    return -1;
}
}  // namespace

void InstallCommandServices() { CTessarinApp::SetColorModeReader(&ReadColorMode); }

void RemoveCommandServices() { CTessarinApp::SetColorModeReader(nullptr); }
