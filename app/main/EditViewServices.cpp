// The application's answers to the activation of the character and screen views.
#include "EditViewServices.h"

#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "framework/EditViewActivation.h"
#include "palette/ColorPaletteView.h"
#include "res/resource.h"

namespace {

class CAppEditViewActivationHost : public IEditViewActivationHost
{
public:
    bool IsHandOverHeld() override
    {
        const CTessarinApp* app = GetTessarinApp();
        if (app == nullptr)
            return false;
        const CMainFrame* frame = app->m_pMainFrame;
        return app->m_exiting || app->GetOpenDocuments().IsBatchOpen() ||
               (frame != nullptr && frame->IsClosing());
    }
    void SetLastEditView(CView* view) override
    {
        CTessarinApp* app = GetTessarinApp();
        if (app != nullptr && app->m_pMainFrame != nullptr && ::IsWindow(app->m_pMainFrame->GetSafeHwnd()))
            app->m_pMainFrame->SetLastEditView(view);
    }
    void SelectPaletteInPaletteWindow(const CString& path) override
    {
        CTessarinApp* app = GetTessarinApp();
        // Only a palette window that exists follows: activating an editor makes none. While
        // no palette window was made the current one yet, Color Palette 1 follows when shown.
        CView* current = app != nullptr ? app->GetCurrentColorPaletteView(FALSE) : nullptr;
        CMainFrame* frame = app != nullptr ? app->m_pMainFrame : nullptr;
        if (current == nullptr && frame != nullptr && frame->IsDockingWindowVisible(ID_VIEW_COLOR_PALETTE1))
            current = frame->GetMadeDockingView(ID_VIEW_COLOR_PALETTE1);
        if (auto* view = dynamic_cast<CColorPaletteView*>(current))
            view->SelectPaletteDocByPath(path);
    }
};

CAppEditViewActivationHost g_host;

}  // namespace

void InstallEditViewServices() { SetEditViewActivationHost(&g_host); }

void RemoveEditViewServices()
{
    if (GetEditViewActivationHost() == &g_host)
        SetEditViewActivationHost(nullptr);
}
