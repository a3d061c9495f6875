// CChrTileBackup: the characters of a character bitmap as they were at its last recorded
// step, kept for the characters changed since only. The bitmap saves the block of 64
// characters around a character before it first changes that character's dots or palette
// number (copy on first write); a character outside the saved blocks is as it was. So the
// backup costs nothing until something is edited and then about what the edit touched, and
// an edit of a whole sheet saves it in a few large copies.
#pragma once

#include "ChrTile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class CChrTileBackup
{
public:
    // Characters a block holds, and blocks a piece of storage holds (about half a megabyte,
    // given back to the system whole).
    enum { BlockTiles = 64, ChunkBlocks = 128 };

    // Nothing saved; characters 0 .. count - 1 may be saved from now on.
    void Reset(int count)
    {
        Clear();
        m_count = std::max(count, 0);
    }
    // Nothing saved (every character is as it was); the storage is given back.
    void Clear()
    {
        std::vector<int32_t>().swap(m_slots);
        std::vector<std::unique_ptr<ChrTile[]>>().swap(m_chunks);
        std::vector<int32_t>().swap(m_savedBlocks);
    }
    // Saves the block of the character from tiles (the bitmap's characters, as they are
    // before the change) unless it is saved already.
    void Save(int index, const ChrTile* tiles)
    {
        if (index < 0 || index >= m_count)
            return;
        if (m_slots.empty())
            m_slots.assign(static_cast<size_t>((m_count + BlockTiles - 1) / BlockTiles), -1);
        const int block = index / BlockTiles;
        if (m_slots[static_cast<size_t>(block)] < 0)
            SaveBlock(block, tiles);
    }
    // The saved content, or nullptr when the character is as it was.
    const ChrTile* Find(int index) const
    {
        if (m_slots.empty() || index < 0 || index >= m_count)
            return nullptr;
        const int32_t slot = m_slots[static_cast<size_t>(index / BlockTiles)];
        return slot >= 0 ? SlotTiles(slot) + index % BlockTiles : nullptr;
    }
    // The character's content at the last step is now tile.
    void Update(int index, const ChrTile& tile)
    {
        if (const ChrTile* saved = Find(index))
            *const_cast<ChrTile*>(saved) = tile;
    }
    // Calls f(index, saved content) for every character of the saved blocks.
    template <class F>
    void ForEachSaved(F f) const
    {
        for (size_t slot = 0; slot < m_savedBlocks.size(); ++slot) {
            const int first = m_savedBlocks[slot] * BlockTiles;
            const ChrTile* saved = SlotTiles(static_cast<int32_t>(slot));
            for (int i = 0; i < BlockTiles && first + i < m_count; ++i)
                f(first + i, saved[i]);
        }
    }

private:
    ChrTile* SlotTiles(int32_t slot) const
    {
        return m_chunks[static_cast<size_t>(slot / ChunkBlocks)].get() +
               static_cast<size_t>(slot % ChunkBlocks) * BlockTiles;
    }
    void SaveBlock(int block, const ChrTile* tiles)
    {
        const int32_t slot = static_cast<int32_t>(m_savedBlocks.size());
        if (slot % ChunkBlocks == 0) {
            // A small bitmap needs no more than its own blocks.
            const size_t blocks = std::min<size_t>(ChunkBlocks, m_slots.size());
            m_chunks.emplace_back(new ChrTile[blocks * BlockTiles]);
        }
        const int first = block * BlockTiles;
        const int count = std::min<int>(BlockTiles, m_count - first);
        std::memcpy(SlotTiles(slot), tiles + first, static_cast<size_t>(count) * sizeof(ChrTile));
        m_savedBlocks.push_back(block);
        m_slots[static_cast<size_t>(block)] = slot;
    }

    int m_count = 0;
    std::vector<int32_t> m_slots;                      // per block: its slot, -1 none (empty: none)
    std::vector<std::unique_ptr<ChrTile[]>> m_chunks;  // the storage of the slots
    std::vector<int32_t> m_savedBlocks;                // per slot: its block
};
