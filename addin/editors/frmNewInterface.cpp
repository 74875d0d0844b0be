/*
 * The dialog that creates an interface from an existing class or list kind: the user types a name
 * and picks a base. InitForm opens the entry, makes a fresh component object and fills the base
 * list. OK checks the name, refuses a base whose members no class could implement, asks the model
 * to add the interface, then marks the component as an interface. The fresh component must exist
 * before OK, which hands it to the model.
 */
#include "addin/editors/frmNewInterface.h"

#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXTypeFit.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Rounding.h"

#include <QFontMetrics>

using vb::forms::Twips::Move;

namespace {

const QString kLine = QStringLiteral("\r\n");
const QString kTwoLines = QStringLiteral("\r\n\r\n");

// Shown in Label2 at load; the word wrapping set in the constructor breaks the long sentences to
// the label's width.
const QString kExplanation =
    QStringLiteral("Creating an Interface:") + kTwoLines +
    QStringLiteral("Interfaces may only be created from existing or default Vexlane Classes.") + kTwoLines +
    QStringLiteral("If you wish to create an interface you need to firstly create a standard Vexlane Class") +
    kTwoLines +
    QStringLiteral("and use this to base the Interface upon. Then you can delete the standard Class,") +
    kLine + QStringLiteral(" if it is not required.");

// Interfaces are made from the list kinds and the classes the add-in made, interfaces included.
bool IsInterfaceBase(const VXComponent& oVXComponent) {
    return IsVexlaneMade(oVXComponent.IsVexlane()) && IsInterfaceBaseKind(oVXComponent.ClassType());
}

int32_t Rounded(double twips) {
    // Halves go to the even neighbour, so 1012.5 becomes 1012 and 1013.5 becomes 1014.
    return static_cast<int32_t>(vb::RoundHalfEven(twips));
}

} // namespace

frmNewInterface::frmNewInterface(QWidget* parent)
    : ComponentDialog(parent), lblName(new QLabel(QStringLiteral("&Interface Name:"), this)),
      TxtName(new TextBoxHookCtrl(this)), Label2(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("&Base Interface on Class:"), this)),
      lstBaseOn(new vb::forms::ListBox(this)) {
    setWindowTitle(QStringLiteral("Vexlane .. Create Interface From Existing Class"));
    lblName->setBuddy(TxtName);
    Label1->setBuddy(lstBaseOn);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Positions are in twips, as left, top, width and height.
    Move(lblName, 360, 120, 2775, 255);
    Move(TxtName, 360, 480, 3015, 315);
    Move(Label2, 240, 1080, 3135, 2655);
    Move(Label1, 3600, 120, 1815, 255);
    Move(lstBaseOn, 3600, 480, 3615, 4935);
    // Tab runs from the name box to the base list, then across the two action buttons.
    setTabOrder(TxtName, lstBaseOn);
    setTabOrder(lstBaseOn, cmdAction[0]);
    setTabOrder(cmdAction[0], cmdAction[1]);
    SetSize(7875, 6120);
    setFixedSize(size());
}

void frmNewInterface::Form_Load() {
    TxtName->setTypeOfText(8);
    Label2->setText(kExplanation);
    Form_Resize();
}

void frmNewInterface::Form_Resize() {
    int32_t gap = 1000;
    const double height = ScaleHeight();
    // The buttons sit in a strip from nine tenths of the form's height down to its bottom, across
    // its full width: a ScaleHeight of 5600 puts the strip's top at 5040 with a height of 560.
    modVexlaneUtility::ArrangeFormButtons(false, gap, 2000, 300, 0, Rounded(height * 0.9),
                                          Rounded(ScaleWidth()), Rounded(height * 0.1),
                                          {cmdAction[0], cmdAction[1]});
}

void frmNewInterface::InitForm(const QPointer<QWidget>& ParentFormPtr,
                               const std::weak_ptr<VXComponents>& nVXComponentsPtr) {
    const auto model = OpenEntry(ParentFormPtr, nVXComponentsPtr);
    // Without a model there is nothing to base an interface on, so the list and component stay as
    // they were.
    if (!model)
        return;
    // A failure while making the component or filling the list does not stop the dialog; the name
    // box still takes the focus.
    vb::ResumeNext([&] {
        VXComponent(model->NewComponentObject());
        FillBaseOnList();
    });
    // The name is asked first: what the user types as the window opens lands there.
    TxtName->setFocus(Qt::OtherFocusReason);
}

// Only the interface "IVXPropertyBag" itself is taken out; a class whose name merely begins with it
// stays a possible base.
void frmNewInterface::FillBaseOnList() {
    lstBaseOn->Clear();
    const auto model = Components();
    if (!model)
        return;
    // The three list kinds come first and are offered even when the model holds no classes.
    for (const char* kind : {"VXKeyedList", "VXList", "VXQueue"})
        lstBaseOn->AddItem(QLatin1String(kind));
    for (int32_t i = 1; i <= model->Count(); ++i) {
        // Keys already listed, such as a class named like one of the list kinds, are not added
        // twice.
        if (IsInterfaceBase(*model->Item(i)))
            modVexlaneUtility::AddListStringUnique(lstBaseOn, model->Key(i), -1, false);
    }
    if (const int32_t found = lstBaseOn->FindStringExact(QStringLiteral("IVXPropertyBag")); found >= 0)
        lstBaseOn->RemoveItem(found);
    // Nothing is selected, so OK refuses until the user picks a base.
    lstBaseOn->setListIndex(-1);
    modVexlaneUtility::SetListHorizontalExtent(QFontMetrics(font()).horizontalAdvance(QLatin1Char('X')),
                                               lstBaseOn);
}

bool frmNewInterface::AcceptName(VXComponents& oVXComponents, QString& sName) {
    // The name is corrected by the model first and written back, so the checks and the message see
    // what the box shows.
    TxtName->setText(oVXComponents.CheckVXClassName(TxtName->Text()));
    sName = TxtName->Text();
    // "ab" is refused here; "abc" passes on to the space and duplicate checks.
    if (sName.size() < 3) {
        Message(QStringLiteral("Interface Name CANNOT have less than 3 Characters"));
        return false;
    }
    if (sName.contains(QLatin1Char(' '))) {
        Message(QStringLiteral("Interface Name CANNOT contain Spaces"));
        return false;
    }
    if (oVXComponents.Exists(sName)) {
        Message(QStringLiteral("Interface:- \"") + sName + QStringLiteral("\"") + kTwoLines +
                QStringLiteral(" Cannot be the same as an existing Interface Name"));
        return false;
    }
    return true;
}

void frmNewInterface::OK(VXComponents& oVXComponents) {
    QString name;
    if (!AcceptName(oVXComponents, name))
        return;
    // An empty list skips both the base checks and the model's creation step, and the component is
    // only marked.
    if (lstBaseOn->ListCount() > 0) {
        if (lstBaseOn->ListIndex() < 0) {
            Message(kLine + QStringLiteral("Interface:- ") + name + kTwoLines +
                    QStringLiteral("Must be based on an existing Vexlane Class"));
            return;
        }
        const QString base = lstBaseOn->List(lstBaseOn->ListIndex());
        // A base the model does not hold as a component, such as a list kind, skips the two member
        // checks below.
        if (std::shared_ptr<::VXComponent> based; oVXComponents.ItemFn(vb::Variant(base), based) && based) {
            if (const QStringList refused = based->UnderscoredInterfaceMembers(); !refused.isEmpty()) {
                Message(UnderscoredMembersRefusal(
                    kLine + QStringLiteral("Interface:- ") + name + kTwoLines +
                        QStringLiteral("Cannot be based on ") + base +
                        QStringLiteral(": these Members would have \"_\" in their Names"),
                    refused));
                return;
            }
            if (const QStringList refused = based->ModuleRecordInterfaceMembers(oVXComponents.TypeLookup());
                !refused.isEmpty()) {
                Message(kLine + QStringLiteral("Interface:- ") + name + kTwoLines +
                        QStringLiteral("Cannot be based on ") + base +
                        QStringLiteral(": these Members take a record type of a standard module") +
                        kTwoLines + refused.join(QStringLiteral("\r\n")) + kTwoLines +
                        QStringLiteral("Visual Basic refuses such a record in a member of an interface"));
                return;
            }
        }
        // The component made in InitForm is the one handed to the model, under the typed name.
        if (!oVXComponents.Interface_AddComponent(VXComponent(), base, name)) {
            // The model reports a refused name in Err as well; the dialog shows it and leaves Err clear.
            vb::Err().Clear();
            const QString refusal = oVXComponents.ComponentNameRefusal(name);
            // The model's own reason for the name comes first; the general message only covers a
            // failure with no such reason.
            Message(!refusal.isEmpty() ? refusal
                                       : kLine + QStringLiteral("Interface:- ") + name + kTwoLines +
                                             QStringLiteral("Error Creating Interface..Based On : ") + base);
            return;
        }
    }
    // Cancel is cleared only once every check has passed, so the caller sees True after any
    // refusal.
    setCancel(false);
    Component().IsVexlane(Origin::Interface);
    Component().Changed(true);
    oVXComponents.Changed(true);
    hide();
}
