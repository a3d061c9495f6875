// OptionPages.h - the pages of the Option sheet except the Grid page (GridPage.h). Each page
// holds plain fields that the sheet fills before it runs and reads after OK; the page
// exchanges them with its controls, checks their ranges when the user leaves the page or
// presses OK (a bad value is reported and keeps the page open on the control) and keeps the
// enabled states of the controls that depend on others. Fields without a visible control
// pass through unchanged.
#pragma once

#include "app/ShellFloor.h"

#include "platform/PropertySheet.h"

// "Project": material folders of a new project and the questions about them.
class CMessagePage : public CPropertyPage
{
public:
    CMessagePage();

    int m_noMaterialFolders = 1;     // 0 = make the material folders, 1 = do nothing
    int m_noAskMaterialFolders = 0;  // do not ask before making them
    int m_noSceneSaveConfirm = 0;    // hidden: no confirmation when saving a scene

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // The "do not ask" check is read at once when clicked.
    void OnNoAskClicked();
    DECLARE_MESSAGE_MAP()
};

// "Cell": what a dropped character becomes, pasting and the cell list.
class CObjPage : public CPropertyPage
{
public:
    CObjPage();

    enum { ObjSizeSmallest = 0, ObjSizeAuto = 1, ObjSizeFixed = 2 };
    int m_objSize = ObjSizeAuto;  // radio: smallest units, automatic or fixed size
    int m_fixedSizeIndex = 0;     // entry of the fixed size list, 0 to 11
    int m_drag = 0;               // radio: 0 = Selection, 1 = Drag
    int m_thumbnailSize = 32;     // cell list thumbnail size, 16 to 128
    int m_pasteInFront = 1;
    int m_pasteSameLocation = 0;
    int m_hexBmpNumbers = 0;
    int m_color0Background = 0;  // disabled in the template: passes through
    int m_oneDimensional = 0;    // hidden: passes through
    int m_zoomFixed = 0;         // hidden radio: 0 = automatic, 1 = fixed
    int m_zoomValue = 2;         // hidden: the fixed zoom, passes through

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // The size list only with a fixed size; the zoom value only with a fixed zoom.
    void UpdateEnabledStates();
    void OnObjSizeClicked();
    void OnDragClicked();
    void OnZoomClicked();
    DECLARE_MESSAGE_MAP()
};

// "Animation": three switches of the cell animation windows.
class CAnimationPage : public CPropertyPage
{
public:
    CAnimationPage();

    int m_playInactive = 1;
    int m_keepFrame0Animation = 0;
    int m_allowMissingCells = 0;  // disabled in the template: passes through

    void DoDataExchange(CDataExchange* pDX) override;
};

// "Window": activation by drag and drop and resizing when zooming.
class CDefaultWindowPage : public CPropertyPage
{
public:
    CDefaultWindowPage();

    int m_activateOnDrop = 1;
    int m_resizeWhenZooming = 0;

    void DoDataExchange(CDataExchange* pDX) override;
};

// "Right Click": what the right mouse button does.
class CRButtonPage : public CPropertyPage
{
public:
    CRButtonPage();

    int m_eyedropper = 1;
    int m_switchSelectUnit = 0;
    int m_zoomOut = 0;

    void DoDataExchange(CDataExchange* pDX) override;
};

// "Shortcuts": the zoom key scheme.
class CShortcutPage : public CPropertyPage
{
public:
    CShortcutPage();

    int m_zoomKeys = 1;         // 1 = scale with Z and X, 0 = Z enters Zoom mode
    int m_paletteDblClick = 1;  // hidden: passes through

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // A click on either radio stores its value at once.
    void OnZoomKeysClicked();
    DECLARE_MESSAGE_MAP()
};

// "Undo": the maximum number of undo actions.
class CUndoPage : public CPropertyPage
{
public:
    enum { UndoMin = 1, UndoMax = 500, UndoDefault = 99 };
    CUndoPage();

    int m_maxUndo = UndoDefault;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Save": backups and read-only files.
class CBackupPage : public CPropertyPage
{
public:
    enum { BackupMin = 1, BackupMax = 16, FolderMaxChars = 259 };
    CBackupPage();

    int m_backupOn = 0;
    int m_backupCount = 1;
    int m_backupToFolder = 0;
    CString m_backupFolder;
    int m_readOnlyProhibit = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Shows the folder browser starting at folder; TRUE with folder set to the choice,
    // FALSE (folder unchanged) when cancelled. Tests replace it.
    virtual BOOL BrowseForFolder(CString& folder);

protected:
    // Without a backup everything else of the group is disabled; the folder edit and its
    // button need the folder check as well.
    void UpdateEnabledStates();
    void OnBackupClicked();
    void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

// Sets the range of spin nIDSpin of page and checks the control exists (no-op when missing).
void SetSpinRange(CWnd* page, int nIDSpin, int minValue, int maxValue);
