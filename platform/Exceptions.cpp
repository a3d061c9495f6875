// The exception family and its report texts. All texts of the standard reports are in
// this file, in one table per exception kind.
#include "Exceptions.h"
#include "MessageBox.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

// Turns failure causes into report texts and shows them. An exception starts in a throw helper, or
// in ThrowOsError when a Win32 code has to be translated first, and lives on the heap until its
// handler calls Delete. ReportError asks GetErrorText, which calls the virtual GetErrorMessage.
// The file and archive kinds pick a pattern by m_cause and let FillName insert the file name, and
// CopyText then fits the result into the caller's buffer. CUserException steps out of this path,
// so reporting it shows nothing.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)

namespace {
// Indexed directly by m_cause, so the rows must keep the order of the enum in CFileException. A
// pattern may hold at most one %s, because FillName supplies a single string.
const char* const kFileTexts[] = {
    "No error occurred.",                                             // none
    "An unexpected file error occurred while accessing %s.",          // genericException
    "%s was not found.",                                              // fileNotFound
    "%s contains an invalid path.",                                   // badPath
    "%s could not be opened because there are too many open files.",  // tooManyOpenFiles
    "Access to %s was denied.",                                       // accessDenied
    "An invalid file handle was associated with %s.",                 // invalidFile
    "%s could not be removed because it is the current directory.",   // removeCurrentDir
    "%s could not be created because the directory is full.",         // directoryFull
    "Seek failed on %s.",                                             // badSeek
    "A hardware I/O error was reported while accessing %s.",          // hardIO
    "A sharing violation occurred while accessing %s.",               // sharingViolation
    "A locking violation occurred while accessing %s.",               // lockViolation
    "Disk full while accessing %s.",                                  // diskFull
    "An attempt was made to access %s past its end.",                 // endOfFile
};

// Indexed by the values 0 to 8 of the enum in CArchiveException. A cause added there without a row
// here is reported with the genericException text.
const char* const kArchiveTexts[] = {
    "No error occurred.",                                           // none
    "An unexpected error occurred while reading %s.",               // genericException
    "An attempt was made to write to the read-only archive %s.",    // readOnly
    "An attempt was made to read past the end of %s.",              // endOfFile
    "An attempt was made to read from the write-only archive %s.",  // writeOnly
    "%s has an invalid format.",                                    // badIndex
    "%s contains an unexpected object.",                            // badClass
    "%s contains an unsupported version of the data.",              // badSchema
    "The buffer of %s is full.",                                    // bufferFull
};

const char kUnknownFile[] = "an unnamed file";
const char kNoMessage[] = "No error message is available.";

// Copies as much of text as fits and ends it with NUL; a cut text still gives TRUE. With maxLength
// 8, "Invalid argument." (17 characters) gives n = 7, so the buffer receives "Invalid" and the NUL
// goes to buffer[7].
BOOL CopyText(const CString& text, char* buffer, UINT maxLength, UINT* helpId)
{
    // Set before the buffer check, so helpId receives 0 even when the result is FALSE.
    if (helpId != nullptr)
        *helpId = 0;
    if (buffer == nullptr || maxLength == 0)
        return FALSE;
    // maxLength is at least 1 here, so the subtraction cannot wrap round to a huge count.
    const size_t n = std::min<size_t>((size_t)text.GetLength(), (size_t)maxLength - 1);
    std::memcpy(buffer, text.GetString(), n);
    buffer[n] = '\0';
    return TRUE;
}

// The name is passed as an argument and not as part of the pattern, so a percent sign in a file
// name does no harm. Patterns without %s simply ignore it.
CString FillName(const char* pattern, const CString& name)
{
    CString text;
    text.Format(pattern, name.IsEmpty() ? kUnknownFile : name.GetString());
    return text;
}
}  // namespace

// Works only for an exception made with new. The local one in the CFile constructor must not come
// here, and no member may be touched after the call.
void CException::Delete() { delete this; }

BOOL CException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    if (helpId != nullptr)
        *helpId = 0;
    // Leaves an empty string, so a caller that ignores the FALSE does not read old buffer
    // contents.
    if (buffer != nullptr && maxLength > 0)
        buffer[0] = '\0';
    return FALSE;
}

CString CException::GetErrorText() const
{
    // Longer texts, for instance with a very long path in them, are cut to 1023 characters.
    char buffer[1024];
    if (!GetErrorMessage(buffer, sizeof buffer))
        return CString();
    return CString(buffer);
}

// Tries the exception's own text, then the caller's string resource, then kNoMessage, so some box
// appears for a kind without text. The exception is not freed here; the handler still has to call
// Delete.
int CException::ReportError(UINT type, UINT messageId) const
{
    const CString text = GetErrorText();
    if (!text.IsEmpty())
        return AfxMessageBox(text, type);
    if (messageId != 0)
        return AfxMessageBox(messageId, type);
    return AfxMessageBox(kNoMessage, type);
}

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{}

BOOL CFileException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    const int count = (int)(sizeof kFileTexts / sizeof kFileTexts[0]);
    // m_cause is a public int that may hold anything. The table has 15 rows, so 0 to 14 are used
    // as they are, while -1 or 15 falls back to row 1, genericException.
    const int cause = (m_cause >= 0 && m_cause < count) ? m_cause : genericException;
    return CopyText(FillName(kFileTexts[cause], m_strFileName), buffer, maxLength, helpId);
}

// Groups many Win32 codes under few causes, and a code not listed becomes genericException. The
// grouping decides only the text: ThrowOsError and CFile::Open also store the original code in
// m_lOsError, where the exact reason can still be read.
int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_DIR_NOT_EMPTY: return directoryFull;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK: return badSeek;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG osError, const char* fileName)
{
    throw new CFileException(OsErrorToException(osError), osError, fileName);
}

CArchiveException::CArchiveException(int cause, const char* fileName)
    : m_cause(cause), m_strFileName(fileName)
{}

BOOL CArchiveException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    const int count = (int)(sizeof kArchiveTexts / sizeof kArchiveTexts[0]);
    // The same fallback as for files, with 9 rows: a cause outside 0 to 8 is shown as
    // genericException.
    const int cause = (m_cause >= 0 && m_cause < count) ? m_cause : genericException;
    return CopyText(FillName(kArchiveTexts[cause], m_strFileName), buffer, maxLength, helpId);
}

BOOL CMemoryException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    return CopyText("Out of memory.", buffer, maxLength, helpId);
}

BOOL CNotSupportedException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    return CopyText("Unsupported operation was attempted.", buffer, maxLength, helpId);
}

BOOL CInvalidArgException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    return CopyText("Invalid argument.", buffer, maxLength, helpId);
}

BOOL CUserException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    // The base result, FALSE and an empty buffer, makes GetErrorText return an empty string.
    return CException::GetErrorMessage(buffer, maxLength, helpId);
}

// Needed besides the missing text: the base version would take the empty text as a reason to show
// messageId or kNoMessage.
int CUserException::ReportError(UINT, UINT) const
{
    // A generic handler that reports every exception must stay silent for this one.
    return IDOK;
}

BOOL CResourceException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId) const
{
    return CopyText("A required resource was unavailable.", buffer, maxLength, helpId);
}

// Takes a finished cause and does no translation. It suits failures without a Win32 code, such as
// the short write in CFile::Write, which passes diskFull with -1.
void AfxThrowFileException(int cause, LONG osError, const char* fileName)
{
    throw new CFileException(cause, osError, fileName);
}
void AfxThrowArchiveException(int cause, const char* name) { throw new CArchiveException(cause, name); }
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowResourceException() { throw new CResourceException; }
