// CChrImage: importing bitmaps: colour reduction into new palettes, the choice of a palette
// for every 8 x 8 block, mapping with error diffusion and pattern dithering, the second pass
// that rederives the palettes from the blocks, direct and series imports.
#include "BmpImport.h"

#include "BlockPaletteRows.h"
#include "ChrImage.h"
#include "ChrImageSize.h"
#include "ColorReducer.h"
#include "platform/Exceptions.h"
#include "UserMessages.h"
#include "res/CharacterImportIds.h"
#include "res/resource.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

namespace {
IImportServices* g_importServices = nullptr;

const POINT kRegionGrid[16] = {
    {1, 1}, {2, 1}, {3, 1},  {2, 2}, {5, 1},  {3, 2}, {7, 1},  {4, 2},
    {3, 3}, {5, 2}, {11, 1}, {4, 3}, {13, 1}, {7, 2}, {15, 1}, {4, 4},
};

// A report that goes nowhere, for imports without a progress window.
class SilentProgress : public IImportProgress
{
public:
    void SetCaption(const char*) override {}
    void SetRange(int, int) override {}
    void SetPos(int) override {}
    void SetStep(int) override {}
    void Step() override {}
    void SetMessage(const char*) override {}
    bool PollCancel() override { return false; }
};

// Shows the wait cursor for a scope.
class WaitCursor
{
public:
    WaitCursor() : m_old(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(m_old); }

private:
    HCURSOR m_old;
};

CString LoadText(UINT id, const char* fallback)
{
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = fallback;
    return text;
}

// The whole percentage that part of whole is.
int PercentOf(int part, int whole) { return static_cast<int>(static_cast<long long>(part) * 100 / whole); }

int Luma(DWORD colour)
{
    int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    return static_cast<int>(0.30 * red + 0.59 * green + 0.11 * blue);
}

int Distance(DWORD a, int lumaA, DWORD b, int lumaB)
{
    return std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF)) +
           std::abs(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF)) +
           std::abs(static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF)) +
           2 * std::abs(lumaA - lumaB);
}

int PaletteCountOf(const ChrImportOptions& options) { return std::min(std::max(options.palettes, 1), 16); }

// Width of the palette document of a mode (16 x 16 in mode 7, 256 wide otherwise).
int PaletteDocumentWidth(int mode) { return mode == 7 ? 16 : 256; }

DWORD ColourOfKey(int key) { return CColorReducer::WidenKey(key & 0x7FFF); }

// Copies a packed DIB into picture: false for a damaged DIB; a whole one that cannot be copied
// wants more memory than there is (std::bad_alloc).
bool LoadPicture(CDibImage& picture, const BYTE* dib, size_t length)
{
    if (!dib || !CheckPackedDib(dib, length, nullptr, nullptr))
        return false;
    if (!picture.LoadPackedDib(dib, length))
        throw std::bad_alloc();
    return true;
}

// Runs an import; when memory runs out on the way, tells the user so and gives failure. The
// import's own buffers are gone by then; what it already mapped stays, as after a Cancel.
template <class Import>
int ReportingMemory(int failure, Import import)
{
    try {
        return import();
    } catch (const std::bad_alloc&) {
        GetUserMessages().ShowString(IDS_IMPORT_NO_MEMORY, MB_OK | MB_ICONEXCLAMATION);
        return failure;
    }
}
}  // namespace

IImportServices* SetImportServices(IImportServices* services)
{
    IImportServices* previous = g_importServices;
    g_importServices = services;
    return previous;
}

IImportServices* GetImportServices() { return g_importServices; }

POINT ImportRegionGrid(int palettes)
{
    if (palettes < 1 || palettes > 16)
        return POINT{1, 1};
    return kRegionGrid[palettes - 1];
}

unsigned long long BmpImportWorkBytes(const std::vector<BYTE>& dib, bool reduceColours, bool twoPass)
{
    if (dib.size() < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof(header));
    const unsigned long long width = static_cast<unsigned long long>(std::max<LONG>(header.biWidth, 0));
    const unsigned long long height =
        static_cast<unsigned long long>(std::abs(static_cast<long long>(header.biHeight)));
    const unsigned long long dots = width * height;
    const unsigned long long characters = (width + 7) / 8 * ((height + 7) / 8);
    // The copy: file and information headers, a whole colour table and the rows.
    const unsigned long long stride = (width * header.biBitCount + 31) / 32 * 4;
    unsigned long long bytes = 54 + 1024 + stride * height + characters * sizeof(ChrTile);
    if (reduceColours) {
        // The colours (4 bytes a dot), three channel errors per column, and about 2 MB of
        // histogram, moments and palette tables.
        bytes += dots * sizeof(DWORD) + width * 3 * sizeof(int) + (2ull << 20);
        if (twoPass)
            bytes += characters * sizeof(ChrTile);
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------
// Colours and distances

bool CChrImage::LoadImportColours()
{
    IPaletteColors* linked = GetLinkedPalette();
    if (!linked)
        return false;
    int count = 0;
    const DWORD* colours = linked->GetColorArray(count);
    m_importColours.assign(colours, colours + (colours ? std::max(count, 0) : 0));
    m_importLuma.resize(m_importColours.size());
    for (size_t i = 0; i < m_importColours.size(); ++i)
        m_importLuma[i] = Luma(m_importColours[i]);
    // Entries past the end of the colours count as black, as in rendering.
    size_t entries = std::max<size_t>(m_importColours.size(), m_mode == 8 ? 4096 : 256);
    m_importPlanes.assign(entries * 4, 0);
    for (size_t i = 0; i < m_importColours.size(); ++i) {
        DWORD c = m_importColours[i];
        m_importPlanes[4 * i] = c & 0xFF;
        m_importPlanes[4 * i + 1] = (c >> 8) & 0xFF;
        m_importPlanes[4 * i + 2] = (c >> 16) & 0xFF;
        m_importPlanes[4 * i + 3] = m_importLuma[i];
    }
    // Each palette's entries by luminance, for the search of the nearest colour.
    const size_t perPalette = static_cast<size_t>(std::max(m_coloursPerPalette, 1));
    m_importByLuma.resize(entries);
    m_importSortedLuma.resize(entries);
    for (size_t first = 0; first + perPalette <= entries; first += perPalette) {
        int* order = m_importByLuma.data() + first;
        for (size_t k = 0; k < perPalette; ++k)
            order[k] = static_cast<int>(first + k);
        std::stable_sort(order, order + perPalette, [this](int a, int b) {
            return m_importPlanes[4 * a + 3] < m_importPlanes[4 * b + 3];
        });
        for (size_t k = 0; k < perPalette; ++k)
            m_importSortedLuma[first + k] = m_importPlanes[4 * static_cast<size_t>(order[k]) + 3];
    }
    m_importPalettes.Clear();
    return true;
}

int CChrImage::DistanceToPaletteEntry(DWORD a, DWORD b)
{
    if ((a & 0xFFFFFF) == (b & 0xFFFFFF))
        return 0;
    return Distance(a, Luma(a), b, Luma(b));
}

bool CChrImage::IsCloserOrEqual(DWORD a, DWORD b, DWORD c)
{
    return Distance(a, Luma(a), b, Luma(b)) >= Distance(a, Luma(a), c, Luma(c));
}

int CChrImage::NearestInColours(DWORD colour, int luma, int palette, bool reserveZero, int* distance)
{
    int base = m_mode == 7 ? palette * 16 : m_mode == 8 ? palette * 256 : 0;
    if (base < 0 || static_cast<size_t>(base + m_coloursPerPalette) * 4 > m_importPlanes.size() ||
        static_cast<size_t>(base + m_coloursPerPalette) > m_importByLuma.size())
        return 0;
    int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    const int* planes = m_importPlanes.data();
    const int* order = m_importByLuma.data() + base;
    const int* lumas = m_importSortedLuma.data() + base;
    const int count = m_coloursPerPalette;
    // The entries are visited outwards from the colour's luminance. The luminance of a colour
    // moves by at most its channels' summed change plus one (the truncation), so an entry
    // whose luminance differs by dy is at least 3 x dy - 1 away: once that exceeds the best
    // distance found, no entry further out can be as close. Every entry as close as the
    // nearest is visited, so the choice among them is the one a visit of all in number order
    // makes: an equal colour (distance 0) by its first number, otherwise the last of the
    // equally close.
    int high = static_cast<int>(std::lower_bound(lumas, lumas + count, luma) - lumas);
    int low = high - 1;
    int best = -1, bestDistance = 0;
    for (;;) {
        const int lowGap = low >= 0 ? luma - lumas[low] : INT_MAX;
        const int highGap = high < count ? lumas[high] - luma : INT_MAX;
        const int gap = std::min(lowGap, highGap);
        if (gap == INT_MAX || (best >= 0 && 3 * gap - 1 > bestDistance))
            break;
        const int i = (lowGap <= highGap ? order[low--] : order[high++]) - base;
        if (reserveZero && i == 0)
            continue;
        const int* e = planes + 4 * (base + i);
        const int d =
            std::abs(red - e[0]) + std::abs(green - e[1]) + std::abs(blue - e[2]) + 2 * std::abs(luma - e[3]);
        if (best < 0 || d < bestDistance || (d == bestDistance && (d == 0 ? i < best : i > best))) {
            best = i;
            bestDistance = d;
        }
    }
    if (distance)
        *distance = bestDistance;
    return std::max(best, 0);
}

int CChrImage::FindNearestColor(DWORD colour, int palette, bool reserveZero, int* index)
{
    if (m_importPlanes.empty())
        LoadImportColours();
    int found = NearestInColours(colour, Luma(colour), palette, reserveZero);
    if (index)
        *index = found;
    return palette * m_coloursPerPalette + found;
}

// ---------------------------------------------------------------------------------------
// Blocks

const DWORD* CChrImage::SourceOf(CDibImage& picture)
{
    int width = picture.GetWidth(), height = picture.GetHeight();
    if (m_importWidth != width || m_importHeight != height ||
        m_importSource.size() != static_cast<size_t>(width) * height) {
        m_importSource.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                RGBQUAD q = picture.GetPixelColor(x, y);
                m_importSource[static_cast<size_t>(y) * width + x] =
                    q.rgbRed | q.rgbGreen << 8 | q.rgbBlue << 16;
            }
        m_importWidth = width;
        m_importHeight = height;
    }
    return m_importSource.data();
}

void CChrImage::PrepareBlockChoice(int palettes, bool reserveZero)
{
    if (m_importPlanes.empty())
        LoadImportColours();
    if (!m_importPalettes.IsPreparedFor(reserveZero) || m_importPalettes.GetCount() < palettes) {
        // Palette p starts at entry p x 16 in mode 7 and p x 256 in mode 8; in mode 6 every
        // number reads the one palette.
        const int stride = m_mode == 7 ? 16 : m_mode == 8 ? 256 : 0;
        m_importPalettes.Prepare(m_importPlanes.data(), m_importPlanes.size() / 4, stride,
                                 m_coloursPerPalette, std::max(palettes, 16), reserveZero);
    }
}

int CChrImage::BlockPaletteOf(const DWORD* source, int pictureWidth, int width, int height, int blockX,
                              int blockY, int palettes, int hint, CImportPalettes::Work& work) const
{
    int channels[64][3], lumas[64], count = 0;
    for (int y = blockY * 8; y < blockY * 8 + 8 && y < height; ++y)
        for (int x = blockX * 8; x < blockX * 8 + 8 && x < width; ++x) {
            const DWORD colour = source[static_cast<size_t>(y) * pictureWidth + x];
            channels[count][0] = colour & 0xFF;
            channels[count][1] = (colour >> 8) & 0xFF;
            channels[count][2] = (colour >> 16) & 0xFF;
            lumas[count] = Luma(colour);
            ++count;
        }
    return m_importPalettes.Choose(channels, lumas, count, std::max(palettes, 1), hint, work);
}

int CChrImage::ChooseBlockPalette(CDibImage& picture, int blockX, int blockY, int palettes, bool reserveZero)
{
    const DWORD* source = SourceOf(picture);
    PrepareBlockChoice(palettes, reserveZero);
    // The palette the block chose in the first pass is tried first in the second, whose
    // palettes were made from the blocks that chose them; otherwise the palette of the block
    // before: neighbours mostly agree.
    const int hint = m_secondImportPass ? m_tiles[static_cast<size_t>(blockY) * m_tileWidth + blockX].palette
                                        : m_lastBlockPalette;
    m_lastBlockPalette = BlockPaletteOf(
        source, picture.GetWidth(), std::min(picture.GetWidth(), m_tileWidth * 8),
        std::min(picture.GetHeight(), m_tileHeight * 8), blockX, blockY, palettes, hint, m_choiceWork);
    return m_lastBlockPalette;
}

void CChrImage::MapBlock(CDibImage& picture, int blockX, int blockY, int palette,
                         const ChrImportOptions& options)
{
    static const int kPattern[4] = {0, 10, 15, 5};
    const DWORD* source = SourceOf(picture);
    int width = std::min(picture.GetWidth(), m_tileWidth * 8);
    int height = std::min(picture.GetHeight(), m_tileHeight * 8);
    if (m_columnErrors.size() < static_cast<size_t>(width) * 3)
        m_columnErrors.assign(static_cast<size_t>(width) * 3, 0);
    if (m_rowErrors.size() < 24)
        m_rowErrors.assign(24, 0);
    const DWORD* colours = m_importColours.data();
    int colourCount = static_cast<int>(m_importColours.size());
    // Per 4 x 4 square of the block: the picture's channel totals, then the mapped dots'.
    int squares[4][6] = {};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            int x = blockX * 8 + column, y = blockY * 8 + row;
            if (x >= width || y >= height)
                continue;
            DWORD colour = source[static_cast<size_t>(y) * picture.GetWidth() + x];
            int channel[3] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                              static_cast<int>((colour >> 16) & 0xFF)};
            if (options.errorDiffusion)
                for (int c = 0; c < 3; ++c)
                    channel[c] = std::min(
                        std::max(channel[c] + m_rowErrors[row * 3 + c] + m_columnErrors[x * 3 + c], 0), 255);
            int adjusted[3] = {channel[0], channel[1], channel[2]};
            if (options.pattern) {
                int offset = kPattern[(y & 1) * 2 + (x & 1)];
                for (int c = 0; c < 3; ++c)
                    channel[c] = (channel[c] * 240 >> 8) + offset;
            }
            DWORD wanted = channel[0] | channel[1] << 8 | channel[2] << 16;
            int index = NearestInColours(wanted, Luma(wanted), palette, options.reserveZero);
            SetPixelIndex(x, y, palette, index, colours, colourCount);
            if (!options.errorDiffusion && !m_measureImport)
                continue;
            const DWORD chosen = ColourOf(m_mode, palette, index, colours, colourCount);
            if (m_measureImport) {
                int* square = squares[(row / 4) * 2 + column / 4];
                for (int c = 0; c < 3; ++c) {
                    square[c] += static_cast<int>((colour >> (8 * c)) & 0xFF);
                    square[3 + c] += static_cast<int>((chosen >> (8 * c)) & 0xFF);
                }
            }
            if (options.errorDiffusion) {
                // What the chosen colour missed of the wanted one is carried to the next dots:
                // the wanted minus the chosen, so that a dot that came out too dark makes its
                // neighbours lighter and a band between two palette colours mixes them.
                for (int c = 0; c < 3; ++c) {
                    int e =
                        static_cast<int>(0.3 * (adjusted[c] - static_cast<int>((chosen >> (8 * c)) & 0xFF)));
                    m_rowErrors[row * 3 + c] = e;
                    m_columnErrors[x * 3 + c] = e;
                }
            }
        }
    if (m_measureImport)
        for (const int* square : squares)
            for (int c = 0; c < 3; ++c)
                m_importError += std::abs(square[c] - square[3 + c]);
}

bool CChrImage::ReportStep(IImportProgress* progress)
{
    progress->Step();
    return !progress->PollCancel();
}

IImportProgress* CChrImage::CurrentProgress()
{
    static SilentProgress silent;
    if (m_activeProgress)
        return m_activeProgress;
    return m_importProgress ? m_importProgress : &silent;
}

bool CChrImage::MapPixels(CDibImage& picture, const ChrImportOptions& options)
{
    if (!LoadImportColours())
        return false;
    SourceOf(picture);
    int width = std::min(picture.GetWidth(), m_tileWidth * 8);
    int height = std::min(picture.GetHeight(), m_tileHeight * 8);
    int blocksX = (width + 7) / 8, blocksY = (height + 7) / 8;
    int palettes = PaletteCountOf(options);
    IImportProgress* progress = CurrentProgress();
    progress->SetRange(0, blocksX * blocksY);
    m_columnErrors.assign(static_cast<size_t>(std::max(width, 0)) * 3, 0);
    bool keep = m_keepPalette;
    m_keepPalette = false;
    IImportServices* services = GetImportServices();
    // With several palettes, each block's is chosen on worker threads ahead of the mapping
    // (see CBlockPaletteRows). They read the picture's colours, the palettes and, in the second
    // pass, the palettes the blocks chose in the first (tried first: the second pass's palettes
    // were made from the blocks that chose them; otherwise the block before's, as neighbours
    // mostly agree); none of it changes while they run. The choice is the same whoever makes it.
    const int workers = palettes > 1 ? CBlockPaletteRows::WorkersFor(blocksY) : 0;
    std::vector<CImportPalettes::Work> work(static_cast<size_t>(workers) + 1);
    std::vector<int> firstPass;
    std::unique_ptr<CBlockPaletteRows> choice;
    if (palettes > 1) {
        PrepareBlockChoice(palettes, options.reserveZero);
        if (m_secondImportPass) {
            firstPass.resize(static_cast<size_t>(blocksX) * blocksY);
            for (int by = 0; by < blocksY; ++by)
                for (int bx = 0; bx < blocksX; ++bx)
                    firstPass[static_cast<size_t>(by) * blocksX + bx] =
                        m_tiles[static_cast<size_t>(by) * m_tileWidth + bx].palette;
        }
        const DWORD* source = m_importSource.data();
        const int pictureWidth = picture.GetWidth();
        choice = std::make_unique<CBlockPaletteRows>(
            blocksX, blocksY,
            [&, source, pictureWidth, width, height, blocksX, palettes](int bx, int by, int previous,
                                                                        int worker) {
                const int hint =
                    firstPass.empty() ? previous : firstPass[static_cast<size_t>(by) * blocksX + bx];
                return BlockPaletteOf(source, pictureWidth, width, height, bx, by, palettes, hint,
                                      work[static_cast<size_t>(worker)]);
            },
            workers);
    }
    // The view and the progress follow the mapping each time the percentage of block rows
    // done moves on, with the rows mapped since: the user sees at most a hundred steps,
    // and redraws and polls for every row of a tall picture cost far more than its mapping.
    int shown = 0;
    for (int by = 0; by < blocksY; ++by) {
        m_rowErrors.assign(24, 0);
        const int* chosen = choice ? choice->Row(by) : nullptr;
        for (int bx = 0; bx < blocksX; ++bx)
            MapBlock(picture, bx, by, chosen ? chosen[bx] : 0, options);
        const int done = by + 1;
        if (PercentOf(done, blocksY) == PercentOf(shown, blocksY))
            continue;
        if (m_importView && services && blocksX > 0)
            services->InvalidateCharacters(m_importView, RECT{0, shown, blocksX - 1, by});
        shown = done;
        progress->SetPos(done * blocksX);
        if (progress->PollCancel()) {
            m_keepPalette = keep;
            return false;
        }
    }
    m_keepPalette = keep;
    return true;
}

// ---------------------------------------------------------------------------------------
// Palettes

bool CChrImage::PreparePalette(CDibImage& picture, const ChrImportOptions& options)
{
    size_t size = m_mode == 7 ? 256 : static_cast<size_t>(PaletteCountOf(options)) * 256;
    m_importKeys.assign(size, -1);
    if (options.makeNewPalette)
        return ReduceByRegions(picture, options);
    return true;
}

bool CChrImage::ReduceByRegions(CDibImage& picture, const ChrImportOptions& options)
{
    IImportServices* services = GetImportServices();
    IPaletteEditor* document = services ? services->CreatePaletteDocument(options.name) : nullptr;
    if (!document)
        return false;
    int palettes = PaletteCountOf(options);
    int perPalette = m_mode == 7 ? 16 : 256, reserved = options.reserveZero ? 1 : 0;
    size_t keyCount = m_mode == 7 ? 256 : static_cast<size_t>(palettes) * 256;
    if (m_importKeys.size() != keyCount)
        m_importKeys.assign(keyCount, -1);
    const DWORD* source = SourceOf(picture);
    int width = picture.GetWidth(), height = picture.GetHeight();
    POINT grid = ImportRegionGrid(palettes);
    int regionWidth = width / grid.x, regionHeight = height / grid.y;
    IImportProgress* progress = CurrentProgress();
    progress->SetRange(0, grid.x * grid.y);
    auto reducer = std::make_unique<CColorReducer>();
    for (int region = 0; region < grid.x * grid.y; ++region) {
        int column = region % grid.x, row = region / grid.x;
        RECT rect{column * regionWidth, row * regionHeight, (column + 1) * regionWidth,
                  (row + 1) * regionHeight};
        reducer->Init();
        reducer->SetRegion(source, width, height, rect);
        reducer->ComputeMoments();
        reducer->StartBoxes();
        while (reducer->GetBoxCount() < perPalette - reserved) {
            int box = reducer->PickBox();
            if (box < 0 || !reducer->SplitBox(box))
                break;
        }
        size_t base = static_cast<size_t>(region) * perPalette;
        if (base < m_importKeys.size())
            m_importKeys[base] = 0;
        if (reducer->GetBox(0).count != 0)
            for (int b = 0; b < reducer->GetBoxCount(); ++b)
                if (base + reserved + b < m_importKeys.size())
                    m_importKeys[base + reserved + b] = reducer->GetBoxKey(b);
        if (!ReportStep(progress))
            return false;
    }
    reducer.reset();

    int docWidth = PaletteDocumentWidth(m_mode), docHeight = m_mode == 6 ? 1 : 16;
    document->Resize(docWidth, docHeight);
    // The keys of the regions' palettes; every entry after them is black.
    int made =
        std::min(static_cast<int>(grid.x * grid.y) * perPalette, static_cast<int>(m_importKeys.size()));
    int total = docWidth * docHeight;
    for (int k = 0; k < total; ++k) {
        DWORD colour = k < made ? ColourOfKey(m_importKeys[k]) : 0;
        document->SetColorAt(k % docWidth, k / docWidth, colour);
    }
    document->EndColorUpdate();
    services->RefreshColorPaletteWindow();
    return true;
}

bool CChrImage::RederivePalettes(CDibImage& picture, const ChrImportOptions& options)
{
    int palettes = PaletteCountOf(options);
    int reserved = options.reserveZero ? 1 : 0;
    IImportProgress* progress = CurrentProgress();
    progress->SetRange(0, palettes);
    progress->SetPos(0);
    progress->SetStep(1);
    const DWORD* source = SourceOf(picture);
    int width = picture.GetWidth(), height = picture.GetHeight();
    int blocksX = std::min((width + 7) / 8, m_tileWidth);
    int blocksY = std::min((height + 7) / 8, m_tileHeight);
    // Mode 8 reads palette p at entries p x 256 + i and each palette holds 256 colours, as the
    // region palettes of the first pass do; the others read 16 colours at p x 16 + i.
    int stride = m_mode == 8 ? 256 : 16;
    size_t keyCount = std::max<size_t>(m_mode == 7 ? 256 : static_cast<size_t>(palettes) * 256,
                                       static_cast<size_t>(palettes) * stride);
    if (m_importKeys.size() < keyCount)
        m_importKeys.resize(keyCount, -1);
    std::vector<bool> made(palettes, false);
    auto reducer = std::make_unique<CColorReducer>();
    for (int p = 0; p < palettes; ++p) {
        reducer->Init();
        bool first = true;
        for (int by = 0; by < blocksY; ++by)
            for (int bx = 0; bx < blocksX; ++bx) {
                if (m_tiles[by * m_tileWidth + bx].palette != p)
                    continue;
                RECT block{bx * 8, by * 8, bx * 8 + 8, by * 8 + 8};
                if (first)
                    reducer->SetRegion(source, width, height, block);
                else
                    reducer->AddRegion(source, width, height, block);
                first = false;
            }
        if (!first) {
            // A palette no block chose keeps its colours.
            made[p] = true;
            reducer->ComputeMoments();
            reducer->StartBoxes();
            // With index 0 reserved the palette holds one colour less: every box made is used.
            while (reducer->GetBoxCount() < stride - reserved) {
                int box = reducer->PickBox();
                if (box < 0 || !reducer->SplitBox(box))
                    break;
            }
            size_t base = static_cast<size_t>(p) * stride;
            m_importKeys[base] = 0;
            for (int k = reserved; k < stride; ++k) {
                int b = k - reserved;
                m_importKeys[base + k] = b < reducer->GetBoxCount() ? reducer->GetBoxKey(b) : -1;
            }
        }
        if (!ReportStep(progress))
            return false;
    }
    reducer.reset();

    auto* document = dynamic_cast<IPaletteEditor*>(GetLinkedPalette());
    if (!document)
        return false;
    int docWidth = PaletteDocumentWidth(m_mode);
    for (int p = 0; p < palettes; ++p) {
        if (!made[p])
            continue;
        for (int k = 0; k < stride; ++k) {
            int entry = p * stride + k;
            document->SetColorAt(entry % docWidth, entry / docWidth, ColourOfKey(m_importKeys[entry]));
        }
    }
    if (m_mode != 8)
        for (int entry = palettes * 16; entry < 256; ++entry)
            document->SetColorAt(entry % docWidth, entry / docWidth, 0);
    document->EndColorUpdate();
    return LoadImportColours();
}

bool CChrImage::PaletteFromDib(CDibImage& picture, bool reserveZero, const char* name)
{
    IImportServices* services = GetImportServices();
    IPaletteEditor* document = services ? services->CreatePaletteDocument(name ? name : "") : nullptr;
    if (!document)
        return false;
    int bpp = picture.GetBitsPerPixel();
    int entries = bpp == 1 ? 2 : bpp == 4 ? 16 : bpp == 8 ? 256 : 0;
    std::vector<int> keys(256, -1);
    int at = 0;
    if (reserveZero)
        keys[at++] = 0;
    for (int i = 0; i < entries && at < 256; ++i) {
        RGBQUAD q = picture.GetPaletteEntry(i);
        keys[at++] = CColorReducer::KeyOf(q.rgbRed | q.rgbGreen << 8 | q.rgbBlue << 16);
    }
    int width = m_mode == 7 ? 16 : 256, height = m_mode == 7 ? 16 : 1;
    document->Resize(width, height);
    for (int k = 0; k < 256; ++k)
        document->SetColorAt(k % width, k / width, keys[k] < 0 ? 0 : ColourOfKey(keys[k]));
    document->EndColorUpdate();
    services->RefreshColorPaletteWindow();
    return true;
}

// ---------------------------------------------------------------------------------------
// Imports

bool CChrImage::MapInTwoPasses(CDibImage& picture, const ChrImportOptions& options)
{
    IImportProgress* progress = CurrentProgress();
    progress->SetMessage(LoadText(IDS_CHECKING_COLORS, "Checking color distribution"));
    m_measureImport = true;
    m_importError = 0;
    if (!MapPixels(picture, options))
        return false;
    // What one pass made, to come back to should the second pass lie further from the picture:
    // a second pass never makes the result worse than one.
    const long long onePassError = m_importError;
    const std::vector<ChrTile> onePassTiles = m_tiles;
    const std::vector<DWORD> onePassColours = m_importColours;
    progress->SetMessage(LoadText(IDS_CREATING_PALETTE, "Creating Color Palette"));
    if (!RederivePalettes(picture, options))
        return false;
    progress->SetMessage(LoadText(IDS_CHANGING_DOTS, "Changing the dot pattern"));
    m_importError = 0;
    m_secondImportPass = true;
    const bool mapped = MapPixels(picture, options);
    m_secondImportPass = false;
    if (!mapped || m_importError <= onePassError)
        return mapped;
    auto* document = dynamic_cast<IPaletteEditor*>(GetLinkedPalette());
    if (!document)
        return false;
    const int docWidth = PaletteDocumentWidth(m_mode);
    for (size_t k = 0; k < onePassColours.size(); ++k)
        document->SetColorAt(static_cast<int>(k % docWidth), static_cast<int>(k / docWidth),
                             onePassColours[k]);
    document->EndColorUpdate();
    m_tiles = onePassTiles;
    return LoadImportColours();
}

void CChrImage::FreeImportBuffers()
{
    std::vector<int>().swap(m_importKeys);
    std::vector<DWORD>().swap(m_importColours);
    std::vector<int>().swap(m_importLuma);
    std::vector<int>().swap(m_importPlanes);
    std::vector<int>().swap(m_importByLuma);
    std::vector<int>().swap(m_importSortedLuma);
    m_importPalettes.Clear();
    std::vector<DWORD>().swap(m_importSource);
    m_importWidth = m_importHeight = 0;
    std::vector<int>().swap(m_columnErrors);
    std::vector<int>().swap(m_rowErrors);
    m_measureImport = false;
    m_secondImportPass = false;
}

bool CChrImage::ImportBmp(CDibImage& picture, const ChrImportOptions& options)
{
    WaitCursor wait;
    std::unique_ptr<IImportProgress> owned;
    IImportServices* services = GetImportServices();
    if (!m_importProgress && services)
        owned = services->CreateProgress();
    m_activeProgress = m_importProgress ? m_importProgress : owned.get();
    // However the import ends (done, cancelled, failed, out of memory), its working state is
    // given back: it is as large as the picture.
    struct EndOfImport {
        CChrImage& image;
        ~EndOfImport()
        {
            image.m_activeProgress = nullptr;
            image.FreeImportBuffers();
        }
    } end{*this};
    IImportProgress* progress = CurrentProgress();
    int palettes = PaletteCountOf(options);
    progress->SetCaption(LoadText(IDS_IMPORT_PROGRESS_CAPTION, "Import"));
    progress->SetStep(1);
    progress->SetMessage(palettes == 1
                             ? LoadText(IDS_CREATING_TEMP_PALETTE, "Creating a temporary color palette.")
                             : LoadText(IDS_CREATING_PALETTE, "Creating Color Palette"));
    m_importWidth = m_importHeight = 0;
    SourceOf(picture);
    bool ok = PreparePalette(picture, options);
    int bpp = picture.GetBitsPerPixel();
    if (ok && options.twoPass && palettes != 1 && (bpp == 24 || (bpp == 32 && m_mode == 7))) {
        ok = MapInTwoPasses(picture, options);
    } else if (ok) {
        progress->SetMessage(LoadText(IDS_CHANGING_DOTS, "Changing the dot pattern"));
        ok = MapPixels(picture, options);
    }
    if (ok)
        RefreshDisplay(true, nullptr);
    return ok;
}

int CChrImage::ImportDib(const BYTE* dib, size_t length, int mode, const ChrImportOptions& options)
{
    if (!options.makeNewPalette && !GetLinkedPalette()) {
        GetUserMessages().ShowString(IDS_NO_COLOR_PALETTE, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (mode != 6 && mode != 7 && mode != 8)
        return 0;
    return ReportingMemory(0, [&] {
        CDibImage picture;
        if (!LoadPicture(picture, dib, length))
            return 0;
        int tilesX = (picture.GetWidth() + 7) / 8, tilesY = (picture.GetHeight() + 7) / 8;
        if (GetTileCount() == 0 && !Create(tilesX, tilesY, 0, mode)) {
            // A size no character bitmap can have is refused by the caller's own checks.
            if (tilesX > kLargestChrSide || tilesY > kLargestChrSide)
                return 0;
            throw std::bad_alloc();
        }
        return ImportBmp(picture, options) ? mode : 0;
    });
}

int CChrImage::ImportDibInView(void* view, const BYTE* dib, size_t length, int mode,
                               const ChrImportOptions& options)
{
    m_importView = view;
    int result = ImportDib(dib, length, mode, options);
    m_importView = nullptr;
    return result;
}

int CChrImage::ImportDibDirect(const BYTE* dib, size_t length, const char* name)
{
    return ReportingMemory(-1, [&] {
        CDibImage picture;
        if (!LoadPicture(picture, dib, length))
            return -1;
        int bpp = picture.GetBitsPerPixel();
        int mode = bpp == 4 ? 7 : bpp == 8 ? 6 : 0;
        if (!mode)
            return -1;
        if (GetTileCount() == 0 &&
            !Create((picture.GetWidth() + 7) / 8, (picture.GetHeight() + 7) / 8, 0, mode))
            return -1;
        PaletteFromDib(picture, false, name);
        for (int y = 0; y < picture.GetHeight() && y < m_tileHeight * 8; ++y)
            for (int x = 0; x < picture.GetWidth() && x < m_tileWidth * 8; ++x) {
                ChrTile& tile = EditTile((y / 8) * m_tileWidth + x / 8);
                tile.pixels[(y % 8) * 8 + x % 8] = static_cast<BYTE>(picture.GetPixel(x, y));
                MarkTile(tile, m_editMark);
            }
        RefreshDisplay(true, nullptr);
        return mode;
    });
}

int CChrImage::ImportDibSeries(const std::vector<std::vector<BYTE>>& dibs, const char* name)
{
    if (dibs.empty())
        AfxThrowInvalidArgException();
    return ReportingMemory(-1, [&] { return ImportPictureSeries(dibs, name); });
}

int CChrImage::ImportPictureSeries(const std::vector<std::vector<BYTE>>& dibs, const char* name)
{
    std::vector<std::unique_ptr<CDibImage>> pictures;
    for (const auto& dib : dibs) {
        auto picture = std::make_unique<CDibImage>();
        if (!LoadPicture(*picture, dib.data(), dib.size()))
            return -1;
        pictures.push_back(std::move(picture));
    }
    int width = pictures[0]->GetWidth(), height = pictures[0]->GetHeight();
    for (const auto& picture : pictures)
        if (picture->GetWidth() != width || picture->GetHeight() != height) {
            // The message has only a Japanese text; it reaches the box in the program's
            // code page.
            const wchar_t* wide = L"\u753B\u50CF\u306E\u30B5\u30A4\u30BA\u304C\u9055\u3044\u307E\u3059\u3002";
            char text[128] = {};
            WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text) - 1, nullptr, nullptr);
            GetUserMessages().ShowText(text, MB_OK);
            return -1;
        }
    if (GetTileCount() == 0 && !Create((width + 7) / 8, (height + 7) / 8, 0, 6))
        return -1;

    std::vector<std::vector<int>> tuples;
    std::map<std::vector<int>, int> numbers;
    std::vector<int> tuple(pictures.size());
    bool full = false;
    for (int y = 0; y < height && !full; ++y)
        for (int x = 0; x < width; ++x) {
            for (size_t d = 0; d < pictures.size(); ++d) {
                RGBQUAD q = pictures[d]->GetPixelColor(x, y);
                tuple[d] = CColorReducer::KeyOf(q.rgbRed | q.rgbGreen << 8 | q.rgbBlue << 16);
            }
            int number;
            auto found = numbers.find(tuple);
            if (found != numbers.end())
                number = found->second;
            else if (tuples.size() < 256) {
                number = static_cast<int>(tuples.size());
                numbers.emplace(tuple, number);
                tuples.push_back(tuple);
            } else {
                full = true;
                break;
            }
            if (x < m_tileWidth * 8 && y < m_tileHeight * 8) {
                ChrTile& tile = EditTile((y / 8) * m_tileWidth + x / 8);
                tile.pixels[(y % 8) * 8 + x % 8] = static_cast<BYTE>(number);
                MarkTile(tile, m_editMark);
            }
        }

    IImportServices* services = GetImportServices();
    for (size_t d = 0; d < pictures.size() && services; ++d) {
        IPaletteEditor* document = services->CreatePaletteDocument(name ? name : "");
        if (!document)
            continue;
        document->Resize(256, 1);
        for (int k = 0; k < 256; ++k)
            document->SetColorAt(k, 0, k < static_cast<int>(tuples.size()) ? ColourOfKey(tuples[k][d]) : 0);
        document->EndColorUpdate();
        services->RefreshColorPaletteWindow();
    }
    RefreshDisplay(true, nullptr);
    return 6;
}
