// CScrDoc: reading, writing and importing screen files, and the BMP image of a screen. A
// file is parsed whole (ScrFile.*) before the document takes anything from it; a write
// saves the file whole or not at all (SaveFileWhole).
#include "ScrDoc.h"
#include "docbase/FileReporting.h"

#include "ChrDoc.h"
#include "graphics/CharacterFileOpener.h"
#include "graphics/FileMessages.h"
#include "graphics/PathFunctions.h"
#include "platform/CmdTarget.h"
#include "platform/CommonDialogs.h"
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/MessageBox.h"
#include "platform/WholeFileSave.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {
enum { FormatZsc = 0, FormatVsc = 1, FormatKsc = 2 };

// The extension of the file-name part of path (with its dot), or empty.
CString ExtensionOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    const int dot = path.ReverseFind('.');
    return dot > slash ? path.Mid(dot) : CString();
}

// A network path, which a file's link never opens by itself.
bool IsNetworkPath(const CString& path)
{
    return path.GetLength() >= 2 && (path[0] == '\\' || path[0] == '/') &&
           (path[1] == '\\' || path[1] == '/');
}

}  // namespace

// ---------------------------------------------------------------------------------------
// reading

bool CScrDoc::ParseFile(const char* path, int format, CScrFileContent& content)
{
    std::vector<BYTE> bytes;
    if (!path || !ReadWholeCharacterFile(path, bytes))
        return false;
    ScrReadStatus status = ScrReadDamaged;
    try {
        const BYTE* data = bytes.empty() ? reinterpret_cast<const BYTE*>("") : bytes.data();
        status = format == FormatZsc   ? ParseZsc(data, bytes.size(), content)
                 : format == FormatVsc ? ParseVsc(data, bytes.size(), content)
                                       : ParseKsc(data, bytes.size(), content);
    } catch (const std::bad_alloc&) {
        status = ScrReadDamaged;
    }
    switch (status) {
    case ScrReadOk: return true;
    case ScrReadUnknown: ReportFileMessage(IDS_UNKNOWN_FORMAT); break;
    case ScrReadNewer: ReportFileMessage(IDS_NEWER_VERSION); break;
    // A trailer without a usable size or mode leaves nothing to make a screen of: the file
    // is damaged, and the user is told so.
    case ScrReadNoSizeOrMode: ReportDamagedFile(path); break;
    case ScrReadBadSize:
        if (format == FormatZsc) {
            CString format314, text;
            format314.LoadString(IDS_SCR_SIZE_REFUSED);
            text.Format(format314.GetString(), content.width, content.height, path);
            AfxMessageBox(text, MB_OK | MB_ICONERROR);
        } else {
            // A size no screen can have: the file is damaged, and the user is told so.
            ReportDamagedFile(path);
        }
        break;
    default: ReportDamagedFile(path); break;
    }
    return false;
}

void CScrDoc::AdoptContent(CScrFileContent&& content)
{
    ClearUndo();
    // The parsed cells become the grid as they are: the size was checked by the parser.
    if (!IsScrSizeAllowed(content.width, content.height, content.affine) ||
        content.cells.size() != static_cast<size_t>(content.width) * static_cast<size_t>(content.height))
        return;
    FreeBlocks();
    m_cells = std::move(content.cells);
    m_width = content.width;
    m_height = content.height;
    m_affine = content.affine ? 1 : 0;
    MakeBlockArrays();
    for (CScrCell& cell : m_cells)
        cell.marks = 0;
    m_markSummary = 0;
    m_colorMode = content.colorMode;
    m_clearCode = content.clearCode;
    m_clearCode.cleared = 1;
    m_clearCode.marks = 0;
    m_comment = content.comment;
    if (content.hasGrid) {
        m_gridOn = content.gridOn;
        m_gridWidth = content.gridWidth;
        m_gridHeight = content.gridHeight;
    }
}

void CScrDoc::LinkStoredPath(const CString& stored, const char* path, bool vscRules)
{
    const CString resolved = ResolveStoredLink(stored, FolderPartOf(path));
    if (!vscRules) {
        SetLinkedCharacter(resolved, false);
        if (resolved.IsEmpty() || IsCharacterFileAvailable(resolved) || IsNetworkPath(resolved))
            FindLinkedDocument();
        else
            OpenReferencedCharacterFile(resolved);
        return;
    }
    // A link without an extension names no character file.
    if (ExtensionOf(resolved).IsEmpty())
        return;
    CString native = resolved;
    if (ExtensionOf(resolved).CompareNoCase(".vcg") == 0)
        ReplaceExtension(native, resolved, ".zcg", nullptr);
    SetLinkedCharacter(native, false);
    if (!IsCharacterFileAvailable(resolved) && !IsCharacterFileAvailable(native) && !IsNetworkPath(resolved))
        OpenReferencedCharacterFile(resolved);
    else
        FindLinkedDocument();
}

int CScrDoc::ReadZsc(const char* path)
{
    CScrFileContent content;
    if (!ParseFile(path, FormatZsc, content))
        return 0;
    const CString link = content.link;
    AdoptContent(std::move(content));
    if (!HasGrid())
        return 0;
    LinkStoredPath(link, path, false);
    RenderBlocks(false);
    PushUndo(false);
    return 1;
}

int CScrDoc::ReadVsc(const char* path)
{
    CScrFileContent content;
    if (!ParseFile(path, FormatVsc, content))
        return 0;
    const CString link = content.link;
    AdoptContent(std::move(content));
    if (!HasGrid())
        return 0;
    m_linkedPath.Empty();
    if (!link.IsEmpty())
        LinkStoredPath(link, path, true);
    RenderBlocks(false);
    PushUndo(false);
    return 1;
}

int CScrDoc::ImportMap(const char* path)
{
    // Nothing is read from a ".map" file; the user is told so instead of seeing nothing.
    CString format, text;
    format.LoadString(IDS_SCR_MAP_NOT_READ);
    text.Format(format.GetString(), path);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return 0;
}

int CScrDoc::ImportKsc(const char* path)
{
    if (!path)
        return 0;
    if (ExtensionOf(path).CompareNoCase(".map") == 0)
        return ImportMap(path);
    CScrFileContent content;
    if (!ParseFile(path, FormatKsc, content))
        return 0;
    const CString link = content.link;
    AdoptContent(std::move(content));
    if (!HasGrid())
        return 0;
    // Named after the imported file, so that a later save writes a native file.
    MakeUntitledPath(path);
    if (ExtensionOf(GetPathName()).CompareNoCase(NativeExtension) != 0) {
        CString native;
        ReplaceExtension(native, path, NativeExtension, nullptr);
        SetPathName(native, FALSE);
    }
    m_linkedPath.Empty();
    if (!link.IsEmpty()) {
        CString native;
        ReplaceExtension(native, link, ".zcg", nullptr);
        SetLinkedCharacter(ResolveStoredLink(native, FolderPartOf(path)), true);
    }
    RenderBlocks(false);
    PushUndo(false);
    // The screen is on no disk in its own format yet: undoing back to it leaves it modified.
    MarkChangedOutsideHistory();
    return 1;
}

// ---------------------------------------------------------------------------------------
// writing

CScrFileContent CScrDoc::MakeFileContent(const char* folder) const
{
    CScrFileContent content;
    content.width = m_width;
    content.height = m_height;
    content.affine = m_affine;
    content.colorMode = m_colorMode;
    content.cells = m_cells;
    content.clearCode = m_clearCode;
    content.hasGrid = true;
    content.gridOn = m_gridOn;
    content.gridWidth = m_gridWidth;
    content.gridHeight = m_gridHeight;
    if (!m_linkedPath.IsEmpty())
        MakeRelativePath(content.link, folder ? folder : "", m_linkedPath);
    content.comment = m_comment;
    return content;
}

int CScrDoc::WriteFile(const char* path, int format)
{
    if (!HasGrid() || !path || !*path)
        return 0;
    const CString target(path);
    CScrFileContent content = MakeFileContent(FolderPartOf(target));
    if (format == FormatZsc) {
        // The colour mode follows the linked characters; without them, the affine flag.
        CChrDoc* chr = GetLinkedCharacterDoc();
        const int mode = chr ? chr->GetColorMode() : 0;
        content.colorMode = chr ? (mode == 6 ? 1 : mode == 8 ? 2 : 0) : m_affine;
    }
    // The file is laid out in memory and written at once: one write instead of one a block
    // head, field and padding.
    const BOOL saved = SaveFileWhole(
        target,
        [&content, format](CFile& file) {
            CMemFile memory(64 * 1024);
            if (format == FormatVsc)
                WriteVscFile(memory, content);
            else
                WriteZscFile(memory, content);
            const UINT length = static_cast<UINT>(memory.GetLength());
            std::unique_ptr<BYTE, decltype(&std::free)> bytes(memory.Detach(), &std::free);
            if (length > 0)
                file.Write(bytes.get(), length);
        },
        NotCreatedFormat);
    if (!saved)
        return 0;
    m_colorMode = content.colorMode;
    return 1;
}

int CScrDoc::WriteZsc(const char* path) { return WriteFile(path, FormatZsc); }

int CScrDoc::WriteVsc(const char* path)
{
    if (WriteFile(path, FormatVsc) == 0)
        return 0;
    const CString oldPath = GetPathName();
    if (std::strcmp(oldPath, path) != 0) {
        SetPathName(path, TRUE);
        NotifyRenamed(oldPath, path);
    }
    MarkSavedStep();
    SetModifiedFlag(FALSE);
    UpdateAllViews(nullptr, HintRedrawAll);
    return 1;
}

bool CScrDoc::WriteScreenBmp(const char* path)
{
    CChrDoc* chr = GetLinkedCharacterDoc();
    CChrImage* source = chr ? chr->GetImage() : nullptr;
    if (!source || !HasGrid() || !path)
        return false;
    CChrImage image;
    if (!image.Create(m_width, m_height, 0, source->GetMode()))
        return false;
    image.SetPathSlot(source->GetPathSlot(0), 0);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const CScrCell& cell = m_cells[static_cast<size_t>(y) * m_width + x];
            const CScrCell& shown = cell.cleared ? m_clearCode : cell;
            ChrTile tile{};
            if (shown.character < source->GetTileCount())
                tile = source->GetTile(shown.character);
            tile.palette = shown.palette;
            tile.flags = 0;
            const int index = y * m_width + x;
            image.SetTile(index, tile, true);
            if (shown.vFlip || shown.hFlip)
                image.FlipTile(index, shown.vFlip != 0, shown.hFlip != 0, true);
        }
    image.RefreshDisplay(true, nullptr);
    return image.WriteBmp(path);
}

bool CScrDoc::SaveAsBmp()
{
    if (!GetLinkedCharacterDoc())
        return false;
    CFileDialog dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_CREATEPROMPT,
                       "BMP files (*.bmp)|*.bmp|");
    if (dialog.DoModal() != IDOK)
        return false;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty())
        return false;
    if (!AskReplaceExistingFile(path))
        return false;
    CWaitCursor wait;
    return WriteScreenBmp(path);
}

void CScrDoc::OnFileSaveAsBmp() { SaveAsBmp(); }

void CScrDoc::OnUpdateFileSaveAsBmp(CCmdUI* pCmdUI) { pCmdUI->Enable(GetLinkedCharacterDoc() != nullptr); }
