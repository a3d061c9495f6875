// The memory the program takes through operator new, watched for the tests of the whole
// program: the bytes its allocations hold, and a shortage in which every allocation above a
// size fails as it does when the memory runs out. The program's own operator new and delete
// are replaced for the whole test program (MemoryShortage.cpp); until a shortage is made they
// only count.
#pragma once

#include <cstddef>

namespace memory_shortage {

// The bytes that allocations through operator new hold now.
long long HeldBytes();

// While it lives, every allocation of more than largest bytes fails with std::bad_alloc.
class Shortage
{
public:
    explicit Shortage(size_t largest);
    ~Shortage();
    Shortage(const Shortage&) = delete;
    Shortage& operator=(const Shortage&) = delete;
};

}  // namespace memory_shortage
