// Resource ids of the multi-cell window: its placement menu and the commands of its frame
// (the tool bars and the other commands are the cell window's, CellWindowIds.h).
#pragma once
// Pop-up menu of the canvas over a selected placement (menu 179 elsewhere).
#define IDR_MULTICELL_PLACEMENT_MENU 296
// Open the multi-cell animation window (the animation bar's button).
#define ID_MULTICELL_ANIMATION_WINDOW 33229
