// CChrClipImage: the receiving side of copied characters: the CF_DIB picture of the copied
// rectangle as it looked, and beside it the rectangle's 2-byte cell data ("BW.CADchrdata":
// colour index, then palette number; 255 marks a transparent pixel), so that a paste can
// restore indices and palette numbers rather than colours.
#pragma once

#include "DibImage.h"

#include <vector>

class CChrClipImage : public CDibImage
{
public:
    CChrClipImage();
    ~CChrClipImage() override;

    // Makes a cell-data buffer of width x height x 2 bytes (transparent pixels), then the
    // picture as CDibImage::Create. False (buffer dropped) when the picture cannot be made.
    bool Create(int width, int height, int planes, int bitsPerPixel, int colorsUsed,
                int bitsOffset = 0) override;
    // Takes the data object's CF_DIB picture, then its "BW.CADchrdata" block (at most the
    // buffer's size; bytes it does not cover stay transparent pixels). False when either is
    // missing or damaged; the picture may have been taken even then.
    bool PasteFromDataObject(COleDataObject& data) override;
    // Sets the picture's pixel to the raw value 1 wherever the colour index i has table
    // entry i + 1 equal to 0 (entries past the table's end hide nothing); the cell data stays.
    virtual void HideFilteredPixels(const std::vector<int>& table);

    // The cell data, row by row from the top (empty before a picture is made).
    const std::vector<BYTE>& GetCellData() const { return m_cellData; }
    std::vector<BYTE>& GetCellData() { return m_cellData; }

    // The registered clipboard format of character cell data.
    static CLIPFORMAT GetCellDataFormat();

private:
    void ResetCellData();
    // A picture of fewer than 24 bits a pixel (a copy of few colours comes with 8) becomes
    // one of 24 with the same colours, so that the hidden pixels keep a colour of their own;
    // false when it cannot be made.
    bool TakeTrueColour();

    std::vector<BYTE> m_cellData;
};
