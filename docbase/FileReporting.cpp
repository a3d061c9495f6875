// FileReporting.cpp - opening a file for a document reader or writer, with the failure
// reported to the user.
#include "docbase/FileReporting.h"

#include "platform/MessageBox.h"
#include "res/resource.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// A missing file, a missing folder and an open that failed without saying why are all
// reported as a path that does not exist.
bool IsMissingPath(int cause)
{
    return cause == CFileException::none || cause == CFileException::fileNotFound ||
           cause == CFileException::badPath;
}

void ReportMissingPath(const char* path, const char* format)
{
    AfxMessageBox(MissingPathMessage(path, format), MB_OK);
}

}  // namespace

bool HasUnrepresentableCharacters(const char* path)
{
    if (path == nullptr)
        return false;
    // The long-path prefix "\\?\" is the one '?' a path may hold; '?' is never a trail byte of
    // a double-byte character, so a plain search is exact.
    if (std::strncmp(path, "\\\\?\\", 4) == 0)
        path += 4;
    return std::strchr(path, '?') != nullptr;
}

CString MissingPathMessage(const char* path, const char* format)
{
    const char* shownPath = path != nullptr ? path : "";
    CString text;
    if (HasUnrepresentableCharacters(shownPath)) {
        CString unrepresentable;
        unrepresentable.LoadString(IDS_PATH_NOT_REPRESENTABLE);
        text.Format(unrepresentable.GetString(), shownPath, ::GetACP());
    } else if (format != nullptr) {
        text.Format(format, shownPath);
    } else {
        text.Format(static_cast<UINT>(IDS_PATH_NOT_FOUND), shownPath);
    }
    return text;
}

CFile* OpenFileReportingErrors(const char* path, UINT openFlags, const char* format)
{
    const char* shownPath = path != nullptr ? path : "";
    try {
        auto file = std::make_unique<CFile>();
        CFileException error;
        if (file->Open(shownPath, openFlags, &error))
            return file.release();
        if (IsMissingPath(error.m_cause))
            ReportMissingPath(shownPath, format);
        else
            error.ReportError();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    } catch (const std::bad_alloc&) {
        CMemoryException memory;
        memory.ReportError();
    }
    return nullptr;
}

bool AskReplaceExistingFile(const char* path)
{
    if (path == nullptr || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return true;
    CString question;
    question.Format(static_cast<UINT>(IDS_SCR_BMP_OVERWRITE), path);
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
