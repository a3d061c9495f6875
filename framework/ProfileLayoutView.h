// ProfileLayoutView.h - CProfileLayoutView, what the view of a docking window offers when it
// keeps a layout of its own (the arrangement of its panels, its flags) in the application's
// profile beside the main frame's docking layout. The main frame loads and saves these
// layouts right after its docking layout, each as one value of the profile; a view that
// does not offer it has nothing to keep and never stops the others.
#pragma once

#include <windows.h>

class CProfileLayoutView
{
public:
    virtual ~CProfileLayoutView() = default;

    // Reads the view's layout from the application's profile value section/entry and applies
    // it. FALSE when there is no such value or it could not be read or applied.
    virtual BOOL LoadLayoutFromProfile(LPCSTR section, LPCSTR entry) = 0;
    // Writes the view's layout into the application's profile value section/entry. FALSE when
    // it could not be written.
    virtual BOOL SaveLayoutToProfile(LPCSTR section, LPCSTR entry) = 0;
};
