/*
 * Times the same sequence of collection operations for several collection kinds and shows the
 * seconds in a grid of fixed rows. Form_Load makes the test data and the empty grid, and each
 * button calls TimingRun with one TimedKind, whose value is the grid column. TimingRun reads the
 * item count, then TimePhase runs each numbered phase between two readings of mClock. ShowTime
 * stores each result in mTimes under its phase number, and ShowSubTotal sums those entries.
 * SetClock replaces the clock, which by default counts seconds since the program started.
 */
#include "DEMOCODE/forms/FrmDemo1.h"

#include "DEMOCODE/forms/frmOrder.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Conversion.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Strings.h"

#include <QElapsedTimer>
#include <QHeaderView>

using vb::forms::FormFont;
using vb::forms::MousePointer;
using vb::forms::SetMousePointer;
using vb::forms::Twips::Move;
using vxdemo::TimedKind;

namespace {

// The program's start, read before main runs.
const QElapsedTimer kProgramStart = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
}();

struct Column {
    const char* header;
    double width;
};
// Widths are in twips and are converted with ToPixelsX in Form_Load. Column 0 holds the row
// captions, and the other headers must follow the column numbers TimingRun takes from TimedKind.
constexpr Column kColumns[] = {{"Description", 2500},
                               {"VB Collection", 1200},
                               {"VXKeyList", 1200},
                               {"VXCollection", 1200},
                               {"Rival_CollectionEx", 1200}};

// Fourteen rows, addressed from 1 by AddToList. TimingRun fills rows 1 to 4 with phases, 5 with
// their subtotal, 7 and 8 with the loops, and 10 and 11 with the removals; the empty captions are
// spacers.
constexpr const char* kRowCaptions[] = {"Add method",
                                        "Item method (by string)",
                                        "Item method (by index)",
                                        "Item method (non-existing key)",
                                        "Sub-Total.. Add & Item methods",
                                        "",
                                        "For .. Each Loop",
                                        "For .. Next Loop",
                                        "",
                                        "Remove method (by string)",
                                        "Remove method (by index)",
                                        "",
                                        "",
                                        ""};

// Rows 1 to 11 carry results; 12 to 14 stay empty.
constexpr int32_t kLastResultRow = 11;

// Every button sits on the same row at 5640 twips, 1575 wide; the callers space their left edges
// 1920 apart.
QPushButton* NewButton(QWidget* parent, const char* caption, double left) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    Move(button, left, 5640, 1575, 375);
    return button;
}

} // namespace

FrmDemo1::FrmDemo1(QWidget* owner)
    : DemoForm(true, vxdemo::FixedDialogFlags()), Label1(new QLabel(this)),
      Text1(new vb::forms::TextBox(this)), Label2(new QLabel(this)), LV(new QTreeWidget(this)),
      Command1(NewButton(this, "Std VB Collection", 360)), Command2(NewButton(this, "VXKeyList Code", 2280)),
      Command5(NewButton(this, "VXCollection Code", 4200)),
      Command3(NewButton(this, "Rival - Hash Table", 6120)),
      OrderBtn(NewButton(this, "&Order the Add-In", 8040)), mClock(&FrmDemo1::ProgramSeconds) {
    // The flags are passed again because setParent with only a parent resets a widget's window
    // flags.
    if (owner)
        setParent(owner, windowFlags());
    setWindowTitle(vxdemo::kDemoCaption);
    SetSize(9870, 6240);
    // The size is fixed after SetSize so the form cannot be resized.
    setFixedSize(size());
    const QFont font = FormFont(QStringLiteral("MS Sans Serif"), 9.75);
    for (QWidget* w :
         {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Label2)})
        w->setFont(font);
    Label1->setText(QStringLiteral("Number of Items In Collection:"));
    Move(Label1, 480, 240, 3375, 255);
    Move(Text1, 4200, 120, 1215, 405);
    Label2->setText(QStringLiteral("Min: %1  .....  Max: %2 Items").arg(kMinItems).arg(kMaxItems));
    Move(Label2, 5760, 240, 3015, 255);
    Move(LV, 360, 720, 9135, 4575);
    LV->setRootIsDecorated(false);
    LV->setUniformRowHeights(true);
    LV->setSelectionMode(QAbstractItemView::NoSelection);
    LV->setFocusPolicy(Qt::NoFocus);
    connect(Command1, &QPushButton::clicked, this, [this] { TimingRun(TimedKind::Collection); });
    connect(Command2, &QPushButton::clicked, this, [this] { TimingRun(TimedKind::KeyListEX); });
    connect(Command5, &QPushButton::clicked, this, [this] { TimingRun(TimedKind::VXCollectionEx); });
    connect(Command3, &QPushButton::clicked, this, [this] { TimingRun(TimedKind::CollectionEx); });
    connect(OrderBtn, &QPushButton::clicked, this, &FrmDemo1::OrderBtn_Click);
}

float FrmDemo1::ProgramSeconds() {
    // Nanoseconds since kProgramStart, in seconds: 1500000000 ns gives 1.5.
    return static_cast<float>(double(kProgramStart.nsecsElapsed()) / 1e9);
}

void FrmDemo1::SetClock(Clock clock) {
    // An empty clock restores the default instead of leaving mClock unusable.
    mClock = clock ? std::move(clock) : Clock(&FrmDemo1::ProgramSeconds);
}

void FrmDemo1::Form_Load() {
    CreateTestData();
    QStringList headers;
    for (const Column& column : kColumns)
        headers << QString::fromUtf8(column.header);
    LV->setHeaderLabels(headers);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        LV->setColumnWidth(c, vb::forms::Twips::ToPixelsX(kColumns[c].width));
    for (const char* caption : kRowCaptions)
        LV->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(caption)}));
    // repaint paints at once rather than waiting for the event loop, which the synchronous timing
    // runs keep busy.
    LV->viewport()->repaint();
    SetMousePointer(MousePointer::Default);
}

void FrmDemo1::CreateTestData() {
    mTimes.fill(0);
    Text1->setText(QStringLiteral("2000"));
    mData = vxdemo::CreateTestData([] { return vb::Rnd(); });
}

void FrmDemo1::AddToList(QTreeWidget* LV, int32_t Line, int32_t Column, const vb::Variant& vValue) {
    // Line is 1-based; a line with no row is ignored.
    if (QTreeWidgetItem* row = LV->topLevelItem(Line - 1))
        row->setText(Column, vValue.toString());
}

void FrmDemo1::ClearColumn(int32_t Column) {
    // Only the result rows 1 to 11 are cleared.
    for (int32_t Line = 1; Line <= kLastResultRow; ++Line)
        AddToList(LV, Line, Column, vb::Variant(QString()));
    LV->viewport()->repaint();
}

void FrmDemo1::ShowTime(int32_t Index, int32_t Line, int32_t Column, vb::Variant vValue) {
    // A numeric value is stored and shown to four decimals; text is shown as it is and counts as 0
    // in subtotals.
    if (vValue.isNumeric()) {
        mTimes[size_t(Index)] = vValue.toDouble();
        AddToList(LV, Line, Column, vb::Variant(vb::Format(vValue.toDouble(), QStringLiteral("###0.0000"))));
    } else {
        mTimes[size_t(Index)] = 0;
        AddToList(LV, Line, Column, vValue);
    }
    LV->viewport()->repaint();
}

void FrmDemo1::ShowSubTotal(int32_t FromIndex, int32_t ToIndex, int32_t Line, int32_t Column) {
    // mTimes[0] serves as the accumulator, which is why phase numbers start at 1.
    mTimes[0] = 0;
    for (int32_t i = FromIndex; i <= ToIndex; ++i)
        mTimes[0] += mTimes[size_t(i)];
    AddToList(LV, Line, Column, vb::Variant(vb::Format(mTimes[0], QStringLiteral("###0.#####"))));
    LV->viewport()->repaint();
}

// The count is judged before it becomes a whole number, so an entry too large for one (1E+20) is
// raised to the maximum like any other large entry instead of overflowing.
void FrmDemo1::ReadItemCount(bool repaintBox) {
    // Val then rounding to even: "2500.5" gives 2500. Text such as "abc" gives 0, falls below the
    // minimum, and the box is set to kMinItems before the second read.
    const auto read = [this] { return vb::RoundHalfEven(vb::Val(Text1->Text())); };
    const double count = read();
    if (count > kMaxItems)
        Text1->setText(QString::number(kMaxItems));
    else if (count < kMinItems)
        Text1->setText(QString::number(kMinItems));
    mItemCount = static_cast<int32_t>(read());
    if (repaintBox)
        Text1->repaint();
}

void FrmDemo1::TimingRun(TimedKind kind) {
    const auto Column = static_cast<int32_t>(kind);
    SetMousePointer(MousePointer::Hourglass);
    auto collection = vxdemo::TimedCollection::Create(kind);
    ClearColumn(Column);
    ReadItemCount(kind == TimedKind::KeyListEX);
    // Times are reset so that ShowSubTotal never sums a previous run's phases.
    mTimes.fill(0);
    collection->ApplySettings();
    TimePhase(*collection, 1, 1, Column);
    TimePhase(*collection, 2, 2, Column);
    TimePhase(*collection, 3, 3, Column);
    TimePhase(*collection, 4, 4, Column);
    ShowSubTotal(1, 4, 5, Column);
    TimePhase(*collection, 5, 7, Column);
    TimePhase(*collection, 6, 8, Column);
    // A kind that does not time removal by key still runs phase 7, untimed, before phase 8; its
    // row shows text, so its time counts as 0.
    if (collection->TimesRemoveByKey()) {
        TimePhase(*collection, 7, 10, Column);
    } else {
        collection->RunPhase(7, mData, mItemCount, collection->Count());
        ShowTime(7, 10, Column, vb::Variant(QStringLiteral("Not Applicable")));
    }
    TimePhase(*collection, 8, 11, Column);
    // The collection is destroyed while the hourglass is still showing.
    collection.reset();
    SetMousePointer(MousePointer::Default);
}

// Only the loop lies between the two clock readings.
void FrmDemo1::TimePhase(vxdemo::TimedCollection& collection, int32_t nPhase, int32_t Line, int32_t Column) {
    const int32_t K = collection.Count();
    mStart = mClock();
    // The phase number doubles as the index in mTimes.
    collection.RunPhase(nPhase, mData, mItemCount, K);
    const float elapsed = mClock() - mStart;
    ShowTime(nPhase, Line, Column, vb::Variant(elapsed));
}

void FrmDemo1::OrderBtn_Click() {
    // The order form is given this form as its owner.
    ShowOrderForm(this);
}
