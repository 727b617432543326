// Counts every heap allocation of the process: malloc, calloc, realloc and the aligned
// variants, so Bullet's allocations (btAlignedAlloc calls malloc) count as well as ours
// (operator new calls malloc too). The program's own definitions take the place of the C
// library's and forward to glibc's internal entry points. Include it in exactly one source
// file of a benchmark program.
#pragma once
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long long> g_allocations{0};

inline void CountOne() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

// Allocations so far in this process.
[[maybe_unused]] static long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(std::size_t n) {
    CountOne();
    return __libc_malloc(n);
}

void* calloc(std::size_t count, std::size_t n) {
    CountOne();
    return __libc_calloc(count, n);
}

// A realloc that moves or grows a block is an allocation; freeing through realloc(p, 0) is not.
void* realloc(void* p, std::size_t n) {
    if (n != 0 || !p) CountOne();
    return __libc_realloc(p, n);
}

void free(void* p) { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t n) {
    CountOne();
    return __libc_memalign(alignment, n);
}

void* aligned_alloc(std::size_t alignment, std::size_t n) {
    CountOne();
    return __libc_memalign(alignment, n);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    CountOne();
    void* p = __libc_memalign(alignment, n);
    if (!p && n != 0) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
