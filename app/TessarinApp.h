// TessarinApp.h - CTessarinApp, the program's one application object.
//
// The application is the platform's application (CWinApp), the editor's options
// (CSettings) and the shell the editors ask for what only the application knows
// (IEditorShell). It starts the editor, runs the idle work, drives the 16 ms animation
// tick and shuts the program down.
// It owns:
//   - the project (CProject: folder, recent projects, the last session's project),
//   - the open-document registry (COpenDocumentRegistry: lookups, linked files, untitled
//     names, notices and broadcasts),
//   - the preview session (preview/PreviewSession.h: the link, the transfer map and the
//     connection's state), the animation ticker and the single-instance guard,
//   - the workspace list (frame layouts), the selection pattern bitmaps and the print
//     defaults,
//   - the seven document templates' pointers (the templates belong to the document
//     manager) and the main frame's pointer (the frame deletes itself).
// The application shell stands above every editor and names the editors' classes itself.
// Its windows reach the application through GetTessarinApp(); the editors (palette,
// character, cell, multi-cell, preview) never do: their libraries do not link the shell and
// a shell header stops their build (app/ShellFloor.h). They receive the options, the
// project, the registry and the shell's services through the editor context
// (docbase/EditorContext.h), which the application installs when it is made. Callers use
// the project and the registry themselves (GetProject(), GetOpenDocuments()); the
// application keeps only what it adds to them.
#pragma once

#include "app/ShellFloor.h"

#include "docbase/DocumentKinds.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Project.h"
#include "docbase/Settings.h"
#include "framework/PropertyList.h"
#include "platform/Gdi.h"
#include "platform/WinApp.h"
#include "preview/PreviewSession.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

class CDocTemplate;
class CToolBarEx;
class CDocument;
class CView;
class CMainFrame;
class CRecentFileList;
class CPreviewDetailView;
class CAnimationTicker;
class CAnimationTickTarget;
class CSingleInstanceGuard;
class CSceneDocManager;
class IDocumentNoticeListener;

class CTessarinApp : public CWinApp, public CSettings, public IEditorShell
{
public:
    // Registers the hand-over message, installs the preview session (without a link until
    // the program gives it one) and the editor context (these options, the project, the
    // registry and this shell); makes no window.
    CTessarinApp();
    // Stops the tick, takes the editor context back when it is still this one's, then frees
    // what the application owns.
    ~CTessarinApp() override;
    CTessarinApp(const CTessarinApp&) = delete;
    CTessarinApp& operator=(const CTessarinApp&) = delete;

    // ===== Start-up, idle, animation tick and shut-down =====

    // The whole start-up (defined with its steps in app/TessarinAppStartup.cpp); FALSE
    // ends the program before the message loop (a second copy that handed its file over,
    // a failed step).
    BOOL InitInstance() override;
    // Stops the tick, saves the settings when the main frame was created, closes the
    // project; returns the platform's exit code.
    int ExitInstance() override;
    // Idle work: hint 25 to the character and screen documents at count 1, preview
    // resend at preview state 2, then the platform's idle work; returns its answer.
    BOOL OnIdle(LONG lCount) override;
    // The animation tick is no user activity: it does not restart the idle work.
    BOOL IsIdleMessage(MSG* pMsg) override;

    // One animation step on the user-interface thread: drives every first animation view
    // of each cell and multi-cell document, or only the active animation view, by the
    // option that plays inactive animation windows.
    virtual void OnAnimationTick();
    // Remembers view as the active animation view when active; when not active, forgets
    // it only if it is the one remembered.
    virtual void SetActiveAnimationView(CView* view, BOOL active);
    // Starts the 16 ms animation tick (OnAnimationTick on this thread); FALSE when the
    // system gave no timer. Stops a running one first.
    BOOL StartAnimationTick();
    // Stops the tick; no tick runs after it returns.
    void StopAnimationTick();
    // The ticker that drives the tick (whether it runs, its timer), nullptr until the tick
    // was first started.
    const CAnimationTicker* GetAnimationTicker() const { return m_ticker.get(); }
    // Forgets target wherever the tick remembers it (an animation view going away).
    void ForgetAnimationTarget(CAnimationTickTarget* target);

    // Reads the options from the registry section "Settings" and the recent projects.
    virtual void LoadSettings();
    // Writes the options (the project folder among them) and the recent projects; FALSE
    // when the registry refused a write.
    virtual BOOL SaveSettings();

    // Opens a file handed to the program from outside (dropped on the main frame or
    // handed over by a second copy): the application's document opening. nullptr when
    // the path is empty or opening failed.
    virtual CDocument* OpenHandedFile(LPCTSTR path);

    // A file opened or given a path by Save As joins the recent-file list and becomes the
    // file worked with last.
    void AddToRecentFileList(LPCTSTR lpszPathName) override;
    // Remembers path as the file saved or opened last.
    void RememberLastFile(LPCTSTR path) { m_lastFilePath = path != nullptr ? path : ""; }
    // The file saved or opened last in this run, else the first of the recent-file list
    // (a run before); empty when neither names one.
    CString GetLastFilePath() const;

    // ===== Start-up steps, public so that each can be checked alone =====

    // Limits where DLLs loaded by bare name are searched: system folder and program
    // folder only, never the current folder. FALSE when the system offers neither way.
    static BOOL RestrictDllSearch();
    // Chooses the resource language from the user interface language: Japanese (0x0411)
    // when it is Japanese, else English (0x0409). Returns the language chosen.
    static LANGID ChooseDefaultLanguage();
    // Asks "Switch to English?" (Yes/No/Cancel): Yes picks English, No Japanese (thread
    // locale and resource language); Cancel leaves both. Returns the answer (IDYES ...).
    static int AskSwitchLanguage();
    // The Shift start: string 8001 as an information box, then deletes the registry tree
    // HKCU\<subKey>. Any result but success or a missing tree shows the system's text for
    // it. Returns the deletion's result code.
    static LONG DeleteSettingsTree(LPCTSTR subKey);
    // Sets the print defaults (margins, font face string 468, size and flags).
    void SetPrintDefaults();
    // Empties the workspace list and fills it from path when that file can be read, else
    // from the built-in text; then drops lines that are neither entries nor comments.
    // TRUE when the file was used.
    BOOL LoadWorkspaceList(LPCTSTR path);
    // The built-in workspace text (frame layouts used when "workspace.dat" is missing).
    static CString GetBuiltInWorkspaceText();
    // Makes the document manager the editor's own when it is none yet, adds the templates
    // (AddDocTemplates), registers the template ids in the table's order and then 128 and
    // 293 with the manager's icon numbering, and takes the seven template pointers from the
    // manager.
    virtual void RegisterDocTemplates();
    // Creates the document templates (in the order palette, character, screen, cell,
    // multi-cell, preview, scene) with their editors' services and adds each; this
    // application adds none, the program's own (app/main) adds all seven.
    virtual void AddDocTemplates() {}
    // FALSE (after string 323) when the desktop shows fewer than 16 bits per pixel.
    static BOOL CheckColorDepth(int bitsPerPixel);

    // ===== Application commands (app/TessarinAppCommands*.cpp) =====

    // Tool commands 32771-32783: SwitchTool.
    void OnToolCommand(UINT id);
    // Checks the current tool's item and enables it by the active document (IsToolEnabled).
    void OnUpdateToolCommand(CCmdUI* pCmdUI);
    // Makes id the current tool: selections end when Select, Image Rotate or Rearrange
    // Characters is left, and when Image Rotate is chosen (the main frame then forgets its
    // last editing view); the rotation bar is shown exactly for Image Rotate.
    virtual void SwitchTool(int id);
    // Whether tool id is enabled with an active document of kind whose colour mode is
    // colorMode (-1 unknown): every tool for characters (Color Palette not in mode 6); Zoom,
    // Select, Hand and, not in mode 6, Color Palette for screens and cells; Zoom, Select and
    // Hand for multi-cells; nothing otherwise.
    static BOOL IsToolEnabled(int id, DocKind kind, int colorMode);
    // The kind of a document: that of its template, else by its class or a base class of it
    // (palette, character, screen, cell, multi-cell, preview, scene); kindNone for nullptr
    // or another class.
    DocKind KindOfDocument(const CDocument* doc) const;
    // A document's colour mode (6, 7 or 8): a character document's, a screen's linked
    // characters' (else its stored code's), a cell document's linked characters'; -1 for
    // nullptr, other documents and when it is not known.
    virtual int GetActiveColorMode(CDocument* doc) const;
    // Undo and Redo for the active document when no window on the way handled them: a
    // character, screen, cell or multi-cell document does its own; a palette document only
    // shows its state (its views act); any other disables both.
    void OnEditUndoRedo(UINT id);
    void OnUpdateEditUndoRedo(CCmdUI* pCmdUI);
    // The view that magnification, grid and Select All act on: the main frame's active
    // frame's active view; nullptr without one.
    virtual CView* GetCommandTargetView();
    // Magnification x1-x16, one step up and down, the grid and Select All handed to the
    // target view; without a view that answers, the magnifications and the grid are
    // disabled (the grid unchecked) and Select All does nothing.
    void OnViewCommand(UINT id);
    void OnUpdateViewCommand(CCmdUI* pCmdUI);
    // Character Select, Eyedropper, Draw without Changing Attributes and Paste with
    // Transparency: each flips its stored switch for the documents it serves.
    void OnToggleSwitch(UINT id);
    void OnUpdateToggleSwitch(CCmdUI* pCmdUI);
    // Pen sizes 1 to 5 (commands 32950-32954), enabled for character documents.
    void OnPenSize(UINT id);
    void OnUpdatePenSize(CCmdUI* pCmdUI);
    // Command 32819: nothing.
    void OnNothing() {}
    // Scene commands: Save Scene (the open scene's save question), Close Scene, Save Scene
    // As (the open scene under a new name, else a new scene that is dropped again when its
    // save fails or is cancelled).
    void OnSaveScene();
    void OnCloseScene();
    void OnUpdateSceneOpen(CCmdUI* pCmdUI);
    void OnSaveSceneAs();
    // The About box with the texts of the program file's version resource.
    void OnAppAbout();
    // The sixteen zoom tool bar records (x1 to x16); x1, x2, x4, x6 ... x16 are visible.
    void BuildToolbarLayouts();
    // Replaces the main frame's zoom tool bar buttons by the visible records, in order, and
    // lays the frame out again; nothing when the bar shows them already.
    void FillZoomToolbar();
    // Puts the visible records on bar, in order, without laying anything out (the frame
    // does so once the bar is docked); FALSE when the bar shows them already.
    BOOL SetZoomButtons(CToolBarEx& bar) const;
    struct ZoomToolbarButton {
        BOOL visible;
        TBBUTTON button;
    };
    ZoomToolbarButton m_zoomButtons[16] = {};
    // The shell's open command through DDE for an older file type: under the current
    // user's classes, the extension's registered class (HKEY_CLASSES_ROOT\<extension>, at
    // most 256 bytes) gets "shell\open\ddeexec" = "open %1" and its "application" =
    // "Tessarin"; each value is written only when it differs. FALSE when the extension
    // has no class or the values could not be put in place.
    virtual BOOL RegisterShellExtension(LPCTSTR extension);
    // Starts the DDE server that answers the shell's "open" commands (application
    // "Tessarin", topic "system"); each path is opened as a handed file. FALSE when the
    // server could not start.
    BOOL EnableShellDdeOpen();
    // Ends the DDE server (shut-down).
    static void DisableShellDdeOpen();

    // ===== The preview target, the web page and the support mail (app/TessarinAppPreview.cpp) =====

    // The view of the Preview Setup window when it is a preview setup view (made first when
    // make and not made yet); nullptr otherwise or before the main frame exists.
    CPreviewDetailView* FindPreviewSetupView(BOOL make);
    // Connect (32916: disabled while connected with the stream open) and Disconnect (32917:
    // enabled only then) Preview Target; F5 (33072) runs the setup view's Preview command, or,
    // while no setup view takes it, has the preview link send the preview document opened last.
    void OnConnectPreview();
    void OnUpdateConnectPreview(CCmdUI* pCmdUI);
    void OnDisconnectPreview();
    void OnUpdateDisconnectPreview(CCmdUI* pCmdUI);
    void OnRunPreview();
    // The thread message 33028 the preview's windows post: the preview session resends the edits.
    void OnResendPreviewMessage(WPARAM wParam, LPARAM lParam);
    // 32798 and 32799: the maker's web page, resp. a new mail to its support address, through
    // the shell (only web and mail addresses; a failure or a refused text shows string 133
    // resp. 134).
    void OnOpenHomepage();
    void OnSendSupportMail();

    // ===== The project and the open documents =====

    // The project the editor works in (its folder, material folders, display paths).
    CProject& GetProject() { return m_project; }
    const CProject& GetProject() const { return m_project; }
    // The registry of the open documents (lookups, linked files, untitled names, notices
    // and broadcasts).
    COpenDocumentRegistry& GetOpenDocuments() { return m_openDocuments; }
    const COpenDocumentRegistry& GetOpenDocuments() const { return m_openDocuments; }

    // ===== Opening, closing and choosing the project (app/TessarinAppProject.cpp) =====

    // Opens folder as the project: string 288 and FALSE for an empty or missing folder;
    // closes the scene and the old project first (TRUE, nothing changed, when the user
    // cancels the save question). A folder without "workset.ini" asks the new-project
    // question (unless the stored answer is not to ask) and makes the material folders
    // when so answered; Cancel or a failed folder leaves no project (FALSE). Then the
    // workspace is reloaded, the tree built, the last scene reopened when asked for and
    // recorded, the folder put first in the recent projects and the untitled counters reset.
    virtual BOOL OpenProjectFolder(LPCTSTR folder, BOOL reopenLastScene);
    // Lets the user choose a folder (always when alwaysBrowse or no project is set, starting
    // at startFolder) and opens it; FALSE when the choice was cancelled or the opening failed.
    virtual BOOL SpecifyProjectFolder(BOOL alwaysBrowse, LPCTSTR startFolder, BOOL reopenLastScene);
    // The save question for every document; FALSE when cancelled. Else every document is
    // closed without asking again and the properties pane emptied; TRUE.
    virtual BOOL CloseScene();
    // Closes the project: the related-file set is emptied, the tree deleted and the folder
    // cleared.
    virtual void CloseProject();
    // CloseScene, and CloseProject when it succeeded; CloseScene's result.
    BOOL CloseSceneAndProject();
    // With a main frame, outside shut-down and batch opens: empties the related-file set,
    // rescans the tree (rescan) or refreshes its items, updates the project windows, shows
    // the Project window and marks the open scene modified.
    void RefreshProjectView(BOOL rescan);
    // Under the same conditions: refreshes node's items (the root's without a node) and
    // updates the project windows; showWindow also shows the Project window.
    void UpdateProjectView(class CTreeNode* node, BOOL showWindow);
    // Appends the documents the scene file names (SceneFiles.h); FALSE when it cannot be read.
    BOOL CollectSceneFiles(LPCTSTR baseFolder, LPCTSTR scenePath, CStringArray& paths);
    // Stores scenePath (empty: none) as the project's last scene and writes "workset.ini";
    // nothing without a project.
    void RememberLastScene(LPCTSTR scenePath);
    // Has the project export the scenes with their files into exportFolder and keeps that
    // folder as the project's export folder; FALSE without a project or when the export
    // failed (its message said why).
    BOOL ExportScenes(const CStringArray& scenes, LPCTSTR exportFolder);
    // The new-project question (CProjectNewDlg) starting with choice and noAsk; FALSE when
    // cancelled, else TRUE with the answers in both.
    virtual BOOL AskNewProject(int& choice, int& noAsk);
    // The shell's folder browser (title string 245) starting at folder; FALSE when cancelled.
    virtual BOOL BrowseForProjectFolder(CString& folder);
    // Commands: Specify Project Folder, Close Project, Rescan and the recent projects.
    void OnSpecifyProjectFolder();
    void OnCloseProject();
    void OnUpdateCloseProject(CCmdUI* pCmdUI);
    void OnRescanProject();
    void OnUpdateRescanProject(CCmdUI* pCmdUI);
    void OnRecentProject(UINT id);
    void OnUpdateRecentProject(CCmdUI* pCmdUI);
    // Export Scene (app/TessarinAppExport.cpp): nothing without a project; offers to save
    // a changed scene and its documents first (string 306, Cancel ends), then lets the user
    // choose scenes and a folder and has the project export them.
    void OnExportScene();
    void OnUpdateExportScene(CCmdUI* pCmdUI);
    // Imports (app/TessarinAppImport.cpp): the command's open dialog with its filter, then
    // the chosen file opens as a document (the document manager imports it by its type).
    void OnImportFile(UINT id);
    // Several BMP files of one size into one new character document.
    void OnImportMultipleBmp();
    // The filter text and default extension of an import command (the image plug-ins' file
    // types where the command lists them); an empty filter for another id.
    static CString GetImportFilter(UINT id, CString& defaultExt);
    // The open dialog of an import command; FALSE when cancelled, else paths holds the
    // chosen files (several only with multiple). Tests answer it themselves.
    virtual BOOL AskImportFiles(const CString& filter, const CString& defaultExt, BOOL multiple,
                                std::vector<CString>& paths);
    // Merge Cell Files (app/TessarinAppCellMerge.cpp): runs the installed merge command with
    // the main window and the remembered output name ("OutputMergedCellFile"), which it
    // updates; nothing when none is installed.
    void OnCellFileMerge();
    // The merge command: shows the merge dialog with the remembered output name, opens the
    // merged file and updates the name; FALSE when cancelled.
    typedef BOOL (*CellFileMergeCommand)(CWnd* parent, CString& rememberedOutput);
    // Installs the merge command (nullptr removes it); returns the one before.
    static CellFileMergeCommand SetCellFileMergeCommand(CellFileMergeCommand command);
    // The export dialog starting at folder; FALSE when cancelled, else TRUE with the folder
    // and the chosen scenes' full paths.
    virtual BOOL ChooseScenesToExport(CString& folder, CStringArray& scenes);
    // Adds the full paths of the project's scene files (CProject::CollectSceneFiles).
    virtual void CollectProjectSceneFiles(CStringArray& paths);

    // Brings the project tree in line with a file opened or renamed: outside a batch open
    // the path's node is refreshed, or added when the file is new to the tree, and the
    // answer is FALSE. During a batch open the tree is left alone and the answer tells
    // whether path lies in the project: who runs the batch refreshes the tree's items once
    // at its end (a scene's load and close, the project window's open of marked files), so
    // a file outside the project opened within a batch gets no node.
    BOOL ProjectSync(LPCTSTR path, BOOL expand) override;
    // Makes the path's node the selected item of the project windows, when the option that
    // has the tree follow the open files is on.
    void SelectProjectNode(LPCTSTR path) override;

    // ===== What the application adds to the open-document registry =====

    // The application's document manager as the editor's (nullptr when it is another).
    CSceneDocManager* GetSceneDocManager() const;
    // The registry's rename notice; then the project node of the new path is synced and
    // selected when it is the first related file. Returns 0.
    int NotifyDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath, BOOL updateProject) override;
    // The registry's broadcasts that reach no document before the main frame exists (they
    // answer 0 then); else they answer 1, 1 and 0.
    int RefreshPaletteUsers() override;
    int RefreshCharacterUsers(LPCTSTR characterPath) override;
    virtual int UpdateAllEditorViews();
    // The registry's ends of the floating selections, as the tool switch and the rotation
    // bar ask for them (tests watch them here); both answer 0.
    virtual int EndSelections();
    virtual int RotateCharacterSelections(int angle);
    // Opens a file another document refers to (not during a batch open that does not
    // collect): the document, or nullptr after string 377 naming kindText when the file is
    // missing.
    CDocument* OpenReferencedFile(LPCTSTR path, LPCTSTR kindText) override;

    // ===== The active document, its frame and the drawing patterns =====

    // The document of the active frame of the main window (the active MDI child's), or
    // nullptr before the main window exists.
    virtual CDocument* GetActiveDocument();
    // The document whose editor the drawing tools are for: the active document when it is
    // a character, screen, cell or multi-cell document; else (a tool window such as a colour
    // palette is active) the document of the editor worked in last; nullptr when none.
    CDocument* GetToolTargetDocument();
    // The tool the active document's editor uses for the current tool (MapEffectiveTool);
    // 0 before the main frame exists or without an active document.
    virtual int GetEffectiveTool();
    // With the Zoom tool in effect, sends WM_SETCURSOR again to the window under the mouse so
    // the zoom-in or zoom-out cursor follows the Ctrl key; nothing with another tool
    // (app/TessarinAppCursor.cpp).
    virtual void RefreshZoomToolCursor();
    // Links the active character document to the palette shown in colour palette window 1.
    virtual void LinkActivePalette();
    // Activates the first MDI child (from the active one through the window order) of
    // frameClass (any class when nullptr) whose active document has path, restoring it
    // when minimised and the children are not maximised. TRUE when one was found.
    BOOL ActivateFrameOf(LPCTSTR path, CRuntimeClass* frameClass) override;
    // A new geometric pen (the caller owns it) that draws with a selection pattern: bitmap
    // 130 or 131 at width 1, 498 at width 3, any other id the last pattern at width 1;
    // nullptr when the pen cannot be made.
    virtual CPen* CreatePatternPen(UINT bitmapId);
    // A new pattern brush (the caller owns it) of bitmap 136 (0) or 137 (1); nullptr for
    // another number or when the brush cannot be made.
    virtual CBrush* CreatePatternBrush(int which);

    // ===== The layout section of scene files (app/TessarinAppSceneLayout.cpp) =====

    // The first line of the layout section.
    static const char* const SceneLayoutHeader;
    // Writes the layout section of a scene stored at scenePath: the header line, a line
    // feed, then a property list of every open document (paths relative to the scene's
    // folder, '#' and '%' escaped) and of the editing frames of each, after numbering the
    // MDI children by their stacking order (0 = active). Returns TRUE.
    virtual BOOL SaveSceneLayout(CArchive& ar, LPCTSTR scenePath);
    // Reads the layout section of the scene at scenePath and reopens its documents and
    // frames, then re-stacks the frames by their layer ids. FALSE, with nothing opened,
    // when the header line differs or the list cannot be read. Files that cannot be found
    // or opened, and entries a damaged list leaves without a name, are named together in
    // one warning (string 312) after the rest opened; the result is then still TRUE.
    virtual BOOL LoadSceneLayout(CArchive& ar, LPCTSTR scenePath);

    // ===== Frame layouts of the workspace (app/TessarinAppWorkspace.cpp) =====

    // The index n of the workspace's "Layout"/"File%d" entry naming path (case ignored), or
    // -1; with add, a missing path is appended as entry Count and Count grows by one.
    virtual int FindLayoutSet(LPCTSTR path, BOOL add);
    // Restores an editing frame of pDoc from the workspace: the file's own set when it has
    // one, else "Default" (always "Default" for a never-saved document); a cell or
    // multi-cell frame missing from the file's set takes the "Default" one. Nothing with
    // the restoring option off or for frames that are not editing frames. TRUE when a
    // layout was applied.
    virtual BOOL RestoreFrameLayout(class CFrameWnd* pFrame, CDocument* pDoc, BOOL bShow, int frameNumber);
    // Stores an editing frame's layout in the file's own set (made when missing); nothing
    // for a never-saved document or a frame that is not an editing frame.
    virtual void SaveFrameLayout(class CFrameWnd* pFrame, CDocument* pDoc, int frameNumber);
    // The template hook that restores a new frame (frame number 0, shown); nothing without
    // an application.
    static void RestoreLayoutOfNewFrame(class CFrameWnd* pFrame, CDocument* pDoc);

    // ===== Services the document base asks of the windows around it =====

    // Stores the layout of a document frame that is about to close in the workspace list
    // (SaveFrameLayout with the frame's active document and frame number 0).
    virtual void SaveFrameLayout(class CFrameWnd* pFrame);
    // Has the project tree refresh the node of path (its modified mark).
    virtual void RefreshProjectNode(LPCTSTR path);
    // TRUE when pView is the properties pane.
    virtual BOOL IsPropertyPaneView(CView* pView);
    // Lets the properties pane go from the document it shows: the view leaves its
    // document, the pane stays.
    virtual void DetachPropertyPane(CView* pView);
    // Marks the properties pane's rows for refilling, refilled at once with bRefresh.
    virtual void MarkPropertyPaneDirty(CView* pView, BOOL bRefresh);
    // Has the preview setup window apply its automatic related-file setting to the setups
    // that refer to pDoc (nothing while the window was never shown).
    virtual void ApplyPreviewRelatedFiles(CDocument* pDoc);
    // Has the preview setup window read the screen file of path again into the BG layers
    // that show it (nothing while the window was never shown).
    virtual void RefreshPreviewScreenItems(LPCTSTR path);
    // Has the preview transfer map send an edited palette's colours again to where the last
    // run showed it (nothing without a map).
    void ResendPaletteToPreview(CDocument* paletteDoc, int size, int paletteNumber) override;
    // Shows and activates the current colour palette docking window (the main frame's
    // ShowCurrentColorPaletteWindow); nothing before the main frame exists.
    virtual void ShowCurrentColorPaletteWindow();

    // ===== The main window's services for the editors (app/TessarinAppMainWindow.cpp) =====

    BOOL ShowDockingWindow(int dockingWindowId) override;
    BOOL IsDockingWindowVisible(int dockingWindowId) override;
    void ToggleDockingWindow(int dockingWindowId) override;
    // The docking window's view (made first when make); nullptr before the main frame exists.
    CView* GetDockingView(int dockingWindowId, BOOL make) override;
    CView* GetLastEditView() override;
    CDocument* NewDocumentByExtension(LPCTSTR ext) override;
    // The scene's document manager closes the documents of the other templates.
    void CloseDocumentsForScene() override;

    // ===== Main frame services: preview share mode, BMP batch import, palette window =====

    // Commands of the File menu the application answers.
    void OnFileSaveAll();
    void OnUpdateFileSaveAll(CCmdUI* pCmdUI);
    void OnFileCloseAll();
    void OnUpdateFileCloseAll(CCmdUI* pCmdUI);

    // The preview session this application owns: its link (none in a plain application; the
    // program gives its session one), transfer map and connection state.
    CPreviewSession& GetPreviewSession() { return m_previewSession; }

    // While several files are imported at once (files dropped with Shift held), the BMP
    // import questions are asked once: the answer of the indexed-BMP question is stored
    // and the import options are asked only for the first file.
    struct BmpBatchImport {
        BOOL active = FALSE;        // the questions ask once for all files
        int storedAnswer = -1;      // the indexed-BMP answer (0 or 1), -1 = none stored
        BOOL optionsAsked = FALSE;  // the import options were asked in this batch
    };
    BmpBatchImport m_bmpBatch;
    // Starts asking once: active, no stored answer, options not asked; the installed BMP
    // import questions start their batch too.
    void BeginBmpBatchImport();
    // Asks for every file again (the installed questions end their batch).
    void EndBmpBatchImport();

    // The current colour palette view: the remembered one (the view of docking window
    // 32802 when none is remembered and switching is allowed) when its window is visible;
    // when it is hidden and switching is allowed, the view of the other colour palette
    // window becomes the remembered one and is returned. nullptr before the main frame
    // has a window.
    CView* GetCurrentColorPaletteView(BOOL switchWhenHidden) override;
    // The document of the main frame's last editing view; nullptr without one.
    CDocument* GetLastEditorDocument() override;

    // ===== The application's state =====

    // The hand-over message number, the same in every copy of the program.
    UINT m_fileOpenMessage = 0;

    // The seven document templates (each a CTessarinDocTemplate), owned by the document
    // manager; nullptr until registered.
    CDocTemplate* m_pPaletteTemplate = nullptr;    // 129
    CDocTemplate* m_pCharacterTemplate = nullptr;  // 130
    CDocTemplate* m_pScreenTemplate = nullptr;     // 131
    CDocTemplate* m_pCellTemplate = nullptr;       // 151
    CDocTemplate* m_pMultiCellTemplate = nullptr;  // 295
    CDocTemplate* m_pPreviewTemplate = nullptr;    // 181
    CDocTemplate* m_pSceneTemplate = nullptr;      // 292

    // The main frame (also m_pMainWnd; the window deletes itself); nullptr until created.
    CMainFrame* m_pMainFrame = nullptr;

    // Lifecycle flags.
    BOOL m_frameCreated = FALSE;  // guards writing settings and window broadcasts
    BOOL IsMainFrameCreated() const override { return m_frameCreated; }
    BOOL m_exiting = FALSE;       // stops project-window refreshes during shut-down
    BOOL m_shiftAtStart = FALSE;  // Shift held at start: settings were not loaded

    // The file saved or opened last in this run (empty until one is).
    CString m_lastFilePath;

    // The command line named a file; its opening succeeded.
    BOOL m_cmdLineFile = FALSE;
    BOOL m_cmdLineFileOpened = FALSE;

    // Selection pattern pens (bitmaps 130, 131, 498) and pattern brushes (136, 137).
    CBitmap m_patternPenBitmaps[3];
    CBitmap m_patternBrushBitmaps[2];

    // The frame layouts of the workspace.
    CPropertyList m_workspaceList;

    // Views the application keeps track of; both nullptr until set.
    CView* m_pColorPaletteView = nullptr;     // the current colour palette view
    CView* m_pActiveAnimationView = nullptr;  // the animation view activated last

    // ===== The Option sheet (app/TessarinAppOptions.cpp) =====

    // Runs the Option sheet owned by the main window, opening on page (the first page when
    // out of range). On OK every page is copied back into the options, the thumbnail size is
    // applied with its notice, every editor view is redrawn and page becomes the page active
    // at OK. Returns the sheet's result (IDOK, IDCANCEL, -1 when it could not be shown).
    virtual INT_PTR OnOptions(int& page);
    // Stores the cell list thumbnail size clamped to 16..128; nothing when size equals the
    // stored size; with notify every cell and multi-cell document gets update hint 21.
    virtual void SetThumbnailSize(int size, BOOL notify);
    // The Option command: the sheet on the page that was active when it last closed with OK.
    void OnOptionCommand();
    // The cell window's option settings: the Option sheet on its Cell page.
    void OnCellOptionCommand();
    int m_lastOptionPage = 0;  // 0 at start

    // Print defaults, set at start-up and never stored.
    int m_printMargins[4] = {};  // left, right, top, bottom, in millimetres
    CString m_printFontFace;     // string 468
    int m_printFontSize = 0;
    int m_printFlags[8] = {};
    int m_printValues[4] = {};  // 10, 350, 350, 40

protected:
    // TRUE when the key is held down at start-up (Alt, Shift); tests answer it themselves.
    virtual BOOL IsKeyHeldAtStart(int virtualKey);

    DECLARE_MESSAGE_MAP()

private:
    // The start-up steps InitInstance runs in order; each FALSE ends the start.
    BOOL InitializeSystemServices();
    BOOL TakeSingleInstance();
    void LoadStartSettings();
    void FindHelpFile();
    void LoadPatternBitmaps();
    static BOOL CheckDesktopColorDepth();
    BOOL CreateMainFrame();
    void StartRunning();
    void OpenCommandLineFile();
    void OpenProjectOfStartScene(const CString& file);
    void ShowMainFrame();
    void RegisterFileTypes();
    void ReopenLastProject();

    // Owned parts, destroyed in the reverse of this order once the destructor has stopped
    // the tick: the ticker first (its callback calls into the application and reads the
    // templates and options), the registry before the project it resolves paths with, and
    // the single-instance guard last, so that a second copy cannot take over while this
    // one is still ending. The preview session lets its transfer map go before its link.
    std::unique_ptr<CSingleInstanceGuard> m_instanceGuard;
    CProject m_project;
    COpenDocumentRegistry m_openDocuments;
    CPreviewSession m_previewSession;
    std::unique_ptr<CAnimationTicker> m_ticker;

    CAnimationTickTarget* m_pActiveAnimationTarget = nullptr;  // the active view's tick side
    BOOL m_oleInitialized = FALSE;
    int m_patternPenIndex = 0;  // the pattern of the last pattern pen (0 = 130, 1 = 131, 2 = 498)
};

// The application object as a CTessarinApp (nullptr when the application is of another
// class, as in test programs).
inline CTessarinApp* GetTessarinApp() { return dynamic_cast<CTessarinApp*>(AfxGetApp()); }
