// CObjView: the canvas pane of the cell editor's frame. It shows the current cell (the one
// the frame's option bar holds) on the canvas of CObjViewBase, follows the document's update
// hints, keeps the character counts the frame's title shows, stores its magnification, grid
// and scroll position in the frame's layout, and runs the frame's Add, Insert and Delete
// Cell commands. The OBJ editing of the canvas (tools, clipboard, drag and drop, printing)
// builds on it.
#pragma once

#include "ObjViewBase.h"

class CCadDataSource;
class CObjChildFrm;

class CObjView : public CObjViewBase
{
    DECLARE_DYNCREATE(CObjView)
public:
    // Magnification from the default cell-window magnification option, grid shown.
    CObjView();
    ~CObjView() override;

    // The option bar's current cell; -1 without a parent cell frame.
    int GetCurrentCell() override;
    void OnInitialUpdate() override;
    // Hints of the cell document: repaint, counts, title (see ObjView.cpp).
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void SetDefaultScrollSizes() override;
    int RestoreScrollPosition() override;

    // --- what the frame runs ---------------------------------------------------------------------
    // A new cell at the end / before the current cell, which becomes current; the last cell
    // of the document is never deleted whole (an empty one takes its place).
    virtual void AddCellAtEnd();
    virtual void InsertCellAtCurrent();
    virtual void DeleteCurrentCell();
    virtual void SelectAllObjs();
    // Asks the document for the character units of all cells and of the current cell.
    virtual void UpdateCharacterCounts();
    // Selection and clipboard of the current cell's OBJs; FALSE when nothing was done.
    virtual BOOL HasObjSelection();
    virtual BOOL CopySelectedObjs(CCadDataSource* pSource);
    virtual BOOL CutSelectedObjs(CCadDataSource* pSource);
    virtual BOOL DeleteSelectedObjs();
    virtual BOOL PasteFromClipboard();
    virtual BOOL CanPasteObjs();

    // Units of all cells (-1 in 2D mapping) and of the current cell, as last counted.
    int GetCharacterTotal() const { return m_characterTotal; }
    int GetCellCharacters() const { return m_cellCharacters; }

protected:
    CObjChildFrm* GetParentCellFrame() const;
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    int m_hintCell = 0;
    BOOL m_active = FALSE;
    int m_characterTotal = -1;
    int m_cellCharacters = 0;
};
