// CadChildWnd.h - CCadChildWnd, the MDI child frame base of the editing windows. It stores
// and restores the frame's window placement ("WindowPlacement") and its z-order number
// ("LayerID", 0 = topmost) in a layout section of a property list, keeps an optional private
// copy of the section's lines as they were restored (so that an untouched frame saves back
// exactly those lines), and closes the document when the only other view of it is the
// properties pane.
#pragma once

#include "platform/Frame.h"

class CPropertyList;

class CCadChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CCadChildWnd)
public:
    CCadChildWnd();
    // Deletes the private layout copy.
    ~CCadChildWnd() override;

    // Stores the layer id (the frame's z-order number, 0 = topmost).
    virtual void SetLayerID(long nLayerID);
    // The layer id.
    virtual long GetLayerID() const;
    // Hook the frame's views call at the end of their initial update to finish the layout
    // (pane sizes, scroll positions, fitting the frame); empty here.
    virtual void OnLayoutRestored();
    // Applies the section's stored placement (fitted into the MDI client area; a section
    // whose name begins "Default" keeps the frame's position and takes only the size; with
    // bShow FALSE the frame stays hidden; a frame shown while the document windows are
    // maximised is maximised with the placement as its restored place) and reads the layer
    // id (kept when missing or negative). TRUE when a placement was applied; a missing, cut or out-of-range
    // placement, or no list, applies nothing and gives FALSE.
    virtual BOOL LoadLayout(LPCTSTR lpszSection, CPropertyList* pList, BOOL bShow);
    // Writes the frame's placement and layer id under the section (nothing without a list).
    virtual void SaveLayout(LPCTSTR lpszSection, CPropertyList* pList);
    // TRUE for the animation frames; FALSE here.
    virtual BOOL IsAnimationFrame() const { return FALSE; }
    // Hook of the animation frames that restores their pane layout; empty here.
    virtual void RestorePaneLayout() {}

    // The private layout copy (owned), or nullptr.
    CPropertyList* GetLayoutCopy() const { return m_pLayoutCopy; }
    // Replaces the private layout copy by pList (owned from now on; nullptr: none).
    void SetLayoutCopy(CPropertyList* pList);
    // Deletes the private layout copy.
    void DeleteLayoutCopy() { SetLayoutCopy(nullptr); }

    int m_bLayoutApplied = 0;  // 1 once LoadLayout applied a placement

protected:
    // Whether a layout section is one of the built-in "Default" set, the layout a window
    // opens with before the user left one of their own.
    static bool IsDefaultSection(LPCTSTR lpszSection);
    // The properties pane never counts as a view in another frame.
    BOOL IsViewOfOtherFrame(CView* pView) override;
    // The frame's close sequence (the properties pane not counting as another view).
    void OnClose();
    // Close runs the print preview's close procedure first; it may keep the frame.
    void OnSysCommand(UINT nID, LPARAM lParam);
    // A move by the user (outside a batch open) drops the private layout copy.
    void OnMove(int x, int y);
    DECLARE_MESSAGE_MAP()

    long m_nLayerID = 0;
    CPropertyList* m_pLayoutCopy = nullptr;
};
