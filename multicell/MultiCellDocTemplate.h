// The document template of multi-cell files.
#pragma once

class CDocTemplate;

// A new multi-cell template (resource 295: the multi-cell document in the multi-cell
// window, with the multi-cell animation window as its second kind of frame), owned by the
// caller until added to the application.
CDocTemplate* CreateMultiCellDocTemplate();
