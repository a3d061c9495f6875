// CCellDocBase: Jump to Reference of an item or an animation, shown in its list pane.
#include "CellDocBase.h"

#include "framework/ListViewEx.h"
#include "platform/Frame.h"
#include "platform/View.h"

namespace {
// The first view of doc of the named list class (the classes live with their panes), as a
// list view; nullptr when the class is not there or no view is one.
CListViewEx* FirstListOfClass(CDocument& doc, const char* className)
{
    CRuntimeClass* listClass = CRuntimeClass::FromName(className);
    if (listClass == nullptr)
        return nullptr;
    POSITION pos = doc.GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = doc.GetNextView(pos);
        if (view != nullptr && view->IsKindOf(listClass))
            return DYNAMIC_DOWNCAST(CListViewEx, view);
    }
    return nullptr;
}

// Moves the list's cursor to row (selecting only it), scrolls it into view and brings the
// list's window to the front.
void ShowRow(CListViewEx& list, int row)
{
    list.MoveCursorTo(row, TRUE);
    list.SelectOnly(row, TRUE);
    list.EnsureVisible(0, row, 1);
    if (auto* frame = DYNAMIC_DOWNCAST(CMDIChildWnd, list.GetParentFrame())) {
        if (frame->IsIconic())
            frame->MDIRestore();
        frame->MDIActivate();
    }
}
}  // namespace

int CCellDocBase::ShowItemInList(int index)
{
    if (index < 0 || index >= GetItemCount())
        return 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (CListViewEx* list = FirstListOfClass(*this, "CCellListBase")) {
            ShowRow(*list, index);
            return 1;
        }
        if (pass == 0)
            OpenItemWindow();
    }
    return 0;
}

int CCellDocBase::ShowAnimationInList(int index)
{
    if (index < 0 || index >= GetAnimationCount()) {
        OpenAnimationWindow();
        return 0;
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (CListViewEx* list = FirstListOfClass(*this, "CCellAnimeListBase")) {
            ShowRow(*list, index);
            return 1;
        }
        if (pass == 0)
            OpenAnimationWindow();
    }
    OpenAnimationWindow();
    return 0;
}
