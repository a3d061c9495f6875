// CPreviewRambankItem and CPreviewVramItem: the video memory side of a preview setup: the
// character and screen base offsets and blocks of the BGs and the seven banks A-G, each with
// its size, the bytes placed in it and its use in State.
#pragma once

#include "preview/PreviewItem.h"

// One video memory bank. State: bits 0-2 use, bits 3-7 fixed per bank, bit 8 selected for
// the details, bits 9-10 offset slot.
class CPreviewVramItem : public CPreviewItem
{
public:
    // A bank of prefix "Vram_", State 0, no size.
    CPreviewVramItem();

    // State, "CurrentSize" and "MaxSize".
    int Write(CPropertyList* list, const char* parentKey) const override;
    int Read(const CPropertyList* list, const char* parentKey) override;

    int m_currentSize = 0;  // bytes placed in the bank
    int m_maxSize = 0;      // the bank's size
};

class CPreviewRambankItem : public CPreviewItem
{
public:
    enum : DWORD {
        StateBg0Is3D = 0x1,
        StateObjPriority = 0x2,
        StateBgNotAllocated = 0x4,
        StateObjNotAllocated = 0x8,
        StateBg0Slot2 = 0x10,
        StateBg1Slot3 = 0x20,
        StateBgCharacterTooLarge = 0x40,
        StateBgScreenTooLarge = 0x80,
        StateObjCharacterTooLarge = 0x100
    };
    enum { BankCount = 7 };

    // The bank item after Reset.
    CPreviewRambankItem();

    // State 0, offsets and blocks 0, seven new banks A-G with their sizes and fixed bits.
    void Reset() override;
    // State, the ten integers, "Vrams" and every bank.
    int Write(CPropertyList* list, const char* parentKey) const override;
    // The same; the bank list is cut to a smaller count. A count above seven marks the file
    // damaged and keeps the seven banks as they are.
    int Read(const CPropertyList* list, const char* parentKey) override;

    // A new bank (this item as parent) appended; returns it.
    CPreviewVramItem* AddVram();
    // Deletes every bank.
    void RemoveAllVrams();
    // The number of banks and bank i (nullptr outside the list).
    int GetVramCount() const { return (int)m_vrams.size(); }
    CPreviewVramItem* GetVram(int i) const;

    int m_characterBaseOffset = 0;
    int m_screenBaseOffset = 0;
    int m_characterBaseBlock[4] = {};
    int m_screenBaseBlock[4] = {};
    std::vector<std::unique_ptr<CPreviewVramItem>> m_vrams;
};
