// CMultiCellDoc: the seven rows of the properties pane, the status-bar texts and the
// update hints to the views.
#include "MultiCellDoc.h"

#include "docbase/StatusTexts.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "docbase/Project.h"
#include "cell/ObjDoc.h"
#include "platform/CmdTarget.h"
#include "platform/DocTemplate.h"
#include "res/resource.h"
#include "graphics/PathFunctions.h"

#include <algorithm>
#include <vector>

namespace {
// The edit kind of the file-link row (a combo box of choices).
const int kEditFileLink = 7;

// The cell documents open in the application, or none without it.
std::vector<CObjDoc*> OpenCellDocuments()
{
    COpenDocumentRegistry* documents = EditorDocuments();
    return DocumentsOfClass<CObjDoc>(documents ? documents->GetTemplateOfKind(kindCell) : nullptr);
}

// The status fields of a read-out: a position and its value in mode 0, else only the
// other value.
CStatusTexts StatusTextsOf(const MultiCellStatus& r)
{
    CStatusTexts t;
    // Mode 0 shows m_value and any other mode m_otherValue, the same choice that
    // IsStatusRecordChanged makes when it compares two records.
    t.palette = CStatusTexts::ValueOr(r.m_mode == 0 ? r.m_value : r.m_otherValue, "%X", "*");
    if (r.m_mode == 0) {
        t.kind = "dot";
        // The blank in the format reserves a column for the sign and the width is at least three:
        // 7 gives two blanks and the digit, 123 gives one blank and three digits.
        t.x.Format("% 3d", r.m_x);
        t.y.Format("% 3d", r.m_y);
    }
    return t;
}
}  // namespace

void CMultiCellDoc::NotifyViews(int hint, CObject* object)
{
    // While notifications are off the hint is dropped, not queued, so code that turns them on
    // again has to send its own update.
    if (!m_notificationsEnabled)
        return;
    UpdateAllViews(nullptr, hint, object);
}

// ---------------------------------------------------------------------------------------
// properties

void CMultiCellDoc::CreatePropertyRows()
{
    // Each row names its parent by index, with -1 for the group rows. Only the cell file and the
    // comment are made editable, and these are the two rows that ApplyPropertyEdit accepts; a new
    // editable row needs a branch there as well.
    m_rows[RowFileInformation].SetUp(IDS_PROP_FILE_INFORMATION, -1, CPropInfo::ColorModeGroup);
    m_rows[RowFileName].SetUp(IDS_PROP_FILE_NAME, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowLastUpdate].SetUp(IDS_PROP_LAST_UPDATE, RowFileInformation, CPropInfo::ColorModeItem);
    m_rows[RowProperties].SetUp(IDS_PROP_PROPERTIES, -1, CPropInfo::ColorModeGroup);
    m_rows[RowCellFile].SetUp(IDS_PROP_CELL_FILE_NAME, RowProperties, CPropInfo::ColorModeItem);
    m_rows[RowCellFile].m_editKind = kEditFileLink;
    m_rows[RowCellFile].m_editable = 1;
    m_rows[RowCommentHeading].SetUp(IDS_PROP_COMMENT, -1, CPropInfo::ColorModeGroup);
    // The comment row has no name of its own (0), as its heading row already carries the title.
    m_rows[RowComment].SetUp(0, RowCommentHeading, CPropInfo::ColorModeItem);
    m_rows[RowComment].m_editKind = CPropInfo::EditKindComment;
    m_rows[RowComment].m_editable = 1;
}

void CMultiCellDoc::RefreshPropertyRows()
{
    // The rows are filled again from the document's state, so this can be called at any time and
    // discards text that was not applied.
    m_rows[RowFileName].SetFilePath(GetPathName(), CPropInfo::FileTextName, CPropInfo::FileTextFullPath);
    m_rows[RowLastUpdate].SetFileTime(GetPathName(), IDS_PROP_TIME_FORMAT);
    m_rows[RowComment].m_value = m_comment;

    CPropInfo& link = m_rows[RowCellFile];
    link.m_value = m_linkedPath;
    link.m_display.Empty();
    // The choices are rebuilt on each refresh, because cell documents may have been opened or
    // closed since the last one.
    link.m_choices.RemoveAll();
    for (CObjDoc* doc : OpenCellDocuments())
        link.m_choices.Add(doc->GetDisplayName());
    if (!m_linkedPath.IsEmpty()) {
        CProject* project = EditorProject();
        const CString shown = project ? project->GetDisplayPath(m_linkedPath, FALSE) : m_linkedPath;
        // Both kinds of slash are accepted and the later one wins. For "sub\a.bin" the index is 3
        // and the text from 4 on is "a.bin"; without a slash both searches give -1 and Mid(0)
        // keeps the whole name.
        const int slash = std::max(shown.ReverseFind('\\'), shown.ReverseFind('/'));
        link.m_display = shown.Mid(slash + 1);
    }
    link.m_tip = m_linkedPath;
}

BOOL CMultiCellDoc::ApplyPropertyEdit(int row, const char* text)
{
    // TRUE is returned only if the document changed. Unknown rows, equal values and paths that
    // cannot be used return FALSE and leave the document and its modified state alone.
    const CString edited(text ? text : "");
    if (row == RowComment) {
        if (edited == m_comment)
            return FALSE;
        m_comment = edited;
        m_rows[RowComment].m_value = edited;
        // The comment is in no undo snapshot, so the change is recorded apart from the history;
        // otherwise stepping back to the saved snapshot would show the document as unmodified.
        MarkChangedOutsideHistory();
        return TRUE;
    }
    if (row != RowCellFile)
        return FALSE;
    CString resolved;
    if (COpenDocumentRegistry* documents = EditorDocuments())
        resolved = documents->ResolveLinkedFilePath(edited, FALSE, FolderPartOf(GetPathName()), FALSE);
    else if (!edited.IsEmpty()) {
        char full[MAX_PATH] = {};
        // On success the call returns the length without the NUL, which is below MAX_PATH. If the
        // buffer is too small it returns the size needed, and resolved stays empty.
        if (GetFullPathNameA(edited, MAX_PATH, full, nullptr) < MAX_PATH)
            resolved = full;
    }
    // A path longer than the link field would name another file once cut: it is refused.
    if (resolved.IsEmpty() || resolved == m_linkedPath || resolved.GetLength() > MAX_PATH - 1)
        return FALSE;
    m_rows[RowCellFile].m_value = edited;
    {
        CWaitCursor wait;
        SetLinkedCellFile(resolved);
    }
    // The row ends up with the path that the document really holds after linking, which may differ
    // from the text typed.
    m_rows[RowCellFile].m_value = m_linkedPath;
    MarkChangedOutsideHistory();
    return TRUE;
}

void CMultiCellDoc::OnPropertiesRefresh() { RefreshPropertyRows(); }

void CMultiCellDoc::OnPropertiesEdit()
{
    CPropLastEdit edit;
    // The result is not needed here: ApplyPropertyEdit marks the document itself when something
    // changed.
    if (GetPropLastEdit(edit))
        ApplyPropertyEdit(edit.row, edit.text);
}

// ---------------------------------------------------------------------------------------
// status

void CMultiCellDoc::CreateStatusRecord() { m_statusRecord = std::make_unique<MultiCellStatus>(); }

void CMultiCellDoc::GetStatusText(CString& text)
{
    const auto* record = dynamic_cast<const MultiCellStatus*>(m_statusRecord.get());
    // The text is appended to, so without a matching record the caller's text stays as it was.
    if (!record)
        return;
    text += StatusTextsOf(*record).FormatLine();
}

BOOL CMultiCellDoc::IsStatusRecordChanged(const CStatusRecord* pNewRecord)
{
    const auto* now = dynamic_cast<const MultiCellStatus*>(m_statusRecord.get());
    const auto* other = dynamic_cast<const MultiCellStatus*>(pNewRecord);
    if (!now || !other)
        return FALSE;
    // Only the fields shown in the current mode are compared. In mode 0 a move from (3, 4) to (3,
    // 5) counts as a change; in other modes the position is ignored and m_otherValue decides.
    if (now->m_mode != other->m_mode)
        return TRUE;
    if (other->m_mode == 0)
        return now->m_x != other->m_x || now->m_y != other->m_y || now->m_value != other->m_value;
    return now->m_otherValue != other->m_otherValue;
}

void CMultiCellDoc::StoreStatusRecord(const CStatusRecord* pNewRecord)
{
    auto* now = dynamic_cast<MultiCellStatus*>(m_statusRecord.get());
    const auto* other = dynamic_cast<const MultiCellStatus*>(pNewRecord);
    // The values are copied into the existing record, so the document keeps its own object and the
    // caller keeps pNewRecord. A record of another type is ignored.
    if (now && other)
        *now = *other;
}

void CMultiCellDoc::FormatStatusPanes(CString texts[4]) const
{
    const auto* record = dynamic_cast<const MultiCellStatus*>(m_statusRecord.get());
    // Without a record a default one is formatted, so the panes still receive texts.
    StatusTextsOf(record ? *record : MultiCellStatus()).FormatPanes(texts);
}
