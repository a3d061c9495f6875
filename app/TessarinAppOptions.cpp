// CTessarinApp: the Option command, the Option sheet and the options it applies at once.
#include "app/OptionPropertySheet.h"
#include "app/TessarinApp.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "res/OptionsIds.h"

namespace {

// The update hint that has cell and multi-cell views take a new thumbnail size.
const LPARAM kHintThumbnailSize = 21;

}  // namespace

void CTessarinApp::OnOptionCommand() { OnOptions(m_lastOptionPage); }

void CTessarinApp::OnCellOptionCommand()
{
    int page = 1;
    OnOptions(page);
}

INT_PTR CTessarinApp::OnOptions(int& page)
{
    COptionPropertySheet sheet(IDS_OPTION_CAPTION, m_pMainWnd, (UINT)page);
    sheet.LoadFrom(*this);
    const INT_PTR result = sheet.DoModal();
    if (result != IDOK)
        return result;
    const int thumbnailSize = sheet.m_cellPage.m_thumbnailSize;
    // The sheet writes the page's size itself; the size is put back first so that the
    // change is noticed and announced.
    const int storedThumbnailSize = m_animationOption[AnimThumbnailSize];
    sheet.StoreTo(*this);
    m_animationOption[AnimThumbnailSize] = storedThumbnailSize;
    SetThumbnailSize(thumbnailSize, TRUE);
    UpdateAllEditorViews();
    page = sheet.GetActiveIndex();
    return result;
}

void CTessarinApp::SetThumbnailSize(int size, BOOL notify)
{
    if (size == m_animationOption[AnimThumbnailSize])
        return;
    m_animationOption[AnimThumbnailSize] = size < ThumbnailMin   ? ThumbnailMin
                                           : size > ThumbnailMax ? ThumbnailMax
                                                                 : size;
    if (!notify)
        return;
    for (DocKind kind : {kindCell, kindMultiCell}) {
        CDocTemplate* docTemplate = m_openDocuments.GetTemplateOfKind(kind);
        if (docTemplate == nullptr)
            continue;
        POSITION pos = docTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            CDocument* doc = docTemplate->GetNextDoc(pos);
            if (doc != nullptr)
                doc->UpdateAllViews(nullptr, kHintThumbnailSize);
        }
    }
}
