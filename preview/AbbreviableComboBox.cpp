// CAbbreviableComboBox.
#include "preview/AbbreviableComboBox.h"

// Keeps a whole path beside a list that shows a shortened form of it. SetPath stores the path,
// selects a stock font into the window's DC and lets CompactPath measure against the selection
// field, then selects the resulting text. Without a window only the stored path changes.
IMPLEMENT_DYNAMIC(CAbbreviableComboBox, CComboBox)

CAbbreviableComboBox::CAbbreviableComboBox() = default;

namespace {
int TextWidth(HDC dc, const CString& text)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
    return size.cx;
}
}  // namespace

CString CAbbreviableComboBox::CompactPath(HDC dc, LPCTSTR path, int widthPixels)
{
    CString text(path != nullptr ? path : "");
    if (TextWidth(dc, text) <= widthPixels)
        return text;
    // The file name stays whole; folders after the root go one by one, nearest the root
    // first, until "root\...\rest" fits. With nothing left to drop, "root\...\name" it is.
    const int nameStart = text.ReverseFind('\\');
    if (nameStart <= 0)
        return text;
    int rootEnd = text.Find('\\');
    // In "\\srv\data\a\b.txt" the searches stop at 5 and then 10, so the root is "\\srv\data\".
    // Without a separator after the share, rootEnd is -1 and the text stays whole.
    if (text.Left(2) == "\\\\") {  // a network path keeps its server and share
        const int server = text.Find('\\', 2);
        rootEnd = server >= 0 ? text.Find('\\', server + 1) : -1;
    }
    if (rootEnd < 0 || rootEnd >= nameStart)
        return text;
    const CString root = text.Left(rootEnd + 1);
    int cut = rootEnd;
    // "C:\a\b\c.txt" gives "C:\...\b\c.txt", then "C:\...\c.txt"; the last is returned even when
    // it is still too wide.
    for (;;) {
        const int next = text.Find('\\', cut + 1);
        if (next < 0 || next > nameStart)
            break;
        cut = next;
        const CString candidate = root + "..." + text.Mid(cut);
        if (TextWidth(dc, candidate) <= widthPixels || cut == nameStart)
            return candidate;
    }
    return root + "..." + text.Mid(nameStart);
}

void CAbbreviableComboBox::SetPath(LPCTSTR path)
{
    m_fullPath = path != nullptr ? path : "";
    CString shown = m_fullPath;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (GetSafeHwnd() != nullptr && GetComboBoxInfo(&info)) {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        shown = CompactPath(dc, m_fullPath, info.rcItem.right - info.rcItem.left);
        ::SelectObject(dc, oldFont);
        ::ReleaseDC(m_hWnd, dc);
    }
    if (GetSafeHwnd() == nullptr)
        return;
    int index = FindString(-1, shown);
    if (index == CB_ERR)
        index = AddString(shown);
    // AddString returns where the item landed, which in a sorted list need not be the end.
    SetCurSel(index);
}
