// The tool commands: the current tool of the application is one of these ids, and every
// editor maps it to the tool it really uses (MapEffectiveTool). Free of other ids, so that
// any header may include it.
#pragma once

#define ID_TOOL_ZOOM 32771
#define ID_TOOL_SELECT 32772
#define ID_TOOL_PEN 32773  // the default tool
#define ID_TOOL_LINE 32774
#define ID_TOOL_BOX 32775
#define ID_TOOL_SOLID_BOX 32776
#define ID_TOOL_CIRCLE 32777
#define ID_TOOL_SOLID_CIRCLE 32778
#define ID_TOOL_PAINT 32779
#define ID_TOOL_COLOR_PALETTE 32780
#define ID_TOOL_ROTATE 32781
#define ID_TOOL_HAND 32782
#define ID_TOOL_REARRANGE 32783
// A tool without a menu item or button; every editor reads it as Select.
#define ID_TOOL_PATTERN_FILL 32784
