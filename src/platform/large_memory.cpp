#include "platform/large_memory.h"

#include <atomic>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace velgrin {
namespace {

// The injected failure is test instrumentation, not state of a conversion.
std::atomic<std::size_t> gAllocations{0};
std::atomic<std::size_t> gFailing{0};

}  // namespace

void fail_large_allocation(std::size_t n) {
  gFailing.store(n);
  gAllocations.store(0);
}

std::size_t large_allocations() { return gAllocations.load(); }

void FreeLargeMemory::operator()(void* memory) const { std::free(memory); }

LargeMemory allocate_large(std::size_t& bytes) {
  if (gAllocations.fetch_add(1) + 1 == gFailing.load()) return LargeMemory();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
  if (bytes >= kHugePageBytes) {
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    LargeMemory memory(std::aligned_alloc(kHugePageBytes, rounded));
    if (!memory) return memory;
    bytes = rounded;
    // Refused, the block keeps the usual pages.
    madvise(memory.get(), rounded, MADV_HUGEPAGE);
    return memory;
  }
#endif
  return LargeMemory(std::malloc(bytes));
}

}  // namespace velgrin
