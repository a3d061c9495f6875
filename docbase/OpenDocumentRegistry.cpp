// COpenDocumentRegistry: lookups by path and kind, templates by extension, linked-file
// resolution, untitled names, closing by path and the pending reference.
#include "docbase/OpenDocumentRegistry.h"

#include "docbase/AssocDoc.h"
#include "docbase/DocumentServices.h"
#include "docbase/Project.h"
#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/File.h"

#include <string.h>

namespace {

// The key of a path in the set of names without a folder: compared without regard to case.
std::string UpperCaseKey(CString path)
{
    // Both slashes and both letter cases fold into one key: "c:/a/x" and "C:\A\X" are the same
    // entry. Storing and looking up must both come through here.
    path.Replace('/', '\\');
    path.MakeUpper();
    return path.GetString();
}

// The folder of a path (without its trailing backslash); empty when it has none.
CString FolderOf(const CString& path)
{
    CString folder = FolderPartOf(path);
    folder.Replace('/', '\\');
    return folder;
}

// The open document that was never saved and has the path, or nullptr.
CDocument* FindUntitledDocument(CDocManager* manager, const CString& path)
{
    if (manager == nullptr || path.IsEmpty())
        return nullptr;
    POSITION pos = manager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = manager->GetNextDocTemplate(pos);
        POSITION docPos = tmpl->GetFirstDocPosition();
        while (docPos != nullptr) {
            CDocument* doc = tmpl->GetNextDoc(docPos);
            CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc);
            // A document of another class casts to nullptr and is passed over, as is one that was
            // already saved.
            if (assoc != nullptr && assoc->IsNew() && PathsEqual(doc->GetPathName(), path))
                return doc;
        }
    }
    return nullptr;
}

}  // namespace

COpenDocumentRegistry::COpenDocumentRegistry(CDocManager* const& manager, const CProject& project)
    : m_manager(manager), m_project(project)
{}

CDocTemplate* COpenDocumentRegistry::GetTemplateOfKind(DocKind kind) const
{
    // An id of 0 means the kind has no template; callers must take nullptr as "no such documents",
    // not as an error.
    const UINT id = GetTemplateIdOfKind(kind);
    if (id == 0 || m_manager == nullptr)
        return nullptr;
    POSITION pos = m_manager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = m_manager->GetNextDocTemplate(pos);
        if (tmpl->GetResourceID() == id)
            return tmpl;
    }
    return nullptr;
}

CDocTemplate* COpenDocumentRegistry::GetTemplateForExtension(LPCTSTR path) const
{
    const DocKind kind = GetKindForPath(path);
    return kind == kindNone ? nullptr : GetTemplateOfKind(kind);
}

CDocument* COpenDocumentRegistry::FindDocumentOfKind(DocKind kind, LPCTSTR path) const
{
    CDocTemplate* tmpl = GetTemplateOfKind(kind);
    if (tmpl == nullptr || path == nullptr || *path == '\0')
        return nullptr;
    // A relative link is first resolved through the project's folders, since open documents are
    // compared by full path. When nothing resolves, the name itself is expanded and compared, so a
    // failed lookup on disk does not end the search.
    CString resolved = ResolveLinkedFilePath(path, TRUE, nullptr, TRUE);
    if (resolved.IsEmpty())
        resolved = path;
    const CString full = ExpandFullPath(resolved);
    POSITION pos = tmpl->GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* doc = tmpl->GetNextDoc(pos);
        if (!doc->GetPathName().IsEmpty() && PathsEqual(doc->GetPathName(), full))
            return doc;
    }
    return nullptr;
}

CDocument* COpenDocumentRegistry::FindPaletteDocument(LPCTSTR path) const
{
    // Null asks for the palette shown now, which only the installed finder can tell; without a
    // finder there is none. An empty string is not null: it goes on to FindDocumentOfKind, which
    // answers nullptr.
    if (path == nullptr)
        return m_shownPaletteFinder != nullptr ? m_shownPaletteFinder(32802) : nullptr;
    return FindDocumentOfKind(kindPalette, path);
}

CDocument* COpenDocumentRegistry::FindSceneDocument(LPCTSTR path) const
{
    // Null asks for whichever scene is open: the first document of the scene template, or nullptr
    // when the template has none.
    if (path == nullptr) {
        CDocTemplate* tmpl = GetTemplateOfKind(kindScene);
        if (tmpl == nullptr)
            return nullptr;
        POSITION pos = tmpl->GetFirstDocPosition();
        return pos != nullptr ? tmpl->GetNextDoc(pos) : nullptr;
    }
    return FindDocumentOfKind(kindScene, path);
}

CString COpenDocumentRegistry::GetActivePalettePath() const
{
    CDocument* doc = FindPaletteDocument(nullptr);
    // A path too long for the text is not cut: a cut path would name another file.
    if (doc != nullptr && doc->GetPathName().GetLength() < MAX_PATH)
        return doc->GetPathName();
    return CString();
}

// Tries three sources in turn: the last editor's own document, the open document it links to, then
// the last document in the template's list. Only paths of open documents are returned, so a link
// to a closed file falls through to the third source.
CString COpenDocumentRegistry::ProposeReference(DocKind kind, CDocument* lastEditor) const
{
    CDocTemplate* tmpl = GetTemplateOfKind(kind);
    if (tmpl == nullptr)
        return CString();
    if (lastEditor != nullptr) {
        // The editor's own document when it is of the kind.
        POSITION pos = tmpl->GetFirstDocPosition();
        while (pos != nullptr)
            if (tmpl->GetNextDoc(pos) == lastEditor)
                return lastEditor->GetPathName();
        // The links are read through the cross cast, so a document without linked files skips this
        // step. Kinds other than character and cell give an empty link, for which
        // FindDocumentOfKind finds nothing.
        if (const ILinkedFileUser* user = GetLinkedFileUser(lastEditor)) {
            const CString linked = kind == kindCharacter ? user->GetLinkedCharacterPath()
                                   : kind == kindCell    ? user->GetLinkedCellPath()
                                                         : CString();
            // A link is kept relative to the file that holds it; the file need not exist yet.
            const CString full = linked.IsEmpty() || IsAbsolutePath(linked)
                                     ? linked
                                     : ResolveDotPath(FolderOf(lastEditor->GetPathName()), linked);
            if (CDocument* doc = FindDocumentOfKind(kind, full))
                return doc->GetPathName();
        }
    }
    CDocument* newest = nullptr;
    POSITION pos = tmpl->GetFirstDocPosition();
    // Walks the whole list to keep its last entry; an empty list leaves nullptr and gives an empty
    // path.
    while (pos != nullptr)
        newest = tmpl->GetNextDoc(pos);
    return newest != nullptr ? newest->GetPathName() : CString();
}

void COpenDocumentRegistry::ResetUntitledCounters()
{
    // Numbering starts at 0 again, yet no name in use is handed out for it, because MakeFreeName
    // still tests each candidate.
    for (int& counter : m_untitledCounters)
        counter = 0;
}

CString COpenDocumentRegistry::MakeUntitledPathName(LPCTSTR baseName, LPCTSTR ext, BOOL plainFirst)
{
    CString extension(ext != nullptr ? ext : "");
    extension.MakeLower();
    CDocTemplate* tmpl = nullptr;
    if (m_manager != nullptr) {
        POSITION pos = m_manager->GetFirstDocTemplatePosition();
        while (pos != nullptr && tmpl == nullptr) {
            CDocTemplate* candidate = m_manager->GetNextDocTemplate(pos);
            CString filterExt;
            // With no matching template tmpl stays nullptr, and the name is then tested against
            // files only, not against open documents.
            if (candidate->GetDocString(filterExt, CDocTemplate::filterExt) &&
                filterExt.CompareNoCase(extension) == 0)
                tmpl = candidate;
        }
    }

    const CString base(baseName != nullptr ? baseName : "");
    // The first folder that is not empty wins: the one set for new documents, the material folder
    // of the extension, then the project's folder. The material folder is looked up without the
    // dot, ".zcl" as "zcl".
    CString folder = m_newDocumentFolder;
    if (folder.IsEmpty())
        folder = m_project.GetMaterialFolder(extension.Left(1) == "." ? extension.Mid(1) : extension);
    if (folder.IsEmpty())
        folder = m_project.GetFolder();
    // Without any of these folders (no project open) a path, an imported file's, keeps its
    // own folder: the new name stands beside that file, not in whatever folder is current.
    const bool ownFolder = !folder.IsEmpty() || base.FindOneOf("\\/:") >= 0;
    CString result = folder.IsEmpty() && base.FindOneOf("\\/:") >= 0 ? ExpandFullPath(base)
                                                                     : PutNameInFolder(base, folder);
    // Made before the name is recorded below, because the set must hold the final name with its
    // number and extension.
    CString made = MakeFreeName(result, extension, tmpl, plainFirst);
    // A name that got no folder lies in whatever folder is current; it is only a name,
    // and the save dialog asks where the file goes.
    if (!ownFolder)
        m_namesWithoutFolder.insert(UpperCaseKey(ExpandFullPath(made)));
    return made;
}

BOOL COpenDocumentRegistry::IsNameWithoutFolder(LPCTSTR path) const
{
    // The path is expanded and folded just as MakeUntitledPathName did when it stored the name; a
    // change to one side must be made to the other.
    return path != nullptr && m_namesWithoutFolder.count(UpperCaseKey(ExpandFullPath(path))) != 0;
}

CString COpenDocumentRegistry::MakeFreeName(CString result, const CString& extension, CDocTemplate* tmpl,
                                            BOOL plainFirst)
{
    // A name must be free among the documents of its kind and on disk; the guard only
    // stops a search that nothing could ever end.
    const int kGuard = 1000000;
    if (plainFirst) {
        const int dot = result.ReverseFind('.');
        const int slash = result.ReverseFind('\\');
        // Only a dot after the last backslash starts an extension. In "C:\v1.2\hero" the dot is at
        // 5 and the backslash at 7, so nothing is cut; "C:\v1.2\hero.bmp" has its dot at 12 and
        // becomes "C:\v1.2\hero".
        if (dot > slash)
            result = result.Left(dot);
        CString candidate = result + extension;
        // The plain name comes first, then numbers from 1: "hero.zcl", "hero1.zcl", "hero2.zcl".
        for (int n = 1; n < kGuard && IsNameTaken(candidate, tmpl); ++n)
            candidate.Format("%s%d%s", (LPCTSTR)result, n, (LPCTSTR)extension);
        return candidate;
    }
    const DocKind kind = GetKindOfNativeExtension(extension);
    int localCounter = 0;
    // A reference, so the count of a known kind lives on between calls; an extension of no kind
    // counts from 0 each time.
    int& counter = kind != kindNone ? m_untitledCounters[kind] : localCounter;
    CString candidate;
    for (int tries = 0; tries < kGuard; ++tries) {
        // The counter moves on for taken names too. If it stands at 2 and number 2 is taken, the
        // result carries 3 and the counter is left at 4, so a number is not reused until the
        // counters are reset.
        candidate.Format("%s%d%s", (LPCTSTR)result, counter++, (LPCTSTR)extension);
        if (!IsNameTaken(candidate, tmpl))
            break;
    }
    return candidate;
}

BOOL COpenDocumentRegistry::IsNameTaken(const CString& candidate, CDocTemplate* tmpl) const
{
    if (IsFileAvailable(candidate, FALSE, tmpl))
        return TRUE;
    if (tmpl == nullptr)
        return FALSE;
    // Only file names are compared here, so two open documents of one kind do not get the same new
    // name even in different folders.
    const CString name = GetPathFileName(candidate);
    POSITION pos = tmpl->GetFirstDocPosition();
    while (pos != nullptr)
        if (GetPathFileName(tmpl->GetNextDoc(pos)->GetPathName()).CompareNoCase(name) == 0)
            return TRUE;
    return FALSE;
}

BOOL COpenDocumentRegistry::IsFileAvailable(LPCTSTR path, BOOL exact, CDocTemplate* pTemplate) const
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    CString wanted(path);
    wanted.MakeUpper();
    // Without a template no open document is looked at, and only the disk test below can answer
    // TRUE.
    if (pTemplate != nullptr) {
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            CString open = pTemplate->GetNextDoc(pos)->GetPathName();
            if (exact) {
                if (PathsEqual(open, path))
                    return TRUE;
            } else {
                open.MakeUpper();
                // The loose test accepts the wanted text anywhere in an open path: "chr\a.zcl"
                // matches "C:\GAME\CHR\A.ZCL". With exact the whole path must be equal.
                if (!open.IsEmpty() && strstr(open, wanted) != nullptr)
                    return TRUE;
            }
        }
    }
    if (!exact) {
        const CString resolved = ResolveLinkedFilePath(path, TRUE, nullptr, TRUE);
        // A resolved path is no proof of a file: absolute names come back unchecked, and a
        // document never saved resolves as well. Hence the separate test.
        if (!resolved.IsEmpty() && IsExistingFile(resolved))
            return TRUE;
    }
    return FALSE;
}

BOOL COpenDocumentRegistry::IsPathOpen(LPCTSTR path) const
{
    if (m_manager == nullptr || path == nullptr || *path == '\0')
        return FALSE;
    // Covers the documents of every template, whatever their kind, and compares the path as given
    // without resolving it as a link.
    POSITION pos = m_manager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = m_manager->GetNextDocTemplate(pos);
        POSITION docPos = tmpl->GetFirstDocPosition();
        while (docPos != nullptr) {
            if (PathsEqual(tmpl->GetNextDoc(docPos)->GetPathName(), path))
                return TRUE;
        }
    }
    return FALSE;
}

CString COpenDocumentRegistry::ResolveLinkedFilePath(LPCTSTR name, BOOL addMaterialFolder, LPCTSTR baseFolder,
                                                     BOOL search) const
{
    if (name == nullptr || *name == '\0')
        return CString();
    // An absolute name is returned as it is, whether or not the file exists; callers that need the
    // file must test for it.
    if (IsAbsolutePath(name))
        return CString(name);
    const CString base(baseFolder != nullptr ? baseFolder : "");
    const CString material = addMaterialFolder ? m_project.GetMaterialFolderFor(name) : CString();
    const CString project = m_project.GetFolder();

    CString list;
    // The order is the search order: the base folder, the material folder, the project's folder.
    // Empty ones are left out, so without a base the list reads like "C:\game\chr;C:\game".
    for (const CString* folder : {&base, &material, &project}) {
        if (folder->IsEmpty())
            continue;
        if (!list.IsEmpty())
            list += ';';
        list += *folder;
    }

    // A document made but never saved has no file yet: it still is the link's target.
    if (!material.IsEmpty()) {
        const CString inMaterial = ResolveDotPath(material, name);
        if (FindUntitledDocument(m_manager, inMaterial) != nullptr)
            return inMaterial;
    }
    char fileName[MAX_PATH] = {};
    GetPathFileName(name, fileName, MAX_PATH);
    if (!base.IsEmpty()) {
        // Beside the base only the file name counts: "chr\a.zcl" with base "D:\copy" is looked for
        // as "D:\copy\a.zcl", while the material folder above keeps the link's own folder part.
        const CString inBase = ResolveDotPath(base, fileName);
        if (FindUntitledDocument(m_manager, inBase) != nullptr)
            return inBase;
    }

    CString found;
    if (!FindFileInFolderList(found, list, name, search != FALSE))
        return CString();
    // With a base, a result that is not an existing file gets a second try by bare file name in
    // the base folder alone; if that fails too, the first result stands.
    if (base.IsEmpty() || IsExistingFile(found))
        return found;
    CString beside;
    if (FindFileInFolderList(beside, base, fileName, search != FALSE))
        return beside;
    return found;
}

CString COpenDocumentRegistry::ResolvePathBesideFile(LPCTSTR name, LPCTSTR file) const
{
    // The material folder is left out, but the project's folder is still tried after the file's
    // own. A null file leaves the project's folder alone.
    return ResolveLinkedFilePath(name, FALSE, FolderOf(file != nullptr ? file : ""), FALSE);
}

void COpenDocumentRegistry::SetPendingReference(LPCTSTR path, int number)
{
    // There is one slot, so a new reference replaces one not yet taken. The number marks it as
    // waiting: setting 0 leaves nothing to take, whatever the path.
    m_pendingPath = path != nullptr ? path : "";
    m_pendingNumber = number;
}

BOOL COpenDocumentRegistry::TakePendingReference(CString& path, int& number)
{
    if (m_pendingNumber == 0) {
        path.Empty();
        number = 0;
        return FALSE;
    }
    path = m_pendingPath;
    number = m_pendingNumber;
    // Cleared once handed over, so a reference serves one taker; the next call returns FALSE with
    // an empty path and 0.
    m_pendingPath.Empty();
    m_pendingNumber = 0;
    return TRUE;
}

void COpenDocumentRegistry::SetBatchOpen(BOOL batch, BOOL collect)
{
    // Both flags are simply overwritten and no depth is counted, so ending an inner batch would
    // end the outer one as well.
    m_batchOpen = batch;
    m_collectOpenedPaths = collect;
}
