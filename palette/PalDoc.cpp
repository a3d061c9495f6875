// CPalDoc: the palette document's life cycle, saves, undo commands, live views and the
// broadcasts to the palette views.
#include "PalDoc.h"

#include "NewPaletteChoice.h"
#include "NewPaletteDialog.h"
#include "PaletteDocViews.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Settings.h"
#include "framework/AppHelpers.h"
#include "platform/File.h"
#include "res/resource.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CPalDoc, CAssocDoc)

BEGIN_MESSAGE_MAP(CPalDoc, CAssocDoc)
    ON_COMMAND(ID_PROP_EDIT_COMMITTED, &CPalDoc::OnPropertiesEdit)
    ON_COMMAND(ID_PROP_REFRESH_ROWS, &CPalDoc::OnPropertiesRefresh)
    // Reached when no palette view took the command first.
    ON_COMMAND(ID_EDIT_UNDO, &CPalDoc::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CPalDoc::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CPalDoc::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CPalDoc::OnUpdateEditRedo)
    ON_COMMAND(CPalDoc::ID_PALETTE_START_OVER, &CPalDoc::OnStartOver)
END_MESSAGE_MAP()

const char* const CPalDoc::UntitledBaseName = "Color";
const char* const CPalDoc::NativeExtension = ".zcl";
const char* const CPalDoc::BackupExtension = "bcl";

namespace {
// The palette views, the first one first.
const int kViewIds[] = {FirstColorPaletteViewId, SecondColorPaletteViewId};
}  // namespace

template <typename F>
void CPalDoc::ForEachView(F f)
{
    // The views are made when a palette document first needs them.
    for (int id : kViewIds)
        if (IPaletteDocViews* views = NeedPaletteDocViews(id))
            f(views);
}

CPalDoc::CPalDoc()
{
    m_rows[RowFileInformation].SetUp(IDS_PROP_FILE_INFORMATION, -1, CPropInfo::ColorModeGroup);
    m_rows[RowFileName].SetUp(IDS_PROP_FILE_NAME, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowLastUpdate].SetUp(IDS_PROP_LAST_UPDATE, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowProperties].SetUp(IDS_PROP_PROPERTIES, -1, CPropInfo::ColorModeGroup);
    m_rows[RowPaletteType].SetUp(IDS_PALETTE_TYPE, RowProperties, CPropInfo::ColorModeItem);
    m_rows[RowCommentHeading].SetUp(IDS_PROP_COMMENT, -1, CPropInfo::ColorModeGroup);
    m_rows[RowComment].SetUp(0, RowCommentHeading, CPropInfo::ColorModeItem);
    m_rows[RowComment].m_editKind = CPropInfo::EditKindComment;
    m_rows[RowComment].m_editable = 1;
}

CPalDoc::~CPalDoc()
{
    // However the document goes (a failed creation is deleted by its template without a
    // close), no palette view may keep pointing at it.
    RemoveFromPaletteViews();
}

// ---------------------------------------------------------------------------------------
// options

BOOL CPalDoc::AskPaletteKind(int& kind)
{
    CVeskNewPaletteDlg dialog;
    dialog.m_kind = kind;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    kind = dialog.m_kind;
    return TRUE;
}

bool CPalDoc::IsMainFrameCreated() const
{
    const IEditorShell* shell = EditorShell();
    return shell && shell->IsMainFrameCreated();
}

bool CPalDoc::CanAskPaletteKind() const
{
    // File New makes the frame and its view first; a document made for an import has none
    // yet, and the import, not the user, decides its shape.
    return IsMainFrameCreated() && GetFirstViewPosition() != nullptr;
}

int CPalDoc::GetNewPaletteOption() const
{
    const CSettings* settings = EditorSettings();
    return settings ? settings->m_newPalDocOption : 0;
}

void CPalDoc::StoreNewPaletteOption(int kind)
{
    if (CSettings* settings = EditorSettings())
        settings->m_newPalDocOption = kind;
}

int CPalDoc::GetUndoLevelsOption() const
{
    const CSettings* settings = EditorSettings();
    return settings ? settings->m_undoOption : DefaultUndoLevels;
}

// ---------------------------------------------------------------------------------------
// life cycle

void CPalDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    CAssocDoc::SetPathName(lpszPathName, bAddToMRU);
    const CString& path = GetPathName();
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    SetTitle(path.Mid(slash + 1));
    const COpenDocumentRegistry* documents = EditorDocuments();
    if (!documents || !documents->IsBatchOpen())

        ForEachView([this](IPaletteDocViews* views) { views->RefreshPaletteDocEntry(this); });
}

BOOL CPalDoc::OnNewDocument()
{
    if (!CAssocDoc::OnNewDocument())
        return FALSE;
    SetPathName(MakeNewPalettePath(), FALSE);

    int kind = CNewPaletteChoice::KindFromOption(GetNewPaletteOption());
    // During start-up there is no window to ask from: the remembered kind is taken.
    if (CanAskPaletteKind()) {
        if (!AskPaletteKind(kind) || !CNewPaletteChoice::IsKind(kind))
            return FALSE;
        StoreNewPaletteOption(kind);
    }
    SetUndoLevels(GetUndoLevelsOption());
    if (!CreateShape(kind))
        return FALSE;
    LoadDefaultPalette();
    // A document no view can list would be open but unreachable: it is not created.
    if (!EnsureInPaletteViews())
        return FALSE;
    ForEachView([this](IPaletteDocViews* views) { views->ReloadGridIfShown(this); });
    NotifyOpened();
    return TRUE;
}

BOOL CPalDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    const BOOL wasModified = IsModified();
    const BOOL wasNew = IsNew();
    // The base leaves the palette untouched (no contents to delete) and the reader changes
    // nothing unless the whole file is sound, so a refused file loses nothing.
    if (!CAssocDoc::OnOpenDocument(lpszPathName) || !ReadPalette(lpszPathName)) {
        SetModifiedFlag(wasModified);
        SetNew(wasNew);
        return FALSE;
    }
    SetUndoLevels(GetUndoLevelsOption());
    return EnsureInPaletteViews() ? TRUE : FALSE;
}

BOOL CPalDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    ForEachView([this](IPaletteDocViews* views) { views->RefreshSelectionPanel(this); });
    MakeBackup(lpszPathName, BackupExtension);
    // Written through the document base, whole or not at all: a failed save leaves the
    // file as it was.
    m_savingPath = lpszPathName;
    const BOOL written = CAssocDoc::OnSaveDocument(lpszPathName);
    m_savingPath.Empty();
    if (!written)
        return FALSE;
    SetUndoLevels(GetUndoLevelsOption());
    MarkSaved();
    ForEachView([this](IPaletteDocViews* views) { views->RefreshPaletteDocEntry(this); });
    return TRUE;
}

void CPalDoc::Serialize(CArchive& ar)
{
    // Palettes are read by their readers, which check the whole file before they take it.
    if (!ar.IsStoring())
        return;
    // The file kind follows the extension of the target.
    std::vector<BYTE> bytes;
    if (!BuildPaletteFile(m_savingPath.IsEmpty() ? NativeExtension : m_savingPath.GetString(), bytes))
        AfxThrowUserException();  // the builder has told the user why
    if (!bytes.empty())
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL CPalDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    const CString oldPath = GetPathName();
    if (!CAssocDoc::DoSave(lpszPathName, bReplace))
        return FALSE;
    if (bReplace && GetPathName() != oldPath)
        NotifyRenamed(oldPath, GetPathName());
    return TRUE;
}

void CPalDoc::OnCloseDocument()
{
    // The views must let go first: a view that still listed the document would point at a
    // deleted one.
    CopyColorsToAlternate();
    bool removed = true;
    ForEachView([this, &removed](IPaletteDocViews* views) {
        if (removed && views->HasPaletteDoc(this) && !views->RemovePaletteDoc(this))
            removed = false;
    });
    if (!removed)
        return;
    CAssocDoc::OnCloseDocument();
}

BOOL CPalDoc::SaveModified()
{
    if (IsLiveEdit())
        SetModifiedFlag(TRUE);
    return CAssocDoc::SaveModified();
}

bool CPalDoc::ImportPreviousGeneration(const char* path)
{
    if (!CAssocDoc::OnNewDocument())
        return false;
    // Named after the imported file, so that a later save writes a native file.
    MakeUntitledPath(path);
    if (GetPathName().Right(4).CompareNoCase(NativeExtension) != 0)
        SetPathName(ReplaceExtension(path, NativeExtension), FALSE);
    const bool imported = ImportKvaPalette(path);
    if (imported && !EnsureInPaletteViews())
        return false;
    ForEachView([this](IPaletteDocViews* views) {
        views->ReloadGridIfShown(this);
        views->RefreshPaletteDocEntry(this);
    });
    return imported;
}

// ---------------------------------------------------------------------------------------
// status bar

void CPalDoc::CreateStatusRecord()
{
    FreeStatusRecord();
    m_statusRecord = std::make_unique<CPalStatusRecord>();
}

void CPalDoc::GetStatusText(CString& text)
{
    const CPalStatusRecord* record = dynamic_cast<const CPalStatusRecord*>(GetStatusRecord());
    if (!record) {
        CAssocDoc::GetStatusText(text);
        return;
    }
    text += StatusTextsOf(*record).FormatLine();
}

CStatusTexts CPalDoc::StatusTextsOf(const CPalStatusRecord& record)
{
    CStatusTexts t;
    t.palette = CStatusTexts::ValueOr(record.m_row, "%X", "*");
    t.palette2 = CStatusTexts::ValueOr(record.m_column, "%X", "*");
    return t;
}

BOOL CPalDoc::IsStatusRecordChanged(const CStatusRecord* pNewRecord)
{
    const CPalStatusRecord* stored = dynamic_cast<const CPalStatusRecord*>(GetStatusRecord());
    const CPalStatusRecord* next = dynamic_cast<const CPalStatusRecord*>(pNewRecord);
    if (!next)
        return FALSE;
    if (!stored)
        return TRUE;
    return stored->m_row != next->m_row || stored->m_column != next->m_column;
}

void CPalDoc::StoreStatusRecord(const CStatusRecord* pNewRecord)
{
    CPalStatusRecord* stored = dynamic_cast<CPalStatusRecord*>(GetStatusRecord());
    const CPalStatusRecord* next = dynamic_cast<const CPalStatusRecord*>(pNewRecord);
    if (stored && next) {
        stored->m_row = next->m_row;
        stored->m_column = next->m_column;
    }
}

// ---------------------------------------------------------------------------------------
// palette state

bool CPalDoc::IsPaletteModified() const { return const_cast<CPalDoc*>(this)->IsModified() != FALSE; }

// The palette data say whether the step undo or redo reached is the saved one.
void CPalDoc::SetPaletteModified(bool modified) { SetModifiedFromHistory(modified); }

bool CPalDoc::IsNewPalette() const { return IsNew() != FALSE; }

const DWORD* CPalDoc::GetColorArray(int& count) const
{
    count = GetColorCount();
    return GetColorArray();
}

DWORD CPalDoc::GetColorFor(int index, int palette, int mode) const
{
    return GetColorByMode(index, palette, mode);
}

void CPalDoc::SetColorAt(int column, int row, DWORD colour) { SetColor(column, row, colour); }

void CPalDoc::EndColorUpdate()
{
    ForEachView([this](IPaletteDocViews* views) { views->ReloadGridIfShown(this); });
}

void CPalDoc::ResizeForEditor(int width, int height)
{
    if (CPaletteData::Resize(width, height))
        ForEachView([this](IPaletteDocViews* views) { views->ReloadGridIfShown(this); });
}

// ---------------------------------------------------------------------------------------
// undo

bool CPalDoc::PushUndo(int id)
{
    SetUndoLevels(GetUndoLevelsOption());
    return CPaletteData::PushUndo(id);
}

int CPalDoc::Undo()
{
    const int id = CPaletteData::Undo();
    if (id != -1)
        ForEachView([this](IPaletteDocViews* views) { views->RefreshPaletteDocEntry(this); });
    return id;
}

int CPalDoc::Redo()
{
    const int id = CPaletteData::Redo();
    if (id != -1)
        ForEachView([this](IPaletteDocViews* views) { views->RefreshPaletteDocEntry(this); });
    return id;
}

BOOL CPalDoc::StartOver(IPaletteDocViews* view)
{
    const bool hasFile = !GetPathName().IsEmpty() && !IsNew();
    if (!CPaletteData::StartOver(hasFile ? GetPathName().GetString() : nullptr))
        return FALSE;
    // The palette is its file's again (or a new one's), whatever was changed outside its
    // history.
    SetModifiedFlag(FALSE);
    if (view)
        view->WriteColorsToGrid(this);
    ForEachView([this](IPaletteDocViews* views) { views->RefreshPaletteDocEntry(this); });
    return TRUE;
}

void CPalDoc::OnEditUndo()
{
    if (Undo() != -1)
        ForEachView([this](IPaletteDocViews* views) { views->ReloadGridIfShown(this); });
}

void CPalDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanUndo()); }

void CPalDoc::OnEditRedo()
{
    if (Redo() != -1)
        ForEachView([this](IPaletteDocViews* views) { views->ReloadGridIfShown(this); });
}

void CPalDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CanRedo()); }

void CPalDoc::OnStartOver()
{
    IPaletteDocViews* shown = nullptr;
    ForEachView([this, &shown](IPaletteDocViews* views) {
        if (!shown && views->GetCurrentPaletteDoc() == this)
            shown = views;
    });
    StartOver(shown);
}

// ---------------------------------------------------------------------------------------
// live views

void CPalDoc::SetLiveView(int viewId, bool on)
{
    SetLiveViewFlag(on);
    if (!IsLiveEdit() && !on)
        return;
    if (IPaletteDocViews* views = GetPaletteDocViews(viewId))
        TakeLiveGridColors(views->GetGridColors(), views->GetShownExtendedPalette());
}

// ---------------------------------------------------------------------------------------
// palette views and names

bool CPalDoc::EnsureInPaletteViews()
{
    bool listed = true;
    ForEachView([this, &listed](IPaletteDocViews* views) {
        if (listed && !views->HasPaletteDoc(this) && !views->AddPaletteDoc(this))
            listed = false;
    });
    // Half listed is not listed: the caller discards the document.
    if (!listed)
        RemoveFromPaletteViews();
    return listed;
}

void CPalDoc::RemoveFromPaletteViews()
{
    ForEachView([this](IPaletteDocViews* views) {
        if (views->HasPaletteDoc(this))
            views->RemovePaletteDoc(this);
    });
}

CString CPalDoc::GetListText() { return IsModified() ? CString("* ") + GetTitle() : GetTitle(); }

CString CPalDoc::ReplaceExtension(const char* path, const char* ext)
{
    const CString source(path ? path : "");
    const CString extension(ext ? ext : "");
    // Only a '.' of the file name starts an extension, not one of a folder name.
    const int slash = std::max(source.ReverseFind('\\'), source.ReverseFind('/'));
    const int dot = source.ReverseFind('.');
    if (dot <= slash)
        return source + extension;
    if (source.Mid(dot).CompareNoCase(extension) == 0)
        return source;
    return source.Left(dot) + extension;
}

CString CPalDoc::MakeNewPalettePath()
{
    if (m_untitledBaseName.IsEmpty())
        return MakeUntitledPath(UntitledBaseName, NativeExtension);
    COpenDocumentRegistry* documents = EditorDocuments();
    return documents != nullptr ? documents->MakeUntitledPathName(m_untitledBaseName, NativeExtension, TRUE)
                                : MakeUntitledPath(m_untitledBaseName, NativeExtension);
}

// ---------------------------------------------------------------------------------------
// properties pane

void CPalDoc::RefreshPropertyRows()
{
    m_rows[RowFileName].SetFilePath(GetPathName(), CPropInfo::FileTextName, CPropInfo::FileTextFullPath);
    m_rows[RowLastUpdate].SetFileTime(GetPathName(), IDS_PROP_TIME_FORMAT);
    CString kind;
    if (GetPaletteTypeText(kind))
        m_rows[RowPaletteType].m_value = kind;
    m_rows[RowComment].m_value = GetComment();
}

BOOL CPalDoc::ApplyPropertyEdit(int row, int column, const char* text)
{
    (void)column;
    const CString edited(text ? text : "");
    if (row != RowComment || edited == GetComment())
        return FALSE;
    SetComment(edited);
    m_rows[RowComment].m_value = edited;
    MarkChangedOutsideHistory();
    ForEachView([this](IPaletteDocViews* views) { views->RefreshPaletteDocEntry(this); });
    return TRUE;
}

void CPalDoc::OnPropertiesRefresh() { RefreshPropertyRows(); }

void CPalDoc::OnPropertiesEdit()
{
    CPropLastEdit edit;
    if (GetPropLastEdit(edit))
        ApplyPropertyEdit(edit.row, edit.column, edit.text);
}
