// StartupTrace.h - timestamps of the start-up and shut-down steps, for finding where a start
// or an exit spends its time.
//
// Off unless the environment variable TESSARIN_STARTUP_TRACE names a file: each call then
// appends one line "<ms since the process was created> <step>" to it. Costs one
// environment lookup per process when off.
#pragma once

#include "app/ShellFloor.h"

// Appends step with the time since process creation when tracing is on; never fails.
void TraceStartupStep(const char* step);
