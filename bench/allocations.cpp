#include "allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
}

std::size_t velnorix::HeapAllocations()
{
    return allocations.load(std::memory_order_relaxed);
}

// The plain forms: the library's array forms call them, so their allocations
// count too. The nothrow form (the standard library's temporary buffers) is
// replaced as well, since AddressSanitizer otherwise brings its own, whose
// blocks would come back here to free().
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void *operator new(std::size_t size)
{
    if (void *block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}
