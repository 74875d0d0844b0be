/*
 * Shows a sorted, unique key list with three data values per key, fills a tree view from it and
 * sorts it again on demand. Form_Load fills the list with kItemCount items, keyed String1, String2
 * and so on, whose item, string and long values come from random draws. It then builds the
 * five-column view. Each sort button sorts the list by one field and rebuilds the view. Load ends
 * by resetting the hourglass that the main menu set.
 */
#include "DEMOCODE/forms/frmDemo0.h"

#include "DEMOCODE/forms/frmOrder.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Rounding.h"

#include <QList>
#include <optional>

using vb::forms::FormFont;
using vb::forms::MousePointer;
using vb::forms::SetMousePointer;
using vb::forms::Twips::Move;

namespace {

const QString kLabel1Caption = QStringLiteral(
    "Demonstrates storage of Multiple data types in a single Sorted Key List with each item using "
    "a common UNIQUE string KEY as the Primary Key. \r\n"
    "This particular VXKeyList demonstration stores Variant Data, String Data and Long Data Types. "
    "You may have any number of Data Types in a VXKeyList, VXCollection, VXList or VXQueue based "
    "Class Object.\r\n"
    "The data in the List Class may be RESORTED using any of the Data Items.");

struct Column {
    const char* header;
    double width;
};
// Header and width in twips of each view column, left to right; Form_Load converts the widths to
// pixels.
constexpr Column kColumns[] = {
    {"Index", 800}, {"String Key", 1400}, {"Variant Item", 1400}, {"String Item", 1400}, {"Long Item", 1400}};

struct SortButton {
    const char* caption;
    double left;
};
// Caption and left edge in twips of each sort button, in index order; SortField maps the same
// index to the field sorted by.
constexpr SortButton kSortButtons[] = {
    {"By &Key", 1920}, {"By &Item", 3600}, {"By &String Item", 5280}, {"By &Long Item", 6960}};

// A draw of 1 to 1001.
int32_t RandomNumber() {
    // Rnd gives a value in [0, 1), so the sum runs from 1 up to just under 1001 and CLng rounds it
    // to a whole number; 0.9996 gives 1000.6, which rounds to 1001.
    return vb::CLng(double(vb::Rnd() * 1000.0f + 1.0f));
}

// Index 0, and any value outside 1 to 3, sorts by key.
QString SortField(int16_t Index) {
    switch (Index) {
    case 1:
        return QStringLiteral("Item");
    case 2:
        return QStringLiteral("Itemstring");
    case 3:
        return QStringLiteral("Itemlong");
    default:
        return QStringLiteral("Key");
    }
}

} // namespace

frmDemo0::frmDemo0(QWidget* owner)
    : DemoForm(true, vxdemo::FixedDialogFlags()),
      Label1(new QLabel(QStringLiteral("Sort the Key List by the Data Items or by the Key"), this)),
      Label2(new QLabel(QStringLiteral("SortBy :"), this)), Command1{}, LV(new QTreeWidget(this)),
      OrderBtn(new QPushButton(QStringLiteral("&Order the Add-In"), this)),
      CloseBtn(new QPushButton(QStringLiteral("&Close"), this)) {
    // An owner given here becomes the parent while the window flags are kept, so the form stays a
    // separate dialog window.
    if (owner)
        setParent(owner, windowFlags());
    setWindowTitle(vxdemo::kDemoCaption);
    SetSize(9180, 6195);
    setFixedSize(size());
    Label1->setFont(FormFont(QStringLiteral("MS Sans Serif"), 12, true));
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Move(Label1, 240, 0, 8895, 2175);
    Label2->setFont(FormFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    Move(Label2, 600, 2400, 975, 255);
    for (int16_t i = 0; i < int16_t(Command1.size()); ++i) {
        Command1[size_t(i)] = new QPushButton(QString::fromUtf8(kSortButtons[i].caption), this);
        Move(Command1[size_t(i)], kSortButtons[i].left, 2400, 1200, 375);
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Move(LV, 480, 3000, 8175, 2535);
    LV->setRootIsDecorated(false);
    LV->setUniformRowHeights(true);
    LV->setAllColumnsShowFocus(true);
    Move(OrderBtn, 2663, 5760, 1575, 375);
    Move(CloseBtn, 4943, 5760, 1575, 375);
    connect(OrderBtn, &QPushButton::clicked, this, &frmDemo0::OrderBtn_Click);
    connect(CloseBtn, &QPushButton::clicked, this, &frmDemo0::CloseBtn_Click);
}

void frmDemo0::Form_Load() {
    Label1->setText(kLabel1Caption);
    FillList();
    QStringList headers;
    for (const Column& column : kColumns)
        headers << QString::fromUtf8(column.header);
    LV->setHeaderLabels(headers);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        LV->setColumnWidth(c, vb::forms::Twips::ToPixelsX(kColumns[c].width));
    FillListView();
    SetMousePointer(MousePointer::Default);
}

// An Add the list refuses draws again for the same key; a fresh sorted, unique list refuses none.
void frmDemo0::FillList() {
    mList = std::make_unique<vxdemo::KeyListEX>();
    int32_t n = 1;
    // The loop ends only when Count reaches kItemCount, and n advances only when an Add is
    // accepted, so the keys run without gaps.
    while (mList->Count() != kItemCount) {
        const vb::Variant item(QStringLiteral("Variant%1").arg(RandomNumber()));
        const vb::Variant added =
            mList->Add(item, QStringLiteral("String%1").arg(n), std::nullopt, std::nullopt, 0, false);
        const int32_t p = added.toLong();
        // A position of 1 or more means the Add was accepted; the long and string values are then
        // stored by that position before the next Add.
        if (p >= 1) {
            ++n;
            mList->ItemLong(vb::Variant(p), RandomNumber());
            mList->ItemString(vb::Variant(p), QStringLiteral("str%1").arg(RandomNumber()));
        }
    }
}

// The rows are built apart and handed to the view at once, which lays them out once.
void frmDemo0::FillListView() {
    LV->clear();
    QList<QTreeWidgetItem*> rows;
    const int32_t count = mList->Count();
    rows.reserve(count);
    for (int32_t i = 1; i <= count; ++i) {
        const vb::Variant at(i);
        // Column 0 is the 1-based position in the list, so after a sort it shows the new order
        // rather than the order of adding.
        rows.append(
            new QTreeWidgetItem(QStringList{QString::number(i), mList->Key(i), mList->Item(at).toString(),
                                            mList->ItemString(at), QString::number(mList->ItemLong(at))}));
    }
    LV->addTopLevelItems(rows);
}

void frmDemo0::Command1_Click(int16_t Index) {
    SetMousePointer(MousePointer::Hourglass);
    // SortBy names the field and Sort then reorders the list; the view holds copies of the values,
    // so it is rebuilt afterwards.
    mList->SortBy(SortField(Index), false);
    mList->Sort();
    FillListView();
    SetMousePointer(MousePointer::Default);
}

void frmDemo0::CloseBtn_Click() {
    // The list is held in mList and goes with the form.
    Unload();
}

void frmDemo0::OrderBtn_Click() {
    ShowOrderForm(this);
}
