// CreateMultiCellDocTemplate and the forwarding of cell-file remap notices.
#include "MultiCellDocTemplate.h"

#include "MultiCellDoc.h"

#include "docbase/TessarinDocTemplate.h"
#include "MultiCellAnimeChildFrm.h"
#include "MultiCellChildFrm.h"
#include "MultiCellView.h"
#include "res/resource.h"

// Ties the multi-cell document, its main window and its view into one template, then adds the
// animation window as a further frame class; the caller receives the new object.
CDocTemplate* CreateMultiCellDocTemplate()
{
    auto* multiCells =
        new CTessarinDocTemplate(IDR_MULTICELL_DOC, RUNTIME_CLASS(CMultiCellDoc),
                                 RUNTIME_CLASS(CMultiCellChildFrm), RUNTIME_CLASS(CMultiCellView));
    multiCells->SetAnimationFrameClass(RUNTIME_CLASS(CMultiCellAnimeChildFrm));
    return multiCells;
}
