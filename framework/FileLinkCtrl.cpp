/*
 * Lets a dialog pick the path of a linked document with a combo box and a browse button that the
 * dialog already has. Init subclasses both controls, and their reflected notifications come back
 * to OnSelChange and OnBrowse, which update m_strPath. m_paths and the combo rows have to stay in
 * step: row 0 is the blank entry for no link, and row i + 1 shows m_paths[i]. The source of open
 * documents, display names and project folder is one pointer shared by all pickers.
 */
#include "framework/FileLinkCtrl.h"

#include "framework/AppHelpers.h"
#include "platform/CommonDialogs.h"
#include "res/DocManagerIds.h"
#include "res/WindowsIds.h"

IMPLEMENT_DYNAMIC(CFileLinkCtrl, CCmdTarget)

namespace {

// Not owned, and may be null: the list is then empty, names are shown as full paths and browsing
// starts without a folder.
IFileLinkSource* g_fileLinkSource = nullptr;

}  // namespace

// The combo box and the button tell the picker about their own notifications and let the
// dialog see them too.
class CFileLinkCtrl::CLinkCombo : public CComboBox
{
public:
    explicit CLinkCombo(CFileLinkCtrl* link) : m_link(link) {}
    BOOL OnSelChangeHere()
    {
        m_link->OnSelChange();
        // For a reflected _EX handler FALSE means not finished, so the notification goes on to the
        // dialog.
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()

private:
    CFileLinkCtrl* m_link;
};

BEGIN_MESSAGE_MAP(CFileLinkCtrl::CLinkCombo, CComboBox)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &CFileLinkCtrl::CLinkCombo::OnSelChangeHere)
END_MESSAGE_MAP()

class CFileLinkCtrl::CLinkButton : public CButton
{
public:
    explicit CLinkButton(CFileLinkCtrl* link) : m_link(link) {}
    BOOL OnClickedHere()
    {
        // The file dialog runs to its end inside this call, so the parent dialog sees the click
        // only after m_strPath has its new value.
        m_link->OnBrowse();
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()

private:
    CFileLinkCtrl* m_link;
};

BEGIN_MESSAGE_MAP(CFileLinkCtrl::CLinkButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CFileLinkCtrl::CLinkButton::OnClickedHere)
END_MESSAGE_MAP()

CFileLinkCtrl::CFileLinkCtrl() = default;

CFileLinkCtrl::~CFileLinkCtrl()
{
    // The dialog's controls outlive no one: give them back their own procedures.
    if (m_pCombo && m_pCombo->m_hWnd != nullptr)
        m_pCombo->UnsubclassWindow();
    if (m_pButton && m_pButton->m_hWnd != nullptr)
        m_pButton->UnsubclassWindow();
}

IFileLinkSource* CFileLinkCtrl::SetSource(IFileLinkSource* source)
{
    IFileLinkSource* previous = g_fileLinkSource;
    g_fileLinkSource = source;
    return previous;
}

IFileLinkSource* CFileLinkCtrl::GetSource() { return g_fileLinkSource; }

// An id of -1 stands for a control the dialog does not have. With a button id the result tells
// whether the button is attached, otherwise whether the combo box is. A repeated call keeps
// controls that are already attached and only refills the list.
BOOL CFileLinkCtrl::Init(CWnd* owner, int userValue, int comboId, int buttonId, int kind, LPCTSTR currentPath)
{
    m_pOwner = owner;
    m_nUserValue = userValue;
    m_nComboId = comboId;
    m_nButtonId = buttonId;
    if (!m_pCombo)
        m_pCombo = std::make_unique<CLinkCombo>(this);
    if (!m_pButton)
        m_pButton = std::make_unique<CLinkButton>(this);
    BOOL comboDone = FALSE, buttonDone = FALSE;
    if (owner != nullptr && comboId != -1)
        comboDone = m_pCombo->m_hWnd != nullptr || m_pCombo->SubclassDlgItem((UINT)comboId, owner);
    if (owner != nullptr && buttonId != -1)
        buttonDone = m_pButton->m_hWnd != nullptr || m_pButton->SubclassDlgItem((UINT)buttonId, owner);
    // FillList asks the source for documents of m_nKind, so the kind is set first.
    m_nKind = kind;
    FillList(currentPath);
    return buttonId != -1 ? buttonDone : comboDone;
}

CString CFileLinkCtrl::DisplayName(LPCTSTR path) const
{
    return g_fileLinkSource != nullptr ? g_fileLinkSource->GetDisplayName(path) : CString(path);
}

void CFileLinkCtrl::FillList(LPCTSTR path)
{
    m_paths.clear();
    if (g_fileLinkSource != nullptr)
        m_paths = g_fileLinkSource->GetOpenDocumentPaths(m_nKind);
    const CString wanted = path != nullptr ? path : "";
    // 0 means both "not found" and the blank row. A match at index 2 gives row 3, and the first
    // match wins. A path that is not among the open documents selects the blank row and empties
    // m_strPath.
    int selected = 0;
    for (size_t i = 0; i < m_paths.size(); ++i)
        if (selected == 0 && m_paths[i] == wanted)
            selected = (int)i + 1;
    m_strPath = selected > 0 ? m_paths[selected - 1] : CString();

    // Without a combo box the path is already set, so a picker with only a button works too.
    if (!m_pCombo || m_pCombo->m_hWnd == nullptr)
        return;
    m_pCombo->ResetContent();
    // InsertString with -1 appends without sorting, even in a sorted combo box; AddString could
    // break the match between rows and m_paths.
    m_pCombo->InsertString(-1, " ");
    for (const CString& entry : m_paths)
        m_pCombo->InsertString(-1, DisplayName(entry));
    m_pCombo->SetCurSel(selected);
    FitComboDropWidth(m_pCombo.get());
}

void CFileLinkCtrl::OnSelChange()
{
    if (!m_pCombo || m_pCombo->m_hWnd == nullptr)
        return;
    const int selected = m_pCombo->GetCurSel();
    // The blank row (0) and no selection (-1) both fall outside the range and clear the path.
    if (selected >= 1 && selected <= (int)m_paths.size())
        m_strPath = m_paths[selected - 1];
    else
        m_strPath.Empty();
}

CString CFileLinkCtrl::FilterOfKind() const
{
    UINT id;
    switch (m_nKind) {
    case kindPalette: id = IDS_LINK_FILTER_PALETTE; break;
    case kindCell: id = IDS_LINK_FILTER_CELL; break;
    case kindCharacter:
    case kindCharacter2: id = IDS_LINK_FILTER_CHARACTER; break;
    default: id = IDS_OPEN_FILTER; break;
    }
    CString filter;
    filter.LoadString(id);
    return filter;
}

void CFileLinkCtrl::OnBrowse()
{
    const CString filter = FilterOfKind();
    const CString folder = g_fileLinkSource != nullptr ? g_fileLinkSource->GetProjectFolder() : CString();
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, m_pOwner);
    // lpstrInitialDir only points at the text of folder, which therefore has to live until DoModal
    // returns.
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();
    // Appended at the end like the new combo row: with two paths listed the file becomes
    // m_paths[2] and row 3. It stays listed until FillList rebuilds the list.
    m_paths.push_back(chosen);
    m_strPath = chosen;
    if (m_pCombo && m_pCombo->m_hWnd != nullptr) {
        const int index = m_pCombo->InsertString(-1, DisplayName(chosen));
        // SetCurSel sends no CBN_SELCHANGE, so OnSelChange does not run and m_strPath had to be
        // set directly.
        m_pCombo->SetCurSel(index);
    }
}

// Null until Init has run for the first time; the picker keeps ownership.
CComboBox* CFileLinkCtrl::GetComboBox() const { return m_pCombo.get(); }
