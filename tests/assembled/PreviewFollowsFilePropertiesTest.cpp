// The preview setup window of the assembled program follows what the user changes in the
// properties pane of the files a setup shows: a cell file given other characters there takes
// its setup's OBJ characters and colour palette along when the setup follows related files,
// and a screen's new comment shows at once in the BG row of the layer that shows the screen.
#include "support/PreviewSetupProgram.h"
#include "tests/assembled/CellWindowFixture.h"

#include "character/ScrDoc.h"
#include "character/ScrFile.h"
#include "character/ScrView.h"
#include "framework/PropView.h"
#include "framework/TreeListCtrl.h"
#include "framework/TreeListEdit.h"
#include "platform/File.h"
#include "preview/PreviewBasisCells.h"
#include "preview/PreviewBasisLists.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDoc.h"
#include "res/MainFrameIds.h"

#include <functional>
#include <string>

namespace {

class PreviewFollowsFileProperties : public PreviewSetupProgram
{
protected:
    void BeforeStart() override
    {
        // A cell file of two-dimensional cells on tiles.zcg (colors.zcl), other characters of
        // the standard size on another palette, and a screen on tiles.zcg.
        m_cells = WriteCellFiles(m_folder);
        m_otherPalette = m_folder.Path("shades.zcl");
        m_otherCharacters = m_folder.Path("others.zcg");
        WriteDistinctPalette(m_otherPalette, 41, 5);
        WriteCharacterFile(m_otherCharacters, m_otherPalette, RECT{0, 0, 8, 8}, 2);
        m_screen = m_folder.Path("stage.zsc");
        CScrFileContent screen;
        screen.width = 4;
        screen.height = 3;
        screen.cells.resize(12);
        screen.link = "tiles.zcg";
        screen.comment = "north";
        CFile out;
        ASSERT_TRUE(out.Open(m_screen.c_str(), CFile::modeCreate | CFile::modeWrite));
        WriteZscFile(out, screen);
        out.Close();
    }
    void SetUp() override
    {
        PreviewSetupProgram::SetUp();
        // Room for the setup window beside the editing windows and the properties pane.
        Frame().MoveWindow(0, 0, 1200, 1000);
        Settle();
        if (CPropView::GetPane() == nullptr || !CPropView::GetPane()->IsWindowVisible())
            Key(VK_F7);
        CPropView* pane = CPropView::GetPane();
        ASSERT_NE(pane, nullptr);
        // The pane beside the editing windows, where it floats.
        CWnd* window = pane->GetTopLevelParent();
        if (window != nullptr && window != &Frame()) {
            CRect place;
            window->GetWindowRect(&place);
            window->MoveWindow(760, 80, place.Width(), place.Height());
        }
        Settle();
    }

    // A new setup that make fills as the setup window's lists would, shown in the window.
    CPreviewDoc* NewSetup(const std::function<void(CPreviewDetail&)>& make)
    {
        auto* doc = dynamic_cast<CPreviewDoc*>(App().m_pPreviewTemplate->OpenDocumentFile(nullptr));
        if (doc == nullptr)
            return nullptr;
        Settle();
        make(doc->GetDetail());
        ShowSetupWindowUnfolded();
        SetupView()->SelectPreviewDocument(nullptr);
        SetupView()->SelectPreviewDocument(doc);
        Settle();
        if (SetupView()->GetCurrentDocument() != doc)
            return nullptr;
        // The user puts the window away (it floats over the properties pane); its view stays
        // and keeps following the documents.
        if (Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP))
            EXPECT_TRUE(ChooseMenu({"View|表示", "Preview Setup|プレビュー設定"}));
        return Frame().IsDockingWindowVisible(ID_VIEW_PREVIEW_SETUP) ? nullptr : doc;
    }

    // A click on a cell of a tree list, near its left end (the pane may be narrower than
    // the cell).
    static void ClickCell(CTreeListCtrl& list, int id, int column)
    {
        CRect rect;
        ASSERT_TRUE(list.GetCellRect(id, column, rect, LVIR_BOUNDS));
        Click(list.GetSafeHwnd(), POINT{rect.left + 6, rect.CenterPoint().y});
    }

    CellFiles m_cells;
    std::string m_otherPalette, m_otherCharacters, m_screen;
};

bool SamePath(const CString& a, const std::string& b) { return a.CompareNoCase(b.c_str()) == 0; }

TEST_F(PreviewFollowsFileProperties, ACellFileGivenOtherCharactersTakesItsSetupsObjCharactersAlong)
{
    auto* cells = dynamic_cast<CObjDoc*>(OpenThroughMenu(m_cells.cell));
    ASSERT_NE(cells, nullptr);
    ASSERT_NE(OpenThroughMenu(m_otherCharacters), nullptr);
    ASSERT_EQ(cells->Is2DMapping(), 1);
    CPreviewDoc* setup = NewSetup([this](CPreviewDetail& detail) {
        CPreviewCellItem& obj = detail.m_cell;
        obj.SetState(CPreviewCellItem::StateShown | CPreviewCellItem::StateAutoRelated);
        obj.m_cellFile.m_fileName = m_cells.cell.c_str();
        obj.m_characterFile.m_fileName = m_cells.character.c_str();
        obj.m_colorPaletteFile.m_fileName = m_cells.palette.c_str();
        obj.RefreshCellFile(true, false);
        obj.RefreshCharacterFile(false);
        obj.RefreshPaletteFile();
    });
    ASSERT_NE(setup, nullptr);
    setup->SetModifiedFlag(FALSE);

    // The cell window's properties pane: the character file row takes the other characters.
    CObjView* canvas = ViewOf<CObjView>(cells);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(ChooseWindow(canvas->GetParentFrame()));
    Click(canvas->GetSafeHwnd(), POINT{4, 4});
    CPropView* pane = CPropView::GetPane();
    ASSERT_EQ(pane->GetDocument(), cells);
    CTreeListCtrl& tree = *pane->GetTreeList();
    CTreeListItem* row = tree.FindItemByText(cells->GetPropertyRows()[CObjDoc::RowCharacterFile].m_label);
    ASSERT_NE(row, nullptr);
    ClickCell(tree, row->m_id, 1);
    if (tree.GetOpenEditor() == nullptr)
        ClickCell(tree, row->m_id, 1);
    ASSERT_NE(tree.GetOpenEditor(), nullptr);
    CComboBox* choices = tree.GetOpenEditor()->GetCombo();
    ASSERT_NE(choices, nullptr);
    int other = -1;
    for (int i = 0; i < choices->GetCount(); ++i) {
        CString text;
        choices->GetLBText(i, text);
        if (text.Find("others.zcg") >= 0)
            other = i;
    }
    ASSERT_GE(other, 0);
    // The other characters chosen in the row's list and the choice committed.
    // (as the list's own choice ends: the selection, then its notice to the box's owner)
    choices->SetCurSel(other);
    choices->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(choices->GetDlgCtrlID(), CBN_SELENDOK),
                                      reinterpret_cast<LPARAM>(choices->GetSafeHwnd()));
    tree.EndEdit(TRUE, TRUE);
    Settle();
    ASSERT_TRUE(SamePath(cells->GetLinkedCharacterPath(), m_otherCharacters))
        << cells->GetLinkedCharacterPath().GetString() << " modified " << cells->IsModified();

    // The setup follows: the OBJ layer's characters and their palette, the setup modified.
    const CPreviewCellItem& obj = setup->GetDetail().m_cell;
    EXPECT_TRUE(SamePath(obj.m_characterFile.m_fileName, m_otherCharacters))
        << obj.m_characterFile.m_fileName.GetString();
    EXPECT_TRUE(SamePath(obj.m_colorPaletteFile.m_fileName, m_otherPalette))
        << obj.m_colorPaletteFile.m_fileName.GetString();
    EXPECT_TRUE(setup->IsModified());
}

TEST_F(PreviewFollowsFileProperties, AScreensNewCommentShowsInTheBgRowOfItsLayer)
{
    CDocument* screenDoc = OpenThroughMenu(m_screen);
    auto* screen = dynamic_cast<CScrDoc*>(screenDoc);
    ASSERT_NE(screen, nullptr);
    CPreviewDoc* setup = NewSetup([this](CPreviewDetail& detail) {
        detail.m_group.ModifyState(CPreviewScreenGroup::StateEnabled, CPreviewScreenGroup::StateEnabled);
        CPreviewScreenItem* layer = detail.m_group.GetScreen(0);
        layer->SetState(CPreviewScreenItem::StateShown);
        layer->m_screenFile.m_fileName = m_screen.c_str();
        layer->m_characterFile.m_fileName = m_cells.character.c_str();
        layer->RefreshScreenFile(false);
        layer->RefreshCharacterFile(false);
        detail.m_group.UpdateBgAssignment();
    });
    ASSERT_NE(setup, nullptr);
    CTreeListCtrl& bgRows = SetupView()->GetBasisPage()->GetBgList();
    ASSERT_EQ(std::string(GetListCellText(bgRows, 0, BgColumnComment).GetString()), "north");

    // The screen window's properties pane: a new comment typed into its comment box.
    CScrView* canvas = ViewOf<CScrView>(screen);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(ChooseWindow(canvas->GetParentFrame()));
    Click(canvas->GetSafeHwnd(), POINT{4, 4});
    CPropView* pane = CPropView::GetPane();
    ASSERT_EQ(pane->GetDocument(), screen);
    ASSERT_NE(pane->GetCommentEditor(), nullptr);
    // The pane scrolled down to the comment.
    CTreeListCtrl& tree = *pane->GetTreeList();
    tree.EnsureVisible(tree.GetItemCount() - 1, FALSE);
    Settle();
    ASSERT_TRUE(pane->GetCommentEditor()->IsWindowVisible());
    // The user clicks into the box and writes the new comment over the old one.
    Click(pane->GetCommentEditor()->GetSafeHwnd(), POINT{6, 6});
    ASSERT_EQ(::GetFocus(), pane->GetCommentEditor()->GetSafeHwnd());
    pane->GetCommentEditor()->SetSel(0, -1);
    pane->GetCommentEditor()->ReplaceSel("south", TRUE);
    // Leaving the box commits the comment: a click on the canvas beside the screen (a press
    // in the selection the first click made would start dragging it).
    Click(canvas->GetSafeHwnd(), POINT{300, 300});
    ASSERT_EQ(std::string(screen->GetComment().GetString()), "south");

    EXPECT_EQ(std::string(GetListCellText(bgRows, 0, BgColumnComment).GetString()), "south");
    EXPECT_EQ(std::string(setup->GetDetail().m_group.GetScreen(0)->m_comment.GetString()), "south");
}

}  // namespace
