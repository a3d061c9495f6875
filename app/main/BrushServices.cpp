// The program's brush host: the application's options, its file opening, and the brush
// table the brush window fills.
#include "BrushServices.h"

#include "docbase/FileReporting.h"
#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "character/BrushFile.h"
#include "character/BrushHost.h"
#include "character/BrushView.h"
#include "graphics/BrushList.h"
#include "res/resource.h"

namespace {

// Connects the brush window to the application. The brush path and the selected brush live in the
// application object, or in the base host while there is none, and loaded brushes go into the
// table that drawing uses. Installing hands out pointers to one static host and its table, so
// neither is freed on removal.
class CProgramBrushHost : public CBrushHost
{
public:
    CString GetBrushPath() const override
    {
        CTessarinApp* app = GetTessarinApp();
        return app != nullptr ? app->m_brushPath : CBrushHost::GetBrushPath();
    }
    void SetBrushPath(const char* path) override
    {
        if (CTessarinApp* app = GetTessarinApp())
            app->m_brushPath = path != nullptr ? path : "";
        else
            CBrushHost::SetBrushPath(path);
    }
    int GetSelectBrush() const override
    {
        CTessarinApp* app = GetTessarinApp();
        return app != nullptr ? app->m_selectBrush : CBrushHost::GetSelectBrush();
    }
    void SetSelectBrush(int brush) override
    {
        if (CTessarinApp* app = GetTessarinApp())
            app->m_selectBrush = brush;
        else
            CBrushHost::SetSelectBrush(brush);
    }
    CFile* OpenBrushFile(const char* path, UINT openFlags, const char* missingFormat) override
    {
        return OpenFileReportingErrors(path, openFlags, missingFormat);
    }
    // Refills the same table object that SetBrushList was given, so drawing finds the new brushes
    // without another install.
    void OnBrushesLoaded(const CBrushFile& brushes) override { brushes.FillTable(m_table); }

    CBrushList m_table;  // what character drawing stamps with
};

CProgramBrushHost g_host;

}  // namespace

void InstallBrushServices()
{
    SetBrushHost(&g_host);
    SetBrushList(&g_host.m_table);
    CMainFrame::SetToolWindowClasses(ID_VIEW_BRUSH, RUNTIME_CLASS(CBrushView));
}

void RemoveBrushServices()
{
    CMainFrame::SetToolWindowClasses(ID_VIEW_BRUSH, nullptr);
    // A table installed by someone else since then stays; the host below is cleared without such a
    // test.
    if (GetBrushList() == &g_host.m_table)
        SetBrushList(nullptr);
    SetBrushHost(nullptr);
}
