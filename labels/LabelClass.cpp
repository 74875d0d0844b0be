/*
 * Initializes, loads and saves the label engine's shared state, attaches or detaches the control
 * beside the caption, and validates on focus loss. InitProperties and ReadProperties hold freeze_
 * True while they set state. InitProperties clears it at the end, while ReadProperties leaves it
 * to the stored Freeze key. Each key is read or written under ResumeNext, so one failing key is
 * skipped without stopping the others. The defaults WriteProperties passes are the same values
 * ReadProperties falls back to, so every key round-trips.
 */
#include "labels/LabelClass.h"

#include "labels/EngineSupport.h"
#include "labels/LabelHost.h"
#include "labels/frmAbout.h"

#include <memory>
#include <optional>

using vb::ResumeNext;
using vb::Variant;
using vb::forms::FontFrom;
using vb::forms::FontValue;
using vb::forms::PropertyBag;

LabelClass::LabelClass(vb::forms::UserControl& host, LabelHost& events, QWidget* ctrl)
    : host_(host), events_(events), attached_(ctrl) {}

void LabelClass::notify(const QString& PropertyName) {
    host_.PropertyChanged(PropertyName);
}

void LabelClass::InitProperties() {
    freeze_ = true;
    txtAppearance_ = zelAppearance::zelFlat;
    txtVisible_ = true;
    // Four times FactorY plus the height of "X" in the host's current font, rounded half to even.
    // For example, with FactorY 15 and an "X" height of 195, this gives 60 + 195 = 255.
    txtHeight_ = engine::Round(4 * engine::FactorY() + host_.TextHeight(QStringLiteral("X")));
    // The same pattern horizontally over a fixed 3000. For example, FactorX 15 gives 60 + 3000 =
    // 3060.
    txtWidth_ = engine::Round(4 * engine::FactorX() + 3000);
    host_.setAutoRedraw(true);
    host_.setBackStyle(int16_t(zelBackStyleEnum::zelOpaque));
    host_.setFontTransparent(true);
    frmBottom_ = frmLeft_ = frmRight_ = 0;
    frmAppearance_ = zelAppearance::zelnone;
    frmTop_ = 0;
    lblAlignment_ = zelAlignEnum::zelleftcenter;
    host_.setBackColor(0xC0C0C0);
    colorDisabled_ = 0xE0E0E0;
    host_.setFont(host_.Ambient().Font);
    host_.setForeColor(0);
    lblHeight_ = 300;
    lblPosition_ = zelPosEnum::zelPosGeneral;
    // The caption lives in the host's Tag. LblCaption reads and writes Tag, and SetAccessKey takes
    // its key from it.
    host_.setTag(QStringLiteral("Label"));
    lblVisible_ = true;
    lblWidth_ = 1500;
    wordWrap_ = false;
    // Cleared only after every default is in place, so nothing is painted from half-initialized
    // state.
    freeze_ = false;
}

void LabelClass::ReadProperties(const PropertyBag& PropBag) {
    // Set first so that setters called while loading, such as setTxtHeight and setTxtWidth,
    // arrange without painting.
    freeze_ = true;
    // Reads the key with its fallback and hands the value to apply. Both steps run inside one
    // ResumeNext, so a key that fails to read or apply leaves that field as it was.
    auto read = [&PropBag](const char* name, const Variant& fallback, auto apply) {
        ResumeNext([&] { apply(PropBag.ReadProperty(QString::fromLatin1(name), fallback)); });
    };
    // The text box height is left out when it equals the height of "X" in the label font the control
    // had when it was saved; that font is taken first, so the height left out is measured in it and
    // not in the font the control starts with.
    read("LblFont", FontValue(host_.Ambient().Font),
         [this](const Variant& v) { host_.setFont(FontFrom(v)); });
    read("CtrlAppearance", Variant(int32_t(0)),
         [this](const Variant& v) { txtAppearance_ = zelAppearance(v.toLong()); });
    read("CtrlVisible", Variant(true), [this](const Variant& v) { txtVisible_ = v.toBool(); });
    read("CtrlHeight", Variant(float(4 * engine::FactorY() + host_.TextHeight(QStringLiteral("X")))),
         [this](const Variant& v) { setTxtHeight(v.toLong()); });
    read("CtrlWidth", Variant(int16_t(3000)), [this](const Variant& v) { setTxtWidth(v.toLong()); });
    read("AutoRedraw", Variant(true), [this](const Variant& v) { host_.setAutoRedraw(v.toBool()); });
    read("BackStyle", Variant(int32_t(1)), [this](const Variant& v) { host_.setBackStyle(v.toInteger()); });
    // The host's resulting Enabled state, not the raw stored value, is copied to the attached
    // control.
    read("Enabled", Variant(true), [this](const Variant& v) {
        host_.setEnabled(v.toBool());
        attached_.setEnabled(host_.Enabled());
    });
    read("FontTransparent", Variant(true),
         [this](const Variant& v) { host_.setFontTransparent(v.toBool()); });
    read("FrmBottom", Variant(int16_t(0)), [this](const Variant& v) { frmBottom_ = v.toLong(); });
    read("FrmLeft", Variant(int16_t(0)), [this](const Variant& v) { frmLeft_ = v.toLong(); });
    read("FrmRight", Variant(int16_t(0)), [this](const Variant& v) { frmRight_ = v.toLong(); });
    read("FrmAppearance", Variant(int32_t(2)),
         [this](const Variant& v) { frmAppearance_ = zelAppearance(v.toLong()); });
    read("FrmTop", Variant(int16_t(0)), [this](const Variant& v) { frmTop_ = v.toLong(); });
    // Read only to consume the key; the engine always reports version 100.
    read("Version", Variant(int16_t(100)), [](const Variant&) {});
    // Visibility is applied to the extender, not to the host itself.
    read("Visible", Variant(true), [this](const Variant& v) { host_.Extender().setVisible(v.toBool()); });
    read("LblAlignment", Variant(int32_t(1)),
         [this](const Variant& v) { lblAlignment_ = zelAlignEnum(v.toLong()); });
    read("LblBackColor", Variant(int32_t(0xC0C0C0)),
         [this](const Variant& v) { host_.setBackColor(v.toLong()); });
    read("LblForeColor", Variant(int16_t(0)), [this](const Variant& v) { host_.setForeColor(v.toLong()); });
    read("LblColorDisabled", Variant(int32_t(0xE0E0E0)),
         [this](const Variant& v) { colorDisabled_ = v.toLong(); });
    read("LblHeight", Variant(int16_t(300)), [this](const Variant& v) { lblHeight_ = v.toLong(); });
    read("LblPosition", Variant(int32_t(0)),
         [this](const Variant& v) { lblPosition_ = zelPosEnum(v.toLong()); });
    read("LblCaption", Variant(QStringLiteral("Label")), [this](const Variant& v) {
        host_.setTag(v.toString());
        SetAccessKey(host_.Tag());
    });
    read("LblVisible", Variant(true), [this](const Variant& v) { lblVisible_ = v.toBool(); });
    read("LblWidth", Variant(int16_t(1500)), [this](const Variant& v) { lblWidth_ = v.toLong(); });
    read("LblWordWrap", Variant(false), [this](const Variant& v) { wordWrap_ = v.toBool(); });
    // Read last so that the stored value decides the final Freeze. If this key fails, freeze_
    // stays True from the start of the routine.
    read("Freeze", Variant(false), [this](const Variant& v) { freeze_ = v.toBool(); });
}

void LabelClass::WriteProperties(PropertyBag& PropBag) {
    // The value arrives as a lambda so that it is evaluated inside ResumeNext. An error reading
    // it, such as from a missing attached control, skips only that key.
    auto write = [&PropBag](const char* name, auto value, const Variant& fallback) {
        ResumeNext([&] { PropBag.WriteProperty(QString::fromLatin1(name), Variant(value()), fallback); });
    };
    write(
        "CtrlAppearance", [this] { return int32_t(txtAppearance_); }, Variant(int32_t(0)));
    write(
        "CtrlVisible", [this] { return txtVisible_; }, Variant(true));
    // Passing 1 makes txtHeightEX return the stored height rather than the attached control's own
    // size.
    write(
        "CtrlHeight", [this] { return txtHeightEX(1); },
        Variant(float(4 * engine::FactorY() + host_.TextHeight(QStringLiteral("X")))));
    write(
        "CtrlWidth", [this] { return txtWidthEx(1); }, Variant(int16_t(3000)));
    write(
        "AutoRedraw", [this] { return host_.AutoRedraw(); }, Variant(true));
    write(
        "BackStyle", [this] { return host_.BackStyle(); }, Variant(int32_t(1)));
    write(
        "Enabled", [this] { return host_.Enabled(); }, Variant(true));
    write(
        "FontTransparent", [this] { return host_.FontTransparent(); }, Variant(true));
    write(
        "Freeze", [this] { return freeze_; }, Variant(false));
    write(
        "FrmBottom", [this] { return frmBottom_; }, Variant(int16_t(0)));
    write(
        "FrmLeft", [this] { return frmLeft_; }, Variant(int16_t(0)));
    write(
        "FrmRight", [this] { return frmRight_; }, Variant(int16_t(0)));
    write(
        "FrmAppearance", [this] { return int32_t(frmAppearance_); }, Variant(int32_t(2)));
    write(
        "FrmTop", [this] { return frmTop_; }, Variant(int16_t(0)));
    write(
        "Version", [] { return int16_t(100); }, Variant(int16_t(100)));
    write(
        "Visible", [this] { return host_.Extender().Visible(); }, Variant(true));
    write(
        "LblAlignment", [this] { return int32_t(lblAlignment_); }, Variant(int32_t(1)));
    write(
        "LblBackColor", [this] { return host_.BackColor(); }, Variant(int32_t(0xC0C0C0)));
    write(
        "LblColorDisabled", [this] { return colorDisabled_; }, Variant(int32_t(0xE0E0E0)));
    // Written directly with the ambient font as the default, matching the fallback used when the
    // font is read.
    ResumeNext([&] {
        PropBag.WriteProperty(QStringLiteral("LblFont"), FontValue(host_.Font()),
                              FontValue(host_.Ambient().Font));
    });
    write(
        "LblForeColor", [this] { return host_.ForeColor(); }, Variant(int16_t(0)));
    write(
        "LblHeight", [this] { return lblHeight_; }, Variant(int16_t(300)));
    write(
        "LblPosition", [this] { return int32_t(lblPosition_); }, Variant(int32_t(0)));
    write(
        "LblCaption", [this] { return host_.Tag(); }, Variant(QStringLiteral("Label")));
    write(
        "LblVisible", [this] { return lblVisible_; }, Variant(true));
    write(
        "LblWidth", [this] { return lblWidth_; }, Variant(int16_t(1500)));
    write(
        "LblWordWrap", [this] { return wordWrap_; }, Variant(false));
}

// Only the engine's own text box is validated. For an external control Cancel stays 0, so BadData
// becomes False. The handler may set the second argument; a nonzero value means the data is bad.
void LabelClass::LostFocus() {
    int16_t Cancel = 0;
    if (!external_) {
        ResumeNext([&] {
            std::vector<Variant> args{Variant(attached_.Text()), Variant(Cancel)};
            events_.DoRaiseEvent(QStringLiteral("Validate"), args);
            Cancel = args[1].toInteger();
        });
    }
    // Each focus loss overwrites BadData. If raising the event fails, the Cancel value from before
    // the failure is kept.
    badData_ = Cancel != 0;
}

// Only the first "&" counts. For example, "&Name" gives the key "N", and "a&&b" gives "&". A
// trailing "&" has no character after it, so no key is set.
QString LabelClass::SetAccessKey(const QString& sCaption) {
    const qsizetype p = sCaption.indexOf(QLatin1Char('&'));
    if (p >= 0) {
        const QString c = sCaption.mid(p + 1, 1);
        if (!c.isEmpty())
            host_.setAccessKeys(c);
    }
    return sCaption;
}

int32_t LabelClass::FontHeightOf(QWidget* hWnd) {
    return vb::forms::GetTextMetrics(hWnd).tmHeight;
}

void LabelClass::SetControl(QWidget* ctrl) {
    // Clears the old attachment before either branch, so a failure below leaves nothing attached
    // rather than the previous control.
    attached_ = vb::forms::ControlRef();
    if (!ctrl) {
        external_ = false;
        // Detaching zeroes both sizes; each setter runs under its own ResumeNext, so one failing
        // does not skip the other.
        ResumeNext([this] { setTxtWidth(0); });
        ResumeNext([this] { setTxtHeight(0); });
    } else {
        attached_ = vb::forms::ControlRef(ctrl);
        external_ = true;
        // Both sizes are read first: the width's redraw moves the control to the height stored so far.
        std::optional<int32_t> width;
        std::optional<int32_t> height;
        ResumeNext([&] { width = vb::CLng(attached_.Width()); });
        ResumeNext([&] { height = vb::CLng(attached_.Height()); });
        // A size is applied only if it was read successfully; a dimension that failed to read
        // keeps its stored value.
        if (width)
            ResumeNext([&] { setTxtWidth(*width); });
        if (height)
            ResumeNext([&] { setTxtHeight(*height); });
    }
    // Arranges again in both cases, so the layout reflects the new attachment or its absence.
    Draw(true);
}

void LabelClass::ShowAboutBox() {
    // The box is a local owned by the host and is shown modally, so it is destroyed when exec
    // returns.
    frmAbout box(&host_);
    box.exec();
}
