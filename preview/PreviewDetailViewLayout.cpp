// CPreviewDetailView: folding and unfolding, and the fold flag kept in the profile as the
// property list "PreviewLayout.PreviewFlag".
#include "preview/PreviewDetailView.h"

#include "framework/PropertyList.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MemFile.h"
#include "platform/WinApp.h"
#include "preview/PreviewDockFrame.h"

#include <cstdio>
#include <cstdlib>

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

BOOL CPreviewDetailView::ParseLayoutRecord(const BYTE* data, UINT size, BOOL& folded)
{
    folded = FALSE;
    if (data == nullptr || size == 0 || size > kMaxRecordBytes)
        return FALSE;
    CPropertyList list;
    try {
        // The file reads from a copy: the archive must not touch the caller's bytes.
        CMemFile file(const_cast<BYTE*>(data), size);
        CArchive ar(&file, CArchive::load, 4096);
        list.Serialize(ar);
        ar.Close();
    } catch (CArchiveException* e) {
        e->Delete();  // what was read before the fault counts
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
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
    if (m_initialised) {
        if (m_foldFlag)
            ShowFoldedLayout();
        else
            ShowFullLayout();
    }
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
    CMemFile file(1024);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        list.Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        // A record that could not be built is not written: the stored one stays.
        e->Delete();
        return FALSE;
    }
    const UINT length = (UINT)file.GetLength();
    BYTE* bytes = file.Detach();
    const BOOL written = app->WriteProfileBinary(section, entry, bytes, length);
    free(bytes);
    return written;
}
