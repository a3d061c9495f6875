// The screen editing services of the program.
#include "ScreenServices.h"

#include "docbase/TessarinDocTemplate.h"
#include "character/ScrDoc.h"
#include "character/ScrView.h"
#include "framework/ChildFrame.h"
#include "res/resource.h"

// Pairs the screen document with its frame and view by runtime class, so the framework can create
// them on opening.
CDocTemplate* CreateScreenDocTemplate()
{
    return new CTessarinDocTemplate(IDR_SCREEN_DOC, RUNTIME_CLASS(CScrDoc), RUNTIME_CLASS(CChildFrame),
                                    RUNTIME_CLASS(CScrView));
}
