// CFileLinkCtrl: the file-link picker of the new-file dialogs. It drives a combo box of
// the open documents of one kind (a blank first entry means "no link") and a browse button
// of the owning dialog, and keeps the chosen file's full path, which the dialog reads as
// the link. The open documents, the display form of a path and the project folder come
// from the application through the IFileLinkSource the program installs.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/Controls.h"
#include "platform/String.h"

#include <memory>
#include <vector>

// What the picker asks of the application.
class IFileLinkSource
{
public:
    virtual ~IFileLinkSource() = default;
    // Full paths of the open documents of a link kind (1 palette, 2 and 3 character, 4
    // cell), in the order of their template.
    virtual std::vector<CString> GetOpenDocumentPaths(int kind) = 0;
    // How a path is shown to the user (relative to the project when inside it).
    virtual CString GetDisplayName(LPCTSTR path) = 0;
    // The project folder, empty when none is open.
    virtual CString GetProjectFolder() = 0;
};

class CFileLinkCtrl : public CCmdTarget
{
    DECLARE_DYNAMIC(CFileLinkCtrl)
public:
    // The link kinds.
    enum { kindPalette = 1, kindCharacter = 2, kindCharacter2 = 3, kindCell = 4 };

    CFileLinkCtrl();
    ~CFileLinkCtrl() override;
    CFileLinkCtrl(const CFileLinkCtrl&) = delete;
    CFileLinkCtrl& operator=(const CFileLinkCtrl&) = delete;

    // Installs the application's source (nullptr: none; the list then stays blank and
    // browsing starts in the current folder); returns the previous one.
    static IFileLinkSource* SetSource(IFileLinkSource* source);
    static IFileLinkSource* GetSource();

    // Takes over the combo box comboId and the button buttonId (-1: none) of owner, keeps
    // userValue and kind, and fills the list with currentPath selected. Returns whether the
    // button (when there is one, else the combo box) could be subclassed.
    BOOL Init(CWnd* owner, int userValue, int comboId, int buttonId, int kind, LPCTSTR currentPath);
    // Refills the combo box: a blank entry, then the open documents of the kind; the entry
    // of path (compared exactly) is selected, else the blank one; the current path follows.
    void FillList(LPCTSTR path);
    // The combo box selection changed: the blank entry clears the path, any other entry
    // takes its document's path.
    void OnSelChange();
    // Lets the user pick an existing file of the kind in the project folder; on OK it is
    // added to the list, selected and becomes the current path.
    void OnBrowse();

    // The chosen file's full path; empty for no link.
    const CString& GetPath() const { return m_strPath; }
    // The value given to Init.
    int GetUserValue() const { return m_nUserValue; }
    int GetKind() const { return m_nKind; }
    // The full paths behind the entries after the blank one.
    const std::vector<CString>& GetPaths() const { return m_paths; }
    // The combo box wrapper (nullptr before Init).
    CComboBox* GetComboBox() const;

private:
    class CLinkCombo;
    class CLinkButton;
    // The browse filter of the kind.
    CString FilterOfKind() const;
    CString DisplayName(LPCTSTR path) const;

    CWnd* m_pOwner = nullptr;
    std::unique_ptr<CLinkCombo> m_pCombo;
    std::unique_ptr<CLinkButton> m_pButton;
    int m_nComboId = -1;
    int m_nButtonId = -1;
    CString m_strPath;
    int m_nKind = 0;
    std::vector<CString> m_paths;
    int m_nUserValue = 0;
};
