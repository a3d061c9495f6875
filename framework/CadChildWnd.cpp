// CadChildWnd.cpp - layout keys, the private layout copy and closing of the editor frames.
#include "framework/CadChildWnd.h"

#include "framework/AppHelpers.h"
#include "framework/CadHost.h"
#include "framework/PropertyList.h"
#include "platform/Document.h"
#include "platform/View.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CCadChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CCadChildWnd, CMDIChildWnd)
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_MOVE()
END_MESSAGE_MAP()

namespace {

// Whether a stored placement can be applied: a known show command and a normal rectangle
// of a real size on the coordinates a window can have.
bool IsPlacementInRange(const WINDOWPLACEMENT& wp)
{
    const RECT& r = wp.rcNormalPosition;
    const long limit = 32767;
    if (wp.showCmd > SW_MAX)
        return false;
    if (r.left < -limit || r.top < -limit || r.right > limit || r.bottom > limit)
        return false;
    return r.right > r.left && r.bottom > r.top;
}

}  // namespace

CCadChildWnd::CCadChildWnd() = default;

CCadChildWnd::~CCadChildWnd() { delete m_pLayoutCopy; }

void CCadChildWnd::SetLayerID(long nLayerID) { m_nLayerID = nLayerID; }

long CCadChildWnd::GetLayerID() const { return m_nLayerID; }

void CCadChildWnd::OnLayoutRestored() {}

void CCadChildWnd::SetLayoutCopy(CPropertyList* pList)
{
    if (pList == m_pLayoutCopy)
        return;
    delete m_pLayoutCopy;
    m_pLayoutCopy = pList;
}

bool CCadChildWnd::IsDefaultSection(LPCTSTR lpszSection)
{
    return lpszSection != nullptr && std::strncmp(lpszSection, "Default", 7) == 0;
}

BOOL CCadChildWnd::LoadLayout(LPCTSTR lpszSection, CPropertyList* pList, BOOL bShow)
{
    if (pList == nullptr || lpszSection == nullptr)
        return FALSE;
    const bool defaultSection = IsDefaultSection(lpszSection);
    RECT fit = {0, 0, 0, 0};
    const RECT* fitArea = nullptr;
    if (CWnd* parent = GetParent()) {
        parent->GetClientRect(&fit);
        if (fit.right > fit.left && fit.bottom > fit.top)
            fitArea = &fit;
    }
    WINDOWPLACEMENT wp;
    std::memset(&wp, 0, sizeof(wp));
    wp.length = sizeof(wp);
    BOOL applied = FALSE;
    if (ReadWindowPlacement(lpszSection, "WindowPlacement", &wp, pList, TRUE, fitArea) &&
        IsPlacementInRange(wp)) {
        if (defaultSection) {
            WINDOWPLACEMENT current;
            std::memset(&current, 0, sizeof(current));
            current.length = sizeof(current);
            GetWindowPlacement(&current);
            const long width = wp.rcNormalPosition.right - wp.rcNormalPosition.left;
            const long height = wp.rcNormalPosition.bottom - wp.rcNormalPosition.top;
            wp.rcNormalPosition.left = current.rcNormalPosition.left;
            wp.rcNormalPosition.top = current.rcNormalPosition.top;
            wp.rcNormalPosition.right = wp.rcNormalPosition.left + width;
            wp.rcNormalPosition.bottom = wp.rcNormalPosition.top + height;
            // At the place the client gives the new window, the kind's size may reach past
            // the client's edges: the window stays there and ends at them.
            if (fitArea != nullptr) {
                wp.rcNormalPosition.right = std::min(wp.rcNormalPosition.right, fit.right);
                wp.rcNormalPosition.bottom = std::min(wp.rcNormalPosition.bottom, fit.bottom);
            }
        }
        if (!bShow)
            wp.showCmd = SW_HIDE;
        // A window opened while the document windows are maximised opens maximised as well:
        // the layout gives its size when it is restored, and does not restore every window.
        else if (OpensMaximized() && wp.showCmd != SW_SHOWMINIMIZED && wp.showCmd != SW_MINIMIZE)
            wp.showCmd = SW_SHOWMAXIMIZED;
        wp.length = sizeof(wp);
        SetWindowPlacement(&wp);
        m_bLayoutApplied = 1;
        applied = TRUE;
    }
    const long layer = pList->GetInt(lpszSection, "LayerID", m_nLayerID);
    if (layer >= 0)
        m_nLayerID = layer;
    return applied;
}

void CCadChildWnd::SaveLayout(LPCTSTR lpszSection, CPropertyList* pList)
{
    if (pList == nullptr || lpszSection == nullptr)
        return;
    WINDOWPLACEMENT wp;
    std::memset(&wp, 0, sizeof(wp));
    wp.length = sizeof(wp);
    GetWindowPlacement(&wp);
    WriteWindowPlacement(lpszSection, "WindowPlacement", &wp, pList);
    pList->SetInt(lpszSection, "LayerID", m_nLayerID);
}

BOOL CCadChildWnd::IsViewOfOtherFrame(CView* pView)
{
    // The properties pane moves from document to document; it never keeps one open.
    CRuntimeClass* paneClass = CRuntimeClass::FromName("CPropView");
    if (paneClass != nullptr && pView->IsKindOf(paneClass))
        return FALSE;
    return CMDIChildWnd::IsViewOfOtherFrame(pView);
}

void CCadChildWnd::OnClose() { CMDIChildWnd::OnClose(); }

void CCadChildWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == SC_CLOSE && m_lpfnCloseProc != nullptr && !m_lpfnCloseProc(this))
        return;
    CMDIChildWnd::OnSysCommand(nID, lParam);
}

void CCadChildWnd::OnMove(int x, int y)
{
    CMDIChildWnd::OnMove(x, y);
    if (!IsCadBatchOpen())
        DeleteLayoutCopy();
}
