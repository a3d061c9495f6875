// CCellCharacterLookup: the character image of a linked path from the open documents.
#include "CellCharacterLookup.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "character/ChrDoc.h"

CChrImage* CCellCharacterLookup::FindCharacterImage(const char* path)
{
    COpenDocumentRegistry* documents = EditorDocuments();
    if (!documents || !path || !path[0])
        return nullptr;
    auto* chr = dynamic_cast<CChrDoc*>(documents->FindDocumentOfKind(kindCharacter, path));
    return chr ? chr->GetImage() : nullptr;
}
