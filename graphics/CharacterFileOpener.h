// How the character bitmap opens its files. The application installs its own opener, which
// tells the user itself why a file could not be opened or created; without one the readers
// and writers open the file themselves and report a failure their own way.
#pragma once
#include <windows.h>

class CFile;

// Opens path with the CFile open flags; the open file (owned by the caller), or nullptr
// after the opener has reported the failure.
using CharacterFileOpener = CFile* (*)(const char* path, UINT openFlags);

// Installs the opener (nullptr: none); returns the previous one.
CharacterFileOpener SetCharacterFileOpener(CharacterFileOpener opener);
// The installed opener, or nullptr.
CharacterFileOpener GetCharacterFileOpener();
