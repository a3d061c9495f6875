// CScrDoc: the new-screen dialog of File New and the translation of its fields.
#include "ScrDoc.h"

#include "ChrDoc.h"
#include "NewScreenDlg.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "palette/PalDoc.h"

namespace {
// The size index of a standard side in characters (16, 32, 64, 128); 2 (512 dots) otherwise.
int IndexOfSide(int characters)
{
    for (int index = 0; index < 4; ++index)
        if (CVeskNewScreenDlg::SideOfIndex(index) / 8 == characters)
            return index;
    return 2;
}
}  // namespace

bool CScrDoc::IsSixteenPaletteCharacter(const CString& path)
{
    CChrDoc* character = LookUpCharacterDocument(path);
    const COpenDocumentRegistry* documents = EditorDocuments();
    if (!character || !documents)
        return false;
    const CString palettePath = character->GetLinkedPalettePath();
    auto* palette =
        palettePath.IsEmpty() ? nullptr : dynamic_cast<CPalDoc*>(documents->FindPaletteDocument(palettePath));

    return palette && palette->GetPaletteType() == 0;
}

BOOL CScrDoc::AskNewScreen(CScrNewChoice& choice)
{
    // Only File New of the running program asks; without the main frame the remembered
    // choice is taken as it is.
    if (!IsMainFrameCreated())
        return TRUE;
    CVeskNewScreenDlg dialog;
    dialog.m_widthIndex = IndexOfSide(choice.width);
    dialog.m_heightIndex = IndexOfSide(choice.height);
    dialog.m_affine = choice.affine ? 1 : 0;
    dialog.m_freeSize = choice.freeSize;
    dialog.m_freeWidth = choice.freeWidth;
    dialog.m_freeHeight = choice.freeHeight;
    dialog.m_clearCharacter = choice.clearCharacter;
    dialog.m_gridXIndex = choice.gridWidth - 1;
    dialog.m_gridYIndex = choice.gridHeight - 1;
    dialog.m_gridView = choice.gridOn ? 1 : 0;
    // Without a remembered link the character file open in the editor worked in last (or
    // the one opened last) is proposed: it is the one a new screen most likely shows.
    dialog.m_characterPath =
        choice.characterPath.IsEmpty() ? ProposedReference(kindCharacter) : choice.characterPath;
    dialog.m_isSixteenPaletteCharacter = [this](const CString& path) {
        return IsSixteenPaletteCharacter(path);
    };
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice.width = CVeskNewScreenDlg::SideOfIndex(dialog.m_widthIndex) / 8;
    choice.height = CVeskNewScreenDlg::SideOfIndex(dialog.m_heightIndex) / 8;
    choice.affine = dialog.m_affine;
    choice.freeSize = dialog.m_freeSize != FALSE;
    choice.freeWidth = dialog.m_freeWidth;
    choice.freeHeight = dialog.m_freeHeight;
    choice.clearCharacter = dialog.m_clearCharacter;
    choice.gridWidth = dialog.m_gridXIndex + 1;
    choice.gridHeight = dialog.m_gridYIndex + 1;
    choice.gridOn = dialog.m_gridView != 0;
    choice.characterPath = dialog.m_characterPath;
    return TRUE;
}
