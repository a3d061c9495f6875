// The cell document: cells with the animations following them, the 4096-cell limit, window
// marks, character units against the mapping, and the document through its template.
#include "CellTestSupport.h"

#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "docbase/TessarinDocTemplate.h"
#include "framework/PalView.h"
#include "platform/Frame.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <memory>

namespace {

// The cell index of every frame of animation 0.
std::vector<int> FrameCells(CObjDoc& doc)
{
    std::vector<int> cells;
    CAnimeSequence* animation = doc.GetAnimation(0);
    for (int i = 0; animation && i < animation->GetFrameCount(); ++i)
        cells.push_back(animation->GetFrame(i).cell);
    return cells;
}

class ObjDocTest : public ::testing::Test
{
protected:
    // Cells 0..n-1, each with one OBJ whose character name is 100 + its first index, and
    // one animation showing the cells in order.
    void MakeCells(int n)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(m_doc.AddCell(), i);
            m_doc.GetCell(i)->AddObjValues(0, 0, 0, 100 + i, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
        ASSERT_TRUE(m_doc.AddAnimation(0, 0));
        CAnimeSequence* animation = m_doc.GetAnimation(0);
        animation->SetFrameValue(FrameKindCell, 0, 0);
        for (int i = 1; i < n; ++i)
            animation->AddFrame(i, 4, 1, 1, 0, 0, 0, "");
    }
    // The character name of the first OBJ of every cell.
    std::vector<int> CellNames()
    {
        std::vector<int> names;
        for (int i = 0; i < m_doc.GetCellCount(); ++i)
            names.push_back(m_doc.GetCell(i)->GetObjCount() ? m_doc.GetCell(i)->GetObj(0).name : -1);
        return names;
    }
    TestObjDoc m_doc;
    NoticeRecorder m_notices;
};

TEST_F(ObjDocTest, InsertingDeletingAndMovingCellsCarriesTheFrames)
{
    MakeCells(4);
    EXPECT_EQ(m_doc.InsertCell(1), 1);
    EXPECT_EQ(CellNames(), (std::vector<int>{100, -1, 101, 102, 103}));
    EXPECT_EQ(FrameCells(m_doc), (std::vector<int>{0, 2, 3, 4}));

    EXPECT_EQ(m_doc.DeleteCell(3), 4);
    EXPECT_EQ(CellNames(), (std::vector<int>{100, -1, 101, 103}));
    EXPECT_EQ(FrameCells(m_doc), (std::vector<int>{0, 2, 3}));  // the frame of cell 102 is gone

    m_doc.MoveCell(0, 4);  // the first cell goes to the end
    EXPECT_EQ(CellNames(), (std::vector<int>{-1, 101, 103, 100}));
    EXPECT_EQ(FrameCells(m_doc), (std::vector<int>{3, 1, 2}));
    m_doc.MoveCell(3, 0);
    EXPECT_EQ(CellNames(), (std::vector<int>{100, -1, 101, 103}));
    EXPECT_EQ(FrameCells(m_doc), (std::vector<int>{0, 2, 3}));
    // Cells are not referred to from other documents: no notice.
    EXPECT_TRUE(m_notices.m_notices.empty());
}

TEST_F(ObjDocTest, BadCellIndicesChangeNothing)
{
    MakeCells(2);
    EXPECT_EQ(m_doc.InsertCell(3), 0);
    EXPECT_EQ(m_doc.InsertCell(-1), 0);
    EXPECT_EQ(m_doc.DeleteCell(2), 2);
    EXPECT_EQ(m_doc.MoveCellWithWindowMarks(0, 3), 0);
    EXPECT_EQ(m_doc.GetCell(2), nullptr);
    EXPECT_EQ(m_doc.ObjAtPoint(5, 0, 0), -1);
    EXPECT_EQ(CellNames(), (std::vector<int>{100, 101}));
}

TEST_F(ObjDocTest, DeletingTheLastCellLeavesOneEmptyCell)
{
    MakeCells(1);
    EXPECT_EQ(m_doc.DeleteCell(0), 1);
    ASSERT_NE(m_doc.GetCell(0), nullptr);
    EXPECT_EQ(m_doc.GetCell(0)->GetObjCount(), 0);
    EXPECT_EQ(m_doc.RemoveCell(0), 0);  // no replacement here
}

TEST_F(ObjDocTest, AFullCellTableRefusesNewCells)
{
    for (int i = 0; i < CObjDoc::MaxCells; ++i)
        ASSERT_EQ(m_doc.AddCell(), i);
    m_doc.GetCell(0)->AddObjValues(0, 0, 0, 7, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(m_doc.AddCell(), -1);
    EXPECT_EQ(m_doc.InsertCell(0), 0);
    EXPECT_EQ(m_doc.GetCellCount(), CObjDoc::MaxCells);
    EXPECT_EQ(m_doc.GetCell(0)->GetObj(0).name, 7);
}

TEST_F(ObjDocTest, WindowMarksMoveWithTheirCells)
{
    MakeCells(4);
    CellHintView view;
    m_doc.AddView(&view);
    m_doc.SetWindowMark(0, 1);
    m_doc.SetWindowMark(2, 1);
    EXPECT_EQ(m_doc.MoveCellWithWindowMarks(0, 3), 1);  // 0 lands at 2, 1 and 2 move up
    EXPECT_EQ(CellNames(), (std::vector<int>{101, 102, 100, 103}));
    EXPECT_EQ(m_doc.GetWindowMark(0), 0);
    EXPECT_EQ(m_doc.GetWindowMark(1), 1);
    EXPECT_EQ(m_doc.GetWindowMark(2), 1);
    EXPECT_EQ(view.m_hints, (std::vector<LPARAM>{9, 9}));
    EXPECT_EQ(FrameCells(m_doc), (std::vector<int>{2, 0, 1, 3}));
    m_doc.RemoveView(&view);
}

TEST(ObjDocUnits, CharacterUnitsOfOneObj)
{
    TestObjDoc doc;
    struct {
        int w, h, mode, boundary, units;
    } cases[] = {
        {1, 1, 6, 2, 8},   // 16 x 16, 256 colours, 128K
        {0, 0, 7, 3, 8},   // 8 x 8, 16 colours, 256K: 1 rounded up to 8
        {0, 0, 7, 0, 1},   // 8 x 8, 16 colours, 32K
        {0, 0, 8, 0, 2},   // a 256-colour character takes two units
        {3, 3, 7, 0, 64},  // 64 x 64
        {1, 0, 7, 2, 4},   // 16 x 8 at 128K: 2 rounded up to 4
        {3, 2, 6, 1, 64},  // 64 x 32, 256 colours
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc.GetCharUnitCount(c.w, c.h, c.mode, c.boundary), c.units)
            << c.w << "," << c.h << "," << c.mode << "," << c.boundary;
}

TEST(ObjDocUnits, SizeCodesOfTheHardwareShapes)
{
    TestObjDoc doc;
    const int expected[4][4] = {{0x00, 0x11, 0x22, 0x33},
                                {0x01, 0x02, 0x12, 0x23},
                                {0x10, 0x20, 0x21, 0x32},
                                {0x00, 0x00, 0x00, 0x00}};
    for (int shape = 0; shape < 4; ++shape)
        for (int size = 0; size < 4; ++size)
            EXPECT_EQ(doc.SizeCodeFromShapeSize(shape, size), expected[shape][size]) << shape << "," << size;
}

TEST(ObjDocUnits, TotalsPerCellAndPerFile)
{
    TestObjDoc doc;
    int total = 0, own = 0;
    EXPECT_EQ(doc.ComputeCharUnitTotals(0, &total, &own), 0);  // no cells
    for (int i = 0; i < 3; ++i)
        doc.AddCell();
    // Cells 0 and 1 show the same 16 x 16 character block, cell 1 also an 8 x 8 one; cell
    // 2 is empty.
    doc.GetCell(0)->AddObjValues(0, 0, 0, 0, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    doc.GetCell(1)->AddObjValues(0, 0, 0, 0, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    doc.GetCell(1)->AddObjValues(0, 16, 0, 40, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);

    EXPECT_EQ(doc.ComputeCharUnitTotals(1, &total, &own), 1);
    EXPECT_EQ(total, -1);  // 2D mapping shows no total

    doc.SetMappingMode(0);
    struct {
        int boundary, compress, cell, total, own;
    } cases[] = {
        {0, 1, 1, 5, 5},   // file units: the shared block counts once
        {0, 0, 1, 9, 5},   // cell units: 4 + (4 + 1)
        {2, 1, 1, 8, 8},   // 128K: the 8 x 8 block starts at unit 4 and takes 4
        {2, 0, 0, 12, 4},  // cell units at 128K: 4 + 8
        {0, 1, 2, 5, 0},   // an empty cell has no units of its own
    };
    for (const auto& c : cases) {
        doc.SetBoundaryCode(c.boundary);
        doc.SetCompress(c.compress);
        EXPECT_EQ(doc.ComputeCharUnitTotals(c.cell, &total, &own), 1);
        EXPECT_EQ(total, c.total) << c.boundary << "," << c.compress;
        EXPECT_EQ(own, c.own) << c.boundary << "," << c.compress;
    }
}

TEST(ObjDocUnits, LimitOfTheMapping)
{
    TestObjDoc doc;
    int limit = 0, mode = 0;
    EXPECT_EQ(doc.GetCharLimit(&limit, &mode), 1024);
    EXPECT_EQ(mode, -1);  // no linked character image
    doc.SetMappingMode(0);
    const int expected[4] = {1024, 2048, 4096, 8192};
    for (int b = 0; b < 4; ++b) {
        doc.SetBoundaryCode(b);
        EXPECT_EQ(doc.GetCharLimit(&limit, &mode), expected[b]);
        EXPECT_EQ(limit, expected[b]);
    }
}

// The document made by the cell template and given its new-document step.
class ObjDocTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CTessarinApp>();
        m_app->m_pDocManager = new CSceneDocManager;
        m_app->m_newCellDocOption[0] = 1;  // 1D
        m_app->m_newCellDocOption[1] = 2;  // 128K
        m_app->m_newCellDocOption[2] = 0;  // cell units
        // The program's document class in a plain frame: no main frame is needed.
        m_template = new CTessarinDocTemplate(IDR_CELL_DOC, RUNTIME_CLASS(CObjDoc), RUNTIME_CLASS(CFrameWnd),
                                              RUNTIME_CLASS(CPalView));
        m_app->m_pDocManager->AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        m_app->m_pDocManager->CloseAllDocuments(TRUE);
        m_app.reset();
    }
    MessageBoxRecorder m_boxes;
    std::unique_ptr<CTessarinApp> m_app;
    CDocTemplate* m_template = nullptr;
};

TEST_F(ObjDocTemplateTest, FileNewMakesOneCellAndOneAnimationUnmodified)
{
    CDocument* created = m_template->OpenDocumentFile(nullptr);
    auto* doc = dynamic_cast<CObjDoc*>(created);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetCellCount(), 1);
    EXPECT_EQ(doc->GetAnimationCount(), 1);
    EXPECT_EQ(doc->GetAnimation(0)->GetLabel(), "CellAnime0");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->Is2DMapping(), 0);
    EXPECT_EQ(doc->GetBoundaryCode(), 2);
    EXPECT_EQ(doc->GetCompress(), 0);
    EXPECT_EQ(doc->GetSnapshotCount(), 1);
    EXPECT_FALSE(doc->CanUndo());
    const CString path = doc->GetPathName();
    EXPECT_EQ(path.Right(9), "Cell0.zce") << path.GetString();
    EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
