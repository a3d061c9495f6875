// What a user typed and left open in an edit (the Properties pane's comment box, a cell of the
// placement table, a box of the colour edit panel) belongs to the document when a command
// takes it: Ctrl+S or a Save button saves it, and Ctrl+F4, File > Close or File > Close All
// asks about it as a change (Yes saves it); a value the cell refuses stops the close with the cell's message,
// the window and the typed text staying. The menus, keys and tool bar buttons leave the focus in the edit, as
// on screen.
#include "support/PropertiesPaneProgram.h"
#include "tests/app/DialogDriver.h"
#include "tests/app/ProgramEditingFixture.h"
#include "tests/assembled/MultiCellTestFiles.h"

#include "docbase/AskSaveDialog.h"
#include "framework/ListViewEx.h"
#include "multicell/MultiCellChildFrm.h"
#include "multicell/MultiCellDoc.h"
#include "multicell/MultiCellFile.h"
#include "multicell/MultiCellInfo.h"
#include "multicell/MultiCellView.h"
#include "palette/ColorPaletteDockFrame.h"
#include "palette/ColorPaletteView.h"
#include "palette/PaletteAdjust.h"
#include "res/CellEditingIds.h"
#include "res/ColorPaletteIds.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class OpenEditBeforeCommands : public PropertiesPaneProgram
{
protected:
    void BeforeStart() override
    {
        m_files = WriteMultiCellFiles(m_folder, {MakePlacement(0, 0, 0), MakePlacement(16, 0, 1)});
    }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        ASSERT_NE(OpenThroughMenu(m_files.cell), nullptr);
        OpenMultiCells();
    }
    void OpenMultiCells()
    {
        m_doc = dynamic_cast<CMultiCellDoc*>(OpenThroughMenu(m_files.multiCell));
        ASSERT_NE(m_doc, nullptr);
        CMultiCellView* view = ViewOf<CMultiCellView>(m_doc);
        ASSERT_NE(view, nullptr);
        m_frame = view->GetParentMultiCellFrame();
        ASSERT_NE(m_frame, nullptr);
        m_frame->MDIActivate();
        Settle();
    }
    // Whether the multi-cell file is still open.
    static bool MultiCellsOpen()
    {
        for (CDocument* doc : OpenDocuments())
            if (dynamic_cast<CMultiCellDoc*>(doc) != nullptr)
                return true;
        return false;
    }
    // The multi-cell file as saved.
    CMultiCellFileContents Saved()
    {
        CMultiCellFileContents saved;
        const std::vector<BYTE> bytes = ReadBytes(m_files.multiCell);
        EXPECT_TRUE(ReadMultiCellFile(bytes.data(), bytes.size(), saved));
        return saved;
    }
    // The window maximised: it stays the active document window (the one Ctrl+F4 closes) while
    // a tool window has the focus.
    void Maximise()
    {
        m_frame->ShowWindow(SW_MAXIMIZE);
        Settle();
    }
    // The placement table of the maximised window, shown as its menu item shows it.
    CMultiCellInfo* PlacementTable()
    {
        Maximise();
        const std::initializer_list<const char*> item = {"Multicell|マルチセル",
                                                         "Detailed Information List|詳細情報リスト"};
        if (!IsMenuItemChecked(item)) {
            EXPECT_TRUE(ChooseMenu(item));
        }
        CMultiCellInfo* table = m_frame->GetFramePanePlacementTable();
        EXPECT_NE(table, nullptr);
        if (table != nullptr) {
            EXPECT_EQ(table->GetRowCount(), 2);
        }
        return table;
    }
    // Types digits straight onto the X cell of placement 1 of the table: the first opens the
    // cell's edit box, which keeps the focus.
    void TypeIntoPlacementX(CMultiCellInfo* table, const char* digits)
    {
        const CRect cell = table->GetCellRect(CMultiCellInfo::ColX, 1);
        const CPoint scroll = table->GetScrollPosition();
        Click(table->GetSafeHwnd(), POINT{cell.CenterPoint().x - scroll.x, cell.CenterPoint().y - scroll.y});
        ASSERT_EQ(table->GetCursorSubItem(), CMultiCellInfo::ColX);
        ASSERT_EQ(table->GetCursorItem(), 1);
        for (const char* c = digits; *c != '\0'; ++c)
            Key(static_cast<WORD>(*c));
        ASSERT_TRUE(table->IsEditorShown());
        ASSERT_NE(table->GetEditBox(), nullptr);
        ASSERT_EQ(::GetFocus(), table->GetEditBox()->GetSafeHwnd());
    }

    MultiCellFiles m_files;
    CMultiCellDoc* m_doc = nullptr;
    CMultiCellChildFrm* m_frame = nullptr;
};

using OpenEditBeforePaletteSave = program_test::ProgramEditing;

}  // namespace

// The comment typed into the box, the box still holding the focus, is a change the closing
// window asks about; Yes writes it into the file. File > Close All asks with its own
// question, which can answer for every document.
TEST_F(OpenEditBeforeCommands, ACommentStillInItsBoxIsAskedAboutWhenTheWindowCloses)
{
    // Each close answers Yes to the questions it asks and tells how many it asked.
    const struct {
        const char* how;
        const char* comment;
        std::function<size_t(MessageBoxRecorder&)> close;
    } closes[] = {
        {"Ctrl+F4", "north",
         [](MessageBoxRecorder& boxes) {
             boxes.Answer(IDYES);
             Key(VK_F4, true);
             return boxes.Count();
         }},
        {"File > Close", "south",
         [](MessageBoxRecorder& boxes) {
             boxes.Answer(IDYES);
             ChooseMenu({"File|ファイル", "Close|閉じる"});
             return boxes.Count();
         }},
        {"File > Close All", "east",
         [](MessageBoxRecorder& boxes) {
             DialogDriver dialogs;
             dialogs.Press(CAskSaveDialog::answerYes);
             ChooseMenu({"File|ファイル", "Close All|すべて閉じる"});
             return boxes.Count() + (1 - dialogs.Remaining()) + dialogs.Unexpected();
         }},
    };
    for (const auto& c : closes) {
        if (!MultiCellsOpen())
            OpenMultiCells();
        Maximise();
        CPropView* pane = PaneFor(m_doc, m_frame);
        ASSERT_NE(pane, nullptr) << c.how;
        TypeIntoCommentBox(pane, c.comment);
        ASSERT_FALSE(HasFatalFailure()) << c.how;
        m_boxes.Clear();
        EXPECT_EQ(c.close(m_boxes), 1u) << c.how;
        EXPECT_FALSE(MultiCellsOpen()) << c.how;
        EXPECT_STREQ(Saved().m_comment.GetString(), c.comment) << c.how;
    }
}

// Ctrl+S with the focus in the comment box saves the typed comment, and the box, refilled
// with the saved file's rows, still shows it.
TEST_F(OpenEditBeforeCommands, CtrlSSavesTheCommentStillInItsBox)
{
    CPropView* pane = PaneFor(m_doc, m_frame);
    ASSERT_NE(pane, nullptr);
    TypeIntoCommentBox(pane, "north");
    ASSERT_FALSE(HasFatalFailure());
    m_boxes.Clear();
    Key('S', true);
    EXPECT_EQ(m_boxes.Count(), 0u);
    EXPECT_STREQ(Saved().m_comment.GetString(), "north");
    EXPECT_FALSE(m_doc->IsModified());
    ASSERT_NE(pane->GetCommentEditor(), nullptr);
    CString shown;
    pane->GetCommentEditor()->GetWindowText(shown);
    EXPECT_STREQ(shown.GetString(), "north");
}

// A number typed onto a placement's X and left open is a change Ctrl+F4 asks about, and Yes
// saves it; one outside the canvas stops the close with the cell's message, the window, the
// open edit box and the placement staying as they were.
TEST_F(OpenEditBeforeCommands, ANumberStillOpenInThePlacementTableIsAskedAboutOrStopsTheClose)
{
    CMultiCellInfo* table = PlacementTable();
    ASSERT_NE(table, nullptr);
    TypeIntoPlacementX(table, "7");
    ASSERT_FALSE(HasFatalFailure());
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    Key(VK_F4, true);
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_FALSE(MultiCellsOpen());
    CMultiCellFileContents saved = Saved();
    ASSERT_EQ(saved.m_multiCells.size(), 1u);
    ASSERT_EQ(saved.m_multiCells[0]->GetCount(), 2);
    EXPECT_EQ(saved.m_multiCells[0]->GetPlacement(1).x, 7);

    OpenMultiCells();
    table = PlacementTable();
    ASSERT_NE(table, nullptr);
    TypeIntoPlacementX(table, "300");
    ASSERT_FALSE(HasFatalFailure());
    m_boxes.Clear();
    Key(VK_F4, true);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.Last().stringId, static_cast<UINT>(IDS_OBJ_X_RANGE));
    EXPECT_TRUE(MultiCellsOpen());
    EXPECT_TRUE(table->IsEditorShown());
    EXPECT_EQ(m_doc->GetPlacement(0, 1).x, 7);
    Key(VK_ESCAPE);
    EXPECT_FALSE(table->IsEditorShown());
}

// A red typed into the colour edit panel and left in its box is saved by the palette window's
// Save button.
TEST_F(OpenEditBeforePaletteSave, ARedStillInItsBoxIsSavedByTheWindowsSaveButton)
{
    auto* doc = dynamic_cast<CPalDoc*>(OpenThroughMenu(m_files.palette));
    ASSERT_NE(doc, nullptr);
    CColorPaletteView* view = PaletteWindow();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetCurrentPaletteDoc(), doc);
    ClickEntry(view, 0x12);
    if (!view->GetLayoutFlag(CColorPaletteView::FlagEditPanel)) {
        ASSERT_TRUE(ChooseMenu({"Palette|パレット", "Display Color Edit Panel|カラー編集パネルの表示"}));
    }
    CWnd* red = view->GetDlgItem(IDC_COLOR_EDIT_R);
    ASSERT_TRUE(red->IsWindowVisible());
    const int typed = ChannelBits(GetRValue(doc->GetColor(2, 1))) == 7 ? 9 : 7;
    Click(red->GetSafeHwnd(), POINT{4, 4});
    ASSERT_EQ(::GetFocus(), red->GetSafeHwnd());
    Key(VK_END);
    for (int length = red->GetWindowTextLength(); length > 0; --length)
        Key(VK_BACK);
    Key(static_cast<WORD>('0' + typed));
    ASSERT_EQ(::GetFocus(), red->GetSafeHwnd());

    CToolBar& bar = CColorPaletteDockFrame::FromView(view)->GetDocToolBar();
    CRect button;
    bar.GetItemRect(bar.CommandToIndex(ID_FILE_SAVE), &button);
    Click(bar.GetSafeHwnd(), button.CenterPoint());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ChannelBits(GetRValue(doc->GetColor(2, 1))), typed);
    auto* saved = new CellTestPalDoc;
    saved->m_bAutoDelete = TRUE;
    ASSERT_TRUE(saved->OnOpenDocument(m_files.palette.c_str()));
    EXPECT_EQ(ChannelBits(GetRValue(saved->GetColor(2, 1))), typed);
    saved->OnCloseDocument();
}
