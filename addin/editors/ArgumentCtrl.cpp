/*
 * An editor for one argument of a member's declaration: a name box, a default box, a type list,
 * four "Declare as" boxes and OK and Cancel. InitData fills it from an ArgumentInit and the type
 * lists; a click on a box goes through ApplyDeclareOption, which keeps the boxes' combination
 * valid, updates the default box, and refills the type list with the chosen type kept. busy_ is
 * set while the control changes boxes or the list itself, so clicks arising from those changes are
 * dropped. OK asks ValidationRefusal, which checks the name against the member, the other
 * arguments and the model; Click is emitted, with cancel_ telling the owner whether the result
 * stands. Argument then composes the declaration.
 */
#include "addin/editors/ArgumentCtrl.h"

#include "addin/codetext/modVexlaneMainTypes.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/MsgBox.h"

#include <QFontMetrics>
#include <QKeyEvent>

namespace {

using vb::forms::Twips::Move;

const QString kCrLf = QStringLiteral("\r\n");

QString Quoted(const QString& sText) {
    return u'"' + sText + u'"';
}

bool IsLiteral(const QString& sText, QChar cSign) {
    // At least two characters are needed, so a lone quote or "#" is not taken for a literal.
    return sText.size() >= 2 && sText.startsWith(cSign) && sText.endsWith(cSign);
}

// The default as VB reads it in a declaration. A String becomes a literal with its quotes doubled; a
// Date goes between "#" signs with its numbers in the order they were typed, which VB reads month,
// day, year (the box takes "." for the "/" it refuses). A literal already is left as it stands.
QString DefaultLiteral(const QString& sText, const QString& sType) {
    if (sType.compare(QStringLiteral("String"), Qt::CaseInsensitive) == 0 && !IsLiteral(sText, u'"'))
        return Quoted(QString(sText).replace(QStringLiteral("\""), QStringLiteral("\"\"")));
    if (sType.compare(QStringLiteral("Date"), Qt::CaseInsensitive) == 0 && !IsLiteral(sText, u'#'))
        return u'#' + QString(sText).replace(u'.', u'/') + u'#';
    return sText;
}

QLabel* MakeLabel(QWidget* parent, const QString& sCaption, double left, double top, double width,
                  double height) {
    auto* label = new QLabel(sCaption, parent);
    Move(label, left, top, width, height);
    return label;
}

} // namespace

ArgumentCtrl::ArgumentCtrl(QWidget* parent)
    : QWidget(parent), returnTypes_(std::make_shared<VXKeyListGeneral>()) {
    setProperty("Tag", QStringLiteral("Argument Control"));
    // The Label1 indices follow the fields, not screen order: 0 for the name, 2 for the default, 1
    // for the type.
    Label1[0] = MakeLabel(this, QStringLiteral("&Name:"), 360, 120, 855, 285);
    TxtName = new TextBoxHookCtrl(this);
    TxtName->setToolTip(QStringLiteral("Name of Argument"));
    Move(TxtName, 360, 360, 1575, 300);
    Label1[2] = MakeLabel(this, QStringLiteral("Default &Value:"), 2280, 120, 1455, 285);
    TxtDefault = new TextBoxHookCtrl(this);
    TxtDefault->setToolTip(QStringLiteral("Default Value for Argument"));
    Move(TxtDefault, 2280, 360, 1215, 300);
    Label1[1] = MakeLabel(this, QStringLiteral("&Data Type:"), 360, 840, 1335, 285);
    lstType = new vb::forms::ListBox(this);
    lstType->setToolTip(QStringLiteral("Argument Data Types"));
    Move(lstType, 360, 1200, 3135, 2595);
    Label2 = MakeLabel(this, QStringLiteral("D&eclare as:"), 360, 4080, 1095, 255);
    const struct {
        const char* caption;
        const char* tip;
        double left;
        double top;
    } boxes[] = {
        {"&ByVal", "ByVal Argument", 360, 4440},
        {"&Optional", "Optional Argument", 360, 4920},
        {"&Return as Array", "Return As Array Argument", 2040, 4440},
        {"&ParamArray", "ParamArray Argument", 2040, 4920},
    };
    for (int32_t i = 0; i < 4; ++i) {
        Check1[i] = new vb::forms::CheckBox(QString::fromLatin1(boxes[i].caption), this);
        Check1[i]->setToolTip(QString::fromLatin1(boxes[i].tip));
        Move(Check1[i], boxes[i].left, boxes[i].top, 1455, 255);
        // Each box reports its own index, which Check1_Click passes on to the declare rules.
        connect(Check1[i], &vb::forms::CheckBox::Click, this, [this, i] { Check1_Click(i); });
    }
    cmdAction[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdAction[0]->setToolTip(QStringLiteral("OK Buttton"));
    Move(cmdAction[0], 720, 5400, 855, 375);
    cmdAction[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdAction[1]->setToolTip(QStringLiteral("Cancel Button"));
    Move(cmdAction[1], 2003, 5400, 855, 375);
    for (int32_t i = 0; i < 2; ++i) {
        // Enter in a box presses no button, for the dialog has no default button; the button the
        // focus is on answers Enter itself (see eventFilter).
        cmdAction[i]->setAutoDefault(false);
        cmdAction[i]->installEventFilter(this);
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    Label1[0]->setBuddy(TxtName);
    Label1[2]->setBuddy(TxtDefault);
    Label1[1]->setBuddy(lstType);
    // "D&eclare as:" takes the focus to the check box after it. Qt clicks a button that is a label's
    // buddy, where the platform only moves the focus, so the buddy is a hidden stand-in that hands
    // the focus on; with a buddy the "&" shows as the access key, not as itself.
    auto* declareTarget = new QWidget(this);
    declareTarget->setFocusPolicy(Qt::ClickFocus);
    declareTarget->setFocusProxy(Check1[ByVal]);
    declareTarget->hide();
    Label2->setBuddy(declareTarget);
    TxtName->setTypeOfText(-1);
    TxtDefault->setTypeOfText(8);
    // The default box starts disabled, as no box is checked yet.
    EnableDefault();
    connect(lstType, &vb::forms::ListBox::Click, this, [this] { lstType_Click(); });
    Move(this, 0, 0, 3915, 6075);
    setFocusProxy(TxtName);
}

ArgumentCtrl::~ArgumentCtrl() = default;

void ArgumentCtrl::InitData(const ArgumentInit& data) {
    // Without type lists nothing is loaded and the control keeps its present state.
    if (!data.oReturnTypes)
        return;
    setAsArray(data.nAsArray);
    // An event argument can be neither Optional nor a ParamArray: both start unchecked and their
    // boxes are disabled.
    setAsParamArray(data.bEventArgument ? 0 : data.nAsParamArray);
    setAsByVal(data.nAsByVal);
    setAsOptional(data.bEventArgument ? 0 : data.nOptional);
    Check1[Optional]->setEnabled(!data.bEventArgument);
    Check1[ParamArray]->setEnabled(!data.bEventArgument);
    setArgName(data.sArgName);
    setDefault(data.sDefault);
    // Runs after the default is set, so a default given to an argument that may not have one is
    // cleared again.
    EnableDefault();
    parentName_ = data.sParentName.trimmed();
    existing_ = data.oExistingArguments;
    returnTypes_ = data.oReturnTypes;
    // The type list is filled last, from the lists just stored.
    SetReturnTypes();
}

void ArgumentCtrl::SetOption(Option nOption, int32_t nValue) {
    // Any nonzero value checks the box.
    Check1[nOption]->setValue(nValue != 0 ? 1 : 0);
}

void ArgumentCtrl::Check1_Click(int32_t Index) {
    // Clicks arriving while busy_ is set come from this control's own changes to the boxes and are
    // dropped.
    if (busy_)
        return;
    ApplyDeclareOption(Index);
}

// The rule follows the box that was clicked, whatever its new state.
void ArgumentCtrl::ApplyDeclareOption(int32_t Index) {
    busy_ = true;
    switch (Index) {
    case ByVal:
        // ByVal rules out ParamArray and an array.
        Check1[ParamArray]->setValue(0);
        Check1[ReturnArray]->setValue(0);
        break;
    case Optional:
        Check1[ParamArray]->setValue(0);
        break;
    case ReturnArray:
        // Return as Array cannot be cleared while ParamArray is checked: a click on it then puts
        // it back to checked.
        if (Check1[ParamArray]->Value() == 1)
            Check1[ReturnArray]->setValue(1);
        Check1[ByVal]->setValue(0);
        break;
    case ParamArray:
        // Clicking ParamArray applies these whether it was checked or cleared, so clearing it
        // leaves Return as Array checked.
        Check1[ReturnArray]->setValue(1);
        Check1[ByVal]->setValue(0);
        Check1[Optional]->setValue(0);
        break;
    default:
        break;
    }
    // busy_ is cleared before SetReturnTypes, which sets and clears it itself.
    EnableDefault();
    busy_ = false;
    SetReturnTypes();
}

// VB takes a default only on an Optional argument that is neither an array nor a ParamArray.
bool ArgumentCtrl::DefaultAllowed() const {
    return Check1[Optional]->Value() == 1 && Check1[ReturnArray]->Value() == 0 &&
           Check1[ParamArray]->Value() == 0;
}

bool ArgumentCtrl::PlaceholderChosen() const {
    // A type containing "?" is a placeholder; with nothing selected, no placeholder is chosen.
    return lstType->ListIndex() >= 0 && lstType->List(lstType->ListIndex()).contains(u'?');
}

void ArgumentCtrl::EnableDefault() {
    const bool allowed = DefaultAllowed();
    // A placeholder type disables the default box without clearing it; only a declaration that
    // allows no default empties it.
    Label1[2]->setEnabled(allowed && !PlaceholderChosen());
    TxtDefault->setEnabled(allowed && !PlaceholderChosen());
    if (!allowed)
        TxtDefault->setText(QString());
}

void ArgumentCtrl::SetReturnTypes() {
    busy_ = true;
    // Read before the list is refilled, then selected again by FindListString; while the name
    // holds a placeholder this is empty.
    const QString remembered = DataType();
    // A ParamArray is always an array of Variant, though its Return as Array box is checked too.
    if (Check1[ParamArray]->Value() == 1) {
        // The list holds only Variant for a ParamArray.
        lstType->Clear();
        lstType->AddItem(QStringLiteral("Variant"));
    } else if (Check1[ReturnArray]->Value() == 1 && modVexlaneMain::StdTypes) {
        // An array takes the standard types when they are loaded; otherwise the argument's own
        // type list is used.
        modVexlaneUtility::FillListFromKeyList(lstType, *modVexlaneMain::StdTypes, true, QString());
    } else {
        modVexlaneUtility::FillListFromKeyList(lstType, *returnTypes_, true, QStringLiteral("None"));
    }
    modVexlaneUtility::FindListString(lstType, remembered, true, true);
    modVexlaneUtility::SetListHorizontalExtent(QFontMetrics(lstType->font()).horizontalAdvance(u'X'),
                                               lstType);
    busy_ = false;
}

void ArgumentCtrl::lstType_Click() {
    // With an empty list or nothing selected the click changes nothing.
    if (lstType->ListCount() == 0 || lstType->ListIndex() < 0)
        return;
    const QString type = lstType->List(lstType->ListIndex());
    const bool placeholder = type.contains(u'?');
    Label1[0]->setEnabled(!placeholder);
    TxtName->setEnabled(!placeholder);
    EnableDefault();
    TxtName->setTypeOfText(-2);
    // Choosing a placeholder disables the name box and shows the placeholder in it; leaving one
    // empties a placeholder name.
    if (placeholder)
        // The name box would empty a placeholder checked as typed text; the owner's own text stays.
        TxtName->SetTextUnchecked(type);
    else if (TxtName->Text().contains(u'?'))
        TxtName->setText(QString());
    // The default box's input rule follows the chosen type, and any default typed for the old type
    // is cleared.
    TxtDefault->setTypeOfText(static_cast<int32_t>(modVexlaneMain::modVarType(type)));
    TxtDefault->setText(QString());
}

QString ArgumentCtrl::DataType() const {
    // A placeholder name declares no type.
    if (TxtName->Text().contains(u'?'))
        return QString();
    // With nothing selected the type is Variant.
    if (lstType->ListCount() == 0 || lstType->ListIndex() < 0)
        return QStringLiteral("Variant");
    return lstType->List(lstType->ListIndex());
}

QString ArgumentCtrl::Argument() {
    QString text;
    if (Check1[ParamArray]->Value() == 1) {
        // A ParamArray is written as an array and never as Optional or ByVal, so the boxes are
        // brought into line with busy_ set to keep the rules from running.
        busy_ = true;
        Check1[ReturnArray]->setValue(1);
        Check1[Optional]->setValue(0);
        Check1[ByVal]->setValue(0);
        busy_ = false;
        text = QStringLiteral("ParamArray ");
    } else {
        // Optional comes before ByVal, as in "Optional ByVal ".
        if (Check1[Optional]->Value() == 1)
            text += QStringLiteral("Optional ");
        if (Check1[ByVal]->Value() == 1)
            text += QStringLiteral("ByVal ");
    }
    const bool array = Check1[ReturnArray]->Value() == 1 || Check1[ParamArray]->Value() == 1;
    // The name is decorated with the type and, as 1 or 0, whether it is an array.
    text += modVexlaneUtility::DecorateTypeName(TxtName->Text().trimmed(), DataType(), array ? 1 : 0);
    const QString value = TxtDefault->Text().trimmed();
    // For example, an Optional String argument with default abc gets " = " followed by "abc" in
    // quotes; a default the declaration does not allow is never written.
    if (DefaultAllowed() && !value.isEmpty())
        text += QStringLiteral(" = ") + DefaultLiteral(value, DataType());
    return text;
}

// A keyboard user presses the button the focus is on with Enter, as with the space bar.
bool ArgumentCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad flag is masked off so keypad Enter counts as Enter; any other modifier stops it.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    for (QPushButton* button : cmdAction) {
        if (watched == button && enter && modifiers == Qt::NoModifier && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void ArgumentCtrl::cmdAction_Click(int32_t Index) {
    // Cancel always emits Click, with cancel_ true so the owner drops the argument.
    if (Index == 1) {
        cancel_ = true;
        emit Click();
        return;
    }
    // A refused OK emits nothing: the message has been shown, and the dialog stays open.
    if (!ValidateArgument()) {
        cancel_ = true;
        return;
    }
    cancel_ = false;
    emit Click();
}

bool ArgumentCtrl::ValidateArgument() {
    const QString refusal = ValidationRefusal();
    if (refusal.isEmpty())
        return true;
    vb::MsgBox(refusal);
    return false;
}

QString ArgumentCtrl::ValidationRefusal() {
    // The name is upper-cased for the checks, so messages show it in capitals.
    const QString N = TxtName->Text().toUpper().trimmed();
    const QString argument = QStringLiteral("Argument - ") + Quoted(N) + kCrLf + kCrLf;
    if (N.isEmpty())
        return argument + QStringLiteral("Cannot have less than one(1) Characters.");
    if (!parentName_.isEmpty() && N.compare(parentName_, Qt::CaseInsensitive) == 0)
        return argument + QStringLiteral("Cannot be the same as the Member Name.");
    // The return value's entry is not counted as an argument; without a list of arguments no list
    // checks run.
    const int32_t count = existing_ ? existing_->Count() - (existing_->HasReturn() ? 1 : 0) : 0;
    const QString bareName = modVexlaneUtility::StripTypeMarks(N);
    bool paramArrayBefore = false;
    bool paramArrayWord = false;
    bool optionalWord = false;
    bool optionalBefore = false;
    for (int32_t i = 1; i <= count; ++i) {
        // The list is 1-based.
        const QString declaration = existing_->Argument(i).trimmed();
        // A bare name matches its own argument's name too, so "Index" cannot join "ByVal Index As Long".
        if (N.compare(declaration, Qt::CaseInsensitive) == 0 ||
            N.compare(existing_->ArgumentEx(i).trimmed(), Qt::CaseInsensitive) == 0 ||
            bareName.compare(modVexlaneUtility::StripTypeMarks(existing_->Key(i)), Qt::CaseInsensitive) == 0)
            return argument + QStringLiteral("Is already in the List of Parameters.");
        // A ParamArray before this argument is one declared with ParamArray first, while the word
        // checks below look anywhere in a declaration.
        paramArrayBefore =
            paramArrayBefore || declaration.startsWith(QStringLiteral("ParamArray "), Qt::CaseInsensitive);
        paramArrayWord =
            paramArrayWord || declaration.contains(QStringLiteral("paramarray"), Qt::CaseInsensitive);
        optionalWord = optionalWord || declaration.contains(QStringLiteral("optional"), Qt::CaseInsensitive);
        // Optional is also read from the list's own record, not only from the declaration's text.
        optionalBefore = optionalBefore || existing_->AsOptional(vb::Variant(i)) > 0;
    }
    const QString paramArray = Quoted(QStringLiteral("ParamArray Argument")) + kCrLf + kCrLf;
    const QString onlyLast = paramArray + QStringLiteral("Has already been specified") + kCrLf +
                             QStringLiteral("and can only be last Parameter.");
    // A new ParamArray is refused when any other argument mentions ParamArray or Optional; any
    // other argument is refused after a ParamArray, and must be Optional once an Optional one
    // precedes it.
    if (Check1[ParamArray]->Value() == 1) {
        if (paramArrayWord)
            return onlyLast;
        if (optionalWord)
            return paramArray + QStringLiteral("Cannot follow an") + kCrLf + kCrLf +
                   QStringLiteral("Optional Argument");
    } else if (paramArrayBefore) {
        // An argument after a ParamArray would drop out of the declaration.
        return onlyLast;
    } else if (optionalBefore && Check1[Optional]->Value() == 0) {
        // VB refuses a required argument after an Optional one.
        return argument + QStringLiteral("Must be Optional after an") + kCrLf + kCrLf +
               QStringLiteral("Optional Argument");
    }
    // A placeholder name skips the model's check, which gets the name as typed, trimmed but not
    // upper-cased.
    if (!N.contains(u'?'))
        return ModelRefusal(TxtName->Text().trimmed());
    return QString();
}

QString ArgumentCtrl::ModelRefusal(const QString& sName) const {
    // The component is held weakly; when it is gone, or there is no list, the check runs without a
    // component.
    const auto component = existing_ ? existing_->VXComponentPtr().lock() : nullptr;
    return component ? component->MemberNameRefusal(sName) : VXComponents::MemberNameRefusal(sName, nullptr);
}
