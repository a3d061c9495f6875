// Tool bars: CToolBarCtrl (the system's tool-bar control: buttons, images, states) and
// CToolBar (a control bar made of that control: creation with flat or list style, loading
// from the layer's own tool-bar resource, buttons by command id with separators, a
// separator of a given width as a place for a combo box or edit over it, button states
// updated through CCmdUI at idle time, tool tips and fly-by prompts from the command's
// string "prompt\ntip").
//
// The tool-bar resource: user-defined type TOOLBAR_RESOURCE_TYPE with the same id as the
// BITMAP holding the button images side by side; all fields are 16-bit little-endian:
//     version (1), image width, image height, item count, item count command ids
// where a command id of 0 is a separator. In a resource script:
//     IDR_MAINFRAME BARLAYOUT
//     BEGIN
//         1, 16, 15, 3, ID_FILE_NEW, 0, ID_FILE_OPEN
//     END
//     IDR_MAINFRAME BITMAP "mainframe.bmp"
#pragma once

#include "platform/Platform.h"
#include "platform/ControlBar.h"

#include <windows.h>
#include <commctrl.h>

class CImageList;

// The resource type name of the layer's tool-bar resources.
#define TOOLBAR_RESOURCE_TYPE "BARLAYOUT"
// The only layout version LoadToolBar reads.
#define TOOLBAR_RESOURCE_VERSION 1

// Button styles of CToolBar::Get/SetButtonStyle: the control's style in the low word, its
// state in the high word (TBBS_DISABLED is set when the button is NOT enabled).
#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_AUTOSIZE MAKELONG(TBSTYLE_AUTOSIZE, 0)
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_WRAPPED MAKELONG(0, TBSTATE_WRAP)

// The system's tool-bar control. Members send the control's messages to m_hWnd and
// return its answer (FALSE/-1/0 on failure, as the control answers).
class CToolBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    CToolBarCtrl();
    // Creates the control (dwStyle: window and TBSTYLE_/CCS_ bits). FALSE on failure.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetButtonCount() const;
    // Button nIndex into *lpButton; FALSE when there is no such button.
    BOOL GetButton(int nIndex, TBBUTTON* lpButton) const;
    // Adds or inserts buttons; FALSE on failure.
    BOOL AddButtons(int nNumButtons, const TBBUTTON* lpButtons);
    BOOL InsertButton(int nIndex, const TBBUTTON* lpButton);
    BOOL DeleteButton(int nIndex);
    // The index of the button with command nID, -1 when none.
    int CommandToIndex(UINT nID) const;
    // The rectangle of button nIndex in the control's client coordinates; FALSE when none.
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL EnableButton(int nID, BOOL bEnable = TRUE);
    BOOL CheckButton(int nID, BOOL bCheck = TRUE);
    BOOL HideButton(int nID, BOOL bHide = TRUE);
    BOOL IsButtonEnabled(int nID) const;
    BOOL IsButtonChecked(int nID) const;
    // TBSTATE_* of the button with command nID (-1 when none); SetState replaces them.
    int GetState(int nID) const;
    BOOL SetState(int nID, UINT nState);
    BOOL SetButtonInfo(int nID, TBBUTTONINFOA* ptbbi);
    BOOL GetButtonInfo(int nID, TBBUTTONINFOA* ptbbi) const;
    // Sizes of buttons and of their images; FALSE when the control refused.
    BOOL SetButtonSize(CSize size);
    BOOL SetBitmapSize(CSize size);
    CSize GetButtonSize() const;
    // The image list of the buttons (not owned by the control); returns the previous one.
    HIMAGELIST SetImageList(HIMAGELIST hImageList);
    HIMAGELIST GetImageList() const;
    // Resizes the control to its buttons.
    void AutoSize();
    // The tool-tip control the tool bar made (TBSTYLE_TOOLTIPS), or nullptr.
    HWND GetToolTips() const;
    DWORD SetExtendedStyle(DWORD dwExStyle);
    DWORD GetExtendedStyle() const;
    // Index of the button at a client point: >= 0 a button, negative a separator or none.
    int HitTest(LPPOINT ppt) const;
    // Total size of all buttons; FALSE when the control has none to measure.
    BOOL GetMaxSize(LPSIZE pSize) const;
    // Replaces the button's text (TBIF_TEXT); FALSE when there is no such button.
    BOOL SetButtonText(int nID, LPCTSTR lpszText);
};

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    // Destroys the image list made by LoadBitmap.
    ~CToolBar() override;

    // Creates the bar: dwCtrlStyle TBSTYLE_FLAT/TBSTYLE_LIST..., dwStyle window and CBRS_*
    // bits, rcBorders the inside margins. FALSE when the window could not be created.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                          CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    // CreateEx with no control style and the default margins.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);

    // Loads the tool-bar resource nIDResource and its bitmap: image size, buttons and
    // images. FALSE (the bar unchanged) when the resource is missing, damaged (short,
    // other version, image size 0 or above 256, count beyond the data) or the bitmap
    // cannot be loaded.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    // Makes the button images from bitmap nIDResource (light grey transparent). FALSE when
    // it is missing.
    BOOL LoadBitmap(UINT nIDResource);
    // Replaces the buttons: one per id, ID_SEPARATOR a separator; images are numbered in
    // order over the non-separators. lpIDArray nullptr makes nIDCount empty separators.
    // FALSE when the control refused.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    // Button and image sizes (the button at least the image plus 7 by 6).
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // Sets the height of the bar (for a horizontal bar).
    void SetHeight(int cyHeight);

    // The index of the button with command nID, -1 when none.
    int CommandToIndex(UINT nIDFind) const;
    // The command of button nIndex (0 for separators and bad indexes).
    UINT GetItemID(int nIndex) const;
    // The rectangle of button nIndex in the bar's client coordinates (empty when none).
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    // TBBS_* style and state of button nIndex (0 for a bad index).
    UINT GetButtonStyle(int nIndex) const;
    // Replaces style and state of button nIndex (nothing for a bad index).
    void SetButtonStyle(int nIndex, UINT nStyle);
    // Command, style and image (the width for separators) of button nIndex.
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // Replaces button nIndex; a TBBS_SEPARATOR with iImage as its width leaves room for a
    // control placed over GetItemRect. Nothing for a bad index.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    // Button text (list-style bars show it); FALSE for a bad index.
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;

    // The bar's tool-bar control (the same window).
    CToolBarCtrl& GetToolBarCtrl() const;

    // --- Overrides -------------------------------------------------------------------
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    // Enables and checks the buttons through the route of pTarget.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The command of the button under the point, -1 for separators and empty places.
    INT_PTR HitTestCommand(CPoint point) const override;
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

protected:
    // Lays the buttons out in one row (bHorz) or one column.
    void SetWrapped(BOOL bVertical);
    // Makes the button images from a bitmap (light grey transparent); FALSE on failure.
    BOOL SetImages(HBITMAP hBitmap);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    // Extent of the visible buttons in the control.
    CSize ButtonExtent() const;
    // Lets the control's tip stop its timers while it is hidden (see QuietTipProc).
    void QuietenToolTips();
    HIMAGELIST m_hImageListOwned = nullptr;  // made by LoadBitmap (owned)
    CSize m_sizeImage = CSize(16, 15);
    CSize m_sizeButton = CSize(23, 22);
    int m_cyFixedHeight = 0;   // SetHeight, 0 when the buttons decide
    BOOL m_bVertical = FALSE;  // the buttons are currently stacked
    DECLARE_MESSAGE_MAP()
};
