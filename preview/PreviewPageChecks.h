// PreviewPageChecks.h - the small control rules the Effect and Window pages of the preview
// setup view share: a check box mirrored to one bit of an item's State, a group of controls
// enabled together, and a master check box that counts as on only while it is enabled.
#pragma once

#include <windows.h>

#include <initializer_list>

class CWnd;
class CPreviewItem;

// State bit of item = whether check box id of page is checked (BST_CHECKED exactly).
void StorePageCheck(const CWnd& page, int id, CPreviewItem& item, DWORD bit);
// Check box id of page checked exactly when the bit is set in item's State.
void ShowPageCheck(CWnd& page, int id, const CPreviewItem& item, DWORD bit);
// Enables or disables the controls of page with the ids given and those from first to last.
void EnablePageItems(CWnd& page, std::initializer_list<int> ids, BOOL enable);
void EnablePageItemRange(CWnd& page, int first, int last, BOOL enable);
// Check box id of page is enabled and checked.
bool IsPageMasterOn(const CWnd& page, int id);
// Check box id of page is checked (whether or not it is enabled).
bool IsPageChecked(const CWnd& page, int id);
// Unchecks the check boxes from first to last.
void UncheckPageRange(CWnd& page, int first, int last);
// The number in page's edit box id (0 when it holds none).
int GetPageEditNumber(const CWnd& page, int id);
// Writes value into edit box id with "%d".
void SetPageEditNumber(CWnd& page, int id, int value);
