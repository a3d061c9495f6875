// The document template of multi-cell files.
#pragma once

class CDocTemplate;

// A new multi-cell template (resource 295: the multi-cell document in the hidden frame and
// empty view shared with the palette, preview and scene templates until the multi-cell
// window takes their place), owned by the caller until added to the application.
CDocTemplate* CreateMultiCellDocTemplate();
