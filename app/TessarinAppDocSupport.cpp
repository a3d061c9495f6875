// TessarinAppDocSupport.cpp - the application services the document base and the
// export-scene dialog use from parts of the program that are not there yet (workspace
// frame layouts, project tree, properties pane, preview setup window, docking colour
// palette windows). Each does what can be done without them.
#include "app/TessarinApp.h"

#include "framework/PropView.h"
#include "graphics/PathFunctions.h"
#include "platform/Document.h"
#include "platform/View.h"

#include <windows.h>

void CTessarinApp::SaveFrameLayout(CFrameWnd* /*pFrame*/) {}

void CTessarinApp::RefreshProjectNode(LPCTSTR /*path*/) {}

BOOL CTessarinApp::IsPropertyPaneView(CView* pView)
{
    return pView != nullptr && pView == CPropView::GetPane();
}

void CTessarinApp::DetachPropertyPane(CView* pView)
{
    if (pView == nullptr)
        return;
    CDocument* doc = pView->GetDocument();
    if (auto* pane = DYNAMIC_DOWNCAST(CPropView, pView))
        pane->DetachDocument(doc);  // the pane forgets the rows with the document
    else if (doc != nullptr)
        doc->RemoveView(pView);
}

void CTessarinApp::MarkPropertyPaneDirty(CView* pView, BOOL bRefresh)
{
    auto* pane = DYNAMIC_DOWNCAST(CPropView, pView);
    if (pane == nullptr || pane != CPropView::GetPane())
        return;
    pane->SetRefillPending(1);
    if (bRefresh)
        pane->OnUpdate(nullptr, 0, nullptr);
}

void CTessarinApp::ApplyPreviewRelatedFiles(CDocument* /*pDoc*/) {}

namespace {

// Adds every file matching "*.zsn" in folder and its sub-folders.
void CollectScenesUnder(const CString& folder, CStringArray& paths, int depth)
{
    // Deep enough for any project; a loop of links cannot run forever.
    if (depth > 64)
        return;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(folder + "\\*", &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    CStringArray folders;
    do {
        const CString name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        const CString path = folder + "\\" + name;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
                folders.Add(path);
        } else if (name.GetLength() > 4 && name.Right(4).CompareNoCase(".zsn") == 0) {
            paths.Add(path);
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
    for (INT_PTR i = 0; i < folders.GetSize(); ++i)
        CollectScenesUnder(folders[i], paths, depth + 1);
}

}  // namespace

void CTessarinApp::CollectProjectSceneFiles(CStringArray& paths)
{
    CString folder = m_projectDirectory;
    if (folder.IsEmpty() || !NormalizeFolderPath(folder))
        return;
    // A drive root keeps its backslash; every other folder comes without one.
    if (folder.GetLength() == 3 && folder[2] == '\\')
        folder = folder.Left(2);
    CollectScenesUnder(folder, paths, 0);
}
