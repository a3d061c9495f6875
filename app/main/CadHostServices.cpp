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
    void GetPrintOptions(PrintOptions& options) const override { options = PrintOptions(); }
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
