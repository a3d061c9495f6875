// CObjTree: the OBJ pane at the right of the cell editor's frame: one row per OBJ of the
// current cell. The frame creates, shows and hides it and stores its settings.
#pragma once

#include "framework/ListViewEx.h"

class CObjDoc;

class CObjTree : public CListViewEx
{
    DECLARE_DYNCREATE(CObjTree)
public:
    CObjTree();
    ~CObjTree() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Rebuilds the rows from the current cell's OBJs.
    virtual void RebuildRows();
    CObjDoc* GetObjDocument() const;

protected:
    int m_hintCell = 0;
    DECLARE_MESSAGE_MAP()
};
