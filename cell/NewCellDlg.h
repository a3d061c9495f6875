// CZertaNewCellDlg: the modal dialog that asks for a new cell document's mapping (1D or
// 2D), boundary size, object compression range and linked character file. The caller
// presets the fields, runs DoModal and reads them back after OK.
#pragma once

#include "framework/FileLinkCtrl.h"
#include "platform/Dialog.h"

#include <functional>

class CZertaNewCellDlg : public CDialog
{
    DECLARE_DYNAMIC(CZertaNewCellDlg)
public:
    // The dialog over the new-cell template, owned by pParent (the main window when
    // nullptr): 2D mode, 32K, "Cell units" and no link.
    explicit CZertaNewCellDlg(CWnd* pParent = nullptr);

    BOOL m_oneDimensional = FALSE;  // TRUE: 1D mapping; FALSE: 2D mapping
    int m_boundary = 0;             // 0 32K, 1 64K, 2 128K, 3 256K (used in 1D mode)
    int m_compressRange = 0;        // 0 cell units, 1 file units (used in 1D mode)
    CString m_characterPath;        // the linked character file; empty for none
    // Whether a path names an open character document of a free (non-standard) size; OK
    // asks it about the chosen link. Unset: no link counts as free-sized.
    std::function<bool(const CString& path)> m_isFreeSizedCharacter;

    // Fills the range list and the link list, shows the fields and the enabling.
    BOOL OnInitDialog() override;
    // Reads the fields and commits the link; a free-sized character linked in 2D mode asks
    // whether to use 1D mode (No keeps the dialog open, Yes takes 1D and 32K); ends with OK.
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A mapping radio was chosen: the mapping is read again and the enabling follows.
    void OnMappingChosen();
    // Reset: 1D mode, 32K, file units and a blank link.
    void OnReset();
    // Enables the boundary radios and the range list in 1D mode only.
    void UpdateEnabling();

    CFileLinkCtrl m_link;
    DECLARE_MESSAGE_MAP()
};
