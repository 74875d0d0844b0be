#pragma once
// The timing form: the same series of operations on four collections filled with the same test data,
// each series' times in seconds in one column of the result table. A run fills its own column and
// leaves the others; it holds the user-interface thread until it ends, repainting the table after
// each result.
//
// The clock is monotonic (seconds since the program started, single precision), so a phase never
// shows a negative time, not even across midnight; tests install a clock of their own.
#include "DEMOCODE/CreateTestData.h"
#include "DEMOCODE/forms/DemoForm.h"
#include "DEMOCODE/forms/TimedCollection.h"

#include "platform/forms/TextBox.h"
#include "platform/runtime/Variant.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <functional>

class FrmDemo1 : public vxdemo::DemoForm {
    Q_OBJECT
public:
    using Clock = std::function<float()>;

    explicit FrmDemo1(QWidget* owner = nullptr);

    // Seconds since the program started.
    static float ProgramSeconds();
    // Null restores ProgramSeconds.
    void SetClock(Clock clock);

    static constexpr int32_t kMinItems = 50;
    static constexpr int32_t kMaxItems = vxdemo::kTestDataCount;

    // The item count of the latest run.
    int32_t ItemCount() const { return mItemCount; }

    // Writes the value as text into sub-item Column of row Line (both from 1).
    void AddToList(QTreeWidget* LV, int32_t Line, int32_t Column, const vb::Variant& vValue);

    QLabel* Label1;
    vb::forms::TextBox* Text1;
    QLabel* Label2;
    QTreeWidget* LV;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command5;
    QPushButton* Command3;
    QPushButton* OrderBtn;

protected:
    void Form_Load() override;

private:
    void CreateTestData();
    void ClearColumn(int32_t Column);
    void ShowTime(int32_t Index, int32_t Line, int32_t Column, vb::Variant vValue);
    void ShowSubTotal(int32_t FromIndex, int32_t ToIndex, int32_t Line, int32_t Column);
    void ReadItemCount(bool repaintBox);
    void TimingRun(vxdemo::TimedKind kind);
    void TimePhase(vxdemo::TimedCollection& collection, int32_t nPhase, int32_t Line, int32_t Column);
    void OrderBtn_Click();

    vxdemo::TestData mData;
    std::array<double, 21> mTimes{};
    float mStart = 0;
    int32_t mItemCount = 0;
    Clock mClock;
};
