// CFile: an owned Win32 file handle with open and share modes, reads, writes, seeks and
// file status; every failure becomes a CFileException carrying the full path. Also
// ExpandFullPath, the full form of a path.
// A CFile cannot be copied: exactly one object owns the handle.
#pragma once
#include <windows.h>
#include "Exceptions.h"
#include "Object.h"
#include "String.h"
#include "Time.h"

struct CFileStatus {
    CTime m_ctime;                     // creation time
    CTime m_mtime;                     // last modification time
    CTime m_atime;                     // last access time
    ULONGLONG m_size = 0;              // size in bytes
    BYTE m_attribute = 0;              // CFile::Attribute bits
    char m_szFullName[MAX_PATH] = {};  // full path
};

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum Attribute {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    static const HANDLE hFileNull;

    // A closed file.
    CFile();
    // Opens the file; throws CFileException on failure.
    CFile(const char* fileName, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes the file if open (errors are ignored; call Close to see them).
    ~CFile() override;

    // Opens the file (closing any open one first); FALSE on failure, with the cause in error when given.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    // Reads up to count bytes; returns the number read (0 at the end). Throws CFileException on failure.
    virtual UINT Read(void* buffer, UINT count);
    // Writes count bytes; throws CFileException on failure (diskFull on a short write).
    virtual void Write(const void* buffer, UINT count);
    // Moves the position; returns the new position. Throws CFileException (badSeek) on failure.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    // Moves to the start.
    void SeekToBegin() { Seek(0, begin); }
    // Moves to the end; returns the length.
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    // The length in bytes; throws CFileException on failure.
    virtual ULONGLONG GetLength() const;
    // Cuts or extends the file to newLength bytes; throws CFileException on failure.
    virtual void SetLength(ULONGLONG newLength);
    // The current position; throws CFileException on failure.
    virtual ULONGLONG GetPosition() const;
    // Writes buffered data to the disk; throws CFileException on failure.
    virtual void Flush();
    // Closes the file; throws CFileException when closing fails. Closing a closed file does nothing.
    virtual void Close();
    // Closes the file ignoring every error; never throws.
    virtual void Abort();
    // TRUE while a file is open.
    BOOL IsOpen() const { return m_hFile != hFileNull; }

    // Status of the open file; FALSE on failure.
    BOOL GetStatus(CFileStatus& status) const;
    // Status of the named file; FALSE when it does not exist or cannot be queried.
    static BOOL GetStatus(const char* fileName, CFileStatus& status);
    // Sets times and attributes of the named file (zero times are left alone); throws CFileException.
    static void SetStatus(const char* fileName, const CFileStatus& status);
    // Renames or moves a file; throws CFileException on failure.
    static void Rename(const char* oldName, const char* newName);
    // Deletes a file; throws CFileException on failure.
    static void Remove(const char* fileName);

    // The full path of the file ("" for none).
    virtual CString GetFilePath() const;
    // The file name with extension, without folder.
    virtual CString GetFileName() const;
    // The file name without folder and extension.
    virtual CString GetFileTitle() const;
    // Sets the path the file reports (does not open anything).
    virtual void SetFilePath(const char* newName);

    HANDLE m_hFile;  // the owned handle; hFileNull when closed

protected:
    CString m_strFileName;  // full path of the open file
};

// The full form of a path as GetFullPathNameA expands it (up to MAX_PATH * 2 bytes); the path
// itself when it cannot be expanded. Never throws.
CString ExpandFullPath(LPCTSTR path);
