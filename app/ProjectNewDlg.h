// ProjectNewDlg.h - CProjectNewDlg, the question shown when a folder without "workset.ini"
// becomes the project (dialog 501): make the prescribed material folders or do nothing,
// and whether to ask again next time.
#pragma once

#include "app/ShellFloor.h"

#include "platform/Dialog.h"

#include <functional>

class CProjectNewDlg : public CDialog
{
    DECLARE_DYNAMIC(CProjectNewDlg)
public:
    // The two answers of the material-folder choice.
    enum Choice { choiceCreateFolders = 0, choiceDoNothing = 1 };

    // A question owned by pParent (the main window when nullptr), starting with the choice
    // to create the folders and the don't-ask switch off.
    explicit CProjectNewDlg(CWnd* pParent = nullptr);

    // Shows m_nChoice and m_bNoAsk. "Options..." is enabled when m_runOptions is set.
    // TRUE: the system puts the focus.
    BOOL OnInitDialog() override;

    int m_nChoice = choiceCreateFolders;  // radio 2288 (0) or 2289 (1); read back on OK
    int m_bNoAsk = FALSE;                 // check box 2312 "Don't ask next time"
    // Runs the options sheet; true when it ended with OK, and then gives the sheet's
    // material-folder choice and don't-ask switch, which the question takes over.
    std::function<bool(int& choice, int& noAsk)> m_runOptions;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOptionsButton();

    DECLARE_MESSAGE_MAP()
};
