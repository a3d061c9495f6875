// The workspace's frame layouts: each editing frame stores its placement and view state
// under its file's own layout set when it closes and takes it back when the file opens
// again in the same run; files without a set use the "Default" set.
#include "app/TessarinApp.h"

#include "docbase/AssocDoc.h"
#include "framework/CadChildWnd.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/Frame.h"

namespace {

// The frame kind's part of the section name ("CharacterFrame" ...), by the document's
// kind and whether the frame is an animation window; nullptr for frames without a layout.
const char* FrameKindName(CDocument* doc, CCadChildWnd* frame)
{
    if (doc == nullptr || frame == nullptr || doc->GetDocTemplate() == nullptr)
        return nullptr;
    const bool animation = frame->IsAnimationFrame() != FALSE;
    switch (GetKindOfTemplateId(doc->GetDocTemplate()->GetResourceID())) {
    case kindCharacter: return "CharacterFrame";
    case kindScreen: return "ScreenFrame";
    case kindCell: return animation ? "CellAnimeFrame" : "CellFrame";
    case kindMultiCell: return animation ? "MultiCellAnimeFrame" : "MultiCellFrame";
    default: return nullptr;
    }
}

bool IsCellKind(CDocument* doc)
{
    const DocKind kind = GetKindOfTemplateId(doc->GetDocTemplate()->GetResourceID());
    return kind == kindCell || kind == kindMultiCell;
}

CString Section(const CString& set, const char* kind, int frameNumber)
{
    CString section;
    section.Format("%s.%s%d", (const char*)set, kind, frameNumber < 0 ? 0 : frameNumber);
    return section;
}

}  // namespace

int CTessarinApp::FindLayoutSet(LPCTSTR path, BOOL add)
{
    if (path == nullptr)
        return -1;
    const long count = m_workspaceList.GetInt("Layout", "Count", 0);
    for (long n = 0; n < count && n < m_workspaceList.GetCount(); ++n) {
        CString key;
        key.Format("File%ld", n);
        if (m_workspaceList.GetPath("Layout", key).CompareNoCase(path) == 0)
            return (int)n;
    }
    if (!add)
        return -1;
    const long n = count < 0 ? 0 : count;
    CString key;
    key.Format("File%ld", n);
    m_workspaceList.SetPath("Layout", key, path);
    m_workspaceList.SetInt("Layout", "Count", n + 1);
    return (int)n;
}

// The key a document's layouts are filed under: its display name.
static CString LayoutKeyOf(CTessarinApp& app, CDocument* doc)
{
    if (auto* assoc = dynamic_cast<CAssocDoc*>(doc))
        return assoc->GetDisplayName();
    return app.GetProject().GetDisplayPath(doc->GetPathName(), TRUE);
}

BOOL CTessarinApp::RestoreFrameLayout(CFrameWnd* pFrame, CDocument* pDoc, BOOL bShow, int frameNumber)
{
    CCadChildWnd* frame = dynamic_cast<CCadChildWnd*>(pFrame);
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr || pDoc == nullptr)
        return FALSE;
    if (m_defaultWindow[DwRestoreFrameLayouts] == 0)
        return FALSE;
    const char* kind = FrameKindName(pDoc, frame);
    if (kind == nullptr)
        return FALSE;
    CString set = "Default";
    auto* assoc = dynamic_cast<CAssocDoc*>(pDoc);
    if (assoc == nullptr || !assoc->IsNew()) {
        const int n = FindLayoutSet(LayoutKeyOf(*this, pDoc), FALSE);
        if (n >= 0)
            set.Format("File%d", n);
    }
    CString section = Section(set, kind, frameNumber);
    CString placement;
    if (IsCellKind(pDoc) && !m_workspaceList.GetValueOf(section + ".WindowPlacement", placement))
        section = Section("Default", kind, frameNumber);
    return frame->LoadLayout(section, &m_workspaceList, bShow);
}

void CTessarinApp::SaveFrameLayout(CFrameWnd* pFrame)
{
    if (pFrame != nullptr)
        SaveFrameLayout(pFrame, pFrame->GetActiveDocument(), 0);
}

void CTessarinApp::SaveFrameLayout(CFrameWnd* pFrame, CDocument* pDoc, int frameNumber)
{
    CCadChildWnd* frame = dynamic_cast<CCadChildWnd*>(pFrame);
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr || pDoc == nullptr)
        return;
    auto* assoc = dynamic_cast<CAssocDoc*>(pDoc);
    if (assoc != nullptr && assoc->IsNew())
        return;
    const char* kind = FrameKindName(pDoc, frame);
    if (kind == nullptr)
        return;
    CString set;
    set.Format("File%d", FindLayoutSet(LayoutKeyOf(*this, pDoc), TRUE));
    frame->SaveLayout(Section(set, kind, frameNumber), &m_workspaceList);
}

void CTessarinApp::RestoreLayoutOfNewFrame(CFrameWnd* pFrame, CDocument* pDoc)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->RestoreFrameLayout(pFrame, pDoc, TRUE, 0);
}
