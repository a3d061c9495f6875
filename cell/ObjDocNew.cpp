// CObjDoc: the new-cell dialog of File New and the translation of its fields.
#include "ObjDoc.h"

#include "NewCellDlg.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "character/ChrDoc.h"

bool CObjDoc::IsMainFrameCreated() const
{
    const IEditorShell* shell = EditorShell();
    return shell && shell->IsMainFrameCreated();
}

bool CObjDoc::IsFreeSizedCharacter(const CString& path) const
{
    COpenDocumentRegistry* documents = EditorDocuments();
    auto* character =
        documents ? dynamic_cast<CChrDoc*>(documents->FindDocumentOfKind(kindCharacter, path)) : nullptr;
    return character && character->IsFreeSize();
}

BOOL CObjDoc::AskNewCell(int option[3], CString& characterPath)
{
    // Only File New of the running program asks; without the main frame the remembered
    // choice is taken as it is.
    if (!IsMainFrameCreated())
        return TRUE;
    CZertaNewCellDlg dialog;
    dialog.m_oneDimensional = option[0] ? TRUE : FALSE;
    dialog.m_boundary = option[1] & 3;
    dialog.m_compressRange = option[2] ? 1 : 0;
    // Without a given link the character file open in the editor worked in last (or the
    // one opened last) is proposed.
    dialog.m_characterPath = characterPath.IsEmpty() ? ProposedReference(kindCharacter) : characterPath;
    dialog.m_isFreeSizedCharacter = [this](const CString& path) { return IsFreeSizedCharacter(path); };
    if (dialog.DoModal() != IDOK)
        return FALSE;
    option[0] = dialog.m_oneDimensional ? 1 : 0;
    option[1] = dialog.m_boundary;
    option[2] = dialog.m_compressRange;
    characterPath = dialog.m_characterPath;
    return TRUE;
}
