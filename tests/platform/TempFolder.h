// A fresh folder under the temporary directory for one test, removed with its files.
#pragma once
#include <windows.h>
#include "platform/String.h"

class TempFolder
{
public:
    TempFolder()
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static int serial = 0;
        m_path.Format("%stessarin-core-%lu-%d", base, GetCurrentProcessId(), ++serial);
        CreateDirectoryA(m_path, nullptr);
    }
    ~TempFolder()
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA(m_path + "\\*", &found);
        if (find != INVALID_HANDLE_VALUE)
        {
            do
            {
                const CString file = m_path + "\\" + found.cFileName;
                SetFileAttributesA(file, FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(file);
            } while (FindNextFileA(find, &found));
            FindClose(find);
        }
        RemoveDirectoryA(m_path);
    }
    // Full path of a file in the folder.
    CString Path(const char* name) const { return m_path + "\\" + name; }

private:
    CString m_path;
};
