// OpenDocumentRegistry.h - COpenDocumentRegistry, what the editor knows about its open
// documents: finding them by path and kind, resolving the files they link, naming
// untitled ones, and the notices and broadcasts that let linked documents follow a file
// that was opened, closed, renamed, recoloured or renumbered.
#pragma once

#include "docbase/DocumentKinds.h"
#include "platform/String.h"

#include <windows.h>

#include <set>
#include <string>
#include <vector>

class CDocManager;
class CDocTemplate;
class CDocument;
class CProject;
class IDocumentNoticeListener;

// The documents are those of the manager's templates; the documents of a kind are those
// of the template with that kind's resource id, in opening order. Paths are compared
// without regard to case, '/' and '\' taken as equal. Nothing here opens a window or asks
// the user anything.
class COpenDocumentRegistry
{
public:
    // A registry of the documents of *manager (read at each use, so a manager made later
    // is seen; nullptr means no documents) that resolves paths within project. Both must
    // outlive the registry.
    COpenDocumentRegistry(CDocManager* const& manager, const CProject& project);
    virtual ~COpenDocumentRegistry() = default;
    COpenDocumentRegistry(const COpenDocumentRegistry&) = delete;
    COpenDocumentRegistry& operator=(const COpenDocumentRegistry&) = delete;

    // Lookups.

    // The template of a kind, found by its resource id among the manager's templates.
    CDocTemplate* GetTemplateOfKind(DocKind kind) const;
    // The template for a path by its extension (native, in-house and previous-generation
    // extensions); nullptr for a path without '.' or of no known kind.
    CDocTemplate* GetTemplateForExtension(LPCTSTR path) const;
    // The open document of a kind whose path equals path resolved as a linked file
    // (material folder and project search); nullptr when none.
    CDocument* FindDocumentOfKind(DocKind kind, LPCTSTR path) const;
    // The open palette document of path; with a null path the one shown in colour
    // palette window 1 (nullptr without a shown-palette finder). nullptr when none.
    CDocument* FindPaletteDocument(LPCTSTR path) const;
    // The open scene document of path; with a null path the first scene. nullptr when none.
    CDocument* FindSceneDocument(LPCTSTR path) const;
    // Who tells which palette document a colour palette window (32802 or 32806) shows;
    // installed by the palette windows. Without one no palette is shown.
    typedef CDocument* (*ShownPaletteFinder)(UINT dockingWindowId);
    void SetShownPaletteFinder(ShownPaletteFinder finder) { m_shownPaletteFinder = finder; }
    // The path of the palette document shown in colour palette window 1, at most 259
    // characters (a longer path gives empty), or empty.
    CString GetActivePalettePath() const;
    // The open file of kind (character or cell) a new document proposes to refer to, as
    // the path of its document: the document of lastEditor (the editor worked in last) when
    // it is of that kind, else the open file of that kind lastEditor refers to, else the
    // document of that kind opened last. Empty when no document of the kind is open.
    CString ProposeReference(DocKind kind, CDocument* lastEditor) const;
    // TRUE when a document of any template has exactly that path (case ignored).
    BOOL IsPathOpen(LPCTSTR path) const;
    // TRUE when a document of the template has the path (exact) or a path containing it
    // (not exact), or, not exact, when the resolved path exists on disk.
    BOOL IsFileAvailable(LPCTSTR path, BOOL exact, CDocTemplate* pTemplate) const;
    // The first document of any template with that path: its save question, then its
    // close. TRUE once one was found.
    BOOL CloseDocumentByPath(LPCTSTR path);

    // Linked files.

    // The full path of a linked file name: absolute names as they are; else an untitled
    // open document in the material or base folder; else the first hit along base
    // folder, material folder and project folder (search: the lookup's must-exist flag).
    // Empty when nothing was found.
    CString ResolveLinkedFilePath(LPCTSTR name, BOOL addMaterialFolder, LPCTSTR baseFolder,
                                  BOOL search) const;
    // The same with the folder of file as base, no material folder and no search.
    CString ResolvePathBesideFile(LPCTSTR name, LPCTSTR file) const;

    // Untitled names.

    // A new path for an untitled document: baseName put into the new-document folder, the
    // material folder of the extension or the project folder (without any of them a baseName
    // that is a path keeps its own folder), then numbered: with
    // plainFirst the plain name first and then 1, 2, ...; else from the kind's counter,
    // which keeps rising for the project's life. Only names that no open document of the
    // template has as its file name (in any folder) and no file on disk has are given.
    CString MakeUntitledPathName(LPCTSTR baseName, LPCTSTR ext, BOOL plainFirst);
    // TRUE when path is an untitled name made without any folder of its own (no project,
    // material or new-document folder, and a base name that is no path): it lies in the
    // current folder only because a path needs one.
    BOOL IsNameWithoutFolder(LPCTSTR path) const;
    // Sets the untitled counters of the seven kinds back to 0 (a project opened).
    void ResetUntitledCounters();
    // The folder for untitled paths while the manager creates a file in a chosen folder;
    // empty (the default) otherwise.
    void SetNewDocumentFolder(LPCTSTR folder) { m_newDocumentFolder = folder != nullptr ? folder : ""; }
    const CString& GetNewDocumentFolder() const { return m_newDocumentFolder; }

    // Batch opens (a scene or a set of marked files being opened).

    // Starts (batch) or ends a batch open; with collect the paths opened meanwhile are
    // collected and new frames restore their layouts.
    void SetBatchOpen(BOOL batch, BOOL collect);
    BOOL IsBatchOpen() const { return m_batchOpen; }
    BOOL IsCollectingOpenedPaths() const { return m_collectOpenedPaths; }
    // TRUE while a scene's documents are opened (or closed with it): a batch that does not
    // collect.
    BOOL IsLoadingScene() const { return m_batchOpen && !m_collectOpenedPaths; }
    // The paths collected while collecting.
    const std::vector<CString>& GetCollectedPaths() const { return m_collectedPaths; }

    // Notices. Each reaches the documents of the kinds that may refer to the file
    // (CAssocDoc notices), the notice listeners, the open scene (marked modified) and the
    // related-file set.

    // A file was opened; during a batch open it is only collected (when collecting).
    void NotifyDocumentOpened(LPCTSTR path);
    // A file was closed; nothing during a batch open or for an empty path. The
    // related-file set is made again from its first file.
    void NotifyDocumentClosed(LPCTSTR path);
    // A file was given a new path; the related-file set follows it.
    void NotifyDocumentRenamed(LPCTSTR oldPath, LPCTSTR newPath);
    // Registers a window that wants the notices (not owned); nullptr-safe, never twice.
    void AddNoticeListener(IDocumentNoticeListener* listener);
    // Removes it again.
    void RemoveNoticeListener(IDocumentNoticeListener* listener);
    // Every open document drops its cached link and the listeners look their lists up
    // again (after a scene opened or closed).
    void RefreshAfterSceneChange();

    // Broadcasts by path: each reaches exactly the documents that use the file.

    // Character, screen and cell documents of the active palette re-render; multi-cell
    // documents whose cell document uses it get hint 2.
    void RefreshPaletteUsers();
    // Screen and cell documents that use the character file refresh; nothing for an
    // empty path.
    void RefreshCharacterUsers(LPCTSTR characterPath);
    // Every character, screen, cell and multi-cell document gets hint 2.
    void UpdateAllEditorViews();
    // Screens and cells that use the character file apply the remap pairs (new << 16 |
    // old) and get hint 2; multi-cells on such cells get hint 2.
    void NotifyCharactersRenumbered(LPCTSTR characterPath, const DWORD* pairs, int count);
    // The character document itself and the screens and cells that use the character
    // file replace the three numbers.
    void NotifyCharacterNumbersReplaced(LPCTSTR characterPath, int a, int b, int c);
    // Character documents of the palette (the active palette when palettePath is empty)
    // map their colour numbers through the table. The three palette broadcasts are virtual
    // so that a test can watch what the palette windows hand over.
    virtual void RemapCharacterDots(const std::vector<int>& table, LPCTSTR palettePath);
    // The same with a bit change: the table and the new colours.
    virtual void RemapCharacterDotsAndFree(const std::vector<int>& table, const std::vector<DWORD>& palette,
                                           LPCTSTR palettePath);
    // Character, screen and cell documents of the palette reorder their palette numbers.
    virtual void RemapPaletteUsers(const std::vector<int>& table, LPCTSTR palettePath);

    // Every character and screen document writes its floating selection back (hint 2);
    // every cell document gets hint 13.
    void EndSelections();
    // Every character document rotates its floating selection by angle.
    void RotateCharacterSelections(int angle);

    // The related-file set of the project window.

    // Makes the set: the path and, for an open document, the files it links (a scene:
    // every other open document). Null empties it. With a project open the set gets a
    // new generation number.
    void SetRelatedFileSet(LPCTSTR path);
    // Makes the set again from its first file when path is in it.
    void RebuildRelatedFileSet(LPCTSTR path);
    // The set itself.
    const CRelatedFileSet& GetRelatedFileSet() const { return m_relatedFiles; }

    // A reference one editor leaves for another.
    void SetPendingReference(LPCTSTR path, int number);
    // FALSE (path empty, number 0) when none; else hands both out and clears them.
    BOOL TakePendingReference(CString& path, int& number);

private:
    // The free name for result (a path without extension's number) as MakeUntitledPathName
    // describes it.
    CString MakeFreeName(CString result, const CString& extension, CDocTemplate* tmpl, BOOL plainFirst);
    // Whether candidate is taken for a new document of tmpl: as a file (IsFileAvailable), or
    // as the file name of an open document of tmpl in any folder, which the two would share in
    // every list and save question.
    BOOL IsNameTaken(const CString& candidate, CDocTemplate* tmpl) const;

    CDocManager* const& m_manager;
    const CProject& m_project;
    ShownPaletteFinder m_shownPaletteFinder = nullptr;
    int m_untitledCounters[kindCount] = {};
    CString m_newDocumentFolder;
    BOOL m_batchOpen = FALSE;
    BOOL m_collectOpenedPaths = FALSE;
    std::vector<CString> m_collectedPaths;
    std::set<std::string> m_namesWithoutFolder;  // upper-case full paths
    std::vector<IDocumentNoticeListener*> m_noticeListeners;
    CRelatedFileSet m_relatedFiles;
    CString m_pendingPath;
    int m_pendingNumber = 0;
};
