// The cell editing services of the program.
#include "CellServices.h"

#include "app/TessarinDocTemplate.h"
#include "cell/ObjDoc.h"
#include "framework/MDIMeasureFrame.h"
#include "framework/MeasureView.h"
#include "res/resource.h"

CDocTemplate* CreateCellDocTemplate()
{
    return new CTessarinDocTemplate(IDR_CELL_DOC, RUNTIME_CLASS(CObjDoc), RUNTIME_CLASS(CMDIMeasureFrame),
                                    RUNTIME_CLASS(CMeasureView));
}
