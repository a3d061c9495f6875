// ShellFloor.h - the first include of every header of the application shell (app/ and
// app/main/). The editors and the document base stand below the shell and are compiled with
// TESSARIN_EDITOR_FLOOR: an editor that includes a shell header stops here. It takes what it
// needs from the editor context (docbase/EditorContext.h) instead.
#pragma once

#ifdef TESSARIN_EDITOR_FLOOR
#error                                                                                                       \
    "A header of the application shell in an editor: editors take what they need from the editor context (docbase/EditorContext.h)"
#endif
