// The fixture of the program as assembled lives with the shared test support.
#pragma once

#include "support/AssembledProgram.h"
