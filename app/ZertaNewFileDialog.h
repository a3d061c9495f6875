// ZertaNewFileDialog.h - CZertaNewFileDialog, the choice of document type for File > New
// (dialog 294): the seven kinds of document as large icons, in a fixed order.
#pragma once

#include "app/ShellFloor.h"

#include "platform/CommonControls.h"
#include "platform/Dialog.h"
#include "platform/ImageList.h"

class CDocTemplate;

class CZertaNewFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CZertaNewFileDialog)
public:
    // The number of entries of the list.
    enum { entryCount = 7 };

    explicit CZertaNewFileDialog(CWnd* pParent = nullptr);

    // Fills the list: the icon of each template (a stock icon when the program has none
    // for it) and the template's name for the new-file list, in the table's order.
    BOOL OnInitDialog() override;
    // Takes the first selected entry and ends the dialog; with none selected, says "Not
    // Selected." and stays open.
    void OnOK() override;

    // The application's template of the chosen entry; nullptr when the index is outside
    // 0 to 6 or no template of that id is registered.
    CDocTemplate* GetSelectedTemplate() const;
    // The template resource id of entry index (129, 131, 130, 181, 151, 292, 295); 0
    // outside 0 to 6.
    static UINT GetTemplateIdAt(int index);
    // The label of entry index: the template's name for the new-file list, else the
    // program's document string of that id, else the English name. Empty outside 0 to 6.
    static CString GetEntryLabel(int index);

    int m_nSelected = -1;  // the chosen entry, -1 = none
    CListCtrl m_list;      // the list of types
    CImageList m_images;   // 32 x 32 icons of the types

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
