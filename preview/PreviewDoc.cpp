// CPreviewDoc: the preview setup document's file, life cycle, notices and property rows.
#include "preview/PreviewDoc.h"

#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "framework/PropView.h"
#include "preview/PreviewDetailView.h"
#include "graphics/FileMessages.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "res/resource.h"

// Loads and saves a preview setup through a property list and keeps it in step with the files it
// names. Reading and writing both pass through Serialize, which builds a fresh list each time and
// keeps it only once the transfer has succeeded. Open and save wrap the base class's work with
// what must happen before and after it: flags, backup, path and notices. File notices from the
// application end in a refresh of the matching references and, if the setup window is showing this
// document, of that window.
IMPLEMENT_DYNCREATE(CPreviewDoc, CAssocDoc)

BEGIN_MESSAGE_MAP(CPreviewDoc, CAssocDoc)
    ON_COMMAND(ID_PROP_EDIT_COMMITTED, &CPreviewDoc::OnPropertiesEdit)
    ON_COMMAND(ID_PROP_REFRESH_ROWS, &CPreviewDoc::OnPropertiesRefresh)
END_MESSAGE_MAP()

const char* const CPreviewDoc::UntitledBaseName = "Preview";
// The dot belongs to the constant because OnNewDocument appends it directly to the base name,
// giving "Preview.zpv".
const char* const CPreviewDoc::NativeExtension = ".zpv";
const char* const CPreviewDoc::BackupExtension = "bpv";

CPreviewDoc::CPreviewDoc()
{
    // The second argument is the index of the heading a row belongs to, -1 for the headings
    // themselves.
    m_rows[RowFileInformation].SetUp(IDS_PROP_FILE_INFORMATION, -1, CPropInfo::ColorModeGroup);
    m_rows[RowFileName].SetUp(IDS_PROP_FILE_NAME, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowLastUpdate].SetUp(IDS_PROP_LAST_UPDATE, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowCommentHeading].SetUp(IDS_PROP_COMMENT, -1, CPropInfo::ColorModeGroup);
    m_rows[RowComment].SetUp(0, RowCommentHeading, CPropInfo::ColorModeItem);
    m_rows[RowComment].m_editKind = CPropInfo::EditKindComment;
    // The comment is the one row opened for editing, matching the one row ApplyPropertyEdit
    // accepts.
    m_rows[RowComment].m_editable = 1;
}

CPreviewDoc::~CPreviewDoc() = default;

// ---------------------------------------------------------------------------------------
// file

void CPreviewDoc::Serialize(CArchive& ar)
{
    // An archive need not have a file behind it; the document's own path then serves as the base
    // for relative names.
    const CString filePath = ar.GetFile() ? ar.GetFile()->GetFilePath() : GetPathName();
    auto list = std::make_unique<CPropertyList>();
    if (ar.IsStoring()) {
        // Names are written relative to the file being saved.
        m_detail.SetBasePath(m_savingPath.IsEmpty() ? filePath : m_savingPath);
        m_detail.Write(list.get(), nullptr);
        list->Serialize(ar);
        m_propertyList = std::move(list);
        return;
    }
    try {
        list->Serialize(ar);
    } catch (CArchiveException* e) {
        // The archive exception ends here and must be deleted before another is thrown. A user
        // exception tells the framework that the user has already been informed, so no second
        // message appears.
        e->Delete();
        ReportDamagedFile(filePath);
        AfxThrowUserException();
    }
    // The file is tried on a scratch setup first: a refused file must not leave the open
    // setup half replaced, and a newer file must not open as a blank one that the next save
    // would write over.
    CPreviewDetail probe;
    probe.SetBasePath(filePath);
    probe.Read(list.get(), nullptr);
    if (probe.GetReadStatus() == CPreviewDetail::ReadNewer) {
        ReportFileMessage(IDS_NEWER_VERSION);
        AfxThrowUserException();
    }
    if (probe.GetReadStatus() == CPreviewDetail::ReadDamaged) {
        ReportDamagedFile(filePath);
        AfxThrowUserException();
    }
    // Entries missing from a sound file keep their defaults, as the file's readers allow.
    m_detail.SetBasePath(filePath);
    // The same list is read a second time, now into the real setup, and then kept as the
    // document's list.
    m_detail.Read(list.get(), nullptr);
    m_propertyList = std::move(list);
}

// The framework calls this before it loads a file, so clearing the setup here would lose it when
// the file is then refused.
void CPreviewDoc::DeleteContents() {}

BOOL CPreviewDoc::HasChangesToSave() { return IsModified(); }

BOOL CPreviewDoc::OnNewDocument()
{
    if (!CAssocDoc::OnNewDocument())
        return FALSE;
    CString path;
    if (COpenDocumentRegistry* documents = EditorDocuments())
        path = documents->MakeUntitledPathName(UntitledBaseName, NativeExtension, FALSE);
    // Reached when there is no registry or it returned no name.
    if (path.IsEmpty())
        path = CString(UntitledBaseName) + NativeExtension;
    // FALSE keeps the untitled path out of the recent file list.
    SetPathName(path, FALSE);
    // Needed because DeleteContents leaves the previous setup in place.
    m_detail.Reset();
    return TRUE;
}

BOOL CPreviewDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    // Both flags are taken before the base runs, so that whatever a failed attempt did to them can
    // be undone.
    const BOOL wasModified = IsModified();
    const BOOL wasNew = IsNew();
    if (!CAssocDoc::OnOpenDocument(lpszPathName)) {
        SetModifiedFlag(wasModified);
        SetNew(wasNew);
        return FALSE;
    }
    return TRUE;
}

BOOL CPreviewDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    const CString oldPath = GetPathName();
    const CString newPath = lpszPathName ? lpszPathName : "";
    // The backup has to come before the base's save, which overwrites the file.
    MakeBackup(newPath, BackupExtension);
    m_savingPath = newPath;
    const BOOL saved = CAssocDoc::OnSaveDocument(newPath);
    // Emptied whether or not the save worked, so a later store by another route falls back to the
    // archive's path.
    m_savingPath.Empty();
    if (!saved)
        return FALSE;
    SetPathName(newPath, TRUE);
    // Sent after SetPathName, so listeners already find the document under its new path. Saving
    // again under the same path sends nothing.
    if (oldPath != newPath)
        if (IEditorShell* shell = EditorShell())
            shell->NotifyDocumentRenamed(oldPath, newPath, TRUE);
    if (CPreviewDetailView* view = GetSetupView())
        view->FillPreviewFileCombo();
    return TRUE;
}

CPreviewDetailView* CPreviewDoc::GetSetupView() { return FindPreviewSetupView(FALSE); }

void CPreviewDoc::OnCloseDocument()
{
    // The setup window lets go of the document and, unless a scene is being opened, shows
    // another open preview.
    CPreviewDetailView* view = GetSetupView();
    // Everything needed after the close is worked out beforehand into locals, since the base's
    // close deletes this object and no member may be used afterwards.
    const bool wasCurrent = view != nullptr && view->GetCurrentDocument() == this;
    if (wasCurrent)
        view->DetachDocument(this);
    if (CPropView* pane = CPropView::GetPane())
        pane->DetachDocument(this);
    const COpenDocumentRegistry* documents = EditorDocuments();
    const bool batch = documents != nullptr && documents->IsBatchOpen();
    CAssocDoc::OnCloseDocument();
    // This object is gone now.
    if (view != nullptr && GetSetupView() == view) {
        // The view is looked up again because closing may have destroyed it; the old pointer is
        // used only if it is still the current view. A batch open just refreshes the list of
        // previews, as does closing a document that was not the current one.
        if (wasCurrent && !batch)
            view->SelectOtherPreviewDocument();
        else
            view->FillPreviewFileCombo();
    }
}

// ---------------------------------------------------------------------------------------
// notices

void CPreviewDoc::OnFileOpened(LPCTSTR lpszPath)
{
    CAssocDoc::OnFileOpened(lpszPath);
    RefreshCellFileNamed(lpszPath);
}

void CPreviewDoc::OnFileClosed(LPCTSTR lpszPath)
{
    CAssocDoc::OnFileClosed(lpszPath);
    RefreshCellFileNamed(lpszPath);
}

void CPreviewDoc::RefreshCellFileNamed(LPCTSTR lpszPath)
{
    const CString path(lpszPath ? lpszPath : "");
    CPreviewCellItem& cell = m_detail.m_cell;
    if (path.IsEmpty())
        return;
    // Letter case is ignored here, and the cell file is tried first: if both references name the
    // path, only the cell file is refreshed.
    if (path.CompareNoCase(cell.m_cellFile.m_fileName) == 0)
        cell.RefreshCellFile(true, false);
    else if (path.CompareNoCase(cell.m_multiCellFile.m_fileName) == 0)
        cell.RefreshMultiCellFile(true, false);
    else
        return;
    if (CPreviewDetailView* view = GetSetupView())
        if (view->GetCurrentDocument() == this)
            view->ShowSections(CPreviewDetailView::SectionObjFiles |
                               CPreviewDetailView::SectionAnimationRows);
}

void CPreviewDoc::OnFileRenamed(LPCTSTR lpszOldPath, LPCTSTR lpszNewPath)
{
    CAssocDoc::OnFileRenamed(lpszOldPath, lpszNewPath);
    // Both paths must be non-empty: an empty old path would match every reference that names no
    // file and fill it in.
    if (lpszOldPath != nullptr && *lpszOldPath != '\0' && lpszNewPath != nullptr && *lpszNewPath != '\0') {
        ReplaceFileReferences(lpszOldPath, lpszNewPath);
        if (CPreviewDetailView* view = GetSetupView())
            if (view->GetCurrentDocument() == this)
                view->OnPreviewFileRenamed(lpszOldPath, lpszNewPath);
    }
}

bool CPreviewDoc::ReplaceFileReferences(const char* oldPath, const char* newPath)
{
    if (oldPath == nullptr || newPath == nullptr)
        return false;
    bool changed = false;
    // Sets a matching reference to the new path and runs its refresh.
    auto follow = [&](CPreviewFileItem& file, auto refresh) {
        // A reference that already holds the new path matches too, because its content may have
        // been replaced. After a.x becomes b.x, references to either one end as b.x, are refreshed
        // and count as changed.
        if (file.m_fileName != oldPath && file.m_fileName != newPath)
            return;
        file.m_fileName = newPath;
        // The name is set first, since the refresh works on the item's current file name.
        refresh();
        changed = true;
        SetModifiedFlag(TRUE);
    };
    CPreviewScreenGroup& group = m_detail.m_group;
    follow(group.m_normalPaletteFile, [&] { group.RefreshNormalPaletteFile(); });
    for (auto& layer : group.m_screens) {
        CPreviewScreenItem& item = *layer;
        follow(item.m_screenFile, [&] { item.RefreshScreenFile(false); });
        follow(item.m_characterFile, [&] { item.RefreshCharacterFile(false); });
        follow(item.m_extPaletteFile, [&] { item.RefreshExtPaletteFile(); });
    }
    CPreviewCellItem& cell = m_detail.m_cell;
    follow(cell.m_multiCellFile, [&] { cell.RefreshMultiCellFile(false, false); });
    follow(cell.m_cellFile, [&] { cell.RefreshCellFile(false, false); });
    follow(cell.m_characterFile, [&] { cell.RefreshCharacterFile(false); });
    follow(cell.m_colorPaletteFile, [&] { cell.RefreshPaletteFile(); });
    return changed;
}

// ---------------------------------------------------------------------------------------
// properties pane

void CPreviewDoc::RefreshPropertyRows()
{
    m_rows[RowFileName].SetFilePath(GetPathName(), CPropInfo::FileTextName, -1);
    m_rows[RowLastUpdate].SetFileTime(GetPathName(), IDS_PROP_TIME_FORMAT);
    m_rows[RowComment].m_value = m_detail.m_comment;
}

BOOL CPreviewDoc::ApplyPropertyEdit(int row, const char* text)
{
    // Entering the same text again returns FALSE, so it does not mark the document modified. The
    // null test must precede the comparison.
    if (row != RowComment || text == nullptr || m_detail.m_comment == text)
        return FALSE;
    m_detail.m_comment = text;
    SetModifiedFlag(TRUE);
    return TRUE;
}

void CPreviewDoc::OnPropertiesRefresh() { RefreshPropertyRows(); }

void CPreviewDoc::OnPropertiesEdit()
{
    // The command carries no data, so the row and text are fetched separately; without a pending
    // edit nothing happens.
    CPropLastEdit edit;
    if (GetPropLastEdit(edit))
        ApplyPropertyEdit(edit.row, edit.text);
}
