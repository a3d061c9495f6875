// CPreviewDetailBasisPage: the Basis page of the preview setup view (dialog 369): the BG group
// (normal palette, automatic settings, BG0 priority in common mode, the BG list) and the OBJ
// group (multi-cell, cell, character and colour palette files, the animation list). Like
// every page it keeps no setup values: it moves them between its controls and the current
// document's model through the view's StoreSections / ShowSections (its own sections are
// 0x0001 to 0x0010), and each control event stores the changed sections, lets the model
// recompute and shows what may have changed. Two small tool bars stand over the hidden rows
// of list buttons and send the same commands; F11 and F12 read the viewer's values.
#pragma once

#include "framework/TreeListCtrl.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/ImageList.h"
#include "platform/ToolBar.h"
#include "preview/AbbreviableComboBox.h"
#include "preview/PreviewDetailPage.h"

#include <vector>

class CPreviewDetail;
class CDocTemplate;

class CPreviewDetailBasisPage : public CPreviewDetailPage
{
    DECLARE_DYNAMIC(CPreviewDetailBasisPage)
public:
    // The choice lists FillChoiceList fills.
    enum ChoiceKind {
        ChoiceBg0Priority = 2,
        ChoiceScreenFiles = 3,
        ChoiceCharacterFiles = 4,
        ChoiceExtPaletteFiles = 5,
        ChoiceAnimationLabels = 10
    };

    explicit CPreviewDetailBasisPage(CWnd* pView);
    ~CPreviewDetailBasisPage() override;

    // --- Hooks of the view ---
    void StorePageSections(UINT mask, int row, BOOL rebuild) override;
    void ShowPageSections(UINT mask, int row, BOOL rebuild) override;
    void SetUpControls() override;
    void ResetControls() override;
    void EnableControls(BOOL enable) override;
    BOOL CommitEdits() override;
    void EnableViewerButtons(BOOL bg, BOOL obj, BOOL enable) override;
    void RefreshDerivedViews() override;
    void OnDocumentShown() override;
    void ApplyDocumentRules() override;
    void RefreshFileCombos(UINT kinds) override;

    // --- Enabling ---
    // The BG group follows "Show BG"; the viewer button of the BG group is disabled.
    void UpdateBgControls();
    // The OBJ group follows "Show Cell and Multicell", the character combo only while the
    // cell file is not open in 1D mapping; the viewer button of the OBJ group is disabled.
    void UpdateObjControls();
    void DisableBgViewerButton();
    void DisableObjViewerButton();

    // --- Texts and choices ---
    // The BG information box; with markSelected the layers of the selected rows are the ones
    // whose details it lists.
    void UpdateBgInformation(BOOL markSelected);
    // The OBJ summary box.
    void UpdateObjSummary();
    // The choices of combo 2282 or of the list cell (row, column) of the kind.
    void FillChoiceList(int kind, int row);
    // Refills file combo id with the open documents of the template (" " first; no
    // extended palettes in the normal palette combo) and keeps its current path, or takes
    // the entry just chosen; FALSE when id is not a combo of the page.
    BOOL FillFileCombo(CDocTemplate* pTemplate, int id);
    // TRUE when the path chosen in the cell (multi-cell) combo differs from the model's.
    BOOL IsCellFileChanged();
    BOOL IsMultiCellFileChanged();
    // The 1D character rule of the OBJ layer's cell file (character combo and note 2289).
    void ApplyObjCharacterRule();

    // --- Row operations of the two lists on their selection ---
    void MoveSelectedRows(CTreeListCtrl& list, bool up);
    void DeleteSelectedRows(CTreeListCtrl& list);
    void ClearSelectedRows(CTreeListCtrl& list);

    // The controls a test or the view reaches.
    CTreeListCtrl& GetBgList() { return m_bgList; }
    CTreeListCtrl& GetAnimationList() { return m_animationList; }
    CToolBarCtrl& GetBgToolBar() { return m_bgToolBar; }
    CToolBarCtrl& GetAnimationToolBar() { return m_animationToolBar; }
    CAbbreviableComboBox& GetFileCombo(int id);

    // F11 and F12 through accelerator table 128, consumed when they matched; other keys go
    // on to the view and the frames.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The BG group's events.
    void OnShowBg();
    void OnNormalPalette();
    void OnAutoPriority();
    void OnBgAutoRelated();
    void OnBg0Priority();
    void OnBgViewerValue();
    void OnBgUp();
    void OnBgDown();
    void OnBgShowAll();
    void OnBgHideAll();
    void OnBgAdd();
    void OnBgDelete();
    void OnBgClear();
    void OnDetails();
    // The OBJ group's events.
    void OnShowObj();
    void OnMultiCellFile();
    void OnCellFile();
    void OnCharacterFile();
    void OnPaletteFile();
    void OnObjAutoRelated();
    void OnObjViewerValue();
    // Any file combo about to drop down: the open documents listed again.
    void OnFileComboDropDown();
    void OnAnimationUp();
    void OnAnimationDown();
    void OnAnimationShowAll();
    void OnAnimationHideAll();
    void OnAnimationAdd();
    void OnAnimationDelete();
    void OnAnimationClear();
    // The owner notices of the two lists (WM_USER + 4, + 1, + 3).
    LRESULT OnListBeginEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnListEndEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnListScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The list that is sending a notice now, nullptr when neither is.
    CTreeListCtrl* GetSendingList();
    // The model of the current document, nullptr without one.
    CPreviewDetail* GetDetail() const;
    // The steps shared by the events.
    void StoreAndShow(UINT storeMask, UINT showMask, int row = -1, BOOL rebuild = FALSE);
    void RefreshViews();
    void AfterBgRowsChanged(BOOL rebuild);
    void AfterAnimationRowsChanged(BOOL rebuild);
    // FALSE when the value was refused (its message shown, the cell given the setup's value).
    bool ApplyBgCellEdit(int row, int column);
    void ApplyAnimationCellEdit(int row, int column);
    void OnObjFileChosen(int id, BOOL changed);
    void OnObjLinkFileChosen(int id);
    void MoveBgRows(bool up);
    void ReadViewerValues(BOOL bg);
    void CopyViewerValues(BOOL bg);
    // Transfer halves of the sections (PreviewTransferBasis.cpp).
    void StoreDetailFlag();
    void StoreBgOptions();
    void StoreBgRow(CPreviewDetail& detail, int row, BOOL rebuild);
    void StoreObjFiles();
    void StoreAnimationRow(CPreviewDetail& detail, int row, BOOL rebuild);
    void ShowDetailFlag();
    void ShowBgOptions();
    void ShowBgRow(CPreviewDetail& detail, int row);
    void ShowObjFiles();
    void ShowAnimationRow(CPreviewDetail& detail, int row);
    void ShowAnimationLabel(int row, const CString& labelName, int labelId, BOOL multiCell);
    // Tool bars.
    BOOL CreateToolBar(CToolBarCtrl& bar, UINT overId, UINT barId, const UINT commands[7]);
    void EnableToolBarButton(CToolBarCtrl& bar, UINT command, BOOL enable);
    BOOL IsChecked(int id);

public:
    // One member per control of the dialog.
    CButton m_showBg;
    CStatic m_normalPaletteLabel;
    CAbbreviableComboBox m_normalPalette;
    CButton m_autoPriority;
    CButton m_bgAutoRelated;
    CStatic m_bg0PriorityLabel;
    CComboBox m_bg0Priority;
    CButton m_bgViewerButton;
    CStatic m_bgListLabel;
    CTreeListCtrl m_bgList;
    CButton m_bgUp, m_bgDown, m_bgShowAll, m_bgHideAll, m_bgAdd, m_bgDelete, m_bgClear;
    CButton m_details;
    CEdit m_bgInformation;
    CButton m_showObj;
    CStatic m_multiCellLabel;
    CAbbreviableComboBox m_multiCell;
    CStatic m_cellLabel;
    CAbbreviableComboBox m_cell;
    CStatic m_characterLabel;
    CAbbreviableComboBox m_character;
    CStatic m_oneDimensionNote;
    CStatic m_paletteLabel;
    CAbbreviableComboBox m_palette;
    CButton m_objAutoRelated;
    CButton m_objViewerButton;
    CStatic m_animationListLabel;
    CTreeListCtrl m_animationList;
    CButton m_animUp, m_animDown, m_animShowAll, m_animHideAll, m_animAdd, m_animDelete, m_animClear;
    CEdit m_objSummary;
    CToolBarCtrl m_bgToolBar;
    CToolBarCtrl m_animationToolBar;
    CImageList m_toolImages;
    CFont m_informationFont;
    HACCEL m_accelerators = nullptr;
};
