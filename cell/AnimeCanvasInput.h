// CAnimeCanvasInput: the mouse and keys of the playback canvases of the cell and multi-cell
// animation windows, alike in both: no editing, only the Zoom tool (a press zooms in, with
// Ctrl out; a right press zooms out when the program's option says so), the Hand Tool or a
// press with Space held dragging the view, their cursors, the status read-out on every move,
// and the window's keys (Tab, ',' and '.') before the canvas's own. The canvas routes its
// window messages through HandleCanvasInput first and supplies its zoom and read-out.
#pragma once

#include <windows.h>

class CCadScrollView;
class CCellAnimeChildFrmBase;
class CPoint;

class CAnimeCanvasInput
{
public:
    // Takes the canvas's mouse and key messages: true when the message was used up (a key
    // goes on to the canvas afterwards, a cursor only when no tool cursor was set).
    bool HandleCanvasInput(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The canvas is the active view of its frame (the Zoom tool then gives it the focus).
    void SetCanvasActive(bool active) { m_canvasActive = active; }
    bool IsLeftPressed() const { return m_leftPressed; }

protected:
    CAnimeCanvasInput() = default;
    virtual ~CAnimeCanvasInput() = default;
    // The canvas window, its frame, its zoom to n about a canvas dot, its status read-out.
    virtual CCadScrollView& GetInputView() = 0;
    virtual CCellAnimeChildFrmBase* GetInputFrame() const = 0;
    virtual void ZoomCanvas(int n, const POINT* centre) = 0;
    virtual void ShowCanvasStatus(CPoint point) = 0;

private:
    void LeftDown(CPoint point);
    void LeftUp(CPoint point);
    void LeftDoubleClick(CPoint point);
    void RightDown(CPoint point);
    void MouseMove(CPoint point);
    bool SetToolCursor(UINT hitTest);
    // Zooms in (out) about the canvas dot under the client point.
    void ZoomAt(CPoint point, bool out);

    bool m_leftPressed = false;  // a left press is tracked
    bool m_handDrag = false;     // the press, made with Space held, drags the view
    bool m_canvasActive = false;
};
