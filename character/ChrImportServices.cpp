// CChrImportServices: palette documents and the progress window of picture imports.
#include "ChrImportServices.h"

#include "ChrView.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "framework/ProgressDlg.h"
#include "palette/ColorPaletteView.h"
#include "palette/PalDoc.h"
#include "palette/PaletteDocViews.h"
#include "platform/DocTemplate.h"
#include "platform/WinApp.h"

IPaletteEditor* CChrImportServices::CreatePaletteDocument(const char* name)
{
    m_lastPalette = nullptr;
    COpenDocumentRegistry* documents = EditorDocuments();
    CDocTemplate* tmpl = documents != nullptr ? documents->GetTemplateOfKind(kindPalette) : nullptr;
    if (tmpl == nullptr)
        return nullptr;
    CDocument* doc = tmpl->CreateNewDocument();
    auto* palette = dynamic_cast<CPalDoc*>(doc);
    if (palette == nullptr) {
        delete doc;
        return nullptr;
    }
    // Named after the picture from the start: the documents, the project tree and the scene
    // learn of it under the name it keeps.
    palette->SetUntitledBaseName(name != nullptr && *name != '\0' ? name : "Palette");
    // Without a view the document takes the remembered palette kind and asks nothing; it
    // lists itself in the colour palette windows or fails.
    if (!doc->OnNewDocument()) {
        delete doc;
        return nullptr;
    }
    // Its hidden window, as File > New gives a palette: a document with no view of its own
    // would be closed by the first view that leaves it (the properties pane moving on).
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = tmpl->CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        doc->OnCloseDocument();
        return nullptr;
    }
    tmpl->InitialUpdateFrame(frame, doc, FALSE);
    m_lastPalette = doc;
    return palette;
}

void CChrImportServices::RefreshColorPaletteWindow()
{
    auto* palette = dynamic_cast<CPalDoc*>(m_lastPalette);
    auto* view = dynamic_cast<CColorPaletteView*>(GetPaletteDocViews(FirstColorPaletteViewId));
    if (palette == nullptr || view == nullptr)
        return;
    view->UpdatePaletteDocEntry(palette);
    const int index = view->FindPaletteDoc(palette->GetPathName());
    if (index >= 0)
        view->SelectPaletteDocModified(index);
    view->ReloadGrid();
}

std::unique_ptr<IImportProgress> CChrImportServices::CreateProgress()
{
    auto progress = std::make_unique<CProgressDlg>();
    if (!progress->Show(AfxGetMainWnd()))
        return nullptr;
    OnProgressShown(*progress);
    return progress;
}

void CChrImportServices::InvalidateCharacters(void* view, RECT tiles)
{
    if (view == nullptr)
        return;
    const RECT dots{tiles.left * 8, tiles.top * 8, tiles.right * 8 + 7, tiles.bottom * 8 + 7};
    static_cast<CChrView*>(view)->InvalidateCharacters(dots);
}

void CChrImportServices::DiscardNewPalette()
{
    CDocument* made = m_lastPalette;
    m_lastPalette = nullptr;
    COpenDocumentRegistry* documents = EditorDocuments();
    CDocTemplate* tmpl = documents != nullptr ? documents->GetTemplateOfKind(kindPalette) : nullptr;
    if (made == nullptr || tmpl == nullptr)
        return;
    // Only a document that is still open: the pointer is compared before it is followed.
    POSITION pos = tmpl->GetFirstDocPosition();
    while (pos != nullptr)
        if (tmpl->GetNextDoc(pos) == made) {
            made->SetModifiedFlag(FALSE);
            made->OnCloseDocument();
            return;
        }
}

void CChrImportServices::OnProgressShown(CProgressDlg& progress) { (void)progress; }
