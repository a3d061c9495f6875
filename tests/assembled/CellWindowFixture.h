// The assembled program with a cell file opened through File > Open: its files written
// before the start, the cell window found, and the canvas reached as a user reaches it
// (client points of cell dots, the colour a dot shows).
#pragma once

#include "support/AssembledProgram.h"
#include "tests/assembled/CellTestFiles.h"

#include "cell/ObjChildFrm.h"
#include "cell/ObjDoc.h"
#include "cell/ObjView.h"
#include "graphics/ChrImage.h"
#include "graphics/PaletteLinkService.h"

#include <algorithm>
#include <string>
#include <vector>

struct CellFiles {
    std::string palette, character, cell;
};

// A palette of distinct colours, a 16-colour character file whose character 1 shows colour 3
// at its top-left dot, and a 2D cell file of `cells` cells, each with character 1 as an
// 8 x 8 OBJ of palette 0 at every point of `objs` (cell dots), in that order.
inline CellFiles WriteCellFiles(const TempFolder& folder, const std::vector<POINT>& objs = {{0, 0}},
                                int cells = 3)
{
    CellFiles files{folder.Path("colors.zcl"), folder.Path("tiles.zcg"), folder.Path("hero.zce")};
    WriteDistinctPalette(files.palette, 37, 11);
    WriteCharacterFile(files.character, files.palette, RECT{8, 0, 9, 1}, 3);
    CellTestObjDoc doc;
    doc.SetLinkedCharFile(files.character.c_str());
    for (int i = 0; i < cells; ++i) {
        EXPECT_EQ(doc.AddCell(), i);
        for (const POINT& at : objs)
            doc.GetCell(i)->AddObjValues(0, at.x, at.y, 1, 0, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(doc.WriteCellFile(files.cell.c_str(), 1), 1);
    return files;
}

class CellWindow : public AssembledProgram
{
protected:
    void BeforeStart() override { m_files = WriteCellFiles(m_folder); }
    void SetUp() override
    {
        AssembledProgram::SetUp();
        // The user opens the character file (which brings its palette), then the cells.
        ASSERT_NE(OpenThroughMenu(m_files.character), nullptr);
        m_doc = OpenCells(m_files.cell, m_frame);
        ASSERT_NE(m_doc, nullptr);
        ASSERT_NE(m_frame, nullptr);
    }
    // Opens a cell file through File > Open and activates its window; nullptr when none.
    CObjDoc* OpenCells(const std::string& path, CObjChildFrm*& frame)
    {
        auto* doc = dynamic_cast<CObjDoc*>(OpenThroughMenu(path));
        Settle();
        CObjView* view = ViewOf<CObjView>(doc);
        frame = view != nullptr ? dynamic_cast<CObjChildFrm*>(view->GetParentFrame()) : nullptr;
        if (frame == nullptr)
            return nullptr;
        frame->MDIActivate();
        Settle();
        return doc;
    }
    // Opens the cell file through File > Open again; its window becomes m_frame.
    bool ReopenCells()
    {
        m_doc = OpenCells(m_files.cell, m_frame);
        return m_frame != nullptr;
    }
    CObjView* Canvas() { return m_frame->GetFramePaneCellView(); }
    // Scrolls view so that cell dot (x, y) is in its middle.
    static void Show(CObjView* view, int x, int y)
    {
        const int m = static_cast<int>(view->m_nMag);
        CRect client;
        view->GetClientRect(&client);
        view->ScrollTo(std::max(0, (x + 256) * m - client.Width() / 2),
                       std::max(0, (y + 128) * m - client.Height() / 2));
        Settle();
    }
    // The width of a column of the window's splitter.
    int Column(int col)
    {
        int current = 0, minimum = 0;
        m_frame->GetSplitter().GetColumnInfo(col, current, minimum);
        return current;
    }
    // The client point of view at the middle of cell dot (x, y).
    static POINT ClientOf(CObjView* view, int x, int y)
    {
        const int m = static_cast<int>(view->m_nMag);
        const CPoint scroll = view->GetScrollPosition();
        return POINT{(x + 256) * m + m / 2 - scroll.x, (y + 128) * m + m / 2 - scroll.y};
    }
    POINT ClientOf(int x, int y) { return ClientOf(Canvas(), x, y); }
    // The colour the canvas shows at the middle of canvas dot (x, y).
    COLORREF CanvasDot(int x, int y)
    {
        CObjView* view = Canvas();
        view->Invalidate();
        view->UpdateWindow();
        const int m = static_cast<int>(view->m_nMag);
        const CPoint scroll = view->GetScrollPosition();
        HDC dc = ::GetDC(view->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, x * m + m / 2 - scroll.x, y * m + m / 2 - scroll.y);
        ::ReleaseDC(view->GetSafeHwnd(), dc);
        return colour;
    }
    // The colour of an entry of palette 0 as the linked characters show it.
    COLORREF PaletteColour(int index)
    {
        CChrImage* image = FindCharacterImageFor(m_files.character.c_str());
        IPaletteColors* colours = image != nullptr ? image->GetLinkedPalette() : nullptr;
        return colours != nullptr ? colours->GetColorFor(index, 0, 7) & 0xFFFFFF : 0xFFFFFFFF;
    }

    CellFiles m_files;
    CObjDoc* m_doc = nullptr;
    CObjChildFrm* m_frame = nullptr;
};
