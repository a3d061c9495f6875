// The project window on a real project folder made by the test: a host window with the
// project window's frame and its CProjectView, the folder's files, and helpers that click
// items and send commands.
#pragma once

#include "OpenDocumentsTestSupport.h"
#include "ProjectTreeTestSupport.h"
#include "app/ProjectDockFrame.h"
#include "app/ProjectTreeService.h"
#include "app/ProjectView.h"
#include "app/TreeNodeFile.h"
#include "app/TreeNodePeer.h"
#include "app/TreeNodeProject.h"
#include "framework/PropView.h"
#include "platform/RecentFileList.h"
#include "res/ProjectTreeIds.h"
#include "support/MessagePump.h"
#include <cstdlib>

// Builds seven files on disk, a visible popup host, and inside it the dock frame that creates the
// project view, all on top of the application made by OpenDocumentsFixture. SetUp leaves the
// application without a project, so a test calls OpenProject before it looks up files with ItemOf.
// Click, ClickBarButton and Command send window messages and then pump the queue, so posted work
// is done before the test checks anything. The ASSERT macros in the helpers leave just the helper,
// so the test itself runs on after such a failure.
class ProjectViewTest : public OpenDocumentsFixture
{
protected:
    ProjectFolder disk;
    CWnd host;
    CProjectDockFrame* frame = nullptr;  // deletes itself with its window
    CProjectView* view = nullptr;

    void SetUp() override
    {
        // Must run first: m_app, used right below, comes from the base fixture.
        OpenDocumentsFixture::SetUp();
        // The folder is taken as it is: no question, no material folders made.
        m_app->m_projectNoAskCreateSubDir = TRUE;
        m_app->m_projectNoAutoCreateSubDir = TRUE;
        disk.Put("Scene\\main.zsn", "B=scene\n");
        disk.Put("ColorPalette\\a.zcl", "B=palette\n");
        disk.Put("ColorPalette\\old.vcl", "B=older\n");
        disk.Put("Character\\hero.zcg", "B=hero\n");
        disk.Put("Character\\taken.zcg", "B=taken\n");
        // Lies beside boss.zce so that a test can see the tree leave it out.
        disk.Put("work\\notes.txt", "not listed");
        disk.Put("work\\boss.zce", "B=cell\n");
        LPCTSTR className = CWnd::RegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        ASSERT_TRUE(
            host.CreateEx(0, className, "Project", WS_POPUP | WS_VISIBLE, 0, 0, 260, 420, nullptr, nullptr));
        CCreateContext context;
        // The frame makes its view from this runtime class while it is being created, which is why
        // GetProjectView can be asked right afterwards.
        context.m_pNewViewClass = RUNTIME_CLASS(CProjectView);
        frame = new CProjectDockFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Project", WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 420), &host,
                                  nullptr, 0, &context));
        frame->RecalcLayout();
        view = frame->GetProjectView();
        ASSERT_NE(nullptr, view);
        PumpMessages();
    }
    void TearDown() override
    {
        // The project closes while the tree still exists to let go of its items. Destroying the
        // host then takes the child frame and view with it, and the base fixture goes last because
        // m_app is needed until then.
        m_app->CloseProject();
        // TearDown also runs after a SetUp that failed early, when the host may have no window.
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        PumpMessages();
        OpenDocumentsFixture::TearDown();
    }
    void OpenProject(const std::string& folder)
    {
        ASSERT_TRUE(m_app->OpenProjectFolder(folder.c_str(), FALSE));
        PumpMessages();
    }
    CTreeCtrlEx& Tree() { return view->GetTree(); }
    CComboBox& RecentBox() { return *frame->GetRecentBox(); }
    HTREEITEM ItemOf(const std::string& path)
    {
        // Goes from path to project node to the item that stands for the node in this tree. Null
        // means that the path has no node or that the node has no item here, so tests use it to
        // check that a file is not shown.
        CTreeNode* node = FindTreeNodeByPath(GetProjectTreeService().GetRoot(), path.c_str());
        CTreeNodePeer* peer = node != nullptr ? node->FindPeer(&Tree()) : nullptr;
        return peer != nullptr ? peer->GetItem() : nullptr;
    }
    // The texts of item's children in the control's order.
    std::string Children(HTREEITEM item)
    {
        std::string text;
        for (HTREEITEM child = Tree().GetChildItem(item); child != nullptr;
             child = Tree().GetNextSiblingItem(child))
            text += std::string(text.empty() ? "" : "|") + Tree().GetItemText(child).GetString();
        return text;
    }
    void Click(HTREEITEM item, WPARAM keys = 0)
    {
        ASSERT_NE(nullptr, item);
        // Opens the parents and scrolls if needed; an item under a collapsed parent has no
        // rectangle to click.
        Tree().EnsureVisible(item);
        CRect rect;
        Tree().GetItemRect(item, &rect, TRUE);
        // The rectangle is that of the label alone, so 3 pixels in from its left edge hits the
        // text and not the icon.
        const LPARAM position = MAKELPARAM(rect.left + 3, rect.CenterPoint().y);
        // The release is posted before the press is sent. A tree control handles the press in a
        // loop of its own that waits for the release, so with the usual order SendMessage would
        // not return.
        Tree().PostMessage(WM_LBUTTONUP, keys, position);
        Tree().SendMessage(WM_LBUTTONDOWN, keys | MK_LBUTTON, position);
        PumpMessages();
    }
    // A real click on button id of the window's tool bar.
    void ClickBarButton(UINT id)
    {
        CToolBar& bar = frame->GetToolBar();
        const int index = bar.CommandToIndex(id);
        // The index is negative when the bar has no such button.
        ASSERT_GE(index, 0);
        CRect rect;
        bar.GetItemRect(index, &rect);
        const LPARAM position = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, position);
        bar.SendMessage(WM_LBUTTONUP, 0, position);
        PumpMessages();
    }
    bool BarButtonChecked(UINT id)
    {
        return frame->GetToolBar().GetToolBarCtrl().IsButtonChecked(id) != FALSE;
    }
    void Command(UINT id)
    {
        // A zero high word and a zero lParam make this look like a menu choice.
        view->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
    }
};
