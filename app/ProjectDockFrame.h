// CProjectDockFrame: the frame of the "Project" tool window. Above the project view it
// carries a rebar of two bands: the recent-projects box and the project tool bar (Specify
// Project Folder and the two toggles). The bar's commands go to the project view.
#pragma once

#include "app/ShellFloor.h"

#include "framework/DockFrame.h"
#include "framework/ProjectToolBar.h"
#include "platform/Controls.h"
#include "platform/ReBar.h"

class CProjectView;

class CProjectDockFrame : public CDockFrame
{
    DECLARE_DYNCREATE(CProjectDockFrame)
public:
    CProjectDockFrame();
    ~CProjectDockFrame() override;

    // The width the recent-projects box drops to when it is made, and at least ever after.
    static const int kRecentBoxDropWidth = 240;
    // The recent-projects box; nullptr before creation or when it failed.
    CComboBox* GetRecentBox();
    // The tool bar with Specify Project Folder, Auto Highlight and the display filter.
    CProjectToolBar& GetToolBar() { return m_toolBar; }
    // The rebar holding the box (band 0) and the tool bar (band 1).
    CReBar& GetReBar() { return m_reBar; }
    // The frame's project view, nullptr when it has none.
    CProjectView* GetProjectView() const;
    // Checks the two toggles while their options are on; nothing before creation.
    void UpdateToggles();
    // The bar's commands and the box's notices go to the project view; the toggles are
    // always enabled and checked by their options, also before the view is made. Others as
    // the docking frame routes them.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The frame of a view: the first parent window of this class, or nullptr.
    static CProjectDockFrame* FromView(const CWnd* view);

protected:
    // The docking frame's creation, then the rebar with the box and the tool bar; -1 when
    // any of them fails.
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    CReBar m_reBar;
    CComboBox m_recentBox;
    CProjectToolBar m_toolBar;
};
