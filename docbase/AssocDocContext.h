// AssocDocContext.h - what the document base asks of the program around it, in one place:
// each call goes through the editor context (docbase/EditorContext.h) and does the plain
// thing when none is installed (test programs run the document base without the shell).
#pragma once

#include "platform/String.h"

class CDocument;
class CFrameWnd;
class CSettings;
class CView;

namespace AssocDocContext {

// The program's options; nullptr without an editor context.
const CSettings* Options();
// The path as shown to the user (relative to the project); the path itself without a project.
CString DisplayPath(const CString& path);
// Refreshes the modified mark of path's node in the project tree.
void RefreshModifiedMark(const CString& path);
// Stores a closing frame's layout in the workspace.
void SaveFrameLayout(CFrameWnd* pFrame);
// Tells every interested party that path closed (nothing for an empty path).
void NotifyDocumentClosed(const CString& path);
// Has the project window select the node of path.
void SelectProjectNode(const CString& path);
// An untitled path made from fileName with the extension ext; empty without a registry.
CString MakeUntitledPathName(const CString& fileName, const CString& ext);
// The project's label of the folder that holds files of extension ext; empty when none.
CString ProjectLabelForExtension(const CString& ext);
// TRUE when pView is the properties pane.
bool IsPropertyPane(CView* pView);
// Lets the properties pane go from its document (the view leaves it, the pane stays).
void DetachPropertyPane(CView* pView);
// Marks the properties pane's rows for refilling, at once with refresh.
void MarkPropertyPaneDirty(CView* pView, bool refresh);
// Has the preview setup window apply its related-file setting for pDoc.
void ApplyPreviewRelatedFiles(CDocument* pDoc);
// Has the preview setup window read the screen file of path again where it shows it.
void RefreshPreviewScreenItems(const CString& path);
// The folder the save dialog of doc, never saved, starts in when the editor gave its name
// no folder of its own (NewFileFolder.h: beside the file saved or opened last, a file it
// links, else the user's documents); empty when its name has a folder, or without a
// registry.
CString FolderForNewFile(CDocument* doc);
// A file was saved at path: a new file's save dialog starts beside it next.
void RememberSavedFile(const CString& path);
// Shows the current colour palette docking window.
void ShowCurrentColorPaletteWindow();

}  // namespace AssocDocContext
