// The document template of preview setups: the preview document with the hidden frame and
// empty view shared with the palette and scene templates (the preview setup window shows
// the document).
#pragma once

class CDocTemplate;

// A new preview template (resource 181), owned by the caller until added to the application.
CDocTemplate* CreatePreviewDocTemplate();
