// Icon resources: the program, the document kinds (each with the id of its document
// template), the properties window and the two marks the project window draws over a file's
// icon (pictures drawn by scripts/program-icons.py). The shell numbers the program's icons in
// id order; the document manager's icon numbering relies on these ids being the only ones.
#pragma once

#define IDI_PROGRAM 128
#define IDI_PALETTE_DOC 129
#define IDI_CHARACTER_DOC 130
#define IDI_SCREEN_DOC 131
#define IDI_CELL_DOC 151
#define IDI_PREVIEW_DOC 181
#define IDI_SCENE_DOC 292
#define IDI_PROPERTIES 293
#define IDI_MULTI_CELL_DOC 295
#define IDI_OUTSIDE_PROJECT 374
#define IDI_OUTDATED 518
