// CBlockPaletteRows: the palette of every 8 x 8 block of an import, chosen row by row on worker
// threads ahead of the mapping that reads them. A block's choice depends on the picture and
// the palettes alone, never on how the blocks before it were mapped (the mapping's carried
// errors), so it can be made early and on several threads at once; the mapping, which must go
// block by block, then finds most rows already chosen and waits only for one that is not.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CBlockPaletteRows
{
public:
    // Chooses the palette of block (blockX, blockY). The block before in its row chose
    // previous (-1 for the first block of a row), a fair first guess. The worker (0 .. the
    // workers; the thread that reads the rows is the last) says whose scratch to use: the
    // choice is made on several threads at once and must read only what stays unchanged.
    using Choice = std::function<int(int blockX, int blockY, int previous, int worker)>;

    // Starts the workers on the rows of blocksX x blocksY blocks, the top row first.
    CBlockPaletteRows(int blocksX, int blocksY, Choice choose, int workers);
    // Stops the workers after the rows they are choosing and waits for them.
    ~CBlockPaletteRows();
    CBlockPaletteRows(const CBlockPaletteRows&) = delete;
    CBlockPaletteRows& operator=(const CBlockPaletteRows&) = delete;

    // The palettes of the row's blocks. A row no worker has taken yet is chosen on the calling
    // thread; one being chosen is waited for. A failure of a worker (memory) is thrown here.
    const int* Row(int blockY);

    // How many workers suit blocksY rows beside the thread that maps them: as many as the
    // machine has processors besides that one, and none for a single row.
    static int WorkersFor(int blocksY);

private:
    void Work(int worker);
    void ChooseRow(int blockY, int worker);

    const int m_blocksX;
    const int m_blocksY;
    const Choice m_choose;
    std::vector<int> m_palettes;  // the blocks' palettes, row by row
    std::mutex m_mutex;           // guards what follows, and publishes the rows' palettes
    std::condition_variable m_rowDone;
    std::vector<char> m_done;  // per row: chosen
    int m_next = 0;            // the first row no thread has taken
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::vector<std::thread> m_workers;
};
