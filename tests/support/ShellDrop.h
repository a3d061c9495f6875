// A shell drop block built in the test, as the shell hands it to a window with WM_DROPFILES.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A moveable block holding DROPFILES and the names in order (ANSI, a double zero at the
// end); the receiver of WM_DROPFILES frees it with DragFinish.
HDROP MakeDrop(const std::vector<std::string>& names);
