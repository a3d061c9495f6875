// FileReporting.h - OpenFileReportingErrors, the file opening shared by every document
// reader and writer: it opens a file and, when that fails, tells the user why.
#pragma once

#include "platform/File.h"

// Opens path with the CFile open flags and returns the open file, owned by the caller
// (delete it when done). On failure returns nullptr after one message box: a file or
// folder that was not found (or a failure without a cause) shows format, or "%s\n\nPath
// does not exist." when format is null, with the path in place of its one "%s"; any other
// failure shows the exception's own report.
CFile* OpenFileReportingErrors(const char* path, UINT openFlags, const char* format = nullptr);
