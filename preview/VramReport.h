// The video memory usage report of a preview setup: warnings about data the banks cannot
// hold, then, for each bank marked for details, the banks of the same use with the files they
// hold and their total; and the small texts of the bank page (bank sizes in kilobytes).
#pragma once

#include "preview/PreviewDetail.h"

#include <functional>

// The text a file is shown under (the unset name " " stays " ").
using PreviewDisplayName = std::function<CString(const CString& path)>;

// bytes in kilobytes, rounded up; a negative size counts as 0.
int RoundUpKilobytes(LONGLONG bytes);
// The report of setup with "\r\n" line ends, the files named by displayName.
CString BuildVramReport(const CPreviewDetail& setup, const PreviewDisplayName& displayName);
// Marks bank (0-6, A-G) alone for the details of the report.
void MarkBankForDetails(CPreviewRambankItem& banks, int bank);
// "%3d/%3dKB": the bytes placed in the bank and its size, each in kilobytes rounded up.
CString FormatBankSize(const CPreviewVramItem& bank);
