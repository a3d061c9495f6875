// The program's application object and what the program installs into it: the preview
// services (the application library cannot see the preview library) and the document
// templates.
#include "CharacterServices.h"
#include "CellServices.h"
#include "CommandServices.h"
#include "EditViewServices.h"
#include "FileLinkServices.h"
#include "BrushServices.h"
#include "PaletteServices.h"
#include "SceneServices.h"
#include "ScreenServices.h"

#include "app/MainFrameStatusPanes.h"
#include "app/TessarinApp.h"
#include "app/TessarinDocTemplate.h"
#include "cell/CellDocTemplate.h"
#include "multicell/MultiCellDocTemplate.h"
#include "preview/PreviewDocTemplate.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewTransferMap.h"

namespace {

void MakePreviewServices(CPreviewLinkService*& link, CPreviewTransferService*& transferMap)
{
    link = new CPreviewLink;
    transferMap = new CPreviewTransferMap;
}

void RegisterTemplates(CTessarinApp& app)
{
    // In the order palette, character, screen, cell, multi-cell, preview, scene; kinds
    // without a document class have no template.
    InstallPaletteServices(app);
    InstallCharacterServices();
    InstallBrushServices();
    InstallCellServices();
    InstallCommandServices();
    InstallEditViewServices();
    InstallFileLinkServices();
    InstallMainFrameStatusPanes();
    CTessarinDocTemplate::SetFrameLayoutRestorer(&CTessarinApp::RestoreLayoutOfNewFrame);
    app.AddDocTemplate(CreatePaletteDocTemplate());
    app.AddDocTemplate(CreateCharacterDocTemplate());
    app.AddDocTemplate(CreateScreenDocTemplate());
    app.AddDocTemplate(CreateCellDocTemplate());
    app.AddDocTemplate(CreateMultiCellDocTemplate());
    app.AddDocTemplate(CreatePreviewDocTemplate());
    app.AddDocTemplate(CreateSceneDocTemplate());
}

// Installed before the application object below is constructed (same file, so in order).
const bool g_installed = (CTessarinApp::SetPreviewServicesFactory(&MakePreviewServices),
                          CTessarinApp::SetDocTemplateRegistrar(&RegisterTemplates), true);

// The palette services live as long as the documents that use them: they go once the
// application has closed everything.
class CTessarinProgramApp : public CTessarinApp
{
public:
    int ExitInstance() override
    {
        const int code = CTessarinApp::ExitInstance();
        RemovePaletteServices(*this);
        RemoveCharacterServices();
        RemoveBrushServices();
        RemoveCellServices();
        RemoveCommandServices();
        RemoveEditViewServices();
        RemoveFileLinkServices();
        CAssocDoc::SetStatusPaneWriter(nullptr);
        return code;
    }
};

}  // namespace

CTessarinProgramApp theApp;
