// Resource and command ids of the window-layer tests.
#pragma once

#define IDR_WT_FRAME 4001         // frame menu, accelerators and title in both languages
#define IDR_WT_CHILD 4002         // MDI child menu
#define IDR_WT_BITMAP 4003        // a 2x2 bitmap
#define ID_WT_ENGLISH_ITEM 4101   // only in the English frame menu
#define ID_WT_JAPANESE_ITEM 4102  // only in the Japanese frame menu
#define ID_WT_CHILD_ITEM 4103     // only in the child menu
#define ID_WT_ACCEL 4104          // Ctrl+K in the frame accelerators
