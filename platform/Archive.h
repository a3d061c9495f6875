// CArchive: buffered loading or storing of bytes, numbers and text lines over a CFile
// (a disk file or a memory file). Numbers are little-endian. Text lines end at LF:
// ReadString drops the LF and every CR before it; WriteString writes bytes as given.
// Closing a loading archive gives unread buffered bytes back to the file, so data that
// follows can be read from the same file afterwards.
#pragma once
#include <windows.h>
#include "Exceptions.h"
#include "File.h"
#include "String.h"

class CDocument;

class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // An archive over file (not owned). bufferSize bytes of buffer (buffer, when given, is
    // used instead of allocating; it must hold bufferSize bytes and outlive the archive).
    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Closes the archive unless closed or bNoFlushOnDelete; errors are ignored here.
    ~CArchive();

    // TRUE when loading.
    BOOL IsLoading() const { return m_loading; }
    // TRUE when storing.
    BOOL IsStoring() const { return !m_loading; }
    // The file (nullptr after Close).
    CFile* GetFile() const { return m_file; }
    // TRUE when a loading archive has no buffered bytes left (the file may still have more).
    BOOL IsBufferEmpty() const { return m_cur == m_end; }

    // Reads up to count bytes; returns how many (less only at the end). Throws CArchiveException
    // (writeOnly) when storing, CFileException on file errors.
    UINT Read(void* buffer, UINT count);
    // Writes count bytes; throws CArchiveException (readOnly) when loading, CFileException on file errors.
    void Write(const void* buffer, UINT count);
    // Writes buffered bytes to the file (storing); throws CFileException.
    void Flush();
    // Storing: flushes. Loading: seeks the file back over unread buffered bytes. Then detaches
    // from the file (not closing it). Throws CFileException on file errors.
    void Close();
    // Detaches from the file without flushing; never throws.
    void Abort();

    // Reads one line into text (without LF and the CRs before it); FALSE when at the end
    // and nothing was read.
    BOOL ReadString(CString& text);
    // Reads at most maxLength - 1 bytes of one line into buffer (same line rules, NUL-terminated);
    // a longer line continues on the next call. Returns buffer, or nullptr at the end.
    char* ReadString(char* buffer, UINT maxLength);
    // Writes the text's bytes as they are (no CR is added).
    void WriteString(const char* text);

    // Store the value's little-endian bytes; throw as Write does.
    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(LONG v);
    CArchive& operator<<(int v);
    CArchive& operator<<(UINT v);
    CArchive& operator<<(short v);
    CArchive& operator<<(char v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(LONGLONG v);
    CArchive& operator<<(ULONGLONG v);
    // Load a little-endian value; reading past the end throws CArchiveException endOfFile.
    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(LONG& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(UINT& v);
    CArchive& operator>>(short& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(LONGLONG& v);
    CArchive& operator>>(ULONGLONG& v);

    CDocument* m_pDocument = nullptr;  // the document being serialized, when there is one

private:
    // Refills the empty load buffer; returns FALSE at the end of the file.
    BOOL FillBuffer();
    // Reads exactly count bytes or throws CArchiveException endOfFile.
    void ReadExactly(void* buffer, UINT count);
    // Reads one byte; FALSE at the end.
    BOOL ReadByte(BYTE& byte);
    void CheckOpen() const;

    CFile* m_file;
    bool m_loading;
    bool m_noFlushOnDelete;
    BYTE* m_buffer;
    bool m_ownsBuffer;
    UINT m_bufferSize;
    BYTE* m_cur;  // next byte to read or free byte to write
    BYTE* m_end;  // end of valid bytes (loading) or of the buffer (storing)
};
