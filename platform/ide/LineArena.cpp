#include "platform/ide/LineArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace VBIDE {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
constexpr std::size_t kPage = 4096;

std::size_t roundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

LineArena::LineArena(std::size_t expected) : nextRegion_(std::max(expected, kPage)) {}

LineArena::~LineArena() {
    for (const Region& region : regions_)
        std::free(region.begin);
}

bool LineArena::addRegion(std::size_t bytes) {
    const std::size_t size = roundUp(std::max(bytes, nextRegion_), kPage);
    // Large pages only where the region fills two or more: the last one is touched whole.
    const bool large = size >= 2 * kLargePage;
    void* begin = large ? std::aligned_alloc(kLargePage, roundUp(size, kLargePage)) : std::malloc(size);
    if (!begin)
        return false;
#ifdef MADV_HUGEPAGE
    if (large)
        madvise(begin, roundUp(size, kLargePage), MADV_HUGEPAGE); // only a hint
#endif
    regions_.push_back({static_cast<std::byte*>(begin), static_cast<std::byte*>(begin) + size});
    next_ = regions_.back().begin;
    nextRegion_ = std::max(nextRegion_, kLargePage);
    return true;
}

bool LineArena::holds(const void* p) const {
    const auto* byte = static_cast<const std::byte*>(p);
    return std::any_of(regions_.begin(), regions_.end(),
                       [&](const Region& region) { return byte >= region.begin && byte < region.end; });
}

void* LineArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (!sealed_) {
        const auto fits = [&] {
            if (regions_.empty())
                return false;
            const auto at = reinterpret_cast<std::uintptr_t>(next_);
            const std::size_t pad = roundUp(at, alignment) - at;
            return std::size_t(regions_.back().end - next_) >= pad + bytes;
        };
        if (fits() || (addRegion(bytes + alignment) && fits())) {
            const auto at = reinterpret_cast<std::uintptr_t>(next_);
            std::byte* p = next_ + (roundUp(at, alignment) - at);
            next_ = p + bytes;
            return p;
        }
    }
    return ::operator new(bytes, std::align_val_t(alignment));
}

void LineArena::do_deallocate(void* p, std::size_t bytes, std::size_t alignment) {
    if (!holds(p)) // memory of the arena goes with it
        ::operator delete(p, bytes, std::align_val_t(alignment));
}

} // namespace VBIDE
