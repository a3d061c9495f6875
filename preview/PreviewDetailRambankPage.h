// CPreviewDetailRambankPage: the VRAM bank page of the preview setup view. A grid shows, for
// each of the seven banks A-G, which use (BG, OBJ, BG or OBJ extended palette) the automatic
// assignment gave it, the viewer's own setting of the bank and the bytes placed in it; a
// Details button per bank chooses the bank whose use the report below lists; two radio
// buttons choose whether the assignment favours the BG or the OBJ layer. The grid radios only
// show: they stay disabled.
#pragma once

#include "platform/Gdi.h"
#include "preview/PreviewColorControls.h"
#include "preview/PreviewDetailPage.h"

class CPreviewDetail;

class CPreviewDetailRambankPage : public CPreviewDetailPage
{
    DECLARE_DYNAMIC(CPreviewDetailRambankPage)
public:
    enum { BankCount = 7, UseColumnCount = 4 };

    explicit CPreviewDetailRambankPage(CWnd* pView);

    // The radio and cell ids of bank (0-6) in use column (0 BG, 1 OBJ, 2 BG extended
    // palette, 3 OBJ extended palette); 0 when the bank has no such use.
    static int GetRadioId(int bank, int column);
    static int GetCellId(int bank, int column);

    // The current document's banks assigned again (after a silent connect to the viewer),
    // then the grid coloured and the report rebuilt. 1 when every shown layer got banks.
    int AssignVramBanks();
    // Bank (0-6) alone marked for the details, and the report rebuilt.
    void ShowBankDetails(int bank);
    // The report of the current document into the report box.
    void UpdateVramReport();
    // The grid cells and radios in the in-use or idle colour by the banks' uses.
    void ColourBankGrid();
    // The viewer cells in the viewer's 2D or 3D colour while its stream is open, else idle.
    void ColourViewerSettingCells();
    // The viewer cell of bank shows string textId ("2D", "3D" or "-").
    void SetViewerCellText(int bank, UINT textId);

    // CPreviewDetailPage hooks: section 0x20 (VRAM optimisation) stores and shows, 0x40 (bank
    // rows) only shows.
    void StorePageSections(UINT mask, int row, BOOL rebuild) override;
    void ShowPageSections(UINT mask, int row, BOOL rebuild) override;
    void ResetControls() override;
    void EnableControls(BOOL enable) override;
    void RefreshDerivedViews() override;
    void OnDocumentShown() override;
    void ShowViewerBankUsage() override;

    // A key-down goes to the setup view, which handles the keyboard for the whole form.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CFont m_reportFont;
    CStatic m_rowHeads[BankCount];
    CColorRadio m_radios[UseColumnCount][BankCount];
    CColorStatic m_cells[UseColumnCount][BankCount];
    CColorStatic m_viewerCells[BankCount];
    CStatic m_sizeTexts[BankCount];
    CButton m_detailsButtons[BankCount];
    CEdit m_report;
    CButton m_optimisationGroup;
    CButton m_bgPriority;
    CButton m_objPriority;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnDetails(UINT id);
    void OnPriority();
    DECLARE_MESSAGE_MAP()

private:
    CPreviewDetail* GetDetail() const;
};
