// CMultiCellDoc and its animation windows: opening one or bringing it to the front.
#include "MultiCellDoc.h"

#include "MultiCellAnimeChildFrm.h"

#include "cell/DocumentWindowOpening.h"

void CMultiCellDoc::OpenAnimationWindow()
{
    ShowDocumentWindow(*this, RUNTIME_CLASS(CMultiCellAnimeChildFrm));
}
