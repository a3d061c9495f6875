// The brush window run for real: finding or writing "brush.ini", the folder question and its
// Cancel, the brush grid's pixels and picking a brush with the mouse.
#include <gtest/gtest.h>

#include "character/BrushHost.h"
#include "character/BrushView.h"
#include "framework/AppHelpers.h"
#include "platform/CmdTarget.h"
#include "platform/Frame.h"
#include "platform/Gdi.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"
#include "support/MessagePump.h"
#include "support/TempFiles.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The options in memory, and the brushes the drawing was given.
class CTestBrushHost : public CBrushHost
{
public:
    void OnBrushesLoaded(const CBrushFile& brushes) override
    {
        // The number of calls shows whether a load was passed on once or repeatedly; the table
        // holds the latest load only, as FillTable replaces what was there.
        ++m_loads;
        brushes.FillTable(m_table);
    }
    int m_loads = 0;
    CBrushList m_table;
};

// The view with the folder browser replaced by a script of answers (empty text: Cancel).
class CScriptedBrushView : public CBrushView
{
public:
    std::deque<std::string> m_folders;
    int m_asked = 0;
    BOOL AskBrushFolder() override
    {
        // Counted before the answer is looked at, so a cancelled question counts too.
        ++m_asked;
        // A script that has run out answers like Cancel, so a view that keeps asking cannot loop
        // forever. An empty answer is not removed and would cancel again.
        if (m_folders.empty() || m_folders.front().empty())
            return FALSE;
        // The chosen folder travels through the host's path; the return value only says whether
        // there was a choice.
        GetBrushHost().SetBrushPath(m_folders.front().c_str());
        m_folders.pop_front();
        return TRUE;
    }
};

// Records the enabled state without a menu or control behind it. It starts as true, so false can
// only come from an explicit Enable(FALSE).
class CEnableCmdUI : public CCmdUI
{
public:
    bool enabled = true;
    void Enable(BOOL on = TRUE) override { enabled = on != FALSE; }
};

// With the default brushes a cell is 34 pixels, so this client area holds five whole columns (170)
// and four whole rows (136). The pixel and click positions in the tests rest on these numbers.
const int kClientWidth = 200;
const int kClientHeight = 160;

class BrushViewTest : public testing::Test
{
protected:
    // The test host goes in before any view is opened, since the views and the scripted folder
    // answer reach their options through the installed host.
    void SetUp() override { m_previousHost = SetBrushHost(&m_host); }
    void TearDown() override
    {
        if (m_frame != nullptr && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        // Messages left over from closing the window are handled while the test host is still
        // installed; the previous one returns only after that.
        PumpMessages();
        SetBrushHost(m_previousHost);
    }
    // A frame of the client size holding a new view, whose initial update has run.
    CScriptedBrushView* OpenView(std::deque<std::string> folders = {})
    {
        m_frame = new CFrameWnd;
        EXPECT_TRUE(m_frame->Create(nullptr, "Brush", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        CRect outer(0, 0, kClientWidth, kClientHeight);
        ::AdjustWindowRectEx(&outer, m_frame->GetStyle(), FALSE, m_frame->GetExStyle());
        // SetWindowPos takes the outer size, so the wanted client rectangle was first grown by the
        // frame's borders and caption.
        m_frame->SetWindowPos(nullptr, 10, 10, outer.Width(), outer.Height(), SWP_NOZORDER);
        auto* view = new CScriptedBrushView;
        // The answers have to be in place before the view is created and updated, because the
        // folder question can come up while it opens.
        view->m_folders = std::move(folders);
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, kClientWidth, kClientHeight), m_frame, AFX_IDW_PANE_FIRST));
        m_frame->ShowWindow(SW_SHOW);
        view->OnInitialUpdate();
        PumpMessages();
        return view;
    }
    // The view's painting at its client size.
    std::vector<COLORREF> Paint(CBrushView* view)
    {
        CRect client;
        view->GetClientRect(&client);
        // Remembered for At, which needs the row length to find a pixel.
        m_width = client.Width();
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        DWORD* bits = nullptr;
        HBITMAP bitmap = CreateTopDownDib32(client.Width(), client.Height(), &bits);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        CDC dc;
        dc.Attach(memory);
        // Calling OnDraw on a memory DC keeps the result independent of whether the window is
        // covered or partly off the screen.
        view->OnDraw(&dc);
        // Detached so that the CDC object gives up the handle, which is deleted by hand below.
        dc.Detach();
        ::GdiFlush();
        std::vector<COLORREF> pixels(static_cast<size_t>(client.Width()) * client.Height());
        // GDI may hold drawing calls back in a batch, so the bits are read only after the flush.
        const DWORD* source = bits;
        // A 32-bit DIB pixel is 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so red and blue change
        // places. Without this, only greys and pure green would compare correctly.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = RGB((source[i] >> 16) & 0xFF, (source[i] >> 8) & 0xFF, source[i] & 0xFF);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        return pixels;
    }
    COLORREF At(const std::vector<COLORREF>& pixels, int x, int y) const
    {
        // The row length is that of the latest Paint, so the pixels passed in must come from that
        // call or from one at the same width.
        return pixels[static_cast<size_t>(y) * m_width + x];
    }
    void Click(CBrushView* view, int x, int y)
    {
        // SendMessage returns after the handler has run, so the pick is complete when Click ends
        // and no pumping is needed.
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    std::string DefaultText() const
    {
        return std::string(CBrushFile::GetDefaultText(), CBrushFile::GetDefaultTextLength());
    }
    std::vector<BYTE> DefaultBytes() const
    {
        const std::string text = DefaultText();
        return std::vector<BYTE>(text.begin(), text.end());
    }

    MessageBoxRecorder m_boxes;
    CTestBrushHost m_host;
    CBrushHost* m_previousHost = nullptr;
    // Stays null until OpenView runs, which TearDown checks before closing the frame.
    CFrameWnd* m_frame = nullptr;
    TempFolder m_folder;
    int m_width = 0;
};

}  // namespace

TEST_F(BrushViewTest, AnExistingFileIsLoadedWithoutAQuestion)
{
    m_host.SetBrushPath(m_folder.Folder().c_str());
    m_host.SetSelectBrush(4);
    const std::string text =
        "brush {\r\n\tname = a\r\n\tsize = 1x1\r\n\tcenter = 0x0\r\n\tpattern = 100\r\n};\r\n"
        "brush {\r\n\tname = b\r\n\tsize = 2x1\r\n\tcenter = 0x0\r\n\tpattern = 100, 40\r\n};\r\n";
    m_folder.Write("brush.ini", std::vector<BYTE>(text.begin(), text.end()));
    CBrushView* view = OpenView();
    EXPECT_EQ(0u, m_boxes.Count());
    EXPECT_TRUE(view->IsLoaded());
    EXPECT_EQ(2, view->GetBrushes().GetCount());
    // Loading an existing file leaves the stored choice alone, even though 4 lies beyond the two
    // brushes in this file.
    EXPECT_EQ(4, m_host.GetSelectBrush());
    // The drawing got brush 1 as pen size 1.
    EXPECT_EQ(1, m_host.m_loads);
    ASSERT_EQ(1, m_host.m_table.GetSizeCount());
    EXPECT_EQ(40, m_host.m_table.GetShape(1)->points[1].weight);
}

TEST_F(BrushViewTest, WithoutABrushFolderTheDefaultFileIsWrittenBesideTheProgram)
{
    CString folder = GetProgramFolder();
    const std::string path = std::string(folder.GetString()) + "brush.ini";
    // This test works in the real program folder. A brush.ini that was already there is neither
    // compared nor deleted; only a file the test itself caused is removed.
    const bool existed = FileExists(path);
    m_host.SetSelectBrush(3);
    CBrushView* view = OpenView();
    EXPECT_EQ(0u, m_boxes.Count());
    // The program folder comes with a trailing backslash, but the path is stored without it.
    EXPECT_EQ(std::string(folder.Left(folder.GetLength() - 1).GetString()),
              m_host.GetBrushPath().GetString());
    // The earlier choice of 3 falls back to brush 0 when the default file is set up.
    EXPECT_EQ(0, m_host.GetSelectBrush());
    EXPECT_EQ(10, view->GetBrushes().GetCount());
    if (!existed) {
        EXPECT_EQ(DefaultBytes(), ReadBytes(path));
        ::DeleteFileA(path.c_str());
    }
}

TEST_F(BrushViewTest, AMissingFileIsAskedForAndWrittenIntoTheChosenFolder)
{
    m_host.SetBrushPath(m_folder.Path("missing").c_str());
    m_host.SetSelectBrush(5);
    // The chosen folder exists but holds no brush.ini yet, so the default text is written there
    // without a second question.
    CScriptedBrushView* view = OpenView({m_folder.Folder()});
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(static_cast<UINT>(IDS_BRUSH_FILE_NOT_FOUND), m_boxes.Requests()[0].stringId);
    EXPECT_EQ(1, view->m_asked);
    EXPECT_EQ(m_folder.Folder(), m_host.GetBrushPath().GetString());
    EXPECT_EQ(DefaultBytes(), ReadBytes(m_folder.Path("brush.ini")));
    EXPECT_EQ(0, m_host.GetSelectBrush());
    EXPECT_EQ(10, view->GetBrushes().GetCount());
}

TEST_F(BrushViewTest, CancelEndsTheQuestionAndTheBuiltInBrushesAreUsed)
{
    // The first folder cannot take the file: not found, not created, asked again; then Cancel.
    const std::string nowhere = m_folder.Path("none\\deeper");
    m_host.SetBrushPath(m_folder.Path("missing").c_str());
    // Creating a file does not create missing folders, and the first answer names a folder inside
    // another missing one, so writing there fails.
    CScriptedBrushView* view = OpenView({nowhere, ""});
    EXPECT_EQ(2, view->m_asked);
    // In order: the first folder's file is not found, the chosen folder's file is not found, it
    // cannot be created, and then the question comes again. The empty answer ends the loop without
    // a further message.
    ASSERT_EQ(4u, m_boxes.Count());
    EXPECT_EQ(static_cast<UINT>(IDS_BRUSH_FILE_NOT_FOUND), m_boxes.Requests()[0].stringId);
    EXPECT_EQ("[" + nowhere + "\\brush.ini] is not found.\n", m_boxes.Requests()[1].text.GetString());
    EXPECT_EQ(static_cast<UINT>(IDS_BRUSH_FILE_NOT_CREATED), m_boxes.Requests()[2].stringId);
    EXPECT_EQ(static_cast<UINT>(IDS_BRUSH_FILE_NOT_FOUND), m_boxes.Requests()[3].stringId);
    EXPECT_TRUE(view->IsLoaded());
    EXPECT_EQ(10, view->GetBrushes().GetCount());
    // The built-in brushes also reach the host: ten brushes give nine pen sizes, as brush 0 is
    // left out.
    EXPECT_EQ(9, m_host.m_table.GetSizeCount());
    EXPECT_FALSE(FileExists(nowhere + "\\brush.ini"));
}

TEST_F(BrushViewTest, ADamagedFileIsReportedAndLeavesAnEmptyGridWhereNothingCanBePicked)
{
    m_host.SetBrushPath(m_folder.Folder().c_str());
    m_host.SetSelectBrush(0);
    // Three values for 2 x 2 cells make the block damaged.
    const std::string text =
        "brush {\r\n\tname = a\r\n\tsize = 2x2\r\n\tcenter = 0x0\r\n\tpattern = 1, 2, 3\r\n};\r\n";
    const std::string path = m_folder.Write("brush.ini", std::vector<BYTE>(text.begin(), text.end()));
    CBrushView* view = OpenView();
    // The brushes do not vanish in silence: one message names the file.
    ASSERT_EQ(1u, m_boxes.Count());
    // Position 0 means that the message begins with the full path.
    EXPECT_EQ(0, m_boxes.Last().text.Find(path.c_str())) << m_boxes.Last().text.GetString();
    CString format;
    format.LoadString(IDS_BRUSH_FILE_DAMAGED);
    // Only the longest fixed piece of the resource string is looked for, because the placeholders
    // have been replaced in the shown text.
    EXPECT_NE(-1, m_boxes.Last().text.Find(MessageBoxRecorder::LongestFixedPart(format)));
    EXPECT_TRUE(view->IsLoaded());
    EXPECT_EQ(0, view->GetBrushes().GetCount());
    EXPECT_EQ(0, m_host.m_table.GetSizeCount());
    // Set after loading, so a click that picked anything, such as cell 0 under (5, 5), would
    // change the 7.
    m_host.SetSelectBrush(7);
    Click(view, 5, 5);
    EXPECT_EQ(7, m_host.GetSelectBrush());
    // Only the grid: 20-pixel cells, no green frame.
    const std::vector<COLORREF> pixels = Paint(view);
    // With no brushes the largest width is 0, and a cell is 2 x 0 + 20 = 20 pixels.
    EXPECT_EQ(RGB(0, 0, 0), At(pixels, 20, 5));
    EXPECT_EQ(RGB(0, 0, 0), At(pixels, 5, 20));
    EXPECT_EQ(RGB(255, 255, 255), At(pixels, 10, 10));
}

TEST_F(BrushViewTest, TheGridShowsEveryBrushDoubledAndFramesTheCurrentOne)
{
    m_host.SetBrushPath(m_folder.Folder().c_str());
    m_folder.Write("brush.ini", DefaultBytes());
    m_host.SetSelectBrush(7);
    CBrushView* view = OpenView();
    ASSERT_EQ(10, view->GetBrushes().GetCount());
    // Cells of 2 x 7 + 20 = 34 pixels: five a row in 200 pixels.
    const std::vector<COLORREF> pixels = Paint(view);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), green = RGB(0, 0xC0, 0);
    // Row 150 lies between the horizontal lines at 136 and 170, and column 190 lies right of the
    // vertical line at 170, so each sample meets only the line it is meant for.
    for (int x : {0, 34, 68, 102, 136, 170})
        EXPECT_EQ(black, At(pixels, x, 150)) << x;
    for (int y : {0, 34, 68, 102, 136})
        EXPECT_EQ(black, At(pixels, 190, y)) << y;
    // Brush 0's dot at (-1, -1): picture (3 - 1 + 5, 7) doubled.
    EXPECT_EQ(black, At(pixels, 14, 14));
    // Doubling makes each dot a 2 x 2 block: 14 and 15 are black, 16 is white again.
    EXPECT_EQ(black, At(pixels, 15, 15));
    EXPECT_EQ(white, At(pixels, 16, 16));
    // Brush 5 (second row, first column), weight 50 above its centre: grey 128.
    EXPECT_EQ(RGB(128, 128, 128), At(pixels, 2 * (3 + 0 + 5), 2 * (17 + 3 - 1 + 5)));
    // The centre of brush 5 has weight 100 and is fully black. In picture units it is 3 + 5 = 8
    // across and, one 17-unit cell down, 17 + 8 = 25, which doubles to pixel (16, 50).
    EXPECT_EQ(black, At(pixels, 2 * 8, 2 * (17 + 8)));
    // Brush 7 (second row, third column) is framed in green inside its cell lines.
    const int left = 2 * 34, top = 34;
    // The left bar is four pixels wide, offsets 1 to 4, so 69 to 72 are green and 73 is not.
    // Offset 33 is the last pixel before the next grid line at 34.
    EXPECT_EQ(green, At(pixels, left + 1, top + 10));
    EXPECT_EQ(green, At(pixels, left + 4, top + 10));
    EXPECT_NE(green, At(pixels, left + 5, top + 10));
    EXPECT_EQ(green, At(pixels, left + 33, top + 10));
    EXPECT_EQ(green, At(pixels, left + 10, top + 33));
    // The grid line itself stays black; the frame begins one pixel inside it.
    EXPECT_EQ(black, At(pixels, left, top + 10));
    EXPECT_NE(green, At(pixels, 5 + 34, 10));
}

TEST_F(BrushViewTest, AClickPicksTheBrushUnderTheCursor)
{
    m_host.SetBrushPath(m_folder.Folder().c_str());
    m_folder.Write("brush.ini", DefaultBytes());
    m_host.SetSelectBrush(0);
    CBrushView* view = OpenView();
    // The index is row x 5 + column with 34-pixel cells: (150, 60) is column 4, row 1, so 9. The
    // cases share one view and run in order, so the two misses expect the 5 left by the case
    // before them: row 80 / 34 = 2 would start at brush 10, and column 185 / 34 = 5 is past the
    // last one.
    const struct {
        int x, y, selected;
    } cases[] = {
        {40, 10, 1},   // first row, second column
        {150, 60, 9},  // second row, last column
        {10, 40, 5},   // second row, first column
        {10, 80, 5},   // third row: no brush, the choice stays
        {185, 10, 5},  // right of the last whole column
        {100, 20, 2},  // first row, third column
    };
    for (const auto& c : cases) {
        Click(view, c.x, c.y);
        EXPECT_EQ(c.selected, m_host.GetSelectBrush()) << c.x << "," << c.y;
    }
    // A click also moves the keyboard focus to the view.
    EXPECT_EQ(::GetFocus(), view->GetSafeHwnd());
    // The frame follows the pick.
    const std::vector<COLORREF> pixels = Paint(view);
    // Brush 2 was the last pick and is framed at column 2 of the first row; brush 9, picked
    // earlier, no longer is.
    EXPECT_EQ(RGB(0, 0xC0, 0), At(pixels, 2 * 34 + 2, 10));
    EXPECT_NE(RGB(0, 0xC0, 0), At(pixels, 4 * 34 + 2, 34 + 10));
}

TEST_F(BrushViewTest, ResizingRebuildsThePictureAndNewWindowIsDisabled)
{
    m_host.SetBrushPath(m_folder.Folder().c_str());
    m_folder.Write("brush.ini", DefaultBytes());
    CBrushView* view = OpenView();
    // Narrower than two cells: one brush a row.
    view->SetWindowPos(nullptr, 0, 0, 60, 400, SWP_NOZORDER | SWP_NOMOVE);
    const std::vector<COLORREF> pixels = Paint(view);
    EXPECT_EQ(RGB(0, 0, 0), At(pixels, 2 * 8, 34 + 2 * 8));  // brush 1 under brush 0
    // With one brush a row, y = 112 falls into row 112 / 34 = 3 and picks brush 3. With the old
    // five columns the same point would be in a row without brushes.
    Click(view, 10, 34 * 3 + 10);
    EXPECT_EQ(3, m_host.GetSelectBrush());

    CEnableCmdUI ui;
    ui.m_nID = ID_WINDOW_NEW;
    // CN_UPDATE_COMMAND_UI asks for the state of the command and does not run it. The flag started
    // as true, so false shows that a handler reached through the view disabled it.
    view->OnCmdMsg(ID_WINDOW_NEW, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_FALSE(ui.enabled);
}
