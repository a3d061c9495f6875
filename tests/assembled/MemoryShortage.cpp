// The replaced operator new and delete of the test program: malloc and free, the bytes held
// counted, and allocations above the shortage's size refused.
#include "tests/assembled/MemoryShortage.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_held{0};
// SIZE_MAX stands for no shortage, since no requested size can exceed it.
std::atomic<size_t> g_largest{SIZE_MAX};

void* Allocate(size_t size)
{
    // The limit itself still passes: with 100 set, 100 bytes are served and 101 throw. Refusing
    // before malloc leaves g_held unchanged.
    if (size > g_largest.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    // malloc(0) may return null, which would be taken below for exhausted memory.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr)
        throw std::bad_alloc();
    // Counts the size the heap reports, not the one requested, so that Free can subtract the same
    // amount from the pointer alone.
    g_held.fetch_add(static_cast<long long>(_msize(block)), std::memory_order_relaxed);
    return block;
}

void Free(void* block) noexcept
{
    if (block == nullptr)
        return;
    // Must come before free, as _msize needs a live block.
    g_held.fetch_sub(static_cast<long long>(_msize(block)), std::memory_order_relaxed);
    std::free(block);
}
}  // namespace

namespace memory_shortage {

long long HeldBytes() { return g_held.load(std::memory_order_relaxed); }

// The limit is global, so it binds every thread's allocations.
Shortage::Shortage(size_t largest) { g_largest.store(largest); }

Shortage::~Shortage() { g_largest.store(SIZE_MAX); }

}  // namespace memory_shortage

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
// The size passed in is ignored; Free asks the heap.
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }
