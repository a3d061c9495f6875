// The shared control rules of the Effect and Window pages.
#include "preview/PreviewPageChecks.h"

#include "platform/Wnd.h"
#include "preview/PreviewItem.h"
#include "preview/PreviewPageValues.h"

// Copies values between a page's controls and an item's State, or plain ints, finding each control
// by its id. Each check box call copies one way only, so a page stores and shows separately, while
// an edit box number passes through text both ways.
void StorePageCheck(const CWnd& page, int id, CPreviewItem& item, DWORD bit)
{
    item.ModifyState(bit, IsPageChecked(page, id) ? bit : 0);
}

void ShowPageCheck(CWnd& page, int id, const CPreviewItem& item, DWORD bit)
{
    page.CheckDlgButton(id, item.HasState(bit) ? BST_CHECKED : BST_UNCHECKED);
}

void EnablePageItems(CWnd& page, std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids)
        if (CWnd* control = page.GetDlgItem(id))
            control->EnableWindow(enable);
}

void EnablePageItemRange(CWnd& page, int first, int last, BOOL enable)
{
    // Last is included, and an id with no control in between is skipped.
    for (int id = first; id <= last; ++id)
        if (CWnd* control = page.GetDlgItem(id))
            control->EnableWindow(enable);
}

bool IsPageMasterOn(const CWnd& page, int id)
{
    // A missing control counts as off, and so does a disabled box that still shows its check mark.
    CWnd* control = page.GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled() && IsPageChecked(page, id);
}

// The indeterminate state counts as unchecked too.
bool IsPageChecked(const CWnd& page, int id) { return page.IsDlgButtonChecked(id) == BST_CHECKED; }

void UncheckPageRange(CWnd& page, int first, int last)
{
    for (int id = first; id <= last; ++id)
        page.CheckDlgButton(id, BST_UNCHECKED);
}

int GetPageEditNumber(const CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return ReadPageWholeNumber(text);
}

void SetPageEditNumber(CWnd& page, int id, int value)
{
    CString text;
    text.Format("%d", value);
    page.SetDlgItemText(id, text);
}
