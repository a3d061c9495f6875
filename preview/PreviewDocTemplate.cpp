// CreatePreviewDocTemplate: the preview document's template.
#include "preview/PreviewDocTemplate.h"

#include "docbase/TessarinDocTemplate.h"
#include "framework/PalView.h"
#include "preview/PreviewChildFrame.h"
#include "preview/PreviewDoc.h"
#include "res/resource.h"

// Ties the preview document to its frame and view by run-time class, which lets the framework
// create all three itself for each preview.
CDocTemplate* CreatePreviewDocTemplate()
{
    return new CTessarinDocTemplate(IDR_PREVIEW_DOC, RUNTIME_CLASS(CPreviewDoc),
                                    RUNTIME_CLASS(CPreviewChildFrame), RUNTIME_CLASS(CPalView));
}
