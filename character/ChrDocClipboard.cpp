// CChrDoc: copy, cut and paste of the floating selection. Copied characters travel as the
// selection header, the selection's picture and its dots; a picture alone is imported in
// the document's colour mode. Everything read back is checked against the bytes really
// there before the document changes.
#include "ChrDoc.h"
#include "ChrSelectionBlock.h"
#include "ChrSelectionPicture.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "graphics/CadDataSource.h"
#include "graphics/ChrClipImage.h"
#include "platform/ByteReader.h"
#include "platform/MessageBox.h"
#include "platform/OleDataObject.h"
#include "res/resource.h"

#include <cstring>

namespace {
// Registering the same name again gives back the same identifier, so a format can be looked up at
// each use and nothing has to be stored.
CLIPFORMAT Format(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); }

// The width and height of the picture of a data object's packed DIB, checked against the
// bytes really there; false when it has none that can be read.
bool ReadPictureSize(COleDataObject& data, int& width, int& height)
{
    // The caller's width and height are assigned only after the block has passed the check, so on
    // failure they keep the values they had.
    return LookAtDataBlock(data, CF_DIB, [&width, &height](const BYTE* dib, size_t size) {
        BITMAPINFOHEADER info;
        if (!CheckPackedDib(dib, size, nullptr, nullptr))
            return false;
        std::memcpy(&info, dib, sizeof(info));
        width = info.biWidth;
        height = info.biHeight;
        return true;
    });
}

}  // namespace

// The selection rectangle is inclusive, so width1 and height1 are one less than the number of
// dots: left 8 and right 23 give 15 for 16 dots. PasteFromData adds them to the paste point to get
// an inclusive rectangle again. Returns 0 without a floating selection.
int CChrDoc::PutSelectionHeader(CCadDataSource& source, POINT grab)
{
    if (!HasFloatingSelection())
        return 0;
    ChrSelectionHeader header;
    header.grabX = m_selectionRect.left - grab.x;
    header.grabY = m_selectionRect.top - grab.y;
    header.width1 = m_selectionRect.right - m_selectionRect.left;
    header.height1 = m_selectionRect.bottom - m_selectionRect.top;
    header.kind = 0;
    header.mode = GetColorMode();
    header.freeSize = m_freeSize ? 1 : 0;
    return source.CacheBytes(Format(GetHeaderFormatName()), BuildChrSelectionHeader(header)) ? 1 : 0;
}

// Caches the picture first, then the dots. PasteFromData needs both, because the dot block does
// not hold its own width and height and the picture supplies them. Returns 0 as soon as one block
// cannot be cached.
int CChrDoc::PutSelectionData(CCadDataSource& source)
{
    if (!HasFloatingSelection() || !m_image)
        return 0;
    // The picture is made from the dots straight into its block.
    IPaletteColors* palette = m_image->GetLinkedPalette();
    // Without a linked palette the picture is built with a null colour array and a count of 0.
    int count = 0;
    const DWORD* colours = palette != nullptr ? palette->GetColorArray(count) : nullptr;
    const CChrSelectionPicture picture(m_selectionDots.Get(), m_selectionSize.cx, m_selectionSize.cy,
                                       GetColorMode(), colours, count);
    if (!source.CacheBlock(CF_DIB, picture.GetSize(), [&picture](BYTE* out) { picture.Write(out); }))
        return 0;
    if (!source.CacheBytes(CChrClipImage::GetCellDataFormat(), m_selectionDots.Get()))
        return 0;
    // Dividing by 8 turns dots into characters, and the right and bottom edges stay inclusive:
    // dots 8 to 23 become characters 1 to 2. The palette list covers the whole bitmap, one byte
    // per character, not just the selection.
    if (m_untouched) {
        // The characters of an untouched selection are those of the bitmap: a screen can
        // take them as cells.
        const RECT characters{m_selectionRect.left / 8, m_selectionRect.top / 8, m_selectionRect.right / 8,
                              m_selectionRect.bottom / 8};
        std::vector<BYTE> palettes(static_cast<size_t>(m_image->GetTileCount()));
        for (int i = 0; i < m_image->GetTileCount(); ++i)
            palettes[static_cast<size_t>(i)] = m_image->GetTile(i).palette;
        const CString path = GetPathName();
        if (!source.CacheBytes(
                Format("BW.CADscrdata"),
                BuildChrScreenBlock(characters, m_image->GetTileWidth(), path.GetString(), palettes)))
            return 0;
    }
    return 1;
}

// The source belongs to this method until SetClipboard succeeds; if any step before that fails, it
// is deleted here. With a grab point of 0, 0 the header's grab fields hold the selection's own
// left and top.
bool CChrDoc::CopySelection()
{
    if (!HasFloatingSelection())
        return false;
    auto* source = new CCadDataSource;
    if (!PutSelectionHeader(*source, POINT{0, 0}) || !PutSelectionData(*source) || !source->SetClipboard()) {
        delete source;
        return false;
    }
    return true;
}

bool CChrDoc::CanPaste()
{
    if (!HasLinkedPalette())
        return false;
    // Character data counts only when both the dots and the header are offered; otherwise a plain
    // picture is enough.
    const bool characters = IsClipboardFormatAvailable(CChrClipImage::GetCellDataFormat()) &&
                            IsClipboardFormatAvailable(Format("BW.CAD"));
    return characters || IsClipboardFormatAvailable(CF_DIB);
}

bool CChrDoc::AskPasteOtherMode()
{
    return AfxMessageBox(IDS_CHR_PASTE_OTHER_MODE, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

ChrImportOptions CChrDoc::GetPastedPictureOptions() const
{
    ChrImportOptions options;
    if (const CSettings* settings = EditorSettings()) {
        options.errorDiffusion = settings->m_bmpImportOption[CSettings::BmpErrorDiffusion] != 0;
        options.pattern = settings->m_bmpImportOption[CSettings::BmpPatternDither] != 0;
    }
    return options;
}

bool CChrDoc::ReadSelectionHeader(COleDataObject& data, ChrSelectionHeader& header)
{
    const std::vector<BYTE> block = ReadDataBlock(data, Format("BW.CAD"));
    return ReadChrSelectionHeader(block.data(), block.size(), header);
}

// Reads the format name that PutSelectionHeader writes, whereas ReadSelectionHeader looks for the
// fixed name "BW.CAD".
bool CChrDoc::ReadOwnSelectionHeader(COleDataObject& data, ChrSelectionHeader& header)
{
    const std::vector<BYTE> block = ReadDataBlock(data, Format(GetHeaderFormatName()));
    return ReadChrSelectionHeader(block.data(), block.size(), header);
}

size_t CChrDoc::DotBlockSize(COleDataObject& data)
{
    return ReadDataBlock(data, CChrClipImage::GetCellDataFormat()).size();
}

// Every check, the mode question and the dot conversion come before EndFloatingSelection, so a
// refused or cancelled paste returns 0 with the document and its present selection as they were.
int CChrDoc::PasteFromData(COleDataObject& data, int x, int y, const SIZE* size)
{
    if (!m_image)
        return 0;
    ChrSelectionHeader header;
    if (!ReadOwnSelectionHeader(data, header) || header.kind == 2)
        return 0;
    // The picture gives the dots' size; its block is checked against its real length.
    int width = 0, height = 0;
    if (!ReadPictureSize(data, width, height) || width > ChrSelectionMaxExtent ||
        height > ChrSelectionMaxExtent)
        return 0;
    std::vector<BYTE> dots = ReadDataBlock(data, CChrClipImage::GetCellDataFormat());
    // Two bytes a dot, colour and palette: 16 by 8 dots need 256 bytes. A shorter block is
    // refused, and a longer one is cut to this length below.
    const size_t needed = static_cast<size_t>(width) * height * 2;
    if (dots.size() < needed)
        return 0;
    if (header.mode != GetColorMode() && !AskPasteOtherMode())
        return 0;
    // The inclusive rectangle comes from the caller's size if given, else from the header's
    // extents, else from the picture. At x 40 a width1 of 15 gives right 55, and so does a picture
    // 16 dots wide.
    RECT rect{x, y, x, y};
    if (size != nullptr)
        rect.right = x + size->cx, rect.bottom = y + size->cy;
    else if (header.width1 >= 0 && header.height1 >= 0)
        rect.right = x + header.width1, rect.bottom = y + header.height1;
    else
        rect.right = x + width - 1, rect.bottom = y + height - 1;
    if (rect.right < rect.left || rect.bottom < rect.top || rect.right - rect.left >= ChrSelectionMaxExtent ||
        rect.bottom - rect.top >= ChrSelectionMaxExtent)
        return 0;
    dots.resize(needed);
    ConvertChrDots(dots, GetColorMode(), header.mode);
    EndFloatingSelection(false);
    SetSelectionDotsSize(width, height);
    m_selectionDots = CSharedDots(std::move(dots));
    // Both lists belong to the previous selection and must not be applied to the new dots.
    m_unrotatedDots.clear();
    m_underDots.clear();
    m_selectionRect = rect;
    m_liftedRect = rect;
    // Cleared so that a later copy of this selection does not offer it to screens as characters of
    // the bitmap.
    m_untouched = 0;
    ResetTracker();
    PlaceSelection();
    return 1;
}

int CChrDoc::PasteFromClipboard(int x, int y)
{
    if (!m_image)
        return 0;
    COleDataObject data;
    if (!data.AttachClipboard())
        return 0;
    // When both character formats are present the result of PasteFromData is final: a refusal
    // there does not fall back to the picture.
    if (data.IsDataAvailable(CChrClipImage::GetCellDataFormat()) && data.IsDataAvailable(Format("BW.CAD")))
        return PasteFromData(data, x, y, nullptr);
    if (!data.IsDataAvailable(CF_DIB))
        return 0;
    const std::vector<BYTE> dib = ReadDataBlock(data, CF_DIB);
    ChrImportOptions options = GetPastedPictureOptions();
    // Mode 6 has one palette for the whole bitmap; the other modes may spread the picture over 16.
    options.palettes = GetColorMode() == 6 ? 1 : 16;
    // Data that also carries one of these formats is imported without dithering, whatever the
    // settings say.
    if (data.IsDataAvailable(Format("BW.CAD")) || data.IsDataAvailable(Format("CMultiCellDoc")))
        options.errorDiffusion = options.pattern = false;
    CChrImage picture;
    picture.SetPathSlot(m_image->GetPathSlot(0), 0);
    // A picture that cannot be imported changes nothing and reports so.
    if (dib.empty() || picture.ImportDib(dib.data(), dib.size(), GetColorMode(), options) == 0)
        return 0;
    const int width = picture.GetWidth(), height = picture.GetHeight();
    CDibImage check;
    if (!check.LoadPackedDib(dib.data(), dib.size()))
        return 0;
    // The smaller size is taken on each axis, so a bitmap larger than the picture adds no extra
    // rows or columns to the selection.
    const int pictureWidth = std::min(check.GetWidth(), width),
              pictureHeight = std::min(check.GetHeight(), height);
    std::vector<BYTE> dots(static_cast<size_t>(pictureWidth) * pictureHeight * 2, 0);
    picture.GetCellData(dots.data(), pictureWidth, pictureHeight, POINT{0, 0});
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return 0;
    EndFloatingSelection(false);
    SetSelectionDotsSize(pictureWidth, pictureHeight);
    m_selectionDots = CSharedDots(std::move(dots));
    m_unrotatedDots.clear();
    m_underDots.clear();
    m_selectionRect = RECT{x, y, x + pictureWidth - 1, y + pictureHeight - 1};
    m_liftedRect = m_selectionRect;
    m_untouched = 1;
    ResetTracker();
    PlaceSelection();
    return 1;
}

void CChrDoc::OnEditCopy()
{
    if (HasLinkedPalette())
        CopySelection();
}

void CChrDoc::OnEditCut()
{
    // The copy must succeed before anything is deleted; otherwise a failed clipboard would lose
    // the selection.
    if (!HasLinkedPalette() || !CopySelection())
        return;
    DeleteSelection(true);
    PushUndo(false);
    UpdateAllViews(nullptr, HintSelectionEnded);
}
