// The screen view's context menus: over the selection its flips, palettes and clipboard
// commands, elsewhere the clipboard commands; each item shows whether it can be used now.
#include "ScrView.h"

#include "ScrDoc.h"
#include "framework/PopupMenus.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"
#include "res/resource.h"

void CScrView::ShowContextMenu(CPoint client)
{
    CScrDoc* doc = GetDocument();
    int hit = -1;
    if (doc != nullptr && doc->HasSelection()) {
        const CPoint s = GetScrollPosition();
        doc->PlaceTracker(static_cast<int>(m_nMag), s.x, s.y);
        hit = doc->GetTracker()->HitTest(client);
    }
    RunViewContextMenu(*this, hit == CRectTracker::hitMiddle ? IDR_SCREEN_SELECTION_MENU : IDR_SCREEN_MENU,
                       client);
}
