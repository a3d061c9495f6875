// Times the scan of a project folder of 10,000 files in 200 folders (the resource folders
// and plain folders below them) against a plain recursive FindFirstFile walk of the same
// tree in the same run, and prints both and their ratio. Not a test: run it by hand.
#include "app/TreeNodeProject.h"

#include "tests/bench/BenchTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
int Walk(const std::string& folder)
{
    int files = 0;
    WIN32_FIND_DATAA entry;
    HANDLE find = ::FindFirstFileA((folder + "\\*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (entry.cFileName[0] == '.')
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            files += Walk(folder + "\\" + entry.cFileName);
        else
            ++files;
    } while (::FindNextFileA(find, &entry));
    ::FindClose(find);
    return files;
}

int CountFiles(CTreeNode* node)
{
    int files = node->IsKindOf(RUNTIME_CLASS(CTreeNodeDir)) ? 0 : 1;
    for (CTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        files += CountFiles(child);
    return files;
}

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA entry;
    HANDLE find = ::FindFirstFileA((path + "\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..")
                continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path + "\\" + name);
            else
                ::DeleteFileA((path + "\\" + name).c_str());
        } while (::FindNextFileA(find, &entry));
        ::FindClose(find);
    }
    ::RemoveDirectoryA(path.c_str());
}
}  // namespace

int main()
{
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "tessarin-scan-bench";
    RemoveTree(root);
    ::CreateDirectoryA(root.c_str(), nullptr);
    const char* const kinds[] = {"Scene",     "ColorPalette", "Character", "Cell",
                                 "MultiCell", "Screen",       "Preview"};
    const char* const extensions[] = {"zsn", "zcl", "zcg", "zce", "zmc", "zsc", "zpv"};
    for (const char* kind : kinds)
        ::CreateDirectoryA((root + "\\" + kind).c_str(), nullptr);
    // 200 folders: 7 resource folders and 193 below them, 50 files each.
    int folders = 0;
    for (int i = 0; folders < 200; ++i) {
        const int kind = i % 7;
        std::string folder = root + "\\" + kinds[kind];
        if (i >= 7)
            folder += "\\set" + std::to_string(i);
        ::CreateDirectoryA(folder.c_str(), nullptr);
        for (int f = 0; f < 50; ++f) {
            const std::string path = folder + "\\file" + std::to_string(f) + "." + extensions[kind];
            HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ::CloseHandle(file);
        }
        ++folders;
    }

    double bestWalk = 1e9, bestScan = 1e9;
    int walked = 0, scanned = 0;
    for (int round = 0; round < 5; ++round) {
        double start = Now();
        walked = Walk(root);
        bestWalk = std::min(bestWalk, Now() - start);
        start = Now();
        CTreeNodeProject project("bench", root.c_str());
        project.Rebuild();
        bestScan = std::min(bestScan, Now() - start);
        scanned = CountFiles(&project);
    }
    std::printf("files on disk %d, files in the tree %d\n", walked, scanned);
    std::printf("plain walk %.1f ms, project scan %.1f ms, ratio %.2f\n", bestWalk * 1000, bestScan * 1000,
                bestScan / bestWalk);
    RemoveTree(root);
    return 0;
}
