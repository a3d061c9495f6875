// Making a child window from a dialog template for a layer object whose controls the
// template places (dialog bars, form views): the window is attached to the object from
// its first message on.
#pragma once

#include "platform/Platform.h"

#include <windows.h>

class CWnd;

// Creates the template's window as a child of pParent and attaches it to wnd, which must
// not have a window yet. FALSE (and no window left behind) when the window cannot be made
// or wnd did not take it.
BOOL CreateTemplateChild(CWnd* wnd, const DLGTEMPLATE* dialogTemplate, CWnd* pParent);
