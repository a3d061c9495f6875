// TessarinApp.h - CTessarinApp, the program's one application object.
//
// It starts the editor (registry key, language question, single-instance hand-over,
// settings, document templates, main frame, animation tick, command line, last project),
// runs the idle work, drives the 16 ms animation tick and shuts the program down. It also
// holds the state every editor shares: the options (derived from CSettings, so the editors
// read m_tool, m_objOption ... straight from the application), the open documents, the
// project and the workspace. Every window reaches it through GetTessarinApp().
//
// Sections below the start-up members belong to different parts of the program; each
// part declares its members in its own section and defines them in its own .cpp files.
#pragma once

#include "app/DocumentKinds.h"
#include "app/Settings.h"
#include "framework/PropertyList.h"
#include "platform/Gdi.h"
#include "platform/WinApp.h"

#include <windows.h>

#include <vector>

class CDocTemplate;
class CDocument;
class CView;
class CMainFrame;
class CRecentFileList;
class CPreviewLinkService;
class CPreviewTransferService;
class CPluginManager;
class CTreeNodeProject;
class CPropView;
class CAnimationTicker;
class CAnimationTickTarget;
class CSingleInstanceGuard;
class CSceneDocManager;
class IDocumentNoticeListener;

class CTessarinApp : public CWinApp, public CSettings
{
public:
    // Registers the hand-over message and creates the preview services; no window yet.
    CTessarinApp();
    // Frees the project tree, plug-in manager and preview services still held.
    ~CTessarinApp() override;
    CTessarinApp(const CTessarinApp&) = delete;
    CTessarinApp& operator=(const CTessarinApp&) = delete;

    // --- start-up, idle, tick and shut-down (start) -----------------------------------

    // The whole start-up; FALSE ends the program before the message loop (a second copy
    // that handed its file over, a failed step).
    BOOL InitInstance() override;
    // Stops the tick, saves the settings when the main frame was created, closes the
    // project; returns the platform's exit code.
    int ExitInstance() override;
    // Idle work: hint 25 to the character and screen documents at count 1, preview
    // resend at preview state 2, then the platform's idle work; returns its answer.
    BOOL OnIdle(LONG lCount) override;

    // One animation step on the user-interface thread: drives every first animation view
    // of each cell and multi-cell document, or only the active animation view, by the
    // option that plays inactive animation windows.
    virtual void OnAnimationTick();
    // Remembers view as the active animation view when active; when not active, forgets
    // it only if it is the one remembered.
    virtual void SetActiveAnimationView(CView* view, BOOL active);
    // The remembered active animation view, or nullptr.
    CView* GetActiveAnimationView() const { return m_pActiveAnimationView; }

    // Reads the options from the registry section "Settings" and the recent projects.
    virtual void LoadSettings();
    // Writes the options and the recent projects; FALSE when the registry refused a write.
    virtual BOOL SaveSettings();

    // The number of the registered hand-over message "Tessarin File Open Message".
    UINT GetFileOpenMessage() const { return m_fileOpenMessage; }
    // Opens a file handed to the program from outside (dropped on the main frame or
    // handed over by a second copy): the application's document opening. nullptr when
    // the path is empty or opening failed.
    virtual CDocument* OpenHandedFile(LPCTSTR path);

    // Start-up steps, public so that each can be checked alone.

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

    // The program installs the function that creates the seven document templates (in
    // the order palette, character, screen, cell, multi-cell, preview, scene), adds each
    // to the application and registers its id with the document manager.
    typedef void (*DocTemplateRegistrar)(CTessarinApp& app);
    static void SetDocTemplateRegistrar(DocTemplateRegistrar registrar);
    // Makes the document manager the editor's own when it is none yet, runs the installed
    // registrar (no templates when none is installed), registers the template ids in the
    // table's order and then 128 and 293 with the manager's icon numbering, and takes the
    // seven template pointers from the manager.
    virtual void RegisterDocTemplates();

    // The program installs the function that makes the two preview services; the
    // constructor calls it.
    typedef void (*PreviewServicesFactory)(CPreviewLinkService*& link, CPreviewTransferService*& transferMap);
    static void SetPreviewServicesFactory(PreviewServicesFactory factory);

    // FALSE (after string 323) when the desktop shows fewer than 16 bits per pixel.
    static BOOL CheckColorDepth(int bitsPerPixel);
    // Starts the 16 ms animation tick (OnAnimationTick on this thread); FALSE when the
    // system gave no timer. Stops a running one first.
    BOOL StartAnimationTick();
    // Stops the tick; no tick runs after it returns.
    void StopAnimationTick();
    // Forgets target wherever the tick remembers it (an animation view going away).
    void ForgetAnimationTarget(CAnimationTickTarget* target);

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

    // The main frame (also m_pMainWnd); nullptr until created.
    CMainFrame* m_pMainFrame = nullptr;

    // The image plug-in manager (owned), made with the program's folder; nullptr while
    // the program has none.
    CPluginManager* m_pPluginManager = nullptr;

    // The preview services (owned), created by the constructor through the factory the
    // program installs (a CPreviewTransferMap and a CPreviewLink); nullptr without one.
    CPreviewTransferService* m_pPreviewTransferMap = nullptr;
    CPreviewLinkService* m_pPreviewLink = nullptr;
    BOOL m_previewConnected = FALSE;
    int m_previewState = 0;  // 0 = idle, 2 = connected with edits to resend
    BOOL m_resendEnabled = FALSE;
    BOOL m_vramShareMode = FALSE;  // remembered video-memory share mode

    // The multimedia timer id, 0 when no timer runs.
    UINT m_animationTimerId = 0;

    // Lifecycle flags.
    BOOL m_frameCreated = FALSE;  // guards writing settings and window broadcasts
    BOOL m_exiting = FALSE;       // stops project-window refreshes during shut-down
    BOOL m_shiftAtStart = FALSE;  // Shift held at start: settings were not loaded
    BOOL m_batchOpen = FALSE;     // a scene or a set of marked files is being opened

    // Selection pattern pens (bitmaps 130, 131, 498) and pattern brushes (136, 137).
    CBitmap m_patternPenBitmaps[3];
    CBitmap m_patternBrushBitmaps[2];

    // The project: its folder is the option m_projectDirectory (empty when none is open).
    CTreeNodeProject* m_pProjectRoot = nullptr;    // null when no project is open
    CRecentFileList* m_pRecentProjects = nullptr;  // 8 entries, "RecentProjects", "MRU%d"
    CPropertyList m_workspaceList;                 // frame layouts of the workspace
    CString m_lastProject;                         // project folder loaded at start-up

    // Views the editors share; all nullptr until set.
    CPropView* m_pPropView = nullptr;         // the properties pane
    CView* m_pColorPaletteView = nullptr;     // the current colour palette view
    CView* m_pActiveAnimationView = nullptr;  // the animation view activated last

    // Print defaults, set at start-up and never stored.
    int m_printMargins[4] = {};  // left, top, right, bottom
    CString m_printFontFace;     // string 468
    int m_printFontSize = 0;
    int m_printFlags[8] = {};
    int m_printValues[4] = {};  // 10, 350, 350, 40

    // The command line named a file; its opening succeeded.
    BOOL m_cmdLineFile = FALSE;
    BOOL m_cmdLineFileOpened = FALSE;

    // The related-file set, the collected paths of a batch open, the untitled-name
    // counters, the new-document folder and the pending reference belong to the open
    // documents' registry (next section).

    // --- open documents and broadcasts (docmgr) ---
    // Defined in app/TessarinAppDocuments*.cpp. Paths are compared without regard to case,
    // '/' and '\' taken as equal. The documents of a kind are those of the template with
    // that kind's resource id, in opening order.

    // The application's document manager as the editor's (nullptr when it is another).
    CSceneDocManager* GetSceneDocManager() const;
    // The template of a kind, found by its resource id among the manager's templates.
    CDocTemplate* GetTemplateOfKind(DocKind kind) const;
    // The template for a path by its extension (native, in-house and previous-generation
    // extensions); nullptr for a path without '.' or of no known kind.
    virtual CDocTemplate* GetTemplateForExtension(LPCTSTR path) const;
    // The open document of a kind whose path equals path resolved as a linked file
    // (material folder and project search); nullptr when none.
    CDocument* FindDocumentOfKind(DocKind kind, LPCTSTR path) const;
    // The open palette document of path; with a null path the one shown in colour
    // palette window 1. nullptr when none.
    virtual CDocument* FindPaletteDocument(LPCTSTR path);
    // The open character, screen, cell, multi-cell or preview document of path, or nullptr.
    virtual CDocument* FindCharacterDocument(LPCTSTR path);
    virtual CDocument* FindScreenDocument(LPCTSTR path);
    virtual CDocument* FindCellDocument(LPCTSTR path);
    virtual CDocument* FindMultiCellDocument(LPCTSTR path);
    virtual CDocument* FindPreviewDocument(LPCTSTR path);
    // The open scene document of path; with a null path the first scene. nullptr when none.
    virtual CDocument* FindSceneDocument(LPCTSTR path);

    // Who tells which palette document a colour palette window (32802 or 32806) shows;
    // installed by the palette windows. Without one no palette is shown.
    typedef CDocument* (*ShownPaletteFinder)(UINT dockingWindowId);
    void SetShownPaletteFinder(ShownPaletteFinder finder) { m_shownPaletteFinder = finder; }
    // The path of the palette document shown in colour palette window 1, at most 259
    // characters (a longer path gives empty), or empty.
    virtual CString GetActivePalettePath();

    // A new path for an untitled document: baseName put into the new-document folder, the
    // material folder of the extension or the project folder, then numbered: with
    // plainFirst the plain name first and then 1, 2, ...; else from the kind's counter,
    // which keeps rising for the project's life. Only names no open document of the
    // template uses and no file on disk has are given.
    virtual CString MakeUntitledPathName(LPCTSTR baseName, LPCTSTR ext, BOOL plainFirst);
    // Sets the untitled counters of the seven kinds back to 0 (a project opened).
    void ResetUntitledCounters();
    // The folder for untitled paths while the manager creates a file in a chosen folder;
    // empty otherwise.
    CString m_newDocumentFolder;

    // Notices: a file was opened, closed or given a new path. Opened and closed notices
    // are only collected during a batch open. Each reaches the documents of the kinds
    // that may refer to the file (CAssocDoc notices), the notice listeners, the open
    // scene (marked modified) and the related-file set.
    virtual void NotifyDocumentOpened(LPCTSTR path);
    virtual void NotifyDocumentClosed(LPCTSTR path);
    // Returns 0 (no project tree keeps nodes yet).
    virtual int NotifyDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath, BOOL updateProject);
    // Registers a window that wants the notices (not owned); nullptr-safe.
    void AddNoticeListener(IDocumentNoticeListener* listener);
    // Removes it again.
    void RemoveNoticeListener(IDocumentNoticeListener* listener);
    // Every open document drops its cached link and the listeners look their lists up
    // again (after a scene opened or closed).
    void RefreshAfterSceneChange();

    // Broadcasts by path: each reaches exactly the documents that use the file.
    // Character, screen and cell documents of the active palette re-render; multi-cell
    // documents whose cell document uses it get hint 2. 1, or 0 before the main frame.
    virtual int RefreshPaletteUsers();
    // Screen and cell documents that use the character file refresh. 1, or 0 (no frame,
    // empty path).
    virtual int RefreshCharacterUsers(LPCTSTR characterPath);
    // Every character, screen, cell and multi-cell document gets hint 2. Returns 0.
    virtual int UpdateAllEditorViews();
    // Screens and cells that use the character file apply the remap pairs (new << 16 |
    // old) and get hint 2; multi-cells on such cells get hint 2.
    virtual void NotifyCharactersRenumbered(LPCTSTR characterPath, const DWORD* pairs, int count);
    // Screens and cells that use the character file replace the three numbers. Returns 0.
    virtual int NotifyCharacterNumbersReplaced(LPCTSTR characterPath, int a, int b, int c);
    // Character documents of the palette (the active palette when palettePath is empty)
    // map their colour numbers through the table. Returns 1.
    virtual int RemapCharacterDots(const std::vector<int>& table, LPCTSTR palettePath);
    // The same with a bit change: the table and the new colours. Returns 1.
    virtual int RemapCharacterDotsAndFree(const std::vector<int>& table, const std::vector<DWORD>& palette,
                                          LPCTSTR palettePath);
    // Character, screen and cell documents of the palette reorder their palette numbers. 1.
    virtual int RemapPaletteUsers(const std::vector<int>& table, LPCTSTR palettePath);
    // Every character and screen document writes its floating selection back (hint 2);
    // every cell document gets hint 13. Returns 0.
    virtual int EndSelections();
    // Every character document rotates its floating selection by angle. Returns 0.
    virtual int RotateCharacterSelections(int angle);

    // The document of the active frame of the main window (the active MDI child's), or
    // nullptr before the main window exists.
    virtual CDocument* GetActiveDocument();
    // The tool the active document's editor uses for the current tool (MapEffectiveTool);
    // 0 before the main frame exists or without an active document.
    virtual int GetEffectiveTool();
    // Links the active character document to the palette shown in colour palette window 1.
    virtual void LinkActivePalette();
    // A new geometric pen (the caller owns it) that draws with a selection pattern: bitmap
    // 130 or 131 at width 1, 498 at width 3, any other id the last pattern at width 1;
    // nullptr when the pen cannot be made.
    virtual CPen* CreatePatternPen(UINT bitmapId);
    // A new pattern brush (the caller owns it) of bitmap 136 (0) or 137 (1); nullptr for
    // another number or when the brush cannot be made.
    virtual CBrush* CreatePatternBrush(int which);

    // Activates the first MDI child (from the active one through the window order) of
    // frameClass (any class when nullptr) whose active document has path, restoring it
    // when minimised and the children are not maximised. TRUE when one was found.
    virtual BOOL ActivateFrameOf(LPCTSTR path, CRuntimeClass* frameClass);

    // The first document of any template with that path: its save question, then its
    // close. TRUE once one was found.
    BOOL CloseDocumentByPath(LPCTSTR path);
    // Opens a file another document refers to (not during a batch open that does not
    // collect): the document, or nullptr after string 377 naming kindText when the file is
    // missing.
    virtual CDocument* OpenReferencedFile(LPCTSTR path, LPCTSTR kindText);

    // The full path of a linked file name: absolute names as they are; else an untitled
    // open document in the material or base folder; else the first hit along base
    // folder, material folder and project folder (search: the lookup's must-exist flag).
    CString ResolveLinkedFilePath(LPCTSTR name, BOOL addMaterialFolder, LPCTSTR baseFolder, BOOL search);
    // The same with the folder of file as base, no material folder and no search.
    CString ResolvePathBesideFile(LPCTSTR name, LPCTSTR file);
    // The material folder of a path's kind (in-house and previous-generation extensions
    // use their native kind's folder); the project folder for a path without extension.
    CString GetMaterialFolderFor(LPCTSTR path);
    // The project's resource folder of a kind's name ("zcg"...) when it exists as a folder,
    // else the project folder (empty without a project).
    CString GetMaterialFolder(LPCTSTR name);
    // The path as shown: relative to its material folder (when asked and inside it) or the
    // project folder when inside the project; other paths unchanged.
    CString GetDisplayPath(LPCTSTR path, BOOL byMaterialFolder);
    // TRUE when path lies in the project folder.
    BOOL IsInProjectFolder(LPCTSTR path);
    // TRUE when a document of any template has exactly that path (case ignored).
    BOOL IsPathOpen(LPCTSTR path);
    // TRUE when a document of the template has the path (exact) or a path containing it
    // (not exact), or, not exact, when the resolved path exists on disk.
    BOOL IsFileAvailable(LPCTSTR path, BOOL exact, CDocTemplate* pTemplate);
    BOOL IsCharacterFileAvailable(LPCTSTR path, BOOL exact);
    BOOL IsCellFileAvailable(LPCTSTR path, BOOL exact);
    BOOL IsPaletteFileAvailable(LPCTSTR path, BOOL exact);
    // The project folder (empty when no project is open).
    CString GetProjectFolder() const;
    // Stores a non-empty folder and makes it the current directory (that call's result),
    // or clears it for an empty or null folder (FALSE).
    BOOL SetProjectFolder(LPCTSTR folder);
    // The label of the project's resource folder holding the path's kind; empty (no
    // project resource entries are kept yet).
    CString GetProjectLabelForExtension(LPCTSTR path);

    // The related-file set of the project window: the path and, for an open document,
    // the files it links (a scene: every other open document). Null empties it.
    void SetRelatedFileSet(LPCTSTR path);
    // Makes the set again from its first file when path is in it.
    void RebuildRelatedFileSet(LPCTSTR path);
    BOOL IsInRelatedFileSet(LPCTSTR path) const;
    BOOL GetFirstRelatedFile(CString& first) const;
    BOOL IsFirstRelatedFile(LPCTSTR path) const;
    // The set itself.
    const CRelatedFileSet& GetRelatedFileSet() const { return m_relatedFiles; }
    // Refreshes or adds the path's node of the project tree. During a batch open a path
    // in the project is left alone (TRUE); without a project FALSE.
    BOOL ProjectSync(LPCTSTR path, BOOL expand);
    // Selects the path's node in the project window (when one exists).
    void SelectProjectNode(LPCTSTR path);

    // A reference one editor leaves for another.
    void SetPendingReference(LPCTSTR path, int number);
    // FALSE (path empty, number 0) when none; else hands both out and clears them.
    BOOL TakePendingReference(CString& path, int& number);

    // Set with the batch-open flag by the project window's open: opened paths are
    // collected and new frames restore their layouts during the batch.
    BOOL m_collectOpenedPaths = FALSE;
    // The paths collected while m_collectOpenedPaths was set.
    std::vector<CString> m_collectedPaths;

protected:
    CRelatedFileSet m_relatedFiles;
    int m_untitledCounters[kindCount] = {};
    CString m_pendingPath;
    int m_pendingNumber = 0;
    CString m_activePalettePath;
    ShownPaletteFinder m_shownPaletteFinder = nullptr;
    std::vector<IDocumentNoticeListener*> m_noticeListeners;
    int m_patternPenIndex = 0;  // the pattern of the last pattern pen (0 = 130, 1 = 131, 2 = 498)
public:
    // --- document base support (docbase) ---

    // Stores the layout of a document frame that is about to close in the workspace list.
    // Frame layouts are not kept in the workspace yet: does nothing.
    virtual void SaveFrameLayout(class CFrameWnd* pFrame);
    // Has the project tree refresh the node of path (its modified mark). There is no
    // project tree yet: does nothing.
    virtual void RefreshProjectNode(LPCTSTR path);
    // TRUE when pView is the properties pane. There is no properties pane yet: FALSE.
    virtual BOOL IsPropertyPaneView(CView* pView);
    // Lets the properties pane go from the document it shows; the pane stays. Now: the
    // view leaves its document.
    virtual void DetachPropertyPane(CView* pView);
    // Marks the properties pane's rows for refilling, refilled at once with bRefresh.
    // There is no properties pane yet: does nothing.
    virtual void MarkPropertyPaneDirty(CView* pView, BOOL bRefresh);
    // Has the preview setup window apply its automatic related-file setting for pDoc.
    // There is no preview setup window yet: does nothing.
    virtual void ApplyPreviewRelatedFiles(CDocument* pDoc);
    // Shows and activates the current colour palette docking window (the main frame's
    // ShowCurrentColorPaletteWindow); nothing before the main frame exists.
    virtual void ShowCurrentColorPaletteWindow();
    // Adds the full paths of the project's scene files: those of the project's "zsn"
    // resource folder, else of the whole project. There is no project tree yet: every
    // "*.zsn" file under the project folder, sub-folders included; none without a project.
    virtual void CollectProjectSceneFiles(CStringArray& paths);

    // --- workspace and project (start) ---

    // Opens folder as the project: stores it (the current directory follows) and puts it
    // first in the recent projects. reopenLastScene: the project's last scene is opened
    // again once scenes are kept. FALSE (no project) for an empty or missing folder.
    virtual BOOL OpenProjectFolder(LPCTSTR folder, BOOL reopenLastScene);
    // Closes the project: its tree goes and the project folder is cleared.
    virtual void CloseProject();

    // Commands of the File menu the application answers.
    void OnFileSaveAll();
    void OnUpdateFileSaveAll(CCmdUI* pCmdUI);
    void OnFileCloseAll();
    void OnUpdateFileCloseAll(CCmdUI* pCmdUI);

    // --- preview share mode, BMP batch import, colour palette window (mainrest) ---
    // Defined in app/TessarinAppFrameServices.cpp.

    // Asks the preview link for the video-memory use mode and remembers whether it is
    // the share mode (1; a link without an answer counts as not). Nothing without a link.
    void UpdateVramShareMode();

    // While several files are imported at once (files dropped with Shift held), the BMP
    // import questions are asked once: the answer of the indexed-BMP question is stored
    // and the import options are asked only for the first file.
    struct BmpBatchImport {
        BOOL active = FALSE;        // the questions ask once for all files
        int storedAnswer = -1;      // the indexed-BMP answer (0 or 1), -1 = none yet
        BOOL optionsAsked = FALSE;  // the import options were asked in this batch
    };
    BmpBatchImport m_bmpBatch;
    // Starts asking once: active, no stored answer, options not asked.
    void BeginBmpBatchImport();
    // Asks for every file again.
    void EndBmpBatchImport();

    // The current colour palette view: the remembered one (the view of docking window
    // 32802 when none is remembered and switching is allowed) when its window is visible;
    // when it is hidden and switching is allowed, the view of the other colour palette
    // window becomes the remembered one and is returned. nullptr before the main frame
    // has a window.
    CView* GetCurrentColorPaletteView(BOOL switchWhenHidden);

protected:
    CAnimationTicker* m_pTicker = nullptr;                     // owned; the 16 ms tick while the frame exists
    CAnimationTickTarget* m_pActiveAnimationTarget = nullptr;  // the active view's tick side
    CSingleInstanceGuard* m_pInstanceGuard = nullptr;          // owned; held while running
    BOOL m_oleInitialized = FALSE;
    static DocTemplateRegistrar s_docTemplateRegistrar;
    static PreviewServicesFactory s_previewServicesFactory;

    // TRUE when the key is held down at start-up (Alt, Shift); tests answer it themselves.
    virtual BOOL IsKeyHeldAtStart(int virtualKey);

    DECLARE_MESSAGE_MAP()
};

// The application object as a CTessarinApp (nullptr when the application is of another
// class, as in test programs).
inline CTessarinApp* GetTessarinApp() { return dynamic_cast<CTessarinApp*>(AfxGetApp()); }
