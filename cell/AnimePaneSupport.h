// What the three panes of an animation window do alike: the link gate on keys and mouse,
// the properties pane taken over on activation and released when the pane goes, and the
// context menus of the two lists.
#pragma once

#include <windows.h>

class CCellAnimeChildFrmBase;
class CCellDocBase;
class CDocument;
class CView;
class CWnd;
struct AFX_CMDHANDLERINFO;

namespace AnimePaneSupport {

// Whether a pane swallows the message: keys and mouse buttons and moves while the
// document exists and its linked files are not open.
bool SwallowsWhileNotLinked(CDocument* doc, UINT message);
// The pane was activated: outside a batch open the properties pane shows its document's rows.
void TakeOverProperties(CView* view);
// The pane goes: the properties pane lets go of the rows it showed for it.
void ReleaseProperties(CView* view);
// Shows the first popup of menu resource menuId at the screen point (from the keyboard,
// point (-1, -1): at the window's top left + (5, 5)), the commands going to target; with
// lastItem only the items up to that command stay.
void ShowContextMenu(CWnd* target, UINT menuId, POINT point, UINT lastItem);

// The keys every pane takes alike: Tab gives the focus to pane tabPane, ',' and '.' step the
// frames, Ctrl (its first press, and its release) refreshes the zoom tool's cursor. True
// when the key was used up (Ctrl is not: the pane goes on with it).
bool HandlePaneKeyDown(CCellAnimeChildFrmBase* frame, UINT key, UINT flags, int tabPane);
void HandlePaneKeyUp(UINT key);

// Print and print preview of a list pane go to the window's canvas; TRUE when it took them.
BOOL RouteToCanvas(CView* pane, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
// A list pane was activated or deactivated: the application's tick drives the window's
// canvas while it is active.
void RegisterCanvasTick(CView* pane, BOOL active);

}  // namespace AnimePaneSupport
