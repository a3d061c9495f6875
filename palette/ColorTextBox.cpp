/*
 * Binds an edit of a form to its owner and control id.
 */
#include "palette/ColorTextBox.h"

IMPLEMENT_DYNAMIC(CColorTextBox, CEdit)

BOOL CColorTextBox::Attach(int id, CWnd* owner)
{
    if (owner == nullptr || !SubclassDlgItem((UINT)id, owner))
        return FALSE;
    m_pOwnerWnd = owner;
    m_id = id;
    return TRUE;
}
