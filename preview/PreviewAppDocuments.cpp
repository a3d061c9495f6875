// CPreviewAppDocuments: the application's lookups as the preview model sees them.
#include "preview/PreviewAppDocuments.h"

#include "app/EditorContext.h"
#include "app/OpenDocumentRegistry.h"
#include "graphics/PathFunctions.h"
#include "palette/PalDoc.h"
#include "preview/PreviewItem.h"

CDocument* CPreviewAppDocuments::FindDocument(int kind, const char* path)
{
    COpenDocumentRegistry* documents = EditorDocuments();
    if (documents == nullptr || IsUnsetFileName(path))
        return nullptr;
    switch (kind) {
    case PreviewFilePalette: return documents->FindPaletteDocument(path);
    case PreviewFileCharacter: return documents->FindDocumentOfKind(kindCharacter, path);
    case PreviewFileScreen: return documents->FindDocumentOfKind(kindScreen, path);
    case PreviewFileCell: return documents->FindDocumentOfKind(kindCell, path);
    case PreviewFileMultiCell: return documents->FindDocumentOfKind(kindMultiCell, path);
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
    if (COpenDocumentRegistry* documents = EditorDocuments())
        resolved = documents->ResolveLinkedFilePath(name, TRUE,
                                                    folder.IsEmpty() ? nullptr : folder.GetString(), TRUE);
    if (!resolved.IsEmpty())
        return resolved;
    // A file that is not there (yet) keeps the place the name gives it.
    return folder.IsEmpty() ? CString(name) : ResolveDotPath(folder, name);
}
