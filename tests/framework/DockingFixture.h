// Test support for the docking tests with real windows: a shown docking main frame that is
// the application's main window and docks on every side, message boxes recorded, and tool
// windows alone in frame contexts of their own.
#pragma once

#include <gtest/gtest.h>

#include "framework/DockFrameWndContext.h"
#include "framework/DockWindowInfo.h"
#include "framework/MDIDockFrameWnd.h"
#include "platform/ControlBar.h"
#include "platform/WinApp.h"
#include "support/MessageBoxRecorder.h"

#include "support/MessagePump.h"

#include <string>

// TMainFrame: the main frame class the tests need (a CMDIDockFrameWnd).
template <class TMainFrame = CMDIDockFrameWnd>
class DockingFixture : public testing::Test
{
protected:
    // viewClass: the view of the tool windows AddToolWindow makes.
    explicit DockingFixture(CRuntimeClass* viewClass) : m_viewClass(viewClass) {}

    static void Pump() { PumpMessages(); }

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(CreateMainFrame(CRect(0, 0, 900, 700))); }
    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        // The test's frame is not the program's main window: its end must not quit the loop.
        m_app.m_pMainWnd = nullptr;
        m_main->DestroyWindow();
        Pump();
    }

    // Makes m_main with the window rectangle rect, shown, the application's main window,
    // docking on every side.
    void CreateMainFrame(const CRect& rect)
    {
        m_main = new TMainFrame;
        ASSERT_TRUE(m_main->Create(nullptr, "Dock Main", WS_OVERLAPPEDWINDOW, rect));
        m_main->ShowWindow(SW_SHOW);
        m_app.m_pMainWnd = m_main;
        m_main->EnableDocking(CBRS_ALIGN_ANY);
    }

    // A registered tool window (resource id 9000 + id without string or menu, caption
    // "Tool <id>", the fixture's view, documentClass's document when given) alone in a new
    // shown frame context that was asked to change to state; nullptr when no frame context
    // could be made.
    CDockWindowInfo* AddToolWindow(int id, int state, CRuntimeClass* documentClass = nullptr)
    {
        CDockFrameWndContext* context = m_main->CreateFrameContext(0);
        if (context == nullptr)
            return nullptr;
        CDockWindowInfo* window =
            m_main->RegisterDockingWindow(9000 + id, documentClass, m_viewClass, nullptr, id);
        window->SetCaptionTemplate(("Tool " + std::to_string(id)).c_str());
        context->AddPage(window);
        context->ChangeState(state);
        context->Show(TRUE);
        return window;
    }

    MessageBoxRecorder m_boxes;
    CWinApp m_app;
    TMainFrame* m_main = nullptr;

private:
    CRuntimeClass* m_viewClass;
};
