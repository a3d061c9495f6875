// CObjDoc: Create New 1D Character. The cell file writer builds the characters the cells
// use, in 1D order, into a new character image without writing anything to disk; a new
// character document takes that image under the name "<cell file title>_1D".
#include "ObjDoc.h"

#include "docbase/DocumentKinds.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "character/PendingChrImage.h"
#include "graphics/ChrImage.h"
#include "graphics/PathFunctions.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <memory>

namespace {
// The file name of path without folder and extension.
CString TitleOf(const char* path)
{
    CString folder, name;
    SplitFolderAndName(path, folder, name);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}
}  // namespace

void CObjDoc::OnCreateOneDimensionalCharacter()
{
    CChrImage* made = nullptr;
    const int written = WriteCellFile(nullptr, 0, 1, &made);
    std::unique_ptr<CChrImage> image(made);
    COpenDocumentRegistry* documents = EditorDocuments();
    CDocTemplate* characters = documents ? documents->GetTemplateOfKind(kindCharacter) : nullptr;
    if (!written || !image || !characters) {
        AfxMessageBox(IDS_CELL_1D_CHARACTER_FAILED, MB_OK | MB_ICONERROR);
        return;
    }
    CPendingChrImage::Set(TitleOf(GetPathName()) + "_1D", std::move(image));
    characters->OpenDocumentFile(nullptr);
    CPendingChrImage::Clear();
}

void CObjDoc::OnUpdateCreateOneDimensionalCharacter(CCmdUI* pCmdUI) { pCmdUI->Enable(!Is2DMapping()); }
