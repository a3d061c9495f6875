// DocumentWindowServices.h - what the document base asks of the windows around the
// documents: the project tree's nodes, the workspace's frame layouts, the properties pane,
// the preview setup window and the preview's palette resend, the colour palette window, the
// scene's closing of the other documents and the file worked with last. Each does nothing here (a program
// with no windows around its documents, as an editor's own test program); the shell answers them.
#pragma once

#include "platform/String.h"

#include <windows.h>

class CDocument;
class CFrameWnd;
class CView;

class IDocumentWindowServices
{
public:
    virtual ~IDocumentWindowServices() = default;
    // Has the project tree refresh the node of path (its modified mark).
    virtual void RefreshProjectNode(LPCTSTR path) { (void)path; }
    // Brings the project tree in line with an opened or renamed file (expanding to its node
    // with expand); FALSE when the tree does not show it.
    virtual BOOL ProjectSync(LPCTSTR path, BOOL expand)
    {
        (void)path, (void)expand;
        return FALSE;
    }
    // Selects the path's node in the project window.
    virtual void SelectProjectNode(LPCTSTR path) { (void)path; }
    // Closes every open document before a scene file opens; the save questions were asked
    // already.
    virtual void CloseDocumentsForScene() {}
    // Stores the layout of a document frame that is about to close.
    virtual void SaveFrameLayout(CFrameWnd* pFrame) { (void)pFrame; }
    // TRUE when pView is the properties pane.
    virtual BOOL IsPropertyPaneView(CView* pView)
    {
        (void)pView;
        return FALSE;
    }
    // Lets the properties pane go from the document it shows: the view leaves its document,
    // the pane stays.
    virtual void DetachPropertyPane(CView* pView) { (void)pView; }
    // Marks the properties pane's rows for refilling, refilled at once with bRefresh.
    virtual void MarkPropertyPaneDirty(CView* pView, BOOL bRefresh) { (void)pView, (void)bRefresh; }
    // Has the preview setup window apply its automatic related-file setting to the setups
    // that refer to pDoc (nothing while the window was never shown).
    virtual void ApplyPreviewRelatedFiles(CDocument* pDoc) { (void)pDoc; }
    // Has the preview setup window read the screen file of path again into the BG layers
    // that show it (nothing while the window was never shown).
    virtual void RefreshPreviewScreenItems(LPCTSTR path) { (void)path; }
    // Sends an edited palette document's colours again to where the preview shows it: size
    // 512 for one palette, 8192 for sixteen extended palettes; paletteNumber is the extended
    // palette being edited (-1 for a palette of another shape). Nothing without a preview.
    virtual void ResendPaletteToPreview(CDocument* paletteDoc, int size, int paletteNumber)
    {
        (void)paletteDoc, (void)size, (void)paletteNumber;
    }
    // Shows and activates the current colour palette docking window.
    virtual void ShowCurrentColorPaletteWindow() {}
    // Remembers path as the file saved or opened last.
    virtual void RememberLastFile(LPCTSTR path) { (void)path; }
    // The file saved or opened last in this run, else the first of the recent-file list;
    // empty when neither names one.
    virtual CString GetLastFilePath() const { return CString(); }
};
