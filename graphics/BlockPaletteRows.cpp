// CBlockPaletteRows: rows of block palettes chosen on worker threads ahead of the mapping.
#include "BlockPaletteRows.h"

#include <algorithm>
#include <system_error>
#include <utility>

// Rows of blocks are handed out in ascending order, through one shared counter, to the workers and
// to the thread that reads them. Whoever raises m_next under m_mutex owns that row and fills it
// without the lock; setting m_done under the lock publishes it. Row also chooses rows itself, so
// reading works with no workers at all.
CBlockPaletteRows::CBlockPaletteRows(int blocksX, int blocksY, Choice choose, int workers)
    : m_blocksX(std::max(blocksX, 0)), m_blocksY(std::max(blocksY, 0)), m_choose(std::move(choose)),
      m_palettes(static_cast<size_t>(m_blocksX) * m_blocksY, 0), m_done(static_cast<size_t>(m_blocksY), 0)
{
    try {
        for (int worker = 0; worker < workers; ++worker)
            m_workers.emplace_back(&CBlockPaletteRows::Work, this, worker);
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the ones started and the reader choose the rest.
    }
}

CBlockPaletteRows::~CBlockPaletteRows()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    // Workers use the other members until they return, and destroying a joinable thread would end
    // the program.
    for (std::thread& worker : m_workers)
        worker.join();
}

int CBlockPaletteRows::WorkersFor(int blocksY)
{
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    // With 8 processors and 5 rows this gives 4; an unknown processor count, reported as 0, gives
    // -1, raised to 0.
    return std::max(std::min(processors, blocksY) - 1, 0);
}

const int* CBlockPaletteRows::Row(int blockY)
{
    // If row 5 is asked for while m_next is 3 and no worker steps in, the caller chooses 3 and 4
    // first, then 5.
    for (;;) {
        int row = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_failure)
                std::rethrow_exception(m_failure);
            if (m_done[static_cast<size_t>(blockY)])
                return m_palettes.data() + static_cast<size_t>(blockY) * m_blocksX;
            if (m_next > blockY) {
                m_rowDone.wait(lock, [&] { return m_done[static_cast<size_t>(blockY)] || m_failure; });
                continue;
            }
            // The rows are taken in order: the one taken here is the row asked for.
            row = m_next++;
        }
        // Workers count from 0, so with 2 started the reader is number 2.
        ChooseRow(row, static_cast<int>(m_workers.size()));
    }
}

void CBlockPaletteRows::Work(int worker)
{
    for (;;) {
        int row = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop || m_failure || m_next >= m_blocksY)
                return;
            row = m_next++;
        }
        try {
            ChooseRow(row, worker);
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The other workers stop before taking another row, and Row then throws this even for
            // rows already chosen.
            m_failure = std::current_exception();
            m_rowDone.notify_all();
            return;
        }
    }
}

void CBlockPaletteRows::ChooseRow(int blockY, int worker)
{
    int* palettes = m_palettes.data() + static_cast<size_t>(blockY) * m_blocksX;
    int previous = -1;
    for (int blockX = 0; blockX < m_blocksX; ++blockX)
        previous = palettes[blockX] = m_choose(blockX, blockY, previous, worker);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done[static_cast<size_t>(blockY)] = 1;
    m_rowDone.notify_all();
}
