/*
 * Gives script code one property surface over any widget. Every member goes through live(), which
 * raises ObjectVariableNotSet when the reference holds no widget. Geometry converts between pixels
 * and the control's units: twips, or the owning user control's scale for a constituent control.
 * Colours, tab index and data binding are kept as dynamic properties on the widget itself.
 * Text-box members dispatch to TextBox or MultiLineTextBox and raise ObjectDoesNotSupport for any
 * other class.
 */
#include "platform/forms/ControlRef.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/MultiLineTextBox.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/UserControl.h"
#include "platform/runtime/StandardErrors.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace vb::forms {

namespace {

// Dynamic property names. A property never set reads as an invalid QVariant, which the getters
// tell apart from a stored value.
constexpr char kBackColor[] = "vbBackColor";
constexpr char kForeColor[] = "vbForeColor";
constexpr char kTabIndex[] = "vbTabIndex";
constexpr char kDataField[] = "vbDataField";
constexpr char kDataSource[] = "vbDataSource";

[[noreturn]] void doesNotSupport(const QWidget* control, const char* member) {
    vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport,
                           QString::fromLatin1(control->metaObject()->className()),
                           QString::fromLatin1(member));
}

// The platform's text boxes share their members; everything else has none of them.
template <class F> auto onTextBox(QWidget* control, const char* member, F&& act) {
    // Both branches return through one deduced type, so act must return the same type for either
    // box class. A control of neither class raises instead of returning.
    if (auto* box = dynamic_cast<TextBox*>(control))
        return act(*box);
    if (auto* box = dynamic_cast<MultiLineTextBox*>(control))
        return act(*box);
    doesNotSupport(control, member);
}

int pixels(double value) {
    // Rounds half away from zero: 7.5 pixels becomes 8 and -7.5 becomes -8.
    return int(std::lround(value));
}

// Puts `second` right after `first` in the window's tab chain. Qt leaves the chain as it is when
// `first` ends it and `second` starts it, so `second` steps aside first.
void tabAfter(QWidget* first, QWidget* second) {
    QWidget* window = first->window();
    if (first->nextInFocusChain() == window && window->nextInFocusChain() == second)
        QWidget::setTabOrder(second->nextInFocusChain(), second);
    QWidget::setTabOrder(first, second);
}

QString stringProperty(const QWidget* control, const char* name) {
    return control->property(name).toString();
}

} // namespace

QWidget* ControlRef::live() const {
    if (!control_)
        vb::RaiseStandardError(vb::StandardError::ObjectVariableNotSet, QString());
    return control_.data();
}

// A constituent control lives in its user control's scale; anything else in twips.
double ControlRef::unitsPerPixelX() const {
    auto* owner = qobject_cast<UserControl*>(live()->parentWidget());
    if (owner && !owner->IsContained(control_))
        return owner->unitsPerPixelX();
    return Twips::TwipsPerPixelX();
}

double ControlRef::unitsPerPixelY() const {
    auto* owner = qobject_cast<UserControl*>(live()->parentWidget());
    if (owner && !owner->IsContained(control_))
        return owner->unitsPerPixelY();
    return Twips::TwipsPerPixelY();
}

// At 15 units per pixel, a widget at x = 10 reports Left 150.
double ControlRef::Left() const {
    return live()->x() * unitsPerPixelX();
}

double ControlRef::Top() const {
    return live()->y() * unitsPerPixelY();
}

double ControlRef::Width() const {
    return live()->width() * unitsPerPixelX();
}

double ControlRef::Height() const {
    return live()->height() * unitsPerPixelY();
}

void ControlRef::setGeometryInUnits(double left, double top, double width, double height) {
    QWidget* control = live();
    const double x = unitsPerPixelX();
    const double y = unitsPerPixelY();
    // Width and height are clamped at 0, while left and top may be negative. At 15 units per
    // pixel, Width 100 gives 6.67 pixels, which rounds to 7 and reads back as 105.
    control->setGeometry(pixels(left / x), pixels(top / y), std::max(0, pixels(width / x)),
                         std::max(0, pixels(height / y)));
    // A user control gets SyncResize only once its new geometry is in place.
    if (auto* user = qobject_cast<UserControl*>(control))
        user->SyncResize();
}

void ControlRef::setLeft(double Left) {
    // The other three values are read back from the current pixels, so each setter keeps them
    // exactly as they stand after rounding.
    setGeometryInUnits(Left, Top(), Width(), Height());
}

void ControlRef::setTop(double Top) {
    setGeometryInUnits(Left(), Top, Width(), Height());
}

void ControlRef::setWidth(double Width) {
    setGeometryInUnits(Left(), Top(), Width, Height());
}

void ControlRef::setHeight(double Height) {
    setGeometryInUnits(Left(), Top(), Width(), Height);
}

void ControlRef::Move(double Left, std::optional<double> Top, std::optional<double> Width,
                      std::optional<double> Height) {
    // Arguments left out keep their current values. value_or evaluates each getter even when the
    // argument is given.
    setGeometryInUnits(Left, Top.value_or(this->Top()), Width.value_or(this->Width()),
                       Height.value_or(this->Height()));
}

bool ControlRef::Visible() const {
    const QWidget* control = live();
    // Only an explicit hide counts. A control never shown or hidden by code reports visible even
    // while its window is not yet shown.
    return !(control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void ControlRef::setVisible(bool Visible) {
    // setVisible runs only on a change, so setting a visible control to visible does not mark it
    // as explicitly shown.
    if (Visible != this->Visible())
        live()->setVisible(Visible);
}

bool ControlRef::Enabled() const {
    return !live()->testAttribute(Qt::WA_Disabled);
}

void ControlRef::setEnabled(bool Enabled) {
    live()->setEnabled(Enabled);
}

void ControlRef::SetFocus() {
    live()->setFocus(Qt::OtherFocusReason);
}

QWidget* ControlRef::hWnd() const {
    return live();
}

QString ControlRef::Name() const {
    return live()->objectName();
}

void ControlRef::setName(const QString& Name) {
    live()->setObjectName(Name);
}

int16_t ControlRef::TabIndex() const {
    return static_cast<int16_t>(live()->property(kTabIndex).toInt());
}

void ControlRef::setTabIndex(int16_t TabIndex) {
    QWidget* control = live();
    // The value is stored even when there is no parent whose children could be ordered.
    control->setProperty(kTabIndex, int(TabIndex));
    QWidget* container = control->parentWidget();
    if (!container)
        return;
    QList<QWidget*> ordered;
    // Only direct siblings that carry a TabIndex take part; all others keep their place in the
    // chain.
    for (QWidget* sibling : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling->property(kTabIndex).isValid())
            ordered.append(sibling);
    // The sort is stable, so equal TabIndex values keep the order findChildren lists them in. For
    // example, siblings A = 2, B = 0 and C = 1 chain as B, C, A.
    std::stable_sort(ordered.begin(), ordered.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(kTabIndex).toInt() < b->property(kTabIndex).toInt();
    });
    // Linking each adjacent pair in turn builds the whole run in sorted order.
    for (qsizetype i = 1; i < ordered.size(); ++i)
        tabAfter(ordered[i - 1], ordered[i]);
}

QString ControlRef::DataField() const {
    return stringProperty(live(), kDataField);
}

void ControlRef::setDataField(const QString& DataField) {
    live()->setProperty(kDataField, DataField);
}

QString ControlRef::DataSource() const {
    return stringProperty(live(), kDataSource);
}

void ControlRef::setDataSource(const QString& DataSource) {
    live()->setProperty(kDataSource, DataSource);
}

int32_t ControlRef::BackColor() const {
    const QWidget* control = live();
    const QVariant given = control->property(kBackColor);
    // A stored colour wins over the palette, so a value set here reads back unchanged.
    if (given.isValid())
        return given.toInt();
    const bool edit =
        dynamic_cast<const QLineEdit*>(control) || dynamic_cast<const MultiLineTextBox*>(control);
    return ToOleColor(control->palette().color(edit ? QPalette::Base : QPalette::Window));
}

void ControlRef::setBackColor(int32_t BackColor) {
    QWidget* control = live();
    control->setProperty(kBackColor, BackColor);
    vb::forms::SetBackColor(control, BackColor);
}

int32_t ControlRef::ForeColor() const {
    const QWidget* control = live();
    const QVariant given = control->property(kForeColor);
    if (given.isValid())
        return given.toInt();
    return ToOleColor(control->palette().color(QPalette::Text));
}

void ControlRef::setForeColor(int32_t ForeColor) {
    QWidget* control = live();
    control->setProperty(kForeColor, ForeColor);
    vb::forms::SetForeColor(control, ForeColor);
}

vb::StdFont ControlRef::Font() const {
    // A user control keeps its own StdFont, so its font is read from that rather than from its
    // QFont.
    if (auto* user = qobject_cast<const UserControl*>(live()))
        return user->Font();
    return ToStdFont(live()->font());
}

void ControlRef::setFont(const vb::StdFont& Font) {
    if (auto* user = qobject_cast<UserControl*>(live()))
        user->setFont(Font);
    else
        live()->setFont(ToQFont(Font));
}

QString ControlRef::Text() const {
    QWidget* control = live();
    // Any QLineEdit answers Text directly; every other widget goes through the text-box dispatch.
    if (auto* edit = dynamic_cast<QLineEdit*>(control))
        return edit->text();
    return onTextBox(control, "Text", [](auto& box) { return box.Text(); });
}

void ControlRef::setText(const QString& Text) {
    onTextBox(live(), "Text", [&Text](auto& box) { box.setText(Text); });
}

int32_t ControlRef::MaxLength() const {
    return onTextBox(live(), "MaxLength", [](auto& box) { return box.MaxLength(); });
}

void ControlRef::setMaxLength(int32_t MaxLength) {
    onTextBox(live(), "MaxLength", [MaxLength](auto& box) { box.setMaxLength(MaxLength); });
}

bool ControlRef::Locked() const {
    return onTextBox(live(), "Locked", [](auto& box) { return box.Locked(); });
}

void ControlRef::setLocked(bool Locked) {
    onTextBox(live(), "Locked", [Locked](auto& box) { box.setLocked(Locked); });
}

int32_t ControlRef::SelStart() const {
    return onTextBox(live(), "SelStart", [](auto& box) { return box.SelStart(); });
}

void ControlRef::setSelStart(int32_t SelStart) {
    onTextBox(live(), "SelStart", [SelStart](auto& box) { box.setSelStart(SelStart); });
}

int32_t ControlRef::SelLength() const {
    return onTextBox(live(), "SelLength", [](auto& box) { return box.SelLength(); });
}

void ControlRef::setSelLength(int32_t SelLength) {
    onTextBox(live(), "SelLength", [SelLength](auto& box) { box.setSelLength(SelLength); });
}

QString ControlRef::SelText() const {
    return onTextBox(live(), "SelText", [](auto& box) { return box.SelText(); });
}

void ControlRef::setSelText(const QString& SelText) {
    onTextBox(live(), "SelText", [&SelText](auto& box) { box.setSelText(SelText); });
}

bool ControlRef::DataChanged() const {
    return onTextBox(live(), "DataChanged", [](auto& box) { return box.DataChanged(); });
}

void ControlRef::setDataChanged(bool DataChanged) {
    onTextBox(live(), "DataChanged", [DataChanged](auto& box) { box.setDataChanged(DataChanged); });
}

bool ControlRef::MultiLine() const {
    QWidget* control = live();
    // Answered from the control's class alone; any other class is unsupported.
    if (dynamic_cast<MultiLineTextBox*>(control))
        return true;
    if (dynamic_cast<TextBox*>(control))
        return false;
    doesNotSupport(control, "MultiLine");
}

vb::Variant ControlRef::DefaultValue() const {
    QWidget* control = live();
    // Checked in this order and the first match wins. A text box's value is its Text.
    if (dynamic_cast<TextBox*>(control) || dynamic_cast<MultiLineTextBox*>(control))
        return vb::Variant(Text());
    if (auto* label = dynamic_cast<QLabel*>(control))
        return vb::Variant(label->text());
    if (auto* check = dynamic_cast<CheckBox*>(control))
        return vb::Variant(check->Value());
    if (auto* option = dynamic_cast<OptionButton*>(control))
        return vb::Variant(option->Value());
    if (auto* combo = dynamic_cast<ComboBox*>(control))
        return vb::Variant(combo->Text());
    doesNotSupport(control, "Value");
}

} // namespace vb::forms
