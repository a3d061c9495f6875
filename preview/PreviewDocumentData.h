// PreviewDocumentData.h - the bytes the target's memory takes from an open palette,
// character or screen document, read on the user-interface thread (the documents are never
// read by another thread).
#pragma once

#include <windows.h>

#include <vector>

class CDocument;
class CChrImage;

// The palette words of a palette document: 8192 bytes for a 256 x 16 palette (extended set
// TRUE), else 512. FALSE when doc is not a palette document.
BOOL EncodePreviewPalette(CDocument* doc, std::vector<BYTE>& out, BOOL* extended = nullptr);
// size bytes of the characters of a character image (zero-filled after the last tile).
void EncodePreviewCharacters(const CChrImage& image, DWORD size, std::vector<BYTE>& out);
// The same from a character document; FALSE when doc is not one or has no image.
BOOL EncodePreviewCharacters(CDocument* doc, DWORD size, std::vector<BYTE>& out);
// The bytes of the whole character image of a character document (32 a tile for 16
// colours, else 64); 0 when doc is not one or has no image.
DWORD GetPreviewCharacterSize(CDocument* doc);
// The screen map of a screen document shown from (startX, startY) dots, the entry width
// chosen by its characters (characterDoc, may be nullptr). FALSE when screenDoc is not a
// screen document or has no grid.
BOOL EncodePreviewScreen(CDocument* screenDoc, CDocument* characterDoc, int startX, int startY,
                         std::vector<BYTE>& out);
// TRUE when screenDoc is an affine screen document.
BOOL IsPreviewScreenAffine(CDocument* screenDoc);
