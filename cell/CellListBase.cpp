// CCellListBase: the generic list pane of a cell-style document: the input gate, coloured
// row headers, square pictures, names edited in place, copy and paste through the
// document, the commands every item list has and its context menu.
#include "CellListBase.h"

#include "CellDocBase.h"
#include "CellMoveToolDlg.h"
#include "ListClipboardKeys.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "framework/EditViewActivation.h"
#include "framework/PopupMenus.h"
#include "framework/ToolCursor.h"
#include "graphics/CadDataSource.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/OleDataObject.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// A list pane whose column 0 shows a square picture and whose column 1 holds an editable name,
// both for the items of a cell document. Input passes WindowProc first, which swallows it until
// the document's links are ready; commands and keys then act on the shared selection, cursor row
// and anchor. Edits go to the document as well as to the list, while pictures, adding, inserting,
// pasting and colour labels run through hooks that do nothing here and are left to the concrete
// lists. The document is looked up anew for each operation, and its absence is handled on the
// spot.
IMPLEMENT_DYNCREATE(CCellListBase, CListViewEx)

BEGIN_MESSAGE_MAP(CCellListBase, CListViewEx)
    ON_COMMAND(CCellListBase::CmdAddItem, &CCellListBase::OnAddItemCommand)
    ON_COMMAND(CCellListBase::CmdInsertItem, &CCellListBase::OnInsertItemCommand)
    ON_COMMAND(CCellListBase::CmdDeleteItems, &CCellListBase::OnDeleteItemsCommand)
    ON_UPDATE_COMMAND_UI(CCellListBase::CmdAddItem, &CCellListBase::OnUpdateAddInsert)
    ON_UPDATE_COMMAND_UI(CCellListBase::CmdInsertItem, &CCellListBase::OnUpdateAddInsert)
    ON_COMMAND(CCellListBase::CmdSelectUnused, &CCellListBase::OnSelectUnusedItems)
    ON_WM_DESTROY()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND_RANGE(CCellListBase::CmdSelectColorLabel, CCellListBase::CmdColorLabel7,
                     &CCellListBase::OnColorLabel)
    ON_UPDATE_COMMAND_UI_RANGE(CCellListBase::CmdSelectColorLabel, CCellListBase::CmdColorLabel7,
                               &CCellListBase::OnUpdateColorLabel)
    ON_COMMAND(ID_FILE_PRINT, &CCellListBase::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CCellListBase::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

// One ring of a frame: top and left in one system colour, right and bottom in another.
void Ring(HDC dc, const RECT& r, int topLeft, int bottomRight)
{
    // Rings drawn one inside another can use up a small rectangle; an empty one is left unpainted.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const COLORREF first = ::GetSysColor(topLeft), second = ::GetSysColor(bottomRight);
    FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, first);
    FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, first);
    // Painted after the first colour, so the top right and bottom left corner pixels take the
    // second one.
    FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, second);
    FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, second);
}

}  // namespace

CCellListBase::CCellListBase() = default;
CCellListBase::~CCellListBase() = default;

// The cast yields null both without a document and for a document of another class, so callers
// test the result before using it.
CCellDocBase* CCellListBase::GetCellDocument() const { return dynamic_cast<CCellDocBase*>(m_pDocument); }

// --- pure rules --------------------------------------------------------------------------------

COLORREF CCellListBase::AdjustColor(COLORREF color, bool lighten, int part)
{
    // Moves a channel by one part of its distance to white or black, in whole numbers: with part
    // 3, 60 lightens to 60 + 195 / 3 = 125 and 200 darkens to 200 - 66 = 134. The result stays
    // within 0 to 255 for a part of 1 or more.
    auto channel = [&](int c) { return lighten ? c + (255 - c) / part : c - c / part; };
    return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

COLORREF CCellListBase::TextColorOn(COLORREF fill)
{
    // Weighted brightness from 0 to 255, green counting most: pure green gives about 150 and gets
    // black text, pure red about 76 and gets white.
    const double luminance = 0.299 * GetRValue(fill) + 0.587 * GetGValue(fill) + 0.114 * GetBValue(fill);
    return luminance > 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

COLORREF CCellListBase::HeaderFill(COLORREF label, bool cursorRow, bool selected)
{
    // A dark label (white digits) lightens, a light one darkens, so the row still stands out.
    const bool lighten = TextColorOn(label) == RGB(255, 255, 255);
    // The cursor row is tested first and shifts by a third; other selected rows shift by a sixth,
    // so the cursor stays visible inside a selection.
    if (cursorRow)
        return AdjustColor(label, lighten, 3);
    if (selected)
        return AdjustColor(label, lighten, 6);
    return label;
}

// --- operations of the concrete lists ----------------------------------------------------------

void CCellListBase::DrawFrame3D(CDC* pDC, CRect& rect, DWORD flags)
{
    HDC dc = pDC->GetSafeHdc();
    // Each ring shrinks the caller's rectangle by one pixel per side, so the next one lies inside
    // it and the caller gets back the area left within the frame. Several flags may be combined;
    // their rings nest in the order of the tests below.
    auto ring = [&](int topLeft, int bottomRight) {
        Ring(dc, rect, topLeft, bottomRight);
        rect.DeflateRect(1, 1);
    };
    if ((flags & FrameRaised) != 0) {
        ring(COLOR_BTNFACE, COLOR_BTNTEXT);
        ring(COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        if ((flags & 0x20700) != 0)
            ring(COLOR_BTNFACE, COLOR_BTNFACE);
    }
    if ((flags & FrameSunken) != 0) {
        ring(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        ring(COLOR_BTNTEXT, COLOR_BTNFACE);
        if ((flags & 0x700) != 0)
            ring(COLOR_BTNFACE, COLOR_BTNFACE);
    }
    if ((flags & FrameShadowRing) != 0)
        ring(COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    if ((flags & FrameTextRing) != 0)
        ring(COLOR_BTNTEXT, COLOR_BTNTEXT);
    if ((flags & FrameShadowHighlight) != 0)
        ring(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    if ((flags & FrameHighlightShadow) != 0)
        ring(COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    if ((flags & FrameDoubleRing) != 0) {
        ring(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        ring(COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
}

// DrawCell calls this for column 0; the picture area stays unpainted unless a concrete list draws
// it.
void CCellListBase::DrawItemImage(CDC*, int, const CRect&) {}

void CCellListBase::RebuildRows() {}

// Paste hands over the attached clipboard and the cursor row here; FALSE reports that nothing was
// pasted.
BOOL CCellListBase::PasteItems(COleDataObject*, int) { return FALSE; }

BOOL CCellListBase::OnAddItem() { return FALSE; }

BOOL CCellListBase::OnInsertItem() { return FALSE; }

COLORREF CCellListBase::GetItemLabelColor(int item)
{
    CCellDocBase* doc = GetCellDocument();
    // The mask drops the top byte, which is no part of a red, green and blue value.
    return doc ? static_cast<COLORREF>(doc->GetItemColorLabel(item)) & 0xFFFFFF : RGB(0, 0, 0);
}

int CCellListBase::GetItemLabelIndex(int item)
{
    CCellDocBase* doc = GetCellDocument();
    return doc ? doc->GetItemColorLabel(item) : 0;
}

// OnColorLabel calls this in two forms: -1 with a colour from the chooser, or a label number with
// 0 as the colour.
void CCellListBase::ApplyColorLabel(int, COLORREF) {}

void CCellListBase::OnColorLabel(UINT id)
{
    if (GetCellDocument() == nullptr || m_selection.empty() || id < CmdSelectColorLabel ||
        id > CmdColorLabel7)
        return;
    if (id == CmdSelectColorLabel) {
        // The chooser starts from the colour the first selected item shows now.
        COLORREF color = GetItemLabelColor(m_selection.front());
        if (ChooseLabelColor(color))
            ApplyColorLabel(-1, color);
        return;
    }
    // The label number is the distance of the command from CmdColorLabel0, so the label commands
    // have to keep consecutive ids.
    ApplyColorLabel(static_cast<int>(id - CmdColorLabel0), 0);
}

void CCellListBase::OnUpdateColorLabel(CCmdUI* pCmdUI)
{
    // Cleared first, because the loop below can just set the mark and the chooser command returns
    // before it.
    pCmdUI->SetCheck(0);
    pCmdUI->Enable(GetCellDocument() != nullptr && !m_selection.empty());
    if (GetCellDocument() == nullptr || pCmdUI->m_nID == CmdSelectColorLabel)
        return;
    const int label = static_cast<int>(pCmdUI->m_nID - CmdColorLabel0);
    // One selected item with the label is enough for the mark, so a mixed selection shows marks at
    // several labels.
    for (int item : m_selection)
        if (GetItemLabelIndex(item) == label) {
            pCmdUI->SetCheck(1);
            break;
        }
}

// --- overrides ---------------------------------------------------------------------------------

LRESULT CCellListBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Until the linked files are open the items cannot be drawn or edited: no input.
    if (message == WM_KEYDOWN || (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK))
        if (CCellDocBase* doc = GetCellDocument())
            if (!doc->IsLinkReady())
                return 1;
    // Painting, key releases and the mouse wheel lie outside the blocked messages and reach the
    // base class even while the links are not ready.
    return CListViewEx::WindowProc(message, wParam, lParam);
}

BOOL CCellListBase::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    return CListViewEx::OnDrop(pDataObject, dropEffect, point);
}

void CCellListBase::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // The view being activated can be another one; the editor is then not told about this pane.
    if (bActivate && pActivateView == this) {
        const CString palette = GetActivationPalettePath();
        ActivateEditView(this, &palette);
    }
    CListViewEx::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CCellListBase::OnDraw(CDC* pDC) { CListViewEx::OnDraw(pDC); }

void CCellListBase::UpdateScrollSizes() { CListViewEx::UpdateScrollSizes(); }

BOOL CCellListBase::CopySelection(CCadDataSource* pSource)
{
    // The base class fills the data source first; the document adds its items to the same source,
    // and nothing is added when the base copy fails.
    if (!CListViewEx::CopySelection(pSource))
        return FALSE;
    CCellDocBase* doc = GetCellDocument();
    if (doc != nullptr && HasSelection()) {
        std::vector<int> items;
        for (int i = 0; i < GetSelectedCount(); ++i)
            items.push_back(GetSelectedRow(i));
        doc->CopyItemsToClipboard(items.data(), static_cast<int>(items.size()), pSource);
    }
    return TRUE;
}

BOOL CCellListBase::CanPaste()
{
    // A full document refuses the paste before the clipboard formats are considered by the base
    // class.
    CCellDocBase* doc = GetCellDocument();
    if (doc != nullptr && doc->GetItemCount() >= MaxItems)
        return FALSE;
    return CListViewEx::CanPaste();
}

int CCellListBase::DrawRowHeader(CDC* pDC, int row, int x, int y)
{
    const int h = GetRowHeight();
    if (GetCellDocument() == nullptr)
        return h;
    HDC dc = pDC->GetSafeHdc();
    // On paper the header width follows the zoom: a width of 40 at a zoom of 2.5 becomes 100. The
    // height needs no factor here, as it comes from GetRowHeight.
    const int width = m_bPrinting ? (int)(m_rowNumberWidth * m_zoom) : m_rowNumberWidth;
    const RECT rect = {x, y, x + width, y + h};
    char label[16];
    // Row 10 reads "11", or "b" in hexadecimal; counted from zero it reads "10" or "a".
    const int number = m_rowNumbersFromZero ? row : row + 1;
    const int length = std::snprintf(label, sizeof(label), m_hexRowNumbers ? "%x" : "%d", number);
    const bool cursor = row == m_cursorRow;
    // The cursor row is not also passed as selected, and the text colour below is chosen from the
    // shifted fill rather than from the plain label.
    const COLORREF fill = HeaderFill(GetItemLabelColor(row), cursor, !cursor && IsRowSelected(row));
    FillSolid(dc, rect, fill);
    // Dark edges at the top and left with light ones at the right and bottom make the header look
    // sunken.
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    FillSolid(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, shadow);
    FillSolid(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, shadow);
    FillSolid(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, light);
    FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, light);
    // The old text colour and background mode are put back after the text, since the cells are
    // drawn with the same device context.
    const COLORREF oldText = ::SetTextColor(dc, TextColorOn(fill));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    RECT text = rect;
    ::DrawTextA(dc, label, length, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldText);
    return h;
}

void CCellListBase::DrawCell(CDC* pDC, int row, int column, const CRect& rect)
{
    // Columns may hold different numbers of cells; a row past the end of this column draws
    // nothing.
    if (row >= GetCellCount(column))
        return;
    if (column == 0)
        DrawItemImage(pDC, row, rect);
    else
        CListViewEx::DrawCell(pDC, row, column, rect);
}

int CCellListBase::GetRowHeight() const
{
    if (GetColumnCount() == 0)
        return CListViewEx::GetRowHeight();
    // The row is as high as column 0 is wide, which keeps the pictures square; at least 1, so that
    // a closed column cannot give rows of no height.
    return std::max(1, GetColumnWidth(0));
}

BOOL CCellListBase::PrepareEditor(int column)
{
    CEdit* edit = GetEditBox();
    // Just the name column can be edited, and the cursor must stand on an existing row, since its
    // text is loaded below.
    if (column != 1 || m_cursorRow < 0 || m_cursorRow >= GetRowCount() || edit == nullptr ||
        edit->GetSafeHwnd() == nullptr)
        return FALSE;
    CString name;
    if (CCellDocBase* doc = GetCellDocument()) {
        // The document's comment is preferred to the text shown in the list; a null comment opens
        // the editor empty.
        const char* comment = doc->GetItemComment(m_cursorRow);
        name = comment ? comment : "";
    } else {
        GetCellText(1, m_cursorRow, name);
    }
    // A limit of 0 would mean the control's own large default, hence at least 1; a maximum of 32
    // lets the user type 31 characters. The message does not shorten text set by the program, and
    // CommitEditor passes the name through CutText.
    edit->SendMessage(EM_LIMITTEXT, (WPARAM)std::max(1, m_maxTextLength - 1));
    edit->SetWindowText(name);
    // Everything is selected, so typing replaces the old name.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET);
    return TRUE;
}

BOOL CCellListBase::CommitEditor()
{
    CEdit* edit = GetEditBox();
    // An untouched editor counts as a success without writing, so leaving it adds no undo step.
    if (m_cursorColumn != 1 || edit == nullptr || edit->GetSafeHwnd() == nullptr ||
        edit->SendMessage(EM_GETMODIFY) == 0)
        return TRUE;
    CString name;
    edit->GetWindowText(name);
    name = CutText(name);
    CCellDocBase* doc = GetCellDocument();
    // The one name goes to each selected row, in the document and in the list alike.
    for (int i = 0; i < GetSelectedCount(); ++i) {
        const int row = GetSelectedRow(i);
        if (doc != nullptr)
            doc->SetItemComment(row, name);
        SetCellText(1, row, name);
    }
    // Pushed once after the loop, so that a name given to several rows forms a single undo step.
    if (doc != nullptr)
        doc->PushUndoState(0, 0);
    return TRUE;
}

BOOL CCellListBase::PasteData(COleDataObject*, DWORD) { return FALSE; }

BOOL CCellListBase::Paste()
{
    // The local object lets the clipboard data go when the method returns, so PasteItems must not
    // keep the pointer.
    COleDataObject clipboard;
    if (!clipboard.AttachClipboard())
        return FALSE;
    return PasteItems(&clipboard, m_cursorRow);
}

int CCellListBase::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return 0;
    // The maximum holds for column 0 alone, -1 meaning none, and is applied last. With limits 16
    // and 128, a request for 200 gives 128 in column 0 and 200 elsewhere; callers should use the
    // returned width.
    width = std::max(width, m_minColumnWidth);
    if (column == 0 && m_maxColumnWidth != -1)
        width = std::min(width, m_maxColumnWidth);
    // An unchanged width skips the scroll update; a new width of column 0 also changes the row
    // height.
    if (m_columns[column].width != width) {
        StoreColumnWidth(column, width);
        UpdateScrollSizes();
    }
    return m_columns[column].width;
}

// Rows that are already selected are refused at the start, so the appending branch cannot enter a
// row twice.
void CCellListBase::SelectRow(int row, BOOL add)
{
    if (row < 0 || row >= GetRowCount() || GetCellDocument() == nullptr || GetParentFrame() == nullptr ||
        IsRowSelected(row))
        return;
    // While the rows are rebuilt after a reload, held keys are ignored and the row becomes the
    // whole selection.
    if (m_rebuildingAfterReload) {
        m_selection.assign(1, row);
        m_anchor = row;
        return;
    }
    if (m_multiSelect && m_anchor != -1 && IsKeyHeld(VK_SHIFT) && !m_selection.empty()) {
        m_selection.clear();
        // The range runs in either direction and the anchor stays: anchor 5 and row 2 select 2 to
        // 5, and a later Shift selection starts from 5 again. The row count is checked because the
        // anchor may lie past the end of a shortened list.
        for (int r = std::min(m_anchor, row); r <= std::max(m_anchor, row); ++r)
            if (r < GetRowCount())
                m_selection.push_back(r);
    } else if (m_multiSelect && (IsKeyHeld(VK_CONTROL) || add)) {
        m_selection.push_back(row);
    } else {
        // A plain selection replaces the old one and sets the anchor for later Shift ranges.
        m_selection.assign(1, row);
        m_anchor = row;
    }
    SortSelection(TRUE);
}

// --- commands and messages ---------------------------------------------------------------------

void CCellListBase::OnAddItemCommand() { OnAddItem(); }

void CCellListBase::OnInsertItemCommand() { OnInsertItem(); }

void CCellListBase::OnDeleteItemsCommand() { DeleteSelectedRows(); }

void CCellListBase::OnUpdateAddInsert(CCmdUI* pCmdUI)
{
    // The limit is the one CanPaste applies; without a document the command state is left alone.
    if (CCellDocBase* doc = GetCellDocument())
        pCmdUI->Enable(doc->GetItemCount() < MaxItems);
}

void CCellListBase::OnSelectUnusedItems()
{
    CCellDocBase* doc = GetCellDocument();
    if (doc == nullptr)
        return;
    std::vector<unsigned> uses;
    try {
        // Counting comes before the selection is touched, so a failure leaves it as it was.
        doc->CountItemUses(uses);
    } catch (CException* e) {
        e->ReportError();
        // An MFC exception caught by pointer has to be deleted by its handler.
        e->Delete();
        return;
    }
    bool found = false;
    for (size_t item = 0; item < uses.size(); ++item) {
        if (uses[item] != 0)
            continue;
        // The first unused item replaces the selection and takes the cursor, later ones are added:
        // uses of 2, 0, 1, 0 move the cursor to item 1 and add item 3.
        if (!found) {
            m_selection.clear();
            MoveCursorTo(static_cast<int>(item), TRUE);
            found = true;
        } else {
            SelectRow(static_cast<int>(item), TRUE);
        }
    }
    if (found)
        Invalidate(FALSE);
    else
        AfxMessageBox(IDS_UNUSED_ITEM_NOT_FOUND, MB_OK | MB_ICONINFORMATION);
}

void CCellListBase::OnDestroy()
{
    CListViewEx::OnDestroy();
    EditViewDestroyed(this);
}

void CCellListBase::OnRButtonUp(UINT, CPoint point)
{
    // A right click without a selection opens no menu.
    if (HasSelection())
        ShowContextMenu(point);
}

void CCellListBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Ctrl as the key message found it (the queue's state), or as the list is told.
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0 || IsKeyHeld(VK_CONTROL);
    switch (nChar) {
    case 'M':
        if (ctrl) {
            // Ctrl+M opens the colour chooser through the same handler as the menu command; a
            // plain M goes on to the base class.
            OnColorLabel(CmdSelectColorLabel);
            return;
        }
        break;
    default: break;
    }
    // A key taken as a clipboard command must not reach the base class as well.
    if (SendClipboardKeyCommand(*this, nChar, ctrl))
        return;
    CListViewEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCellListBase::OnLButtonUp(UINT nFlags, CPoint point)
{
    CListViewEx::OnLButtonUp(nFlags, point);
    // The whole pane is repainted, as the header colours of several rows may depend on the new
    // cursor and selection.
    Invalidate(FALSE);
}

int CCellListBase::GetThumbnailSizeOption() const
{
    const CSettings* settings = EditorSettings();
    // The fallback of 32 passes through the same limits as a stored size, unlike the result of
    // CellListThumbnailSize.
    const int size = settings ? settings->m_animationOption[CSettings::AnimThumbnailSize] : 32;
    return std::max<int>(MinPictureWidth, std::min<int>(MaxPictureWidth, size));
}

void CCellListBase::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_CONTROL)
        RefreshZoomCursor();
    CListViewEx::OnKeyUp(nChar, nRepCnt, nFlags);
}

BOOL CCellListBase::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Hidden before the rows scroll, so that the edit box does not stay over a row it does not
    // belong to.
    HideEditor();
    return CListViewEx::OnMouseWheel(nFlags, zDelta, pt);
}

void CCellListBase::ShowContextMenu(CPoint client) { RunViewContextMenu(*this, m_menuId, client); }

// The member hides the global function of the same name, so the call needs the leading "::".
// Without settings there is no tool to choose a cursor by.
void CCellListBase::RefreshZoomCursor()
{
    if (const CSettings* settings = EditorSettings())
        ::RefreshZoomCursor(settings->m_tool);
}

CString CCellListBase::GetActivationPalettePath() { return CString(); }

BOOL CCellListBase::ChooseLabelColor(COLORREF& color)
{
    // The reference is both the starting colour and the result, and keeps its value when the
    // dialog is cancelled.
    CColorDialog dialog(color, CC_FULLOPEN, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    color = dialog.GetColor();
    return TRUE;
}

BOOL CCellListBase::AskRelativeMove(int& dx, int& dy)
{
    CCellMoveToolDlg dialog(this);
    dialog.m_x = 0;
    dialog.m_y = 0;
    // The offsets start from 0 each time and are handed out after OK; a cancelled dialog leaves dx
    // and dy unwritten.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dx = dialog.m_x;
    dy = dialog.m_y;
    return TRUE;
}

// Without a canvas the two print commands below do nothing. An override must not return this pane,
// because they would then send the command back to themselves.
CView* CCellListBase::FrameCanvasView() { return nullptr; }

void CCellListBase::OnFilePrint()
{
    if (CView* canvas = FrameCanvasView())
        canvas->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CCellListBase::OnFilePrintPreview()
{
    if (CView* canvas = FrameCanvasView())
        canvas->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
}

CSize MeasureText(CDC* pDC, LPCTSTR text)
{
    // Either pointer may be null and gives an empty size; otherwise the result depends on the font
    // selected in the device context.
    if (pDC == nullptr || text == nullptr)
        return CSize(0, 0);
    return pDC->GetTextExtent(text);
}
