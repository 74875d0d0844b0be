#pragma once
// Memory for the line vectors of the modules one open reads. A fresh process pays for each page of
// memory the first time it touches it, and the vectors of a project's lines fill thousands of pages
// taken one allocation at a time; here they are cut from a few large regions instead (in large pages
// where the system gives them), and live as long as the modules that hold them.
#include <chrono>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

namespace VBIDE {

// Large pages pay where memory fills two or more of them: the last one is taken whole, however little
// of it is touched. The advice is a hint; where the system does not take it, pages come one by one.
inline constexpr std::size_t kLargePage = std::size_t(2) << 20;
inline bool LargePagesPay(std::size_t bytes) {
    return bytes >= 2 * kLargePage;
}
// `begin` lies on a large page's start.
void AdviseLargePages(void* begin, std::size_t bytes);

// An open's character block and arena regions are each one large allocation. Left to itself, the C
// library maps such a block from the system apart and unmaps it when it is freed, and gives back the top
// of its heap once a little of it is free, so each reopen of a project would take all its memory as new
// pages, each a page fault when first touched. Called before each open takes its memory, with the
// bytes of its largest block and about what its blocks take together: up to 64 MiB freed at the top of
// the heap stays with the process for the next open, which is the most a closed project leaves held
// there once the program has been idle for kIdleBeforeGivingBack after the close (until then it all
// stays, for an open that follows the close at once), and an open that fits in three quarters of that
// takes its blocks from the heap. These are settings of the whole program's allocator, so they are
// made only in a program that asked for them (KeepFreedBlocksAtEachOpen); in any other, the program's
// or the user's own settings stay.
void KeepFreedBlocks(std::size_t largestBlock, std::size_t openBytes);
// How long a program with an event loop stays idle after its last close before a closed project's free
// heap beyond what is kept goes back to the system.
inline constexpr std::chrono::milliseconds kIdleBeforeGivingBack{2000};
// Asked once by a program that opens projects again and again (the environment, the benchmarks):
// from then on each open sets the allocator as KeepFreedBlocks says.
void KeepFreedBlocksAtEachOpen();

class LineArena : public std::pmr::memory_resource {
public:
    // `expected`: about the bytes the open's vectors take together, which tells a large open from a
    // small one; what they take is taken as they need it.
    explicit LineArena(std::size_t expected);
    ~LineArena() override;
    LineArena(const LineArena&) = delete;
    LineArena& operator=(const LineArena&) = delete;

    // The read is over: what the vectors take from now on (an edit growing one) comes from the heap,
    // since nothing given back to the arena is used again.
    void Seal() { sealed_ = true; }

private:
    struct Region {
        std::byte* begin = nullptr;
        std::byte* end = nullptr;
    };

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    static bool beginsBefore(const Region& a, const Region& b);
    const Region* addRegion(std::size_t bytes);
    bool holds(const void* p) const;
    void* cut(std::size_t bytes, std::size_t alignment); // from the region being filled, or null

    std::vector<Region> regions_;
    std::byte* next_ = nullptr; // the free part of the region being filled
    std::byte* end_ = nullptr;
    std::size_t regionSize_;
    bool sealed_ = false;
};

// Keeps alive the arena a module's vectors were made with. A copied module's vectors are made anew on
// the heap, so a copy holds none; a moved one holds it on both sides, since a vector moved from keeps
// its memory resource; assigning keeps the arena of the vectors assigned to.
class ArenaHold {
public:
    ArenaHold() = default;
    explicit ArenaHold(std::shared_ptr<LineArena> arena) : arena_(std::move(arena)) {}
    ArenaHold(const ArenaHold&) {}
    ArenaHold(ArenaHold&& other) noexcept : arena_(other.arena_) {}
    ArenaHold& operator=(const ArenaHold&) { return *this; }
    ArenaHold& operator=(ArenaHold&&) noexcept { return *this; }

    // The resource the module's vectors are to be made with.
    std::pmr::memory_resource* resource() const {
        return arena_ ? static_cast<std::pmr::memory_resource*>(arena_.get())
                      : std::pmr::get_default_resource();
    }

private:
    std::shared_ptr<LineArena> arena_;
};

} // namespace VBIDE
