// CTreeNodeFile: a file of the project tree with its state (open, inside the project,
// outdated against the file it links, related to the caret file), its image and colours,
// and renaming on disk with the file-name rules.
#pragma once

#include "app/ShellFloor.h"

#include "app/TreeNode.h"
#include "framework/PropInfo.h"

class IProjectTreeHost;

// File sort kinds by extension: other files, then scenes, palettes, characters, cells,
// multi-cells, screens, previews.
int GetTreeFileKind(LPCTSTR path);
// The image offset of a file's kind in the project tree's image list (0 for other files).
int GetTreeFileImageOffset(LPCTSTR path);
// TRUE when name can be a file name: none of \ / : * ? " < > |, no control character, no
// trailing blank or dot, and not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9).
BOOL IsUsableFileName(LPCTSTR name);

class CTreeNodeFile : public CTreeNodePath
{
    DECLARE_DYNAMIC(CTreeNodeFile)
public:
    // A file named name at path; closed, inside the project, not outdated.
    CTreeNodeFile(LPCTSTR name, LPCTSTR path);

    HTREEITEM BindTreeItem(CTreeCtrlEx* tree, HTREEITEM item) override;
    // Image = state (1 + not open + 2 outside the project + 4 outdated) + the kind's offset.
    void GetImages(int& image, int& selectedImage) override;
    COLORREF GetTextColor(CTreeNodePeer* peer) override;
    COLORREF GetBackColor(CTreeNodePeer* peer) override;
    // Makes the file the related-file set and shows its properties.
    void OnSelect(CTreeNodePeer* peer) override;
    int GetHighlightKey() override { return m_highlightKey; }
    // 0 clears the key; another generation is kept only while the file is related.
    void SetHighlightKey(int generation) override;
    // Computes the state and rebinds every item showing the file.
    void RefreshItems() override;
    int GetKind() override;
    // Posts Open (33063) to the view when it is a project window.
    void OnActivate(CView* view) override;
    // Renames the file on disk to newName (its extension kept): refused with a message for
    // a missing file, a name that cannot be a file name (413) or one that exists (412);
    // nothing on disk changes then. TRUE when the file was moved.
    BOOL Rename(LPCTSTR newName) override;
    void OnDocumentOpened(LPCTSTR path) override;
    // The file's document closed: the node stays when the file is in the project and exists,
    // else it goes with its items (the node is deleted).
    void OnDocumentClosed(LPCTSTR path) override;
    void OnDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath) override;
    // A cell file refreshes when a character file's outdated state changed.
    void OnLinkedFileChanged(LPCTSTR path, BOOL outdated) override;
    // "File Information" with the file's name and last update; when the file is the open
    // scene, also "Comment" with the scene's comment in an editable comment row, whose
    // edits become the scene's comment.
    int GetPropertyRows(CPropInfo*& rows) override;

    // Computes Open, InProject and Outdated.
    virtual void RefreshState();
    // Computes Outdated: the open document is modified, or a cell file is older than the
    // character file it links (an open one is then marked modified).
    virtual void UpdateOutdated();

    BOOL IsOpen() const { return m_open; }
    BOOL IsInProject() const { return m_inProject; }
    BOOL IsOutdated() const { return m_outdated; }
    const CString& GetLinkedFile() const { return m_linkedFile; }

private:
    // Marks the open document of full modified and takes its mark.
    void MarkOpenDocumentOutdated(IProjectTreeHost& host, const CString& full);

    int m_highlightKey = 0;
    BOOL m_open = FALSE;
    BOOL m_inProject = TRUE;
    BOOL m_outdated = FALSE;
    CString m_linkedFile;
    int m_dependsOnLink = 0;
    int m_pendingModified = 0;
    CPropInfo m_rows[5];
};
