// EditViewActivation.h - what an editing view (character or screen) does when it becomes
// active or goes away: the properties pane takes the rows of the view's document with the
// view as their owner, the colour palette window shows the palette the document uses, and
// the main frame remembers the view as the editing view active last; a view that goes away
// takes its rows out of the pane. The application installs a host that answers whether the
// hand-over is held back (while it closes, or opens or closes a set of documents together),
// and that reaches the main frame and the palette window; without one nothing is held back
// and only the pane is served.
#pragma once

#include "platform/String.h"

class CView;

class IEditViewActivationHost
{
public:
    virtual ~IEditViewActivationHost() = default;
    // True while activations hand nothing over (the application closes, or opens or closes
    // a set of documents together).
    virtual bool IsHandOverHeld() = 0;
    // The main frame remembers view as the editing view that was active last.
    virtual void SetLastEditView(CView* view) = 0;
    // The current colour palette window shows the open palette document of path (nothing
    // when no such document is open).
    virtual void SelectPaletteInPaletteWindow(const CString& path) = 0;
};

// Installs the host (nullptr: none); returns the previous one.
IEditViewActivationHost* SetEditViewActivationHost(IEditViewActivationHost* host);
// The installed host, or nullptr.
IEditViewActivationHost* GetEditViewActivationHost();

// The activation of an editing view: unless the host holds it back, the properties pane
// ends a running edit, leaves the document it showed and shows the rows of view's document
// (an IPropertyRowsOwner; none: the pane is emptied) with view as their owner; when
// palettePath is given and not empty the palette window shows that palette; the main frame
// remembers view. Nothing for a null view.
void ActivateEditView(CView* view, const CString* palettePath);
// The keyboard focus coming back to view while it is the active view of its frame (a click
// in its image after a tool window took the focus, or its frame activated again): when the
// properties pane does not show view's rows for view (a tool window took the pane and the
// palette window meanwhile), the activation above runs again.
void EditViewFocused(CView* view, const CString* palettePath);
// The destruction of an editing view: when the pane shows view's document for view, the
// pane is emptied and leaves the document.
void EditViewDestroyed(CView* view);
