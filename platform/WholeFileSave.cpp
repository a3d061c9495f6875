// Saving a file through a scratch file beside it (see WholeFileSave.h).
#include "platform/WholeFileSave.h"

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "res/FrameworkIds.h"

#include <memory>
#include <new>

namespace {

ScratchFileOpener g_opener = nullptr;

const char kScratchPrefix[] = "~";
const char kScratchSuffix[] = ".tmp";
const int kScratchExtra = 5;  // the prefix and the suffix

// The length of the folder part of path with its last separator (0 when none); a
// double-byte character whose second byte has a separator's value is no separator.
int FolderLength(const CString& path)
{
    const char* begin = path.GetString();
    int folder = 0;
    for (const char* p = begin; *p != '\0';) {
        if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0') {
            p += 2;
            continue;
        }
        if (*p == '\\' || *p == '/' || *p == ':')
            folder = static_cast<int>(p - begin) + 1;
        ++p;
    }
    return folder;
}

// The longest start of text of at most limit bytes that splits no double-byte character.
CString StartWithin(const CString& text, int limit)
{
    int kept = 0;
    for (int i = 0; i < text.GetLength();) {
        const int step = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.GetLength() ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
        kept = i;
    }
    return text.Left(kept);
}

CFile* OpenPlainFile(const char* path, UINT openFlags, CFileException* error)
{
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, openFlags, error))
        return nullptr;
    return file.release();
}

bool IsReadOnlyFile(const CString& path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void ShowFormatted(UINT id, const CString& target)
{
    CString text;
    AfxFormatString1(text, id, target);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Tells the user why target could not be saved, from the file cause of the failed step.
void ReportFileFailure(const CString& target, int cause, LONG osError, const char* missingPathFormat)
{
    if (cause == CFileException::accessDenied && IsReadOnlyFile(target)) {
        ShowFormatted(IDS_FW_READ_ONLY_TARGET, target);
        return;
    }
    if (osError == ERROR_FILENAME_EXCED_RANGE) {
        ShowFormatted(IDS_FW_PATH_TOO_LONG, target);
        return;
    }
    if (missingPathFormat != nullptr &&
        (cause == CFileException::fileNotFound || cause == CFileException::badPath)) {
        CString text;
        text.Format(missingPathFormat, target.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return;
    }
    CFileException(cause, osError, target).ReportError(MB_OK | MB_ICONEXCLAMATION);
}

// Tells the user why the writer failed; a file failure is told about the target, whose
// scratch file the writer was filling.
void ReportWriterFailure(const CString& target, CException* e)
{
    if (e == nullptr) {
        ShowFormatted(IDS_FW_FAILED_TO_SAVE, target);
        return;
    }
    if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;
    if (const auto* file = DYNAMIC_DOWNCAST(CFileException, e)) {
        ReportFileFailure(target, file->m_cause, file->m_lOsError, nullptr);
        return;
    }
    if (e->GetErrorText().IsEmpty()) {
        ShowFormatted(IDS_FW_FAILED_TO_SAVE, target);
        return;
    }
    e->ReportError(MB_OK | MB_ICONEXCLAMATION);
}

// Writes the scratch file whole and closes it; on failure the scratch file is gone.
bool WriteScratchFile(CFile& file, const CString& scratch, const CString& target,
                      const WholeFileWriter& write)
{
    CException* failure = nullptr;
    bool unknown = false;
    try {
        write(file);
        file.Flush();
        file.Close();
        return true;
    } catch (CException* e) {
        failure = e;
    } catch (const std::bad_alloc&) {
        failure = new CMemoryException;
    } catch (...) {
        unknown = true;
    }
    file.Abort();
    DeleteFileA(scratch);
    ReportWriterFailure(target, unknown ? nullptr : failure);
    if (failure != nullptr)
        failure->Delete();
    return false;
}

}  // namespace

CString ScratchPathFor(const CString& target)
{
    if (target.GetLength() >= MAX_PATH)
        return CString();
    const int folder = FolderLength(target);
    const CString name = target.Mid(folder);
    const int room = (MAX_PATH - 1) - folder - kScratchExtra;
    if (name.IsEmpty() || room < 1)
        return CString();
    return target.Left(folder) + kScratchPrefix + StartWithin(name, room) + kScratchSuffix;
}

BOOL SaveFileWhole(const char* target, const WholeFileWriter& write, const char* missingPathFormat)
{
    const CString path = target != nullptr && *target != '\0' ? ExpandFullPath(target) : CString();
    const CString scratch = ScratchPathFor(path);
    if (scratch.IsEmpty()) {
        ShowFormatted(IDS_FW_PATH_TOO_LONG, path.IsEmpty() ? CString(target) : path);
        return FALSE;
    }
    // A read-only file is replaced by nobody (the system would not let a rename over it
    // either): the document's save asks before it clears the attribute.
    if (IsReadOnlyFile(path)) {
        ShowFormatted(IDS_FW_READ_ONLY_TARGET, path);
        return FALSE;
    }
    // A scratch file that a killed save of this file left behind goes first.
    SetFileAttributesA(scratch, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(scratch);

    CFileException openError;
    const ScratchFileOpener open = g_opener != nullptr ? g_opener : &OpenPlainFile;
    std::unique_ptr<CFile> file(
        open(scratch, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &openError));
    if (!file) {
        DeleteFileA(scratch);
        ReportFileFailure(path, openError.m_cause, openError.m_lOsError, missingPathFormat);
        return FALSE;
    }
    if (!WriteScratchFile(*file, scratch, path, write))
        return FALSE;
    file.reset();
    // One step: a rename within the folder, the same for every kind of file.
    if (!MoveFileExA(scratch, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const LONG osError = static_cast<LONG>(GetLastError());
        DeleteFileA(scratch);
        ReportFileFailure(path, CFileException::OsErrorToException(osError), osError, nullptr);
        return FALSE;
    }
    return TRUE;
}

ScratchFileOpener SetScratchFileOpener(ScratchFileOpener opener)
{
    const ScratchFileOpener previous = g_opener;
    g_opener = opener;
    return previous;
}
