// CProjectTreeService: the application's side of the project tree. It owns the project
// root while a project is open, answers the tree's questions from the open documents,
// keeps the tree in step with the document notices, and tells the project windows to
// rebuild or repaint.
#pragma once

#include "app/ShellFloor.h"

#include "docbase/DocumentServices.h"
#include "app/ProjectTreeHost.h"

#include <memory>
#include <vector>

class CProjectView;
class CTreeNodeProject;

// Update hints of the project windows: rebuild the tree; a file's state changed.
constexpr LPARAM kProjectHintRebuild = 1;
constexpr LPARAM kProjectHintFileState = 2;

class CProjectTreeService : public IProjectTreeHost, public IDocumentNoticeListener
{
public:
    // Installs itself as the project tree's host.
    CProjectTreeService();
    // Uninstalls itself and deletes the tree.
    ~CProjectTreeService() override;
    CProjectTreeService(const CProjectTreeService&) = delete;
    CProjectTreeService& operator=(const CProjectTreeService&) = delete;

    // Builds the tree of folder (named after its last part) and rebuilds the project
    // windows; FALSE (no tree) for an empty or missing folder.
    BOOL Open(LPCTSTR folder);
    // Takes root (made and prepared by the caller) as the project, rebuilds it from the
    // disk and rebuilds the project windows; FALSE (no tree) for no root.
    BOOL Adopt(std::unique_ptr<CTreeNodeProject> root);
    // Deletes the tree and rebuilds the project windows.
    void Close();
    // Rescans the tree from the disk and rebuilds the windows; FALSE without a project.
    BOOL Rescan();
    // The project root, nullptr without a project.
    CTreeNodeProject* GetRoot() const { return m_root.get(); }

    // Project windows register while they exist.
    void AddView(CProjectView* view);
    void RemoveView(CProjectView* view);
    const std::vector<CProjectView*>& GetViews() const { return m_views; }
    // Sends hint to every project window.
    void UpdateViews(LPARAM hint);

    // The node of path, added (and shown in every window) when the file belongs in the
    // tree but has none yet; nullptr otherwise.
    CTreeNode* SyncFile(LPCTSTR path);
    // Makes path's node the caret item of every window; FALSE when it has no node.
    BOOL SelectNode(LPCTSTR path);
    // Recomputes the state of path's node and its items.
    void RefreshNode(LPCTSTR path);
    // The display filter option (off at start, not stored).
    void SetDisplayFilter(BOOL on) { m_displayFilter = on; }

    // IProjectTreeHost
    CString GetProjectFolder() override;
    void GetOpenDocumentPaths(CStringArray& paths) override;
    BOOL IsOpenDocumentModified(LPCTSTR path) override;
    BOOL IsDisplayFilterOn() override { return m_displayFilter; }
    BOOL IsRelatedFile(LPCTSTR path) override;
    void SetRelatedFile(LPCTSTR path) override;
    void OnFileRenamed(LPCTSTR oldPath, LPCTSTR newPath) override;
    void ShowNodeProperties(CTreeNode* node) override;
    void OnNodeDeleted(CTreeNode* node) override;
    BOOL IsLoadingScene() override;
    BOOL GetOpenDocumentLink(LPCTSTR path, OpenDocumentLink& link) override;
    void MarkOpenDocumentModified(LPCTSTR path) override;

    // IDocumentNoticeListener
    void OnDocumentOpened(const char* path) override;
    void OnDocumentClosed(const char* path) override;
    void OnDocumentClosedInBatch(const char* path) override;
    void OnDocumentRenamed(const char* oldPath, const char* newPath) override;

private:
    std::unique_ptr<CTreeNodeProject> m_root;
    std::vector<CProjectView*> m_views;
    // Empties the properties pane when it shows a node's rows.
    void ForgetShownNode();

    BOOL m_displayFilter = FALSE;
    CTreeNode* m_shownNode = nullptr;  // the node whose rows the properties pane shows
    IProjectTreeHost* m_previousHost = nullptr;
    bool m_listening = false;
};

// The application's one service (made on first use).
CProjectTreeService& GetProjectTreeService();
