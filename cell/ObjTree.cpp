// CObjTree: the OBJ pane of the cell editor's frame.
#include "ObjTree.h"

#include "ObjDoc.h"

IMPLEMENT_DYNCREATE(CObjTree, CListViewEx)

BEGIN_MESSAGE_MAP(CObjTree, CListViewEx)
END_MESSAGE_MAP()

CObjTree::CObjTree() = default;

CObjTree::~CObjTree() = default;

CObjDoc* CObjTree::GetObjDocument() const { return DYNAMIC_DOWNCAST(CObjDoc, GetDocument()); }

void CObjTree::OnInitialUpdate() { CListViewEx::OnInitialUpdate(); }

void CObjTree::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (lHint == 4)
        m_hintCell = static_cast<int>(reinterpret_cast<INT_PTR>(pHint));
    CListViewEx::OnUpdate(pSender, lHint, pHint);
}

void CObjTree::RebuildRows() {}
