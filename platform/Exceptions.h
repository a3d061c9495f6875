// The exception family of the program. Exceptions are thrown as pointers
// (`throw new CFileException(...)`) and whoever catches one frees it with Delete():
//     catch (CException* e) { e->ReportError(); e->Delete(); }
// ReportError shows the standard report through the program's one message-box function.
#pragma once
#include <windows.h>
#include "Object.h"
#include "String.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    // Frees the exception; call once in the handler instead of delete.
    virtual void Delete();
    // Writes the report text into buffer (at most maxLength bytes with the NUL); FALSE when
    // there is no text. helpId, when given, receives 0.
    virtual BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const;
    // Shows the report text (or string messageId, or a generic text when neither exists)
    // through AfxMessageBox; returns the answer.
    virtual int ReportError(UINT type = MB_OK, UINT messageId = 0) const;
    // The report text as a string (empty when none).
    CString GetErrorText() const;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr);
    // "<file> was not found." and similar, with the file name filled in.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const override;
    // The cause that fits a Win32 error code (GetLastError value).
    static int OsErrorToException(LONG osError);
    // Throws a CFileException for a Win32 error code and file name.
    [[noreturn]] static void ThrowOsError(LONG osError, const char* fileName = nullptr);

    int m_cause;            // one of the causes above
    LONG m_lOsError;        // the Win32 error code, -1 when none
    CString m_strFileName;  // the full path of the file concerned
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 8
    };

    explicit CArchiveException(int cause = none, const char* fileName = nullptr);
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const override;

    int m_cause;            // one of the causes above
    CString m_strFileName;  // the file or the block being read
};

class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const override;
};

class CNotSupportedException : public CException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const override;
};

class CInvalidArgException : public CException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const override;
};

// Ends an operation silently: the user was already told, or chose to cancel.
class CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
public:
    // No text: a user exception is never reported.
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const override;
    // Shows nothing (the operation was ended on purpose); returns IDOK.
    int ReportError(UINT type = MB_OK, UINT messageId = 0) const override;
};

class CResourceException : public CException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpId = nullptr) const override;
};

// Throw helpers: each throws a new exception of its kind.
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* name = nullptr);
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();
