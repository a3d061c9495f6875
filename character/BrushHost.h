// BrushHost.h - CBrushHost, what the brush window and the brush file ask of the program: the
// options BrushPath (the brush folder) and SelectBrush (the current brush), the file opening
// that tells the user why a file could not be opened, and the hand-over of a loaded brush
// list to the drawing table. The application installs its own host; without one a host
// that keeps the options in memory and reports with the platform's words is used.
#pragma once

#include "platform/String.h"

#include <windows.h>

class CFile;
class CBrushFile;

class CBrushHost
{
public:
    virtual ~CBrushHost() = default;
    // The brush folder (empty: not chosen yet).
    virtual CString GetBrushPath() const { return m_brushPath; }
    // Sets the brush folder.
    virtual void SetBrushPath(const char* path) { m_brushPath = path != nullptr ? path : ""; }
    // The current brush number (0: the one-dot brush, which draws as no brush).
    virtual int GetSelectBrush() const { return m_selectBrush; }
    // Sets the current brush number.
    virtual void SetSelectBrush(int brush) { m_selectBrush = brush; }
    // Opens path with the CFile open flags; the caller deletes the file. On failure nullptr
    // after one message: missingFormat (or "%s\n\nPath does not exist." when null) with the
    // path for a missing file or folder, else the platform's report.
    virtual CFile* OpenBrushFile(const char* path, UINT openFlags, const char* missingFormat);
    // A brush list was loaded (or emptied): the drawing follows it. Default: nothing.
    virtual void OnBrushesLoaded(const CBrushFile& brushes);

protected:
    CString m_brushPath;
    int m_selectBrush = 0;
};

// Installs the program's host (nullptr: the built-in one); returns the previous one.
CBrushHost* SetBrushHost(CBrushHost* host);
// The installed host, or the built-in one; never null.
CBrushHost& GetBrushHost();
