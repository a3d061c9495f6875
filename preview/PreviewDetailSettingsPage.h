// CPreviewDetailSettingsPage: what the Effect and Window pages of the preview setup view share
// beyond the page base: the keyboard left to the setup view, their stores through the view,
// the edit guard their number edits obey, and their "Default Settings", which show the reset
// values under that guard without storing them.
#pragma once

#include "preview/PreviewDetailPage.h"

#include <functional>

class CPreviewDetail;

class CPreviewDetailSettingsPage : public CPreviewDetailPage
{
    DECLARE_DYNAMIC(CPreviewDetailSettingsPage)
public:
    CPreviewDetailSettingsPage(UINT nIDTemplate, CWnd* pView);

protected:
    // A key-down message is left unprocessed, so that the setup view handles the keyboard for
    // the whole form (F10 as the page base takes it).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The view's StoreSections of sections.
    void Store(UINT sections);
    // The view's edit guard is set (or there is no view): edit changes store nothing.
    bool IsGuarded() const;
    // With the guard set: reset changes the current setup, the view shows sections, then
    // applyRules brings the enabling up to date; nothing without a current document.
    void ShowDefaults(UINT sections, const std::function<void(CPreviewDetail&)>& reset,
                      const std::function<void()>& applyRules);
};
