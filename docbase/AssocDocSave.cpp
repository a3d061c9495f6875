// AssocDocSave.cpp - the save rules of CAssocDoc: choosing the target, targets open in
// another document, read-only targets, numbered backups and the save-changes question.
#include "docbase/AssocDoc.h"

#include "docbase/AskSaveDialog.h"
#include "docbase/AssocDocContext.h"
#include "docbase/Settings.h"
#include "graphics/PathFunctions.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/OpenEditEnd.h"
#include "platform/WinApp.h"
#include "res/DocumentsIds.h"
#include "res/FrameworkIds.h"
#include "res/resource.h"

namespace {

bool IsReadOnlyFile(const CString& path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The name of backup number n: the base name with its extension replaced by n, '.' and
// the backup extension ("C:\work\logo.zcl" -> "C:\work\logo0.bcl").
CString BackupName(const CString& stem, int n, const char* backupExt)
{
    CString name;
    name.Format("%s%d.%s", (const char*)stem, n, backupExt);
    return name;
}

// TRUE when the last character of path is a backslash (a double-byte character whose second
// byte has the backslash's value is not one).
bool EndsWithBackslash(const CString& path)
{
    if (path.IsEmpty())
        return false;
    const char* begin = path;
    const char* end = begin + path.GetLength();
    const char* last = CharPrevA(begin, end);
    return last == end - 1 && *last == '\\';
}

CDocManager* AppDocManager()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pDocManager : nullptr;
}

}  // namespace

// --- Target name -----------------------------------------------------------------------------------

BOOL CAssocDoc::PromptForTarget(CString& target, BOOL bReplace)
{
    if (target.IsEmpty()) {
        // Propose the title with the template's extension, as the platform does.
        target = m_strTitle;
        const int bad = target.FindOneOf(" #%;/\\:*?\"<>|");
        if (bad >= 0)
            target = target.Left(bad);
        CString ext;
        if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt))
            target += ext;
    }
    // A file never saved whose name got no folder (no project open) is not proposed in the
    // folder the program runs in, but where the user's files are.
    if (m_bNew) {
        const CString folder =
            !m_proposedFolder.IsEmpty() ? m_proposedFolder : AssocDocContext::FolderForNewFile(this);
        if (!folder.IsEmpty())
            target = PutNameInFolder(GetPathFileName(target), folder);
    }
    const UINT title = bReplace ? IDS_FW_SAVE_AS_TITLE : IDS_FW_SAVE_COPY_AS_TITLE;
    const DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (CDocManager* manager = AppDocManager())
        return manager->DoPromptFileName(target, title, flags, FALSE, m_pDocTemplate);
    CDocManager manager;
    return manager.DoPromptFileName(target, title, flags, FALSE, m_pDocTemplate);
}

BOOL CAssocDoc::IsOpenInOtherDocument(LPCTSTR lpszPath) const
{
    CDocManager* manager = AppDocManager();
    if (manager == nullptr)
        return FALSE;
    const CString target = ExpandFullPath(lpszPath);
    POSITION templatePos = manager->GetFirstDocTemplatePosition();
    while (templatePos != nullptr) {
        CDocTemplate* docTemplate = manager->GetNextDocTemplate(templatePos);
        POSITION docPos = docTemplate->GetFirstDocPosition();
        while (docPos != nullptr) {
            CDocument* doc = docTemplate->GetNextDoc(docPos);
            if (doc == this || doc->GetPathName().IsEmpty())
                continue;
            if (ExpandFullPath(doc->GetPathName()).CompareNoCase(target) == 0)
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CAssocDoc::AllowOverwriteOfReadOnly(LPCTSTR lpszPath)
{
    const CString path = lpszPath;
    while (IsReadOnlyFile(path)) {
        CString text;
        if (GetOptions().m_readOnlyOverWrite != 0) {
            text.Format(static_cast<UINT>(IDS_READONLY_PROHIBITED), (const char*)path);
            AfxMessageBox(text, MB_OK | MB_ICONWARNING);
            return FALSE;
        }
        text.Format(static_cast<UINT>(IDS_READONLY_ASK_OVERWRITE), (const char*)path);
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        const DWORD attributes = GetFileAttributesA(path);
        SetFileAttributesA(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    return TRUE;
}

// --- Save and Save As ----------------------------------------------------------------------------

BOOL CAssocDoc::DoFileSave()
{
    // A document with a file of its own saves to it; a read-only file is asked about there,
    // without the save dialog first.
    if (m_bNew || m_strPathName.IsEmpty())
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CAssocDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // A value still open in an edit goes into the file.
    if (!EndOpenEdit())
        return FALSE;
    const bool pathGiven = lpszPathName != nullptr && *lpszPathName != '\0';
    CString target = m_strPathName;
    bool ask = true;
    if (!m_bNew && pathGiven) {
        target = lpszPathName;
        ask = false;
    }
    for (;;) {
        if (ask && !PromptForTarget(target, bReplace))
            return FALSE;
        if (!IsOpenInOtherDocument(target))
            break;
        if (AfxMessageBox(IDS_FILE_OPEN_CANNOT_OVERWRITE, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return FALSE;
        ask = true;  // back to the save dialog for another name
    }

    CWaitCursor wait;
    if (!AllowOverwriteOfReadOnly(target))
        return FALSE;
    if (!OfferToSaveLinkedDocument(target))
        return FALSE;
    // The write goes to a temporary file that replaces the target only when complete:
    // a failure leaves whatever file was at the target untouched, so nothing is deleted here.
    if (!OnSaveDocument(target))
        return FALSE;
    AssocDocContext::RememberSavedFile(target);
    if (bReplace) {
        SetPathName(target);
        m_bNew = FALSE;
    }
    // The properties pane shows the file's name and its time: a save may change both.
    MarkPropertyViewsDirty(TRUE);
    return TRUE;
}

BOOL CAssocDoc::OfferToSaveLinkedDocument(LPCTSTR target)
{
    CAssocDoc* linked = GetOpenLinkedDocument();
    if (linked == nullptr || linked == this || !linked->IsNew())
        return TRUE;
    // The question's message loop, and the other document's save, may close either document.
    CDocument::CKeepAlive keepThis(this);
    CDocument::CKeepAlive keepLinked(linked);
    CString text;
    text.Format(static_cast<UINT>(IDS_LINKED_FILE_NEVER_SAVED), (const char*)GetPathFileName(target),
                (const char*)linked->GetPathName());
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
        if (IsClosed() || linked->IsClosed())
            return FALSE;
        // The file that names it is being saved there: its save dialog starts beside it.
        CString folder = FolderOfFullPath(target);
        if (folder.GetLength() == 2 && folder[1] == ':')
            folder += '\\';  // the drive's root, not its current folder
        linked->m_proposedFolder = folder;
        const BOOL saved = linked->DoFileSave();
        linked->m_proposedFolder.Empty();
        return saved && !IsClosed();
    }
    case IDNO: return !IsClosed();
    default: return FALSE;
    }
}

// --- Backups -----------------------------------------------------------------------------------------

CString CAssocDoc::ChooseBackupFolder(const CString& fileFolder)
{
    const CSettings& options = GetOptions();
    const CString backupFolder = options.m_backupPosition;
    if (options.m_backupOption[CSettings::BackupToFolder] == 0 || backupFolder.IsEmpty())
        return fileFolder;
    while (!IsExistingFolder(backupFolder)) {
        CString text;
        text.Format(static_cast<UINT>(IDS_BACKUP_FOLDER_MISSING), (const char*)backupFolder);
        if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
            AfxMessageBox(IDS_BACKUP_FOLDER_FALLBACK, MB_OK);
            return fileFolder;
        }
        if (!CreateFolderTree(backupFolder, true)) {
            text.Format(static_cast<UINT>(IDS_FOLDER_CREATE_FAILED), (const char*)backupFolder);
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
            AfxMessageBox(IDS_BACKUP_FOLDER_FALLBACK, MB_OK);
            return fileFolder;
        }
    }
    return backupFolder;
}

BOOL CAssocDoc::MakeBackup(LPCTSTR lpszPath, LPCTSTR lpszBackupExt)
{
    if (lpszBackupExt == nullptr)
        return FALSE;
    const CSettings& options = GetOptions();
    if (options.m_backupOption[CSettings::BackupOn] == 0 || lpszPath == nullptr || *lpszPath == '\0')
        return TRUE;

    CString fileFolder, fileName;
    SplitFolderAndName(lpszPath, fileFolder, fileName);
    CString base = ChooseBackupFolder(fileFolder);
    if (!EndsWithBackslash(base))
        base += '\\';
    // Only a '.' of the file name starts the extension: a dotted folder name must not turn
    // the backups into files of the folder above.
    const int dot = fileName.ReverseFind('.');
    if (dot < 0)
        return TRUE;
    const CString stem = base + fileName.Left(dot);

    int count = options.m_backupOption[CSettings::BackupCount];
    if (count < 1)
        count = 1;
    if (count > CSettings::BackupMax)
        count = CSettings::BackupMax;
    DeleteFileA(BackupName(stem, count - 1, lpszBackupExt));
    for (int n = count - 1; n >= 1; --n)
        MoveFileA(BackupName(stem, n - 1, lpszBackupExt), BackupName(stem, n, lpszBackupExt));
    // A copy: the user's file keeps its name until the new one replaces it, whenever the
    // program stops. The copy is not read-only, so that the next rotation can remove it.
    const CString newest = BackupName(stem, 0, lpszBackupExt);
    if (CopyFileA(lpszPath, newest, FALSE)) {
        const DWORD attributes = GetFileAttributesA(newest);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            SetFileAttributesA(newest, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    return TRUE;
}

// --- Save-changes question ---------------------------------------------------------------------

CString CAssocDoc::GetShownName() const
{
    CString name = m_strPathName.IsEmpty() ? m_strTitle : GetPathFileName(m_strPathName);
    if (name.IsEmpty())
        LoadResourceString(IDS_FW_UNTITLED, name);
    return name;
}

BOOL CAssocDoc::HasChangesToSave() { return IsModified() || m_bNew; }

BOOL CAssocDoc::SaveIfModified(int& mode)
{
    if (!EndOpenEdit())
        return FALSE;
    if (!HasChangesToSave())
        return TRUE;
    if (mode != 1) {
        switch (AskSaveChanges()) {
        case CAskSaveDialog::answerSaveAll: mode = 1; break;
        case CAskSaveDialog::answerYes: break;
        case CAskSaveDialog::answerNo: return TRUE;
        default:  // Cancel, or a dialog that could not be shown
            return FALSE;
        }
    }
    return DoFileSave();
}

int CAssocDoc::AskSaveChanges()
{
    CString ext;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
    CString question;
    const CString label = ext.IsEmpty() ? CString() : AssocDocContext::ProjectLabelForExtension(ext);
    if (!label.IsEmpty())
        question = label + ":\n";
    CString prompt;
    AfxFormatString1(prompt, IDS_FW_ASK_TO_SAVE, GetShownName());
    question += prompt;

    CAskSaveDialog dialog(AfxGetMainWnd());
    dialog.m_strQuestion = question;
    dialog.m_nIconID = m_pDocTemplate != nullptr ? m_pDocTemplate->GetResourceID() : 0;
    return (int)dialog.DoModal();
}
