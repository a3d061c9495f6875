// CPreviewDockFrame: the rebar of the preview setup window and the two layout sizes.
#include "preview/PreviewDockFrame.h"

#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetailView.h"
#include "platform/CmdTarget.h"
#include "res/resource.h"
#include "res/PreviewSetupIds.h"

IMPLEMENT_DYNCREATE(CPreviewDockFrame, CDockFrame)

BEGIN_MESSAGE_MAP(CPreviewDockFrame, CDockFrame)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(IDC_PREVIEW_FILE_COMBO, &CPreviewDockFrame::OnUpdateFileCombo)
END_MESSAGE_MAP()

CPreviewDockFrame::CPreviewDockFrame() = default;

CPreviewDockFrame::~CPreviewDockFrame() { delete m_combo; }

int CPreviewDockFrame::OnCreate(LPCREATESTRUCT lpcs) { return CDockFrame::OnCreate(lpcs); }

CPreviewDetailView* CPreviewDockFrame::GetDetailView() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CPreviewDetailView, GetDlgItem(AFX_IDW_PANE_FIRST));
}

CPreviewDockFrame* CPreviewDockFrame::FromView(const CWnd* wnd)
{
    for (CWnd* parent = wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd->GetParent() : nullptr;
         parent != nullptr; parent = parent->GetParent()) {
        if (auto* frame = DYNAMIC_DOWNCAST(CPreviewDockFrame, parent))
            return frame;
    }
    return nullptr;
}

void CPreviewDockFrame::MeasureLayouts(CPreviewDetailView*) {}

void CPreviewDockFrame::ApplyLayout(CPreviewDetailView*, BOOL) {}

CSize CPreviewDockFrame::GetRebarSize() const
{
    if (m_reBar.GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    m_reBar.GetWindowRect(&rect);
    return rect.Size();
}

void CPreviewDockFrame::RecalcLayout(BOOL bNotify) { CDockFrame::RecalcLayout(bNotify); }

BOOL CPreviewDockFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CDockFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPreviewDockFrame::OnUpdateFileCombo(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
