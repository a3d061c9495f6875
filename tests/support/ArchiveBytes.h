// ArchiveBytes.h: the bytes an object writes through its Serialize into a memory archive.
#pragma once

#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <string>

template <typename Serializable>
std::string StoredArchiveBytes(const Serializable& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<Serializable&>(object).Serialize(ar);
        ar.Close();
    }
    std::string bytes((size_t)file.GetLength(), '\0');
    file.Seek(0, CFile::begin);
    if (!bytes.empty())
        file.Read(&bytes[0], (UINT)bytes.size());
    return bytes;
}
