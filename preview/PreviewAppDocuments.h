// CPreviewAppDocuments: the preview model's view of the open documents through the
// application: its lookups by path and kind, its linked-file resolution, and the facts of
// the open palette, character, screen, cell and multi-cell documents.
#pragma once

#include "preview/PreviewDocuments.h"

class CPreviewAppDocuments : public IPreviewDocuments
{
public:
    // The application's open document of the kind (nullptr without an application).
    CDocument* FindDocument(int kind, const char* path) override;
    // The palette document's shape and kind.
    bool GetPalette(const char* path, CPreviewPaletteFacts& facts) override;
    // The facts of the open document of path; false when none is open.
    bool GetCharacter(const char* path, CPreviewCharacterFacts& facts) override;
    bool GetScreen(const char* path, CPreviewScreenFacts& facts) override;
    bool GetCell(const char* path, CPreviewCellFacts& facts) override;
    bool GetMultiCell(const char* path, CPreviewMultiCellFacts& facts) override;
    // The application's linked-file search (beside baseFile first when given); a name it
    // cannot find is taken relative to baseFile's folder, or as it is without a base.
    CString ResolveFileName(const char* name, const char* baseFile) override;
};
