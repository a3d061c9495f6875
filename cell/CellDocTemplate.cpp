// The cell document template of the program.
#include "CellDocTemplate.h"

#include "ObjAnimeChildFrm.h"
#include "ObjChildFrm.h"
#include "ObjDoc.h"
#include "ObjView.h"

#include "docbase/TessarinDocTemplate.h"
#include "res/resource.h"

CDocTemplate* CreateCellDocTemplate()
{
    // The constructor takes CObjChildFrm as the frame of the editor window; the animation frame is
    // registered separately, so both windows belong to one template and share CObjDoc.
    auto* cells = new CTessarinDocTemplate(IDR_CELL_DOC, RUNTIME_CLASS(CObjDoc), RUNTIME_CLASS(CObjChildFrm),
                                           RUNTIME_CLASS(CObjView));
    cells->SetAnimationFrameClass(RUNTIME_CLASS(CObjAnimeChildFrm));
    return cells;
}
