// The palette template's empty view is the framework's CPalView, shared with the preview and
// scene templates.
#pragma once

#include "framework/PalView.h"
