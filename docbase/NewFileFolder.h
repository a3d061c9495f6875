// NewFileFolder.h - where the save dialog of a file never saved starts when the editor gave
// the file no folder of its own (no project is open): beside the file saved or opened last,
// else beside a file it links, else in the user's documents folder; never in whatever folder
// the program happens to run in.
#pragma once

#include "platform/String.h"

#include <vector>

// The folder of lastFile when that folder exists; else the folder of the first of linkedFiles
// that exists as a file (relative or empty entries are skipped); else documentsFolder.
CString ChooseNewFileFolder(const CString& lastFile, const std::vector<CString>& linkedFiles,
                            const CString& documentsFolder);

// The user's documents folder, made when missing; empty when the system names none.
CString UserDocumentsFolder();
