// CSpeedButton: a button without a window of its own. It lives in a rectangle of its owner
// window, which hands it its mouse messages (RelayEvent) and paints it (Draw). It can be a
// push button, an auto check box, a radio button or an auto three-state box, flat or not,
// with a caption, a bitmap, an icon or an image of an image list. A click released inside
// the button steps its check state and posts its id as a command to the owner's owner
// window (else to the owner's frame).
#pragma once

#include "platform/CmdTarget.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/ImageList.h"
#include "platform/String.h"

class CWnd;

class CSpeedButton : public CCmdTarget
{
    DECLARE_DYNAMIC(CSpeedButton)
public:
    // The kinds in the low four style bits; anything else is a push button.
    enum { kindAutoCheckBox = 3, kindRadioButton = 4, kindAutoThreeState = 6 };
    // Style bits of the look.
    static const DWORD styleFlat = 0x8000;
    static const DWORD styleDisabled = 0x08000000;
    static const DWORD styleIcon = 0x40;
    static const DWORD styleBitmap = 0x80;
    static const DWORD styleImageMask = 0xC0;  // both bits: an image list

    CSpeedButton() = default;
    // Frees the own image list; the bitmap, icon and borrowed list belong to the caller.
    ~CSpeedButton() override = default;
    CSpeedButton(const CSpeedButton&) = delete;
    CSpeedButton& operator=(const CSpeedButton&) = delete;

    // Places the button in owner (rectangle in its client coordinates) with caption, style
    // and command id; clears the pressed and check states. FALSE without an owner or when
    // the button was created already.
    virtual BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* owner, UINT id);
    // Shows hBitmap (not owned), centred.
    virtual void SetBitmap(HBITMAP hBitmap);
    // Shows hIcon (not owned), centred.
    virtual void SetIcon(HICON hIcon);
    // Shows an image of a copy of pImageList (the copy is owned); FALSE when it cannot be copied.
    virtual BOOL SetImageList(const CImageList* pImageList);
    // Shows an image of pImageList, which stays the caller's.
    virtual void UseImageList(CImageList* pImageList);
    // The image index and size for the image-list look.
    virtual void SetImage(int index, int width, int height);
    // Paints the button into pDC (the owner's client coordinates).
    virtual void Draw(CDC* pDC);
    // Invalidates the button's rectangle in the owner.
    virtual void Invalidate(BOOL bErase = TRUE);
    // The rectangle in the owner's client coordinates.
    virtual CRect GetRect() const;
    // The rectangle in screen coordinates (empty without an owner window).
    virtual CRect GetScreenRect() const;
    // The caption.
    virtual CString GetCaption() const;
    // A double click counts as a press.
    virtual void OnLButtonDblClk(CPoint screenPoint);
    // Press: ignored while the owner or the button is disabled or outside the button;
    // else pressed and hot, the owner captures the mouse.
    virtual void OnLButtonDown(CPoint screenPoint);
    // Release: ends the press; inside the button steps the check state and posts the command.
    virtual void OnLButtonUp(CPoint screenPoint);
    // While pressed the hot state follows the pointer.
    virtual void OnMouseMove(CPoint screenPoint);
    // Routes one of the owner's mouse messages (move, left down, up, double click; lParam
    // in the owner's client coordinates) to the handlers above; TRUE when it was one.
    virtual BOOL RelayEvent(UINT message, WPARAM wParam, LPARAM lParam);
    // Ends a press: releases the capture and redraws.
    virtual void EndPress();

    // Check state: 0 clear, 1 checked, 2 indeterminate.
    int GetCheck() const { return m_nCheck; }
    void SetCheck(int check) { m_nCheck = check; }
    DWORD GetStyle() const { return m_dwStyle; }
    void SetStyle(DWORD style) { m_dwStyle = style; }
    UINT GetID() const { return m_nID; }
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsHot() const { return m_bHot; }

protected:
    int Kind() const { return (int)(m_dwStyle & 0x0F); }
    BOOL IsCheckKind() const;
    BOOL IsEnabledNow() const;
    UINT FrameState() const;
    // The part of the rectangle that holds the image or caption.
    CRect ContentRect() const;
    void DrawContent(CDC* pDC, const CRect& content);
    void StepCheck();
    void PostCommand();

    HANDLE m_hImage = nullptr;  // bitmap or icon, not owned
    CWnd* m_pOwner = nullptr;   // the window the button lives in
    UINT m_nID = 0;             // the command id
    DWORD m_dwStyle = 0;        // kind and look bits
    CRect m_rect;               // in the owner's client coordinates
    CString m_strCaption;
    CImageList m_ownImageList;  // copy made by SetImageList
    CImageList* m_pBorrowedImageList = nullptr;
    int m_nImage = 0, m_nImageWidth = 0, m_nImageHeight = 0;
    BOOL m_bPressed = FALSE;
    BOOL m_bHot = FALSE;
    int m_nCheck = 0;
    BOOL m_bCreated = FALSE;
};
