// The program's assembly: the preview link and transfer map, the editors' services and the
// templates.
#include "ProgramAssembly.h"

#include "BrushServices.h"
#include "CadHostServices.h"
#include "CellServices.h"
#include "CharacterServices.h"
#include "EditViewServices.h"
#include "FileLinkServices.h"
#include "PaletteServices.h"
#include "PreviewWindowServices.h"
#include "SceneServices.h"
#include "ScreenServices.h"

#include "app/MainFrameStatusPanes.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "cell/CellDocTemplate.h"
#include "framework/UserMessageBoxes.h"
#include "multicell/MultiCellDocTemplate.h"
#include "preview/PreviewDocTemplate.h"
#include "preview/PreviewLink.h"
#include "preview/PreviewTransferMap.h"

namespace {

// The data library's messages are the program's message boxes from the start on.
CUserMessageBoxes g_userMessages;

// Runs from AddDocTemplates. The services go in first, so their hooks are in place by the time the
// first template is added.
void RegisterTemplates(CTessarinApp& app)
{
    // In the order palette, character, screen, cell, multi-cell, preview, scene; kinds
    // without a document class have no template.
    InstallPaletteServices(app);
    InstallCharacterServices();
    InstallBrushServices();
    InstallCellServices();
    InstallEditViewServices();
    InstallCadHostServices();
    InstallFileLinkServices();
    InstallPreviewWindowServices();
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

}  // namespace

// Runs from a static initialiser in another source file, and C++ fixes no order between files.
// Keep this to handing over the address; g_userMessages may not be constructed yet.
void AssembleProgramOnStart() { SetUserMessages(&g_userMessages); }

void DisassembleProgram(CTessarinApp& app)
{
    RemovePaletteServices(app);
    RemoveCharacterServices();
    RemoveBrushServices();
    RemoveCellServices();
    RemoveEditViewServices();
    RemoveCadHostServices();
    RemoveFileLinkServices();
    RemovePreviewWindowServices();
    CAssocDoc::SetStatusPaneWriter(nullptr);
    // Comes last, so the program's message boxes stay installed while the services above are being
    // removed.
    SetUserMessages(nullptr);
}

CTessarinProgramApp::CTessarinProgramApp()
{
    // The preview session takes ownership of both objects through the unique_ptr. They are in
    // place from construction on, before AddDocTemplates runs.
    GetPreviewSession().SetLink(std::make_unique<CPreviewLink>());
    GetPreviewSession().SetTransferMap(std::make_unique<CPreviewTransferMap>());
}

void CTessarinProgramApp::AddDocTemplates() { RegisterTemplates(*this); }

int CTessarinProgramApp::ExitInstance()
{
    // The base class shuts down first, while the hooks are still installed; the other order would
    // have it run with services already removed. Its exit code is kept across the disassembly and
    // returned unchanged.
    const int code = CTessarinApp::ExitInstance();
    DisassembleProgram(*this);
    return code;
}
