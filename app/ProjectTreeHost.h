// IProjectTreeHost: what the project tree asks of the application (the project folder, the
// open documents, the related-file set, the display filter) and tells it (a file renamed on
// disk). The application installs its answer at start-up; tests install their own.
#pragma once

#include "app/ShellFloor.h"

#include "platform/Collections.h"
#include "platform/String.h"

class CTreeNode;

// What an open document tells of the character file it links (GetOpenDocumentLink).
struct OpenDocumentLink {
    // Its data follow the order of the character file's characters (1D cells).
    BOOL dependsOnLink = FALSE;
    // The character file's full path; empty when it links none.
    CString linkedPath;
    // The character file is open and modified, and was changed after the document was.
    BOOL linkChangedLater = FALSE;
};

class IProjectTreeHost
{
public:
    virtual ~IProjectTreeHost() = default;
    // The project folder (empty without a project).
    virtual CString GetProjectFolder() = 0;
    // Appends the full path of every open document.
    virtual void GetOpenDocumentPaths(CStringArray& paths) = 0;
    // TRUE when the open document of path is modified; FALSE when it is not open.
    virtual BOOL IsOpenDocumentModified(LPCTSTR path) = 0;
    // TRUE while only opened documents are listed ("Display Filter for Unopened Materials").
    virtual BOOL IsDisplayFilterOn() = 0;
    // TRUE when path belongs to the related-file set (the caret file and the files it links).
    virtual BOOL IsRelatedFile(LPCTSTR path) = 0;
    // Makes path (empty: none) the related-file set.
    virtual void SetRelatedFile(LPCTSTR path) = 0;
    // The file oldPath was moved to newPath on disk: an open document of it takes the new
    // path and everyone who refers to it hears of it.
    virtual void OnFileRenamed(LPCTSTR oldPath, LPCTSTR newPath) = 0;
    // Shows node's property rows in the properties pane.
    virtual void ShowNodeProperties(CTreeNode* node) = 0;
    // node is about to be deleted: whoever shows or keeps it forgets it.
    virtual void OnNodeDeleted(CTreeNode* node) = 0;
    // TRUE while a scene's documents are being opened.
    virtual BOOL IsLoadingScene() { return FALSE; }
    // The open document of path and the character file it links; FALSE when none is open.
    virtual BOOL GetOpenDocumentLink(LPCTSTR path, OpenDocumentLink& link)
    {
        (void)path, (void)link;
        return FALSE;
    }
    // Marks the open document of path modified, a file it uses having changed after it.
    virtual void MarkOpenDocumentModified(LPCTSTR path) { (void)path; }
};

// The installed host, nullptr when none (every question then answers "no").
IProjectTreeHost* GetProjectTreeHost();
// Installs host (nullptr: none); returns the previous one.
IProjectTreeHost* SetProjectTreeHost(IProjectTreeHost* host);
