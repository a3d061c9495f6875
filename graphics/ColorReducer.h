// CColorReducer: median-cut style colour quantiser over 15-bit colour keys. Pixels are
// counted in a 32 x 32 x 32 histogram, the colour cube is split into boxes at their means
// along the axis that leaves the smallest squared error, and the boxes' mean colours become
// a palette. One object serves one reduction.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// One box of the colour cube, in 5-bit units.
struct ColorBox {
    int redStart, greenStart, blueStart;
    int redLength, greenLength, blueLength;
    int meanRed, meanGreen, meanBlue;
    uint32_t count;  // pixels in the box
    int64_t error;   // sum of count x squared distance to the mean
};

class CColorReducer
{
public:
    enum { MaxBoxes = 256, Cells = 32 * 32 * 32 };

    CColorReducer();
    virtual ~CColorReducer();

    // Clears the histogram, the moments and the boxes.
    virtual void Init();
    // Clears the histogram and counts the pixels of the rectangle (right and bottom
    // exclusive, clipped to the picture) of a 0x00BBGGRR colour array of the given width.
    virtual void SetRegion(const DWORD* colours, int width, int height, RECT rect);
    // Counts a further rectangle without clearing.
    virtual void AddRegion(const DWORD* colours, int width, int height, RECT rect);
    // Fills the moment tables: count x red, count x green, count x blue per cell.
    virtual void ComputeMoments();
    // Makes box 0 over the whole cube and measures it; the box count becomes 1.
    virtual void StartBoxes();
    // The box with the largest error (first of equal ones), or -1 when that error is 0.
    virtual int PickBox();
    // Splits the box at its mean along the best axis; the upper part becomes the last box.
    // False when no axis can be cut or the box list is full.
    virtual bool SplitBox(int box);
    // Sums the counts inside the box and, when any, shrinks it to its non-empty cells and
    // sets its means and error.
    virtual void MeasureBox(ColorBox& box);
    // Writes each box's means (5-bit) as blue, green, red into 4-byte entries; byte 3 stays.
    virtual void GetColors(BYTE* entries);

    int GetBoxCount() const { return m_boxCount; }
    const ColorBox& GetBox(int index) const { return m_boxes[index]; }
    // The count of a key's cell.
    uint32_t GetCount(int key) const { return m_histogram[key]; }
    // The 15-bit key of a box's mean colour (red << 10 | green << 5 | blue).
    int GetBoxKey(int index) const;

    // The 15-bit key of a 0x00BBGGRR colour.
    static int KeyOf(DWORD colour)
    {
        return static_cast<int>(((colour >> 3) & 0x1F) << 10 | ((colour >> 11) & 0x1F) << 5 |
                                ((colour >> 19) & 0x1F));
    }
    // The 0x00BBGGRR colour of a key, each channel widened to 8 bits ((v << 3) | (v >> 2)).
    static DWORD WidenKey(int key);

private:
    void Count(const DWORD* colours, int width, int height, RECT rect);

    // Counts are 32 bits wide: a flat region can hold far more than 65535 pixels of one key.
    std::vector<uint32_t> m_histogram;
    std::vector<int64_t> m_momentRed, m_momentGreen, m_momentBlue;
    ColorBox m_boxes[MaxBoxes];
    int m_boxCount = 0;
    int m_squares[63];
};
