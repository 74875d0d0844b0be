#include "platform/ide/LineArena.h"
#include "tests/support/ResidentMemory.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VX_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_SANITIZER_HEAP 1
#endif
#endif
#ifdef VX_SANITIZER_HEAP
extern "C" size_t __sanitizer_get_current_allocated_bytes(); // the sanitizer's runtime gives it
#endif

#include <memory_resource>
#include <vector>

namespace {

using VBIDE::LineArena;

// Vectors made in the arena of a large open, some in regions of their own, and after the open has
// sealed it, grown on the heap: every vector keeps its strings, and every block goes back to where it
// came from (the heap's to the heap, which the leak check of a sanitizer build sees; the arena's stay
// with it, and one given to the heap would abort the program).
TEST(LineArena, BlocksGoBackWhereTheyCameFrom) {
    LineArena arena(size_t(64) << 20);
    std::vector<std::pmr::vector<QString>> vectors;
    for (int i = 0; i < 400; ++i) {
        vectors.emplace_back(&arena);
        // Every 50th vector is larger than a large page and takes a region of its own.
        vectors.back().reserve(i % 50 == 0 ? 100000 : 1000);
        vectors.back().assign(size_t(i % 50 == 0 ? 100000 : 1000), QString::number(i));
    }
    arena.Seal();
    for (int i = 0; i < 400; i += 3) {
        vectors[size_t(i)].resize(vectors[size_t(i)].capacity() + 1, QStringLiteral("grown"));
        vectors[size_t(i)].shrink_to_fit();
    }
    for (int i = 0; i < 400; ++i) {
        const auto& vector = vectors[size_t(i)];
        ASSERT_EQ(vector.front(), QString::number(i));
        ASSERT_EQ(vector.back(), i % 3 == 0 ? QStringLiteral("grown") : QString::number(i));
    }
    vectors.clear();
}

// The bytes the heap has handed out and not had back, its mapped blocks included (a sanitizer build's
// allocator keeps a heap of its own).
size_t heapInUse() {
#ifdef VX_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// What vectors take once the arena is sealed comes from the heap and goes back to it: growing them and
// freeing them leaves the heap where it was, the arena's regions included (one grows past a large page,
// which an arena still open would give a region of its own).
TEST(LineArena, AfterSealingTheHeapTakesWhatVectorsGrowBy) {
    LineArena arena(size_t(64) << 20);
    std::vector<std::pmr::vector<QString>> vectors;
    for (int i = 0; i < 50; ++i)
        vectors.emplace_back(size_t(1000), QStringLiteral("read"), &arena);
    arena.Seal();
    const size_t level = heapInUse();
    for (size_t i = 0; i < vectors.size(); ++i)
        vectors[i].resize(i == 0 ? 200000 : 1001 + i, QStringLiteral("grown"));
    ASSERT_GT(heapInUse(), level);
    vectors.clear();
    EXPECT_EQ(heapInUse(), level);
}

// A small open takes a region of its size, and more as its lines need them.
TEST(LineArena, ASmallOpenTakesWhatItsLinesNeed) {
    LineArena arena(4096);
    std::pmr::vector<QString> lines(&arena);
    for (int i = 0; i < 10000; ++i)
        lines.push_back(QString::number(i));
    std::pmr::vector<QString> more(&arena);
    more.assign(5000, QStringLiteral("more"));
    EXPECT_EQ(lines[9999], QStringLiteral("9999"));
    EXPECT_EQ(more.size(), 5000u);
}

// What this test program prints when run again with `flag` set, alone on the test `test`: the
// allocator's settings and what it holds are the whole program's, and a heap that other tests used may
// hold a free block that serves a request whatever the settings say.
std::string PrintedAlone(const char* flag, const char* test) {
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return {};
    const std::string command = std::string(flag) + "=1 '" + self + "' --gtest_filter=LineArena." + test;
    std::FILE* run = ::popen(command.c_str(), "r");
    if (!run)
        return {};
    std::string printed;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
        printed.append(buffer, n);
    ::pclose(run);
    return printed;
}

// The allocator's settings are the whole program's: an open makes them only in a program that asked
// for them. Here the program chose to have blocks of 1 MiB mapped apart; an open keeps that choice
// until the program asks, and then takes such blocks from the heap. Seen in a program of its own (this
// test run again), as a heap that other tests used may hold a free block that serves the request
// whatever the settings say.
TEST(LineArena, AnOpenSetsTheAllocatorOnlyInAProgramThatAsks) {
#ifdef VX_SANITIZER_HEAP
    GTEST_SKIP() << "a sanitizer's heap has no such settings";
#else
    constexpr const char* kSeen = "VX_ALLOCATOR_SEEN";
    if (qEnvironmentVariableIsSet(kSeen)) {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
        const auto mappedApart = [] {
            const size_t before = mallinfo2().hblks;
            void* block = std::malloc(size_t(1) << 20);
            asm volatile("" : : "g"(block) : "memory");
            const bool mapped = mallinfo2().hblks > before;
            std::free(block);
            return mapped;
        };
        std::string seen = mappedApart() ? "mapped" : "heap";
        VBIDE::KeepFreedBlocks(4096, 8192);
        seen += mappedApart() ? ", mapped" : ", heap";
        VBIDE::KeepFreedBlocksAtEachOpen();
        VBIDE::KeepFreedBlocks(4096, 8192);
        seen += mappedApart() ? ", then mapped" : ", then heap";
        std::printf("seen: %s\n", seen.c_str());
        return;
    }
    const std::string printed = PrintedAlone(kSeen, "AnOpenSetsTheAllocatorOnlyInAProgramThatAsks");
    EXPECT_NE(printed.find("seen: mapped, mapped, then heap\n"), std::string::npos) << printed;
#endif
}

long ResidentMiB() {
    return static_cast<long>(residentmemory::ResidentBytes() >> 20);
}

// A closed project's free heap beyond what is kept goes back to the system once the program has been
// idle, not at the close, which an open of the same or another project often follows at once. Here
// 192 MiB freed below a block still in use stand for what a large project left, in a program of its
// own with an event loop, as the environment is.
TEST(LineArena, AClosedOpenLeavesItsFreedHeapUntilTheProgramIsIdle) {
#ifdef VX_SANITIZER_HEAP
    GTEST_SKIP() << "a sanitizer's heap has no such settings";
#else
    constexpr const char* kSeen = "VX_IDLE_SEEN";
    if (qEnvironmentVariableIsSet(kSeen)) {
        int argc = 1;
        char name[] = "idle";
        char* argv[] = {name, nullptr};
        const QCoreApplication application(argc, argv);
        VBIDE::KeepFreedBlocksAtEachOpen();
        VBIDE::KeepFreedBlocks(size_t(1) << 20, size_t(8) << 20);
        std::vector<void*> freed;
        for (int n = 0; n < 192; ++n) {
            freed.push_back(std::malloc(size_t(1) << 20));
            std::memset(freed.back(), 1, size_t(1) << 20);
        }
        void* inUse = std::malloc(64);
        asm volatile("" : : "g"(inUse) : "memory");
        const long open = ResidentMiB();
        for (void* block : freed)
            std::free(block);
        {
            LineArena arena(4096);
            std::pmr::vector<char> line(100, 'x', &arena);
        }
        const long closed = ResidentMiB();
        QEventLoop idle;
        QTimer::singleShot(VBIDE::kIdleBeforeGivingBack + std::chrono::milliseconds(500), &idle,
                           &QEventLoop::quit);
        idle.exec();
        const long idled = ResidentMiB();
        std::printf("seen: %s at close, %s once idle\n", open - closed < 64 ? "kept" : "given back",
                    closed - idled >= 64 ? "given back" : "kept");
        std::free(inUse);
        return;
    }
    const std::string printed = PrintedAlone(kSeen, "AClosedOpenLeavesItsFreedHeapUntilTheProgramIsIdle");
    EXPECT_NE(printed.find("seen: kept at close, given back once idle\n"), std::string::npos) << printed;
#endif
}

} // namespace
