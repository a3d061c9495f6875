// The test editor's document and canvas view (CanvasFixture.h).
#include "CanvasFixture.h"

IMPLEMENT_DYNCREATE(CCanvasTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CCanvasTestView, CMeasureView)

BEGIN_MESSAGE_MAP(CCanvasTestView, CMeasureView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()
