#pragma once
// The bytes a program holds on the heap, and the most it held since it was last asked: the program's
// own malloc family stands in front of the C library's and counts each block by its usable size, so
// that every library (Qt's strings and lists included) is counted. Include this header in one source
// file of a program only; the C library's allocator does the work.
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace heapcounter {

inline std::atomic<int64_t> held{0};
inline std::atomic<int64_t> peak{0};

inline void gained(void* block) {
    if (!block)
        return;
    const auto size = static_cast<int64_t>(malloc_usable_size(block));
    const int64_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    int64_t top = peak.load(std::memory_order_relaxed);
    while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
    }
}

inline void lost(void* block) {
    if (block)
        held.fetch_sub(static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
}

// The bytes held now; the peak starts again from here.
inline int64_t Restart() {
    const int64_t now = held.load(std::memory_order_relaxed);
    peak.store(now, std::memory_order_relaxed);
    return now;
}

// The most bytes held since the last Restart.
inline int64_t Peak() {
    return peak.load(std::memory_order_relaxed);
}

} // namespace heapcounter

extern "C" {

void* malloc(size_t size) {
    void* block = __libc_malloc(size);
    heapcounter::gained(block);
    return block;
}

void* calloc(size_t count, size_t size) {
    void* block = __libc_calloc(count, size);
    heapcounter::gained(block);
    return block;
}

void* realloc(void* block, size_t size) {
    const auto before = static_cast<int64_t>(block ? malloc_usable_size(block) : 0);
    void* moved = __libc_realloc(block, size);
    if (moved || size == 0) {
        heapcounter::held.fetch_sub(before, std::memory_order_relaxed);
        heapcounter::gained(moved);
    }
    return moved;
}

void* memalign(size_t alignment, size_t size) {
    void* block = __libc_memalign(alignment, size);
    heapcounter::gained(block);
    return block;
}

void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void free(void* block) {
    heapcounter::lost(block);
    __libc_free(block);
}

} // extern "C"
