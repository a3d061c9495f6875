// CObjDoc: the bounds of all cells and the export of every cell as a numbered BMP file.
#include "ObjDoc.h"

#include "docbase/EditorContext.h"
#include "docbase/Settings.h"
#include "character/ChrDoc.h"
#include "graphics/ChrImage.h"
#include "graphics/DibImage.h"
#include "graphics/DrawTransform.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// Widens the shorter side of the rectangle, evenly on both ends, to the longer one.
void MakeSquare(RECT& r)
{
    // Both sides are measured before either is moved; equal sides leave the rectangle alone.
    const LONG width = r.right - r.left;
    const LONG height = r.bottom - r.top;
    if (width < height) {
        const LONG extra = height - width;
        r.left -= extra / 2;
        r.right += extra - extra / 2;
    } else if (height < width) {
        // An odd difference puts the extra dot at the far end: a 10 by 7 rectangle has extra 3, so
        // top moves up by 1 and bottom down by 2, which makes the height 10.
        const LONG extra = width - height;
        r.top -= extra / 2;
        r.bottom += extra - extra / 2;
    }
}

// Copies the cell's rendered image into the target whose top-left dot is canvas dot
// (left, top); the cell's key colour (its transparent background) is left out.
void DrawCellInto(CObjSet& cell, CDibImage& target, LONG left, LONG top)
{
    // The image has to be built before it is fetched below. If that fails, nothing is drawn and
    // the target keeps its background.
    if (!cell.BuildCachedImage(15, false, false))
        return;
    const CDibImage* image = cell.GetCachedImage();
    if (!image)
        return;
    RECT bounds = cell.GetBounds(false);
    // The cell's bounds are relative to its origin, while left and top are canvas dots. The shift
    // brings both into the same coordinates.
    OffsetRect(&bounds, CanvasOriginX, CanvasOriginY);
    const COLORREF key = cell.GetKeyColour();
    for (int y = 0; y < image->GetHeight(); ++y)
        for (int x = 0; x < image->GetWidth(); ++x) {
            // With bounds.left 100 and left 90, image column 5 lands in target column 15.
            const int tx = bounds.left + x - left;
            const int ty = bounds.top + y - top;
            if (tx < 0 || ty < 0 || tx >= target.GetWidth() || ty >= target.GetHeight())
                continue;
            const RGBQUAD q = image->GetPixelColor(x, y);
            const COLORREF colour = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
            // The test is on the RGB value of the dot. RGB() leaves the high byte 0, so the key
            // has to be a plain RGB colour for the two to match.
            if (colour != key)
                target.SetPixelColor(tx, ty, colour);
        }
}
}  // namespace

// Gives a square in cell coordinates. It is either the union of all cells, when forced or when
// automatic zoom is on, or a fixed square around the origin worked out from the thumbnail size and
// zoom. A null rect is ignored.
void CObjDoc::GetAllCellsBounds(RECT* rect, int forceUnion)
{
    if (!rect)
        return;
    const CSettings* settings = EditorSettings();
    // Missing settings count as automatic. The fixed branch below can therefore use settings
    // without testing it again.
    const bool automatic = !settings || settings->m_animationOption[CSettings::AnimAutoZoom] != 0;
    if (forceUnion || automatic) {
        // Starts empty, and UnionRect ignores an empty rectangle, so the first cell with an area
        // sets the bounds and the origin is not pulled in. If all cells are empty the result stays
        // 0, 0, 0, 0.
        RECT all = {0, 0, 0, 0};
        for (int i = 0; i < m_itemCount; ++i) {
            CObjSet* cell = m_cells[static_cast<size_t>(i)].get();
            if (!cell)
                continue;
            RECT b = cell->GetBounds(false);
            // UnionRect takes a rectangle with swapped sides as empty, so the sides are put in
            // order first or the cell would be lost from the union.
            if (b.left > b.right)
                std::swap(b.left, b.right);
            if (b.top > b.bottom)
                std::swap(b.top, b.bottom);
            // An empty cell adds nothing to the union.
            RECT joined;
            UnionRect(&joined, &all, &b);
            all = joined;
        }
        MakeSquare(all);
        *rect = all;
        return;
    }
    const int size = settings->m_animationOption[CSettings::AnimThumbnailSize];
    // A stored zoom of 0 or less becomes 1, which keeps the division below from dividing by zero.
    const int zoom = std::max(1, settings->m_animationOption[CSettings::AnimFixedZoom]);
    // Whole-number division: size 64 at zoom 3 gives side 21, so left is -10 and right is 11.
    const LONG side = size / zoom;
    rect->left = -(side / 2);
    rect->top = -(side / 2);
    rect->right = rect->left + side;
    rect->bottom = rect->top + side;
}

// Index 26 gives "026.bmp" after the base path, or "01a.bmp" with the hexadecimal option. Three
// digits are the least, so longer numbers simply take more. A null base counts as empty.
CString CObjDoc::NumberedBmpPath(const char* basePath, int index) const
{
    const CSettings* settings = EditorSettings();
    const bool hex = settings && settings->m_objOption[CSettings::ObjHexBmpNumbers] != 0;
    CString path;
    path.Format(hex ? "%s%03x.bmp" : "%s%03d.bmp", basePath ? basePath : "", index);
    return path;
}

// Writes one picture per cell, all of the same size and with the origin at the same dot, so that
// the files can be laid over each other. Returns 1 only when every file was written; missing
// characters or a missing palette give 0 without a message.
int CObjDoc::ExportCellsAsBmp(const char* basePath)
{
    CChrDoc* chr = GetLinkedCharacterDocument();
    if (!basePath || !chr || !chr->GetImage() || !chr->HasLinkedPalette())
        return 0;
    IPaletteColors* colours = chr->GetImage()->GetLinkedPalette();
    if (!colours)
        return 0;
    // Fills each picture before its cell is drawn, and so shows wherever DrawCellInto leaves out
    // the key colour.
    const DWORD background = colours->GetColorFor(0, 0, chr->GetImage()->GetMode());

    // One size for every file: the union of all cells, symmetric about the origin.
    RECT all;
    // TRUE asks for the union even when the settings hold a fixed zoom, which could cut cells off.
    GetAllCellsBounds(&all, TRUE);
    // The larger distance from the origin is used on both sides: bounds from -10 to 30 give a half
    // width of 30 and a picture 60 dots wide.
    const LONG halfWidth = std::max(std::labs(all.left), std::labs(all.right));
    const LONG halfHeight = std::max(std::labs(all.top), std::labs(all.bottom));
    const RECT area = {CanvasOriginX - halfWidth, CanvasOriginY - halfHeight, CanvasOriginX + halfWidth,
                       CanvasOriginY + halfHeight};

    // Overwriting files is asked once, before anything is written.
    std::vector<CString> paths;
    CString existing;
    // The names are made once and kept, so the files checked here are the same ones written below.
    // Only the first existing file is named in the question.
    for (int i = 0; i < m_itemCount; ++i) {
        paths.push_back(NumberedBmpPath(basePath, i));
        if (existing.IsEmpty() && GetFileAttributesA(paths.back()) != INVALID_FILE_ATTRIBUTES)
            existing = paths.back();
    }
    if (!existing.IsEmpty()) {
        CString question;
        AfxFormatString1(question, IDS_CELL_BMP_OVERWRITE, existing);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }

    // At least one dot each way, so that a document whose cells are all empty still gives a
    // picture that can be created.
    const int width = std::max<LONG>(1, area.right - area.left);
    const int height = std::max<LONG>(1, area.bottom - area.top);
    for (int i = 0; i < m_itemCount; ++i) {
        CObjSet* cell = m_cells[static_cast<size_t>(i)].get();
        CDibImage image;
        if (!image.Create(width, height, 1, 24, 0))
            return 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixelColor(x, y, background);
        // A place without a cell still gets a file, with background only, so the number in a file
        // name stays the index of its cell.
        if (cell)
            DrawCellInto(*cell, image, area.left, area.top);
        // Files written before a failing one stay on disk.
        if (!image.WriteBmp(paths[static_cast<size_t>(i)])) {
            // The first file that cannot be written ends the export with one message.
            CString message;
            AfxFormatString1(message, IDS_CELL_BMP_WRITE_FAILED, paths[static_cast<size_t>(i)]);
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    return 1;
}

// Takes the extension off and uses the rest as the base for the numbers: "walk.bmp" leads to
// "walk000.bmp", "walk001.bmp" and so on. A name that does not end in .bmp, in upper or lower
// case, returns 0 before anything is written.
int CObjDoc::ExportCellsToChosenName(const char* chosenPath)
{
    const CString path = chosenPath ? chosenPath : "";
    const int dot = path.ReverseFind('.');
    if (dot < 0 || path.Mid(dot + 1).CompareNoCase("bmp") != 0)
        return 0;
    return ExportCellsAsBmp(path.Left(dot));
}

void CObjDoc::OnNumberAndSaveCell()
{
    CString filter;
    filter.LoadString(IDS_CELL_BMP_FILTER);
    // Existing files are asked about once by the export, for all numbers together.
    CFileDialog dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY, filter);
    // The dialog adds "bmp" to a name typed without an extension, which lets it pass the test in
    // ExportCellsToChosenName.
    if (dialog.DoModal() != IDOK)
        return;
    ExportCellsToChosenName(dialog.GetPathName());
}
