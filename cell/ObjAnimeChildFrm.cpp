// CObjAnimeChildFrm: the cell animation window.
#include "ObjAnimeChildFrm.h"

#include "CellAnimeOptionBar.h"
#include "CellDocBase.h"
#include "ObjAnime.h"
#include "ObjAnimeLists.h"

#include "app/TessarinApp.h"
#include "graphics/PathFunctions.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CObjAnimeChildFrm, CCellAnimeChildFrmBase)

BEGIN_MESSAGE_MAP(CObjAnimeChildFrm, CCellAnimeChildFrmBase)
    ON_WM_CREATE()
    ON_COMMAND(ID_WINDOW_NEW, &CObjAnimeChildFrm::OnWindowNew)
END_MESSAGE_MAP()

CObjAnimeChildFrm::CObjAnimeChildFrm() = default;

CFrameWnd* CObjAnimeChildFrm::OpenNewWindow(CDocument* doc)
{
    return OpenNewFrame(doc, RUNTIME_CLASS(CObjAnimeChildFrm));
}

CObjAnime* CObjAnimeChildFrm::GetAnimeCanvas() const
{
    return dynamic_cast<CObjAnime*>(GetPaneAt(PaneCanvas));
}

BOOL CObjAnimeChildFrm::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!m_splitter.CreateStatic(this, 1, 3))
        return FALSE;
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    return m_splitter.CreateView(0, PaneFrames, RUNTIME_CLASS(CObjAnimeView), CSize(322 + bar, 100),
                                 pContext) &&
           m_splitter.CreateView(0, PaneList, RUNTIME_CLASS(CObjAnimeList), CSize(366 + bar, 100),
                                 pContext) &&
           m_splitter.CreateView(0, PaneCanvas, RUNTIME_CLASS(CObjAnime), CSize(512, 100), pContext);
}

int CObjAnimeChildFrm::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCellAnimeChildFrmBase::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateOptionBar(ID_ANIME_OPEN_CELL_WINDOW, GetStoredCalcMethod()))
        return -1;
    RecalcLayout();
    return 0;
}

int CObjAnimeChildFrm::GetStoredCalcMethod() const
{
    CTessarinApp* app = GetTessarinApp();
    return app != nullptr ? app->m_cellMultiCellCalcParameter[0] : 0;
}

void CObjAnimeChildFrm::StoreCalcMethod(int method)
{
    if (CTessarinApp* app = GetTessarinApp())
        app->m_cellMultiCellCalcParameter[0] = method;
}

CString CObjAnimeChildFrm::MakeTitle(const char* path, bool modified, int frameCount)
{
    return CCellAnimeChildFrmBase::MakeTitle(path, modified, frameCount, IDS_CELL_ANIMATION);
}

void CObjAnimeChildFrm::OnWindowNew()
{
    if (CCellDocBase* doc = GetAnimationDocument())
        OpenNewWindow(doc);
}
