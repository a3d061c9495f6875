// CPreviewRambankItem and CPreviewVramItem: the banks' defaults and their entries.
#include "preview/PreviewRambankItem.h"

// Saves and restores the video memory banks and the base offsets and blocks kept beside them. Read
// and Write run the base class first, then use keys built from the same parent key, so both must
// use the same names. Results are joined with &=, so a 0 from one step stays 0 while the later
// steps still run.
CPreviewVramItem::CPreviewVramItem() : CPreviewItem("Vram_", 0) {}

int CPreviewVramItem::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Write(list, parentKey);
    result &= WriteInt(list, key + "CurrentSize", m_currentSize);
    result &= WriteInt(list, key + "MaxSize", m_maxSize);
    return result;
}

int CPreviewVramItem::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Read(list, parentKey);
    result &= ReadInt(list, key + "CurrentSize", m_currentSize);
    result &= ReadInt(list, key + "MaxSize", m_maxSize);
    return result;
}

CPreviewRambankItem::CPreviewRambankItem() : CPreviewItem("Rambank_", 0) { CPreviewRambankItem::Reset(); }

void CPreviewRambankItem::Reset()
{
    // Banks A-G: size and the bits 3-7 each bank keeps.
    static const struct {
        int size;
        // For example, 0x38 sets bits 3, 4 and 5, and 0xF8 sets all of bits 3-7; bits 0-2 are
        // clear in every row, so a reset bank has use 0.
        DWORD fixedBits;
    } banks[BankCount] = {{0x20000, 0x38}, {0x20000, 0x38}, {0x20000, 0x18}, {0x20000, 0x18},
                          {0x10000, 0x78}, {0x4000, 0xF8},  {0x4000, 0xF8}};
    m_state = 0;
    m_characterBaseOffset = m_screenBaseOffset = 0;
    for (int i = 0; i < 4; ++i)
        m_characterBaseBlock[i] = m_screenBaseBlock[i] = 0;
    // This destroys the old bank objects, so a pointer taken from GetVram or AddVram before a
    // Reset must not be used after it.
    RemoveAllVrams();
    // The table order fixes the indexes: bank A is 0 and bank G is 6. The sizes add up to 0x98000
    // bytes.
    for (const auto& bank : banks) {
        CPreviewVramItem* vram = AddVram();
        vram->m_maxSize = bank.size;
        vram->SetState(bank.fixedBits);
    }
}

int CPreviewRambankItem::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Write(list, parentKey);
    CString name;
    result &= WriteInt(list, key + "CharacterBaseOffset", m_characterBaseOffset);
    for (int i = 0; i < 4; ++i) {
        name.Format("%sCharacterBaseBlock%d", key.GetString(), i);
        result &= WriteInt(list, name, m_characterBaseBlock[i]);
    }
    result &= WriteInt(list, key + "ScreenBaseOffset", m_screenBaseOffset);
    for (int i = 0; i < 4; ++i) {
        name.Format("%sScreenBaseBlock%d", key.GetString(), i);
        result &= WriteInt(list, name, m_screenBaseBlock[i]);
    }
    result &= WriteInt(list, key + "Vrams", (long)m_vrams.size());
    result &= WriteItems(list, key, m_vrams);
    return result;
}

int CPreviewRambankItem::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Read(list, parentKey);
    CString name;
    result &= ReadInt(list, key + "CharacterBaseOffset", m_characterBaseOffset);
    for (int i = 0; i < 4; ++i) {
        name.Format("%sCharacterBaseBlock%d", key.GetString(), i);
        result &= ReadInt(list, name, m_characterBaseBlock[i]);
    }
    result &= ReadInt(list, key + "ScreenBaseOffset", m_screenBaseOffset);
    for (int i = 0; i < 4; ++i) {
        name.Format("%sScreenBaseBlock%d", key.GetString(), i);
        result &= ReadInt(list, name, m_screenBaseBlock[i]);
    }
    int count = 0;
    // Returning here leaves the bank list untouched, but the offsets and blocks read above are
    // already in place.
    if (!ReadCount(list, key + "Vrams", BankCount, count))
        return 0;
    // The list is only ever cut here, since growing it with resize would append null pointers
    // instead of banks.
    if (count < GetVramCount())
        m_vrams.resize((size_t)count);
    result &= ReadItems(list, key, m_vrams);
    return result;
}

CPreviewVramItem* CPreviewRambankItem::AddVram()
{
    m_vrams.push_back(std::make_unique<CPreviewVramItem>());
    // The list owns the bank; the raw pointer stays good when the vector grows, because only the
    // unique_ptr moves.
    CPreviewVramItem* vram = m_vrams.back().get();
    vram->SetParent(this);
    return vram;
}

void CPreviewRambankItem::RemoveAllVrams() { m_vrams.clear(); }

CPreviewVramItem* CPreviewRambankItem::GetVram(int i) const
{
    // The index is tested as an int first, since a negative one cast to size_t would become huge.
    return i >= 0 && i < GetVramCount() ? m_vrams[(size_t)i].get() : nullptr;
}
