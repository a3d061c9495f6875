// CProjectView: the view of the "Project" tool window. It shows the project tree in a
// multi-select tree control, opens files (double click or Open), duplicates and deletes the
// marked files, renames a file by editing its label, and rebuilds itself when the project
// opens, closes or is rescanned. It fills the recent-projects box of its frame's bar and
// runs the bar's commands.
#pragma once

#include "app/ShellFloor.h"

#include "framework/TreeCtrlEx.h"
#include "platform/Controls.h"
#include "platform/View.h"

#include <vector>

class CDocument;
class CTreeNode;

class CProjectView : public CView
{
    DECLARE_DYNCREATE(CProjectView)
public:
    CProjectView();
    ~CProjectView() override;

    // Draws nothing: the tree covers the view.
    void OnDraw(CDC* pDC) override;
    // Hint 1 rebuilds the tree; hint 2 (a file's state) changes nothing; others repaint.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Deletes every item and inserts the project root (sorted) or "No Project"; fills the
    // recent-projects box again.
    void RebuildTree();
    // Makes node's item the only marked item and the caret; FALSE when it has none here.
    BOOL SelectNode(CTreeNode* node);
    // The nodes of the marked items in tree order.
    std::vector<CTreeNode*> CollectMarkedNodes();
    // Fills the frame's recent-projects box, selecting the entry equal to select (no case),
    // and fits its drop-down width to the texts (never narrower than the box's own 240
    // pixels). Shortened: the display forms, up to the first empty slot; else the full
    // paths, an empty line for an empty slot. Entry i is slot i of the recent list either
    // way. Nothing when the view's frame has no box.
    void FillRecentBox(LPCTSTR select, BOOL shortened = TRUE);

    // The commands on the marked nodes; each returns how many nodes it handled.
    // Opens the marked files through the document manager (a folder: the shell opens it).
    int OpenMarked();
    // Copies each marked file beside itself as "name(0).ext", "name(1).ext" ...
    int DuplicateMarked();
    // Moves each marked closed file of the project to the recycle bin after asking.
    int DeleteMarked();
    // New: a new document of the resource folder around the caret, else File > New in the
    // caret's folder, else File > New; 1 when started.
    int NewAtCaret();
    // Close: each marked open file's document after its save question; the marked project
    // root closes the scene and the project.
    int CloseMarked();
    // Save (a scene through its question for all, any other document under its path) or,
    // with saveAs, Save As with the platform's dialog, for each marked open file.
    int SaveMarked(BOOL saveAs);
    // Import, after question 280: each marked open file outside the project is saved into
    // the project's folder for its kind (a name that is taken: message 308, then Save As).
    int ImportMarked();
    // The open document of path (no case), nullptr when none.
    static CDocument* FindOpenDocument(LPCTSTR path);

    CTreeCtrlEx& GetTree() { return m_tree; }
    // The recent-projects box of the view's frame (CProjectDockFrame), nullptr when the view
    // is not in such a frame.
    CComboBox* GetRecentBox() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    BOOL OnCreateView();
    // The tree's notices; TRUE with *result set when handled.
    BOOL OnTreeNotify(NMHDR* header, LRESULT* result);
    BOOL RunCommand(UINT id);
    void ShowContextMenu(CPoint screen);
    void OnRecentChosen();
    // The box drops down: full paths, the current project selected.
    void OnRecentDropDown();
    // The box closes up: shortened texts again, keeping the entry selected now (a choice
    // whose confirmation may still follow, else the current project).
    void OnRecentCloseUp();
    // A toggle of the bar was chosen: "Auto Highlight Active Node" turns the setting over,
    // "Display Filter for Unopened Materials" the filter, and the tree is built again.
    void OnToggle(UINT id);
    // The frame's toggles show the options' states.
    void UpdateToggles();
    // TRUE when the command must not run: several nodes marked and one is a scene.
    BOOL RefusesMultipleWithScene(const std::vector<CTreeNode*>& nodes) const;
    // The caret item's node, nullptr when none.
    CTreeNode* GetCaretNode();
    // The nearest resource folder at or above the caret node, nullptr when none.
    class CTreeNodeResourceDir* ResourceFolderAtCaret();
    // Saves doc where it is (a scene through its question); FALSE when not saved.
    static BOOL SaveDocumentInPlace(CDocument* doc);
    // Opens the files as one batch: frames drawn once, the tree refreshed once after.
    int OpenMarkedFilesAsBatch(const std::vector<CString>& files);
    // The path a duplicate copies from: path when the file exists, else (message 179) the
    // path of its open document after saving it; empty when there is none (message 307).
    CString SavedPathForDuplicate(const CString& path);
    // Enables Close, Save, Save As and Import for the marked nodes and names the kind in New.
    void UpdateFileCommandStates(HMENU popup, const std::vector<CTreeNode*>& nodes);

    CTreeCtrlEx m_tree;
    std::vector<CString> m_recentPaths;
    bool m_initialised = false;
    bool m_editing = false;  // a label edit runs and has not ended yet
};

// TRUE when the file at path may be moved to the recycle bin by the project window: it
// lies inside folder, its path holds no "." or ".." step, and no folder between folder and
// the file is a link (so a deletion never reaches outside the project).
BOOL IsDeletableProjectFile(LPCTSTR path, LPCTSTR folder);
