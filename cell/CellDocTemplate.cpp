// The cell document template of the program.
#include "CellDocTemplate.h"

#include "ObjChildFrm.h"
#include "ObjDoc.h"
#include "ObjView.h"

#include "app/TessarinDocTemplate.h"
#include "res/resource.h"

CDocTemplate* CreateCellDocTemplate()
{
    return new CTessarinDocTemplate(IDR_CELL_DOC, RUNTIME_CLASS(CObjDoc), RUNTIME_CLASS(CObjChildFrm),
                                    RUNTIME_CLASS(CObjView));
}
