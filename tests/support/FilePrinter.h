// A PostScript printer of the test prefix that prints into files, and the answers that send
// a print command's job into a file through the print and file dialogs.
#pragma once
#include "platform/CommonDialogs.h"
#include "platform/Print.h"

#include <windows.h>

#include <string>

// The name of the test printer.
extern const char kFilePrinterName[];

// Installs the test printer (the system's PostScript driver with a page description of our
// own: a printable area of 189 x 285 mm at 254 pixels per inch, ten pixels a millimetre)
// unless the prefix has it already; FALSE when it cannot be installed.
bool InstallFilePrinter();

// The number of pages of a PostScript file (its "%%Page:" lines); -1 when it cannot be read.
int CountPostScriptPages(const std::string& path);

// While alive, a print command takes the real printing path (no print target installed),
// the print dialog chooses the test printer with "Print to file" ticked and the file dialog
// that follows answers `path`; both dialogs are counted. The previous hooks and print
// target come back at the end.
class PrintToFileAnswers
{
public:
    explicit PrintToFileAnswers(const std::string& path);
    ~PrintToFileAnswers();
    PrintToFileAnswers(const PrintToFileAnswers&) = delete;
    PrintToFileAnswers& operator=(const PrintToFileAnswers&) = delete;

    int m_printDialogs = 0;  // print dialogs answered
    int m_fileDialogs = 0;   // file dialogs answered

private:
    std::string m_path;
    PrintDialogHook m_previousPrint;
    FileDialogHook m_previousFile;
    CPrintTarget* m_previousTarget = nullptr;
};
