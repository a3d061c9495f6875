// ZertaNewFileDialog.cpp - the choice of document type for File > New.
#include "app/ZertaNewFileDialog.h"

#include "platform/DataExchange.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "res/resource.h"

// Offers the document types as icons and remembers which one was picked. The table kEntries ties
// everything together: its row number is also the list item, the image and the value of
// m_nSelected. OnInitDialog fills the list from it, OnOK stores the chosen row, and after the
// dialog closes GetSelectedTemplate turns that row into a registered template through its resource
// id.
IMPLEMENT_DYNAMIC(CZertaNewFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CZertaNewFileDialog, CDialog)
    ON_NOTIFY(NM_DBLCLK, IDC_NEW_FILE_TYPES, &CZertaNewFileDialog::OnListDoubleClick)
END_MESSAGE_MAP()

namespace {

struct NewFileEntry {
    UINT templateId;
    const char* englishName;
};

// The order in which the types are offered.
const NewFileEntry kEntries[CZertaNewFileDialog::entryCount] = {
    {129, "Color Palette"}, {131, "Screen"}, {130, "Character"},  {181, "Preview"},
    {151, "Cell"},          {292, "Scene"},  {295, "Multi Cell"},
};

CDocTemplate* FindAppTemplate(UINT id)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_pDocManager == nullptr)
        return nullptr;
    POSITION pos = app->m_pDocManager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        // GetNextDocTemplate moves pos on and sets it to null after the last template, which ends
        // the loop.
        CDocTemplate* docTemplate = app->m_pDocManager->GetNextDocTemplate(pos);
        if (docTemplate->GetResourceID() == id)
            return docTemplate;
    }
    return nullptr;
}

// Field n (from 0) of a "\n"-separated document string; empty when missing.
CString DocStringField(const CString& text, int n)
{
    // Skips n line breaks, then takes the text up to the next one or to the end. For "A\nScene\nB"
    // and n = 1, start becomes 2, the next break is at 7, and "Scene" is returned.
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int next = text.Find('\n', start);
        if (next < 0)
            return CString();
        start = next + 1;
    }
    const int end = text.Find('\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// The program's own text (not a string of the string table) in the chosen language, in
// the program's code page.
CString NotSelectedText()
{
    if (PRIMARYLANGID(GetResourceLanguage()) != LANG_JAPANESE)
        return "Not Selected.";
    const wchar_t* japanese = L"\u9078\u629e\u3055\u308c\u3066\u3044\u307e\u305b\u3093\u3002";
    char text[64] = {};
    // A result of 0 means the conversion failed, and the English text stands in.
    if (WideCharToMultiByte(CP_ACP, 0, japanese, -1, text, sizeof(text), nullptr, nullptr) == 0)
        return "Not Selected.";
    return text;
}

}  // namespace

CZertaNewFileDialog::CZertaNewFileDialog(CWnd* pParent) : CDialog(IDD_NEW_FILE, pParent) {}

UINT CZertaNewFileDialog::GetTemplateIdAt(int index)
{
    // 0 marks an index out of range; the callers test for it before going on.
    return index >= 0 && index < entryCount ? kEntries[index].templateId : 0;
}

CString CZertaNewFileDialog::GetEntryLabel(int index)
{
    const UINT id = GetTemplateIdAt(index);
    if (id == 0)
        return CString();
    CString label;
    // Tries the registered template, then the string resource of the same id, then the English
    // name; each step runs only while the label is empty.
    if (CDocTemplate* docTemplate = FindAppTemplate(id))
        docTemplate->GetDocString(label, CDocTemplate::fileNewName);
    if (label.IsEmpty()) {
        CString docString;
        if (LoadResourceString(id, docString))
            label = DocStringField(docString, CDocTemplate::fileNewName);
    }
    // The index is in range here, because a bad one gave id 0 and returned above.
    if (label.IsEmpty())
        label = kEntries[index].englishName;
    return label;
}

CDocTemplate* CZertaNewFileDialog::GetSelectedTemplate() const
{
    // Before a choice is made m_nSelected is -1, which gives id 0 and so nullptr.
    const UINT id = GetTemplateIdAt(m_nSelected);
    return id != 0 ? FindAppTemplate(id) : nullptr;
}

void CZertaNewFileDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_FILE_TYPES, m_list);
}

BOOL CZertaNewFileDialog::OnInitDialog()
{
    // The base call comes first: it runs the data exchange that attaches m_list to its control,
    // which the lines below fill.
    CDialog::OnInitDialog();
    // Room for six images at first, growing by one, so the seventh icon still fits.
    m_images.Create(32, 32, ILC_COLOR24 | ILC_MASK, 6, 1);
    for (int i = 0; i < entryCount; ++i) {
        HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kEntries[i].templateId));
        if (icon == nullptr)
            icon = ::LoadIconA(nullptr, IDI_APPLICATION);  // keeps image i at item i
        m_images.Add(icon);
    }
    // The images are set before the items, whose last argument refers to them by index.
    m_list.SetImageList(&m_images, LVSIL_NORMAL);
    for (int i = 0; i < entryCount; ++i)
        m_list.InsertItem(i, GetEntryLabel(i), i);
    return TRUE;
}

void CZertaNewFileDialog::OnOK()
{
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0) {
        AfxMessageBox(NotSelectedText(), MB_OK);
        // Returning without EndDialog keeps the dialog open for another try.
        return;
    }
    // Stored before the dialog ends, because the list control is gone when the caller asks for the
    // template.
    m_nSelected = selected;
    EndDialog(IDOK);
}

void CZertaNewFileDialog::OnListDoubleClick(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    // A double click on empty space selects nothing and is ignored here, so the message of OnOK
    // does not appear.
    if (m_list.GetNextItem(-1, LVNI_SELECTED) >= 0)
        OnOK();
    *pResult = 0;
}
