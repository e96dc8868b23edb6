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

// This allocation is the one a test makes fail.
bool failing_now() { return gAllocations.fetch_add(1) + 1 == gFailing.load(); }

}  // namespace

void fail_large_allocation(std::size_t n) {
  gFailing.store(n);
  gAllocations.store(0);
}

std::size_t large_allocations() { return gAllocations.load(); }

void FreeLargeMemory::operator()(void* memory) const { std::free(memory); }

#if defined(__linux__) && defined(MADV_HUGEPAGE)

// Linux: a block of 2 MB or more is laid on transparent huge pages, which the
// system gives on request: far fewer pages to fault in and to look up, which
// takes about a tenth off the conversion of a 100 MB file.
LargeMemory allocate_large(std::size_t& bytes) {
  if (failing_now()) return LargeMemory();
  constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
  if (bytes < kHugePageBytes) return LargeMemory(std::malloc(bytes));
  const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
  LargeMemory memory(std::aligned_alloc(kHugePageBytes, rounded));
  if (!memory) return memory;
  bytes = rounded;
  // Refused, the block keeps the usual pages.
  madvise(memory.get(), rounded, MADV_HUGEPAGE);
  return memory;
}

#else

// Windows and other systems: the C library's memory. (Large pages on Windows
// need a privilege that the host's users do not hold.)
LargeMemory allocate_large(std::size_t& bytes) {
  if (failing_now()) return LargeMemory();
  return LargeMemory(std::malloc(bytes));
}

#endif

}  // namespace velgrin
