// CAbbreviableComboBox: a drop-down list of file paths that keeps the path it was given whole
// while it shows it shortened (inner folders replaced by "...") to the width of its selection
// field. The setup view stores the whole path, never the shown text.
#pragma once

#include "platform/Controls.h"

class CAbbreviableComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CAbbreviableComboBox)
public:
    CAbbreviableComboBox();

    // Keeps the path, shortens it to the selection field's width in the default GUI font and
    // selects the first item beginning with the short text (case-insensitive), appending
    // the short text when there is none.
    void SetPath(LPCTSTR path);
    // The path last given to SetPath, whole.
    CString GetPath() const { return m_fullPath; }

    // The text fitted to widthPixels in the font of dc: unchanged when it fits, else inner
    // folders replaced by "..." with the file name kept whole.
    static CString CompactPath(HDC dc, LPCTSTR path, int widthPixels);

protected:
    CString m_fullPath;
};
