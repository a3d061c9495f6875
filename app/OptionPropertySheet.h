// OptionPropertySheet.h - COptionPropertySheet, the "Option" sheet: its nine pages in their
// order, and the copy of the stored options into the pages before it runs and back after
// OK. The pages themselves never see the options.
#pragma once

#include "app/ShellFloor.h"

#include "app/GridPage.h"
#include "app/OptionPages.h"
#include "platform/PropertySheet.h"

class CSettings;

class COptionPropertySheet : public CPropertySheet
{
public:
    // The page indices, in sheet order.
    enum PageIndex {
        PageProject = 0,
        PageCell,
        PageAnimation,
        PageWindow,
        PageGrid,
        PageRightClick,
        PageShortcuts,
        PageUndo,
        PageSave,
        PageCount
    };

    // The sheet with caption nIDCaption owned by pParentWnd, opening on iSelectPage (an
    // index outside the pages opens the first one); the pages are added in order.
    COptionPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // Fills every page from the stored options (fields without a control on any page are
    // not touched; the hidden grid sizes and the material-grid switch are preset).
    void LoadFrom(const CSettings& settings);
    // Copies every page's fields back into settings; options without a page field keep
    // their values.
    void StoreTo(CSettings& settings) const;

    CMessagePage m_projectPage;
    CObjPage m_cellPage;
    CAnimationPage m_animationPage;
    CDefaultWindowPage m_windowPage;
    CGridPage m_gridPage;
    CRButtonPage m_rightClickPage;
    CShortcutPage m_shortcutPage;
    CUndoPage m_undoPage;
    CBackupPage m_savePage;
};
