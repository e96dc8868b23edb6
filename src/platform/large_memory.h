// Memory for the large blocks: the store's table cells and the records of
// its long lists, the reader's blocks and the output's buffers.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace velgrin {

struct FreeLargeMemory {
  void operator()(void* memory) const;
};
using LargeMemory = std::unique_ptr<void, FreeLargeMemory>;

// At least `bytes` bytes, aligned for any object. On Linux a block of 2 MB
// or more is laid on huge pages, with far fewer pages to fault in, and its
// size is rounded up to them; elsewhere it is the C library's memory.
// nullptr when there is not enough memory.
LargeMemory allocate_large(std::size_t& bytes);

// A standard allocator of large memory, for the buffers that hold much
// text: a container of it fails as any large allocation does.
template <class T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) {}
  T* allocate(std::size_t n) {
    std::size_t bytes = n * sizeof(T);
    LargeMemory memory = allocate_large(bytes);
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory.release());
  }
  void deallocate(T* p, std::size_t) { FreeLargeMemory()(p); }
  template <class U>
  bool operator==(const LargeAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const LargeAllocator<U>&) const {
    return false;
  }
};

// Text in large memory.
using LargeBuffer = std::vector<char, LargeAllocator<char>>;

// For tests, which make every run meet a failed allocation in turn: the
// n-th call of allocate_large from now on, on whatever thread, gives
// nullptr, and only that one (0: none does).
void fail_large_allocation(std::size_t n);
// How many calls of allocate_large were made since fail_large_allocation.
std::size_t large_allocations();

}  // namespace velgrin
