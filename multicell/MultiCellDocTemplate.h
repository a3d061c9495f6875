// The document template of multi-cell files and how the program wires the multi-cell
// documents to the cell files they use.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/String.h"

class CDocTemplate;

// A new multi-cell template (resource 295: the multi-cell document in the hidden frame and
// empty view shared with the palette, preview and scene templates until the multi-cell
// window takes their place), owned by the caller until added to the application.
CDocTemplate* CreateMultiCellDocTemplate();

// Hands a cell file's index remap notice to every multi-cell document of the template;
// those that link another file ignore it. Nothing for a null template.
void ForwardCellRemapNotice(CDocTemplate* multiCellTemplate, const CString& cellPath,
                            const std::vector<DWORD>& entries);
