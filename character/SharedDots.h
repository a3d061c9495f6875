// CSharedDots: the dots of a floating selection (two bytes a dot: colour number, palette
// number), shared by the document and the undo steps that hold the same selection. A copy
// shares the dots; a change is made on a copy of its own when they are shared, so a step
// keeps what the selection was. A selection of a whole large sheet is so held once however
// many steps keep it.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

class CSharedDots
{
public:
    CSharedDots() = default;
    // Takes the dots.
    CSharedDots(std::vector<BYTE> dots) : m_block(std::make_shared<Block>(std::move(dots))) {}

    // The dots (empty when there are none).
    const std::vector<BYTE>& Get() const
    {
        static const std::vector<BYTE> none;
        return m_block ? m_block->dots : none;
    }
    // The dots to change in place: copied first when another holder shares them.
    std::vector<BYTE>& Edit()
    {
        if (!m_block)
            m_block = std::make_shared<Block>(std::vector<BYTE>());
        else if (m_block.use_count() > 1)
            m_block = std::make_shared<Block>(m_block->dots);
        m_block->palettesKnown = false;
        return m_block->dots;
    }
    size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }
    const BYTE* data() const { return Get().data(); }
    BYTE operator[](size_t i) const { return Get()[i]; }
    // No dots; the shared ones stay with their other holders.
    void clear() { m_block.reset(); }
    // Bit p set when a dot has palette number p (0 to 15); worked out once for each content.
    WORD GetUsedPalettes() const
    {
        if (!m_block)
            return 0;
        if (!m_block->palettesKnown) {
            WORD used = 0;
            const std::vector<BYTE>& dots = m_block->dots;
            for (size_t i = 1; i < dots.size() && used != 0xFFFF; i += 2)
                if (dots[i] < 16)
                    used = static_cast<WORD>(used | (1u << dots[i]));
            m_block->usedPalettes = used;
            m_block->palettesKnown = true;
        }
        return m_block->usedPalettes;
    }

private:
    struct Block {
        explicit Block(std::vector<BYTE> d) : dots(std::move(d)) {}
        std::vector<BYTE> dots;
        bool palettesKnown = false;
        WORD usedPalettes = 0;
    };
    std::shared_ptr<Block> m_block;
};
