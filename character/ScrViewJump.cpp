// The screen view's Jump to Reference: the character a cell shows, selected in the window
// of the linked character file.
#include "ScrView.h"

#include "ChrDoc.h"
#include "ScrDoc.h"

// The number is settled in steps: the document's clear code is the fallback, the first floating
// cell replaces it when there is a selection, and without one the uncleared cell under the mouse
// does.
void CScrView::OnJumpToReference()
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasLinkedCharacter())
        return;
    int number = doc->GetClearCode().character;
    if (doc->HasSelection() && !doc->GetFloatingCells().empty()) {
        number = doc->GetFloatingCells().front().character;
    } else {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        CRect client;
        GetClientRect(&client);
        const POINT dot = DotAt(cursor);
        // Dots become cells by dividing by 8, so dot (20, 9) is cell (2, 1). With the pointer
        // outside the client area no cell is looked up.
        const CScrCell* cell = client.PtInRect(cursor) ? doc->GetCell(dot.x / 8, dot.y / 8) : nullptr;
        if (cell != nullptr && !cell->cleared)
            number = cell->character;
    }
    if (CChrDoc* characters = doc->GetLinkedCharacterDoc())
        characters->ShowCharacter(number);
}

void CScrView::OnUpdateJumpToReference(CCmdUI* pCmdUI)
{
    CScrDoc* doc = GetDocument();
    pCmdUI->Enable(doc != nullptr && doc->HasLinkedCharacter());
}
