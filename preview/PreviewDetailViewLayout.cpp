// CPreviewDetailView: folding and unfolding, and the fold flag kept in the profile as the
// property list "PreviewLayout.PreviewFlag".
#include "preview/PreviewDetailView.h"

#include "framework/ProfilePropertyList.h"
#include "framework/PropertyList.h"
#include "platform/WinApp.h"
#include "preview/PreviewDockFrame.h"

#include <cstdio>

namespace {
const char* const kLayoutSection = "PreviewLayout";
const char* const kFlagKey = "PreviewFlag";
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
    if (CPreviewDockFrame* frame = GetDockFrame())
        frame->ApplyLayout(this, FALSE);
    return TRUE;
}

void CPreviewDetailView::ShowStoredLayout()
{
    if (CPreviewDockFrame* frame = GetDockFrame())
        frame->RestoreLayout(this, !m_foldFlag);
}

BOOL CPreviewDetailView::ParseLayoutRecord(const BYTE* data, UINT size, BOOL& folded)
{
    folded = FALSE;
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
    ParseLayoutRecord(data, size, folded);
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
    // A record that could not be built or stored leaves the stored one as it was.
    return WriteProfilePropertyList(section, entry, list);
}
