// CPreviewRunRecord: clearing, the open documents of its files, the layer kinds and the name
// migrations.
#include "preview/PreviewRunRecord.h"

#include "preview/PreviewDocuments.h"
#include "preview/PreviewItem.h"

#include <algorithm>
#include <cctype>
#include <iterator>

// Holds the settings of one preview run as plain values: file references, a chain of OBJ layers
// and register words. Files start as paths; MigrateFileNames may rewrite their extensions, and
// FindOpenDocuments then attaches the open documents, looking them up by path. GetLayerKind and
// GetCharacterCapacity ask the document service by path instead, so they don't depend on the
// attached pointers. The first OBJ layer is a member and each layer owns the one after it, so
// walks start at m_objLayers and follow next until null.
void CPreviewRunObjLayer::Clear()
{
    shown = 0;
    for (CPreviewRunFile* file : {&characterFile, &cellFile, &multiCellFile, &paletteFile})
        file->Clear();
    usesExtendedPalette = 0;
    entries.clear();
    priority = 0;
    // Resetting the link deletes the whole remainder of the chain, because every layer owns the
    // one after it; pointers to those layers are invalid afterwards.
    next.reset();
}

// Assigning a default-constructed set takes the empty values from the member initializers in the
// header, so a new number field needs an initializer there to be cleared here.
void CPreviewRunBgSet::Clear() { *this = CPreviewRunBgSet(); }

CPreviewRunRecord::CPreviewRunRecord() = default;
CPreviewRunRecord::~CPreviewRunRecord() = default;

void CPreviewRunRecord::ClearRegisters()
{
    m_displayControl = 0;
    for (WORD& value : m_bgControl)
        value = 0;
    for (WORD& value : m_affine)
        value = 0;
    for (DWORD& value : m_bankControl)
        value = 0;
    m_insideWindow = m_outsideWindow = 0;
    m_windowHorizontal[0] = m_windowHorizontal[1] = 0;
    m_windowVertical[0] = m_windowVertical[1] = 0;
    m_colorEffect = m_alphaBlending = m_brightness = m_mosaicSize = m_masterBrightness = 0;
}

void CPreviewRunRecord::Clear()
{
    m_bg.Clear();
    m_objLayers.Clear();
    ClearRegisters();
}

namespace {
// The fields of source in layer, its files by path alone; the next layer stays as it is.
void CopyLayerFields(const CPreviewRunObjLayer& source, CPreviewRunObjLayer& layer)
{
    layer.shown = source.shown;
    layer.characterFile = {source.characterFile.path, nullptr};
    layer.cellFile = {source.cellFile.path, nullptr};
    layer.multiCellFile = {source.multiCellFile.path, nullptr};
    layer.paletteFile = {source.paletteFile.path, nullptr};
    layer.usesExtendedPalette = source.usesExtendedPalette;
    layer.entries = source.entries;
    layer.priority = source.priority;
}
}  // namespace

void CPreviewRunRecord::CopyFrom(const CPreviewRunRecord& other)
{
    // Copying onto itself has to stop here: clearing m_objLayers below would destroy the very
    // layers that are about to be read.
    if (&other == this)
        return;
    m_bg = other.m_bg;
    for (int i = 0; i < 4; ++i)
        for (CPreviewRunFile* file : {&m_bg.characterFile[i], &m_bg.screenFile[i], &m_bg.extPaletteFile[i]})
            file->document = nullptr;
    m_bg.normalPaletteFile.document = nullptr;
    m_objLayers.Clear();
    CPreviewRunObjLayer* layer = &m_objLayers;
    for (const CPreviewRunObjLayer* source = &other.m_objLayers; source != nullptr;
         source = source->next.get()) {
        // The first layer is a member and already exists, so only the second and later source
        // layers append one. With three source layers, the first fills m_objLayers and the loop
        // appends twice.
        if (source != &other.m_objLayers)
            layer = AppendObjLayer(*layer);
        CopyLayerFields(*source, *layer);
    }
    m_displayControl = other.m_displayControl;
    std::copy(std::begin(other.m_bgControl), std::end(other.m_bgControl), m_bgControl);
    std::copy(std::begin(other.m_affine), std::end(other.m_affine), m_affine);
    std::copy(std::begin(other.m_bankControl), std::end(other.m_bankControl), m_bankControl);
    m_insideWindow = other.m_insideWindow;
    m_outsideWindow = other.m_outsideWindow;
    std::copy(std::begin(other.m_windowHorizontal), std::end(other.m_windowHorizontal), m_windowHorizontal);
    std::copy(std::begin(other.m_windowVertical), std::end(other.m_windowVertical), m_windowVertical);
    m_colorEffect = other.m_colorEffect;
    m_alphaBlending = other.m_alphaBlending;
    m_brightness = other.m_brightness;
    m_mosaicSize = other.m_mosaicSize;
    m_masterBrightness = other.m_masterBrightness;
    m_comment = other.m_comment;
    m_damaged = other.m_damaged;
}

// Replacing the link deletes the old next layer with its whole chain, so append to the last layer
// unless the tail is meant to go. The returned pointer doesn't own the layer and is valid as long
// as the link stays.
CPreviewRunObjLayer* CPreviewRunRecord::AppendObjLayer(CPreviewRunObjLayer& layer)
{
    layer.next = std::make_unique<CPreviewRunObjLayer>();
    return layer.next.get();
}

namespace {
// The document kind of a path by its extension; PreviewFileNone for any other.
int KindOfExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    if (dot < 0)
        return PreviewFileNone;
    const CString extension = path.Mid(dot + 1);
    if (extension.GetLength() != 3)
        return PreviewFileNone;
    for (int i = 0; i < 3; ++i)
        if (!isalpha((unsigned char)extension[i]))
            return PreviewFileNone;
    // The first letter only has to be z or v and the other two pick the kind, so "a.ZCG" and
    // "a.vcg" both give PreviewFileCharacter.
    const char first = (char)tolower((unsigned char)extension[0]);
    if (first != 'z' && first != 'v')
        return PreviewFileNone;
    CString rest = extension.Mid(1);
    rest.MakeLower();
    if (rest == "cg")
        return PreviewFileCharacter;
    if (rest == "sc")
        return PreviewFileScreen;
    if (rest == "ob" || rest == "ce")
        return PreviewFileCell;
    if (rest == "mc")
        return PreviewFileMultiCell;
    if (rest == "cl")
        return PreviewFilePalette;
    return PreviewFileNone;
}

void FindDocumentOf(CPreviewRunFile& file)
{
    // The document is assigned in either case, so a pointer left from an earlier lookup is
    // replaced, by null if the extension is unknown.
    const int kind = KindOfExtension(file.path);
    file.document = kind == PreviewFileNone ? nullptr : GetPreviewDocuments().FindDocument(kind, file.path);
}
}  // namespace

void CPreviewRunRecord::FindOpenDocuments()
{
    for (int i = 0; i < 4; ++i) {
        FindDocumentOf(m_bg.characterFile[i]);
        FindDocumentOf(m_bg.screenFile[i]);
        FindDocumentOf(m_bg.extPaletteFile[i]);
    }
    FindDocumentOf(m_bg.normalPaletteFile);
    for (CPreviewRunObjLayer* layer = &m_objLayers; layer; layer = layer->next.get())
        for (CPreviewRunFile* file :
             {&layer->characterFile, &layer->cellFile, &layer->multiCellFile, &layer->paletteFile})
            FindDocumentOf(*file);
}

bool CPreviewRunRecord::GetLayerKind(int i, int& kind) const
{
    if (i < 0 || i > 3 || m_bg.screenFile[i].path.IsEmpty())
        return false;
    IPreviewDocuments& documents = GetPreviewDocuments();
    CPreviewScreenFacts screen;
    if (!documents.GetScreen(m_bg.screenFile[i].path, screen))
        return false;
    CPreviewCharacterFacts character;
    const bool characterOpen = !m_bg.characterFile[i].path.IsEmpty() &&
                               documents.GetCharacter(m_bg.characterFile[i].path, character);
    // Colour mode 7 forces a text layer even for an affine screen; mode 8 turns an affine screen
    // into extended affine. Any other mode, or a character file that isn't open, leaves the choice
    // to the screen.
    if (characterOpen && character.colorMode == 7)
        kind = LayerText;
    else if (characterOpen && character.colorMode == 8)
        kind = screen.affine ? LayerExtendedAffine : LayerText;
    else
        kind = screen.affine ? LayerAffine : LayerText;
    return true;
}

int CPreviewRunRecord::GetCharacterCapacity(int i) const
{
    int kind = LayerText;
    if (!GetLayerKind(i, kind))
        return 0;
    // The affine capacities follow from the kind, so they are returned without looking at the
    // character file; only a text layer needs its colour mode.
    if (kind == LayerAffine)
        return 0x4000;
    if (kind == LayerExtendedAffine)
        return 0x10000;
    CPreviewCharacterFacts character;
    if (m_bg.characterFile[i].path.IsEmpty() ||
        !GetPreviewDocuments().GetCharacter(m_bg.characterFile[i].path, character))
        return 0;
    if (character.colorMode == 6 || character.colorMode == 8)
        return 0x10000;
    if (character.colorMode == 7)
        return 0x8000;
    return 0;
}

namespace {
// path with from replaced by to in its extension when the file so named exists.
bool MigrateExtension(CString& path, bool (*rewrite)(CString& extension))
{
    const int dot = path.ReverseFind('.');
    // A dot before the last separator belongs to a folder: in "dir.v1\file" the dot at 3 lies
    // before the separator at 6, and nothing is migrated.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    if (dot < 0 || dot < slash)
        return false;
    CString extension = path.Mid(dot);
    extension.MakeLower();
    if (!rewrite(extension))
        return false;
    const CString migrated = path.Left(dot) + extension;
    // The path changes only once the renamed file is found, so a failed migration leaves the name
    // exactly as it was, including the case of its extension.
    if (GetFileAttributesA(migrated) == INVALID_FILE_ATTRIBUTES)
        return false;
    path = migrated;
    return true;
}
}  // namespace

bool CPreviewRunRecord::MigrateGenericName(CPreviewRunFile& file)
{
    return MigrateExtension(file.path, [](CString& extension) { return extension.Replace(".v", ".z") > 0; });
}

bool CPreviewRunRecord::MigrateObjectFileName(CPreviewRunObjLayer& layer)
{
    return MigrateExtension(layer.cellFile.path,
                            [](CString& extension) { return extension.Replace(".zob", ".zce") > 0; });
}

void CPreviewRunRecord::MigrateFileNames()
{
    for (int i = 0; i < 4; ++i) {
        MigrateGenericName(m_bg.characterFile[i]);
        MigrateGenericName(m_bg.screenFile[i]);
        MigrateGenericName(m_bg.extPaletteFile[i]);
    }
    MigrateGenericName(m_bg.normalPaletteFile);
    for (CPreviewRunObjLayer* layer = &m_objLayers; layer; layer = layer->next.get()) {
        MigrateGenericName(layer->characterFile);
        MigrateGenericName(layer->cellFile);
        MigrateGenericName(layer->paletteFile);
        // Runs after the generic step on the same cell file, so "a.vob" can go to "a.zob" and then
        // to "a.zce"; each step needs its target file to exist.
        MigrateObjectFileName(*layer);
    }
}
