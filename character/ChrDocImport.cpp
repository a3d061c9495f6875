// CChrDoc: pictures imported into a new character document: BMP files (their colours
// reduced or their palette kept), pictures read by image plug-ins, and several BMP files
// combined into one image. Every file is checked before the bitmap is touched; a failed
// import leaves the document as it was and its caller deletes it.
#include "ChrDoc.h"

#include "BmpImportQuestions.h"
#include "ChrImportServices.h"
#include "ChrSizeRefusal.h"

#include "docbase/Settings.h"
#include "docbase/EditorContext.h"
#include "docbase/OpenDocumentRegistry.h"
#include "graphics/BmpFileReader.h"
#include "graphics/BmpImport.h"
#include "graphics/ChrImageSize.h"
#include "graphics/PluginManager.h"
#include "palette/PalDoc.h"
#include "platform/MessageBox.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"

#include <algorithm>
#include <new>

namespace {
constexpr int kHardwareCharacters = 1024;
constexpr int kRecommendedCharacters = 65536;

// The file name without folder and extension: the name of a new palette.
CString TitleOf(const char* path)
{
    CString name = path != nullptr ? path : "";
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    name = name.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

ChrImportOptions CChrDoc::GetBmpImportOptions(int& mode) const
{
    ChrImportOptions options;
    mode = 7;
    const CSettings* settings = EditorSettings();
    if (settings == nullptr)
        return options;
    const int* o = settings->m_bmpImportOption;
    options.makeNewPalette = o[CSettings::BmpNewPalette] != 0;
    options.errorDiffusion = o[CSettings::BmpErrorDiffusion] != 0;
    options.pattern = o[CSettings::BmpPatternDither] != 0;
    // A transparent first colour only in a palette made now.
    options.reserveZero = options.makeNewPalette && o[CSettings::BmpTransparentFirst] != 0;
    options.twoPass = o[CSettings::BmpTwoPassAnalysis] != 0;
    const int count = std::min(std::max(o[CSettings::BmpPaletteCount], 1), 16);
    // Another layout value is not made by the options dialog: it counts as the standard one.
    switch (settings->m_bmpImportOptionEx) {
    case 1:
        mode = 6;
        options.palettes = 1;
        break;
    case 2:
        mode = 8;
        options.palettes = count;
        break;
    default:
        mode = 7;
        options.palettes = count;
        break;
    }
    return options;
}

bool CChrDoc::AskImportSize(int width, int height)
{
    const long long characters = static_cast<long long>(width) * height;
    if (characters > kRecommendedCharacters) {
        CString format, text;
        format.LoadString(IDS_RESIZE_TOO_LARGE);
        text.Format(format, kRecommendedCharacters);
        return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (characters > kHardwareCharacters)
        return AfxMessageBox(IDS_IMPORT_BEYOND_HARDWARE, MB_YESNO | MB_ICONQUESTION) == IDYES;
    return true;
}

void CChrDoc::AdoptImportedImage(const char* path, std::unique_ptr<CChrImage> image)
{
    AdoptImage(std::move(image));
    UpdateFreeSizeFlag();
    MakeUntitledPath(path);
    if (GetPathName().Right(4).CompareNoCase(NativeExtension) != 0)
        SetPathName(CPalDoc::ReplaceExtension(path, NativeExtension), FALSE);
}

void CChrDoc::FinishImport()
{
    // The palette the main colour palette window shows now: the one the import made, or the
    // fixed one it used.
    ClearLink();
    m_image->SetPathSlot(GetActivePalettePath(), 0);
    FindLinkedDocument();
    m_image->RefreshDisplay(true, nullptr);
    PushUndo(false);
    // The imported sheet is on no disk yet: undoing back to it leaves it modified.
    MarkChangedOutsideHistory();
    if (COpenDocumentRegistry* documents = EditorDocuments())
        documents->NotifyDocumentOpened(GetPathName());
}

void CChrDoc::TakeImportedImage(const char* path, std::unique_ptr<CChrImage> image)
{
    AdoptImportedImage(path, std::move(image));
    FinishImport();
}

bool CChrDoc::ImportPicture(const char* path, std::vector<BYTE> dib, bool keepPalette)
{
    int width = 0, height = 0;
    if (!PictureSizeInCharacters(dib, width, height))
        return false;
    // A kept palette gives the mode of the picture's depth; otherwise the options decide.
    int mode = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data())->biBitCount == 4 ? 7 : 6;
    auto pending = std::make_unique<PendingImport>();
    if (!keepPalette) {
        pending->options = GetBmpImportOptions(pending->mode);
        mode = pending->mode;
    }
    // What refuses the import is said before the size question, which the user would
    // otherwise answer for nothing: a size no bitmap can have, more memory than the bitmap and
    // the import's work take together, a fixed palette that is missing.
    if (RefuseChrImageSize(width, height, mode, true))
        return false;
    const unsigned long long work =
        BmpImportWorkBytes(dib, !keepPalette, !keepPalette && pending->options.twoPass);
    if (ChrImageMemoryBytes(width, height, true) + work > FreeMemoryBytes()) {
        ReportBmpRefusal(BmpFileResult::OutOfMemory, path);
        return false;
    }
    auto image = std::make_unique<CChrImage>();
    if (!keepPalette && !pending->options.makeNewPalette) {
        // The fixed palette is the one the main colour palette window shows; it must exist.
        image->SetPathSlot(GetActivePalettePath(), 0);
        if (image->GetLinkedPalette() == nullptr) {
            AfxMessageBox(IDS_NO_COLOR_PALETTE, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // Declining is the user's choice: no further message.
    if (!AskImportSize(width, height))
        return false;
    if (!image->Create(width, height, 0, mode)) {
        ReportChrImageMemory(width, height);
        return false;
    }
    if (keepPalette) {
        if (image->ImportDibDirect(dib.data(), dib.size(), TitleOf(path)) < 0)
            return false;
        TakeImportedImage(path, std::move(image));
        return true;
    }
    // The colours are reduced when the document's view is first drawn, with the progress
    // window over it; until then the document holds an empty bitmap of the picture's size.
    pending->options.name = TitleOf(path);
    pending->path = path;
    pending->dib = std::move(dib);
    AdoptImportedImage(path, std::move(image));
    if (!pending->options.makeNewPalette) {
        ClearLink();
        m_image->SetPathSlot(GetActivePalettePath(), 0);
        FindLinkedDocument();
    }
    m_pendingImport = std::move(pending);
    return true;
}

bool CChrDoc::RunPendingImport(void* view)
{
    std::unique_ptr<PendingImport> pending = std::move(m_pendingImport);
    if (pending == nullptr || m_image == nullptr)
        return true;
    // A palette document the conversion makes is closed again when it does not finish.
    auto* services = dynamic_cast<CChrImportServices*>(GetImportServices());
    if (services != nullptr)
        services->ForgetNewPalette();
    const ChrImportOptions& options = pending->options;
    if (m_image->ImportDibInView(view, pending->dib.data(), pending->dib.size(), pending->mode, options) ==
        0) {
        if (services != nullptr)
            services->DiscardNewPalette();
        return false;
    }
    pending.reset();
    UpdateFreeSizeFlag();
    try {
        FinishImport();
    } catch (const std::bad_alloc&) {
        // Not even the first undo step fits: the sheet cannot be kept.
        AfxMessageBox(IDS_IMPORT_NO_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        if (services != nullptr)
            services->DiscardNewPalette();
        return false;
    }
    return true;
}

bool CChrDoc::ImportBmp(const char* path, bool keepPalette)
{
    std::vector<BYTE> dib;
    int bits = 0;
    const BmpFileResult result = ReadBmpFile(path, dib, &bits);
    if (result != BmpFileResult::Ok) {
        ReportBmpRefusal(result, path);
        return false;
    }
    // Only an indexed picture has a palette to keep.
    return ImportPicture(path, std::move(dib), keepPalette && (bits == 4 || bits == 8));
}

bool CChrDoc::ImportWithPlugin(const char* path)
{
    std::vector<BYTE> dib;
    CPluginManager* plugins = CPluginManager::GetInstalled();
    if (plugins == nullptr || !plugins->ReadPicture(path, dib)) {
        AfxMessageBox(IDS_PLUGIN_IMPORT_FAILED, MB_OK | MB_ICONERROR);
        return false;
    }
    return ImportPicture(path, std::move(dib), false);
}

void CChrDoc::AddImportPath(const char* path)
{
    if (path != nullptr && *path != '\0')
        m_importPaths.emplace_back(path);
}

bool CChrDoc::ImportImageList()
{
    const std::vector<CString> paths = std::move(m_importPaths);
    m_importPaths.clear();
    if (paths.empty())
        return false;
    std::vector<std::vector<BYTE>> dibs;
    for (const CString& path : paths) {
        std::vector<BYTE> dib;
        const BmpFileResult result = ReadBmpFile(path, dib);
        if (result != BmpFileResult::Ok) {
            ReportBmpRefusal(result, path);
            return false;
        }
        dibs.push_back(std::move(dib));
    }
    // The series becomes one bitmap of 256 colours in one palette.
    const int mode = 6;
    int width = 0, height = 0;
    if (!PictureSizeInCharacters(dibs.front(), width, height) ||
        RefuseChrImageSize(width, height, mode, true))
        return false;
    unsigned long long work = 0;
    for (const std::vector<BYTE>& dib : dibs)
        work += BmpImportWorkBytes(dib, false, false);
    if (ChrImageMemoryBytes(width, height, true) + work > FreeMemoryBytes()) {
        ReportBmpRefusal(BmpFileResult::OutOfMemory, paths.front());
        return false;
    }
    if (!AskImportSize(width, height))
        return false;
    auto image = std::make_unique<CChrImage>();
    if (!image->Create(width, height, 0, mode)) {
        ReportChrImageMemory(width, height);
        return false;
    }
    if (image->ImportDibSeries(dibs, TitleOf(paths.front())) < 0)
        return false;
    TakeImportedImage(paths.front(), std::move(image));
    return true;
}

bool CChrDoc::ImportBmpList(const CString* paths, int count)
{
    for (int i = 0; paths != nullptr && i < count; ++i)
        AddImportPath(paths[i]);
    return ImportImageList();
}
