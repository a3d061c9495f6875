// CProjectToolBar: the tool bar of the project window; a near tool bar with nothing of its
// own, so that the project window can give it its controls.
#pragma once

#include "framework/NearToolBar.h"

class CProjectToolBar : public CNearToolBar
{
    DECLARE_DYNAMIC(CProjectToolBar)
public:
    CProjectToolBar() = default;
};
