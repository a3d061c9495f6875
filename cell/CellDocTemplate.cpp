// The cell document template of the program.
#include "CellDocTemplate.h"

#include "ObjDoc.h"

#include "app/TessarinDocTemplate.h"
#include "framework/CadChildWnd.h"
#include "framework/PalView.h"
#include "res/resource.h"

CDocTemplate* CreateCellDocTemplate()
{
    return new CTessarinDocTemplate(IDR_CELL_DOC, RUNTIME_CLASS(CObjDoc), RUNTIME_CLASS(CCadChildWnd),
                                    RUNTIME_CLASS(CPalView));
}
