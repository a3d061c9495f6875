// BrushView.h - CBrushView, the view of the "Brush" tool window: every brush of "brush.ini"
// magnified in a grid, the current brush framed in green; a click picks the brush under the
// cursor as the option SelectBrush. On its first initial update it finds the brush file in
// the brush folder (the option BrushPath, the program's folder when empty), writes the
// default file when none is there, or asks for another folder; when the user cancels that
// question, the built-in default brushes are used without a file.
#pragma once

#include "BrushFile.h"

#include "graphics/DibImage.h"
#include "platform/ScrollView.h"

#include <memory>

class CBrushView : public CScrollView
{
    DECLARE_DYNCREATE(CBrushView)
public:
    CBrushView();
    ~CBrushView() override;

    // Finds or creates the brush file, loads the brushes and hands them to the drawing
    // (once per view); a load that fails leaves an empty list and an empty table.
    void OnInitialUpdate() override;
    // Draws the brush grid and the frame of the current brush; nothing before the brushes
    // were loaded.
    void OnDraw(CDC* pDC) override;

    // Writes the default brush file into the brush folder: true on success; false after
    // message 225 when the file cannot be created.
    BOOL WriteDefaultBrushFile();
    // Lets the user choose the brush folder in the system's folder browser: true and
    // BrushPath set when a folder was chosen, false when the user cancelled.
    virtual BOOL AskBrushFolder();

    // The brushes shown.
    const CBrushFile& GetBrushes() const { return m_brushes; }
    // True once the brushes were loaded (or the built-in ones taken).
    BOOL IsLoaded() const { return m_initialised; }
    // The full path of the brush file in the brush folder.
    static CString GetBrushFilePath();
    // The brush whose cell holds the client point, or -1 when none does.
    int BrushAt(CPoint point) const;
    // The client rectangle of brush n's cell (empty when the view has no size).
    CRect GetCellRect(int n) const;

protected:
    // Ends the search for the brush file: true when a file exists or was written, false when
    // the user cancelled the folder question.
    BOOL FindOrCreateBrushFile();
    // Builds the picture of the brushes for the client size.
    void BuildPicture(int width, int height);
    // Cell width and height in device pixels (the picture's cell doubled).
    int CellWidth() const { return 2 * m_brushes.GetMaxWidth() + 20; }
    int CellHeight() const { return 2 * m_brushes.GetMaxHeight() + 20; }

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnUpdateNewWindow(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    BOOL m_initialised = FALSE;            // the brushes were loaded
    CBrushFile m_brushes;                  // the brushes shown
    std::unique_ptr<CDibImage> m_picture;  // the brushes at one pixel a dot (24 bits)
    int m_columns = 0;                     // brushes in a row of the picture
    int m_rows = 0;                        // rows of brushes in the picture
};
