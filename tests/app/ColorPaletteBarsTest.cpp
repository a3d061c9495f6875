// The tool bars of a colour palette window: their buttons, the enabling of Up and Down by
// the place of the shown document in the list, and the buttons' commands reaching the view
// and its document through the window's frame (Up, Down, Save, the edit panel); and the
// properties pane following the view's activation.
#include "framework/PropView.h"
#include "palette/ColorPaletteDockFrame.h"
#include "tests/app/ColorPaletteWindowFixture.h"

using namespace palette_window_test;

namespace {

// Records what an update handler decides.
struct ProbeCmdUI : CCmdUI {
    BOOL enabled = TRUE;
    int checked = -1;
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override { checked = check; }
    void SetRadio(BOOL on) override { checked = on ? 1 : 0; }
    void SetText(LPCTSTR) override {}
};

class ColorPaletteBarsTest : public ColorPaletteWindowTest
{
protected:
    CColorPaletteDockFrame* Frame() { return CColorPaletteDockFrame::FromView(m_view); }
    // The enabled state the window's frame gives command id.
    ProbeCmdUI Update(UINT id)
    {
        ProbeCmdUI probe;
        probe.m_nID = id;
        probe.m_nIndexMax = 1;
        Frame()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe;
    }
    // A button of the window's bars pressed: its command goes to the frame.
    void Press(UINT id)
    {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
    }
};

TEST_F(ColorPaletteBarsTest, TheBarsCarryTheirButtons)
{
    ASSERT_NE(Frame(), nullptr);
    CToolBar& docBar = Frame()->GetDocToolBar();
    for (UINT id : {ID_PALETTE_PREVIOUS, ID_PALETTE_NEXT, ID_FILE_SAVE, ID_FILE_CLOSE})
        EXPECT_GE(docBar.CommandToIndex(id), 0) << id;
    // The list sits where its button was.
    CRect place, list;
    docBar.GetItemRect(docBar.CommandToIndex(IDC_PALETTE_DOC_COMBO), &place);
    Frame()->GetPaletteDocCombo()->GetWindowRect(&list);
    docBar.ScreenToClient(&list);
    EXPECT_EQ(list.left, place.left + 1);
    CToolBar& panelBar = Frame()->GetPanelToolBar();
    EXPECT_GE(panelBar.CommandToIndex(ID_COLOR_EDIT_PANEL), 0);
    EXPECT_GE(panelBar.CommandToIndex(ID_PALETTE_OTHER_WINDOW), 0);
    EXPECT_GT(Frame()->GetBarsExtent().cy, list.Height());
}

TEST_F(ColorPaletteBarsTest, UpAndDownMoveThroughTheListAndAreEnabledWhereTheyCan)
{
    EXPECT_FALSE(Update(ID_PALETTE_PREVIOUS).enabled);
    EXPECT_FALSE(Update(ID_PALETTE_NEXT).enabled);
    EXPECT_FALSE(Update(ID_COLOR_EDIT_PANEL).enabled);
    CPalDoc* first = OpenPalette("first.zcl", 0);
    CPalDoc* second = OpenPalette("second.zcl", 7);
    CPalDoc* third = OpenPalette("third.zcl", 11);
    ASSERT_EQ(m_view->GetCurrentPaletteDoc(), first);
    EXPECT_FALSE(Update(ID_PALETTE_PREVIOUS).enabled);
    EXPECT_TRUE(Update(ID_PALETTE_NEXT).enabled);
    EXPECT_TRUE(Update(ID_COLOR_EDIT_PANEL).enabled);
    EXPECT_EQ(Update(ID_COLOR_EDIT_PANEL).checked, 0);
    Press(ID_PALETTE_NEXT);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), second);
    EXPECT_EQ((DWORD)m_view->GetGrid().GetPalette(9), second->GetColor(9, 0));
    Press(ID_PALETTE_NEXT);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), third);
    EXPECT_TRUE(Update(ID_PALETTE_PREVIOUS).enabled);
    EXPECT_FALSE(Update(ID_PALETTE_NEXT).enabled);
    Press(ID_PALETTE_PREVIOUS);
    EXPECT_EQ(m_view->GetCurrentPaletteDoc(), second);
    // The edit panel button shows the panel and is checked then.
    Press(ID_COLOR_EDIT_PANEL);
    EXPECT_EQ(Update(ID_COLOR_EDIT_PANEL).checked, 1);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(m_view->GetSafeHwnd(), IDC_COLOR_EDIT_B)));
}

TEST_F(ColorPaletteBarsTest, TheSaveButtonSavesTheShownDocumentWithTheEditBeingDragged)
{
    CPalDoc* doc = OpenPalette("first.zcl", 0);
    Press(ID_COLOR_EDIT_PANEL);
    m_view->GetGrid().SetSelection(0, 7);
    m_view->OnGridSelectionChanged(TRUE);
    // Blue dragged to the end and still held when the window's Save button is pressed.
    HWND bar = ::GetDlgItem(m_view->GetSafeHwnd(), IDC_COLOR_BAR_B);
    CRect client;
    ::GetClientRect(bar, &client);
    ::SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 2, client.Height() / 3));
    ASSERT_TRUE(doc->IsLiveEdit());
    Press(ID_FILE_SAVE);
    ::SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 2, client.Height() / 3));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(GetBValue(doc->GetColor(7, 0)), 255);
    // The file holds it.
    auto* reopened = new WindowTestPalDoc;
    const CString path = doc->GetPathName();
    doc->OnCloseDocument();
    m_docs.clear();
    reopened->SetPathName(path, FALSE);
    ASSERT_TRUE(reopened->OnOpenDocument(path));
    m_docs.push_back(reopened);
    EXPECT_EQ(GetBValue(reopened->GetColor(7, 0)), 255);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(ColorPaletteBarsTest, ActivationGivesThePropertiesPaneTheShownDocumentsRows)
{
    ASSERT_TRUE(m_frame->ShowDockingWindow(ID_VIEW_PROPERTIES));
    PumpMessages();
    CPropView* pane = CPropView::GetPane();
    ASSERT_NE(pane, nullptr);
    CPalDoc* first = OpenPalette("first.zcl", 0);
    CPalDoc* second = OpenPalette("second.zcl", 7);
    // The program's documents keep the view of their hidden frame; these have none, so the
    // pane leaving one would close it.
    first->m_bAutoDelete = second->m_bAutoDelete = FALSE;
    m_view->OnActivateView(TRUE, m_view, nullptr);
    EXPECT_EQ(pane->GetDocument(), first);
    EXPECT_EQ(pane->GetRows(), first->GetPropertyRows());
    EXPECT_EQ(pane->GetRowCount(), (int)CPalDoc::RowCount);
    // Another document shown while the view fills the pane: the pane follows.
    Press(ID_PALETTE_NEXT);
    EXPECT_EQ(pane->GetDocument(), second);
    // The pane itself taking over keeps the rows; another view empties it.
    m_view->OnActivateView(FALSE, pane, m_view);
    EXPECT_EQ(pane->GetDocument(), second);
    m_view->OnActivateView(FALSE, nullptr, m_view);
    EXPECT_EQ(pane->GetDocument(), nullptr);
    EXPECT_EQ(pane->GetRows(), nullptr);
    first->m_bAutoDelete = second->m_bAutoDelete = TRUE;
}

}  // namespace
