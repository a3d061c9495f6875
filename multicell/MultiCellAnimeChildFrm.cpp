// CMultiCellAnimeChildFrm: the multi-cell animation window.
#include "MultiCellAnimeChildFrm.h"

#include "MultiCellAnime.h"
#include "MultiCellAnimeLists.h"

#include "app/TessarinApp.h"
#include "cell/CellDocBase.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMultiCellAnimeChildFrm, CCellAnimeChildFrmBase)

BEGIN_MESSAGE_MAP(CMultiCellAnimeChildFrm, CCellAnimeChildFrmBase)
    ON_WM_CREATE()
    ON_COMMAND(ID_WINDOW_NEW, &CMultiCellAnimeChildFrm::OnWindowNew)
END_MESSAGE_MAP()

CMultiCellAnimeChildFrm::CMultiCellAnimeChildFrm() = default;

CFrameWnd* CMultiCellAnimeChildFrm::OpenNewWindow(CDocument* doc)
{
    return OpenNewFrame(doc, RUNTIME_CLASS(CMultiCellAnimeChildFrm));
}

CMultiCellAnime* CMultiCellAnimeChildFrm::GetAnimeCanvas() const
{
    return dynamic_cast<CMultiCellAnime*>(GetPaneAt(PaneCanvas));
}

BOOL CMultiCellAnimeChildFrm::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 1, 3))
        return FALSE;
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    return m_splitter.CreateView(0, PaneFrames, RUNTIME_CLASS(CMultiCellAnimeView), CSize(322 + bar, 100),
                                 pContext) &&
           m_splitter.CreateView(0, PaneList, RUNTIME_CLASS(CMultiCellAnimeList), CSize(386 + bar, 100),
                                 pContext) &&
           m_splitter.CreateView(0, PaneCanvas, RUNTIME_CLASS(CMultiCellAnime), CSize(512, 100), pContext);
}

int CMultiCellAnimeChildFrm::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCellAnimeChildFrmBase::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateOptionBar(ID_ANIME_OPEN_MULTICELL_WINDOW, GetStoredCalcMethod()))
        return -1;
    RecalcLayout();
    return 0;
}

int CMultiCellAnimeChildFrm::GetStoredCalcMethod() const
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr ? app->m_cellMultiCellCalcParameter[1] : 0;
}

void CMultiCellAnimeChildFrm::StoreCalcMethod(int method)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->m_cellMultiCellCalcParameter[1] = method;
}

UINT CMultiCellAnimeChildFrm::GetTitleKindId() const { return IDS_MULTICELL_ANIMATION; }

void CMultiCellAnimeChildFrm::OnWindowNew()
{
    // Another window of the document's own kind: the template's frame is the multi-cell window.
    CCellDocBase* doc = GetAnimationDocument();
    CDocTemplate* docTemplate = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (docTemplate == nullptr)
        return;
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(doc, nullptr))
        docTemplate->InitialUpdateFrame(frame, doc);
}
