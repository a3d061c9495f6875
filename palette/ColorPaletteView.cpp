// CColorPaletteView: the document list, the grid and the layout flags of a colour palette window.
#include "palette/ColorPaletteView.h"

#include "framework/ProfilePropertyList.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"

#include "framework/PropView.h"
#include "framework/PropertyList.h"
#include "palette/ColorPaletteDockFrame.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "platform/Archive.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/MemFile.h"
#include "platform/WinApp.h"
#include "res/PaletteMenuIds.h"
#include "res/resource.h"

#include <cstdio>
#include <cstdlib>

// Keeps the palette documents of one window in m_docs and shows the current one in a hosted
// 256-entry grid control. The frame's drop-down list chooses the current document; its index is
// used as an index into m_docs, and m_pCachedDoc holds the answer until a change of list or
// selection resets it. ReloadGrid copies that document's colours to m_gridColors and on to the
// control, whose events return through kEventSinks to the OnGrid handlers. OnGridSelectionChanged
// then sets the panel for one colour or for a range. Methods that switch documents call
// EndLiveEdit first, while the old document is still current.
IMPLEMENT_DYNCREATE(CColorPaletteView, CFormView)

BEGIN_MESSAGE_MAP(CColorPaletteView, CFormView)
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_PALETTE_NEW_PALETTE, &CColorPaletteView::OnNewPalette)
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CColorPaletteView::OnSystemColoursChanged)
    ON_MESSAGE(WM_THEMECHANGED, &CColorPaletteView::OnSystemColoursChanged)
    ON_COMMAND(ID_COLOR_EDIT_PANEL, &CColorPaletteView::OnToggleEditPanel)
    ON_UPDATE_COMMAND_UI(ID_COLOR_EDIT_PANEL, &CColorPaletteView::OnUpdateToggleEditPanel)
    ON_COMMAND(IDC_COLOR_SWATCH, &CColorPaletteView::OnToggleEditPanel)
    ON_CONTROL(STN_DBLCLK, IDC_COLOR_SWATCH, &CColorPaletteView::OnToggleEditPanel)
    ON_COMMAND_RANGE(IDC_COLOR_KEY_H, IDC_COLOR_KEY_B, &CColorPaletteView::OnHsbKey)
    ON_COMMAND(ID_PALETTE_PREVIOUS, &CColorPaletteView::OnPreviousPalette)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_PREVIOUS, &CColorPaletteView::OnUpdatePreviousPalette)
    ON_COMMAND(ID_PALETTE_NEXT, &CColorPaletteView::OnNextPalette)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_NEXT, &CColorPaletteView::OnUpdateNextPalette)
    ON_COMMAND(ID_PALETTE_OTHER_WINDOW, &CColorPaletteView::OnOtherWindow)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_OTHER_WINDOW, &CColorPaletteView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_EDIT_UNDO, &CColorPaletteView::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CColorPaletteView::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CColorPaletteView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CColorPaletteView::OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_COPY, &CColorPaletteView::OnCopyColors)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CColorPaletteView::OnUpdateNeedsSelector)
    ON_COMMAND(ID_EDIT_CUT, &CColorPaletteView::OnCutColors)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CColorPaletteView::OnUpdateNeedsSelector)
    ON_COMMAND(ID_EDIT_PASTE, &CColorPaletteView::OnPasteColors)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CColorPaletteView::OnUpdatePaste)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CColorPaletteView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CColorPaletteView::OnFilePrintPreviewCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CColorPaletteView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_PALETTE_VERIFY_COLORS, &CColorPaletteView::OnVerifyColors)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_VERIFY_COLORS, &CColorPaletteView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_PALETTE_MASK_SELECTION, &CColorPaletteView::OnMaskSelection)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_MASK_SELECTION, &CColorPaletteView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_PALETTE_ARRANGE_PALETTES, &CColorPaletteView::OnArrangePalettes)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_ARRANGE_PALETTES, &CColorPaletteView::OnUpdateArrangePalettes)
    ON_COMMAND(ID_PALETTE_DELETE, &CColorPaletteView::OnDeleteColors)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_DELETE, &CColorPaletteView::OnUpdateNeedsSelector)
    ON_COMMAND(ID_PALETTE_SELECT_ALL, &CColorPaletteView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_SELECT_ALL, &CColorPaletteView::OnUpdateNeedsDocument)
    ON_COMMAND_RANGE(ID_PALETTE_COPY_MODE, ID_PALETTE_COPY_MODE, &CColorPaletteView::OnEditMode)
    ON_COMMAND_RANGE(ID_PALETTE_REPLACE_MODE, ID_PALETTE_REPLACE_MODE, &CColorPaletteView::OnEditMode)
    ON_COMMAND_RANGE(ID_PALETTE_ARRANGE_MODE, ID_PALETTE_ARRANGE_MODE, &CColorPaletteView::OnEditMode)
    ON_COMMAND_RANGE(ID_PALETTE_COMBINE_MODE, ID_PALETTE_COMBINE_MODE, &CColorPaletteView::OnEditMode)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_COPY_MODE, &CColorPaletteView::OnUpdateEditMode)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_REPLACE_MODE, &CColorPaletteView::OnUpdateEditMode)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_ARRANGE_MODE, &CColorPaletteView::OnUpdateEditMode)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_COMBINE_MODE, &CColorPaletteView::OnUpdateEditMode)
    ON_COMMAND(ID_PALETTE_SELECT_LINE, &CColorPaletteView::OnSelectLineMode)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_SELECT_LINE, &CColorPaletteView::OnUpdateSelectLineMode)
    ON_COMMAND(ID_PALETTE_DOTS, &CColorPaletteView::OnToggleDots)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_DOTS, &CColorPaletteView::OnUpdateToggleDots)
    ON_COMMAND(ID_PALETTE_REAL_TIME, &CColorPaletteView::OnToggleRealTime)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_REAL_TIME, &CColorPaletteView::OnUpdateRealTime)
    ON_COMMAND_RANGE(ID_PALETTE_SORT_GREEN, ID_PALETTE_SORT_GREEN, &CColorPaletteView::OnSort)
    ON_COMMAND_RANGE(ID_PALETTE_SORT_SATURATION, ID_PALETTE_SORT_SATURATION, &CColorPaletteView::OnSort)
    ON_COMMAND_RANGE(ID_PALETTE_SORT_BLUE, ID_PALETTE_SORT_RED, &CColorPaletteView::OnSort)
    ON_COMMAND_RANGE(ID_PALETTE_SORT_BRIGHTNESS, ID_PALETTE_SORT_BRIGHTNESS, &CColorPaletteView::OnSort)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PALETTE_SORT_GREEN, ID_PALETTE_SORT_BRIGHTNESS,
                               &CColorPaletteView::OnUpdateNeedsSeveral)
    ON_COMMAND_RANGE(ID_PALETTE_INVERT, ID_PALETTE_INVERT, &CColorPaletteView::OnReverse)
    ON_COMMAND_RANGE(ID_PALETTE_INVERT_LINE, ID_PALETTE_INVERT_COLUMN, &CColorPaletteView::OnReverse)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_INVERT, &CColorPaletteView::OnUpdateNeedsSeveral)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PALETTE_INVERT_LINE, ID_PALETTE_INVERT_COLUMN,
                               &CColorPaletteView::OnUpdateNeedsSeveralNotLine)
    ON_COMMAND_RANGE(ID_PALETTE_GRAYSCALE, ID_PALETTE_BINARY, &CColorPaletteView::OnEffect)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PALETTE_GRAYSCALE, ID_PALETTE_BINARY,
                               &CColorPaletteView::OnUpdateNeedsDocument)
    ON_COMMAND(ID_PALETTE_COMBINE_DUPLICATES, &CColorPaletteView::OnCombineDuplicates)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_COMBINE_DUPLICATES, &CColorPaletteView::OnUpdateNeedsSeveral)
    ON_COMMAND_RANGE(ID_PALETTE_GRADATION_HORZ, ID_PALETTE_GRADATION_COLUMN, &CColorPaletteView::OnGradation)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_GRADATION_HORZ, &CColorPaletteView::OnUpdateNeedsSeveral)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PALETTE_GRADATION_VERT, ID_PALETTE_GRADATION_COLUMN,
                               &CColorPaletteView::OnUpdateNeedsSeveralNotLine)
END_MESSAGE_MAP()

namespace {

// The grid's event DISPIDs the view handles.
const DISPID kEventClickPalette = 4;
// The negative numbers are OLE's standard DISPIDs for mouse and key events; the small positive
// ones are the control's own events.
const DISPID kEventMouseUp = -607;
const DISPID kEventMouseDown = -605;
const DISPID kEventKeyDown = -602;
const DISPID kEventMouseMove = -606;
const DISPID kEventPasted = 2;
const DISPID kEventThumbMove = 3;
const DISPID kEventMoved = 6;
const DISPID kEventPrePaste = 8;

// The cast to the view holds because the view itself hands out kEventSinks. The event's arguments
// go unused: OnGridMouseUp asks the control for its selection instead.
BOOL HandleMouseUp(COleEventSinkOwner* owner, COleEventCall&)
{
    static_cast<CColorPaletteView*>(owner)->OnGridMouseUp();
    return TRUE;
}

BOOL HandleMouseDown(COleEventSinkOwner* owner, COleEventCall&)
{
    static_cast<CColorPaletteView*>(owner)->OnGridMouseDown();
    return TRUE;
}

BOOL HandleKeyDown(COleEventSinkOwner* owner, COleEventCall& call)
{
    // The key code arrives by reference (VT_BYREF | VT_I2 in kEventSinks), so it is read through
    // PI2 and dereferenced, while the second argument is a plain short.
    static_cast<CColorPaletteView*>(owner)->OnGridKeyDown(*call.PI2(0), call.I2(1));
    return TRUE;
}

BOOL HandleClickPalette(COleEventSinkOwner* owner, COleEventCall& call)
{
    static_cast<CColorPaletteView*>(owner)->OnGridClickPalette(call.I2(0));
    return TRUE;
}

BOOL HandleMouseMove(COleEventSinkOwner* owner, COleEventCall& call)
{
    // Arguments 0 and 1 are the two shorts of the event and are skipped; 2 and 3 are the longs
    // that OnGridMouseMove passes to HitTest.
    static_cast<CColorPaletteView*>(owner)->OnGridMouseMove(call.I4(2), call.I4(3));
    return TRUE;
}

BOOL HandlePrePaste(COleEventSinkOwner* owner, COleEventCall& call)
{
    // The two by-reference arguments, 0 and 3, are passed on as pointers, the others by value.
    static_cast<CColorPaletteView*>(owner)->OnGridPrePaste(call.PI4(0), call.I2(1), call.I2(2), call.PI4(3),
                                                           call.I4(4));
    return TRUE;
}

BOOL HandlePasted(COleEventSinkOwner* owner, COleEventCall& call)
{
    static_cast<CColorPaletteView*>(owner)->OnGridPasted(call.I2(0), call.I2(1));
    return TRUE;
}

BOOL HandleMoved(COleEventSinkOwner* owner, COleEventCall& call)
{
    static_cast<CColorPaletteView*>(owner)->OnGridMoved(call.PI4(0));
    return TRUE;
}

BOOL HandleThumbMove(COleEventSinkOwner* owner, COleEventCall& call)
{
    static_cast<CColorPaletteView*>(owner)->OnGridThumbMove(call.I2(0), call.I2(1));
    return TRUE;
}

// Each row ties a control id and DISPID to its argument types and handler. The types must agree
// with the accessors the handler uses: HandleMoved reads PI4(0), so its row lists VT_BYREF |
// VT_I4. Change both together.
const OleEventSinkEntry kEventSinks[] = {
    {IDC_COLOR_GRID,
     kEventPrePaste,
     {VT_BYREF | VT_I4, VT_I2, VT_I2, VT_BYREF | VT_I4, VT_I4},
     &HandlePrePaste},
    {IDC_COLOR_GRID, kEventPasted, {VT_I2, VT_I2}, &HandlePasted},
    {IDC_COLOR_GRID, kEventMoved, {VT_BYREF | VT_I4}, &HandleMoved},
    {IDC_COLOR_GRID, kEventThumbMove, {VT_I2, VT_I2}, &HandleThumbMove},
    {IDC_COLOR_GRID, kEventClickPalette, {VT_I2}, &HandleClickPalette},
    {IDC_COLOR_GRID, kEventMouseUp, {VT_I2, VT_I2, VT_I4, VT_I4}, &HandleMouseUp},
    {IDC_COLOR_GRID, kEventMouseDown, {VT_I2, VT_I2, VT_I4, VT_I4}, &HandleMouseDown},
    {IDC_COLOR_GRID, kEventKeyDown, {VT_BYREF | VT_I2, VT_I2}, &HandleKeyDown},
    {IDC_COLOR_GRID, kEventMouseMove, {VT_I2, VT_I2, VT_I4, VT_I4}, &HandleMouseMove},
};

// Style bits of the grid: drops limited to the selection's range.
const long kStyleDropLimit = 0x400;
// OnGridSelectionChanged takes this bit out of the grid's style before it reads the selection.
const long kStyleLineLimit = 0x200;

// The property-list names of the two windows' layout values.
void LayoutNames(int dockingWindowId, const char*& section, const char*& key)
{
    // Every id but ID_VIEW_COLOR_PALETTE2 gets the first window's names, also 0, the id of a view
    // that was not given one yet.
    const bool first = dockingWindowId != ID_VIEW_COLOR_PALETTE2;
    section = first ? "ColorPaletteLayout" : "ColorPaletteLayout2";
    key = first ? "ColorPaletteViewFlag" : "ColorPaletteViewFlag2";
}

}  // namespace

CColorPaletteView::CColorPaletteView() : CFormView(IDD_COLOR_PALETTE) {}

CColorPaletteView::~CColorPaletteView()
{
    // A slot is emptied only while it still holds this view, so a view registered there later
    // keeps its place. Both sides are compared as IPaletteDocViews pointers, the type the slots
    // hold.
    for (int id : {FirstColorPaletteViewId, SecondColorPaletteViewId})
        if (GetPaletteDocViews(id) == static_cast<IPaletteDocViews*>(this))
            SetPaletteDocViews(id, nullptr);
    // The view owns the brush OnCtlColor made last; nothing else deletes it.
    if (m_swatchBrush != nullptr)
        ::DeleteObject(m_swatchBrush);
}

void CColorPaletteView::OnDestroy()
{
    // Pairs with AddNoticeListener in OnInitialUpdate; without it the registry would keep a
    // pointer to a destroyed view.
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->RemoveNoticeListener(this);
    // The properties pane lets go of the rows this view gave it.
    CPropView* pane = CPropView::GetPane();
    // Rows that another view gave the pane are left alone.
    if (pane != nullptr && pane->GetOwnerView() == this)
        CPropView::ActivateForDocument(this, nullptr, nullptr, 0);
    // The hosted control goes with the form: the wrapper lets go of its window first.
    if (m_grid.GetSafeHwnd() != nullptr)
        m_grid.UnsubclassWindow();
    // The pointers are only forgotten here, not deleted: the list does not own its documents.
    m_docs.clear();
    m_pCachedDoc = nullptr;
    CFormView::OnDestroy();
}

void CColorPaletteView::SetDockingWindowId(int id)
{
    // The old slot is given up before the new one is taken, and only if another view has not
    // replaced this one there. Otherwise a view that changes windows would stay registered under
    // both ids.
    if (m_dockingWindowId != 0 &&
        GetPaletteDocViews(m_dockingWindowId) == static_cast<IPaletteDocViews*>(this))
        SetPaletteDocViews(m_dockingWindowId, nullptr);
    m_dockingWindowId = id;
    SetPaletteDocViews(id, this);
    // Before the window exists there is no caption to set; OnInitialUpdate does it later.
    if (GetSafeHwnd() != nullptr)
        UpdateDockCaption();
}

CComboBox* CColorPaletteView::GetPaletteDocCombo() const
{
    CColorPaletteDockFrame* frame = CColorPaletteDockFrame::FromView(const_cast<CColorPaletteView*>(this));
    CComboBox* combo = frame != nullptr ? frame->GetPaletteDocCombo() : nullptr;
    // A list object without a window counts as no list, so callers need to test for nullptr only.
    return combo != nullptr && combo->GetSafeHwnd() != nullptr ? combo : nullptr;
}

// --- Document list -------------------------------------------------------------------------------

CPalDoc* CColorPaletteView::GetCurrentPaletteDoc()
{
    // The cached pointer wins over the list's selection. Code that changes m_docs or the selection
    // must therefore set m_pCachedDoc to nullptr, or the old document goes on being returned.
    if (m_pCachedDoc != nullptr)
        return m_pCachedDoc;
    CComboBox* combo = GetPaletteDocCombo();
    if (combo == nullptr)
        return nullptr;
    const int index = combo->GetCurSel();
    // Covers an empty selection (-1) as well as an index past m_docs. A failed lookup is not
    // cached, so the next call tries again.
    if (index < 0 || index >= (int)m_docs.size())
        return nullptr;
    m_pCachedDoc = m_docs[index];
    return m_pCachedDoc;
}

CPalDoc* CColorPaletteView::GetPaletteDocAt(int index) const
{
    // -1 stands for the list's selected entry, read from the list itself and not from
    // m_pCachedDoc. Any other index outside m_docs gives nullptr.
    if (index == -1) {
        CComboBox* combo = GetPaletteDocCombo();
        index = combo != nullptr ? combo->GetCurSel() : -1;
    }
    return index >= 0 && index < (int)m_docs.size() ? m_docs[index] : nullptr;
}

// Compares addresses only and does not read through doc.
bool CColorPaletteView::HasPaletteDoc(CPalDoc* doc)
{
    for (CPalDoc* listed : m_docs)
        if (listed == doc)
            return true;
    return false;
}

int CColorPaletteView::FindPaletteDoc(LPCTSTR path) const
{
    // Paths are compared without regard to case and the first match wins; a null path matches
    // nothing.
    if (path == nullptr)
        return -1;
    for (int i = 0; i < (int)m_docs.size(); ++i)
        if (m_docs[i]->GetPathName().CompareNoCase(path) == 0)
            return i;
    return -1;
}

bool CColorPaletteView::AddPaletteDoc(CPalDoc* doc, bool select)
{
    if (GetSafeHwnd() == nullptr || doc == nullptr)
        return false;
    // Ends the change in progress before the cache is dropped and another document can become
    // current.
    EndLiveEdit();
    m_pCachedDoc = nullptr;
    // Added at the end of m_docs, as AddString is expected to add at the end of the list: both
    // must keep the same order, because one index serves for both.
    m_docs.push_back(doc);
    if (CComboBox* combo = GetPaletteDocCombo()) {
        const int index = combo->AddString(doc->GetListText());
        // When the list refuses the entry, the document is taken out of m_docs again so that the
        // two stay the same length.
        if (index < 0) {
            m_docs.pop_back();
            return false;
        }
        combo->SetItemData(index, (DWORD_PTR)doc);
        const bool first = combo->GetCount() == 1;
        // The first document is selected even when the caller did not ask for it, so a list that
        // has entries also has a current document.
        if (select || first)
            combo->SetCurSel(index);
        if (first) {
            CString name;
            name.LoadString(IDS_COLOR_PALETTE_WINDOW);
            CString text;
            text.Format("%s [%s]", (LPCTSTR)name, (LPCTSTR)doc->GetListText());
            SetWindowText(text);
        }
        combo->Invalidate();
        // A document added without being selected leaves the grid as it is.
        if (select || first)
            ReloadGrid();
    }
    ShowPanel();
    return true;
}

bool CColorPaletteView::RemovePaletteDoc(CPalDoc* doc, bool reselect)
{
    // Removing a document this window does not list must not disturb a change in progress.
    if (HasPaletteDoc(doc))
        EndLiveEdit();
    // Taken before the removal, to tell afterwards whether the current document changed.
    CPalDoc* shown = GetCurrentPaletteDoc();
    int listIndex = -1;
    for (int i = 0; i < (int)m_docs.size(); ++i)
        if (m_docs[i] == doc)
            listIndex = i;
    // A document that is not listed counts as removed already.
    if (listIndex < 0)
        return true;
    m_docs.erase(m_docs.begin() + listIndex);
    m_pCachedDoc = nullptr;
    if (CComboBox* combo = GetPaletteDocCombo()) {
        for (int i = 0; i < combo->GetCount(); ++i) {
            // The entry is found by the document pointer stored as its item data, not by
            // listIndex.
            if (combo->GetItemData(i) != (DWORD_PTR)doc)
                continue;
            const bool wasSelected = combo->GetCurSel() == i;
            if (combo->DeleteString(i) < 0)
                return false;
            // Deleting the selected entry leaves the list with no selection. The entry that moved
            // into its place is taken, or the last one if there is none: of three entries,
            // removing 0 selects the new 0, removing 2 selects 1.
            if (wasSelected && combo->GetCount() > 0)
                combo->SetCurSel(i < combo->GetCount() ? i : combo->GetCount() - 1);
            break;
        }
    }
    CPalDoc* now = GetCurrentPaletteDoc();
    // No current document is left, so the panel state, both panel flags and the grid go back to
    // empty. ReloadGrid could not do this, as it returns early without a document.
    if (now == nullptr) {
        m_panelMode = 0;
        m_singleColor = true;
        m_flags[FlagSubPalette] = 0;
        m_flags[FlagEditPanel] = 0;
        ClearGrid();
        OnGridSelectionChanged(TRUE);
        ShowPanel();
        Invalidate();
    } else if (reselect && now != shown) {
        // Removing a document that was not the current one needs no reload, since the grid still
        // shows the right colours.
        ReloadGrid();
    }
    return true;
}

void CColorPaletteView::FillPaletteDocCombo()
{
    CComboBox* combo = GetPaletteDocCombo();
    if (combo != nullptr) {
        // Drawing is off while the list is emptied and refilled, to avoid flicker; the Invalidate
        // at the end paints it once.
        combo->SetRedraw(FALSE);
        combo->ResetContent();
        int last = -1;
        for (CPalDoc* doc : m_docs) {
            const int index = combo->AddString(doc->GetListText());
            // Stops at the first refused entry, so the entries added so far still match m_docs by
            // index.
            if (index < 0)
                break;
            combo->SetItemData(index, (DWORD_PTR)doc);
            last = index;
        }
        // Selects the last entry added. With no documents this is -1, which clears the selection.
        combo->SetCurSel(last);
        combo->SetRedraw(TRUE);
        combo->Invalidate();
    }
    // Must come before ReloadGrid, which would otherwise load the document that was cached before
    // the refill.
    m_pCachedDoc = nullptr;
    ReloadGrid();
    ShowPanel();
}

BOOL CColorPaletteView::UpdatePaletteDocEntry(CPalDoc* doc)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    int index = -1;
    for (int i = 0; i < (int)m_docs.size(); ++i)
        if (m_docs[i] == doc)
            index = i;
    if (index < 0)
        return FALSE;
    if (CComboBox* combo = GetPaletteDocCombo()) {
        const CString text = doc->GetListText();
        CString shown;
        combo->GetLBText(index, shown);
        // A combo box cannot change an entry's text in place, so the entry is deleted and inserted
        // at the same index. That loses its item data and its selection, hence both are set again.
        // An unchanged text skips all this.
        if (shown != text) {
            const bool selected = combo->GetCurSel() == index;
            if (combo->DeleteString(index) >= 0 && combo->InsertString(index, text) >= 0) {
                combo->SetItemData(index, (DWORD_PTR)doc);
                if (selected)
                    combo->SetCurSel(index);
            }
        }
    }
    // The index is already the selected one and 0x20 is not passed, so this ends the change in
    // progress and resets the cache but does not reload the grid.
    if (doc == GetCurrentPaletteDoc())
        SelectPaletteDocIndex(index, 1);
    return TRUE;
}

// Flag 4 steps to the entry before the selected one, flag 2 to the one after, and 4 wins if both
// are set; index is then ignored. Flag 0x20 reloads the grid even if the entry was selected
// already. Returns the entry's index, or the document count when the index is out of range.
int CColorPaletteView::SelectPaletteDocIndex(int index, int flags)
{
    CComboBox* combo = GetPaletteDocCombo();
    const int current = combo != nullptr ? combo->GetCurSel() : -1;
    if (flags & 4)
        index = current - 1;
    else if (flags & 2)
        index = current + 1;
    const int count = (int)m_docs.size();
    // With three documents and entry 2 selected, a step forward gives 3, which is refused: 3 is
    // returned and nothing changes, not even a change in progress.
    if (index < -1 || index >= count)
        return count;
    EndLiveEdit();
    // -1 means the last entry, 2 of three documents; a step back from entry 0 gives -1 and so
    // lands there too.
    if (index == -1)
        index = count - 1;
    m_pCachedDoc = nullptr;
    if (combo == nullptr || combo->SetCurSel(index) < 0)
        return index;
    // The colours are already in the grid, so selecting the same entry again costs nothing unless
    // 0x20 asks for a reload.
    if (index == current && !(flags & 0x20))
        return index;
    ReloadGrid();
    return index;
}

bool CColorPaletteView::SelectPaletteDocByPath(LPCTSTR path)
{
    EndLiveEdit();
    CPalDoc* shown = GetCurrentPaletteDoc();
    // The document is already current: true without touching the list or the grid.
    if (shown != nullptr && path != nullptr && shown->GetPathName().CompareNoCase(path) == 0)
        return true;
    const int index = FindPaletteDoc(path);
    if (index < 0)
        return false;
    SelectPaletteDocIndex(index, 1);
    return true;
}

void CColorPaletteView::SelectPaletteDocModified(int index)
{
    // 0x21 contains 0x20, so the grid is reloaded even when this document was current, which shows
    // colours changed behind it.
    SelectPaletteDocIndex(index, 0x21);
    // An index of -1 works here too: the last entry has just been selected, and GetPaletteDocAt
    // takes -1 as the selected one.
    if (CPalDoc* doc = GetPaletteDocAt(index)) {
        doc->SetModifiedFlag(TRUE);
        UpdatePaletteDocEntry(doc);
    }
}

void CColorPaletteView::OnSceneChanged()
{
    if (GetSafeHwnd() == nullptr)
        return;
    EndLiveEdit();
    // FillPaletteDocCombo below calls ReloadGrid, which does nothing without a document, so the
    // old colours have to be cleared here.
    if (GetCurrentPaletteDoc() == nullptr) {
        m_panelMode = 0;
        m_singleColor = true;
        ClearGrid();
        UpdateDockCaption();
    }
    FillPaletteDocCombo();
}

void CColorPaletteView::OnPaletteDocComboSelChange()
{
    CComboBox* combo = GetPaletteDocCombo();
    if (combo == nullptr)
        return;
    // By the time of this notice the list has already moved its selection, so the index equals the
    // current one. Without 0x20 in the flags SelectPaletteDocIndex would return before loading the
    // new document.
    SelectPaletteDocIndex(combo->GetCurSel(), 0x21);
}

// --- Grid ------------------------------------------------------------------------------------------

void CColorPaletteView::SetUpGrid()
{
    if (!m_grid.SubclassDlgItem(IDC_COLOR_GRID, this))
        return;  // the control is not registered: the form shows without it
    m_singleColor = false;
    // A call into the control can throw. The settings after the failing one are then left out, but
    // the form still opens.
    try {
        m_grid.SetPaletteSize(256);
        // 16 by 16 cells show the 256 entries set above, which is why entry numbers are split by
        // 16 elsewhere.
        m_grid.SetViewPort(16, 16, 0);
        m_grid.SetSelection(0, 0);
        for (short selector = 1; selector <= 3; ++selector)
            m_grid.SetSelection(selector, -2);
        m_grid.SetEnableLineDraw(TRUE);
        m_grid.SetnKeepSelection(2);
        // Adds the bit to the style read back, so the control's other style bits stay as they are.
        m_grid.Setstyle(m_grid.Getstyle() | kStyleDropLimit);
    } catch (COleException* e) {
        e->Delete();
    }
    m_singleColor = true;
}

void CColorPaletteView::ClearGrid()
{
    // The copy is cleared even without a control, because the swatch and the panel read their
    // colours from it.
    for (DWORD& colour : m_gridColors)
        colour = 0;
    if (!HasGrid())
        return;
    try {
        m_grid.SetSelection(0, 0);
        for (short i = 0; i < 256; ++i) {
            m_grid.SetPalette(i, 0);
            m_grid.SetWindowsPalette(i, 0);
        }
    } catch (COleException* e) {
        e->Delete();
    }
    m_grid.Invalidate();
    m_grid.UpdateWindow();
}

// Loads the current document's 256 visible colours. Without a document it leaves the grid
// untouched; callers that want it empty use ClearGrid.
void CColorPaletteView::ReloadGrid()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr)
        return;
    const int kind = doc->GetPaletteType();
    if (kind == 2) {
        m_panelMode = 16;
    } else {
        m_panelMode = 1;
        // Only type 2 has several palettes to choose from, so the number goes back to 0 for the
        // others and does not carry over to the next extended palette.
        m_extendedPalette = 0;
    }
    // The palette-number bar offers the sixteen palettes of an extended palette only.
    if (m_panelReady) {
        m_rows[RowPaletteNumber].SetNumberEnable(kind == 2 ? 2 : 1);
        m_rows[RowPaletteNumber].ShowValue(m_extendedPalette);
        m_rows[RowPaletteNumber].Redraw();
    }
    // A width of 0 would divide by zero in the last case below, so 16 stands in for it.
    const int width = doc->GetWidth() > 0 ? doc->GetWidth() : 16;
    // Entry 35 is read from column 3, row 2 for type 0; from column 35, row 0 for type 1; from
    // column 35 in the row of the chosen palette for type 2. For other types the document's width
    // decides: with 8 columns it is column 3, row 4.
    for (int i = 0; i < 256; ++i) {
        DWORD colour = 0;
        if (kind == 0)
            colour = doc->GetColor(i % 16, i / 16);
        else if (kind == 1)
            colour = doc->GetColor(i, 0);
        else if (kind == 2)
            colour = doc->GetColor(i, m_extendedPalette);
        else
            colour = doc->GetColor(i % width, i / width);
        m_gridColors[i] = colour;
    }
    if (HasGrid()) {
        try {
            // Each colour goes to the control twice, through SetPalette and SetWindowsPalette;
            // ClearGrid resets both in the same way.
            for (short i = 0; i < 256; ++i) {
                m_grid.SetPalette(i, (long)m_gridColors[i]);
                m_grid.SetWindowsPalette(i, m_gridColors[i]);
            }
        } catch (COleException* e) {
            e->Delete();
        }
        m_grid.Invalidate();
        m_grid.UpdateWindow();
    }
    ShowGridInRealTime();
    // The selection may be unchanged, but the colours under it are new, so the panel's ranges are
    // set again as well.
    OnGridSelectionChanged(TRUE);
}

void CColorPaletteView::ReloadGridIfShown(CPalDoc* doc)
{
    if (doc != nullptr && doc == GetCurrentPaletteDoc())
        ReloadGrid();
}

void CColorPaletteView::RefreshSelectionPanel(CPalDoc* doc)
{
    if (doc == nullptr || doc != GetCurrentPaletteDoc())
        return;
    // A save takes the change being dragged with it.
    EndLiveEdit();
    OnGridSelectionChanged(TRUE);
}

// Points at the view's own array of 256 colours, which the next reload overwrites; a caller that
// needs the values later must copy them.
const DWORD* CColorPaletteView::GetGridColors()
{
    return GetCurrentPaletteDoc() != nullptr ? m_gridColors : nullptr;
}

// -1 tells the caller that no palette number applies: there is no document, or it is not of type
// 2.
int CColorPaletteView::GetShownExtendedPalette()
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    return doc != nullptr && doc->GetPaletteType() == 2 ? m_extendedPalette : -1;
}

void CColorPaletteView::OnGridSelectionChanged(BOOL rebuild)
{
    // Until OnInitialUpdate is through, the panel's rows are not ready for values, so early calls
    // do nothing.
    if (!m_initialUpdateDone || GetCurrentPaletteDoc() == nullptr)
        return;
    short left = 0, top = 0, right = 0, bottom = 0;
    BOOL any = FALSE;
    if (HasGrid()) {
        try {
            m_grid.Setstyle(m_grid.Getstyle() & ~kStyleLineLimit);
            // If the control is absent or throws, any stays FALSE and the selection is treated as
            // a single colour.
            any = m_grid.GetSelections(&left, &top, &right, &bottom);
        } catch (COleException* e) {
            e->Delete();
        }
    }
    bool rebuilt = false;
    // A rectangle of one cell counts as a single colour. The ranges need setting anew only when a
    // range was selected before.
    if (!any || (left == right && top == bottom)) {
        if (!m_singleColor) {
            EndLiveEdit();
            rebuilt = true;
        }
        m_singleColor = true;
    } else {
        // Noted before EndLiveEdit ends the change, since a range that had one in progress needs
        // its ranges set again even if it stays a range.
        const bool hadLiveEdit = m_liveControl != 0;
        EndLiveEdit();
        // The work buffer takes all 256 colours, not only the selected ones, and its HSB values
        // are computed from that copy.
        m_workBuffer.SetColors(m_gridColors, 256);
        m_workBuffer.ComputeHsb(PanelModel());
        rebuilt = m_singleColor || hadLiveEdit;
        m_singleColor = false;
        // The gradation runs from the selection's top-left colour to its bottom-right one.
        auto at = [this](int column, int row) { return m_gridColors[(16 * row + column) & 0xFF]; };
        // A selection from column 2, row 1 to column 5, row 3 gives entries 18 and 53. The mask
        // keeps the index inside the 256 colours.
        m_rows[RowGradation].SetStartEndColors(at(left, top), at(right, bottom));
    }
    // The ranges are set before the values, so that RefreshPanelValues fills rows that already
    // have the right limits.
    if (rebuilt || rebuild)
        ApplyPanelRanges();
    RefreshPanelValues();
    if (CWnd* swatch = GetDlgItem(IDC_COLOR_SWATCH))
        swatch->Invalidate();
    ShowPropertyRows(false);
}

void CColorPaletteView::ShowPropertyRows(bool activating)
{
    CPropView* pane = CPropView::GetPane();
    // Unless this view is being activated, it only updates a pane it already owns; otherwise a
    // palette window in the background would take the pane from another view.
    if (pane == nullptr || (!activating && pane->GetOwnerView() != this))
        return;
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr) {
        CPropView::ActivateForDocument(this, nullptr, nullptr, 0);
        return;
    }
    // The pane already shows this document, so a mere change of selection does not build the rows
    // again. Activation always does.
    if (!activating && pane->GetDocument() == doc)
        return;
    // The rows are brought up to date before the pane receives them.
    doc->RefreshPropertyRows();
    CPropView::ActivateForDocument(this, doc, doc->GetPropertyRows(), doc->GetPropertyRowCount());
}

void CColorPaletteView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate && pActivateView == this) {
        ShowPropertyRows(true);
        return;
    }
    // The pane itself taking the focus keeps the rows, so that they can be edited.
    CPropView* pane = CPropView::GetPane();
    if (!bActivate && pane != nullptr && pane->GetOwnerView() == this && pActivateView != pane)
        CPropView::ActivateForDocument(this, nullptr, nullptr, 0);
}

LRESULT CColorPaletteView::OnSystemColoursChanged(WPARAM, LPARAM)
{
    for (CColorCtrl& row : m_rows) {
        // Bar and box are rendered again before Redraw, so that the repaint shows them in the new
        // system colours.
        row.RenderBar();
        if (row.GetBox() != nullptr && row.GetBox()->GetSafeHwnd() != nullptr)
            row.GetBox()->Render();
        row.Redraw();
    }
    Invalidate();
    return 0;
}

CPoint CColorPaletteView::GetCurrentColorPos(int colorMode)
{
    int n = 0;
    if (HasGrid()) {
        try {
            n = m_grid.GetSelection(0);
        } catch (COleException* e) {
            e->Delete();
        }
    }
    // A negative answer from the control is taken as entry 0.
    if (n < 0)
        n = 0;
    // Entry 35 becomes (3, 2) for mode 7, (35, palette number) for mode 8 and (35, 0) for any
    // other mode.
    switch (colorMode) {
    case 7: return CPoint(n % 16, n / 16);
    case 8: return CPoint(n, m_extendedPalette);
    default: return CPoint(n, 0);
    }
}

void CColorPaletteView::SetCurrentColor(int column, int row, BOOL extended)
{
    // Column 3, row 2 is entry 35. With extended set, row is the palette number and column the
    // entry: (20, 5) means entry 20 of palette 5.
    int entry = 16 * row + column;
    if (extended) {
        m_extendedPalette = row;
        entry = column;
    }
    if (HasGrid()) {
        try {
            m_grid.SetSelection(0, (short)entry);
        } catch (COleException* e) {
            e->Delete();
        }
    }
    m_singleColor = true;
    // Comes after m_extendedPalette and the selection are set, because it reads both. It puts the
    // palette number back to 0 if the document is not of type 2.
    ReloadGrid();
}

void CColorPaletteView::SetPanelMode(int kind)
{
    m_panelMode = kind == 1 ? 1 : kind == 16 ? 2 : 0;
    OnGridSelectionChanged(TRUE);
}

void CColorPaletteView::UpdateDockCaption() { CColorPaletteDockFrame::UpdateCaption(this); }

void CColorPaletteView::ApplyDockLayout()
{
    // The edit panel takes room only while there is a document, even if its flag is set.
    const bool panel = GetCurrentPaletteDoc() != nullptr && m_flags[FlagEditPanel] != 0;
    CColorPaletteDockFrame::FitToPanels(this, m_flags[FlagSubPalette] != 0, panel, m_printPreview);
}

HBRUSH CColorPaletteView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    CPalDoc* doc = GetCurrentPaletteDoc();
    // Only the swatch gets a colour of its own; the other controls, and a window without a
    // document, keep the form's brush.
    if (pWnd == nullptr || pWnd->GetDlgCtrlID() != IDC_COLOR_SWATCH || doc == nullptr)
        return brush;
    int entry = 0;
    if (HasGrid()) {
        try {
            entry = m_grid.GetSelection(0);
        } catch (COleException* e) {
            e->Delete();
        }
    }
    if (entry < 0 || entry > 255)
        entry = 0;
    const DWORD colour = m_gridColors[entry];
    // Windows uses the returned brush after this call and does not delete it. The view therefore
    // keeps it in a member and frees the previous one on the next paint, or the last one in the
    // destructor.
    if (m_swatchBrush != nullptr)
        ::DeleteObject(m_swatchBrush);
    m_swatchBrush = ::CreateSolidBrush(colour);
    CString text;
    text.Format("0x%04x", (unsigned)ColorToWord(colour));
    CString shown;
    if (CWnd* hex = GetDlgItem(IDC_COLOR_SWATCH_TEXT)) {
        hex->GetWindowText(shown);
        // The text is set only when it differs, so that painting the swatch does not repaint the
        // text beside it every time.
        if (shown != text)
            hex->SetWindowText(text);
    }
    return m_swatchBrush;
}

// Ends a change in progress before the click can move the selection it applies to.
void CColorPaletteView::OnGridMouseDown() { EndLiveEdit(); }

void CColorPaletteView::OnGridMouseUp() { OnGridSelectionChanged(FALSE); }

void CColorPaletteView::OnGridClickPalette(short) { OnGridSelectionChanged(FALSE); }

void CColorPaletteView::OnGridMouseMove(long x, long y)
{
    int entry = -1;
    if (HasGrid()) {
        try {
            entry = m_grid.HitTest(x, y);
        } catch (COleException* e) {
            e->Delete();
        }
    }
    // Entry 35 is reported as row 2, column 3; a point that hits no entry clears the position with
    // -1, -1.
    if (entry >= 0 && entry < 256)
        SetStatusPosition(entry / 16, entry % 16);
    else
        SetStatusPosition(-1, -1);
}

void CColorPaletteView::OnMouseMove(UINT nFlags, CPoint point)
{
    // The form gets this message only when the pointer is over the form itself, not over the grid,
    // which is a window of its own, so the position is cleared.
    SetStatusPosition(-1, -1);
    CFormView::OnMouseMove(nFlags, point);
}

void CColorPaletteView::SetStatusPosition(int row, int column)
{
    CPalDoc* doc = GetCurrentPaletteDoc();
    if (doc == nullptr)
        return;
    // The document needs a record to compare with, so one is made on first use.
    if (doc->GetStatusRecord() == nullptr)
        doc->CreateStatusRecord();
    CPalStatusRecord record;
    record.m_row = row;
    record.m_column = column;
    // Moving the mouse within one cell changes nothing, and the status panes are not written
    // again.
    if (!doc->IsStatusRecordChanged(&record))
        return;
    doc->StoreStatusRecord(&record);
    CString texts[4];
    CPalDoc::StatusTextsOf(record).FormatPanes(texts);
    doc->SetStatusPanes(this, texts, 4);
}

const OleEventSinkEntry* CColorPaletteView::GetEventSinkEntries(int* count) const
{
    *count = (int)(sizeof kEventSinks / sizeof kEventSinks[0]);
    // The table is static, so the pointer stays valid after the call; the count follows the
    // table's size by itself.
    return kEventSinks;
}

// --- View ---------------------------------------------------------------------------------------------

void CColorPaletteView::OnInitialUpdate()
{
    // The set-up below must run once only: a second call would subclass the grid and add the
    // listener again.
    if (m_initialUpdateDone)
        return;
    CFormView::OnInitialUpdate();
    // The fold labels exist only after the base class has created the form's controls, and
    // ApplyDockLayout needs the sizes measured from them.
    if (CColorPaletteDockFrame* frame = CColorPaletteDockFrame::FromView(this))
        frame->MeasurePanels(this);
    ApplyDockLayout();
    UpdateDockCaption();
    SetUpGrid();
    StackPanelRows();
    SetUpPanel();
    // Must be set before ReloadGrid below, because OnGridSelectionChanged does nothing while it is
    // false and the panel would stay unfilled.
    m_initialUpdateDone = true;
    // A scene opened or closed has the list filled again.
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->AddNoticeListener(this);
    // Keeps the form from painting over its child controls and sibling windows.
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (GetCurrentPaletteDoc() != nullptr)
        ReloadGrid();
    else
        ClearGrid();
    ShowPanel();
}

void CColorPaletteView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // Hint 1 makes the next lookup read the list's selection again instead of the cached document.
    if (lHint == 1)
        m_pCachedDoc = nullptr;
    Invalidate();
}

// --- Layout -----------------------------------------------------------------------------------------

BOOL CColorPaletteView::LoadLayoutFromProfile(LPCSTR section, LPCSTR entry)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    CPropertyList list;
    // Nothing to read leaves the current flags as they are.
    if (!ReadProfilePropertyList(section, entry, list))
        return FALSE;
    const char* layoutSection = nullptr;
    const char* layoutKey = nullptr;
    LayoutNames(m_dockingWindowId, layoutSection, layoutKey);
    const CString value = list.GetString(layoutSection, layoutKey, "");
    int flags[LayoutFlagCount] = {};
    // All six numbers must be read, or every flag becomes 0. A missing value gives an empty string
    // and fails this test, as does a short one: "1,1,0" yields 3. A new flag needs changes here,
    // in SaveLayoutToProfile and in LayoutFlagCount.
    if (sscanf((LPCTSTR)value, "%i,%i,%i,%i,%i,%i", &flags[0], &flags[1], &flags[2], &flags[3], &flags[4],
               &flags[5]) != LayoutFlagCount)
        for (int& flag : flags)
            flag = 0;
    // The sub-palette panel and the edit mode always start at 0, whatever was stored.
    flags[FlagSubPalette] = 0;
    flags[FlagEditMode] = 0;
    for (int i = 0; i < LayoutFlagCount; ++i)
        m_flags[i] = flags[i];
    // The flags alone change nothing on screen; these two calls put them into effect.
    ShowPanel();
    ApplyEditMode();
    return TRUE;
}

BOOL CColorPaletteView::SaveLayoutToProfile(LPCSTR section, LPCSTR entry)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    const char* layoutSection = nullptr;
    const char* layoutKey = nullptr;
    LayoutNames(m_dockingWindowId, layoutSection, layoutKey);
    CString value;
    // The order must match the sscanf in LoadLayoutFromProfile. All six flags are written,
    // including the two that loading sets to 0.
    value.Format("%i,%i,%i,%i,%i,%i", m_flags[0], m_flags[1], m_flags[2], m_flags[3], m_flags[4], m_flags[5]);
    CPropertyList list;
    list.SetString(layoutSection, layoutKey, value);
    return WriteProfilePropertyList(section, entry, list);
}
