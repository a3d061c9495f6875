// The display and full forms of the preview setup window's file names.
#include "preview/PreviewFileNames.h"

#include "docbase/EditorContext.h"
#include "docbase/Project.h"
#include "preview/PreviewDocuments.h"
#include "preview/PreviewItem.h"

CString GetPreviewDisplayFileName(const char* path)
{
    if (IsUnsetFileName(path))
        return " ";
    CProject* project = EditorProject();
    return project != nullptr ? project->GetDisplayPath(path, TRUE) : CString(path);
}

CString GetPreviewFullFileName(const char* text)
{
    if (IsUnsetFileName(text))
        return " ";
    return GetPreviewDocuments().ResolveFileName(text, nullptr);
}
