// FileReporting.h - OpenFileReportingErrors, the file opening shared by every document
// reader and writer: it opens a file and, when that fails, tells the user why; and
// AskReplaceExistingFile, the question before an export replaces a file.
#pragma once

#include "platform/File.h"

// Opens path with the CFile open flags and returns the open file, owned by the caller
// (delete it when done). On failure returns nullptr after one message box: a file or
// folder that was not found (or a failure without a cause) shows format, or "%s\n\nPath
// does not exist." when format is null, with the path in place of its one "%s"; any other
// failure shows the exception's own report.
CFile* OpenFileReportingErrors(const char* path, UINT openFlags, const char* format = nullptr);

// True when path does not exist yet, or the user answers Yes to "%s already exists.\nDo you
// want to replace it?" (the save dialogs of the exports ask only before creating a file).
bool AskReplaceExistingFile(const char* path);

// True when path holds a '?': no Windows file name can, so the system put it in place of a
// character the program's code page lacks (a name made under another language).
bool HasUnrepresentableCharacters(const char* path);

// The message for a path that was not found: format (or "%s\n\nPath does not exist.") with
// the path, or, when the path has characters the code page lacks, the message that says so
// and names the code page.
CString MissingPathMessage(const char* path, const char* format = nullptr);
