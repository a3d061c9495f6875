// CScrView: creation, updates, scroll sizes, zooming, Select All, paste and the status of
// the cell under the mouse.
#include "ScrView.h"

#include "ChrDoc.h"
#include "ScrDoc.h"
#include "ScrViewHost.h"
#include "docbase/DocumentKinds.h"
#include "framework/EditViewActivation.h"
#include "framework/MarchingFrame.h"
#include "framework/MDIMeasureFrame.h"
#include "platform/CmdTarget.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/OleDataObject.h"
#include "res/resource.h"

#include <algorithm>

// The view turns commands, zooming and document hints into calls on the attached CScrDoc, which
// holds the cells, the selection and the status record, while the view keeps the magnification,
// the band and the paste point. Three units meet here: a cell is 8 dots, a dot is m_nMag pixels,
// and a client position is the canvas pixel less the scroll position. SetDefaultScrollSizes turns
// the document's size into scroll ranges and rulers, so it has to run again after the size or the
// magnification changes. Paste and Select All change the document first, then push the undo step
// and repaint.
IMPLEMENT_DYNCREATE(CScrView, CMeasureView)

BEGIN_MESSAGE_MAP(CScrView, CMeasureView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_COMMAND(ID_EDIT_PASTE, &CScrView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CScrView::OnUpdateEditPaste)
    ON_COMMAND(CmdSelectAll, &CScrView::OnSelectAllCommand)
    ON_UPDATE_COMMAND_UI(CmdSelectAll, &CScrView::OnUpdateSelectAll)
    ON_COMMAND(ID_JUMP_TO_REFERENCE, &CScrView::OnJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_JUMP_TO_REFERENCE, &CScrView::OnUpdateJumpToReference)
END_MESSAGE_MAP()

CScrView::CScrView()
{
    // The lower limit of 1 matters beyond drawing: SetZoom and OnPaste divide by the
    // magnification.
    m_nMag = std::clamp(GetScrViewHost().GetOptions().defaultMagnification, 1, 16);
    m_bGrid = 1;
}

CScrView::~CScrView() = default;

CScrDoc* CScrView::GetDocument() const { return DYNAMIC_DOWNCAST(CScrDoc, m_pDocument); }

int CScrView::GetCanvasWidth() const
{
    const CScrDoc* doc = GetDocument();
    return doc ? doc->GetWidth() * 8 : 0;
}

int CScrView::GetCanvasHeight() const
{
    const CScrDoc* doc = GetDocument();
    return doc ? doc->GetHeight() * 8 : 0;
}

void CScrView::SetDefaultScrollSizes()
{
    const int m = static_cast<int>(m_nMag);
    const CScrDoc* doc = GetDocument();
    const int w = doc ? doc->GetWidth() : 32, h = doc ? doc->GetHeight() : 32;
    // At magnification 2 a screen of 32 cells gives 32 * 8 * 2 + 1 = 513 pixels. SetZoom adds the
    // same one pixel in its scroll limits, so the two must change together.
    const CSize total(w * 8 * m + 1, h * 8 * m + 1);
    SetScrollSizes(MM_TEXT, total, CSize(64 * m, 64 * m), CSize(8 * m, 8 * m));
    if (CMDIMeasureFrame* frame = DYNAMIC_DOWNCAST(CMDIMeasureFrame, GetParentFrame())) {
        frame->ShowRulerScale(!m_bPrinting);
        if (!m_bPrinting) {
            frame->SetRulerTickSpacing(8 * m);
            frame->SetRulerExtent(total.cx, total.cy);
            // Below magnification 3 a cell is only 8 or 16 pixels wide, too narrow for a label at
            // each one.
            frame->SetRulerLabelInterval(m < 3 ? 8 : 1);
        }
    }
}

void CScrView::OnInitialUpdate()
{
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    CMeasureView::OnInitialUpdate();
    SetDefaultScrollSizes();
    if (CChildFrame* frame = DYNAMIC_DOWNCAST(CChildFrame, GetParentFrame()))
        frame->OnLayoutRestored();
    // Cleared last, so whatever the frame's layout calls back into still sees the first update as
    // unfinished.
    m_firstUpdate = false;
}

int CScrView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMeasureView::OnCreate(lpcs) == -1)
        return -1;
    // Without OLE (a view made outside the program) the view is simply no drop target.
    m_dropTarget.Register(this);
    return 0;
}

void CScrView::OnDestroy()
{
    // The drop target is revoked while the window still exists, before the base class handles its
    // destruction.
    m_dropTarget.Revoke();
    CMeasureView::OnDestroy();
    EditViewDestroyed(this);
}

// Nothing is erased because the off-screen bitmap covers the painted area; erasing first would
// make the view flicker.
BOOL CScrView::OnEraseBkgnd(CDC* /*pDC*/) { return FALSE; }

void CScrView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* /*pHint*/)
{
    // An update can arrive while the view has no window, and the calls below need one.
    if (GetSafeHwnd() == nullptr)
        return;
    switch (lHint) {
    case CScrDoc::HintModifiedState:
        if (CFrameWnd* frame = GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
        break;
    case CScrDoc::HintSizeChanged:
        SetDefaultScrollSizes();
        Invalidate(FALSE);
        break;
    case CScrDoc::HintIdleRefresh:
        // The window is repainted only when RenderBlocks returns true, so other idle passes cost
        // no painting.
        if (CScrDoc* doc = GetDocument())
            if (doc->RenderBlocks(false)) {
                Invalidate(FALSE);
                UpdateWindow();
            }
        break;
    default:
        Invalidate(FALSE);
        UpdateWindow();
        break;
    }
}

POINT CScrView::DotAt(POINT client) const { return DotAtClient(client); }

POINT CScrView::LimitToScreen(POINT dots) const
{
    // The inner max keeps the upper limit at 0 for an empty canvas, since std::clamp needs a limit
    // not below the lower one. With 32 cells the range is 0 to 255.
    return POINT{std::clamp<LONG>(dots.x, 0, std::max(GetCanvasWidth() - 1, 0)),
                 std::clamp<LONG>(dots.y, 0, std::max(GetCanvasHeight() - 1, 0))};
}

int CScrView::EffectiveTool()
{
    CScrDoc* doc = GetDocument();
    return MapEffectiveTool(GetScrViewHost().GetTool(), kindScreen, doc != nullptr && doc->HasSelection());
}

void CScrView::ShowCursorStatus(POINT dots)
{
    CScrDoc* doc = GetDocument();
    if (!doc || !doc->HasGrid())
        return;
    if (doc->UpdateLocationRows(dots.x, dots.y) != 0)
        doc->MarkPropertyViewsDirty(FALSE);
    const CScrStatusRecord record = doc->MakeStatusRecord(dots.x, dots.y);
    if (doc->GetStatusRecord() == nullptr)
        doc->CreateStatusRecord();
    // Mouse moves that leave the record unchanged stop here, so the panes are not rewritten. The
    // new record is stored before the texts are fetched, because GetStatusPaneTexts is given no
    // dot or record.
    if (!doc->IsStatusRecordChanged(&record))
        return;
    doc->StoreStatusRecord(&record);
    CString texts[4];
    doc->GetStatusPaneTexts(texts);
    doc->SetStatusPanes(this, texts, 4);
}

void CScrView::SetZoom(int magnification, const POINT* centre)
{
    const int old = static_cast<int>(m_nMag);
    if (magnification > 16 || magnification <= 0 || magnification == old)
        return;
    CScrDoc* doc = GetDocument();
    CRect client;
    GetClientRect(&client);
    // The scroll position is in pixels of the old magnification, so it is read before m_nMag
    // changes.
    const CPoint s = GetScrollPosition();
    POINT c;
    if (centre != nullptr) {
        c = *centre;
    } else if (doc != nullptr && doc->HasSelection()) {
        // A selection of an even number of cells is centred on its middle boundary.
        const POINT cell = doc->GetSelectionCentre();
        // The rectangle includes its last cell, so an odd difference means an even number of
        // cells. Columns 2 to 5 differ by 3; with centre cell 3 the result is 3 * 8 + 8 = dot 32,
        // the boundary between cells 3 and 4.
        const RECT& r = doc->GetSelectionRect();
        c.x = cell.x * 8 + ((r.right - r.left) % 2 != 0 ? 8 : 4);
        c.y = cell.y * 8 + ((r.bottom - r.top) % 2 != 0 ? 8 : 4);
    } else {
        // Scrolled to 160 at magnification 2 in a window 400 wide, the middle is 80 + 100 = dot
        // 180. At magnification 4 it scrolls to 180 * 4 - 200 = 520.
        c.x = s.x / old + client.Width() / old / 2;
        c.y = s.y / old + client.Height() / old / 2;
    }
    // Drawing is off while sizes, frame and scroll position disagree; every path from here reaches
    // FinishZoom.
    SetRedraw(FALSE);
    m_nMag = magnification;
    SetDefaultScrollSizes();
    if (GetScrViewHost().GetOptions().resizeWhenZooming)
        if (CFrameWnd* frame = GetParentFrame())
            if (!frame->IsZoomed())
                ResizeParentToFit(TRUE);
    // Measured again, since the new scroll sizes and the fitted frame can change the client area.
    GetClientRect(&client);
    const int m = magnification;
    const int maxX = std::max(GetCanvasWidth() * m + 1 - client.Width(), 0);
    const int maxY = std::max(GetCanvasHeight() * m + 1 - client.Height(), 0);
    // The outer max catches centres near the left edge: dot 20 at magnification 4 in a width of
    // 400 gives -120, which becomes 0.
    const int x = std::max(std::min(static_cast<int>(c.x) * m - client.Width() / 2, maxX), 0);
    const int y = std::max(std::min(static_cast<int>(c.y) * m - client.Height() / 2, maxY), 0);
    ScrollTo(x, y);
    FinishZoom();
}

void CScrView::SelectAll()
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasLinkedCharacter())
        return;
    // The old selection is stamped before BeginSelection replaces it.
    doc->StampSelection();
    m_bandAnchor = POINT{0, 0};
    m_bandCurrent = POINT{doc->GetWidth() - 1, doc->GetHeight() - 1};
    doc->BeginSelection(0, 0, doc->GetWidth() - 1, doc->GetHeight() - 1);
    doc->PushSelectionUndo();
    Invalidate(FALSE);
    UpdateWindow();
}

void CScrView::OnSelectAllCommand() { SelectAll(); }

void CScrView::OnUpdateSelectAll(CCmdUI* pCmdUI)
{
    CScrDoc* doc = GetDocument();
    pCmdUI->Enable(doc != nullptr && doc->HasLinkedCharacter());
}

void CScrView::OnEditPaste() { OnPaste(); }

void CScrView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    CScrDoc* doc = GetDocument();
    pCmdUI->Enable(doc != nullptr && doc->CanPaste());
}

int CScrView::PasteCells(COleDataObject& data, int x, int y, int w, int h)
{
    CScrDoc* doc = GetDocument();
    ChrSelectionHeader header;
    std::vector<BYTE> block;
    if (doc == nullptr || !CScrDoc::ReadClipHeader(data, header) || !CScrDoc::ReadClipCells(data, block))
        return 0;
    // Blocks of this kind are refused without a message.
    if (header.kind == 2)
        return 0;
    if (doc->IsAffine() && header.mode == 7) {
        AfxMessageBox(IDS_SCR_FOUR_BIT_ON_AFFINE, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CChrDoc* chr = doc->GetLinkedCharacterDoc();
    // The modes are compared only when a linked character document is returned; otherwise the
    // paste goes on without the question.
    if (chr != nullptr && chr->GetColorMode() != header.mode &&
        AfxMessageBox(IDS_CHR_PASTE_OTHER_MODE, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return 0;
    if (!doc->PasteFloating(block.data(), block.size(), x, y, w, h))
        return 0;
    // Pushed only after the cells were accepted, so a refused paste leaves no undo step.
    doc->PushUndo(false);
    return 1;
}

void CScrView::OnPaste()
{
    CScrDoc* doc = GetDocument();
    if (doc == nullptr || !doc->HasLinkedCharacter())
        return;
    COleDataObject data;
    if (!data.AttachClipboard())
        return;
    int x, y;
    if (m_pastePointValid) {
        // The paste point is in dots, so dot 20 is cell 2. The scroll position below is in pixels
        // and also needs the magnification: 100 at magnification 3 is 100 / 24 = cell 4.
        x = m_pastePoint.x / 8;
        y = m_pastePoint.y / 8;
    } else {
        const CPoint s = GetScrollPosition();
        x = s.x / (8 * static_cast<int>(m_nMag));
        y = s.y / (8 * static_cast<int>(m_nMag));
    }
    if (!PasteCells(data, x, y, -1, -1))
        return;
    const int tool = GetScrViewHost().GetTool();
    // Pasted cells float as a selection, so a tool other than these three gives way to Select. A
    // refused paste has already returned and keeps the tool.
    if (tool != ID_TOOL_SELECT && tool != ID_TOOL_ZOOM && tool != ID_TOOL_HAND)
        GetScrViewHost().SetTool(ID_TOOL_SELECT);
    Invalidate(TRUE);
}

bool CScrView::HasMarchingOutline() const
{
    const CScrDoc* doc = GetDocument();
    return doc != nullptr && doc->HasSelection();
}

void CScrView::StepOutlinePhase()
{
    CScrDoc* doc = GetDocument();
    // A band drawn without a selection does not march either, because this return comes before the
    // band's repaint.
    if (doc == nullptr || !doc->HasSelection())
        return;
    m_outlinePhase = m_outlinePhase == 0 ? 7 : m_outlinePhase - 1;
    // Only the outlines are repainted: a maximised screen is too much to redraw at every step.
    const int cell = 8 * static_cast<int>(m_nMag);
    const CPoint s = GetScrollPosition();
    const RECT& r = doc->GetSelectionRect();
    // The last cell is included, hence right + 1, and one more pixel takes in the closing edge.
    // Columns 2 to 5 at magnification 2, scrolled by 10, span 22 to 87.
    RepaintMarchingFrame(m_hWnd, RECT{cell * r.left - s.x, cell * r.top - s.y, cell * (r.right + 1) - s.x + 1,
                                      cell * (r.bottom + 1) - s.y + 1});
    if (m_bandActive) {
        const RECT b = GetBandRect();
        RepaintMarchingFrame(m_hWnd, RECT{b.left * cell - s.x, b.top * cell - s.y,
                                          (b.right + 1) * cell + 1 - s.x, (b.bottom + 1) * cell + 1 - s.y});
    }
}
