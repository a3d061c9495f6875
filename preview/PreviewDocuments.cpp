// IPreviewDocuments: the installed instance, the relative names and the label search.
#include "preview/PreviewDocuments.h"

#include "graphics/PathFunctions.h"
#include "preview/PreviewAppDocuments.h"

namespace {
// Keeps one shared pointer that decides who answers document queries: SetPreviewDocuments swaps
// it, and GetPreviewDocuments falls back to a built-in object while it is null. The pointer is not
// owned, so an installed object must stay alive until it is replaced.
IPreviewDocuments* s_installed = nullptr;
}  // namespace

IPreviewDocuments::~IPreviewDocuments() = default;

CString IPreviewDocuments::MakeRelativeName(const char* path, const char* baseFile)
{
    const CString folder = FolderPartOf(baseFile);
    // With no base folder there is nothing to be relative to, so the path comes back unchanged; a
    // null path gives an empty string.
    if (path == nullptr || folder.IsEmpty())
        return CString(path ? path : "");
    CString relative;
    MakeRelativePath(relative, folder, path);
    return relative;
}

int CPreviewAnimationFacts::FindLabel(const char* name) const
{
    if (name == nullptr || *name == '\0')
        return -1;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == name)
            return (int)i;
    return -1;
}

IPreviewDocuments& GetPreviewDocuments()
{
    static CPreviewAppDocuments s_application;
    return s_installed ? *s_installed : s_application;
}

IPreviewDocuments* SetPreviewDocuments(IPreviewDocuments* documents)
{
    IPreviewDocuments* previous = s_installed;
    s_installed = documents;
    return previous;
}
