// A file on a disk with little room: it takes a budget of bytes, then every write finds the
// disk full. Installed as the scratch-file opener of the whole-file save, it stands for a
// full disk.
#pragma once

#include "platform/File.h"

class CSmallDiskFile : public CFile
{
public:
    // Bytes the disk still takes.
    static UINT& Budget()
    {
        static UINT budget = 0;
        return budget;
    }
    void Write(const void* buffer, UINT count) override
    {
        if (count > Budget())
            CFileException::ThrowOsError(ERROR_DISK_FULL, GetFilePath());
        Budget() -= count;
        CFile::Write(buffer, count);
    }
    // The opener of the whole-file save (ScratchFileOpener).
    static CFile* OpenScratch(const char* path, UINT flags, CFileException* error)
    {
        auto* file = new CSmallDiskFile;
        if (!file->Open(path, flags, error)) {
            delete file;
            return nullptr;
        }
        return file;
    }
};
