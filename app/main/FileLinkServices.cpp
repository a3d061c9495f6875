// The pickers' source: the open documents of the template of a link kind, each path shown
// as the documents show their own names.
#include "FileLinkServices.h"

#include "docbase/DocumentKinds.h"
#include "app/TessarinApp.h"
#include "framework/FileLinkCtrl.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"

namespace {

// Feeds the file link controls with the paths of open documents, their display names and the
// project folder. A control's link kind is first turned into a document kind, whose template then
// supplies the documents. Without an application the list and folder are empty and a path is shown
// as it is.
class CProgramFileLinkSource : public IFileLinkSource
{
public:
    std::vector<CString> GetOpenDocumentPaths(int kind) override
    {
        std::vector<CString> paths;
        CTessarinApp* app = GetTessarinApp();
        CDocTemplate* tmpl =
            app != nullptr ? app->GetOpenDocuments().GetTemplateOfKind(KindOfLink(kind)) : nullptr;
        if (tmpl == nullptr)
            return paths;
        // GetNextDoc moves the position on as it returns a document, so a null entry is skipped
        // without stopping the walk.
        POSITION position = tmpl->GetFirstDocPosition();
        while (position != nullptr)
            if (CDocument* doc = tmpl->GetNextDoc(position))
                paths.push_back(doc->GetPathName());
        return paths;
    }
    CString GetDisplayName(LPCTSTR path) override
    {
        CTessarinApp* app = GetTessarinApp();
        return app != nullptr ? app->GetProject().GetDisplayPath(path, TRUE) : CString(path);
    }
    CString GetProjectFolder() override
    {
        CTessarinApp* app = GetTessarinApp();
        return app != nullptr ? app->GetProject().GetFolder() : CString();
    }

private:
    // Palette links list palettes, cell links cells, both character kinds characters.
    static DocKind KindOfLink(int kind)
    {
        switch (kind) {
        case CFileLinkCtrl::kindPalette: return kindPalette;
        case CFileLinkCtrl::kindCharacter:
        case CFileLinkCtrl::kindCharacter2: return kindCharacter;
        case CFileLinkCtrl::kindCell: return kindCell;
        // An unlisted link kind becomes kindNone; if no template answers to that, the path list
        // stays empty.
        default: return kindNone;
        }
    }
};

CProgramFileLinkSource g_source;

}  // namespace

void InstallFileLinkServices() { CFileLinkCtrl::SetSource(&g_source); }

void RemoveFileLinkServices()
{
    // A source set by someone else after this one stays in place.
    if (CFileLinkCtrl::GetSource() == &g_source)
        CFileLinkCtrl::SetSource(nullptr);
}
