// The character counts of a one-dimensional cell file in its window's title follow every OBJ
// change at once: a size or shape chosen from the canvas's context menu, and the character
// number stepped with the keypad in the OBJ pane, update ChrCount, AllChrCount and the
// warning that the cells take more characters than the target holds.
#include "tests/assembled/CellWindowFixture.h"

#include "cell/ObjFileZce.h"
#include "cell/ObjTree.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

class CellCharacterCounts : public CellWindow
{
protected:
    // A 16-colour character file of 1024 characters and a cell file mapped in 1D (one
    // character a unit). Cell 0: two 8 x 8 OBJs of character 1, which share their character
    // (1 unit). Cell 1: fifteen 64 x 64 OBJs of distinct characters and an 8 x 8 one (961
    // units). 962 of the 1024 units are used.
    void BeforeStart() override
    {
        m_files =
            CellFiles{m_folder.Path("colors.zcl"), m_folder.Path("tiles.zcg"), m_folder.Path("hero.zce")};
        WriteDistinctPalette(m_files.palette, 37, 11);
        WriteCharacterFile(m_files.character, m_files.palette, RECT{8, 0, 9, 1}, 3);
        CellTestObjDoc cells;
        cells.SetLinkedCharFile(m_files.character.c_str());
        cells.SetMappingMode(0);
        ASSERT_EQ(cells.AddCell(), 0);
        cells.GetCell(0)->AddObjValues(0, 0, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        cells.GetCell(0)->AddObjValues(0, 16, 0, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        ASSERT_EQ(cells.AddCell(), 1);
        for (int k = 0; k < 15; ++k)
            cells.GetCell(1)->AddObjValues(0, -32, -32, k * 64, 0, 0x33, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        cells.GetCell(1)->AddObjValues(0, 0, 0, 1000, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        CChrImage characters;
        ASSERT_TRUE(characters.ReadZcg(m_files.character.c_str()));
        const std::vector<BYTE> bytes = CObjFileZce::Build(cells, "tiles.zcg", true, &characters);
        std::ofstream(m_files.cell, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Title()
    {
        CString title;
        m_frame->GetWindowText(title);
        return title.GetString();
    }
    CObjTree& Tree() { return *m_frame->GetFramePaneObjTree(); }
    // A click on a cell of the OBJ pane.
    void ClickTree(int column, int row)
    {
        const CRect rect = Tree().GetCellRect(column, row);
        const CPoint scroll = Tree().GetScrollPosition();
        Click(Tree().GetSafeHwnd(), POINT{rect.CenterPoint().x - scroll.x, rect.CenterPoint().y - scroll.y});
    }
};

std::string Counts(int cell, int all)
{
    return "ChrCount:" + std::to_string(cell) + " AllChrCount:" + std::to_string(all) + "/1024";
}

}  // namespace

TEST_F(CellCharacterCounts, TheTitleFollowsEveryObjChangeAtOnce)
{
    ASSERT_TRUE(ChooseMenu({"Cell|セル", "Detailed Information List|詳細情報リスト"}));
    Show(Canvas(), 2, 2);
    const struct {
        const char* change;
        std::function<bool()> make;
        int cell, all;
    } changes[] = {
        {"OBJ Size (Set Directly) 64x64",
         [this] {
             return ChooseFromContextMenu(Canvas()->GetSafeHwnd(), ClientOf(2, 2),
                                          {"OBJ Size (Set Directly)|OBJサイズ直接指定", "64x64"});
         },
         65, 1026},
        {"OBJ Shape Oblong Rectangle",
         [this] {
             return ChooseFromContextMenu(Canvas()->GetSafeHwnd(), ClientOf(2, 2),
                                          {"OBJ Shape|OBJ形状", "Oblong Rectangle|横長"});
         },
         3, 964},
        {"OBJ Size 3",
         [this] {
             return ChooseFromContextMenu(Canvas()->GetSafeHwnd(), ClientOf(2, 2),
                                          {"OBJ Size|OBJサイズ", "Size 3|サイズ3"});
         },
         65, 1026},
        {"the character number stepped with the keypad in the OBJ pane",
         [this] {
             ClickTree(CObjTree::ColName, 0);
             Key(VK_ADD);
             return m_doc->GetCell(0)->GetObj(0).name == 2;
         },
         2, 963},
    };
    for (const auto& c : changes) {
        // The first OBJ of cell 0 alone selected, with a click on the canvas.
        Canvas()->GetParentFrame()->ActivateFrame();
        Click(Canvas()->GetSafeHwnd(), ClientOf(2, 2));
        ASSERT_EQ(m_doc->GetCell(0)->GetSelectedCount(), 1) << c.change;
        ASSERT_NE(Title().find(Counts(1, 962)), std::string::npos) << c.change << ": " << Title();
        ASSERT_EQ(Title().find("LIMIT OVER"), std::string::npos) << c.change << ": " << Title();

        ASSERT_TRUE(c.make()) << c.change;
        EXPECT_NE(Title().find(Counts(c.cell, c.all)), std::string::npos) << c.change << ": " << Title();
        EXPECT_EQ(Title().find("LIMIT OVER") != std::string::npos, c.all > 1024)
            << c.change << ": " << Title();

        // Undo takes the change back, and the counts with it.
        ASSERT_TRUE(ChooseMenu({"Edit|編集", "Undo|元に戻す"})) << c.change;
        EXPECT_NE(Title().find(Counts(1, 962)), std::string::npos) << c.change << ": " << Title();
    }
}
