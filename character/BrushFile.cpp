// CBrushFile: reading "brush.ini", the default brush text, and the drawing table.
#include "BrushFile.h"

#include "BrushHost.h"

#include "platform/Exceptions.h"
#include "platform/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The default file: every line ends with CR LF; key lines start with one TAB, pattern
// continuation lines with two TABs and spaces.
const char kDefaultText[] = "brush {\r\n"
                            "\tname = 1dot\r\n"
                            "\tsize = 1x1\r\n"
                            "\tcenter = 1x1\r\n"
                            "\tpattern = 100\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = 2dot\r\n"
                            "\tsize = 2x2\r\n"
                            "\tcenter = 1x1\r\n"
                            "\tpattern = 100, 100,\r\n"
                            "\t\t  100, 100\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = 3dot\r\n"
                            "\tsize = 3x3\r\n"
                            "\tcenter = 1x1\r\n"
                            "\tpattern =   0, 100,   0,\r\n"
                            "\t\t  100, 100, 100,\r\n"
                            "\t\t    0, 100,   0\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = 4dot\r\n"
                            "\tsize = 4x4\r\n"
                            "\tcenter = 2x2\r\n"
                            "\tpattern =   0, 100, 100,   0,\r\n"
                            "\t\t  100, 100, 100, 100,\r\n"
                            "\t\t  100, 100, 100, 100,\r\n"
                            "\t\t    0, 100, 100,   0\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = 5dot\r\n"
                            "\tsize = 5x5\r\n"
                            "\tcenter = 2x2\r\n"
                            "\tpattern =   0, 100, 100, 100,   0,\r\n"
                            "\t\t  100, 100, 100, 100, 100,\r\n"
                            "\t\t  100, 100, 100, 100, 100,\r\n"
                            "\t\t  100, 100, 100, 100, 100,\r\n"
                            "\t\t    0, 100, 100, 100,   0\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = Brush1\r\n"
                            "\tsize = 3x3\r\n"
                            "\tcenter = 1x1\r\n"
                            "\tpattern =  0,  50,  0,\r\n"
                            "\t\t  50, 100, 50,\r\n"
                            "\t\t   0,  50,  0\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = Brush2\r\n"
                            "\tsize = 4x4\r\n"
                            "\tcenter = 2x2\r\n"
                            "\tpattern =  0,  50,  50,  0,\r\n"
                            "\t\t  50, 100, 100, 50,\r\n"
                            "\t\t  50, 100, 100, 50,\r\n"
                            "\t\t   0,  50,  50,  0\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = Brush3\r\n"
                            "\tsize = 5x5\r\n"
                            "\tcenter = 2x2\r\n"
                            "\tpattern =  0,   0,  30,   0,  0,\r\n"
                            "\t\t   0,  60, 100,  60,  0,\r\n"
                            "\t\t  30, 100, 100, 100, 30,\r\n"
                            "\t\t   0,  60, 100,  60,  0,\r\n"
                            "\t\t   0,   0,  30,   0,  0\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = Brush4\r\n"
                            "\tsize = 5x5\r\n"
                            "\tcenter = 2x2\r\n"
                            "\tpattern =  0,  30,  60,  30,  0,\r\n"
                            "\t\t  30,  60, 100,  60, 30,\r\n"
                            "\t\t  60, 100, 100, 100, 60,\r\n"
                            "\t\t  30,  60, 100,  60, 30,\r\n"
                            "\t\t   0,  30,  60,  30,  0\r\n"
                            "};\r\n"
                            "\r\n"
                            "brush {\r\n"
                            "\tname = Brush5\r\n"
                            "\tsize = 7x7\r\n"
                            "\tcenter = 3x3\r\n"
                            "\tpattern =  0,   0,  30,  60,  30,   0,  0, \r\n"
                            "\t\t   0,  30,  60, 100,  60,  30,  0,\r\n"
                            "\t\t  30,  60, 100, 100, 100,  60, 30,\r\n"
                            "\t\t  60, 100, 100, 100, 100, 100, 60,\r\n"
                            "\t\t  30,  60, 100, 100, 100,  60, 30,\r\n"
                            "\t\t   0,  30,  60, 100,  60,  30,  0,\r\n"
                            "\t\t   0,   0,  30,  60,  30,   0,  0\r\n"
                            "};\r\n"
                            "\r\n";

// A brush file larger than this is not a brush file.
const ULONGLONG kMaxFileBytes = 16 * 1024 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// CR and LF count here but not in IsBlank, so SkipSpace crosses line ends while SkipBlanks stays
// on its line. That keeps an empty "name =" from taking the next line as its value.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A cursor over the NUL-terminated text that never moves past its end.
class CBrushTextScanner
{
public:
    // The scanner keeps a reference, not a copy, so the string must outlive it.
    explicit CBrushTextScanner(const std::string& text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    size_t Position() const { return m_pos; }
    // The clamp keeps m_pos at or below the text's size, which compare and substr require: past it
    // they throw std::out_of_range.
    void MoveTo(size_t pos) { m_pos = std::min(pos, m_text.size()); }
    void Step() { MoveTo(m_pos + 1); }
    // True (and moved past it) when word starts at the position.
    bool Take(const char* word)
    {
        size_t n = std::strlen(word);
        // compare looks at no more characters than the text has left, so a word cut off by the end
        // of the text is a mismatch and nothing is read beyond it.
        if (m_text.compare(m_pos, n, word) != 0)
            return false;
        m_pos += n;
        return true;
    }
    bool StartsWith(const char* word) const { return m_text.compare(m_pos, std::strlen(word), word) == 0; }
    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(m_text[m_pos]))
            ++m_pos;
    }
    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(m_text[m_pos]))
            ++m_pos;
    }
    // Moves past the end of the current line (its LF), or to the end of the text.
    void SkipLine()
    {
        // A last line without an LF ends at the end of the text, so this moves forward unless the
        // scanner is already there; ReadBlock's loop relies on that to finish.
        size_t lf = m_text.find('\n', m_pos);
        MoveTo(lf == std::string::npos ? m_text.size() : lf + 1);
    }
    // After a key: blanks, an "=" and blanks.
    void SkipAssign()
    {
        SkipBlanks();
        // The "=" is optional: "size 3x3" reads like "size = 3x3".
        if (!AtEnd() && m_text[m_pos] == '=')
            ++m_pos;
        SkipBlanks();
    }
    // The rest of the line without its CR LF; the position stays.
    std::string RestOfLine() const
    {
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos)
            end = m_text.size();
        std::string line = m_text.substr(m_pos, end - m_pos);
        // Lines that end in LF alone work as well, since there is then no CR to drop. Blanks at
        // the end of the line are kept.
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    // Reads "%dx%d" at the position; false when both numbers are not there.
    bool ReadPair(int& first, int& second) const
    {
        // Scanning a copy of one line keeps sscanf from finding the second number on the next
        // line. With "5" alone the result is false although first has already become 5, so a
        // caller that goes on must reset both values, as ReadBlock does for the center.
        return std::sscanf(RestOfLine().c_str(), "%dx%d", &first, &second) == 2;
    }
    // Reads a C integer literal after space; 0 when none is there. The position moves past it.
    long ReadLiteral()
    {
        SkipSpace();
        // strtol needs a terminating NUL to stop at, which c_str() provides. Base 0 lets the
        // prefix choose the radix, so "0x1F" is 31. A number too large for a long comes back as
        // LONG_MAX or LONG_MIN, which ReadPattern clamps to 100 or 0.
        const char* start = m_text.c_str() + m_pos;
        char* end = nullptr;
        errno = 0;
        long value = std::strtol(start, &end, 0);
        if (end == start)
            value = 0;
        // When there are no digits strtol sets end to start, so the position stays where SkipSpace
        // left it and SkipToSeparator goes on from there.
        MoveTo(m_pos + static_cast<size_t>(end - start));
        return value;
    }
    // Moves to the next "," (past it, true) or to the block's "};" (onto it, false); false
    // at the end of the text as well.
    bool SkipToSeparator(bool& atBlockEnd)
    {
        // Whatever stands between a number and its separator is passed over. The comma is consumed
        // but "};" is not, because ReadBlock must still see it to close the block. atBlockEnd
        // tells a closed block from a text that ran out, as both return false.
        atBlockEnd = false;
        while (!AtEnd()) {
            if (m_text[m_pos] == ',') {
                ++m_pos;
                return true;
            }
            if (StartsWith("};")) {
                atBlockEnd = true;
                return false;
            }
            ++m_pos;
        }
        return false;
    }

private:
    const std::string& m_text;
    size_t m_pos = 0;
};

// The state of one block while it is read.
struct BlockState {
    BrushFileEntry entry;
    // Each flag records that its key was read, so ReadBlock can reject a block that lacks one.
    bool named = false, sized = false, centred = false, patterned = false;
    int width = 0, height = 0, centreX = 0, centreY = 0;
};

// Reads the weights of a pattern into the block; false when the pattern is malformed.
bool ReadPattern(CBrushTextScanner& scan, BlockState& block)
{
    // The offsets are computed from the size and center while the pattern is read, so both lines
    // must stand before the pattern line.
    if (!block.sized || !block.centred)
        return false;
    // The side limit is checked before the multiplication, so needed is at most 256 x 256 = 65536.
    if (block.width <= 0 || block.height <= 0 || block.width > CBrushFile::kMaxBrushSide ||
        block.height > CBrushFile::kMaxBrushSide)
        return false;
    const size_t needed = static_cast<size_t>(block.width) * static_cast<size_t>(block.height);
    std::vector<int> values;
    for (;;) {
        // An empty place counts as a weight of 0: "100,,100" gives 100, 0, 100. A comma after the
        // last weight therefore adds one more value and makes the count wrong.
        long value = scan.ReadLiteral();
        // A weight outside 0..100 would blend past the colour channels: it is clamped.
        values.push_back(static_cast<int>(std::max(0L, std::min(100L, value))));
        // Stopping at the first surplus value keeps the list at needed + 1 entries at most,
        // however long the pattern text is.
        if (values.size() > needed)
            return false;
        bool atBlockEnd = false;
        if (!scan.SkipToSeparator(atBlockEnd)) {
            if (!atBlockEnd)
                return false;
            break;
        }
    }
    // Too few weights are refused too; the loop above has only ruled out too many.
    if (values.size() != needed)
        return false;
    BrushFileEntry& entry = block.entry;
    entry.offsets.clear();
    entry.weights.clear();
    for (int row = 0; row < block.height; ++row)
        for (int column = 0; column < block.width; ++column) {
            // The weights are stored row by row: in a brush 3 wide, row 1, column 2 is value 1 * 3
            // + 2 = 5.
            int weight = values[static_cast<size_t>(row) * block.width + column];
            // Dots of weight 0 are left out, so drawing visits only dots that mark something. A
            // pattern of zeros alone is still a valid brush, with bounds but no dots.
            if (weight == 0)
                continue;
            // Offsets are relative to the center: in "3dot", with center 1x1, the weight at column
            // 1, row 0 becomes the dot (0, -1).
            entry.offsets.push_back(POINT{column - block.centreX, row - block.centreY});
            entry.weights.push_back(weight);
        }
    // The bounds come from the size, not from the dots left, and right and bottom are exclusive:
    // size 4x4 with center 2x2 gives {-2, -2, 2, 2}, so right - left is the width 4 again.
    entry.bounds =
        RECT{-block.centreX, -block.centreY, block.width - block.centreX, block.height - block.centreY};
    block.patterned = true;
    return true;
}

// Reads one block whose "brush {" starts at the position; false when it is malformed.
bool ReadBlock(CBrushTextScanner& scan, BrushFileEntry& out)
{
    BlockState block;
    // The rest of the "brush {" line is ignored; keys are looked for from the next line on.
    scan.SkipLine();
    for (;;) {
        scan.SkipSpace();
        // The text ended before "};", so the block is incomplete.
        if (scan.AtEnd())
            return false;
        // The keys may come in any order, except that size and center precede the pattern. When a
        // key is repeated, the later line replaces the earlier value.
        if (scan.Take("name")) {
            scan.SkipAssign();
            block.entry.name = scan.RestOfLine().c_str();
            // An empty name is accepted: the flag says that the line was there, not that it held
            // text.
            block.named = true;
            scan.SkipLine();
        } else if (scan.Take("size")) {
            scan.SkipAssign();
            // A size that cannot be read leaves sized false, so the block fails at its pattern, or
            // at "};" if no readable size follows.
            block.sized = scan.ReadPair(block.width, block.height);
            scan.SkipLine();
        } else if (scan.Take("center")) {
            scan.SkipAssign();
            int x = 0, y = 0;
            // A center that cannot be read counts as seen, at 0x0.
            if (!scan.ReadPair(x, y))
                x = y = 0;
            block.centreX = x;
            block.centreY = y;
            block.centred = true;
            scan.SkipLine();
        } else if (scan.Take("pattern")) {
            scan.SkipAssign();
            // There is no SkipLine after this: ReadPattern stops on "};", and the next turn of the
            // loop has to find it there.
            if (!ReadPattern(scan, block))
                return false;
        } else if (scan.StartsWith("};")) {
            if (!(block.named && block.sized && block.centred && block.patterned))
                return false;
            scan.SkipLine();
            // out is written only for a complete block, so a failed read leaves the caller's entry
            // untouched.
            out = block.entry;
            return true;
        } else {
            // A line that begins with none of the keys is passed over.
            scan.SkipLine();
        }
    }
}

}  // namespace

int CBrushFile::Load(const char* path)
{
    // The host hands over ownership of the file, so unique_ptr closes and deletes it on every
    // return. Other programs may read the file meanwhile but not write to it.
    std::unique_ptr<CFile> file(
        GetBrushHost().OpenBrushFile(path, CFile::modeRead | CFile::shareDenyWrite, nullptr));
    if (!file)
        return kCannotOpen;
    std::string text;
    try {
        ULONGLONG length = file->GetLength();
        // The limit is tested before the buffer is allocated, and it keeps the casts to size_t and
        // UINT below from losing bits.
        if (length > kMaxFileBytes)
            return kDamaged;
        text.resize(static_cast<size_t>(length));
        // An empty file skips the read and gives a count of 0. A read that returns fewer bytes
        // than the length counts as damage.
        if (length > 0 && file->Read(&text[0], static_cast<UINT>(length)) != length)
            return kDamaged;
    } catch (CException* e) {
        // MFC exceptions are thrown by pointer, so the handler that ends one must free it with
        // Delete.
        e->Delete();
        return kDamaged;
    }
    return LoadText(text.data(), text.size());
}

int CBrushFile::LoadText(const char* text, size_t length)
{
    // Clearing first means that each failure below leaves the list empty, not holding the brushes
    // of an earlier load.
    Clear();
    // Null text is an empty list, not a damaged one.
    if (text == nullptr)
        return 0;
    // The copy gives strtol its terminating NUL, which the caller's buffer need not have, and it
    // outlives the scanner that refers to it.
    const std::string copy(text, length);
    CBrushTextScanner scan(copy);
    std::vector<BrushFileEntry> brushes;
    while (!scan.AtEnd() && static_cast<int>(brushes.size()) < kMaxBrushes) {
        if (!scan.StartsWith("brush {")) {
            // Text between blocks is passed over one character at a time, so comments may stand
            // there. The match is exact: "brush{" without the space is passed over like other
            // text.
            scan.Step();
            continue;
        }
        BrushFileEntry entry;
        // One malformed block rejects the whole text. The brushes read before it are only in the
        // local list and go with it.
        if (!ReadBlock(scan, entry))
            return kDamaged;
        brushes.push_back(entry);
    }
    // The member list changes only here, once every block has been read.
    m_brushes.swap(brushes);
    return GetCount();
}

int CBrushFile::LoadDefault() { return LoadText(kDefaultText, GetDefaultTextLength()); }

int CBrushFile::GetMaxWidth() const
{
    int widest = 0;
    // Widths come from the stated sizes, so columns of zeros count as well: the default brushes
    // give 7, from "Brush5".
    for (const BrushFileEntry& brush : m_brushes)
        widest = std::max(widest, static_cast<int>(brush.bounds.right - brush.bounds.left));
    return widest;
}

int CBrushFile::GetMaxHeight() const
{
    int highest = 0;
    for (const BrushFileEntry& brush : m_brushes)
        highest = std::max(highest, static_cast<int>(brush.bounds.bottom - brush.bounds.top));
    return highest;
}

const BrushFileEntry* CBrushFile::GetBrush(int n) const
{
    return n >= 0 && n < GetCount() ? &m_brushes[static_cast<size_t>(n)] : nullptr;
}

void CBrushFile::FillTable(CBrushList& table) const
{
    table.Clear();
    // Brush 0 gets no shape. Each later brush is added even when it has no dots, because leaving
    // one out would move the pen sizes after it down by one.
    for (int n = 1; n < GetCount(); ++n) {
        const BrushFileEntry& brush = m_brushes[static_cast<size_t>(n)];
        BrushShape shape;
        for (size_t i = 0; i < brush.offsets.size(); ++i) {
            const POINT& p = brush.offsets[i];
            shape.points.push_back(
                BrushPoint{static_cast<int>(p.x), static_cast<int>(p.y), brush.weights[i]});
            // Unlike the entry's bounds, these edges follow the dots and are inclusive: "Brush2",
            // 4 wide with center 2x2, has dots from -2 to 1, so right becomes 1 where the entry's
            // bounds hold 2.
            shape.left = std::min(shape.left, static_cast<int>(p.x));
            shape.top = std::min(shape.top, static_cast<int>(p.y));
            shape.right = std::max(shape.right, static_cast<int>(p.x));
            shape.bottom = std::max(shape.bottom, static_cast<int>(p.y));
        }
        table.AddShape(shape);
    }
}

const char* CBrushFile::GetDefaultText() { return kDefaultText; }

// sizeof counts the literal's closing NUL, which must not get into the written file.
size_t CBrushFile::GetDefaultTextLength() { return sizeof(kDefaultText) - 1; }
