/*
 * Supplies the run-time class data that DECLARE_DYNAMIC in CProjectToolBar promises.
 */
#include "framework/ProjectToolBar.h"

IMPLEMENT_DYNAMIC(CProjectToolBar, CNearToolBar)
