// Fakes of the application services a BMP import uses, and generated pictures.
#pragma once
#include "ChrImageTestSupport.h"
#include "graphics/BmpImport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A palette document the import can shape and fill.
class FakeEditablePalette : public IPaletteEditor
{
public:
    // The pointer leads straight into colours, so it holds only until the next Resize, which may
    // reallocate the vector.
    const DWORD* GetColorArray(int& count) const override
    {
        count = static_cast<int>(colours.size());
        return colours.data();
    }
    DWORD GetColorFor(int index, int palette, int mode) const override
    {
        // Goes through the lookup of CChrImage itself, so a test sees the colour a character image
        // would show for the same mode, palette and index.
        return CChrImage::ColourOf(mode, palette, index, colours.data(), static_cast<int>(colours.size()));
    }
    void Resize(int w, int h) override
    {
        width = w;
        height = h;
        // Every entry is reset to 0, even when the size stays the same; colours set before a
        // Resize are lost.
        colours.assign(static_cast<size_t>(w) * h, 0);
    }
    void SetColorAt(int column, int row, DWORD colour) override
    {
        size_t at = static_cast<size_t>(row) * width + column;
        // The column needs its own check: with width 16, column 16 of row 0 gives index 16, which
        // is a valid entry but belongs to row 1. A negative row wraps to a huge index and fails
        // the size test.
        if (column >= 0 && column < width && at < colours.size())
            colours[at] = colour;
    }
    void EndColorUpdate() override { ++updates; }

    std::vector<DWORD> colours;
    int width = 0, height = 0, updates = 0;
};

// What a progress report was told; cancels at the poll numbered cancelAt (0: never).
struct ProgressLog {
    std::vector<std::string> messages;
    std::string caption;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> positions;
    int steps = 0, polls = 0, cancelAt = 0;
};

class FakeProgress : public IImportProgress
{
public:
    // The log is borrowed and must outlive this object; that way the test can still read it after
    // the import has destroyed its progress window.
    explicit FakeProgress(ProgressLog& log) : m_log(log) {}
    void SetCaption(const char* caption) override { m_log.caption = caption; }
    void SetRange(int lower, int upper) override { m_log.ranges.emplace_back(lower, upper); }
    void SetPos(int position) override { m_log.positions.push_back(position); }
    void SetStep(int) override {}
    void Step() override { ++m_log.steps; }
    void SetMessage(const char* text) override { m_log.messages.push_back(text); }
    // Counts first, then compares: with cancelAt 3 the polls answer false, false, true, and false
    // again from the fourth on.
    bool PollCancel() override { return ++m_log.polls == m_log.cancelAt; }

private:
    ProgressLog& m_log;
};

// The application's side: new palette documents become the current palette.
class FakeImportServices : public IImportServices
{
public:
    explicit FakeImportServices(FakeLinkService& links) : m_links(links)
    {
        // Installs itself for as long as it lives and keeps the services it replaced. Nested fakes
        // have to be destroyed in reverse order, or the destructor puts back the wrong ones.
        m_previous = SetImportServices(this);
    }
    ~FakeImportServices() override { SetImportServices(m_previous); }

    IPaletteEditor* CreatePaletteDocument(const char* name) override
    {
        names.push_back(name);
        // Each document has its own allocation, so pointers handed out earlier stay good when the
        // vector grows.
        documents.push_back(std::make_unique<FakeEditablePalette>());
        return documents.back().get();
    }
    void RefreshColorPaletteWindow() override
    {
        ++refreshes;
        // A new document becomes current only here, not on creation; a test that skips the refresh
        // still sees the old palette.
        m_links.current = documents.empty() ? nullptr : documents.back().get();
    }
    std::unique_ptr<IImportProgress> CreateProgress() override { return std::make_unique<FakeProgress>(log); }
    void InvalidateCharacters(void* view, RECT tiles) override
    {
        // A call without a view leaves no entry in invalidated.
        if (view)
            invalidated.push_back(tiles);
    }

    std::vector<std::unique_ptr<FakeEditablePalette>> documents;
    std::vector<std::string> names;
    std::vector<RECT> invalidated;
    ProgressLog log;
    int refreshes = 0;

private:
    FakeLinkService& m_links;
    IImportServices* m_previous;
};

// A packed DIB (info header, palette, rows) of a 24 bpp picture; colour(x, y) gives 0x00BBGGRR.
inline std::vector<BYTE> MakeDib24(int width, int height, const std::function<DWORD(int, int)>& colour)
{
    // Rows are padded to whole DWORDs: width 5 needs 15 bytes and takes (15 + 3) & ~3 = 16.
    int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height, 0);
    auto* info = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    info->biSize = sizeof(BITMAPINFOHEADER);
    info->biWidth = width;
    info->biHeight = height;
    info->biPlanes = 1;
    info->biBitCount = 24;
    info->biSizeImage = static_cast<DWORD>(stride) * height;
    BYTE* rows = dib.data() + sizeof(BITMAPINFOHEADER);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            DWORD c = colour(x, y);
            // A positive biHeight means bottom-up rows, so y = 0 is written last: with height 3 it
            // goes to stored row 2.
            BYTE* p = rows + static_cast<size_t>(height - 1 - y) * stride + x * 3;
            p[0] = static_cast<BYTE>(c >> 16);
            p[1] = static_cast<BYTE>(c >> 8);
            p[2] = static_cast<BYTE>(c);
        }
    return dib;
}

// A colour whose channels survive the 15-bit keys unchanged (each a widened 5-bit value).
inline DWORD KeyExact(int red5, int green5, int blue5)
{
    // Repeats the top bits below, so 31 becomes 255 and 16 becomes 132; shifting right by 3 gives
    // the 5-bit value back.
    auto widen = [](int v) { return static_cast<DWORD>((v << 3) | (v >> 2)); };
    return widen(red5) | widen(green5) << 8 | widen(blue5) << 16;
}
