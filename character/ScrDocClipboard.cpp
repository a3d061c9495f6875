// CScrDoc: copy, cut and paste of the floating selection. Cells travel as the 28-byte
// "BW.CAD" header (sizes in cells), the "BW.CADscrdata" block of the floating cells with
// the linked character path, and a picture of them; everything read back is checked
// against the bytes really there before the document changes.
#include "ScrDoc.h"

#include "ChrDoc.h"
#include "ChrSelectionBlock.h"
#include "graphics/ScrCellBlock.h"
#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "graphics/CadDataSource.h"
#include "platform/OleDataObject.h"

#include <cstring>

namespace {
CLIPFORMAT Format(const char* name) { return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(name)); }

}  // namespace

bool CScrDoc::IsPasteTransparent() const
{
    const CSettings* settings = EditorSettings();
    return settings != nullptr && settings->m_newScrDocOption[CSettings::NewScrPasteTransparent] != 0;
}

bool CScrDoc::IsClipboardOffering(const char* format)
{
    return IsClipboardFormatAvailable(Format(format)) != 0;
}

int CScrDoc::PutClipHeader(CCadDataSource& source, POINT grab)
{
    if (!HasSelection())
        return 0;
    ChrSelectionHeader header;
    header.grabX = m_selRect.left * 8 - grab.x;
    header.grabY = m_selRect.top * 8 - grab.y;
    header.width1 = m_selRect.right - m_selRect.left + 1;
    header.height1 = m_selRect.bottom - m_selRect.top + 1;
    header.kind = 1;
    CChrDoc* chr = GetLinkedCharacterDoc();
    header.mode = chr != nullptr && chr->GetColorMode() != 0 ? chr->GetColorMode() : 7;
    header.freeSize = 0;
    return source.CacheBytes(Format("BW.CAD"), BuildChrSelectionHeader(header)) ? 1 : 0;
}

std::vector<BYTE> CScrDoc::MakeClipCells() const
{
    if (!HasSelection())
        return {};
    return BuildScrCellBlock(m_floatWidth, m_floatHeight, m_linkedPath.GetString(), m_floating);
}

int CScrDoc::PutClipCells(CCadDataSource& source)
{
    return source.CacheBytes(Format("BW.CADscrdata"), MakeClipCells()) ? 1 : 0;
}

int CScrDoc::PutClipBitmap(CCadDataSource& source)
{
    CChrImage* image = BuildFloatingImage();
    return image != nullptr && source.CacheBytes(CF_DIB, image->GetPackedDib()) ? 1 : 0;
}

int CScrDoc::PutClipData(CCadDataSource& source, bool withBitmap)
{
    // A selection too large for a picture still copies its cells.
    if (withBitmap)
        PutClipBitmap(source);
    return PutClipCells(source);
}

int CScrDoc::Copy(CCadDataSource& source)
{
    return HasSelection() && PutClipHeader(source, POINT{0, 0}) && PutClipData(source, true) ? 1 : 0;
}

int CScrDoc::Cut(CCadDataSource& source)
{
    if (!Copy(source))
        return 0;
    DeleteSelection(true);
    PushUndo(false);
    return 1;
}

bool CScrDoc::CanPaste()
{
    return HasLinkedCharacter() && IsClipboardOffering("BW.CADscrdata") && IsClipboardOffering("BW.CAD");
}

bool CScrDoc::ReadClipHeader(COleDataObject& data, ChrSelectionHeader& header)
{
    const std::vector<BYTE> block = ReadDataBlock(data, Format("BW.CAD"));
    return ReadChrSelectionHeader(block.data(), block.size(), header);
}

bool CScrDoc::ReadClipCells(COleDataObject& data, std::vector<BYTE>& block)
{
    std::vector<BYTE> bytes = ReadDataBlock(data, Format("BW.CADscrdata"));
    ScrCellBlock cells;
    if (!ReadScrCellBlock(bytes.data(), bytes.size(), cells))
        return false;
    block.swap(bytes);
    return true;
}

int CScrDoc::PasteFloating(const BYTE* block, size_t size, int x, int y, int w, int h)
{
    ScrCellBlock cells;
    if (!HasGrid() || !ReadScrCellBlock(block, size, cells))
        return 0;
    if ((w != -1 && (w < 1 || w > ScrCellBlockMaxSide)) || (h != -1 && (h < 1 || h > ScrCellBlockMaxSide)))
        return 0;
    if (m_linkedPath.CompareNoCase(cells.path.c_str()) != 0) {
        // Cells name characters of their own file: the screen follows that file, but only
        // when it is open, so that a refused paste leaves the link as it was.
        if (LookUpCharacterDocument(cells.path.c_str()) == nullptr)
            return 0;
        SetLinkedCharacter(cells.path.c_str(), true);
    }
    if (GetLinkedCharacterDoc() == nullptr)
        return 0;
    const int width = w == -1 ? cells.width : w, height = h == -1 ? cells.height : h;
    // An existing selection stays in the grid where it was stamped.
    EndSelection();
    m_srcRect = m_selRect = RECT{x, y, x + width - 1, y + height - 1};
    m_floatWidth = cells.width;
    m_floatHeight = cells.height;
    m_floating = std::move(cells.cells);
    m_floatImage.reset();
    SaveUnder();
    MakeTracker();
    StampFloatingCells();
    RefreshBlockImages(false);
    m_lifted = false;
    m_pasted = true;
    return 1;
}

void CScrDoc::OnCopy()
{
    auto* source = new CCadDataSource;
    if (!Copy(*source) || !source->SetClipboard())
        delete source;
}

void CScrDoc::OnCut()
{
    // The cells leave the screen only once the clipboard holds them.
    auto* source = new CCadDataSource;
    if (!Copy(*source) || !source->SetClipboard()) {
        delete source;
        return;
    }
    DeleteSelection(true);
    PushUndo(false);
    UpdateAllViews(nullptr, HintRedrawAll);
}
