// The two forms of a file name in the preview setup window: the display form the combo boxes
// and list cells show (relative to the material or project folder when inside the project)
// and the full form the setup model keeps. The blank " " (no file) is the same in both.
#pragma once

#include "platform/String.h"

// " " stays; an empty text becomes " "; otherwise the application's display path.
CString GetPreviewDisplayFileName(const char* path);
// " " stays; an empty text becomes " "; otherwise the linked-file resolution to a full path.
CString GetPreviewFullFileName(const char* text);
