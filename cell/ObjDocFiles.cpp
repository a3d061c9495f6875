// CObjDoc: opening and saving the native and the older cell files. Each reader parses the
// whole file before the document takes anything, so a refused file leaves the document as
// it was; each writer builds the whole file in memory and saves it whole or not at all
// (SaveFileWhole), so a failed save never damages the file that was there.
#include "ObjDoc.h"

#include "CellFileContents.h"
#include "ObjFileKob.h"
#include "ObjFileVob.h"
#include "ObjFileZce.h"

#include "docbase/FileReporting.h"
#include "docbase/Settings.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "character/ChrDoc.h"
#include "graphics/FileMessages.h"
#include "graphics/PathFunctions.h"
#include "platform/ByteReader.h"
#include "platform/MessageBox.h"
#include "platform/WholeFileSave.h"
#include "res/resource.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {
// The extension is given with its dot, as in ".vob", and compared without regard to case. The
// search is for the last dot in the whole path, so with a dot only in a folder name the tail still
// holds a separator and matches no plain extension. A null path gives false.
bool HasExtension(const char* path, const char* extension)
{
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    return dot && lstrcmpiA(dot, extension) == 0;
}

// Reads the whole file; a file that cannot be read is reported with the platform's report.
bool ReadCellFileBytes(const char* path, CByteArray& bytes)
{
    CFileException error;
    if (ReadWholeFile(path, bytes, &error))
        return true;
    error.ReportError();
    return false;
}

}  // namespace

BOOL CObjDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    // MAX_PATH counts the closing zero, so the longest path taken is one character shorter.
    if (!lpszPathName || std::strlen(lpszPathName) >= MAX_PATH) {
        CFileException tooLong(CFileException::badPath, -1, lpszPathName ? lpszPathName : "");
        tooLong.ReportError();
        return FALSE;
    }
    SetNew(FALSE);
    // Only .vob goes to the older reader; every other extension is read as a native file.
    const int read =
        HasExtension(lpszPathName, ".vob") ? ReadVobFile(lpszPathName) : ReadCellFile(lpszPathName);
    return read ? TRUE : FALSE;
}

// Writes the file first and changes the document's state only after that succeeded. A failed save
// so leaves the name, the modified flag and the clean snapshot as they were.
BOOL CObjDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName)
        return FALSE;
    const CString target(lpszPathName);
    // The backup has to come before the write, which replaces the file the backup is made from.
    MakeBackup(target, BackupExtension);
    const int written = HasExtension(target, ".vob") ? WriteVobFile(target) : WriteCellFile(target, 0);
    if (!written)
        return FALSE;
    // Kept before SetPathName overwrites it, since NotifyRenamed needs both names. The comparison
    // is case-sensitive, so a save that changes only the case of the name counts as a rename.
    const CString oldPath = GetPathName();
    if (std::strcmp(oldPath, target) != 0) {
        SetPathName(target, TRUE);
        NotifyRenamed(oldPath, target);
    }
    SetNew(FALSE);
    MarkCleanSnapshot();
    SetModifiedAndNotify(FALSE, FALSE);
    return TRUE;
}

int CObjDoc::ReadCellFile(const char* path)
{
    CByteArray bytes;
    if (!ReadCellFileBytes(path, bytes))
        return 0;
    CCellFileContents contents;
    try {
        // This reader makes no difference between the kinds of failure: everything but
        // CellFileRead is reported as damage, and so is running out of memory.
        if (CObjFileZce::Parse(bytes.GetData(), static_cast<size_t>(bytes.GetSize()), contents) !=
            CellFileRead) {
            ReportDamagedFile(path);
            return 0;
        }
    } catch (const std::bad_alloc&) {
        ReportDamagedFile(path);
        return 0;
    }
    // The link is opened, its extension is kept and the document starts unmodified.
    AdoptFileContents(contents, path, true, false, false);
    return 1;
}

// Does two jobs. With a path it writes the cell file and, if wanted, a separate 1D character file
// beside it. Without a path it writes nothing and only builds the 1D image for imageOut. quiet
// suppresses this method's own questions and messages, though exceptions are still reported.
int CObjDoc::WriteCellFile(const char* path, int quiet, int write1D, CChrImage** imageOut)
{
    // Cleared first, so that the caller finds null after every early return.
    if (imageOut)
        *imageOut = nullptr;
    const bool hasPath = path && *path;
    const bool oneDimensional = WritesCharacterBlock();
    CChrDoc* chr = GetLinkedCharacterDocument();
    CChrImage* characters = chr ? chr->GetImage() : nullptr;
    // The character block is made from the linked characters, so without them the file is refused
    // before anything is built.
    if (oneDimensional && !characters) {
        if (!quiet)
            AfxMessageBox(IDS_CELL_1D_NEEDS_CHARACTERS, MB_OK | MB_ICONERROR);
        return 0;
    }
    CString oneDimensionalPath;
    if (!hasPath) {
        // Without a path the image is the only product, so it is asked for whatever the caller
        // passed.
        write1D = 1;
    } else {
        oneDimensionalPath = OneDimensionalCharacterPath(path);
        // Only a file that carries 1D characters can give a 1D character file.
        if (!write1D && oneDimensional && IsShiftHeld()) {
            CString question;
            question.Format(static_cast<UINT>(IDS_CELL_1D_SEPARATE_FILE), oneDimensionalPath.GetString());
            // A quiet call with Shift held counts as a yes, since no question may be shown.
            write1D = quiet || AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
        }
    }
    std::unique_ptr<CChrImage> image;
    if (write1D && oneDimensional) {
        image = MakeOneDimensionalImage(*characters);
        // A failed image ends the call only when the image was all that was wanted. With a path
        // the cell file is still written, just without the separate character file.
        if (!image && !hasPath)
            return 0;
    } else if (!hasPath) {
        return 0;  // nothing to build: the characters are not mapped in 1D
    }
    // The link is stored relative to the folder of the file being written. It stays empty when the
    // document has no link.
    CString link;
    if (hasPath && !m_linkedPath.IsEmpty())
        MakeRelativePath(link, FolderOfFullPath(path), m_linkedPath);
    std::vector<BYTE> bytes;
    try {
        // Everything is built in memory before the file is touched, so a failure here leaves the
        // old file alone. The image argument is null when no 1D arrangement was made.
        bytes = CObjFileZce::Build(*this, link, oneDimensional, characters, image.get());
    } catch (CException* e) {
        e->ReportError();
        // MFC exceptions caught by pointer belong to the handler and have to be deleted by it.
        e->Delete();
        return 0;
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError();
        return 0;
    }
    if (hasPath) {
        // The cell file goes first. Once it is written the method returns 1, even if the character
        // file after it is skipped or fails with a report.
        if (!WriteFileBytes(path, bytes))
            return 0;
        if (image) {
            // The 1D arrangement never replaces the characters it was made from.
            if (oneDimensionalPath.CompareNoCase(m_linkedPath) == 0) {
                if (!quiet) {
                    CString text;
                    text.Format(static_cast<UINT>(IDS_CELL_1D_WOULD_REPLACE_LINK),
                                oneDimensionalPath.GetString());
                    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
                }
            } else {
                try {
                    image->WriteZcg(oneDimensionalPath);
                } catch (CException* e) {
                    e->ReportError();
                    e->Delete();
                }
            }
        }
    }
    // The caller takes ownership and has to delete the image. Without imageOut the unique_ptr
    // frees it on return.
    if (imageOut)
        *imageOut = image.release();
    return 1;
}

// The 1D character file takes the folder and name of the cell file and only the extension differs,
// so saving under the name of the linked character file can lead to the link itself. WriteCellFile
// checks for that.
CString CObjDoc::OneDimensionalCharacterPath(const char* path)
{
    CString result;
    ReplaceExtension(result, path ? path : "", ".zcg", nullptr);
    return result;
}

// GetKeyState sets the high bit while the key is down, which makes the returned SHORT negative.
bool CObjDoc::IsShiftHeld() const { return GetKeyState(VK_SHIFT) < 0; }

// Makes a new image as wide as the linked one, with enough rows for the characters the cells use
// in 1D. Returns null when the totals cannot be computed, nothing is needed or the image would be
// too tall.
std::unique_ptr<CChrImage> CObjDoc::MakeOneDimensionalImage(CChrImage& linked)
{
    int total = 0, cellUnits = 0;
    if (!ComputeCharUnitTotals(0, &total, &cellUnits) || total < 0)
        return nullptr;
    const int width = linked.GetTileWidth();
    // The total counts units of 32 bytes: 100 units are 100 tiles of 32 bytes or 50 tiles of 64.
    // The product is taken in 64 bits so that a large total does not overflow.
    const long long characterCount = static_cast<long long>(total) * 32 / linked.GetRawTileSize();
    if (width <= 0 || characterCount <= 0)
        return nullptr;
    // Rounds up to whole rows: 50 characters at width 32 give (50 + 31) / 32 = 2 rows. The width
    // test above keeps the divisor from being 0.
    const long long rows = (characterCount + width - 1) / width;
    // The limit also makes the cast to int below lossless.
    if (rows > 0x7FFF)
        return nullptr;
    auto image = std::make_unique<CChrImage>();
    if (!image->Create(width, static_cast<int>(rows), 0, linked.GetMode()))
        return nullptr;
    // The new image can hold more or fewer tiles than the linked one, so the smaller count limits
    // the copy. Tiles past it stay as Create left them.
    const int copied = std::min(image->GetTileCount(), linked.GetTileCount());
    for (int i = 0; i < copied; ++i)
        image->SetTile(i, linked.GetTile(i), true);
    for (int slot = 0; slot < CChrImage::PathSlots; ++slot)
        image->SetPathSlot(linked.GetPathSlot(slot), slot);
    return image;
}

int CObjDoc::ReadVobFile(const char* path)
{
    CByteArray bytes;
    if (!ReadCellFileBytes(path, bytes))
        return 0;
    CCellFileContents contents;
    // Counts as damaged until the parser says otherwise.
    CellFileResult result = CellFileDamaged;
    try {
        result = CObjFileVob::Parse(bytes.GetData(), static_cast<size_t>(bytes.GetSize()), *this, contents);
    } catch (const std::bad_alloc&) {
        result = CellFileDamaged;
    }
    switch (result) {
    case CellFileRead: break;
    case CellFileUnknownFormat: ReportFileMessage(IDS_UNKNOWN_FORMAT); return 0;
    case CellFileNewerVersion: AfxMessageBox(IDS_NEWER_VERSION, MB_OK); return 0;
    // A tail that names no version this reader knows is a damaged end as far as the user
    // can tell: the open is refused with the path, never silently.
    case CellFileWrongVersion:
    default: ReportDamagedFile(path); return 0;
    }
    // The only reader that asks for a .vcg link to be turned into .zcg.
    AdoptFileContents(contents, path, true, true, false);
    return 1;
}

// Adds the cells of an older cell block behind those already there. The block is split and the
// room for all of its cells checked before the first one is added.
int CObjDoc::UnpackCells(const BYTE* block, size_t size)
{
    std::vector<CObjFileVob::OlderCellSpan> cells;
    if (!CObjFileVob::SplitCellBlock(block, size, cells)) {
        AfxMessageBox(IDS_CELL_BLOCK_DAMAGED, MB_OK | MB_ICONERROR);
        return 0;
    }
    // All or nothing: with room for 3 more cells, a block of 4 is refused with the limit message.
    if (cells.size() > static_cast<size_t>(MaxCells - GetCellCount())) {
        CString format, text;
        format.LoadString(IDS_CELL_LIMIT);
        text.Format(format, static_cast<int>(MaxCells));
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return 0;
    }
    for (const CObjFileVob::OlderCellSpan& span : cells) {
        const int index = AddCell();
        CObjSet* cell = index >= 0 ? GetCell(index) : nullptr;
        if (cell == nullptr)
            return 0;
        // Each affine set takes three words.
        std::vector<WORD> affine(span.sets * 3);
        // The words are put together from bytes, low byte first: 0x34 and 0x12 give 0x1234. This
        // works wherever the block starts and needs no aligned pointer.
        for (size_t i = 0; i < affine.size(); ++i)
            affine[i] = static_cast<WORD>(span.affine[2 * i] | (span.affine[2 * i + 1] << 8));
        if (span.sets)
            cell->SetAffineFromWords(affine.data(), static_cast<int>(span.sets));
        // The object set takes at most 128 OBJs: the count is cut, the words stay in place.
        const DWORD kept = std::min<DWORD>(span.count, MaxObjs);
        // SetFromAttributeWords gets a two-byte count, low byte first, followed by six bytes for
        // each OBJ. 128 kept OBJs make 770 bytes.
        std::vector<BYTE> words(2 + 6 * static_cast<size_t>(kept));
        words[0] = static_cast<BYTE>(kept);
        words[1] = static_cast<BYTE>(kept >> 8);
        std::copy(span.words, span.words + 6 * static_cast<size_t>(kept), words.begin() + 2);
        cell->SetFromAttributeWords(words.data(), words.size());
    }
    return 1;
}

int CObjDoc::WriteVobFile(const char* path)
{
    CString link;
    if (!m_linkedPath.IsEmpty())
        MakeRelativePath(link, FolderOfFullPath(path), m_linkedPath);
    const int option = GetPerCell1DOption();
    // The forced output wins over the option: it gives 2 whether the option is on or not, the
    // option alone gives 1, and neither gives 0.
    const BYTE ccam = m_forceCharOutput ? 2 : (option ? 1 : 0);
    std::vector<BYTE> bytes;
    try {
        // Either of the two settings is enough to turn the third argument on; ccam tells which one
        // it was.
        bytes = CObjFileVob::Build(*this, link, option || m_forceCharOutput, ccam);
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError();
        return 0;
    }
    return WriteFileBytes(path, bytes) ? 1 : 0;
}

// Reads an older file into what becomes a new, unsaved document. Parsing comes before
// OnNewDocument, so a refused file does not empty the document that is open.
int CObjDoc::ImportKobFile(const char* path)
{
    CByteArray bytes;
    if (!path || !ReadCellFileBytes(path, bytes))
        return 0;
    CCellFileContents contents;
    CellFileResult result = CellFileDamaged;
    try {
        result = CObjFileKob::Parse(bytes.GetData(), static_cast<size_t>(bytes.GetSize()), *this, contents);
    } catch (const std::bad_alloc&) {
        result = CellFileDamaged;
    }
    switch (result) {
    case CellFileRead: break;
    case CellFileUnknownFormat:
    // A wrong version is reported here as an unknown format, while ReadVobFile reports it as
    // damage.
    case CellFileWrongVersion: ReportFileMessage(IDS_UNKNOWN_FORMAT); return 0;
    case CellFileNewerVersion: ReportFileMessage(IDS_NEWER_VERSION); return 0;
    default: ReportDamagedFile(path); return 0;
    }
    if (!CCellDocBase::OnNewDocument())
        return 0;
    // Named after the imported file with the native extension, so that a save writes a
    // native file.
    MakeUntitledPath(path);
    // Replaces the extension only if MakeUntitledPath did not already give the native one. FALSE
    // keeps the name, which has no file yet, out of the recent file list.
    if (!HasExtension(GetPathName(), NativeExtension)) {
        CString native;
        ReplaceExtension(native, path, NativeExtension, nullptr);
        SetPathName(native, FALSE);
    }
    // The link names the character file under its native extension; it is not opened.
    if (!contents.m_link.IsEmpty()) {
        CString native;
        ReplaceExtension(native, contents.m_link, ".zcg", nullptr);
        contents.m_link = native;
    }
    // path is still the imported file's, so its relative link is resolved from the folder it came
    // from and not from the new name.
    AdoptFileContents(contents, path, false, false, true);
    return 1;
}

// The common end of the three readers: replaces the document's contents with parsed ones. The
// cells and animations are moved out of contents, so the caller cannot use them afterwards.
// openLink also opens the character file, vcgToZcg changes the link's extension and modified sets
// the starting state.
void CObjDoc::AdoptFileContents(CCellFileContents& contents, const char* path, bool openLink, bool vcgToZcg,
                                bool modified)
{
    // Stays set for the whole exchange and is cleared after the first undo state is pushed. There
    // is no return in between, and one added later would have to clear it too.
    m_loading = 1;
    // The old contents have to go before the new cells are moved into the same slots.
    DeleteContents();
    // Cells beyond the document's fixed limit are dropped, and so are animations below. Each count
    // is set from the cut number, so it never passes the end of its array.
    const size_t cells =
        contents.m_cells.size() < size_t(MaxCells) ? contents.m_cells.size() : size_t(MaxCells);
    for (size_t i = 0; i < cells; ++i)
        m_cells[i] = std::move(contents.m_cells[i]);
    m_itemCount = static_cast<int>(cells);
    const size_t animations = contents.m_animations.size() < size_t(MaxAnimations)
                                  ? contents.m_animations.size()
                                  : size_t(MaxAnimations);
    for (size_t i = 0; i < animations; ++i)
        m_animations[i] = std::move(contents.m_animations[i]);
    m_animationCount = static_cast<int>(animations);
    m_currentAnimation = 0;
    // Keeps the value within 0 to 3: a 6 in the file becomes 2.
    m_boundary = contents.m_boundary & 3;
    m_compress = contents.m_compress ? 1 : 0;
    m_forceCharOutput = contents.m_forceCharOutput;
    SetMappingMode(contents.m_2d);
    SetComment(contents.m_comment);

    // Two names are kept from here on: resolved is the file the link names, linked is what the
    // document will store. They differ only when a .vcg link is turned into .zcg.
    CString resolved;
    if (!contents.m_link.IsEmpty())
        resolved = ResolveCharacterLink(contents.m_link, FolderOfFullPath(path));
    CString linked = resolved;
    if (vcgToZcg && HasExtension(resolved, ".vcg"))
        ReplaceExtension(linked, resolved, ".zcg", nullptr);
    // A character file already available under either name is enough. If neither is, the file is
    // opened under resolved, the name the cell file really holds.
    if (openLink && !resolved.IsEmpty()) {
        const COpenDocumentRegistry* documents = EditorDocuments();
        CDocTemplate* characters = documents ? documents->GetTemplateOfKind(kindCharacter) : nullptr;
        // The cells are edited and drawn through their characters: a character file that is
        // not open yet is opened with them (as a screen opens its characters); a missing one
        // is reported.
        const bool open = documents && (documents->IsFileAvailable(resolved, TRUE, characters) ||
                                        documents->IsFileAvailable(linked, TRUE, characters));
        if (documents && !open)
            OpenCharacterLink(resolved, GetPathFileName(path));
    }
    // Called even when there is no link, so that the link of the earlier contents does not stay
    // behind.
    SetLinkedCharFile(linked);
    for (int& mark : m_windowMarks)
        mark = 0;
    // An imported file is not on disk as it is shown: modified, with no clean snapshot.
    CAssocDoc::SetModifiedFlag(modified ? TRUE : FALSE);
    // Pushed after contents, link and modified flag are in place, so the first undo state is the
    // file as it was loaded.
    PushUndoState(0, 1);
    m_loading = 0;
}

// The registry of open documents resolves the link when there is one. Otherwise the stored path is
// joined to the folder, and without a folder it comes back unchanged.
CString CObjDoc::ResolveCharacterLink(const char* stored, const char* folder)
{
    if (COpenDocumentRegistry* documents = EditorDocuments())
        return documents->ResolveLinkedFilePath(stored, TRUE, folder && folder[0] ? folder : nullptr, TRUE);
    CString resolved(stored);
    if (folder && folder[0])
        MakeAbsolutePath(resolved, folder);
    return resolved;
}

void CObjDoc::OpenCharacterLink(const char* resolved, const char* referrer)
{
    // Without an editor shell nothing is opened and the link is still set by the caller.
    if (IEditorShell* shell = EditorShell())
        shell->OpenReferencedFile(resolved, referrer);
}

// Gives exactly 0 or 1, whatever non-zero value the setting holds. Missing settings count as off.
int CObjDoc::GetPerCell1DOption() const
{
    const CSettings* settings = EditorSettings();
    return settings && settings->m_objOption[CSettings::ObjOneDimensionalExport] != 0 ? 1 : 0;
}

BOOL CObjDoc::WriteFileBytes(const char* path, const std::vector<BYTE>& bytes)
{
    // The callback only fills the file it is handed; creating and replacing are left to
    // SaveFileWhole. Both writers of this document save through here.
    return SaveFileWhole(
        path,
        [&bytes](CFile& file) {
            // Nothing is written for an empty vector, whose data() may be null.
            if (!bytes.empty())
                file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        },
        NotCreatedFormat);
}
