// EditorContext.cpp - the installed context the editors read.
#include "docbase/EditorContext.h"

#include "docbase/OpenDocumentRegistry.h"

namespace {
EditorContext g_context;
}  // namespace

EditorContext SetEditorContext(const EditorContext& context)
{
    // The old context is copied before the overwrite, so a caller can later pass it back to
    // SetEditorContext and restore what was installed.
    const EditorContext previous = g_context;
    g_context = context;
    return previous;
}

const EditorContext& GetEditorContext() { return g_context; }

CString ProposedReference(DocKind kind)
{
    const COpenDocumentRegistry* documents = EditorDocuments();
    if (documents == nullptr)
        return CString();
    // A registry may be installed without a shell; the proposal then goes on without a last
    // editor.
    IEditorShell* shell = EditorShell();
    return documents->ProposeReference(kind, shell != nullptr ? shell->GetLastEditorDocument() : nullptr);
}
