// CPalView: the empty view the palette template pairs with the hidden palette child frame;
// it draws nothing and only ties the document to its frame.
#pragma once

#include "platform/View.h"

class CPalView : public CView
{
    DECLARE_DYNCREATE(CPalView)
public:
    CPalView();
    // Draws nothing.
    void OnDraw(CDC* pDC) override;
};
