// The application's answers to the editor frames and canvas views.
#include "CadHostServices.h"

#include "app/TessarinApp.h"
#include "framework/CadHost.h"

namespace {

class CAppCadHost : public ICadHost
{
public:
    bool IsBatchOpen() const override
    {
        const CTessarinApp* app = GetTessarinApp();
        return app != nullptr && app->GetOpenDocuments().IsBatchOpen();
    }
    bool IsCollectingPaths() const override
    {
        const CTessarinApp* app = GetTessarinApp();
        return app != nullptr && app->GetOpenDocuments().IsCollectingOpenedPaths();
    }
    // The print routines work on the application's own print settings: the label font's
    // face (the resource text of the program's language), margins, header switches and
    // thumbnail layout. Without an application the framework's defaults stand.
    void GetPrintOptions(PrintOptions& options) const override
    {
        options = PrintOptions();
        const CTessarinApp* app = GetTessarinApp();
        if (app == nullptr)
            return;
        for (int i = 0; i < 4; ++i)
            options.margins[i] = app->m_printMargins[i];
        options.headerFace = app->m_printFontFace;
        options.headerFontSize = app->m_printFontSize;
        for (int i = 0; i < 8; ++i)
            options.headerSwitches[i] = app->m_printFlags[i];
        for (int i = 0; i < 4; ++i)
            options.layout[i] = app->m_printValues[i];
    }
    // No document of the editor acts on the activation of one of its views: the views
    // themselves move the properties pane and register their animation canvases.
    void OnViewActivation(CDocument*, BOOL, CView*, CView*) override {}
};

CAppCadHost g_host;

}  // namespace

void InstallCadHostServices() { SetCadHost(&g_host); }

void RemoveCadHostServices()
{
    if (GetCadHost() == &g_host)
        SetCadHost(nullptr);
}
