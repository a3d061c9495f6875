// CBitChangeDockFrame: the frame of the "Bit Change" tool window: a rebar holding tool bar
// 490 (Save to bit change, Add bit change, Delete) whose last place carries the "Apply"
// push button. The bar's and the button's commands reach the frame's list view through the
// frame's normal routing.
#pragma once

#include "framework/DockFrame.h"
#include "framework/NearToolBar.h"
#include "platform/Controls.h"
#include "platform/ReBar.h"

#include <memory>

class CBitChangeDockFrame : public CDockFrame
{
    DECLARE_DYNCREATE(CBitChangeDockFrame)
public:
    // The width of the Apply button's place on the bar.
    static constexpr int kApplyWidth = 80;

    CBitChangeDockFrame();
    ~CBitChangeDockFrame() override;

    // The tool bar and the Apply button (no window before creation).
    CNearToolBar& GetToolBar() { return m_toolBar; }
    CButton* GetApplyButton() const { return m_apply.get(); }

protected:
    // The docking frame's creation, then the rebar, the tool bar and the Apply button on the
    // bar's last place; -1 when any of them fails.
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    CReBar m_reBar;
    CNearToolBar m_toolBar;
    std::unique_ptr<CButton> m_apply;
};
