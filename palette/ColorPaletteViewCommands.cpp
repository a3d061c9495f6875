// CColorPaletteView: the commands of the window's tool bars that move through the document
// list and show or hide the other colour palette window.
#include "palette/ColorPaletteView.h"

#include "docbase/EditorContext.h"
#include "platform/WinApp.h"
#include "res/resource.h"

void CColorPaletteView::OnPreviousPalette()
{
    // EndLiveEdit works on the current document, so it has to run before the selection moves on.
    EndLiveEdit();
    SelectPaletteDocIndex(0, 4);
}

void CColorPaletteView::OnNextPalette()
{
    EndLiveEdit();
    SelectPaletteDocIndex(0, 2);
}

void CColorPaletteView::OnUpdatePreviousPalette(CCmdUI* pCmdUI)
{
    CComboBox* combo = GetPaletteDocCombo();
    // GetCurSel gives -1 with nothing selected and 0 at the first document, and both disable the
    // command.
    pCmdUI->Enable(combo != nullptr && combo->GetCurSel() > 0);
}

void CColorPaletteView::OnUpdateNextPalette(CCmdUI* pCmdUI)
{
    CComboBox* combo = GetPaletteDocCombo();
    // A missing combo counts as -1, so the test of index also guards the use of combo behind it.
    // With three documents, index 1 enables the command and index 2 does not.
    const int index = combo != nullptr ? combo->GetCurSel() : -1;
    pCmdUI->Enable(index >= 0 && index + 1 < combo->GetCount());
}

void CColorPaletteView::OnOtherWindow()
{
    IMainWindowServices* main = EditorMainWindow();
    if (main == nullptr || GetCurrentPaletteDoc() == nullptr)
        return;
    // Each window asks for its partner by comparing its own id.
    main->ToggleDockingWindow(m_dockingWindowId == SecondColorPaletteViewId ? FirstColorPaletteViewId
                                                                            : SecondColorPaletteViewId);
}

void CColorPaletteView::OnUpdateNeedsDocument(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetCurrentPaletteDoc() != nullptr);
}
