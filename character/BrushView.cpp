// CBrushView: finding the brush file, the brush grid and picking a brush.
#include "BrushView.h"

#include "BrushHost.h"

#include "framework/AppHelpers.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>

// Lets the framework create the view at run time from its class information.
IMPLEMENT_DYNCREATE(CBrushView, CScrollView)

BEGIN_MESSAGE_MAP(CBrushView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CBrushView::OnUpdateNewWindow)
END_MESSAGE_MAP()

namespace {
const COLORREF kFrameColour = RGB(0, 0xC0, 0);
const int kFrameWidth = 4;

// The program's folder without its trailing backslash.
CString ProgramFolderWithoutSlash()
{
    CString folder = GetProgramFolder();
    // GetBrushFilePath adds "\\brush.ini" itself, so the slash would be doubled. A root folder
    // works too: "C:\" becomes "C:", then "C:\brush.ini".
    if (!folder.IsEmpty() && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}
}  // namespace

CBrushView::CBrushView() = default;

CBrushView::~CBrushView() = default;

// The path is built anew on each call, so it follows SetBrushPath at once. FindOrCreateBrushFile
// fills in an empty folder before it first asks for the path.
CString CBrushView::GetBrushFilePath() { return GetBrushHost().GetBrushPath() + "\\brush.ini"; }

void CBrushView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    // The framework may call this again for the same view; the brushes are loaded only once.
    if (m_initialised)
        return;
    CBrushHost& host = GetBrushHost();
    if (FindOrCreateBrushFile()) {
        // A file that cannot be read leaves no brush: the user is told why they are gone.
        if (m_brushes.Load(GetBrushFilePath()) == CBrushFile::kDamaged) {
            CString format, text;
            format.LoadString(IDS_BRUSH_FILE_DAMAGED);
            text.Format(format.GetString(), GetBrushFilePath().GetString());
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
        }
    } else {
        // No folder could hold the file and the user gave up: the default brushes still draw.
        m_brushes.LoadDefault();
    }
    // Set only after loading: the message boxes above let paint messages through, and until now
    // OnDraw and BrushAt turn back at this flag.
    m_initialised = TRUE;
    m_picture.reset();
    host.OnBrushesLoaded(m_brushes);
    SetScrollSizes(MM_TEXT, CSize(100, 100));
}

BOOL CBrushView::FindOrCreateBrushFile()
{
    CBrushHost& host = GetBrushHost();
    // True while the folder is the program's own and not a stored choice; the file is then created
    // there before the user is asked for a folder.
    bool defaulted = false;
    if (host.GetBrushPath().IsEmpty()) {
        host.SetBrushPath(ProgramFolderWithoutSlash());
        host.SetSelectBrush(0);
        defaulted = true;
    }
    for (;;) {
        const DWORD attributes = ::GetFileAttributesA(GetBrushFilePath());
        // A folder that happens to be called "brush.ini" does not count as the file.
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return TRUE;
        // The stored number belonged to a list that is no longer there, so the choice goes back to
        // brush 0.
        host.SetSelectBrush(0);
        if (defaulted) {
            if (WriteDefaultBrushFile())
                return TRUE;
            // The failed attempt has shown its own messages. The next turn finds defaulted false
            // and asks the user for a folder.
            defaulted = false;
            continue;
        }
        AfxMessageBox(IDS_BRUSH_FILE_NOT_FOUND, MB_OK);
        // Cancelling the folder dialog is the only way to return FALSE; OnInitialUpdate then loads
        // the built-in brushes.
        if (!AskBrushFolder())
            return FALSE;
        if (WriteDefaultBrushFile())
            return TRUE;
    }
}

BOOL CBrushView::WriteDefaultBrushFile()
{
    CBrushHost& host = GetBrushHost();
    const CString path = GetBrushFilePath();
    CString missing;
    missing.LoadString(IDS_BRUSH_FOLDER_NOT_FOUND);
    std::unique_ptr<CFile> file(
        host.OpenBrushFile(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, missing));
    bool written = false;
    if (file) {
        try {
            file->Write(CBrushFile::GetDefaultText(), static_cast<UINT>(CBrushFile::GetDefaultTextLength()));
            // Closing inside the try block turns an error during the close into a failed write as
            // well.
            file->Close();
            written = true;
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    if (!written) {
        AfxMessageBox(IDS_BRUSH_FILE_NOT_CREATED, MB_OK);
        return FALSE;
    }
    host.SetSelectBrush(0);
    return TRUE;
}

BOOL CBrushView::AskBrushFolder()
{
    CString folder = GetBrushHost().GetBrushPath();
    if (!BrowseForFolder(GetSafeHwnd(), "", folder, TRUE))
        return FALSE;
    GetBrushHost().SetBrushPath(folder);
    return TRUE;
}

void CBrushView::BuildPicture(int width, int height)
{
    const int mw = m_brushes.GetMaxWidth(), mh = m_brushes.GetMaxHeight();
    const int count = m_brushes.GetCount();
    // The picture is shown at double size, hence the division by 2: a window 400 wide with brushes
    // up to 7 wide gives 400 / 17 / 2 = 11 columns. The count must agree with the one in
    // GetCellRect and BrushAt, or frame and clicks would miss the brushes.
    m_columns = std::max(1, width / (mw + 10) / 2);
    // A last row that is not full still gets its place in the picture.
    m_rows = (count + m_columns - 1) / m_columns;
    m_picture = std::make_unique<CDibImage>();
    const int pictureWidth = std::max(1, width);
    const int pictureHeight = std::max(std::max(1, height), m_rows * (mh + 10));
    // Without a picture OnDraw still shows the grid, and the next paint tries again because
    // m_picture is null.
    if (!m_picture->Create(pictureWidth, pictureHeight, 1, 24, 0)) {
        m_picture.reset();
        return;
    }
    m_picture->Fill(0xFFFFFF);
    for (int n = 0; n < count; ++n) {
        const BrushFileEntry& brush = *m_brushes.GetBrush(n);
        const int cellX = (n % m_columns) * (mw + 10), cellY = (n / m_columns) * (mh + 10);
        for (size_t i = 0; i < brush.offsets.size(); ++i) {
            // The 5 is half of the 10 pixels added to each cell. With mw = 7, the offsets -3 to 3
            // land on 5 to 11 of the 17 pixels, so the brush is centred.
            const int x = cellX + mw / 2 + brush.offsets[i].x + 5;
            const int y = cellY + mh / 2 + brush.offsets[i].y + 5;
            // A center far from the brush's middle, or a window narrower than one cell, can put
            // dots outside the picture; these are dropped.
            if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight)
                continue;
            // Weight 100 gives 0 (black), 50 gives 255 - 127 = 128 and 30 gives 255 - 76 = 179.
            // All three colour bytes are equal, so their order does not matter.
            const DWORD grey = static_cast<DWORD>(255 - brush.weights[i] * 255 / 100);
            m_picture->SetPixelColor(x, y, grey | grey << 8 | grey << 16);
        }
    }
}

CRect CBrushView::GetCellRect(int n) const
{
    CRect client;
    GetClientRect(&client);
    // Taken from the window and not from m_columns, so it holds before a picture has been built.
    const int columns = std::max(1, client.Width() / CellWidth());
    const int left = (n % columns) * CellWidth(), top = (n / columns) * CellHeight();
    return CRect(left, top, left + CellWidth(), top + CellHeight());
}

void CBrushView::OnDraw(CDC* pDC)
{
    if (!m_initialised)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    if (width <= 0 || height <= 0)
        return;
    if (!m_picture)
        BuildPicture(width, height);

    HDC target = pDC->GetSafeHdc();
    // Everything is drawn into a memory bitmap and copied in one step, so the unframed stages
    // never show.
    HDC memory = ::CreateCompatibleDC(target);
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, width, height);
    if (memory == nullptr || bitmap == nullptr) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        if (memory != nullptr)
            ::DeleteDC(memory);
        return;
    }
    // The old bitmap is kept because ours must be selected out of the DC before it can be deleted.
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    RECT all = {0, 0, width, height};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (m_picture) {
        // Rounding up covers an odd width: 401 takes 201 picture columns, drawn 402 wide and
        // clipped by the bitmap.
        const int shownWidth = std::min(m_picture->GetWidth(), (width + 1) / 2);
        const int shownHeight = std::min(m_picture->GetHeight(), (height + 1) / 2);
        m_picture->Draw(memory, RECT{0, 0, 2 * shownWidth, 2 * shownHeight},
                        RECT{0, 0, shownWidth, shownHeight}, SRCCOPY);
    }

    // The cell lines.
    HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    for (int x = 0; x < width; x += CellWidth()) {
        RECT line = {x, 0, x + 1, height};
        ::FillRect(memory, &line, black);
    }
    for (int y = 0; y < height; y += CellHeight()) {
        RECT line = {0, y, width, y + 1};
        ::FillRect(memory, &line, black);
    }

    // The current brush: a green frame inside its cell lines.
    const int current = GetBrushHost().GetSelectBrush();
    // The stored number may exceed a shorter or empty list; then no frame is drawn.
    if (current >= 0 && current < m_brushes.GetCount()) {
        CRect cell = GetCellRect(current);
        HBRUSH green = ::CreateSolidBrush(kFrameColour);
        const RECT edges[] = {
            {cell.left + 1, cell.top + 1, cell.right, cell.top + 1 + kFrameWidth},
            {cell.left + 1, cell.bottom - kFrameWidth, cell.right, cell.bottom},
            {cell.left + 1, cell.top + 1, cell.left + 1 + kFrameWidth, cell.bottom},
            {cell.right - kFrameWidth, cell.top + 1, cell.right, cell.bottom},
        };
        for (const RECT& edge : edges)
            ::FillRect(memory, &edge, green);
        ::DeleteObject(green);
    }

    // Copied at the scroll position, so the grid stays where the window is.
    const CPoint scroll = GetScrollPosition();
    ::BitBlt(target, scroll.x, scroll.y, width, height, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

int CBrushView::BrushAt(CPoint point) const
{
    // Negative coordinates are refused first, because integer division rounds toward 0 and would
    // place them in the first row or column.
    if (!m_initialised || point.x < 0 || point.y < 0)
        return -1;
    CRect client;
    GetClientRect(&client);
    const int columns = std::max(1, client.Width() / CellWidth());
    const int column = point.x / CellWidth();
    // A click right of the last whole column would otherwise pick a brush of the next row.
    if (column >= columns)
        return -1;
    // With 11 columns, column 2 of the second row is brush 2 + 1 * 11 = 13. Empty cells after the
    // last brush give -1.
    const int n = column + (point.y / CellHeight()) * columns;
    return n < m_brushes.GetCount() ? n : -1;
}

void CBrushView::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    const int n = BrushAt(point);
    if (n >= 0) {
        GetBrushHost().SetSelectBrush(n);
        // The picture is kept, since the frame is not part of it; only the window is repainted, at
        // once through UpdateWindow.
        Invalidate(FALSE);
        UpdateWindow();
    }
    CScrollView::OnLButtonDown(nFlags, point);
}

void CBrushView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // The column count depends on the width, so the picture is dropped here and built again at the
    // next paint.
    m_picture.reset();
}

// TRUE tells Windows that the background is done. OnDraw fills the whole client area itself, and
// erasing first would flicker.
BOOL CBrushView::OnEraseBkgnd(CDC*) { return TRUE; }

void CBrushView::OnUpdateNewWindow(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
