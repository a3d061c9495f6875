// CColorReducer: histogram, moments and box splitting.
#include "ColorReducer.h"

#include <algorithm>
#include <cstring>

namespace {
// Blue has the lowest bits, so the cells of one red and green lie side by side and MeasureBox can
// step through blue from a single base.
int Cell(int red, int green, int blue) { return red << 10 | green << 5 | blue; }
}  // namespace

// m_squares holds the squares of -31 to 31, shifted by 31 to start at index 0: every difference
// two 5-bit levels can have.
CColorReducer::CColorReducer()
    : m_histogram(Cells), m_momentRed(Cells), m_momentGreen(Cells), m_momentBlue(Cells)
{
    for (int d = -31; d <= 31; ++d)
        m_squares[d + 31] = d * d;
    std::memset(m_boxes, 0, sizeof(m_boxes));
}

CColorReducer::~CColorReducer() = default;

// The top bits of each level are repeated below it, so that the range is filled: 31 becomes 255,
// 16 becomes 132 and 0 stays 0. Red ends up in the lowest byte.
DWORD CColorReducer::WidenKey(int key)
{
    DWORD red = (key >> 10) & 0x1F, green = (key >> 5) & 0x1F, blue = key & 0x1F;
    red = (red << 3) | (red >> 2);
    green = (green << 3) | (green >> 2);
    blue = (blue << 3) | (blue >> 2);
    return red | green << 8 | blue << 16;
}

void CColorReducer::Init()
{
    std::fill(m_histogram.begin(), m_histogram.end(), 0u);
    std::fill(m_momentRed.begin(), m_momentRed.end(), 0);
    std::fill(m_momentGreen.begin(), m_momentGreen.end(), 0);
    std::fill(m_momentBlue.begin(), m_momentBlue.end(), 0);
    std::memset(m_boxes, 0, sizeof(m_boxes));
    m_boxCount = 0;
}

// The rectangle is clipped to the picture, so one that lies partly or wholly outside counts only
// the dots inside. Rows follow each other without padding, width colours each.
void CColorReducer::Count(const DWORD* colours, int width, int height, RECT rect)
{
    if (!colours)
        return;
    int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
    int right = std::min<int>(rect.right, width), bottom = std::min<int>(rect.bottom, height);
    for (int y = top; y < bottom; ++y) {
        const DWORD* row = colours + static_cast<size_t>(y) * width;
        for (int x = left; x < right; ++x)
            ++m_histogram[KeyOf(row[x])];
    }
}

// Starts the histogram anew, where AddRegion adds to it. Neither touches the moments, so
// ComputeMoments has to run after the last region and before StartBoxes.
void CColorReducer::SetRegion(const DWORD* colours, int width, int height, RECT rect)
{
    std::fill(m_histogram.begin(), m_histogram.end(), 0u);
    Count(colours, width, height, rect);
}

void CColorReducer::AddRegion(const DWORD* colours, int width, int height, RECT rect)
{
    Count(colours, width, height, rect);
}

void CColorReducer::ComputeMoments()
{
    for (int key = 0; key < Cells; ++key) {
        // Widened first, so that the products with a level of up to 31 cannot wrap.
        int64_t count = m_histogram[key];
        m_momentRed[key] = count * ((key >> 10) & 0x1F);
        m_momentGreen[key] = count * ((key >> 5) & 0x1F);
        m_momentBlue[key] = count * (key & 0x1F);
    }
}

// One box over the whole colour cube, which MeasureBox at once shrinks to the colours present.
// Callers go on from here by passing PickBox's result to SplitBox until it is -1 or SplitBox
// returns false.
void CColorReducer::StartBoxes()
{
    ColorBox& box = m_boxes[0];
    box = ColorBox{};
    box.redLength = box.greenLength = box.blueLength = 32;
    MeasureBox(box);
    m_boxCount = 1;
}

// Shrinks the box to its occupied cells, then sets its mean colour and its error: the squared
// distance of each cell to the mean, times the cell's count. Histogram and moments must belong
// together. An empty box keeps its range and means and gets error 0.
void CColorReducer::MeasureBox(ColorBox& box)
{
    int64_t sum = 0, sumRed = 0, sumGreen = 0, sumBlue = 0;
    int minRed = 32, maxRed = -1, minGreen = 32, maxGreen = -1, minBlue = 32, maxBlue = -1;
    for (int r = box.redStart; r < box.redStart + box.redLength; ++r)
        for (int g = box.greenStart; g < box.greenStart + box.greenLength; ++g) {
            int base = Cell(r, g, 0);
            for (int b = box.blueStart; b < box.blueStart + box.blueLength; ++b) {
                uint32_t count = m_histogram[base + b];
                if (!count)
                    continue;
                sum += count;
                sumRed += m_momentRed[base + b];
                sumGreen += m_momentGreen[base + b];
                sumBlue += m_momentBlue[base + b];
                minRed = std::min(minRed, r), maxRed = std::max(maxRed, r);
                minGreen = std::min(minGreen, g), maxGreen = std::max(maxGreen, g);
                minBlue = std::min(minBlue, b), maxBlue = std::max(maxBlue, b);
            }
        }
    box.count = static_cast<uint32_t>(sum);
    if (sum == 0) {
        box.error = 0;
        return;
    }
    box.redStart = minRed, box.redLength = maxRed - minRed + 1;
    box.greenStart = minGreen, box.greenLength = maxGreen - minGreen + 1;
    box.blueStart = minBlue, box.blueLength = maxBlue - minBlue + 1;
    // Adding half the count rounds to the nearest level: three dots at 10 and one at 20 give (50 +
    // 2) / 4 = 13.
    box.meanRed = static_cast<int>((sumRed + sum / 2) / sum);
    box.meanGreen = static_cast<int>((sumGreen + sum / 2) / sum);
    box.meanBlue = static_cast<int>((sumBlue + sum / 2) / sum);
    int64_t error = 0;
    for (int r = minRed; r <= maxRed; ++r)
        for (int g = minGreen; g <= maxGreen; ++g) {
            int base = Cell(r, g, 0);
            int partial = m_squares[r - box.meanRed + 31] + m_squares[g - box.meanGreen + 31];
            for (int b = minBlue; b <= maxBlue; ++b) {
                uint32_t count = m_histogram[base + b];
                if (count)
                    error += static_cast<int64_t>(count) * (partial + m_squares[b - box.meanBlue + 31]);
            }
        }
    box.error = error;
}

// The box with the largest error, the first among equals. -1 means that there is no box or that
// each holds at most one colour cell, so that a split would gain nothing.
int CColorReducer::PickBox()
{
    int best = -1;
    for (int i = 0; i < m_boxCount; ++i)
        if (best < 0 || m_boxes[i].error > m_boxes[best].error)
            best = i;
    return best >= 0 && m_boxes[best].error != 0 ? best : -1;
}

// Tries a cut at the mean along each axis, measures both halves and keeps one pair. False when the
// index is out of range, the table is full or the box is one cell wide on every axis.
bool CColorReducer::SplitBox(int index)
{
    if (index < 0 || index >= m_boxCount || m_boxCount >= MaxBoxes)
        return false;
    const ColorBox& box = m_boxes[index];
    const int64_t kNoCut = 0x4000000;
    ColorBox lower[3], upper[3];
    int64_t sums[3];
    bool any = false;
    // Axes 0 red, 1 blue, 2 green, tried in that order.
    for (int axis = 0; axis < 3; ++axis) {
        int ColorBox::*start = axis == 0   ? &ColorBox::redStart
                               : axis == 1 ? &ColorBox::blueStart
                                           : &ColorBox::greenStart;
        int ColorBox::*length = axis == 0   ? &ColorBox::redLength
                                : axis == 1 ? &ColorBox::blueLength
                                            : &ColorBox::greenLength;
        int mean = axis == 0 ? box.meanRed : axis == 1 ? box.meanBlue : box.meanGreen;
        if (box.*length < 2) {
            sums[axis] = kNoCut;
            continue;
        }
        // The mean's own level goes to the upper half: start 10, length 11 and mean 13 give 10 to
        // 12 and 13 to 20. The limits leave at least one level on each side.
        int lowerLength = std::max(mean - box.*start, 1);
        lowerLength = std::min(lowerLength, box.*length - 1);
        lower[axis] = box;
        lower[axis].*length = lowerLength;
        upper[axis] = box;
        upper[axis].*start = box.*start + lowerLength;
        upper[axis].*length = box.*length - lowerLength;
        MeasureBox(lower[axis]);
        MeasureBox(upper[axis]);
        sums[axis] = lower[axis].error + upper[axis].error;
        any = true;
    }
    if (!any)
        return false;
    // lower and upper are filled only for axes of two levels or more. Each branch below ends on
    // such an axis; in the last one any guarantees it.
    int chosen;
    int64_t red = sums[0], blue = sums[1], green = sums[2];
    // The axis that leaves the least error; red, then green, then blue among equal ones.
    if (box.redLength >= 2 && red <= green && red <= blue)
        chosen = 0;
    else if (box.greenLength >= 2 && green <= blue)
        chosen = 2;
    else if (box.blueLength >= 2)
        chosen = 1;
    else
        chosen = box.redLength >= 2 ? 0 : 2;
    // The lower half takes the old place and the upper one goes to the end, so other boxes keep
    // their numbers. box refers to this very entry and holds the new half from here on.
    m_boxes[index] = lower[chosen];
    m_boxes[m_boxCount++] = upper[chosen];
    return true;
}

// Four bytes an entry, blue first; the fourth is left as it was. The values are the 5-bit means, 0
// to 31, and entries needs room for all boxes.
void CColorReducer::GetColors(BYTE* entries)
{
    for (int i = 0; i < m_boxCount; ++i) {
        entries[4 * i + 0] = static_cast<BYTE>(m_boxes[i].meanBlue);
        entries[4 * i + 1] = static_cast<BYTE>(m_boxes[i].meanGreen);
        entries[4 * i + 2] = static_cast<BYTE>(m_boxes[i].meanRed);
    }
}

// The mean colour in the same layout as Cell, so it suits WidenKey: means 1, 2, 3 give 1024 + 64 +
// 3 = 1091. The index is not checked here.
int CColorReducer::GetBoxKey(int index) const
{
    const ColorBox& box = m_boxes[index];
    return box.meanRed << 10 | box.meanGreen << 5 | box.meanBlue;
}
