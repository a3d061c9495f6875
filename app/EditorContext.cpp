// EditorContext.cpp - the installed context the editors read.
#include "app/EditorContext.h"

namespace {
EditorContext g_context;
}  // namespace

EditorContext SetEditorContext(const EditorContext& context)
{
    const EditorContext previous = g_context;
    g_context = context;
    return previous;
}

const EditorContext& GetEditorContext() { return g_context; }
