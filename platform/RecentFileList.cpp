// RecentFileList.cpp - CRecentFileList: the recent files and recent projects lists.
#include "platform/RecentFileList.h"

#include "platform/CmdTarget.h"
#include "platform/Menu.h"
#include "platform/Profile.h"

#include <cstdio>

namespace {
// Byte offsets of every path separator, stepping by whole characters so that the second
// byte of a double-byte character is never taken for a backslash.
std::vector<int> SeparatorOffsets(const CString& path)
{
    std::vector<int> offsets;
    const char* text = path;
    for (int i = 0; text[i] != '\0'; ++i) {
        if (IsMultiByteLead(static_cast<BYTE>(text[i])) && text[i + 1] != '\0')
            ++i;
        else if (text[i] == '\\' || text[i] == '/')
            offsets.push_back(i);
    }
    return offsets;
}

bool SamePath(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

CString FullPath(LPCTSTR path)
{
    char buffer[MAX_PATH * 2];
    DWORD length = GetFullPathNameA(path, sizeof(buffer), buffer, NULL);
    if (length == 0 || length >= sizeof(buffer))
        return CString(path);
    return CString(buffer);
}

// The part of the path that stays in front of "...": "C:\", "\\server\share\" or nothing.
int RootLength(const CString& path, const std::vector<int>& separators)
{
    if (path.GetLength() >= 2 && path[1] == ':')
        return (path.GetLength() >= 3 && (path[2] == '\\' || path[2] == '/')) ? 3 : 2;
    // A network path keeps its server and share names.
    if (separators.size() >= 4 && separators[0] == 0 && separators[1] == 1)
        return separators[3] + 1;
    if (!separators.empty() && separators[0] == 0)
        return 1;
    return 0;
}
}  // namespace

CRecentFileList::CRecentFileList(UINT startId, LPCTSTR section, LPCTSTR entryFormat, int size,
                                 int maxDisplayLength)
    : m_startId(startId), m_section(section != NULL ? section : ""),
      m_entryFormat(entryFormat != NULL ? entryFormat : ""), m_maxDisplayLength(maxDisplayLength),
      m_names(static_cast<size_t>(size > 0 ? size : 1))
{}

CRecentFileList::~CRecentFileList() = default;

int CRecentFileList::GetSize() const { return static_cast<int>(m_names.size()); }

CString& CRecentFileList::operator[](int index) { return m_names.at(static_cast<size_t>(index)); }

const CString& CRecentFileList::operator[](int index) const { return m_names.at(static_cast<size_t>(index)); }

void CRecentFileList::Add(LPCTSTR path)
{
    if (path == NULL || path[0] == '\0')
        return;
    CString full = FullPath(path);
    // The place the new entry comes from: its old place when listed, else the last one.
    size_t from = m_names.size() - 1;
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (!m_names[i].IsEmpty() && SamePath(m_names[i], full)) {
            from = i;
            break;
        }
    }
    for (size_t i = from; i > 0; --i)
        m_names[i] = m_names[i - 1];
    m_names[0] = full;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    for (size_t i = static_cast<size_t>(index); i + 1 < m_names.size(); ++i)
        m_names[i] = m_names[i + 1];
    m_names.back().Empty();
}

namespace {
CString EntryName(const CString& format, int index)
{
    char name[64];
    snprintf(name, sizeof(name), format, index + 1);
    return CString(name);
}
}  // namespace

void CRecentFileList::ReadList(const CProfileStore& profile)
{
    for (size_t i = 0; i < m_names.size(); ++i)
        m_names[i] = profile.GetProfileString(m_section, EntryName(m_entryFormat, static_cast<int>(i)), "");
}

BOOL CRecentFileList::WriteList(CProfileStore& profile) const
{
    // Entries beyond the current ones would otherwise survive from a longer list.
    profile.WriteProfileString(m_section, NULL, NULL);
    BOOL ok = TRUE;
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].IsEmpty())
            continue;
        if (!profile.WriteProfileString(m_section, EntryName(m_entryFormat, static_cast<int>(i)), m_names[i]))
            ok = FALSE;
    }
    return ok;
}

CString CRecentFileList::AbbreviatePath(const CString& path, int maxLength, BOOL atLeastName)
{
    if (maxLength <= 0 || path.GetLength() <= maxLength)
        return path;
    std::vector<int> separators = SeparatorOffsets(path);
    int nameStart = separators.empty() ? 0 : separators.back() + 1;
    CString name = path.Mid(nameStart);
    if (name.GetLength() > maxLength)
        return atLeastName ? name : CString();

    // Longest first: the root with the first folder, then the root alone, then the name.
    int rootLength = RootLength(path, separators);
    std::vector<CString> candidates;
    for (int offset : separators) {
        if (offset >= rootLength && offset < nameStart - 1) {
            candidates.push_back(path.Left(offset + 1) + "...\\" + name);
            break;
        }
    }
    if (rootLength > 0 && rootLength < nameStart)
        candidates.push_back(path.Left(rootLength) + "...\\" + name);
    for (const CString& candidate : candidates) {
        if (candidate.GetLength() <= maxLength)
            return candidate;
    }
    return name;
}

BOOL CRecentFileList::GetDisplayName(CString& out, int index, LPCTSTR currentDir, int currentDirLength,
                                     BOOL atLeastName) const
{
    out.Empty();
    if (index < 0 || index >= GetSize() || m_names[static_cast<size_t>(index)].IsEmpty())
        return FALSE;
    CString path = m_names[static_cast<size_t>(index)];

    // A file in the current folder is shown by its name alone.
    if (currentDir != NULL && currentDirLength > 0) {
        CString dir(currentDir, currentDirLength);
        while (!dir.IsEmpty() && (dir[dir.GetLength() - 1] == '\\' || dir[dir.GetLength() - 1] == '/'))
            dir = dir.Left(dir.GetLength() - 1);
        std::vector<int> separators = SeparatorOffsets(path);
        if (!dir.IsEmpty() && !separators.empty() && separators.back() == dir.GetLength() &&
            SamePath(path.Left(dir.GetLength()), dir))
            path = path.Mid(dir.GetLength() + 1);
    }
    out = AbbreviatePath(path, m_maxDisplayLength, atLeastName);
    return TRUE;
}

namespace {
// The menu text of entry index: its number as the access key, then the name with every
// '&' doubled so that a path's ampersand is shown rather than taken as an access key.
CString MenuItemText(int index, const CString& name)
{
    CString escaped(name);
    escaped.Replace("&", "&&");
    CString text;
    int number = index + 1;
    if (number < 10)
        text.Format("&%d %s", number, escaped.GetString());
    else if (number == 10)
        text.Format("1&0 %s", escaped.GetString());
    else
        text.Format("%d %s", number, escaped.GetString());
    return text;
}
}  // namespace

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr || pCmdUI->m_pMenu == nullptr || pCmdUI->m_pMenu->m_hMenu == nullptr)
        return;
    HMENU menu = pCmdUI->m_pMenu->m_hMenu;
    if (m_placeholderText.IsEmpty()) {
        char text[256] = "";
        if (GetMenuStringA(menu, m_startId, text, sizeof(text), MF_BYCOMMAND) > 0)
            m_placeholderText = text;
    }
    // The items of the last update go first; the first place gets recreated below.
    for (int i = 0; i < GetSize(); ++i)
        DeleteMenu(menu, m_startId + i, MF_BYCOMMAND);

    UINT position = pCmdUI->m_nIndex;
    if (m_names[0].IsEmpty()) {
        InsertMenuA(menu, position, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_startId, m_placeholderText);
    } else {
        char currentDir[MAX_PATH * 2] = "";
        DWORD dirLength = GetCurrentDirectoryA(sizeof(currentDir), currentDir);
        if (dirLength >= sizeof(currentDir))
            dirLength = 0;
        for (int i = 0; i < GetSize(); ++i) {
            CString name;
            if (!GetDisplayName(name, i, currentDir, static_cast<int>(dirLength)))
                break;
            InsertMenuA(menu, position++, MF_BYPOSITION | MF_STRING, m_startId + i, MenuItemText(i, name));
        }
        --position;
    }
    // The update pass goes on after the last item put in, over the menu as it is now.
    pCmdUI->m_nIndex = position;
    UINT count = static_cast<UINT>(GetMenuItemCount(menu));
    pCmdUI->m_nIndexMax = count;
    pCmdUI->m_bEnableChanged = TRUE;
}
