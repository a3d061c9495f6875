// PreviewSetupService.h - what the application asks of the preview setup view, the view of
// the "Preview Setup" docking window. The application finds the view through the main
// frame and forwards to it only when the window's view is one of these; the preview library
// implements it with its setup view (the application library cannot see that class).
#pragma once

#include <windows.h>

class CDocument;

class CPreviewSetupService
{
public:
    virtual ~CPreviewSetupService();

    // The view's Preview command (F5): sends the current preview document's setup to the
    // viewer; nothing without a current preview document.
    virtual void RunPreviewCommand() = 0;
    // The same run, telling whether a preview started (FALSE: nothing was sent, the reason
    // shown to the user or no current document).
    virtual BOOL RunPreviewReported();
    // Shows again how the target's video-memory banks are used, as the stream now stands
    // (after a connect, a notice, or the stream's end).
    virtual void RefreshBankUsage() = 0;
    // The forwards below do nothing unless the view takes them.
    // A document was opened, closed (newPath nullptr) or renamed, or a scene or project was
    // opened (both nullptr): the file lists of that kind are filled again.
    virtual void RefreshFileLists(LPCTSTR path, LPCTSTR newPath);
    // The view shows this preview document (nullptr: none).
    virtual void SelectPreviewDocument(CDocument* document);
    // A cell view changed the characters its cells use: bytes of character data now needed.
    virtual void SetObjCharacterDataSize(LPCTSTR cellPath, int size);
    // A cell or multi-cell document renamed one of its animations.
    virtual void RenameAnimationLabel(LPCTSTR path, LPCTSTR oldName, LPCTSTR newName);
    // A cell or multi-cell document's animation list changed.
    virtual void UpdateAnimationLabels(LPCTSTR path);
    // A cell document changed (its mapping mode among others).
    virtual void OnCellDocumentChanged(CDocument* document);
    // The related-file rule for a document that changed its links (all: every reference of
    // the current preview, as Update File Links does).
    virtual void ApplyAutoRelatedFiles(CDocument* document, BOOL all);
    // The open screen document of path changed its properties: the BG layers showing it
    // read it again.
    virtual void RefreshScreenItems(LPCTSTR path);
};
