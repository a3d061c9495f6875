// CPreviewDetailView: the form, its pages and tabs, the commands and the context menu.
#include "preview/PreviewDetailView.h"

#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetailBasisPage.h"
#include "preview/PreviewDetailEffectPage.h"
#include "preview/PreviewDetailRambankPage.h"
#include "preview/PreviewDetailWindowPage.h"
#include "preview/PreviewDetail.h"
#include "preview/PreviewDoc.h"
#include "preview/PreviewDockFrame.h"
#include "platform/CmdTarget.h"
#include "platform/DataExchange.h"
#include "res/resource.h"
#include "res/PreviewSetupIds.h"

IMPLEMENT_DYNCREATE(CPreviewDetailView, CFormView)

BEGIN_MESSAGE_MAP(CPreviewDetailView, CFormView)
END_MESSAGE_MAP()

CPreviewDetailView::CPreviewDetailView() : CFormView(IDD_PREVIEW_DETAIL) {}

CPreviewDetailView::~CPreviewDetailView()
{
    delete m_basisPage;
    delete m_rambankPage;
    delete m_effectPage;
    delete m_windowPage;
}

CPreviewDetail* CPreviewDetailView::GetCurrentDetail() const
{
    return m_currentDoc != nullptr ? &m_currentDoc->GetDetail() : nullptr;
}

CPreviewDetailPage* CPreviewDetailView::GetPage(int index) const
{
    switch (index) {
    case PageBasis: return m_basisPage;
    case PageRambank: return m_rambankPage;
    case PageEffect: return m_effectPage;
    case PageWindow: return m_windowPage;
    default: return nullptr;
    }
}

void CPreviewDetailView::DoDataExchange(CDataExchange* pDX) { CFormView::DoDataExchange(pDX); }
void CPreviewDetailView::OnInitialUpdate() { CFormView::OnInitialUpdate(); }
void CPreviewDetailView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}
BOOL CPreviewDetailView::PreTranslateMessage(MSG* pMsg) { return CFormView::PreTranslateMessage(pMsg); }
void CPreviewDetailView::StoreSections(UINT, int, BOOL) {}
void CPreviewDetailView::ShowSections(UINT, int, BOOL) {}
void CPreviewDetailView::ResetPageControls() {}
void CPreviewDetailView::EnablePageControls(BOOL) {}
void CPreviewDetailView::RefreshDerivedViews() {}
void CPreviewDetailView::ApplyObjCharacterRule() {}
void CPreviewDetailView::DisableBgViewerButton() {}
void CPreviewDetailView::DisableObjViewerButton() {}
BOOL CPreviewDetailView::CommitListEdits() { return TRUE; }
CPreviewDetailBasisPage* CPreviewDetailView::CreateBasisPage() { return nullptr; }
CPreviewDetailRambankPage* CPreviewDetailView::CreateRambankPage() { return nullptr; }
CPreviewDetailEffectPage* CPreviewDetailView::CreateEffectPage() { return nullptr; }
CPreviewDetailWindowPage* CPreviewDetailView::CreateWindowPage() { return nullptr; }
void CPreviewDetailView::AddPageTab(CPreviewDetailPage*, int, UINT) {}
void CPreviewDetailView::AddDetailPageTabs() {}
void CPreviewDetailView::ShowCurrentPage() {}
CPreviewDockFrame* CPreviewDetailView::GetDockFrame() const { return CPreviewDockFrame::FromView(this); }
CAbbreviableComboBox* CPreviewDetailView::GetPreviewFileCombo() const
{
    CPreviewDockFrame* frame = GetDockFrame();
    return frame != nullptr ? frame->GetFileCombo() : nullptr;
}
void CPreviewDetailView::FillPreviewFileCombo() {}
void CPreviewDetailView::ShowCurrentDocumentInCombo() {}
CString CPreviewDetailView::GetPreviewComboName(CPreviewDoc*) { return CString(); }
CString CPreviewDetailView::StripPreviewMark(const CString& text) { return text; }
BOOL CPreviewDetailView::ShowFullLayout() { return TRUE; }
BOOL CPreviewDetailView::ShowFoldedLayout() { return TRUE; }
BOOL CPreviewDetailView::LoadLayoutFromProfile(LPCSTR, LPCSTR) { return TRUE; }
BOOL CPreviewDetailView::SaveLayoutToProfile(LPCSTR, LPCSTR) { return TRUE; }
BOOL CPreviewDetailView::ParseLayoutRecord(const BYTE*, UINT, BOOL& folded)
{
    folded = FALSE;
    return FALSE;
}
void CPreviewDetailView::AttachPropertiesPane(CDocument*) {}
void CPreviewDetailView::UpdateCurrentDocument() {}
void CPreviewDetailView::SelectPreviewDocument(CDocument*) {}
void CPreviewDetailView::SelectOtherPreviewDocument() {}
std::vector<CPreviewDoc*> CPreviewDetailView::GetOpenPreviewDocuments() { return {}; }
void CPreviewDetailView::RefreshFileLists(LPCTSTR, LPCTSTR) {}
void CPreviewDetailView::RefreshScreenItems(LPCTSTR) {}
void CPreviewDetailView::RenameAnimationLabel(LPCTSTR, LPCTSTR, LPCTSTR) {}
void CPreviewDetailView::UpdateAnimationLabels(LPCTSTR) {}
void CPreviewDetailView::SetObjCharacterDataSize(LPCTSTR, int) {}
void CPreviewDetailView::OnCellDocumentChanged(CDocument*) {}
void CPreviewDetailView::ApplyAutoRelatedFiles(CDocument*, BOOL) {}
void CPreviewDetailView::OnPreviewFileRenamed(LPCTSTR, LPCTSTR) {}
void CPreviewDetailView::UpdateVramBankUsage() {}
void CPreviewDetailView::RunPreview() {}
int CPreviewDetailView::CheckBeforePreview() { return 0; }
void CPreviewDetailView::OpenMissingFiles(const int[17]) {}
CString CPreviewDetailView::CollectRunWarnings() { return CString(); }
void CPreviewDetailView::RunPreviewCommand() {}
BOOL CPreviewDetailView::RunPreviewReported() { return FALSE; }
void CPreviewDetailView::RefreshBankUsage() {}
void CPreviewDetailView::ShowContextMenu(CPoint) {}
