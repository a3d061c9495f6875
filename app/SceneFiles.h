// SceneFiles.h - the files a scene file names, read without opening them, the check that a
// scene file can be read at all, and the copy of chosen scenes with their files into another
// folder (Export Scene).
#pragma once

#include "app/ShellFloor.h"

#include "platform/Collections.h"
#include "platform/String.h"

class CArchive;
class CPropertyList;

// Reads the scene file at scenePath as a property-list text file and appends every
// document its layout section names (sections PALETTE, PREVIEW, CHARACTER, SCREEN, OBJECT,
// MULTICELL, "DOCUMENT%d" below COUNT) to paths, unless paths holds it already (no case).
// Names are made absolute against the scene's folder when FILE.VERSION is above 0, else
// against baseFolder when one is given, else taken as stored. FALSE, paths unchanged, when
// the scene file cannot be read.
BOOL CollectSceneFiles(LPCTSTR baseFolder, LPCTSTR scenePath, CStringArray& paths);

// Appends path to paths unless paths holds it already (no case); TRUE when appended.
BOOL AddPathOnce(CStringArray& paths, const CString& path);

// Reads a scene file's layout section from ar: its header line and its property list, into
// list. FALSE when the header line differs or the list cannot be read (a damaged scene).
BOOL ReadSceneLayoutList(CArchive& ar, CPropertyList& list);

// Whether the scene file at path can be opened: a missing file or one whose layout section
// cannot be read is reported to the user (as a path that does not exist, or as a damaged
// file) and gives FALSE. A file that cannot be opened for another reason gives TRUE: opening
// it reports why.
BOOL CheckSceneFile(LPCTSTR path);
