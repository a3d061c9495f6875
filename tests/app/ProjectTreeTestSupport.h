// Test support for the project tree: a host that answers from plain fields, and a project
// folder on disk that is removed with everything below it.
#pragma once

#include "app/ProjectTreeHost.h"
#include "app/TreeNode.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

class FakeProjectTreeHost : public IProjectTreeHost
{
public:
    CString folder;
    std::vector<CString> open;
    std::vector<CString> modified;
    BOOL displayFilter = FALSE;
    CString related;
    std::vector<std::pair<CString, CString>> renamed;
    CTreeNode* shown = nullptr;
    BOOL loadingScene = FALSE;

    FakeProjectTreeHost() { m_previous = SetProjectTreeHost(this); }
    ~FakeProjectTreeHost() override { SetProjectTreeHost(m_previous); }

    CString GetProjectFolder() override { return folder; }
    void GetOpenDocumentPaths(CStringArray& paths) override
    {
        for (const CString& path : open)
            paths.Add(path);
    }
    BOOL IsOpenDocumentModified(LPCTSTR path) override
    {
        for (const CString& one : modified)
            if (one.CompareNoCase(path) == 0)
                return TRUE;
        return FALSE;
    }
    BOOL IsDisplayFilterOn() override { return displayFilter; }
    BOOL IsRelatedFile(LPCTSTR path) override
    {
        return !related.IsEmpty() && related.CompareNoCase(path) == 0;
    }
    void SetRelatedFile(LPCTSTR path) override { related = path; }
    void OnFileRenamed(LPCTSTR oldPath, LPCTSTR newPath) override { renamed.emplace_back(oldPath, newPath); }
    void ShowNodeProperties(CTreeNode* node) override { shown = node; }
    BOOL IsLoadingScene() override { return loadingScene; }
    void OnNodeDeleted(CTreeNode* node) override
    {
        if (shown == node)
            shown = nullptr;
    }

private:
    IProjectTreeHost* m_previous = nullptr;
};

// Removes path with everything below it.
inline void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA((path + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "\\" + name;
            ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                ::DeleteFileA(child.c_str());
        } while (::FindNextFileA(find, &found));
        ::FindClose(find);
    }
    ::RemoveDirectoryA(path.c_str());
}

// A fresh project folder under the temporary path; files are made with Put (folders on
// the way created).
class ProjectFolder
{
public:
    ProjectFolder()
    {
        char base[MAX_PATH];
        ::GetTempPathA(MAX_PATH, base);
        static int counter = 0;
        m_path = std::string(base) + "tessarin-project-" + std::to_string(::GetCurrentProcessId()) + "-" +
                 std::to_string(++counter);
        ::CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~ProjectFolder() { RemoveTree(m_path); }
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

    const std::string& Folder() const { return m_path; }
    std::string Path(const std::string& relative) const { return m_path + "\\" + relative; }
    // Makes a folder (and its parents) below the project.
    void Dir(const std::string& relative) const
    {
        std::string path = m_path;
        size_t start = 0;
        while (start <= relative.size()) {
            size_t end = relative.find('\\', start);
            if (end == std::string::npos)
                end = relative.size();
            path += "\\" + relative.substr(start, end - start);
            ::CreateDirectoryA(path.c_str(), nullptr);
            start = end + 1;
        }
    }
    // Writes text as the file (folders on the way made); its full path.
    std::string Put(const std::string& relative, const std::string& text = "x") const
    {
        const size_t slash = relative.rfind('\\');
        if (slash != std::string::npos)
            Dir(relative.substr(0, slash));
        const std::string path = Path(relative);
        HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, text.data(), (DWORD)text.size(), &written, nullptr);
        ::CloseHandle(file);
        return path;
    }

private:
    std::string m_path;
};

// The label of a built-in resource folder as the tree shows it under this thread's locale
// (the Japanese one under a Japanese locale).
inline std::string KindLabel(const std::string& english)
{
    static const std::pair<const char*, const char*> kJapanese[] = {
        {"Scene", u8"\u30b7\u30fc\u30f3"},
        {"Color Palette", u8"\u30ab\u30e9\u30fc\u30d1\u30ec\u30c3\u30c8"},
        {"Character", u8"\u30ad\u30e3\u30e9\u30af\u30bf"}};
    if (PRIMARYLANGID(LANGIDFROMLCID(::GetThreadLocale())) != LANG_JAPANESE)
        return english;
    for (const auto& entry : kJapanese) {
        if (english != entry.first)
            continue;
        wchar_t wide[64] = {};
        ::MultiByteToWideChar(CP_UTF8, 0, entry.second, -1, wide, 64);
        char narrow[128] = {};
        ::WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof(narrow), nullptr, nullptr);
        return narrow;
    }
    return english;
}

// The whole file at path as text; empty when it cannot be read.
inline std::string ReadText(const std::string& path)
{
    std::string text;
    HANDLE file =
        ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    ::CloseHandle(file);
    return text;
}

// The tree below node as text in the tree's sort order: one name per node, children in
// braces, e.g. "P{Scene{a.zsn} notes}".
inline std::string DumpTree(CTreeNode* node)
{
    std::string text = node->GetDisplayName().GetString();
    std::vector<CTreeNode*> children;
    for (CTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        children.push_back(child);
    if (children.empty())
        return text;
    std::stable_sort(children.begin(), children.end(),
                     [](CTreeNode* a, CTreeNode* b) { return a->Compare(b) < 0; });
    text += "{";
    for (size_t i = 0; i < children.size(); ++i)
        text += (i == 0 ? "" : " ") + DumpTree(children[i]);
    return text + "}";
}
