/*
 * Builds the edit-label controls around a text box of their own. The constructor creates the box
 * and hands it to LabelControl, then takes it back from the engine as Ctrl, reparents it and
 * forwards its key, change and mouse events as the control's own. Most txt properties pass
 * straight to the engine, while txtLocked and DataChanged reach the box through ControlRef.
 * InitOwnProperties, ReadOwnProperties and WriteOwnProperties keep the box's saved properties
 * under "Ctrl" names, and all three must agree on names and defaults so that reading back what was
 * written gives the same values.
 */
#include "labels/EditLabel.h"

#include "labels/EngineSupport.h"
#include "labels/LabelClass.h"
#include "platform/forms/ControlRef.h"
#include "platform/forms/MultiLineTextBox.h"
#include "platform/forms/TextBox.h"

#include <memory>

using vb::ResumeNext;
using vb::Variant;
using vb::forms::ControlRef;
using vb::forms::FontFrom;
using vb::forms::FontValue;
using vb::forms::PropertyBag;

namespace {

// The text box as designed; the engine places and sizes it at every arrangement, and draws its border.
QWidget* newTextBox(bool MultiLine) {
    // The type chosen here decides the rest: the constructor finds it again with dynamic_cast, and
    // MultiLine() on it sets defaultMaxLength.
    QWidget* box;
    if (MultiLine) {
        auto* multi = new vb::forms::MultiLineTextBox;
        multi->setFrameShape(QFrame::NoFrame);
        multi->setText(QStringLiteral("Text1"));
        box = multi;
    } else {
        auto* single = new vb::forms::TextBox;
        single->setFrame(false);
        single->setText(QStringLiteral("Text1"));
        box = single;
    }
    box->setGeometry(vb::forms::Twips::ToPixels(720, 240, 3315, 615));
    return box;
}

} // namespace

// Delegates with MultiLine false, so a plain EditLabel always gets a single-line box; only
// EditLabelM passes true.
EditLabel::EditLabel(QWidget* parent) : EditLabel(false, parent) {}

EditLabel::EditLabel(bool MultiLine, QWidget* parent)
    : LabelControl(newTextBox(MultiLine), parent), Ctrl(Engine().Control()) {
    // As a child widget of this control, the box is deleted by Qt with the control and drawn
    // inside it.
    Ctrl->setParent(this);
    // With the box as focus proxy, giving the control focus puts the caret in the box.
    setFocusProxy(Ctrl);
    // This cast picks which instantiation of wire runs; any box that is not a MultiLineTextBox is
    // taken as the TextBox newTextBox makes.
    if (auto* multi = dynamic_cast<vb::forms::MultiLineTextBox*>(Ctrl))
        wire(multi);
    else
        wire(static_cast<vb::forms::TextBox*>(Ctrl));
}

template <class Box> void EditLabel::wire(Box* box) {
    // After Change is re-emitted, "CtrlText" is marked changed so the container learns that the
    // saved text differs.
    connect(box, &Box::Change, this, [this] {
        emit Change();
        PropertyChanged(QStringLiteral("CtrlText"));
    });
    // The key arguments are passed on by reference, not copied, so a handler that changes KeyCode
    // or KeyAscii changes the variable the text box emitted.
    connect(box, &Box::KeyDown, this,
            [this](int16_t& KeyCode, int16_t Shift) { emit KeyDown(KeyCode, Shift); });
    connect(box, &Box::KeyPress, this, [this](int16_t& KeyAscii) { emit KeyPress(KeyAscii); });
    connect(box, &Box::KeyUp, this, [this](int16_t& KeyCode, int16_t Shift) { emit KeyUp(KeyCode, Shift); });
    // A multi-line box takes its mouse input on its viewport child, as Qt scroll areas do. The
    // filter therefore goes there, which is why eventFilter also accepts an object whose parent is
    // Ctrl.
    if constexpr (std::is_same_v<Box, vb::forms::MultiLineTextBox>)
        box->viewport()->installEventFilter(this);
    else
        box->installEventFilter(this);
}

bool EditLabel::eventFilter(QObject* watched, QEvent* event) {
    // Translate may yield no mouse event, one or several, with positions scaled by the control's
    // units per pixel.
    if (watched == Ctrl || watched->parent() == Ctrl) {
        for (auto& raised : boxMouse_.Translate(*event, unitsPerPixelX(), unitsPerPixelY()))
            RaiseMouse(raised.Event, raised.Args);
    }
    // This filter only raises mouse events; whether the event goes on is left to LabelControl's
    // filter.
    return LabelControl::eventFilter(watched, event);
}

int32_t EditLabel::defaultMaxLength() const {
    // Init, Read and Write all take their MaxLength default from here: 16384 characters for a
    // multi-line box and 64 for a single-line one.
    return ControlRef(Ctrl).MultiLine() ? 16384 : 64;
}

void EditLabel::InitOwnProperties() {
    ControlRef box(Ctrl);
    // Each step runs under ResumeNext, so a property the box rejects is skipped and the later ones
    // are still set.
    ResumeNext([&] { box.setBackColor(0xFFFFFF); });
    ResumeNext([&] { box.setEnabled(true); });
    ResumeNext([&] { box.setForeColor(0); });
    ResumeNext([&] { box.setFont(Ambient().Font); });
    ResumeNext([&] { box.setLocked(false); });
    ResumeNext([&] { box.setMaxLength(defaultMaxLength()); });
    ResumeNext([&] { box.setText(QStringLiteral("Text")); });
    ResumeNext([&] { box.setHeight(TextHeight(QStringLiteral("X"))); });
    ResumeNext([&] { box.setWidth(3000); });
    // DataField and DataSource live on the Extender, not on the box, and start empty.
    ResumeNext([this] { Extender().setDataField(QString()); });
    ResumeNext([this] { Extender().setDataSource(QString()); });
}

void EditLabel::ReadOwnProperties(const PropertyBag& PropBag) {
    ControlRef box(Ctrl);
    // Each default equals the value Init gives, so a form saved without a property loads the Init
    // value. A failed read or apply skips only that property.
    auto read = [&PropBag](const char* name, const Variant& fallback, auto apply) {
        ResumeNext([&] { apply(PropBag.ReadProperty(QString::fromLatin1(name), fallback)); });
    };
    read("CtrlBackColor", Variant(int32_t(0xFFFFFF)),
         [&](const Variant& v) { box.setBackColor(v.toLong()); });
    read("CtrlForeColor", Variant(int32_t(0)), [&](const Variant& v) { box.setForeColor(v.toLong()); });
    read("CtrlFont", FontValue(Ambient().Font), [&](const Variant& v) { box.setFont(FontFrom(v)); });
    read("CtrlLocked", Variant(false), [&](const Variant& v) { box.setLocked(v.toBool()); });
    read("CtrlMaxLength", Variant(defaultMaxLength()),
         [&](const Variant& v) { box.setMaxLength(v.toLong()); });
    read("CtrlText", Variant(QStringLiteral("Text")), [&](const Variant& v) { box.setText(v.toString()); });
    read("DataField", Variant(QString()),
         [this](const Variant& v) { Extender().setDataField(v.toString()); });
    read("DataSource", Variant(QString()),
         [this](const Variant& v) { Extender().setDataSource(v.toString()); });
}

void EditLabel::WriteOwnProperties(PropertyBag& PropBag) {
    ControlRef box(Ctrl);
    // The value lambda runs inside ResumeNext, so a failing getter, like a failing write, drops
    // just that property; the fallbacks mirror ReadOwnProperties.
    auto write = [&PropBag](const char* name, auto value, const Variant& fallback) {
        ResumeNext([&] { PropBag.WriteProperty(QString::fromLatin1(name), value(), fallback); });
    };
    write(
        "CtrlBackColor", [&] { return Variant(box.BackColor()); }, Variant(int32_t(0xFFFFFF)));
    write(
        "CtrlForeColor", [&] { return Variant(box.ForeColor()); }, Variant(int32_t(0)));
    write(
        "CtrlFont", [&] { return FontValue(box.Font()); }, FontValue(Ambient().Font));
    write(
        "CtrlLocked", [&] { return Variant(box.Locked()); }, Variant(false));
    write(
        "CtrlMaxLength", [&] { return Variant(box.MaxLength()); }, Variant(defaultMaxLength()));
    write(
        "CtrlText", [&] { return Variant(box.Text()); }, Variant(QStringLiteral("Text")));
    write(
        "DataField", [this] { return Variant(Extender().DataField()); }, Variant(QString()));
    write(
        "DataSource", [this] { return Variant(Extender().DataSource()); }, Variant(QString()));
}

void EditLabel::RaiseValidate(std::vector<Variant>& Args) {
    QString sText = ControlRef(Ctrl).Text();
    // Args[1] carries Cancel; when it is missing, Cancel starts at 0.
    int16_t Cancel = Args.size() > 1 ? Args[1].toInteger() : int16_t(0);
    emit Validate(sText, Cancel);
    // Args is grown to at least two so the handler's Cancel can be written back. With one argument
    // in, it leaves with Args[1] holding Cancel, and Args[0] is untouched.
    Args.resize(std::max<size_t>(Args.size(), 2));
    Args[1] = Variant(Cancel);
}

void EditLabel::requireRunTime() const {
    if (!Ambient().UserMode)
        throw vb::Error(31013, TypeName(), QStringLiteral("Property Not available at design time"));
}

// From here on most properties only forward to the engine; the header notes the ranges and errors
// they keep.
zelAppearance EditLabel::txtAppearance() const {
    return Engine().txtAppearance();
}
void EditLabel::setTxtAppearance(zelAppearance txtAppearance) {
    Engine().setTxtAppearance(txtAppearance);
}
QString EditLabel::Text() const {
    return Engine().Text();
}
void EditLabel::setText(const QString& Text) {
    Engine().setText(Text);
}
QString EditLabel::txtText() const {
    return Engine().txtText();
}
void EditLabel::setTxtText(const QString& txtText) {
    Engine().setTxtText(txtText);
}
int32_t EditLabel::txtBackColor() const {
    return Engine().txtBackColor();
}
void EditLabel::setTxtBackColor(int32_t txtBackColor) {
    Engine().setTxtBackColor(txtBackColor);
}
vb::StdFont EditLabel::txtFont() const {
    return Engine().txtFont();
}
void EditLabel::setTxtFont(const vb::StdFont& txtFont) {
    Engine().setTxtFont(txtFont);
}
QString EditLabel::txtFontName() const {
    return Engine().txtFontName();
}
void EditLabel::setTxtFontName(const QString& txtFontName) {
    Engine().setTxtFontName(txtFontName);
}
float EditLabel::txtFontSize() const {
    return Engine().txtFontSize();
}
void EditLabel::setTxtFontSize(float txtFontSize) {
    Engine().setTxtFontSize(txtFontSize);
}
bool EditLabel::txtFontBold() const {
    return Engine().txtFontBold();
}
void EditLabel::setTxtFontBold(bool txtFontBold) {
    Engine().setTxtFontBold(txtFontBold);
}
bool EditLabel::txtFontItalic() const {
    return Engine().txtFontItalic();
}
void EditLabel::setTxtFontItalic(bool txtFontItalic) {
    Engine().setTxtFontItalic(txtFontItalic);
}
bool EditLabel::txtFontStrikethru() const {
    return Engine().txtFontStrikethru();
}
void EditLabel::setTxtFontStrikethru(bool txtFontStrikethru) {
    Engine().setTxtFontStrikethru(txtFontStrikethru);
}
bool EditLabel::txtFontUnderline() const {
    return Engine().txtFontUnderline();
}
void EditLabel::setTxtFontUnderline(bool txtFontUnderline) {
    Engine().setTxtFontUnderline(txtFontUnderline);
}
int32_t EditLabel::txtForeColor() const {
    return Engine().txtForeColor();
}
void EditLabel::setTxtForeColor(int32_t txtForeColor) {
    Engine().setTxtForeColor(txtForeColor);
}
int32_t EditLabel::txtHeightEX(int32_t nTrueHeight) const {
    return Engine().txtHeightEX(nTrueHeight);
}
int32_t EditLabel::txtHeight() const {
    return Engine().txtHeight();
}
void EditLabel::setTxtHeight(int32_t txtHeight) {
    Engine().setTxtHeight(txtHeight);
}
bool EditLabel::txtLocked() const {
    return ControlRef(Ctrl).Locked();
}
void EditLabel::setTxtLocked(bool txtLocked) {
    // Locked goes to the box directly, so "CtrlLocked", the name it is saved under, must be marked
    // changed here.
    ControlRef(Ctrl).setLocked(txtLocked);
    PropertyChanged(QStringLiteral("CtrlLocked"));
}
int32_t EditLabel::txtMaxLength() const {
    return Engine().txtMaxLength();
}
void EditLabel::setTxtMaxLength(int32_t txtMaxLength) {
    Engine().setTxtMaxLength(txtMaxLength);
}
int32_t EditLabel::txtSelStart() const {
    return Engine().txtSelStart();
}
void EditLabel::setTxtSelStart(int32_t txtSelStart) {
    Engine().setTxtSelStart(txtSelStart);
}
int32_t EditLabel::txtSelLength() const {
    return Engine().txtSelLength();
}
void EditLabel::setTxtSelLength(int32_t txtSelLength) {
    Engine().setTxtSelLength(txtSelLength);
}
QString EditLabel::txtSelText() const {
    return Engine().txtSelText();
}
void EditLabel::setTxtSelText(const QString& txtSelText) {
    Engine().setTxtSelText(txtSelText);
}
bool EditLabel::txtVisible() const {
    return Engine().txtVisible();
}
void EditLabel::setTxtVisible(bool txtVisible) {
    Engine().setTxtVisible(txtVisible);
}
int32_t EditLabel::txtWidthEx(int32_t nTrueWidth) const {
    return Engine().txtWidthEx(nTrueWidth);
}
int32_t EditLabel::txtWidth() const {
    return Engine().txtWidth();
}
void EditLabel::setTxtWidth(int32_t txtWidth) {
    Engine().setTxtWidth(txtWidth);
}

bool EditLabel::DataChanged() const {
    // The check comes before the box is touched, so at design time neither reading nor setting
    // reaches it.
    requireRunTime();
    return ControlRef(Ctrl).DataChanged();
}

void EditLabel::setDataChanged(bool DataChanged) {
    requireRunTime();
    ControlRef(Ctrl).setDataChanged(DataChanged);
}

// Differs from EditLabel only by the true it passes, which gives a multi-line box.
EditLabelM::EditLabelM(QWidget* parent) : EditLabel(true, parent) {}

bool EditLabelM::txtMultiLine() const {
    // Read from the box each time, so it is true for every EditLabelM.
    return ControlRef(Ctrl).MultiLine();
}
