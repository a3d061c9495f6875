// RecentFileList.h - CRecentFileList, a most-recently-used list of file or folder paths.
//
// The list keeps full paths, newest first, compares them without regard to case, and is
// kept in the registry through a CProfileStore as one text per entry (entry names made
// from a format such as "File%d", counting from 1). It shortens long paths for menus.
#pragma once

#include "platform/String.h"

#include <vector>

class CCmdUI;
class CProfileStore;

class CRecentFileList
{
public:
    // An empty list of size entries (at least 1) whose menu items use the command ids from
    // startId on; section and entryFormat name the registry values; names longer than
    // maxDisplayLength characters are shortened for display.
    CRecentFileList(UINT startId, LPCTSTR section, LPCTSTR entryFormat, int size, int maxDisplayLength = 30);
    virtual ~CRecentFileList();
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    // The number of places in the list (empty places included).
    int GetSize() const;
    // The path in place index (empty when unused); index must lie in 0..GetSize()-1.
    CString& operator[](int index);
    // The path in place index (empty when unused); index must lie in 0..GetSize()-1.
    const CString& operator[](int index) const;

    // Puts path (made a full path) first; an equal path already in the list (compared
    // without regard to case) moves up instead of appearing twice; the last entry drops
    // off a full list. An empty path is ignored.
    virtual void Add(LPCTSTR path);
    // Removes the entry at index and closes the gap; an index out of range does nothing.
    virtual void Remove(int index);

    // Replaces the list with the registry values of the section (missing ones empty).
    virtual void ReadList(const CProfileStore& profile);
    // Writes the non-empty entries to the section after deleting the old values; FALSE when
    // the registry refused a write.
    virtual BOOL WriteList(CProfileStore& profile) const;

    // The text to show for entry index: without the folder when that folder is currentDir
    // (its first currentDirLength characters), shortened to the display length by putting
    // "..." between the root and the name. When even the bare name is too long it is kept
    // whole if atLeastName is TRUE, else the text is empty. FALSE when the entry is empty.
    virtual BOOL GetDisplayName(CString& out, int index, LPCTSTR currentDir, int currentDirLength,
                                BOOL atLeastName = TRUE) const;

    // Fills the menu of pCmdUI (whose current item is the list's first command) with one
    // numbered item per entry ("&1 name" ...), replacing the items shown before; an empty
    // list shows the original item greyed. Does nothing for an element that is no menu item.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    // Shortens path to at most maxLength characters for display (see GetDisplayName).
    static CString AbbreviatePath(const CString& path, int maxLength, BOOL atLeastName);

    // The first menu command id of the list.
    UINT GetStartId() const { return m_startId; }
    // The registry section of the list.
    const CString& GetSection() const { return m_section; }

protected:
    UINT m_startId;
    CString m_section;
    CString m_entryFormat;
    int m_maxDisplayLength;
    std::vector<CString> m_names;
    CString m_placeholderText;  // the menu's own text of the first item, shown when empty
};
