#include "platform/ide/LineArena.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <new>
#include <vector>

namespace VBIDE {

namespace {

constexpr std::size_t kPage = 4096;

std::size_t roundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

void AdviseLargePages(void* begin, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    madvise(begin, roundUp(bytes, kLargePage), MADV_HUGEPAGE);
#else
    static_cast<void>(begin);
    static_cast<void>(bytes);
#endif
}

// What stays with the process after a project closes, at the top of the heap, and the largest block the
// C library lets come from the heap.
constexpr std::size_t kKeptAfterClose = std::size_t(64) << 20;
constexpr std::size_t kHeapBlockLimit = std::size_t(32) << 20;

namespace {

std::atomic<bool> keepFreedBlocks{false};

} // namespace

void KeepFreedBlocksAtEachOpen() {
    keepFreedBlocks = true;
}

void KeepFreedBlocks(std::size_t largestBlock, std::size_t openBytes) {
    if (!keepFreedBlocks)
        return;
#ifdef M_TRIM_THRESHOLD
    // An open whose blocks each fit in the heap, and together in three quarters of what is kept (the
    // rest is for the heap's other blocks of the open and the slack of its aligned regions), takes them
    // from the heap, where the next open finds them again. Any other cannot count on that: a larger one
    // made the heap grow by a region at every reopen, its regions, aligned to large pages, leaving it in
    // pieces the next open did not fill. So there, a block large pages pay for is mapped from the system
    // apart and given back whole at close. Each setting also stops the library from moving either limit
    // itself.
    const bool kept = largestBlock < kHeapBlockLimit && openBytes <= kKeptAfterClose / 4 * 3;
    mallopt(M_MMAP_THRESHOLD, int(kept ? kHeapBlockLimit : 2 * kLargePage));
    mallopt(M_TRIM_THRESHOLD, int(kKeptAfterClose));
#else
    static_cast<void>(largestBlock);
    static_cast<void>(openBytes);
#endif
}

// The arena of a large open is taken in regions of this size (two large pages) as it fills; a
// vector of a large page or more takes a region of its own, so that no region is left half empty.
constexpr std::size_t kLargeRegion = 2 * kLargePage;

LineArena::LineArena(std::size_t expected)
    : regionSize_(expected >= kLargeRegion ? kLargeRegion : roundUp(std::max(expected, kPage), kPage)) {}

namespace {

// A closed project leaves free in the heap what its open, its readers and its editors took, mostly
// below blocks still in use, where the heap's top cannot give it back: after a large project that
// would stay with the process for good. Beyond what is kept for the next open, its pages go back to
// the system. The free blocks kept are held while the rest is given back, so that they stay in RAM
// for the next open to find, as the top of the heap would.
void giveBackFreedBeyond(std::size_t kept) {
#ifdef M_TRIM_THRESHOLD
    if (mallinfo2().fordblks <= kept)
        return;
    constexpr std::size_t piece = std::size_t(256) << 10;
    std::vector<void*> held;
    held.reserve(kept / piece);
    for (std::size_t n = 0; n < kept / piece; ++n)
        held.push_back(std::malloc(piece));
    malloc_trim(0);
    for (void* block : held)
        std::free(block);
#else
    static_cast<void>(kept);
#endif
}

// Made in the program's main thread at its first close there, and gone with the application object.
QPointer<QTimer> idleGiveBack;

// A close is most often followed at once by an open (another project, or the same one again), which
// would take as new pages, each a page fault, all that was given back beyond what is kept. So the
// heap is given back only once the program has been idle a while after its last close. A program with
// no event loop to wait in, or a close in another thread, gives it back at once.
void giveBackWhenIdle() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        giveBackFreedBeyond(kKeptAfterClose);
        return;
    }
    if (!idleGiveBack) {
        idleGiveBack = new QTimer(application);
        idleGiveBack->setSingleShot(true);
        idleGiveBack->setInterval(kIdleBeforeGivingBack);
        QObject::connect(idleGiveBack, &QTimer::timeout, [] { giveBackFreedBeyond(kKeptAfterClose); });
    }
    idleGiveBack->start();
}

} // namespace

LineArena::~LineArena() {
    for (const Region& region : regions_)
        std::free(region.begin);
    if (keepFreedBlocks && !regions_.empty())
        giveBackWhenIdle();
}

const LineArena::Region* LineArena::addRegion(std::size_t bytes) {
    const std::size_t size = roundUp(bytes, kPage);
    const bool large = LargePagesPay(size);
    void* begin = large ? std::aligned_alloc(kLargePage, roundUp(size, kLargePage)) : std::malloc(size);
    if (!begin)
        return nullptr;
    if (large)
        AdviseLargePages(begin, size);
    // In the order of their addresses, so that a block given back is placed by a binary search: a large
    // project has hundreds of regions, and closing it gives back every vector and attribute group.
    const Region region{static_cast<std::byte*>(begin), static_cast<std::byte*>(begin) + size};
    return &*regions_.insert(std::upper_bound(regions_.begin(), regions_.end(), region, beginsBefore),
                             region);
}

bool LineArena::beginsBefore(const Region& a, const Region& b) {
    return std::less<>()(a.begin, b.begin);
}

bool LineArena::holds(const void* p) const {
    const Region at{static_cast<std::byte*>(const_cast<void*>(p)), nullptr};
    const auto after = std::upper_bound(regions_.begin(), regions_.end(), at, beginsBefore);
    return after != regions_.begin() && std::less<>()(at.begin, std::prev(after)->end);
}

void* LineArena::cut(std::size_t bytes, std::size_t alignment) {
    const auto at = reinterpret_cast<std::uintptr_t>(next_);
    const std::size_t pad = roundUp(at, alignment) - at;
    if (!next_ || std::size_t(end_ - next_) < pad + bytes)
        return nullptr;
    std::byte* p = next_ + pad;
    next_ = p + bytes;
    return p;
}

void* LineArena::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (!sealed_ && alignment <= alignof(std::max_align_t)) {
        if (bytes >= kLargePage && regionSize_ >= kLargeRegion) {
            if (const Region* own = addRegion(bytes))
                return own->begin;
        } else if (void* p = cut(bytes, alignment)) {
            return p;
        } else if (const Region* next = addRegion(std::max(bytes, regionSize_))) {
            next_ = next->begin;
            end_ = next->end;
            return cut(bytes, alignment);
        }
    }
    return ::operator new(bytes, std::align_val_t(alignment));
}

void LineArena::do_deallocate(void* p, std::size_t /*bytes*/, std::size_t alignment) {
    if (!holds(p)) // memory of the arena goes with it
        ::operator delete(p, std::align_val_t(alignment));
}

} // namespace VBIDE
