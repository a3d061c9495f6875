// CPreviewDetailSettingsPage: what the Effect and Window pages of the preview setup view share
// beyond the page base: the keyboard left to the setup view, the transfer of their sections
// with the current document's setup, their stores through the view, the shape of their
// events (a box's rule then a store; a number checked then stored unless the edit guard is
// set, or refused with its range), and their "Default Settings", which show the reset values
// under that guard without storing them.
#pragma once

#include "preview/PreviewDetailPage.h"

#include <functional>

class CPreviewDetail;

class CPreviewDetailSettingsPage : public CPreviewDetailPage
{
    DECLARE_DYNAMIC(CPreviewDetailSettingsPage)
public:
    CPreviewDetailSettingsPage(UINT nIDTemplate, CWnd* pView);

    // Hooks of the view: the page's sections of mask between its controls and the current
    // document's setup.
    void StorePageSections(UINT mask, int row, BOOL rebuild) override;
    void ShowPageSections(UINT mask, int row, BOOL rebuild) override;
    // The page's sections of mask from the controls into setup, and from setup into the
    // controls.
    virtual void StoreSectionsInto(UINT mask, CPreviewDetail& setup) = 0;
    virtual void ShowSectionsOf(UINT mask, const CPreviewDetail& setup) = 0;

protected:
    // A key-down message is left unprocessed, so that the setup view handles the keyboard for
    // the whole form (F10 as the page base takes it).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The view's StoreSections of sections.
    void Store(UINT sections);
    // A box clicked: rule brings the enabling up to date, then sections are stored.
    void RuleThenStore(const std::function<void()>& rule, UINT sections);
    // Number edit id changed: unless the edit guard is set, its text is read by the one rule
    // of typed numbers (an empty box holds 0) and a number from minimum to maximum is stored
    // with sections. Any other text is refused with a message naming the range, once the box
    // has done with the key that typed it, and the box shows the stored number again.
    void CheckThenStore(int id, int minimum, int maximum, UINT sections);
    // The view's edit guard is set (or there is no view): edit changes store nothing.
    bool IsGuarded() const;
    // With the guard set: reset changes the current setup, the view shows sections, then
    // applyRules brings the enabling up to date; nothing without a current document.
    void ShowDefaults(UINT sections, const std::function<void(CPreviewDetail&)>& reset,
                      const std::function<void()>& applyRules);
    // The refusal of a number that CheckThenStore put off.
    LRESULT OnRefuseTypedNumber(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The number edit whose text waits to be refused; id 0 for none.
    struct TypedNumber {
        int id = 0;
        int minimum = 0;
        int maximum = 0;
        UINT sections = 0;
    };
    TypedNumber m_refused;
};
