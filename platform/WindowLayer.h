// The window layer in one include: command targets and message maps, windows, GDI,
// menus, resource loading by language, the application object, the frame windows and
// their control bars.
#pragma once

#include "platform/Platform.h"
#include "platform/CmdTarget.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Wnd.h"
#include "platform/ResourceLoader.h"
#include "platform/WinApp.h"
#include "platform/Frame.h"
#include "platform/ControlBar.h"
