// CPreviewDoc: the related-file rule: the files a setup names follow the links of the open
// documents it names (a screen's character file, a character file's palette, a multi-cell
// file's cell file, a cell file's character file).
#include "preview/PreviewDoc.h"

#include "preview/PreviewDocuments.h"

namespace {
// The full path of a document's linked file name, empty when it has none or that file is not
// open as a document of kind.
CString OpenLinkedFile(const CString& name, const CString& owner, int kind)
{
    if (name.IsEmpty() || IsUnsetFileName(name))
        return CString();
    IPreviewDocuments& documents = GetPreviewDocuments();
    const CString path = documents.ResolveFileName(name, owner);
    CDocument* doc = documents.FindDocument(kind, path);
    return doc != nullptr ? doc->GetPathName() : CString();
}

// The open character document of path: its path and its open linked palette (empty when none).
bool OpenCharacter(const CString& path, CString& characterPath, CString& palettePath)
{
    CPreviewCharacterFacts facts;
    if (!GetPreviewDocuments().GetCharacter(path, facts))
        return false;
    characterPath = facts.path;
    palettePath = OpenLinkedFile(facts.palettePath, facts.path, PreviewFilePalette);
    return true;
}

// The reference takes part: every reference, or the changed document is its open document.
bool TakesPart(const CPreviewFileItem& file, CDocument* changed, bool all)
{
    if (!file.IsNamed())
        return false;
    return all || (changed != nullptr && file.FindDocument() == changed);
}
}  // namespace

bool CPreviewDoc::ApplyRelatedFileRule(CDocument* changed, bool all)
{
    bool anything = false;
    CPreviewScreenGroup& group = m_detail.m_group;
    if (all || group.HasState(CPreviewScreenGroup::StateAutoRelated)) {
        for (auto& layer : group.m_screens) {
            CPreviewScreenItem& item = *layer;
            // A palette goes to the layer's extended palette when it names one, else to the
            // group's normal palette.
            auto takePalette = [&](const CString& palette) {
                if (palette.IsEmpty())
                    return;
                if (!item.m_extPaletteFile.m_fileName.IsEmpty())
                    item.m_extPaletteFile.m_fileName = palette;
                else
                    group.m_normalPaletteFile.m_fileName = palette;
            };
            CPreviewScreenFacts screen;
            if (TakesPart(item.m_screenFile, changed, all) &&
                GetPreviewDocuments().GetScreen(item.m_screenFile.m_fileName, screen)) {
                const CString character =
                    OpenLinkedFile(screen.characterPath, screen.path, PreviewFileCharacter);
                CString characterPath, palette;
                if (!character.IsEmpty() && OpenCharacter(character, characterPath, palette)) {
                    item.m_characterFile.m_fileName = characterPath;
                    anything = true;
                    takePalette(palette);
                    item.RefreshCharacterFile(true);
                }
            }
            CString characterPath, palette;
            if (TakesPart(item.m_characterFile, changed, all) &&
                OpenCharacter(item.m_characterFile.m_fileName, characterPath, palette) &&
                !palette.IsEmpty()) {
                takePalette(palette);
                item.RefreshCharacterFile(true);
                anything = true;
            }
        }
    }
    CPreviewCellItem& cell = m_detail.m_cell;
    if (all || cell.HasState(CPreviewCellItem::StateAutoRelated)) {
        // The cell file's open character document and its palette follow the cell file.
        auto followCell = [&](const CString& cellPath) {
            CPreviewCellFacts facts;
            if (!GetPreviewDocuments().GetCell(cellPath, facts))
                return false;
            const CString character = OpenLinkedFile(facts.characterPath, facts.path, PreviewFileCharacter);
            CString characterPath, palette;
            if (character.IsEmpty() || !OpenCharacter(character, characterPath, palette))
                return false;
            cell.m_characterFile.m_fileName = characterPath;
            if (!palette.IsEmpty())
                cell.m_colorPaletteFile.m_fileName = palette;
            return true;
        };
        CPreviewMultiCellFacts multi;
        if (TakesPart(cell.m_multiCellFile, changed, all) &&
            GetPreviewDocuments().GetMultiCell(cell.m_multiCellFile.m_fileName, multi)) {
            const CString cellPath = OpenLinkedFile(multi.cellPath, multi.path, PreviewFileCell);
            if (!cellPath.IsEmpty()) {
                cell.m_cellFile.m_fileName = cellPath;
                anything = true;
                followCell(cellPath);
                cell.RefreshCellFile(true, true);
            }
        }
        if (TakesPart(cell.m_cellFile, changed, all) && cell.m_cellFile.FindDocument() != nullptr) {
            if (followCell(cell.m_cellFile.m_fileName))
                anything = true;
            cell.RefreshCharacterFile(true);
        }
        CString characterPath, palette;
        if (TakesPart(cell.m_characterFile, changed, all) &&
            OpenCharacter(cell.m_characterFile.m_fileName, characterPath, palette)) {
            if (!palette.IsEmpty())
                cell.m_colorPaletteFile.m_fileName = palette;
            cell.RefreshPaletteFile();
            SetModifiedFlag(TRUE);
            return true;
        }
    }
    if (anything)
        SetModifiedFlag(TRUE);
    return anything;
}
