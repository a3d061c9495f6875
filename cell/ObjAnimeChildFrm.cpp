// CObjAnimeChildFrm: the cell animation window.
#include "ObjAnimeChildFrm.h"

#include "CellAnimeOptionBar.h"
#include "CellDocBase.h"
#include "DocumentWindowOpening.h"
#include "ObjAnime.h"
#include "ObjAnimeLists.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "graphics/PathFunctions.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

// Supplies what is particular to cells in an animation window whose general behaviour lies in the
// base: the three pane classes, the command that opens an item's window, the setting that keeps
// the calculation method, and the title's kind text. Opening another window goes through the
// static OpenNewWindow, which outside callers can use as well.
IMPLEMENT_DYNCREATE(CObjAnimeChildFrm, CCellAnimeChildFrmBase)

BEGIN_MESSAGE_MAP(CObjAnimeChildFrm, CCellAnimeChildFrmBase)
    ON_COMMAND(ID_WINDOW_NEW, &CObjAnimeChildFrm::OnWindowNew)
END_MESSAGE_MAP()

CObjAnimeChildFrm::CObjAnimeChildFrm() = default;

CFrameWnd* CObjAnimeChildFrm::OpenNewWindow(CDocument* doc)
{
    // MakeDocumentWindow takes a reference, so a null document has to be answered before the call.
    return doc != nullptr ? MakeDocumentWindow(*doc, RUNTIME_CLASS(CObjAnimeChildFrm)) : nullptr;
}

CObjAnime* CObjAnimeChildFrm::GetAnimeCanvas() const
{
    return dynamic_cast<CObjAnime*>(GetPaneAt(PaneCanvas));
}

BOOL CObjAnimeChildFrm::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    return CreatePanes(pContext, RUNTIME_CLASS(CObjAnimeList), 366, RUNTIME_CLASS(CObjAnimeView),
                       RUNTIME_CLASS(CObjAnime));
}

UINT CObjAnimeChildFrm::GetItemWindowCommand() const { return ID_ANIME_OPEN_CELL_WINDOW; }

int CObjAnimeChildFrm::GetStoredCalcMethod() const
{
    // Reading and storing use the same element 0 of the setting; without settings the method reads
    // as 0 and a stored one is dropped.
    const CSettings* settings = EditorSettings();
    return settings != nullptr ? settings->m_cellMultiCellCalcParameter[0] : 0;
}

void CObjAnimeChildFrm::StoreCalcMethod(int method)
{
    if (CSettings* settings = EditorSettings())
        settings->m_cellMultiCellCalcParameter[0] = method;
}

CString CObjAnimeChildFrm::MakeTitle(const char* path, bool modified, int frameCount)
{
    // The qualification is needed because this MakeTitle hides the base's four-argument one.
    return CCellAnimeChildFrmBase::MakeTitle(path, modified, frameCount, IDS_CELL_ANIMATION);
}

void CObjAnimeChildFrm::OnWindowNew()
{
    if (CCellDocBase* doc = GetAnimationDocument())
        OpenNewWindow(doc);
}
