// The test printer: the system's PostScript driver installed with a page description of our
// own, so that print jobs can go into files that tests read back.
#include "support/FilePrinter.h"

#include "platform/CommonDialogs.h"

#include <winspool.h>

#include <fstream>

const char kFilePrinterName[] = "Tessarin File Printer";

namespace {

// Ties the two installation steps together: the driver is registered under this name, and the
// printer names it as its driver.
const char kDriverName[] = "Tessarin PostScript";

// One page size whose printable area is 189 x 285 mm (536 x 808 points) on A4 paper, at
// 254 pixels per inch.
const char kPageDescription[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TESSFILE.PPD"
*Manufacturer: "Tessarin"
*Product: "(Tessarin File Printer)"
*ModelName: "Tessarin File Printer"
*ShortNickName: "Tessarin File Printer"
*NickName: "Tessarin File Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*DefaultResolution: 254dpi
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImageableArea null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImageableArea null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "29.75 17 565.5 824.9"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// Only whether the name opens matters, so the handle is closed at once.
bool PrinterExists()
{
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char*>(kFilePrinterName), &printer, nullptr))
        return false;
    ClosePrinter(printer);
    return true;
}

}  // namespace

bool InstallFilePrinter()
{
    if (PrinterExists())
        return true;
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    // GetTempPathA ends the folder with a backslash, so the file name follows directly.
    const std::string description = std::string(folder) + "tessfile.ppd";
    {
        // The block closes the file before the driver installation has to read it. Binary mode
        // keeps the line ends as they stand in the literal.
        std::ofstream out(description, std::ios::binary | std::ios::trunc);
        out << kPageDescription;
        if (!out)
            return false;
    }
    // The data file of a PostScript driver is its page description. It is given with its full
    // path, which APD_COPY_FROM_DIRECTORY allows; without that flag the files would be looked for
    // in the system's driver directory.
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriverName);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(description.c_str());
    // A test program running at the same time may install it too: what counts is that the
    // printer is there afterwards.
    AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                        APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
    PRINTER_INFO_2A info = {};
    info.pPrinterName = const_cast<char*>(kFilePrinterName);
    // Jobs on this port go into a file named for each job instead of to a device.
    info.pPortName = const_cast<char*>("FILE:");
    info.pDriverName = const_cast<char*>(kDriverName);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    if (HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info)))
        ClosePrinter(printer);
    // The spooler works from its own copy in the driver directory, so the temporary one can go.
    DeleteFileA(description.c_str());
    return PrinterExists();
}

int CountPostScriptPages(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    int pages = 0;
    std::string line;
    // The colon matters: the "%%Pages:" total differs from the pattern at its seventh character
    // and is not counted. A line shorter than seven characters compares unequal without an error,
    // and a readable file with no page lines gives 0.
    while (std::getline(in, line))
        pages += line.compare(0, 7, "%%Page:") == 0;
    return pages;
}

// Both hooks capture this object, so it has to stay in place while they are installed. Each setter
// returns what it replaced, which is kept for the destructor.
PrintToFileAnswers::PrintToFileAnswers(const std::string& path) : m_path(path)
{
    m_previousTarget = AfxSetPrintTarget(nullptr);
    m_previousPrint = SetPrintDialogHook([this](PRINTDLGA& pd) -> BOOL {
        // Counted before the printer is opened, so an answer that fails for want of a device
        // context counts too.
        ++m_printDialogs;
        pd.hDC = AfxCreatePrinterDC(kFilePrinterName);
        pd.Flags |= PD_PRINTTOFILE;
        return pd.hDC != nullptr;
    });
    m_previousFile = SetFileDialogHook([this](CFileDialog& dialog) -> INT_PTR {
        ++m_fileDialogs;
        // A path the dialog does not accept turns the answer into a cancel.
        return dialog.SetResultPath(m_path.c_str()) ? IDOK : IDCANCEL;
    });
}

// Objects that overlap must end in reverse order of creation: each puts back what it found, and
// any other order could reinstall a hook whose object is gone.
PrintToFileAnswers::~PrintToFileAnswers()
{
    SetPrintDialogHook(std::move(m_previousPrint));
    SetFileDialogHook(std::move(m_previousFile));
    AfxSetPrintTarget(m_previousTarget);
}
