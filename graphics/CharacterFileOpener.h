// How the character bitmap opens its files. The application installs its own opener, which
// tells the user itself why a file could not be opened or created; without one the readers
// and writers open the file themselves and report a failure their own way.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

class CFile;

// Opens path with the CFile open flags; the open file (owned by the caller), or nullptr
// after the opener has reported the failure.
using CharacterFileOpener = CFile* (*)(const char* path, UINT openFlags);

// Installs the opener (nullptr: none); returns the previous one.
CharacterFileOpener SetCharacterFileOpener(CharacterFileOpener opener);
// The installed opener, or nullptr.
CharacterFileOpener GetCharacterFileOpener();

// Opens path with the open flags through the installed opener (nullptr after it reported
// the failure); without one the file is opened here and a failure throws CFileException.
std::unique_ptr<CFile> OpenCharacterFile(const char* path, UINT openFlags);
// Reads the whole file at path, opened for reading through OpenCharacterFile. A file that
// cannot be opened or read is reported (by the opener, by the platform's report of the
// failure, or as damaged when it is 2 GB or larger or memory runs out) and gives false.
bool ReadWholeCharacterFile(const char* path, std::vector<BYTE>& bytes);
