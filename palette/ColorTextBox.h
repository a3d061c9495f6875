// CColorTextBox: the value edit of a colour edit panel row, a subclassed edit of the form.
// It only remembers its owner and id: the row commits its text when the owner reports that
// the edit lost the focus, or when the owner asks (Enter).
#pragma once

#include "platform/Controls.h"

class CColorTextBox : public CEdit
{
    DECLARE_DYNAMIC(CColorTextBox)
public:
    // Subclasses edit id of owner; FALSE when owner is null, has no such child or it is
    // already subclassed.
    BOOL Attach(int id, CWnd* owner);
    using CWnd::Attach;
    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
    int GetId() const { return m_id; }

private:
    CWnd* m_pOwnerWnd = nullptr;
    int m_id = -1;
};
