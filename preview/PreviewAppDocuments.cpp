// CPreviewAppDocuments: the application's lookups as the preview model sees them.
#include "preview/PreviewAppDocuments.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "graphics/AnimeSequence.h"
#include "graphics/ChrImage.h"
#include "multicell/MultiCellDoc.h"
#include "graphics/PathFunctions.h"
#include "palette/PalDoc.h"
#include "preview/PreviewItem.h"

// Answers the preview model's questions about files from the editor's document registry. The Get
// methods pass a path and file kind to FindDocument, cast the result to the class they need and
// copy its values into the caller's facts, so they hand out no document pointer. When they return
// false, the facts are as the caller passed them. ResolveFileName works apart from these and turns
// a stored name into a path, relative to a base file.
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
    // The cast gives null both for a missing document and for one of another class, so one test
    // covers the two.
    CPalDoc* palette = dynamic_cast<CPalDoc*>(FindDocument(PreviewFilePalette, path));
    if (palette == nullptr)
        return false;
    facts.path = palette->GetPathName();
    facts.width = palette->GetWidth();
    facts.height = palette->GetHeight();
    facts.paletteType = palette->GetPaletteType();
    return true;
}

namespace {
// The labels, comments and current animation of a cell or multi-cell document.
template <typename Doc>
void TakeAnimations(Doc& doc, CPreviewAnimationFacts& facts)
{
    CStringArray names;
    doc.GetAnimationNames(names);
    // The facts may hold an earlier document's lists; without clearing, the new animations would
    // be appended and their indices shifted.
    facts.labels.clear();
    facts.comments.clear();
    for (int i = 0; i < (int)names.GetSize(); ++i) {
        facts.labels.push_back(names[i]);
        CAnimeSequence* animation = doc.GetAnimation(i);
        // A missing sequence still adds an empty comment, because ResolveLabel uses one index for
        // labels and comments and the two lists must stay equally long.
        facts.comments.push_back(animation != nullptr ? animation->GetComment() : CString());
    }
    // With no animations the value is -1, which fails the range check in ResolveLabel, so an empty
    // document yields no index.
    facts.current = doc.GetAnimationCount() > 0 ? doc.GetCurrentAnimation() : -1;
}
}  // namespace

bool CPreviewAppDocuments::GetCharacter(const char* path, CPreviewCharacterFacts& facts)
{
    CChrDoc* doc = dynamic_cast<CChrDoc*>(FindDocument(PreviewFileCharacter, path));
    // A document without an image counts as not found, since the mode, size and palette path below
    // come from it.
    if (doc == nullptr || doc->GetImage() == nullptr)
        return false;
    const CChrImage& image = *doc->GetImage();
    facts.path = doc->GetPathName();
    facts.colorMode = image.GetMode();
    // Tiles are 8 dots on a side, so an image 32 tiles wide gives 256 dots.
    facts.widthDots = image.GetTileWidth() * 8;
    facts.heightDots = image.GetTileHeight() * 8;
    facts.palettePath = image.GetPathSlot(0);
    return true;
}

bool CPreviewAppDocuments::GetScreen(const char* path, CPreviewScreenFacts& facts)
{
    CScrDoc* doc = dynamic_cast<CScrDoc*>(FindDocument(PreviewFileScreen, path));
    if (doc == nullptr)
        return false;
    facts.path = doc->GetPathName();
    facts.affine = doc->IsAffine() != 0;
    facts.widthCells = doc->GetWidth();
    facts.heightCells = doc->GetHeight();
    facts.comment = doc->GetComment();
    facts.characterPath = doc->GetLinkedCharacterPath();
    return true;
}

bool CPreviewAppDocuments::GetCell(const char* path, CPreviewCellFacts& facts)
{
    CObjDoc* doc = dynamic_cast<CObjDoc*>(FindDocument(PreviewFileCell, path));
    if (doc == nullptr)
        return false;
    facts.path = doc->GetPathName();
    facts.twoDimensional = doc->Is2DMapping() != 0;
    facts.mappingIndex = doc->GetBoundaryCode();
    facts.characterPath = doc->GetLinkedCharacterPath();
    facts.characterBytes = doc->GetCharacterBytes();
    TakeAnimations(*doc, facts.animations);
    return true;
}

bool CPreviewAppDocuments::GetMultiCell(const char* path, CPreviewMultiCellFacts& facts)
{
    CMultiCellDoc* doc = dynamic_cast<CMultiCellDoc*>(FindDocument(PreviewFileMultiCell, path));
    if (doc == nullptr)
        return false;
    facts.path = doc->GetPathName();
    facts.cellPath = doc->GetLinkedPath();
    TakeAnimations(*doc, facts.animations);
    return true;
}

CString CPreviewAppDocuments::ResolveFileName(const char* name, const char* baseFile)
{
    // An absolute name needs no base and is returned unchanged; null becomes an empty string.
    if (name == nullptr || *name == '\0' || IsAbsolutePath(name))
        return CString(name ? name : "");
    const CString folder = FolderPartOf(baseFile);
    // Stays empty without a registry, so that case also ends in the fallback below.
    CString resolved;
    if (COpenDocumentRegistry* documents = EditorDocuments())
        resolved = documents->ResolveLinkedFilePath(name, TRUE,
                                                    folder.IsEmpty() ? nullptr : folder.GetString(), TRUE);
    if (!resolved.IsEmpty())
        return resolved;
    // A file that is not there (yet) keeps the place the name gives it.
    return folder.IsEmpty() ? CString(name) : ResolveDotPath(folder, name);
}
