// The scene template: the scene document has no window, so it borrows the palette
// document's hidden child frame and empty view.
#include "SceneServices.h"

#include "app/SceneDoc.h"
#include "docbase/TessarinDocTemplate.h"
#include "palette/PalView.h"
#include "palette/PaletteChildFrame.h"
#include "res/DocManagerIds.h"

CDocTemplate* CreateSceneDocTemplate()
{
    return new CTessarinDocTemplate(IDR_SCENE_DOC, RUNTIME_CLASS(CSceneDoc),
                                    RUNTIME_CLASS(CPaletteChildFrame), RUNTIME_CLASS(CPalView));
}
