// Cursor resources of the editor views: the hand, the magnifiers, the rotation arrows over a
// floating selection and one cursor a drawing tool (pictures drawn by scripts/tool-cursors.py).
#pragma once

#define IDC_CURSOR_HAND 145
#define IDC_CURSOR_ZOOM_IN 146
#define IDC_CURSOR_ZOOM_OUT 147
#define IDC_CURSOR_ROTATE_TRACKER 288
#define IDC_CURSOR_PALETTE 507
#define IDC_CURSOR_BOX 508
#define IDC_CURSOR_BOX_FILL 509
#define IDC_CURSOR_CIRCLE 510
#define IDC_CURSOR_CIRCLE_FILL 511
#define IDC_CURSOR_LINE 512
#define IDC_CURSOR_PAINT 513
#define IDC_CURSOR_PEN 514
#define IDC_CURSOR_REARRANGE 515
#define IDC_CURSOR_ROTATE 516
#define IDC_CURSOR_SELECT 517
