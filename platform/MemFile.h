// CMemFile: a CFile whose bytes live in memory. It either owns a growable block or is
// attached to bytes given by the caller; attached bytes are never freed or reallocated
// by the memory file (when they must grow, they are first copied into a block of its own).
#pragma once
#include <windows.h>
#include "File.h"

class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    // An empty memory file that grows in steps of growBytes.
    explicit CMemFile(UINT growBytes = 1024);
    // A memory file over size existing bytes (length = size). growBytes 0: fixed, writing
    // past the end throws CFileException diskFull; else it grows into its own copy.
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    ~CMemFile() override;

    // Replaces the contents by size caller bytes, as the constructor above.
    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    // Gives the bytes up and leaves the file empty. The caller then owns the returned
    // block: the attached buffer as given if it never had to grow, else a block the file
    // allocated with malloc, to be freed with free(). GetLength beforehand gives the length.
    BYTE* Detach();

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    ULONGLONG GetPosition() const override;
    void Flush() override {}
    // Frees an owned block and empties the file; never throws.
    void Close() override;
    void Abort() override;
    // Opening a path is not possible for a memory file: throws CNotSupportedException.
    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;

private:
    // Makes room for at least newSize bytes; throws CFileException diskFull when fixed.
    void GrowTo(size_t newSize);
    void FreeOwned();

    BYTE* m_buffer = nullptr;
    size_t m_capacity = 0;
    size_t m_length = 0;
    size_t m_position = 0;
    UINT m_growBytes = 1024;
    bool m_ownsBuffer = true;
};
