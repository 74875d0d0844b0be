#include "DEMOCODE/forms/frmDemo2.h"

#include "DEMOCODE/VXPropertyBag.h"
#include "DEMOCODE/forms/ShowModal.h"
#include "DEMOCODE/forms/modStartUp.h"

#include "platform/forms/CommonDialogs.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/OleColors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <limits>

using vb::forms::FormFont;
using vb::forms::Twips::FromPixelsX;
using vb::forms::Twips::FromPixelsY;
using vb::forms::Twips::ToPixelsX;
using vb::forms::Twips::ToPixelsY;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString Description() {
    return QStringLiteral(
               "Demonstrates use of Vexlane generated IVXPropertyBag Interface and VXPropertyBag Objects "
               "to Persist Data to a Disk.") +
           kCRLF + kCRLF +
           QStringLiteral("  VXPropertyBag can persist VBData Types, arrays, Specific Objects and Objects "
                          "supporting IVXPropertyBag Interface") +
           kCRLF + kCRLF +
           QStringLiteral(
               "  You may customize the Size, Position, Caption and Background Color of the form.") +
           QStringLiteral("  When you close the Form, the current settings will be automatically stored in a "
                          "VXPropertyBag Class Object.") +
           QStringLiteral(
               "  When the application ends, the data in the VXPropertyBag  Object will be persisted "
               "in a binary formatted file, and your settings will be re-instated in the next "
               "session for each Form .");
}

// A setting as a single-precision number; nothing when the key is missing or the value is no
// number a Single holds.
std::optional<float> SingleSetting(vxdemo::VXPropertyBag& bag, const QString& key) {
    const vb::Variant value = bag.ReadProperty(key);
    if (value.isEmpty())
        return std::nullopt;
    try {
        const double number = value.toDouble();
        if (std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max())
            return float(number);
    } catch (const vb::Error&) {
    }
    return std::nullopt;
}

// A setting as an OLE colour: a plain colour or a system colour the platform knows.
std::optional<int32_t> ColourSetting(vxdemo::VXPropertyBag& bag, const QString& key) {
    const vb::Variant value = bag.ReadProperty(key);
    if (value.isEmpty())
        return std::nullopt;
    try {
        const int32_t colour = value.toLong();
        if ((colour >= 0 && colour <= 0xFFFFFF) || vb::forms::SystemColorRole(colour))
            return colour;
    } catch (const vb::Error&) {
    }
    return std::nullopt;
}

// A setting as a caption: an empty one is none, as the caption box never gives one.
std::optional<QString> CaptionSetting(vxdemo::VXPropertyBag& bag, const QString& key) {
    try {
        QString caption = bag.ReadProperty(key).toString();
        if (!caption.isEmpty())
            return caption;
    } catch (const vb::Error&) {
    }
    return std::nullopt;
}

// Whether a window at that place shows on some screen, where the user can reach it.
bool OnAScreen(const QRect& window) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(window))
            return true;
    }
    return false;
}

// The largest window the screens show whole: all of them side by side, as the user can drag a
// window across them. A size beyond it is no size the user gave.
QSize ScreensExtent() {
    QRect all;
    for (const QScreen* screen : QGuiApplication::screens())
        all = all.united(screen->geometry());
    return all.size();
}

QString BagKey(int32_t number) {
    return QStringLiteral("DemoVXPropertyBag%1").arg(number);
}

// What a label of the form shows: text with its line breaks, transparent over the form.
QLabel* NewLabel(QWidget* parent, const QString& caption, double points) {
    auto* label = new QLabel(caption, parent);
    label->setFont(FormFont(QStringLiteral("MS Sans Serif"), points));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmDemo2::frmDemo2()
    : DemoForm(false, vxdemo::FixedDialogFlags() | Qt::WindowMinMaxButtonsHint), MenuBar(new QMenuBar(this)),
      Client(new QWidget(this)), Label1(NewLabel(Client, QStringLiteral("Form#"), 12)),
      Label2(NewLabel(Client, QString(), 9.75)),
      cmdShowNext(new QPushButton(QStringLiteral("Show &Next Form"), Client)),
      mBackColor(vb::forms::vbButtonFace), mForeColor(vb::forms::vbButtonText),
      mFont(std::make_shared<vb::StdFont>()) {
    setWindowTitle(QStringLiteral("Vexlane Demonstration of VXPropertyBag"));
    setSizeGripEnabled(true);
    MenuBar->setNativeMenuBar(false);
    // The form's font is its text's: a font chosen later leaves the menu and the button as they were
    // drawn, so the menu keeps its height and every title.
    MenuBar->setFont(vb::forms::ToQFont(vb::StdFont()));
    cmdShowNext->setFont(vb::forms::ToQFont(vb::StdFont()));
    QMenu* mnuFile = MenuBar->addMenu(QStringLiteral("&File"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("&Exit"));
    QMenu* mnuCustomize = MenuBar->addMenu(QStringLiteral("&Customize"));
    mnuCustomCaption = mnuCustomize->addAction(QStringLiteral("&Caption"));
    mnuCustomBackColor = mnuCustomize->addAction(QStringLiteral("&BackColor"));
    mnuCustomizeFont = mnuCustomize->addAction(QStringLiteral("&Font"));
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vb::forms::Twips::Move(Label1, 0, 0, 5295, 375);
    vb::forms::Twips::Move(Label2, 0, 480, 5175, 2295);
    vb::forms::Twips::Move(cmdShowNext, 1440, 2880, 2055, 495);
    SetSize(5415, 3510);
    ArrangeMenu();
    setBackColor(mBackColor);
    connect(cmdShowNext, &QPushButton::clicked, this, &frmDemo2::cmdShowNext_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmDemo2::mnuFileExit_Click);
    connect(mnuCustomCaption, &QAction::triggered, this, &frmDemo2::mnuCustomCaption_Click);
    connect(mnuCustomBackColor, &QAction::triggered, this, &frmDemo2::mnuCustomBackColor_Click);
    connect(mnuCustomizeFont, &QAction::triggered, this, &frmDemo2::mnuCustomizeFont_Click);
}

float frmDemo2::Left() const {
    return float(FromPixelsX(x()));
}
float frmDemo2::Top() const {
    return float(FromPixelsY(y()));
}
float frmDemo2::Width() const {
    return float(FromPixelsX(width()));
}
float frmDemo2::Height() const {
    return float(FromPixelsY(height()));
}

void frmDemo2::Move(float Left, float Top, float Width, float Height) {
    move(ToPixelsX(Left), ToPixelsY(Top));
    SetSize(Width, Height);
}

void frmDemo2::setBackColor(int32_t BackColor) {
    mBackColor = BackColor;
    vb::forms::SetBackColor(Client, BackColor);
}

void frmDemo2::setFont(std::shared_ptr<vb::StdFont> Font) {
    mFont = Font ? std::move(Font) : std::make_shared<vb::StdFont>();
    QWidget::setFont(vb::forms::ToQFont(*mFont));
}

vb::Variant frmDemo2::ParentObject() {
    std::shared_ptr<frmDemo2> self = weak_from_this().lock();
    if (!self)
        throw vb::ObjectError(28001, QStringLiteral("IVXPropertyBag_ParentObject"), QString());
    return vb::Variant(std::shared_ptr<vb::Object>(std::move(self)));
}

void frmDemo2::Form_Load() {
    mFormNumber = ++modStartUp::DemoFormCount;
    Label1->setText(QStringLiteral("Form No : %1").arg(mFormNumber));
    mDescription = Description();
    Label2->setText(mDescription);
    vb::forms::SetMousePointer(vb::forms::MousePointer::Default);
}

// The menu takes the top of the form; the form's inside lies below it.
void frmDemo2::ArrangeMenu() {
    const int menuHeight = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, width(), menuHeight);
    Client->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

// The platform raises Resize when a form first shows, whatever its size.
void frmDemo2::showEvent(QShowEvent* event) {
    DemoForm::showEvent(event);
    Form_Resize();
}

void frmDemo2::Form_Resize() {
    ArrangeMenu();
    const double SW = FromPixelsX(Client->width());
    const double SH = FromPixelsY(Client->height());
    const double label1Height = FromPixelsY(Label1->height());
    vb::forms::Twips::Move(Label1, 0, 0, SW, label1Height);
    const double buttonWidth = FromPixelsX(cmdShowNext->width());
    const double buttonHeight = FromPixelsY(cmdShowNext->height());
    // The text takes all the room between the number and the button, which would hide its last
    // lines: the stand-in fonts are wider, and the text needs every line of it at design size. A
    // minimised form has no room for it: the platform refuses the negative height and the label stays
    // where it was.
    const double textHeight = SH - label1Height - buttonHeight;
    if (textHeight >= 0)
        vb::forms::Twips::Move(Label2, 0, label1Height, SW, textHeight);
    vb::forms::Twips::Move(cmdShowNext, (SW - buttonWidth) / 2, SH - buttonHeight, buttonWidth, buttonHeight);
    ApplyFontToLabels();
}

void frmDemo2::ApplyFontToLabels() {
    for (QLabel* label : {Label1, Label2}) {
        label->setFont(vb::forms::ToQFont(*mFont));
        vb::forms::SetForeColor(label, mForeColor);
    }
}

// The bag keeps what the form writes here, so the entry is written at every unload.
void frmDemo2::Form_Unload(int16_t&) {
    --modStartUp::DemoFormCount;
    try {
        modStartUp::DemoPropertyBag().WriteProperty(BagKey(mFormNumber), ParentObject());
    } catch (const vb::Error& error) {
        vb::MsgBox(error.description(), vb::vbCritical);
    }
}

// A form is read right after it is made, so a setting it keeps is its design value: a setting that
// does not read back as usable (a missing key, a value that does not convert, a size below the
// smallest window or beyond the screens, a place off every screen) keeps it, and so is written back
// whole at the unload.
void frmDemo2::ReadProperties(vxdemo::VXPropertyBag& PropBag) {
    Load();
    const std::optional<float> left = SingleSetting(PropBag, QStringLiteral("Left"));
    const std::optional<float> top = SingleSetting(PropBag, QStringLiteral("Top"));
    const std::optional<float> width = SingleSetting(PropBag, QStringLiteral("Width"));
    const std::optional<float> height = SingleSetting(PropBag, QStringLiteral("Height"));
    Place(left, top, width, height);
    if (const auto back = ColourSetting(PropBag, QStringLiteral("BackColor")))
        setBackColor(*back);
    if (const auto fore = ColourSetting(PropBag, QStringLiteral("ForeColor")))
        setForeColor(*fore);
    if (const auto caption = CaptionSetting(PropBag, QStringLiteral("Caption")))
        setWindowTitle(*caption);
    try {
        const vb::Variant font =
            PropBag.ReadProperty(QStringLiteral("Font"), vb::Variant(std::shared_ptr<vb::Object>(mFont)));
        if (auto stored = std::dynamic_pointer_cast<vb::StdFont>(font.asObject()))
            setFont(stored);
    } catch (const vb::Error&) {
        // A font that does not convert leaves the design font.
    }
    ApplyFontToLabels();
}

void frmDemo2::Place(std::optional<float> left, std::optional<float> top, std::optional<float> width,
                     std::optional<float> height) {
    const QSize room = ScreensExtent();
    const float w = width && *width >= kSmallestWidth && ToPixelsX(*width) <= room.width() ? *width : Width();
    const float h =
        height && *height >= kSmallestHeight && ToPixelsY(*height) <= room.height() ? *height : Height();
    SetSize(w, h);
    if (!left && !top)
        return;
    const float x = left.value_or(Left());
    const float y = top.value_or(Top());
    if (OnAScreen(vb::forms::Twips::ToPixels(x, y, w, h)))
        move(ToPixelsX(x), ToPixelsY(y));
}

void frmDemo2::WriteProperties(vxdemo::VXPropertyBag& PropBag) {
    PropBag.WriteProperty(QStringLiteral("Left"), vb::Variant(Left()));
    PropBag.WriteProperty(QStringLiteral("Top"), vb::Variant(Top()));
    PropBag.WriteProperty(QStringLiteral("Width"), vb::Variant(Width()));
    PropBag.WriteProperty(QStringLiteral("Height"), vb::Variant(Height()));
    PropBag.WriteProperty(QStringLiteral("BackColor"), vb::Variant(mBackColor));
    PropBag.WriteProperty(QStringLiteral("ForeColor"), vb::Variant(mForeColor));
    PropBag.WriteProperty(QStringLiteral("Caption"), vb::Variant(windowTitle()));
    PropBag.WriteProperty(QStringLiteral("Font"), vb::Variant(std::shared_ptr<vb::Object>(mFont)));
}

// An entry the next form cannot take its settings from is shown; the form it loaded unloads again,
// writing what it has in place of that entry, so the count stays right.
void frmDemo2::cmdShowNext_Click() {
    auto G = std::make_shared<frmDemo2>();
    // A new window opens a step down and to the right of this one, as the platform cascades new
    // windows; a form the bag holds settings for goes where they say.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    G->move(pos() + QPoint(step, step));
    try {
        const vb::Variant read = modStartUp::DemoPropertyBag().ReadProperty(
            BagKey(mFormNumber + 1), vb::Variant(std::shared_ptr<vb::Object>(G)));
        if (auto returned = std::dynamic_pointer_cast<frmDemo2>(read.asObject()))
            G = returned;
    } catch (const vb::Error& error) {
        vb::MsgBox(error.description(), vb::vbCritical);
        G->Unload();
        return;
    }
    vxdemo::ShowModal(*G, nullptr);
}

void frmDemo2::mnuFileExit_Click() {
    Unload();
}

void frmDemo2::mnuCustomCaption_Click() {
    const QString answer = vb::InputBox(QStringLiteral("Insert a new caption"),
                                        QStringLiteral("Customize Caption"), windowTitle());
    if (!answer.isEmpty())
        setWindowTitle(answer);
}

void frmDemo2::mnuCustomBackColor_Click() {
    if (const std::optional<int32_t> colour = vb::forms::CommonDialogs().ShowColor(mBackColor))
        setBackColor(*colour);
}

void frmDemo2::mnuCustomizeFont_Click() {
    const std::optional<vb::forms::FontChoice> chosen =
        vb::forms::CommonDialogs().ShowFont(vb::forms::FontChoice{*mFont, mForeColor});
    if (!chosen)
        return;
    mFont->setName(chosen->Font.Name());
    mFont->setBold(chosen->Font.Bold());
    mFont->setItalic(chosen->Font.Italic());
    mFont->setSize(double(chosen->Font.Size().scaled) / 10000.0);
    mFont->setUnderline(chosen->Font.Underline());
    mFont->setStrikethrough(chosen->Font.Strikethrough());
    QWidget::setFont(vb::forms::ToQFont(*mFont));
    mForeColor = chosen->Color;
    ApplyFontToLabels();
}
