// CPaletteLinks: palette lookups for the character bitmaps through the application.
#include "PaletteLinks.h"

#include "PalDoc.h"
#include "PaletteDocViews.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "framework/AppHelpers.h"

namespace {
// True when name starts at a root: a drive ("C:"), a backslash or a slash.
bool IsAbsolute(const CString& name)
{
    // The length test comes first so that name[1] exists. A drive without a separator, such as
    // "C:a.zcl", also counts as absolute.
    return (name.GetLength() >= 2 && name[1] == ':') ||
           (!name.IsEmpty() && (name[0] == '\\' || name[0] == '/'));
}
}  // namespace

CPalDoc* CPaletteLinks::FindPalDoc(const char* path)
{
    if (!path || !path[0])
        return nullptr;
    // When there is a registry its answer is final: a miss is not looked up again through
    // FindOpenDocument. The cast turns an open document of another class into nullptr.
    if (const COpenDocumentRegistry* documents = EditorDocuments())
        return dynamic_cast<CPalDoc*>(documents->FindPaletteDocument(path));
    return dynamic_cast<CPalDoc*>(FindOpenDocument(path));
}

IPaletteColors* CPaletteLinks::FindPaletteDocument(const char* path) { return FindPalDoc(path); }

IPaletteColors* CPaletteLinks::GetCurrentPaletteDocument()
{
    // Asks with GetPaletteDocViews, not NeedPaletteDocViews, so a mere query never makes the view.
    IPaletteDocViews* views = GetPaletteDocViews(FirstColorPaletteViewId);
    return views ? views->GetCurrentPaletteDoc() : nullptr;
}

CString CPaletteLinks::ResolveLinkedFilePath(const char* stored, const char* folder)
{
    const CString name(stored ? stored : "");
    if (name.IsEmpty())
        return name;
    // The application's rules take precedence, even for absolute names; an empty folder is handed
    // over as nullptr.
    if (const COpenDocumentRegistry* documents = EditorDocuments())
        return documents->ResolveLinkedFilePath(name, TRUE, folder && folder[0] ? folder : nullptr, TRUE);
    if (IsAbsolute(name) || !folder || !folder[0])
        return name;
    CString path(folder);
    // The folder is known to be non-empty here, so the last index is valid. "D:\pal" and "D:\pal\"
    // both give "D:\pal\a.zcl" for "a.zcl".
    if (path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/')
        path += '\\';
    return path + name;
}

bool CPaletteLinks::IsPaletteFileAvailable(const char* path) { return FindPalDoc(path) != nullptr; }

void CPaletteLinks::OpenReferencedFile(const char* path, const char* referrerName)
{
    if (!path || !path[0])
        return;
    if (IEditorShell* shell = EditorShell())
        shell->OpenReferencedFile(path, referrerName);
}
