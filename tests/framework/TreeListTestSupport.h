// Test support for the tree-list control: an owner window that records the control's
// notifications and answers WM_USER + 3 as told, with a control filled in it.
#pragma once

#include "framework/TreeListCtrl.h"
#include "platform/Wnd.h"
#include "support/MessagePump.h"

#include <vector>

struct TreeListNote {
    UINT message;
    WPARAM wParam;
    CString text;
};

class TreeListOwner : public CWnd
{
public:
    std::vector<TreeListNote> notes;
    LRESULT moveAnswer = 1;

    std::vector<TreeListNote> Of(UINT message) const
    {
        std::vector<TreeListNote> found;
        for (const TreeListNote& note : notes)
            if (note.message == message)
                found.push_back(note);
        return found;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER + 1 && message <= WM_USER + 7 && message != WM_USER + 5) {
            const bool text = message == WM_USER + 1 || message == WM_USER + 4;
            if (message != WM_USER + 6 && message != WM_USER + 7)
                notes.push_back(
                    {message, wParam, text && lParam != 0 ? CString((const char*)lParam) : CString()});
            return message == WM_USER + 3 ? moveAnswer : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// An owner window of 400 x 300 at the screen's top left with a tree-list of two columns
// (100 and 200 pixels) filling it; style bits as the properties pane's.
struct TreeListHost {
    TreeListOwner owner;
    CTreeListCtrl tree;

    bool Create(DWORD listStyle = LVS_SINGLESEL)
    {
        LPCTSTR className = CWnd::RegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                                   reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        if (!owner.CreateEx(0, className, "tree-list", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr))
            return false;
        const DWORD style =
            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER | listStyle;
        if (!tree.Create(style, CRect(0, 0, 400, 300), &owner, 4112))
            return false;
        tree.ModifyTreeStyle(0, 0xE5);
        tree.SetPointFont(90, "Arial");
        tree.AddColumn("Items", 100, 0);
        tree.AddColumn("Parameter", 200, 0);
        PumpMessages();
        return true;
    }
    ~TreeListHost()
    {
        if (tree.GetSafeHwnd() != nullptr)
            tree.DestroyWindow();
        if (owner.GetSafeHwnd() != nullptr)
            owner.DestroyWindow();
        PumpMessages();
    }
    // The centre of a cell in the control's client coordinates.
    CPoint CellCentre(int id, int column)
    {
        CRect rect;
        tree.GetCellRect(id, column, rect, LVIR_BOUNDS);
        return rect.CenterPoint();
    }
    // A left click at point: the press and release the list sees, then its NM_CLICK.
    void Click(CPoint point, WPARAM keys = 0)
    {
        CPoint screen = point;
        tree.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The release is queued first: the list waits for it while it looks for a drag.
        tree.PostMessage(WM_LBUTTONUP, keys, MAKELPARAM(point.x, point.y));
        tree.SendMessage(WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(point.x, point.y));
        PumpMessages();
    }
};
