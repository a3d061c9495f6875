// CMultiCellAnimeChildFrm: the multi-cell animation window.
#include "MultiCellAnimeChildFrm.h"

#include "MultiCellAnime.h"
#include "MultiCellAnimeLists.h"

#include "cell/CellDocBase.h"
#include "cell/DocumentWindowOpening.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "res/resource.h"

// Builds the window in which a document's multi-cell animations are listed, edited and played. It
// supplies the three pane classes, the title id and the item window command, and leaves the rest
// to its base frame. Both ways of opening a further window end in MakeDocumentWindow:
// OpenNewWindow names this frame class, the New Window command names none.
IMPLEMENT_DYNCREATE(CMultiCellAnimeChildFrm, CCellAnimeChildFrmBase)

BEGIN_MESSAGE_MAP(CMultiCellAnimeChildFrm, CCellAnimeChildFrmBase)
    ON_COMMAND(ID_WINDOW_NEW, &CMultiCellAnimeChildFrm::OnWindowNew)
END_MESSAGE_MAP()

CMultiCellAnimeChildFrm::CMultiCellAnimeChildFrm() = default;

CFrameWnd* CMultiCellAnimeChildFrm::OpenNewWindow(CDocument* doc)
{
    return doc != nullptr ? MakeDocumentWindow(*doc, RUNTIME_CLASS(CMultiCellAnimeChildFrm)) : nullptr;
}

CMultiCellAnime* CMultiCellAnimeChildFrm::GetAnimeCanvas() const
{
    // The cast gives nullptr for a pane that is missing as well as for one of another class, so
    // callers have to test the result.
    return dynamic_cast<CMultiCellAnime*>(GetPaneAt(PaneCanvas));
}

BOOL CMultiCellAnimeChildFrm::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    return CreatePanes(pContext, RUNTIME_CLASS(CMultiCellAnimeList), 386, RUNTIME_CLASS(CMultiCellAnimeView),
                       RUNTIME_CLASS(CMultiCellAnime));
}

UINT CMultiCellAnimeChildFrm::GetItemWindowCommand() const { return ID_ANIME_OPEN_MULTICELL_WINDOW; }

UINT CMultiCellAnimeChildFrm::GetTitleKindId() const { return IDS_MULTICELL_ANIMATION; }

void CMultiCellAnimeChildFrm::OnWindowNew()
{
    // Another window of the document's own kind: the template's frame is the multi-cell window.
    if (CCellDocBase* doc = GetAnimationDocument())
        MakeDocumentWindow(*doc, nullptr);
}
