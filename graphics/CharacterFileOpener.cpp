// The installed opener of character files.
#include "CharacterFileOpener.h"

namespace {
CharacterFileOpener g_opener = nullptr;
}  // namespace

CharacterFileOpener SetCharacterFileOpener(CharacterFileOpener opener)
{
    CharacterFileOpener previous = g_opener;
    g_opener = opener;
    return previous;
}

CharacterFileOpener GetCharacterFileOpener() { return g_opener; }
