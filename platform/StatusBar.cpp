// CStatusBar.
#include "platform/StatusBar.h"

#include "platform/CommonControls.h"
#include "platform/Frame.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

const int kPaneEdges = 8;  // room around a pane's text for its edge and inset

// The update of one indicator pane during the idle pass.
class CStatusCmdUI : public CCmdUI
{
public:
    CStatusBar* bar = nullptr;

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        UINT style = bar->GetPaneStyle((int)m_nIndex);
        UINT updated = bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        if (updated != style)
            bar->SetPaneStyle((int)m_nIndex, updated);
    }
    void SetCheck(int nCheck) override
    {
        UINT style = bar->GetPaneStyle((int)m_nIndex);
        UINT updated = nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
        if (updated != style)
            bar->SetPaneStyle((int)m_nIndex, updated);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCTSTR lpszText) override
    {
        if (bar->GetPaneText((int)m_nIndex) != (lpszText != nullptr ? lpszText : ""))
            bar->SetPaneText((int)m_nIndex, lpszText);
    }
};

}  // namespace

CStatusBar::CStatusBar()
{
    // The status control draws its own edges; the bar adds no margins.
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (!EnsureCommonControls(ICC_BAR_CLASSES))
        return FALSE;
    if (!CreateBarWindow(STATUSCLASSNAMEA, pParentWnd, dwCtrlStyle, dwStyle, nID))
        return FALSE;
    // The status control's default font may differ between systems: use the GUI font.
    SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return TRUE;
}

int CStatusBar::TextWidth(LPCTSTR s) const
{
    if (m_hWnd == nullptr || s == nullptr || *s == 0)
        return 0;
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ old = ::SelectObject(dc, font != nullptr ? (HGDIOBJ)font : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, s, lstrlenA(s), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr) || nIDCount > 255)
        return FALSE;  // the control holds at most 255 parts
    BOOL allFound = TRUE;
    m_panes.assign((size_t)nIDCount, Pane());
    bool messagePane = false;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_panes[(size_t)i];
        pane.nID = lpIDArray[i];
        if (pane.nID == ID_SEPARATOR) {
            if (!messagePane) {
                // The message pane starts with the idle text ("Ready") when there is one.
                pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
                pane.strText.LoadString(AFX_IDS_IDLEMESSAGE);
                messagePane = true;
            }
            continue;
        }
        CString text;
        if (!AfxGetCommandTexts(pane.nID, &text, nullptr))
            allFound = FALSE;
        pane.strText = text;
        pane.cxText = TextWidth(text);
    }
    m_nCount = nIDCount;
    UpdateAllPanes(TRUE, TRUE);
    return allFound;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return (int)i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && (size_t)nIndex < m_panes.size() ? m_panes[(size_t)nIndex].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (m_hWnd != nullptr && nIndex >= 0 && (size_t)nIndex < m_panes.size())
        SendMessage(SB_GETRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || (size_t)nIndex >= m_panes.size()) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[(size_t)nIndex];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || (size_t)nIndex >= m_panes.size())
        return;
    Pane& pane = m_panes[(size_t)nIndex];
    BOOL textChanged =
        (pane.nStyle ^ nStyle) & (SBPS_DISABLED | SBPS_NOBORDERS | SBPS_POPOUT | SBPS_OWNERDRAW);
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = std::max(cxWidth, 0);
    UpdateAllPanes(TRUE, textChanged);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && (size_t)nIndex < m_panes.size() ? m_panes[(size_t)nIndex].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || (size_t)nIndex >= m_panes.size() || m_panes[(size_t)nIndex].nStyle == nStyle)
        return;
    BOOL stretchChanged = ((m_panes[(size_t)nIndex].nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    m_panes[(size_t)nIndex].nStyle = nStyle;
    UpdateAllPanes(stretchChanged, TRUE);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && (size_t)nIndex < m_panes.size() ? m_panes[(size_t)nIndex].strText : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || (size_t)nIndex >= m_panes.size())
        return FALSE;
    Pane& pane = m_panes[(size_t)nIndex];
    CString text = lpszNewText != nullptr ? lpszNewText : "";
    if (pane.strText == text)
        return TRUE;
    pane.strText = text;
    if (m_hWnd != nullptr) {
        UINT flags = pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
        LPCTSTR shown = (pane.nStyle & SBPS_DISABLED) ? "" : (LPCTSTR)pane.strText;
        SendMessage(SB_SETTEXTA, (WPARAM)(nIndex | flags), (LPARAM)shown);
        if (bUpdate)
            UpdateWindow();
    }
    return TRUE;
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == nullptr)
        return;
    if (m_panes.empty()) {
        if (bUpdateRects) {
            int whole = -1;
            SendMessage(SB_SETPARTS, 1, (LPARAM)&whole);
        }
        return;
    }
    if (bUpdateRects) {
        CRect client;
        GetClientRect(&client);
        // Fixed panes take their text width plus edges; stretching panes share the rest.
        int fixed = 0;
        int stretchCount = 0;
        for (const Pane& pane : m_panes) {
            if (pane.nStyle & SBPS_STRETCH)
                ++stretchCount;
            else
                fixed += pane.cxText + kPaneEdges;
        }
        int extra = std::max(0, client.Width() - fixed);
        std::vector<int> edges(m_panes.size());
        int right = 0;
        int stretchIndex = 0;
        for (size_t i = 0; i < m_panes.size(); ++i) {
            const Pane& pane = m_panes[i];
            int width = pane.cxText + kPaneEdges;
            if (pane.nStyle & SBPS_STRETCH) {
                // The first stretching panes get the remainder pixels of the division.
                int share = extra / stretchCount + (stretchIndex < extra % stretchCount ? 1 : 0);
                width = share;
                ++stretchIndex;
            }
            right += width;
            edges[i] = right;
        }
        SendMessage(SB_SETPARTS, (WPARAM)edges.size(), (LPARAM)edges.data());
        bUpdateText = TRUE;  // the control forgets texts of parts it dropped
    }
    if (bUpdateText) {
        for (size_t i = 0; i < m_panes.size(); ++i) {
            const Pane& pane = m_panes[i];
            UINT flags = pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
            LPCTSTR shown = (pane.nStyle & SBPS_DISABLED) ? "" : (LPCTSTR)pane.strText;
            SendMessage(SB_SETTEXTA, (WPARAM)(i | flags), (LPARAM)shown);
        }
    }
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // One line of text in the bar's font plus the control's edges.
    int textHeight = 13;
    if (m_hWnd != nullptr) {
        HDC dc = ::GetDC(m_hWnd);
        HFONT font = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
        HGDIOBJ old =
            ::SelectObject(dc, font != nullptr ? (HGDIOBJ)font : ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICA tm = {};
        if (::GetTextMetricsA(dc, &tm))
            textHeight = tm.tmHeight;
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    int borders[3] = {0, 2, 2};
    if (m_hWnd != nullptr)
        SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
    CSize border = BorderSize(bHorz);
    CSize size(bStretch ? 32767 : 0, textHeight + 2 * borders[1] + 4 + border.cy);
    if (!bStretch) {
        for (const Pane& pane : m_panes)
            size.cx += pane.cxText + kPaneEdges;
        size.cx += border.cx;
    }
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_panes.size();
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].nID == ID_SEPARATOR)
            continue;  // the program's own panes are set directly
        state.m_nIndex = (UINT)i;
        state.m_nID = m_panes[i].nID;
        state.m_bEnableChanged = FALSE;
        state.m_bContinueRouting = FALSE;
        // An indicator nobody updates keeps its state: it is shown, never greyed.
        state.DoUpdate(pTarget, FALSE);
    }
}

void CStatusBar::OnSize(UINT, int, int)
{
    Default();
    UpdateAllPanes(TRUE, FALSE);
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    if (m_panes.empty())
        return Default();
    int index = CommandToIndex(ID_SEPARATOR);
    if (index < 0)
        return FALSE;
    return SetPaneText(index, reinterpret_cast<LPCTSTR>(lParam)) ? TRUE : FALSE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    if (m_panes.empty())
        return Default();
    int index = CommandToIndex(ID_SEPARATOR);
    CString text = index >= 0 ? GetPaneText(index) : CString();
    if (wParam == 0 || lParam == 0)
        return 0;
    lstrcpynA(reinterpret_cast<LPSTR>(lParam), text, (int)wParam);
    return lstrlenA(reinterpret_cast<LPSTR>(lParam));
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    if (m_panes.empty())
        return Default();
    int index = CommandToIndex(ID_SEPARATOR);
    return index >= 0 ? GetPaneText(index).GetLength() : 0;
}

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength)
END_MESSAGE_MAP()
