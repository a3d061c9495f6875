// AppHelpers.h - helper functions many windows share: the program's folder, finding an open
// document by its path, strings read from a property list or the registry, window
// placements kept as text and fitted back onto the visible screen, and running the
// command-update handlers over a menu, fitting a combo box's drop-down width and setting up
// a list of items to check.
//
// A window placement is kept as "flags:show:minX:minY:maxX:maxY:left:top:right:bottom"
// (ten decimal numbers, colon-separated) of a WINDOWPLACEMENT record.
#pragma once

#include "platform/String.h"

#include <windows.h>

class CCmdTarget;
class CWnd;
class CDocManager;
class CDocTemplate;
class CDocument;
class CListCtrl;
class CMenu;
class CProfileStore;
class CPropertyList;

// The drive and folder of the running program's file with a trailing backslash; empty when
// the system cannot name the file.
CString GetProgramFolder();

// With a list: the list's value of section + "." + key, or the default. Without a list: the
// application's registry value of section and key, or the default (also when no
// application object exists).
CString ProfileGetString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, const CPropertyList* list);
// The same with the registry read from profile instead of the application's store.
CString ProfileGetString(const CProfileStore& profile, LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue,
                         const CPropertyList* list);

// The placement text of a record.
CString FormatWindowPlacement(const WINDOWPLACEMENT& placement);
// Stores the ten numbers of text into placement (its length field untouched); FALSE with
// the record unchanged when the text does not hold ten numbers.
BOOL ParseWindowPlacement(LPCTSTR text, WINDOWPLACEMENT& placement);
// The area a restored window is fitted into: the virtual screen (all monitors).
RECT GetPlacementFitArea();
// Moves normal back onto area: the area loses a minimised window's width and height at its
// right and bottom; a rectangle whose left (top) lies at or beyond that edge is shifted so
// that it starts there. The size never changes; a rectangle left of or above the area stays.
void FitRectToArea(RECT& normal, const RECT& area);

// Reads a placement text through ProfileGetString (application registry without a list)
// into placement; when fit is set its normal rectangle is fitted into fitArea, or into the
// virtual screen when fitArea is null. FALSE, record unchanged, without ten numbers.
BOOL ReadWindowPlacement(LPCTSTR section, LPCTSTR key, WINDOWPLACEMENT* placement, const CPropertyList* list,
                         BOOL fit, const RECT* fitArea = nullptr);
// The same with the registry read from profile.
BOOL ReadWindowPlacement(const CProfileStore& profile, LPCTSTR section, LPCTSTR key,
                         WINDOWPLACEMENT* placement, const CPropertyList* list, BOOL fit,
                         const RECT* fitArea = nullptr);

// Writes the placement text into the list (section.key) or, without a list, into the
// application's registry section and key. FALSE when the registry write failed or no
// application object exists.
BOOL WriteWindowPlacement(LPCTSTR section, LPCTSTR key, const WINDOWPLACEMENT* placement,
                          CPropertyList* list);
// The same with the registry written through profile.
BOOL WriteWindowPlacement(CProfileStore& profile, LPCTSTR section, LPCTSTR key,
                          const WINDOWPLACEMENT* placement, CPropertyList* list);

// The system's text for error (trailing line breaks removed); empty when it has none.
CString SystemErrorText(DWORD error);

// The first document of pTemplate whose path equals path without regard to case; nullptr
// when the template or the path is missing or empty, or no document matches.
CDocument* FindDocumentInTemplate(CDocTemplate* pTemplate, LPCTSTR path);
// The open document, of any template of the application, that has the same file as path
// (both made full paths first; a path that cannot be made full is compared as given);
// nullptr when path is missing or empty or no document matches.
CDocument* FindOpenDocument(LPCTSTR path);
// The same over the templates of pManager.
CDocument* FindOpenDocument(const CDocManager* pManager, LPCTSTR path);

// Runs pTarget's command-update handlers over every item of pMenu, each item's submenu
// first: a reflected update request, then the ordinary one, then (disableIfNoHandler)
// disabling an item that has no handler at all. Returns the item count of the menu
// (0 for a missing menu or target).
UINT UpdateMenuCommandUI(CCmdTarget* pTarget, CMenu* pMenu, BOOL disableIfNoHandler);

// Sets the drop-down width of the combo box to its widest entry (text width plus the
// font's average character width) plus two edges and a vertical scroll bar, and returns
// that width; an empty combo box gets only the edges and the scroll bar. 0 for no window.
int FitComboDropWidth(HWND combo);
// The same for a combo box wrapper.
int FitComboDropWidth(CWnd* combo);

// Makes list a list of items to check: one column headed by string headingId, as wide as the
// list without its vertical scroll bar, full-row selection and check boxes.
void SetUpCheckList(CListCtrl& list, UINT headingId);

// Shows the system's folder picker centred over owner (or, for a floating tool window, over
// the window that owns it, which owns the picker) with title as its caption, starting at
// folder when startAtFolder is set and folder is not empty. TRUE and folder set to the
// chosen folder; FALSE (folder unchanged) when cancelled or the choice is no file-system
// folder.
BOOL BrowseForFolder(HWND owner, LPCTSTR title, CString& folder, BOOL startAtFolder);
