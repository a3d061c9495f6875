// CPreviewDetailView: folding and unfolding, and the fold flag kept in the profile as the
// property list "PreviewLayout.PreviewFlag". While the window is folded the record also keeps
// the size the user gave it unfolded ("PreviewLayout.UnfoldedSize"), apart from the folded
// size the docking layout keeps, so that it unfolds to that size after a start.
#include "preview/PreviewDetailView.h"

#include "framework/ProfilePropertyList.h"
#include "framework/PropertyList.h"
#include "platform/WinApp.h"
#include "preview/PreviewDockFrame.h"

#include <cstdio>

namespace {
const char* const kLayoutSection = "PreviewLayout";
const char* const kFlagKey = "PreviewFlag";
const char* const kUnfoldedSizeKey = "UnfoldedSize";
// No window is larger than this in either direction; a stored size beyond it is not one.
const int kMaxWindowSide = 32767;
// A record is one short line; anything longer than this is not one.
const UINT kMaxRecordBytes = 4096;
}  // namespace

BOOL CPreviewDetailView::ShowFullLayout()
{
    if (CPreviewDockFrame* frame = GetDockFrame())
        frame->ApplyLayout(this, TRUE);
    return TRUE;
}

BOOL CPreviewDetailView::ShowFoldedLayout()
{
    if (CPreviewDockFrame* frame = GetDockFrame()) {
        // The window shows its pages until now: their size is the one to unfold to.
        frame->RememberUnfoldedSize();
        frame->ApplyLayout(this, FALSE);
    }
    return TRUE;
}

void CPreviewDetailView::ShowStoredLayout()
{
    if (CPreviewDockFrame* frame = GetDockFrame()) {
        if (m_foldFlag && m_storedUnfoldedSize.cx > 0)
            frame->SetUnfoldedSize(m_storedUnfoldedSize);
        frame->RestoreLayout(this, !m_foldFlag);
    }
}

BOOL CPreviewDetailView::ParseLayoutRecord(const BYTE* data, UINT size, BOOL& folded, CSize* unfoldedSize)
{
    folded = FALSE;
    if (unfoldedSize != nullptr)
        *unfoldedSize = CSize(0, 0);
    if (data == nullptr || size == 0 || size > kMaxRecordBytes)
        return FALSE;
    CPropertyList list;
    if (!ReadPropertyListBytes(data, size, list))
        return FALSE;
    const CString value = list.GetString(kLayoutSection, kFlagKey, "");
    int flag = 0;
    if (std::sscanf(value.GetString(), "%i", &flag) != 1)
        flag = 0;
    folded = flag != 0;
    const CString sizeText = list.GetString(kLayoutSection, kUnfoldedSizeKey, "");
    int width = 0, height = 0;
    char rest = 0;
    // A size that is not two whole numbers in range counts as none: the full layout then.
    if (unfoldedSize != nullptr &&
        std::sscanf(sizeText.GetString(), "%d,%d%c", &width, &height, &rest) == 2 && width > 0 &&
        height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide)
        *unfoldedSize = CSize(width, height);
    return TRUE;
}

BOOL CPreviewDetailView::LoadLayoutFromProfile(LPCSTR section, LPCSTR entry)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    BYTE* data = nullptr;
    UINT size = 0;
    if (!app->GetProfileBinary(section, entry, &data, &size) || data == nullptr)
        return FALSE;
    BOOL folded = FALSE;
    // A damaged or oversized record leaves the window unfolded; the rest of the stored layout
    // still counts.
    ParseLayoutRecord(data, size, folded, &m_storedUnfoldedSize);
    delete[] data;
    m_foldFlag = folded;
    // A view still being made applies it at the end of its first update.
    if (m_initialised)
        ShowStoredLayout();
    return TRUE;
}

BOOL CPreviewDetailView::SaveLayoutToProfile(LPCSTR section, LPCSTR entry)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    CString value;
    value.Format("%i", m_foldFlag ? 1 : 0);
    CPropertyList list;
    list.SetString(kLayoutSection, kFlagKey, value);
    // Unfolded, the docking layout keeps the window's size itself.
    const CPreviewDockFrame* frame = GetDockFrame();
    const CSize unfolded = frame != nullptr ? frame->GetUnfoldedSize() : m_storedUnfoldedSize;
    if (m_foldFlag && unfolded.cx > 0 && unfolded.cy > 0) {
        CString size;
        size.Format("%d,%d", (int)unfolded.cx, (int)unfolded.cy);
        list.SetString(kLayoutSection, kUnfoldedSizeKey, size);
    }
    // A record that could not be built or stored leaves the stored one as it was.
    return WriteProfilePropertyList(section, entry, list);
}
