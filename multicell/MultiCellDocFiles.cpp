// CMultiCellDoc: opening and saving the ".zmc" file. The whole file is read and checked
// before the document changes; a save writes the file whole or not at all
// (SaveFileWhole).
#include "MultiCellDoc.h"
#include "MultiCellFile.h"

#include "docbase/FileReporting.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "graphics/FileMessages.h"
#include "graphics/PathFunctions.h"
#include "platform/Exceptions.h"
#include "platform/File.h"
#include "platform/WholeFileSave.h"

#include <cstring>

namespace {
// A network path: links are opened automatically only from local drives.
bool IsNetworkPath(const CString& path)
{
    // The length test comes first, so an empty or one-character path is never indexed.
    return path.GetLength() >= 2 && path[0] == '\\' && path[1] == '\\';
}

// Sets the loading flag for a scope and clears it on every exit.
class CLoadingScope
{
public:
    // The flag is held by reference and belongs to the document, so a scope must not outlive the
    // document it was made for.
    explicit CLoadingScope(int& flag) : m_flag(flag) { m_flag = 1; }
    ~CLoadingScope() { m_flag = 0; }
    CLoadingScope(const CLoadingScope&) = delete;
    CLoadingScope& operator=(const CLoadingScope&) = delete;

private:
    int& m_flag;
};
}  // namespace

BOOL CMultiCellDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    SetNew(FALSE);
    if (!lpszPathName || !LoadMultiCellFile(lpszPathName))
        return FALSE;
    SetNew(FALSE);
    return TRUE;
}

int CMultiCellDoc::LoadMultiCellFile(const char* path)
{
    CLoadingScope loading(m_loading);
    std::vector<BYTE> bytes;
    {
        // The file is opened so that others may read but not write it until the bytes are in
        // memory. The open call has already told the user about a failure, so a null result just
        // ends the load. The object is ours to delete, on the error paths as well.
        CFile* file = OpenFileReportingErrors(path, CFile::modeRead | CFile::shareDenyWrite);
        if (!file)
            return 0;
        try {
            const ULONGLONG length = file->GetLength();
            // The limit of 2147483647 bytes keeps the casts to size_t and UINT below from cutting
            // the length.
            if (length > 0x7FFFFFFF) {
                file->Close();
                delete file;
                ReportDamagedFile(path);
                return 0;
            }
            bytes.resize(static_cast<size_t>(length));
            // A short read empties the buffer, so ReadMultiCellFile finds no header and the file
            // is reported as damaged instead of being parsed in part.
            if (!bytes.empty() && file->Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
                bytes.clear();
            file->Close();
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
            delete file;
            return 0;
        }
        delete file;
    }
    CMultiCellFileContents contents;
    if (!ReadMultiCellFile(bytes.data(), bytes.size(), contents)) {
        ReportDamagedFile(path);
        return 0;
    }
    // The contents are complete at this point; every failure has returned above, with the old
    // document still in place.
    ApplyFileContents(contents, path);
    // The flag is cleared before the push because PushUndoState passes IsModified() to the
    // history. The pushed snapshot is the freshly loaded state, the one that undo can go back to.
    CAssocDoc::SetModifiedFlag(FALSE);
    m_history.Clear();
    PushUndoState(0, 1);
    return 1;
}

void CMultiCellDoc::ApplyFileContents(CMultiCellFileContents& contents, const char* path)
{
    CLoadingScope loading(m_loading);
    m_history.Clear();
    FreeMultiCells();
    FreeAnimations();
    // Items are stored from the current count upwards, so the two Free calls above must have
    // brought both counts back to zero. Ownership moves to the document and leaves null pointers
    // in contents.
    for (auto& multiCell : contents.m_multiCells)
        m_multiCells[static_cast<size_t>(m_itemCount++)] = std::move(multiCell);
    for (auto& animation : contents.m_animations)
        m_animations[static_cast<size_t>(m_animationCount++)] = std::move(animation);
    m_comment = contents.m_comment;
    // The old link is dropped even when the file has no link block, so nothing of the previous
    // cell file carries over.
    m_linkedPath.Empty();
    SetLinkedDocument(nullptr);
    if (!contents.m_hasLink)
        return;

    // A stored link may be relative, and it is resolved against the folder of the multi-cell file,
    // not the current directory.
    const CString folder = FolderPartOf(path ? path : "");
    CString resolved;
    COpenDocumentRegistry* documents = EditorDocuments();
    if (contents.m_link.IsEmpty())
        resolved.Empty();
    else if (documents)
        resolved = documents->ResolveLinkedFilePath(contents.m_link, FALSE, folder, FALSE);
    else {
        resolved = contents.m_link;
        if (!MakeAbsolutePath(resolved, folder))
            resolved.Empty();
    }
    // A path longer than the link field would name another file once cut: it is not taken.
    if (resolved.GetLength() > MAX_PATH - 1)
        resolved.Empty();
    StoreLinkedPath(resolved);
    // The linked file is opened only if there is a path, a registry to ask, no copy reported as
    // available and no network path. In the other cases the document just relinks with what is
    // there.
    if (resolved.IsEmpty() || !documents ||
        documents->IsFileAvailable(resolved, TRUE, documents->GetTemplateOfKind(kindCell)) ||
        IsNetworkPath(resolved)) {
        RelinkCellDocument();
        return;
    }
    if (IEditorShell* shell = EditorShell())
        shell->OpenReferencedFile(resolved, GetPathFileName(path));

    RelinkCellDocument();
}

std::vector<BYTE> CMultiCellDoc::BuildFileBytes(const char* path) const
{
    std::vector<const CMultiCellData*> multiCells;
    for (int i = 0; i < m_itemCount; ++i)
        multiCells.push_back(m_multiCells[static_cast<size_t>(i)].get());
    std::vector<const CAnimeSequence*> animations;
    for (int a = 0; a < m_animationCount; ++a)
        animations.push_back(m_animations[static_cast<size_t>(a)].get());
    CString link;
    // The link is made relative to the folder being saved to, so saving under another folder gives
    // a different link text. If no relative path can be made, the full path is written.
    if (!m_linkedPath.IsEmpty() && !MakeRelativePath(link, FolderPartOf(path ? path : ""), m_linkedPath))
        link = m_linkedPath;
    return WriteMultiCellFile(multiCells, animations, m_comment, link);
}

int CMultiCellDoc::SaveMultiCellFile(const char* path)
{
    std::vector<BYTE> bytes;
    try {
        // The bytes are built before the target is touched, so an exception here leaves the
        // existing file as it was.
        bytes = BuildFileBytes(path);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    const BOOL saved = SaveFileWhole(
        path, [&bytes](CFile& file) { file.Write(bytes.data(), static_cast<UINT>(bytes.size())); },
        NotCreatedFormat);
    return saved ? 1 : 0;
}

BOOL CMultiCellDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName)
        return FALSE;
    const CString target(lpszPathName);
    // The backup has to come before the save, while the target still holds the previous contents.
    MakeBackup(target, BackupExtension);
    if (!SaveMultiCellFile(target))
        return FALSE;
    // The old path is fetched before SetPathName replaces it, since NotifyRenamed needs both
    // names.
    const CString oldPath = GetPathName();
    // The comparison is case-sensitive, so saving under the same name in other letter case also
    // counts as a rename.
    if (std::strcmp(oldPath, target) != 0) {
        SetPathName(target, TRUE);
        NotifyRenamed(oldPath, target);
    }
    SetNew(FALSE);
    // The history must learn which snapshot equals the file; later undo and redo steps derive the
    // modified flag from it.
    m_history.MarkClean();
    SetModifiedFlag(FALSE);
    return TRUE;
}
