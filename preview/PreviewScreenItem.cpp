// CPreviewScreenItem: the stored fields of a BG layer and the refresh rules of its files.
#include "preview/PreviewScreenItem.h"

#include "preview/PreviewCellItem.h"
#include "preview/PreviewDocuments.h"
#include "preview/PreviewScreenGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Keeps a BG layer's stored settings in step with the documents its files name. Read loads the
// fields and then refreshes them: a refresh takes kind, sizes and colour bits from an open
// document, clears them for an unnamed file and leaves them alone for a named file that isn't
// open. With following on, a change runs down a chain: the screen names the character file, which
// names either the layer's own extended palette or the palette shared by the group. Refreshing the
// screen of a shown layer also makes the group hand out the BG numbers again.
CPreviewScreenItem::CPreviewScreenItem()
    : CPreviewItem("Screen_", 0), m_screenFile("ScreenFile_", PreviewFileScreen),
      m_characterFile("CharacterFile_", PreviewFileCharacter),
      m_extPaletteFile("ExtendPaletteFile_", PreviewFilePalette)
{
    for (CPreviewFileItem* file : {&m_screenFile, &m_characterFile, &m_extPaletteFile})
        file->SetParent(this);
    CPreviewScreenItem::Reset();
}

void CPreviewScreenItem::Reset()
{
    m_state = 0;
    for (CPreviewFileItem* file : {&m_screenFile, &m_characterFile, &m_extPaletteFile})
        file->Reset();
    m_bgSurface = -1;
    m_positionX = m_positionY = 0;
    m_startPositionX = m_startPositionY = 0;
    m_affine = CPreviewAffineParam();
    m_priority = 0;
    m_screenSizeX = m_screenSizeY = 0;
    m_characterSizeX = m_characterSizeY = 0;
}

int CPreviewScreenItem::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Write(list, parentKey);
    for (const CPreviewFileItem* file : {&m_screenFile, &m_characterFile, &m_extPaletteFile})
        result &= file->Write(list, key);
    result &= WriteInt(list, key + "BgSurface", m_bgSurface);
    result &= WriteInt(list, key + "PositionX", m_positionX);
    result &= WriteInt(list, key + "PositionY", m_positionY);
    result &= WriteInt(list, key + "StartPositionX", m_startPositionX);
    result &= WriteInt(list, key + "StartPositionY", m_startPositionY);
    CString text;
    // A scale keeps two decimals and the rotation none, so a scale of 0.004 is written as "0.00"
    // and a rotation of 12.6 as "13".
    text.Format("%.2lf", m_affine.scaleX);
    result &= WriteString(list, key + "AffineParam_ScaleX", text);
    text.Format("%.2lf", m_affine.scaleY);
    result &= WriteString(list, key + "AffineParam_ScaleY", text);
    text.Format("%.0lf", m_affine.rotate);
    result &= WriteString(list, key + "AffineParam_Rotate", text);
    result &= WriteInt(list, key + "Priority", m_priority);
    result &= WriteInt(list, key + "ScreenSizeX", m_screenSizeX);
    result &= WriteInt(list, key + "ScreenSizeY", m_screenSizeY);
    result &= WriteInt(list, key + "CharacterSizeX", m_characterSizeX);
    result &= WriteInt(list, key + "CharacterSizeY", m_characterSizeY);
    result &= WriteString(list, key + "Comment", EscapePreviewText(m_comment));
    return result;
}

int CPreviewScreenItem::ReadAffine(const CPropertyList* list, const CString& key, double& value,
                                   bool scale) const
{
    CString text;
    double number = 0.0;
    // sscanf accepts "nan" and "inf" for %lf, so isfinite has to reject them; on failure value
    // keeps what it held.
    if (!ReadString(list, key, text) || sscanf(text.GetString(), "%lf", &number) != 1 ||
        !std::isfinite(number))
        return 0;
    // A scale stored as 0 (any scale below 0.005 is written so) would divide by zero: the
    // setup list shows such a scale as 1.0, and the file reads it the same way.
    if (scale && std::fabs(number) < 0.005)
        number = 1.0;
    value = number;
    return 1;
}

int CPreviewScreenItem::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Read(list, parentKey);
    for (CPreviewFileItem* file : {&m_screenFile, &m_characterFile, &m_extPaletteFile})
        result &= file->Read(list, key);
    result &= ReadInt(list, key + "BgSurface", m_bgSurface);
    result &= ReadInt(list, key + "PositionX", m_positionX);
    result &= ReadInt(list, key + "PositionY", m_positionY);
    result &= ReadInt(list, key + "StartPositionX", m_startPositionX);
    result &= ReadInt(list, key + "StartPositionY", m_startPositionY);
    result &= ReadAffine(list, key + "AffineParam_ScaleX", m_affine.scaleX, true);
    result &= ReadAffine(list, key + "AffineParam_ScaleY", m_affine.scaleY, true);
    result &= ReadAffine(list, key + "AffineParam_Rotate", m_affine.rotate, false);
    result &= ReadInt(list, key + "Priority", m_priority);
    result &= ReadInt(list, key + "ScreenSizeX", m_screenSizeX);
    result &= ReadInt(list, key + "ScreenSizeY", m_screenSizeY);
    result &= ReadInt(list, key + "CharacterSizeX", m_characterSizeX);
    result &= ReadInt(list, key + "CharacterSizeY", m_characterSizeY);
    result &= ReadComment(list, key + "Comment", m_comment);
    // The files are refreshed without following, so the names just read aren't replaced by those
    // the documents suggest. Values from open documents still override the stored sizes and state
    // bits.
    RefreshScreenFile(false);
    RefreshCharacterFile(false);
    RefreshExtPaletteFile();
    return result;
}

CPreviewScreenGroup* CPreviewScreenItem::GetGroup() const
{
    return dynamic_cast<CPreviewScreenGroup*>(GetParent());
}

bool CPreviewScreenItem::IsFollowing(bool follow) const
{
    const CPreviewScreenGroup* group = GetGroup();
    return follow && group && group->HasState(CPreviewScreenGroup::StateAutoRelated);
}

int CPreviewScreenItem::GetBgNumber(bool exchange) const
{
    const CPreviewScreenGroup* group = GetGroup();
    // Only 0 and 1 trade places, by 1 - m_bgSurface; 2, 3 and the unnumbered -1 come back
    // unchanged.
    if (exchange && (m_bgSurface == 0 || m_bgSurface == 1) && group &&
        group->HasState(CPreviewScreenGroup::StateExchangeBg01))
        return 1 - m_bgSurface;
    return m_bgSurface;
}

CString CPreviewScreenItem::GetScreenComment() const
{
    CPreviewScreenFacts screen;
    // The open document's comment is returned as it is, line breaks included, whereas
    // RefreshScreenFile strips them from the copy it keeps in m_comment.
    if (m_screenFile.IsNamed() && GetPreviewDocuments().GetScreen(m_screenFile.m_fileName, screen))
        return screen.comment;
    return m_comment;
}

void CPreviewScreenItem::ClampStartPosition()
{
    CPreviewScreenFacts screen;
    if (!m_screenFile.IsNamed() || !GetPreviewDocuments().GetScreen(m_screenFile.m_fileName, screen))
        return;
    // The upper bound is the start of the last 8-dot cell: a screen 32 cells wide allows 0 to 248.
    m_startPositionX = std::min(std::max(m_startPositionX, 0), screen.widthCells * 8 - 8);
    m_startPositionY = std::min(std::max(m_startPositionY, 0), screen.heightCells * 8 - 8);
}

void CPreviewScreenItem::RefreshScreenFile(bool follow)
{
    m_screenFile.RefreshOpenState();
    CPreviewScreenFacts screen;
    if (m_screenFile.IsNamed() && GetPreviewDocuments().GetScreen(m_screenFile.m_fileName, screen)) {
        ModifyState(StateKindMask, screen.affine ? StateKindAffine : StateKindText);
        m_screenSizeX = screen.widthCells * 8;
        m_screenSizeY = screen.heightCells * 8;
        m_comment = screen.comment;
        m_comment.Remove('\r');
        m_comment.Remove('\n');
        ClampStartPosition();
        if (IsFollowing(follow)) {
            FollowRelatedFile(m_characterFile, screen.characterPath);
            RefreshCharacterFile(true);
        }
        // A plain affine screen takes one byte per cell, other screens two: 32 by 32 cells give
        // 1024 or 2048 bytes. This comes after the follow step because that step can change the
        // layer's state bits.
        m_screenFile.m_dataSize = screen.widthCells * screen.heightCells * (IsPlainAffine() ? 1 : 2);
    } else if (!m_screenFile.IsNamed()) {
        ModifyState(StateKindMask, 0);
        m_screenSizeX = m_screenSizeY = 0;
        m_screenFile.m_dataSize = 0;
        m_comment.Empty();
        if (IsFollowing(follow)) {
            // A single space stands for no file; the refresh then clears what the character file
            // had supplied and, in turn, the name of the palette that went with it.
            m_characterFile.m_fileName = " ";
            RefreshCharacterFile(true);
        }
    }
    // A new kind can move the layer to another numbering pass and so shift the numbers of other
    // layers too. A hidden layer takes no part in the numbering, so it doesn't need this.
    if (HasState(StateShown))
        if (CPreviewScreenGroup* group = GetGroup())
            group->AssignBgNumbers();
}

void CPreviewScreenItem::RefreshCharacterFile(bool follow)
{
    m_characterFile.RefreshOpenState();
    CPreviewScreenGroup* group = GetGroup();
    CPreviewCharacterFacts character;
    if (m_characterFile.IsNamed() &&
        GetPreviewDocuments().GetCharacter(m_characterFile.m_fileName, character)) {
        // Every mode but 7 counts as 256 colours, and mode 8 adds the extended bit.
        const bool wide = character.colorMode != 7;
        ModifyState(State256Colors | StateExtended,
                    (wide ? State256Colors : 0) | (character.colorMode == 8 ? StateExtended : 0));
        m_characterSizeX = character.widthDots;
        m_characterSizeY = character.heightDots;
        const int bytes = character.widthDots * character.heightDots;
        // A dot takes one byte, or half a byte in mode 7: 256 by 64 dots make 16384 or 8192 bytes.
        m_characterFile.m_dataSize = wide ? bytes : bytes / 2;
        if (IsFollowing(follow)) {
            if (HasState(StateExtended)) {
                FollowRelatedFile(m_extPaletteFile, character.palettePath);
                RefreshExtPaletteFile();
            } else if (group) {
                // This palette belongs to the group, so following it from one layer changes it for
                // the other layers as well.
                FollowRelatedFile(group->m_normalPaletteFile, character.palettePath);
                group->RefreshNormalPaletteFile();
            }
        }
    } else if (!m_characterFile.IsNamed()) {
        // Has to be read before ModifyState clears the bit; otherwise an extended layer would
        // empty the group's shared palette instead of its own.
        const bool wasExtended = HasState(StateExtended);
        ModifyState(State256Colors | StateExtended, 0);
        m_characterSizeX = m_characterSizeY = 0;
        m_characterFile.m_dataSize = 0;
        if (IsFollowing(follow)) {
            if (wasExtended) {
                m_extPaletteFile.m_fileName = " ";
                RefreshExtPaletteFile();
            } else if (group) {
                group->m_normalPaletteFile.m_fileName = " ";
                group->RefreshNormalPaletteFile();
            }
        }
    }
}

void CPreviewScreenItem::RefreshExtPaletteFile()
{
    m_extPaletteFile.RefreshOpenState();
    CPreviewPaletteFacts palette;
    // Two bytes per colour, so 16 by 16 colours make 512. The palette ends the chain of related
    // files, which is why this refresh takes no follow argument.
    if (m_extPaletteFile.IsNamed() && GetPreviewDocuments().GetPalette(m_extPaletteFile.m_fileName, palette))
        m_extPaletteFile.m_dataSize = palette.width * palette.height * 2;
    else if (!m_extPaletteFile.IsNamed())
        m_extPaletteFile.m_dataSize = 0;
}
