// The installed opener of character files.
#include "CharacterFileOpener.h"

#include "FileMessages.h"
#include "UserMessages.h"
#include "platform/Exceptions.h"
#include "platform/File.h"

#include <new>

namespace {
// Opens character files through one replaceable function pointer shared by all callers, and reads
// whole files into memory. ReadWholeCharacterFile goes through OpenCharacterFile, so an installed
// opener serves it too, and it turns file and memory exceptions into a report and false.
CharacterFileOpener g_opener = nullptr;
}  // namespace

CharacterFileOpener SetCharacterFileOpener(CharacterFileOpener opener)
{
    CharacterFileOpener previous = g_opener;
    g_opener = opener;
    return previous;
}

CharacterFileOpener GetCharacterFileOpener() { return g_opener; }

std::unique_ptr<CFile> OpenCharacterFile(const char* path, UINT openFlags)
{
    if (g_opener)
        return std::unique_ptr<CFile>(g_opener(path, openFlags));
    return std::make_unique<CFile>(path, openFlags);
}

bool ReadWholeCharacterFile(const char* path, std::vector<BYTE>& bytes)
{
    try {
        std::unique_ptr<CFile> file = OpenCharacterFile(path, CFile::modeRead | CFile::shareDenyWrite);
        // Null comes only from an installed opener, which has already told the user, so nothing is
        // reported here.
        if (!file)
            return false;
        const ULONGLONG length = file->GetLength();
        if (length > 0x7FFFFFFF) {
            ReportDamagedFile(path);
            return false;
        }
        bytes.assign(static_cast<size_t>(length), 0);
        // An empty file skips Read and still succeeds. After a short read the resize below trims
        // the zero-filled rest.
        const UINT read = bytes.empty() ? 0 : file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        bytes.resize(read);
        file->Close();
        return true;
    } catch (CException* e) {
        GetUserMessages().ReportException(*e);
        e->Delete();
        return false;
    } catch (const std::bad_alloc&) {
        ReportDamagedFile(path);
        return false;
    }
}
