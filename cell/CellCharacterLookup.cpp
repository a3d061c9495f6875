// CCellCharacterLookup: the character image of a linked path from the open documents.
#include "CellCharacterLookup.h"

#include "app/TessarinApp.h"
#include "character/ChrDoc.h"

CChrImage* CCellCharacterLookup::FindCharacterImage(const char* path)
{
    CTessarinApp* app = GetTessarinApp();
    if (!app || !path || !path[0])
        return nullptr;
    auto* chr = dynamic_cast<CChrDoc*>(app->FindCharacterDocument(path));
    return chr ? chr->GetImage() : nullptr;
}
