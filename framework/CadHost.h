// CadHost.h - what the editor frames and canvas views ask of the application: whether it is
// restoring documents in a batch (and collecting their paths), its print options, and the
// hand-over of a view's activation to its document. The application installs its host;
// without one the frames behave as outside a batch, print with the default options and
// hand nothing over.
#pragma once

#include "platform/String.h"

#include <windows.h>

class CDocument;
class CView;

// The application's print options: page margins in millimetres, the header font face and
// size (0.1 mm), eight header-item switches (the second, third and fourth decide whether
// the header lines 3 and 4 and the palette kind line are printed; the eighth chooses full
// paths) and four layout values (inner margin, thumbnail width and height, thumbnail gap).
struct PrintOptions {
    int margins[4] = {10, 10, 10, 10};  // left, right, top, bottom
    CString headerFace;
    int headerFontSize = 30;
    int headerSwitches[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int layout[4] = {10, 350, 350, 40};
};

class ICadHost
{
public:
    virtual ~ICadHost() = default;
    // True while the application reopens documents together (a scene or marked files).
    virtual bool IsBatchOpen() const = 0;
    // True while the opened paths of a batch are being collected.
    virtual bool IsCollectingPaths() const = 0;
    // Copies the print options into options.
    virtual void GetPrintOptions(PrintOptions& options) const = 0;
    // A view of pDoc was activated or deactivated: the document hears of it.
    virtual void OnViewActivation(CDocument* pDoc, BOOL bActivate, CView* pActivateView,
                                  CView* pDeactiveView) = 0;
};

// Installs the application's host (nullptr: none); returns the previous one.
ICadHost* SetCadHost(ICadHost* host);
// The installed host, or nullptr.
ICadHost* GetCadHost();
// The batch-open and collecting flags of the host (false without one).
bool IsCadBatchOpen();
bool IsCadCollectingPaths();
// A copy of the host's print options (the defaults without a host).
void GetPrintOptions(PrintOptions& options);
