// CTreeNodeDir and CTreeNodeResourceDir: folder nodes of the project tree. A folder lists
// the open documents that belong to it and then its entries on disk, keeping files that
// match its filter (or the nearest ancestor's) and are not shadowed by a native file of
// the same name; a resource folder is the folder of one file kind, shown only when its
// flag asks for it.
#pragma once

#include "app/ShellFloor.h"

#include "app/TreeNode.h"

#include "framework/PropInfo.h"
#include "platform/Collections.h"

// Each folder's listing stops after this many counted entries.
constexpr int kFolderEntryLimit = 16385;

class CTreeNodeDir : public CTreeNodePath
{
    DECLARE_DYNAMIC(CTreeNodeDir)
public:
    // A folder named name at path with a ';'-separated filter (empty: the ancestors').
    CTreeNodeDir(LPCTSTR name, LPCTSTR path, LPCTSTR filter = nullptr);

    // Detaches the subtree's peers, deletes it and populates it again; TRUE.
    BOOL Rescan() override;
    // Lists the open documents of the folder, then the folder on disk; TRUE, also when the
    // folder cannot be read (it then stays empty).
    BOOL Populate() override;
    // Adds the file below this folder (new folder nodes on the way); nullptr when it does
    // not belong here.
    CTreeNode* AddFile(LPCTSTR fullPath) override;
    // Folders: highlight text while selected, window text when the folder exists, else grey.
    COLORREF GetTextColor(CTreeNodePeer* peer) override;
    // Folders: the highlight colour while selected (under the highlight text, whether or not
    // the tree has the focus), else the tree's own.
    COLORREF GetBackColor(CTreeNodePeer* peer) override;

    // TRUE when name matches the filter of this folder or of the nearest ancestor folder
    // that has one.
    virtual BOOL MatchesFilter(LPCTSTR name);
    // TRUE when name is an older-format file whose native file of the same name lies in
    // this folder.
    virtual BOOL IsShadowedOlderFile(LPCTSTR name);
    // Appends the full path of every file child (only those whose stored path matches one
    // of patterns, when given), descending into child folders when recursive.
    virtual void CollectFilePaths(CStringArray& paths, BOOL recursive, LPCTSTR patterns);
    // The first child path node whose stored path is relativePath (a leading "./" or ".\"
    // ignored); nullptr when none.
    CTreeNodePath* FindChildByRelativePath(LPCTSTR relativePath);
    // The folder's own filter (may be empty).
    const CString& GetFilter() const { return m_filter; }

protected:
    // Appends a file node when the open document at path belongs in this folder.
    void AddOpenDocument(const CString& path, const CString& folder, const CString& project);
    // TRUE when the folder has no file node anywhere below it.
    BOOL HasNoFiles();

    CString m_filter;
};

class CTreeNodeResourceDir : public CTreeNodeDir
{
    DECLARE_DYNAMIC(CTreeNodeResourceDir)
public:
    // The resource folder of kind extensionName labelled name at path (Dir as written).
    CTreeNodeResourceDir(LPCTSTR name, LPCTSTR path, LPCTSTR filter, LPCTSTR extensionName, int flag,
                         int index);

    // Inserts an item only when flag bit 0 asks for the folder to be shown.
    HTREEITEM InsertIntoTree(CTreeCtrlEx* tree, HTREEITEM parent, HTREEITEM after) override;
    // Its index: resource folders sort first, in list order.
    int GetKind() override;
    // TRUE for the kinds a new file can be made of ("zcg", "zsc", "zcl", "zce", "zmc").
    virtual BOOL IsNewFileKind();
    // Asks the document manager for a new document of this folder's kind; FALSE without
    // the editor's document manager or when nothing was made.
    virtual BOOL NewFile();
    // "Directory Information" with the label and the folder as written.
    int GetPropertyRows(CPropInfo*& rows) override;

    const CString& GetExtensionName() const { return m_extensionName; }
    int GetFlag() const { return m_flag; }
    int GetIndex() const { return m_index; }

private:
    CString m_extensionName;
    int m_flag = 0;
    int m_index = 0;
    CPropInfo m_rows[3];
};

// Sets up the three rows of a folder's properties: a heading, its name and its folder.
void SetUpDirectoryRows(CPropInfo* rows, const CString& name, const CString& folder);

// TRUE when name matches one of the ';'-separated patterns (case ignored).
BOOL MatchesPatternList(LPCTSTR name, LPCTSTR patterns);
