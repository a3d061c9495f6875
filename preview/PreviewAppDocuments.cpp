// CPreviewAppDocuments: the application's lookups as the preview model sees them.
#include "preview/PreviewAppDocuments.h"

#include "app/TessarinApp.h"
#include "graphics/PathFunctions.h"
#include "palette/PalDoc.h"
#include "preview/PreviewItem.h"

CDocument* CPreviewAppDocuments::FindDocument(int kind, const char* path)
{
    CTessarinApp* app = GetTessarinApp();
    if (app == nullptr || IsUnsetFileName(path))
        return nullptr;
    switch (kind) {
    case PreviewFilePalette: return app->FindPaletteDocument(path);
    case PreviewFileCharacter: return app->FindCharacterDocument(path);
    case PreviewFileScreen: return app->FindScreenDocument(path);
    case PreviewFileCell: return app->FindCellDocument(path);
    case PreviewFileMultiCell: return app->FindMultiCellDocument(path);
    default: return nullptr;
    }
}

bool CPreviewAppDocuments::GetPalette(const char* path, CPreviewPaletteFacts& facts)
{
    CPalDoc* palette = dynamic_cast<CPalDoc*>(FindDocument(PreviewFilePalette, path));
    if (palette == nullptr)
        return false;
    facts.path = palette->GetPathName();
    facts.width = palette->GetWidth();
    facts.height = palette->GetHeight();
    facts.paletteType = palette->GetPaletteType();
    return true;
}

bool CPreviewAppDocuments::GetCharacter(const char*, CPreviewCharacterFacts&) { return false; }
bool CPreviewAppDocuments::GetScreen(const char*, CPreviewScreenFacts&) { return false; }
bool CPreviewAppDocuments::GetCell(const char*, CPreviewCellFacts&) { return false; }
bool CPreviewAppDocuments::GetMultiCell(const char*, CPreviewMultiCellFacts&) { return false; }

CString CPreviewAppDocuments::ResolveFileName(const char* name, const char* baseFile)
{
    if (name == nullptr || *name == '\0' || IsAbsolutePath(name))
        return CString(name ? name : "");
    const CString folder = GetFolderOfPath(baseFile);
    CString resolved;
    if (CTessarinApp* app = GetTessarinApp())
        resolved =
            app->ResolveLinkedFilePath(name, TRUE, folder.IsEmpty() ? nullptr : folder.GetString(), TRUE);
    if (!resolved.IsEmpty())
        return resolved;
    // A file that is not there (yet) keeps the place the name gives it.
    return folder.IsEmpty() ? CString(name) : ResolveDotPath(folder, name);
}
