// CPreviewDetailPage.
#include "preview/PreviewDetailPage.h"

#include "framework/DialogTextFit.h"
#include "preview/PreviewDetailView.h"
#include "res/PreviewSetupIds.h"

// Holds what the setup pages share: finding the view and its document, giving the controls their
// font, and passing F10 and the context menu on to the view. The hooks are empty, so a page
// overrides only those it needs. Fonts are set once, while the dialog initialises, so a face
// chosen through SetControlFace must be in place before that.
IMPLEMENT_DYNAMIC(CPreviewDetailPage, CDialog)

namespace {
// The face the pages give their controls in place of their string's; empty: the string's.
CString& ControlFaceInstead()
{
    // One copy serves all pages and is built on first use.
    static CString face;
    return face;
}
}  // namespace

void CPreviewDetailPage::SetControlFace(LPCTSTR face) { ControlFaceInstead() = face != nullptr ? face : ""; }

BEGIN_MESSAGE_MAP(CPreviewDetailPage, CDialog)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CPreviewDetailPage::CPreviewDetailPage(UINT nIDTemplate, CWnd* pView) : CDialog(nIDTemplate, pView) {}

CPreviewDetailView* CPreviewDetailPage::GetView() const
{
    // Before the window exists there is no parent to ask, so the one given to the constructor is
    // used.
    CWnd* parent = GetSafeHwnd() != nullptr ? GetParent() : m_pParentWnd;
    // Gives nullptr for a missing parent or one of another class, so callers test the result.
    return dynamic_cast<CPreviewDetailView*>(parent);
}

CPreviewDoc* CPreviewDetailPage::GetCurrentDocument() const
{
    CPreviewDetailView* view = GetView();
    return view != nullptr ? view->GetCurrentDocument() : nullptr;
}

BOOL CPreviewDetailPage::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // The font must come before the fitting, or texts would be measured in the old one.
    GiveControlsPageFace();
    // The face the system gives the controls may be wider than the template's: every text
    // shows whole in the font its control draws with.
    FitDialogTexts(m_hWnd);
    return result;
}

void CPreviewDetailPage::GiveControlsPageFace()
{
    CFont* templateFont = GetFont();
    CString face;
    LOGFONT logFont = {};
    if (!ControlFaceInstead().IsEmpty())
        face = ControlFaceInstead();
    else if (!face.LoadString(IDS_PREVIEW_PAGE_FACE))
        return;
    // Height, weight and the rest come from the template's font; only the face is replaced. On
    // failure the controls keep the template's font.
    if (templateFont == nullptr || face.IsEmpty() || templateFont->GetLogFont(&logFont) == 0)
        return;
    lstrcpynA(logFont.lfFaceName, face, LF_FACESIZE);
    // A member, because WM_SETFONT does not copy the font: it must outlive its use by the
    // controls.
    if (!m_controlFont.CreateFontIndirect(&logFont))
        return;
    // Only the controls that show the template's font: a control given a face of its own
    // keeps it.
    const HFONT shown = (HFONT)templateFont->GetSafeHandle();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if ((HFONT)::SendMessageA(child, WM_GETFONT, 0, 0) == shown)
            ::SendMessageA(child, WM_SETFONT, (WPARAM)m_controlFont.GetSafeHandle(), FALSE);
}

BOOL CPreviewDetailPage::PreTranslateMessage(MSG* pMsg)
{
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam == VK_F10) {
        if (CPreviewDetailView* view = GetView())
            return view->PreTranslateMessage(pMsg);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CPreviewDetailPage::StorePageSections(UINT, int, BOOL) {}
void CPreviewDetailPage::ShowPageSections(UINT, int, BOOL) {}
void CPreviewDetailPage::SetUpControls() {}
void CPreviewDetailPage::ResetControls() {}
void CPreviewDetailPage::EnableControls(BOOL) {}
BOOL CPreviewDetailPage::CommitEdits() { return TRUE; }
void CPreviewDetailPage::EnableViewerButtons(BOOL, BOOL, BOOL) {}
void CPreviewDetailPage::RefreshDerivedViews() {}
void CPreviewDetailPage::OnDocumentShown() {}
void CPreviewDetailPage::ApplyDocumentRules() {}
void CPreviewDetailPage::ShowViewerBankUsage() {}
void CPreviewDetailPage::RefreshFileCombos(UINT) {}

// The base versions call EndDialog, which would hide a modeless page.
void CPreviewDetailPage::OnOK() {}
void CPreviewDetailPage::OnCancel() {}

void CPreviewDetailPage::OnContextMenu(CWnd*, CPoint point)
{
    if (CPreviewDetailView* view = GetView())
        view->ShowContextMenu(point);
}
