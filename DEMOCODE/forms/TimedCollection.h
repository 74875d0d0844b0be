#pragma once
// One timing run's collection behind the eight phases the timing form measures. Every call a phase
// makes is one statement of the run: one that fails is dropped and the loop goes on, since a run
// shows no messages. Each fetched value is converted to a whole number and stored where nothing
// reads it.
#include "DEMOCODE/CreateTestData.h"

#include <cstdint>
#include <memory>

namespace vxdemo {

// The collections a run can time, numbered as their result columns.
enum class TimedKind : int32_t { Collection = 1, KeyListEX = 2, VXCollectionEx = 3, CollectionEx = 4 };

class TimedCollection {
public:
    virtual ~TimedCollection() = default;
    static std::unique_ptr<TimedCollection> Create(TimedKind kind);

    // The collection's settings before phase 1.
    virtual void ApplySettings() = 0;
    virtual int32_t Count() const = 0;
    // Phase 1 adds items 1 to nItemCount of `data`; phases 2 to 8 loop up to K, the Count read just
    // before. The result is the number of elements phase 5 enumerated (0 for the other phases).
    virtual int32_t RunPhase(int32_t nPhase, const TestData& data, int32_t nItemCount, int32_t K) = 0;
    // The Collection's removals by key are not timed: its row shows a text instead.
    virtual bool TimesRemoveByKey() const { return true; }
};

} // namespace vxdemo
