// Resource ids of the Window page of the preview setup window.
#pragma once

#define IDD_PREVIEW_WINDOW_PAGE 271
