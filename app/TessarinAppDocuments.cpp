// CTessarinApp: the open-document registry (lookups by path and kind, templates by
// extension, linked-file resolution, untitled names, project folder and display paths).
#include "app/AssocDoc.h"
#include "app/SceneDocManager.h"
#include "app/TessarinApp.h"
#include "framework/AppHelpers.h"
#include "graphics/PathFunctions.h"
#include "platform/DocManager.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/File.h"

#include <string.h>

namespace {

// Reads only the attributes, so the file is not opened. A folder with that name does not count as
// a file, nor does a path whose attributes cannot be read.
bool FileExists(const CString& path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder of a path (without its trailing backslash); empty when it has none.
CString FolderOf(const CString& path)
{
    // Works on a copy, with slashes turned to backslashes so that one separator is enough to look
    // for. "C:\art\hero.zcg" has its last backslash at index 6, so Left(6) gives "C:\art".
    CString text = path;
    text.Replace('/', '\\');
    int last = -1;
    for (int i = 0; i < text.GetLength(); ++i) {
        // In a double-byte code page the second byte of a character can have the value of a
        // backslash. Stepping over it keeps the path from being cut in the middle of a character.
        if (IsMultiByteLead((BYTE)text.GetAt(i)) && i + 1 < text.GetLength())
            ++i;
        else if (text.GetAt(i) == '\\')
            last = i;
    }
    return last >= 0 ? text.Left(last) : CString();
}

// The open document that was never saved and has the path, or nullptr.
CDocument* FindUntitledDocument(CDocManager* manager, const CString& path)
{
    // An empty path is refused at once, so documents without a name do not match each other.
    if (manager == nullptr || path.IsEmpty())
        return nullptr;
    POSITION pos = manager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = manager->GetNextDocTemplate(pos);
        POSITION docPos = tmpl->GetFirstDocPosition();
        while (docPos != nullptr) {
            CDocument* doc = tmpl->GetNextDoc(docPos);
            CAssocDoc* assoc = DYNAMIC_DOWNCAST(CAssocDoc, doc);
            // IsNew() is what sets these documents apart: a saved document with the same path is
            // passed over, because its file can be found on disk.
            if (assoc != nullptr && assoc->IsNew() && PathsEqual(doc->GetPathName(), path))
                return doc;
        }
    }
    return nullptr;
}

}  // namespace

// Null when there is no document manager or when it is of another class; callers have to test the
// result.
CSceneDocManager* CTessarinApp::GetSceneDocManager() const
{
    return DYNAMIC_DOWNCAST(CSceneDocManager, m_pDocManager);
}

// Templates are told apart by their resource id. An id of 0 means the kind has none, and the
// search is not started; the result is also null while no template with that id is registered.
CDocTemplate* CTessarinApp::GetTemplateOfKind(DocKind kind) const
{
    const UINT id = GetTemplateIdOfKind(kind);
    if (id == 0 || m_pDocManager == nullptr)
        return nullptr;
    POSITION pos = m_pDocManager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = m_pDocManager->GetNextDocTemplate(pos);
        if (tmpl->GetResourceID() == id)
            return tmpl;
    }
    return nullptr;
}

// Goes by the kind of the path alone; a path of no known kind gives null.
CDocTemplate* CTessarinApp::GetTemplateForExtension(LPCTSTR path) const
{
    const DocKind kind = GetKindForPath(path);
    return kind == kindNone ? nullptr : GetTemplateOfKind(kind);
}

// Finds an open document by the name a link gives, which may be relative: the name is resolved as
// a link, made a full path and only then compared. Null and empty paths find nothing, so a caller
// may pass an unset link.
CDocument* CTessarinApp::FindDocumentOfKind(DocKind kind, LPCTSTR path) const
{
    CDocTemplate* tmpl = GetTemplateOfKind(kind);
    if (tmpl == nullptr || path == nullptr || *path == '\0')
        return nullptr;
    // The cast is needed because ResolveLinkedFilePath is not const; along this path it changes no
    // member.
    CString resolved = const_cast<CTessarinApp*>(this)->ResolveLinkedFilePath(path, TRUE, nullptr, TRUE);
    // A file that cannot be found may still belong to an open document, so the search goes on with
    // the name as given.
    if (resolved.IsEmpty())
        resolved = path;
    const CString full = ExpandFullPath(resolved);
    POSITION pos = tmpl->GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* doc = tmpl->GetNextDoc(pos);
        // Documents without a path are skipped before the comparison.
        if (!doc->GetPathName().IsEmpty() && PathsEqual(doc->GetPathName(), full))
            return doc;
    }
    return nullptr;
}

CDocument* CTessarinApp::FindPaletteDocument(LPCTSTR path)
{
    // Null and empty differ here: null asks the installed finder, and gives null when none is
    // installed, while an empty text goes to FindDocumentOfKind and finds nothing.
    if (path == nullptr)
        return m_shownPaletteFinder != nullptr ? m_shownPaletteFinder(32802) : nullptr;
    return FindDocumentOfKind(kindPalette, path);
}

// Null has no special meaning here, unlike in FindPaletteDocument and FindSceneDocument: it finds
// nothing. The same holds for the screen, cell, multi-cell and preview lookups below.
CDocument* CTessarinApp::FindCharacterDocument(LPCTSTR path)
{
    return FindDocumentOfKind(kindCharacter, path);
}
CDocument* CTessarinApp::FindScreenDocument(LPCTSTR path) { return FindDocumentOfKind(kindScreen, path); }
CDocument* CTessarinApp::FindCellDocument(LPCTSTR path) { return FindDocumentOfKind(kindCell, path); }
CDocument* CTessarinApp::FindMultiCellDocument(LPCTSTR path)
{
    return FindDocumentOfKind(kindMultiCell, path);
}
CDocument* CTessarinApp::FindPreviewDocument(LPCTSTR path) { return FindDocumentOfKind(kindPreview, path); }

// A null path asks for the first document of the scene template, whatever its path. The scene
// commands and the notices use this to learn whether a scene is open.
CDocument* CTessarinApp::FindSceneDocument(LPCTSTR path)
{
    if (path == nullptr) {
        CDocTemplate* tmpl = GetTemplateOfKind(kindScene);
        if (tmpl == nullptr)
            return nullptr;
        POSITION pos = tmpl->GetFirstDocPosition();
        return pos != nullptr ? tmpl->GetNextDoc(pos) : nullptr;
    }
    return FindDocumentOfKind(kindScene, path);
}

CString CTessarinApp::GetActivePalettePath()
{
    // Emptied first, so that a path from an earlier call does not remain when no palette is found
    // or its path is too long. MAX_PATH counts the closing zero, so at most 259 characters are
    // accepted.
    m_activePalettePath.Empty();
    CDocument* doc = FindPaletteDocument(nullptr);
    // A path too long for the text is not cut: a cut path would name another file.
    if (doc != nullptr && doc->GetPathName().GetLength() < MAX_PATH)
        m_activePalettePath = doc->GetPathName();
    return m_activePalettePath;
}

// --- Untitled names -------------------------------------------------------------------------

void CTessarinApp::ResetUntitledCounters()
{
    // The next numbered name of each kind is tried from 0 again; numbers still taken are passed
    // over by the check in MakeUntitledPathName.
    for (int& counter : m_untitledCounters)
        counter = 0;
}

// Builds a full path that is not yet taken and creates nothing on disk. With plainFirst the bare
// name is tried before numbered ones; otherwise a number is always added, from a counter kept for
// each kind. The extension is expected with its dot, since it is appended as it stands.
CString CTessarinApp::MakeUntitledPathName(LPCTSTR baseName, LPCTSTR ext, BOOL plainFirst)
{
    CString extension(ext != nullptr ? ext : "");
    extension.MakeLower();
    CDocTemplate* tmpl = nullptr;
    if (m_pDocManager != nullptr) {
        POSITION pos = m_pDocManager->GetFirstDocTemplatePosition();
        // Stops at the first template with this extension. If there is none, tmpl stays null and
        // the names are checked without looking at open documents.
        while (pos != nullptr && tmpl == nullptr) {
            CDocTemplate* candidate = m_pDocManager->GetNextDocTemplate(pos);
            CString filterExt;
            if (candidate->GetDocString(filterExt, CDocTemplate::filterExt) &&
                filterExt.CompareNoCase(extension) == 0)
                tmpl = candidate;
        }
    }

    CString folder = m_newDocumentFolder;
    // The folder is chosen in three steps: the one set for new documents, the material folder of
    // the kind, the project folder. Material folders are named without the dot, so ".zcg" is
    // passed as "zcg".
    if (folder.IsEmpty())
        folder = GetMaterialFolder(extension.Left(1) == "." ? extension.Mid(1) : extension);
    if (folder.IsEmpty())
        folder = GetProjectFolder();
    CString result = PutNameInFolder(baseName != nullptr ? baseName : "", folder);

    // A name must be free among the documents of its kind and on disk; the guard only
    // stops a search that nothing could ever end.
    const int kGuard = 1000000;
    if (plainFirst) {
        const int dot = result.ReverseFind('.');
        const int slash = result.ReverseFind('\\');
        // Only a dot after the last backslash starts an extension. In "C:\my.art\hero" the dot is
        // at 5 and the backslash at 9, so nothing is cut.
        if (dot > slash)
            result = result.Left(dot);
        CString candidate = result + extension;
        // IsFileAvailable answers TRUE for a name that is taken, so the loop runs until it says
        // FALSE. With "hero.zcg" and "hero1.zcg" taken, the result is "hero2.zcg".
        for (int n = 1; n < kGuard && IsFileAvailable(candidate, FALSE, tmpl); ++n)
            candidate.Format("%s%d%s", (LPCTSTR)result, n, (LPCTSTR)extension);
        return candidate;
    }
    const DocKind kind = GetKindOfNativeExtension(extension);
    int localCounter = 0;
    // A reference, so that the count lives on in the member after the call and a number handed out
    // is not offered again until the counters are reset. An extension of no native kind counts
    // from 0 in each call.
    int& counter = kind != kindNone ? m_untitledCounters[kind] : localCounter;
    CString candidate;
    for (int tries = 0; tries < kGuard; ++tries) {
        // The counter moves on with every try, also with the one that succeeds: starting at 4 with
        // number 4 taken, the name gets 5 and the counter is left at 6.
        candidate.Format("%s%d%s", (LPCTSTR)result, counter++, (LPCTSTR)extension);
        if (!IsFileAvailable(candidate, FALSE, tmpl))
            break;
    }
    return candidate;
}

// --- Availability and lookups ------------------------------------------------------------------

BOOL CTessarinApp::IsFileAvailable(LPCTSTR path, BOOL exact, CDocTemplate* pTemplate)
{
    // TRUE means that the name is in use, by an open document of the template or, unless exact is
    // set, by a file on disk. Callers looking for a free name therefore wait for FALSE.
    if (path == nullptr || *path == '\0')
        return FALSE;
    CString wanted(path);
    wanted.MakeUpper();
    // Without a template no open document is looked at; with exact set as well, the answer is then
    // FALSE for every path.
    if (pTemplate != nullptr) {
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            CString open = pTemplate->GetNextDoc(pos)->GetPathName();
            if (exact) {
                if (PathsEqual(open, path))
                    return TRUE;
            } else {
                open.MakeUpper();
                // Both texts are in upper case and the wanted one may be any part of the open
                // path. A bare "hero.zcg" thus matches an open "C:\art\hero.zcg" in whatever
                // folder it lies.
                if (!open.IsEmpty() && strstr(open, wanted) != nullptr)
                    return TRUE;
            }
        }
    }
    // The disk is asked only in the loose form, and the name is resolved as a link first, so a
    // relative name is looked for in the project as well.
    if (!exact) {
        const CString resolved = ResolveLinkedFilePath(path, TRUE, nullptr, TRUE);
        if (!resolved.IsEmpty() && FileExists(resolved))
            return TRUE;
    }
    return FALSE;
}

// If the kind has no template, null is passed on: the exact form then answers FALSE and the loose
// form looks only on disk. The cell and palette forms below behave alike.
BOOL CTessarinApp::IsCharacterFileAvailable(LPCTSTR path, BOOL exact)
{
    return IsFileAvailable(path, exact, GetTemplateOfKind(kindCharacter));
}

BOOL CTessarinApp::IsCellFileAvailable(LPCTSTR path, BOOL exact)
{
    return IsFileAvailable(path, exact, GetTemplateOfKind(kindCell));
}

BOOL CTessarinApp::IsPaletteFileAvailable(LPCTSTR path, BOOL exact)
{
    return IsFileAvailable(path, exact, GetTemplateOfKind(kindPalette));
}

// Looks through the documents of all templates and compares the path as it is given. A relative
// link is not resolved here, as it is in FindDocumentOfKind.
BOOL CTessarinApp::IsPathOpen(LPCTSTR path)
{
    if (m_pDocManager == nullptr || path == nullptr || *path == '\0')
        return FALSE;
    POSITION pos = m_pDocManager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* tmpl = m_pDocManager->GetNextDocTemplate(pos);
        POSITION docPos = tmpl->GetFirstDocPosition();
        while (docPos != nullptr) {
            if (PathsEqual(tmpl->GetNextDoc(docPos)->GetPathName(), path))
                return TRUE;
        }
    }
    return FALSE;
}

// --- Linked files -------------------------------------------------------------------------------

CString CTessarinApp::ResolveLinkedFilePath(LPCTSTR name, BOOL addMaterialFolder, LPCTSTR baseFolder,
                                            BOOL search)
{
    // Turns a link's name into a path. Folders are tried in the order base, material, project, and
    // documents not saved yet come before files on disk. An empty result means that nothing was
    // found.
    if (name == nullptr || *name == '\0')
        return CString();
    // An absolute name is returned untouched, even when no such file exists; callers that need the
    // file must check for it.
    if (IsAbsolutePath(name))
        return CString(name);
    const CString base(baseFolder != nullptr ? baseFolder : "");
    const CString material = addMaterialFolder ? GetMaterialFolderFor(name) : CString();
    const CString project = GetProjectFolder();

    CString list;
    // The order of this list is the order of the search. Empty folders are left out so that no
    // empty entry gets between the semicolons: base "C:\a", no material folder and project "C:\p"
    // give "C:\a;C:\p".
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
        if (FindUntitledDocument(m_pDocManager, inMaterial) != nullptr)
            return inMaterial;
    }
    char fileName[MAX_PATH] = {};
    GetPathFileName(name, fileName, MAX_PATH);
    // Beside the base folder only the file name counts, any folders in the link are dropped:
    // "chars\hero.zcg" with base "C:\scenes" is looked for as "C:\scenes\hero.zcg".
    if (!base.IsEmpty()) {
        const CString inBase = ResolveDotPath(base, fileName);
        if (FindUntitledDocument(m_pDocManager, inBase) != nullptr)
            return inBase;
    }

    CString found;
    if (!FindFileInFolderList(found, list, name, search != FALSE))
        return CString();
    // A path that was found but has no file behind it is not final while a base folder is given:
    // the bare file name is tried there next. If that fails too, the first result is returned, so
    // the caller can receive a path without a file.
    if (base.IsEmpty() || FileExists(found))
        return found;
    CString beside;
    if (FindFileInFolderList(beside, base, fileName, search != FALSE))
        return beside;
    return found;
}

// The folder of the given file is searched before the project folder; the material folder is left
// out. With a null file, or one without a folder, only the project folder remains.
CString CTessarinApp::ResolvePathBesideFile(LPCTSTR name, LPCTSTR file)
{
    return ResolveLinkedFilePath(name, FALSE, FolderOf(file != nullptr ? file : ""), FALSE);
}

CString CTessarinApp::GetMaterialFolderFor(LPCTSTR path)
{
    // Maps an extension to the name of a material folder, ignoring case: ".kcg" is listed and
    // gives "zcg", while ".zsc" is not listed and gives its own "zsc". A path without an extension
    // belongs to the project folder itself.
    const CString ext = GetExtensionOfPath(path);
    if (ext.IsEmpty())
        return GetProjectFolder();
    // In-house and previous-generation files live with their native kind.
    static const struct {
        const char* ext;
        const char* folder;
    } kFolders[] = {{".vcl", "zcl"}, {".kcl", "zcl"}, {".vcg", "zcg"}, {".kcg", "zcg"}, {".vsc", "zsc"},
                    {".ksc", "zsc"}, {".vob", "zce"}, {".kob", "zce"}, {".zob", "zce"}};
    for (const auto& entry : kFolders) {
        if (ext.CompareNoCase(entry.ext) == 0)
            return GetMaterialFolder(entry.folder);
    }
    return GetMaterialFolder(ext.Mid(1));
}

CString CTessarinApp::GetMaterialFolder(LPCTSTR name)
{
    // The project's resource folder entries belong to the project tree, which keeps none
    // yet: every kind uses the project folder.
    (void)name;
    return GetProjectFolder();
}

CString CTessarinApp::GetDisplayPath(LPCTSTR path, BOOL byMaterialFolder)
{
    // A path outside the project folder is shown in full. Inside it, the path is made relative to
    // the material folder if that is asked for and contains the file, else to the project folder.
    if (path == nullptr || *path == '\0')
        return CString();
    if (!IsInProjectFolder(path))
        return CString(path);
    CString out;
    if (byMaterialFolder) {
        CString material = GetMaterialFolderFor(path);
        // With the closing backslash the prefix test stops at a whole folder name: "C:\p\art\"
        // does not match "C:\p\artwork\a.zcg".
        if (!material.IsEmpty() && material.Right(1) != "\\")
            material += '\\';
        if (!material.IsEmpty() && CString(path).Left(material.GetLength()).CompareNoCase(material) == 0) {
            MakeRelativePath(out, GetMaterialFolderFor(path), path);
            return out;
        }
    }
    MakeRelativePath(out, GetProjectFolder(), path);
    return out;
}

// Compares text only, ignoring case and the kind of slash; the disk is not asked. While no project
// folder is set, no path is inside it.
BOOL CTessarinApp::IsInProjectFolder(LPCTSTR path)
{
    CString folder = GetProjectFolder();
    if (folder.IsEmpty() || path == nullptr)
        return FALSE;
    folder.Replace('/', '\\');
    // The added backslash keeps neighbours out: "C:\proj" becomes "C:\proj\", which
    // "C:\project2\a.zcg" does not start with.
    if (folder.GetLength() > 1 && folder.Right(1) != "\\")
        folder += '\\';
    CString text(path);
    text.Replace('/', '\\');
    return text.GetLength() >= folder.GetLength() && text.Left(folder.GetLength()).CompareNoCase(folder) == 0;
}

CString CTessarinApp::GetProjectFolder() const { return m_projectDirectory; }

// Also makes the folder the current directory of the process, which relative file names then refer
// to. The result tells whether that worked; the project folder is kept even if it did not. A null
// or empty folder clears the project and leaves the current directory alone.
BOOL CTessarinApp::SetProjectFolder(LPCTSTR folder)
{
    if (folder == nullptr || *folder == '\0') {
        m_projectDirectory.Empty();
        return FALSE;
    }
    m_projectDirectory = folder;
    return SetCurrentDirectoryA(folder);
}

CString CTessarinApp::GetProjectLabelForExtension(LPCTSTR path)
{
    // The labels are the project's resource folder entries, which no project tree keeps yet.
    (void)path;
    return CString();
}

// --- Pending reference ---------------------------------------------------------------------------

void CTessarinApp::SetPendingReference(LPCTSTR path, int number)
{
    // There is room for one reference, so a new one replaces the last. The number 0 stands for
    // none: a path stored with it is not handed out by TakePendingReference.
    m_pendingPath = path != nullptr ? path : "";
    m_pendingNumber = number;
}

BOOL CTessarinApp::TakePendingReference(CString& path, int& number)
{
    // Hands the reference over once: it is copied out and then cleared, so a second call gets
    // FALSE, an empty path and 0.
    if (m_pendingNumber == 0) {
        path.Empty();
        number = 0;
        return FALSE;
    }
    path = m_pendingPath;
    number = m_pendingNumber;
    m_pendingPath.Empty();
    m_pendingNumber = 0;
    return TRUE;
}
