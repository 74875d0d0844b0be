/*
 * Lists the interface components a class may implement and applies the user's ticks to that class.
 * InitForm fills the list from the model and ticks the names the class's implemented list holds.
 * The two buttons set Cancel and hide the window; the caller then runs Update, which compares each
 * entry's tick with the implemented list. A newly ticked interface is added unless one of its
 * members has "_" in its name or the class already has members with the copies' names; each
 * refusal is shown as a message. A newly unticked interface is removed, and either change marks
 * the class changed.
 */
#include "addin/editors/frmInterface.h"

#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Compare.h"

using vb::forms::Twips::Move;

namespace {

const QString kLine = QStringLiteral("\r\n");
const QString kTwoLines = QStringLiteral("\r\n\r\n");
const QString kPropertyBag = QStringLiteral("PropertyBag");
const QString kIVXPropertyBag = QStringLiteral("IVXPropertyBag");

// Built with CRLF breaks, with a blank line between the steps.
const QString kInstructions = QStringLiteral("Select an Interface from available Interfaces.") + kTwoLines +
                              QStringLiteral("Check to included Interface in Project.") + kTwoLines +
                              QStringLiteral("UnCheck to Remove/Delete Interface from Project.") + kTwoLines +
                              QStringLiteral("To create a New Interface .. Exit and then") + kLine +
                              QStringLiteral("Click New Interface in File Menu.") + kLine +
                              QStringLiteral("Create a Vexlane Object of the type required.") + kLine +
                              QStringLiteral("Then Click Interface in File Menu.");

// The two property-bag interfaces have fixed places at the top of the list.
bool IsPropertyBagInterface(const QString& sName) {
    return vb::TextEqual(sName, kPropertyBag) || vb::TextEqual(sName, kIVXPropertyBag);
}

bool ListsName(VXKeyListGeneral& oList, const QString& sName) {
    // Keys are 1-based, from 1 to Count.
    for (int32_t i = 1; i <= oList.Count(); ++i) {
        if (vb::TextEqual(oList.Key(i), sName))
            return true;
    }
    return false;
}

} // namespace

frmInterface::frmInterface(QWidget* parent)
    : EditorDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1{new QLabel(QStringLiteral("&Project Interfaces:"), this), new QLabel(this)},
      lstInterfaces(new vb::forms::ListBox(this, true)) {
    setWindowTitle(QStringLiteral("Form1"));
    // Label1[0] labels the list; Label1[1], to its left, shows the instructions that Form_Load
    // puts in it.
    Label1[0]->setBuddy(lstInterfaces);
    Label1[1]->setWordWrap(true);
    Label1[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Move(Label1[1], 240, 360, 2895, 3735);
    Move(Label1[0], 3360, 360, 1815, 255);
    Move(lstInterfaces, 3360, 720, 3615, 3885);
    Move(cmdAction[0], 1440, 5520, 2055, 375);
    Move(cmdAction[1], 3960, 5520, 2055, 375);
    setTabOrder(lstInterfaces, cmdAction[0]);
    setTabOrder(cmdAction[0], cmdAction[1]);
    SetSize(7845, 6090);
}

void frmInterface::Form_Load() {
    // Cancel starts True: only the first button (Index 0) clears it.
    setCancel(true);
    Label1[1]->setText(kInstructions);
}

// Each name goes into the list once, and the entry ticked is the one that holds the name: the model
// keeps "IVXPropertyBag" (and may keep "PropertyBag") as interface components of its own, which the
// loop leaves to their fixed places.
void frmInterface::InitForm(const QPointer<QWidget>&, VXComponents& oVXComponents,
                            VXComponent& oVXComponent) {
    Load();
    const auto implemented = oVXComponent.ImplementedList();
    const QString own = oVXComponent.ComponentName();
    const bool offered = !IsImplementedByInterface(oVXComponents, own);
    // Positions count only the names offered, from 0 in model order.
    int32_t position = 0;
    for (int32_t i = 1; i <= oVXComponents.Count(); ++i) {
        const auto component = oVXComponents.Item(i);
        const QString name = component->ComponentName();
        // Skipped: the class itself, components that are not interfaces, and the two property-bag
        // names added below.
        if (vb::TextEqual(name, own) || component->IsVexlane() != Origin::Interface ||
            IsPropertyBagInterface(name))
            continue;
        if (offered)
            AddInterface(name, position++, *implemented);
    }
    // The property-bag entries are added even when no other interface is offered.
    AddInterface(kPropertyBag, 0, *implemented);
    AddInterface(kIVXPropertyBag, 1, *implemented);
}

void frmInterface::AddInterface(const QString& sName, int32_t nPosition, VXKeyListGeneral& oImplemented) {
    modVexlaneUtility::AddListStringUnique(lstInterfaces, sName, nPosition, false);
    // Ticked when the class already implements the interface.
    if (oImplemented.Exists(sName))
        lstInterfaces->setSelected(lstInterfaces->FindStringExact(sName), true);
}

// Whole names only: an interface implementing "IItemSource" does not implement "Item". Whether the
// component is implemented decides for every interface offered at once, as the list shows either
// all of them or none.
bool frmInterface::IsImplementedByInterface(VXComponents& oVXComponents, const QString& sName) {
    for (int32_t i = 1; i <= oVXComponents.Count(); ++i) {
        // The component named sName is passed over, so its own implemented list does not count.
        if (vb::TextEqual(oVXComponents.Key(i), sName))
            continue;
        const auto component = oVXComponents.Item(i);
        if (component->IsVexlane() == Origin::Interface && ListsName(*component->ImplementedList(), sName))
            return true;
    }
    return false;
}

void frmInterface::cmdAction_Click(int16_t Index) {
    // Index 1 is Cancel. The window is hidden rather than unloaded, so the caller can still read
    // the ticks through Update.
    setCancel(Index == 1);
    hide();
}

// An interface read back, or made before names were checked, may still have such members; it is left
// as written.
QStringList frmInterface::UnderscoredMembers(VXComponents& oVXComponents, const QString& sName) {
    std::shared_ptr<VXComponent> offered;
    // An unknown name or a null component gives no members, so nothing is refused.
    if (!oVXComponents.ItemFn(vb::Variant(sName), offered) || !offered)
        return {};
    return offered->UnderscoredInterfaceMembers();
}

// The copies would be written over the class's own members, whose fields and sections would go while
// their bodies still use them.
QString frmInterface::OwnMembersRefusal(const QString& sClass, const QString& sInterface,
                                        const QStringList& sMembers) {
    QStringList names;
    // Each member is shown as "Class.Member".
    for (const QString& member : sMembers)
        names << sClass + u'.' + member;
    // The message names the interface and the class, lists the clashing members and gives the
    // reason.
    return NamesRefusal(QStringLiteral("Interface:- ") + sInterface + kTwoLines +
                            QStringLiteral("Cannot be Implemented in Class ") + sClass,
                        names,
                        QStringLiteral("The Class has Members of its own with the Names the "
                                       "Interface's copies would take"));
}

void frmInterface::Update(VXComponents& oVXComponents, VXComponent& oVXComponent) {
    // List indexes are 0-based, unlike the model's.
    for (int32_t i = 0; i < lstInterfaces->ListCount(); ++i) {
        // The returns below end only this entry's step; the loop goes on with the next entry.
        vb::ResumeNext([&] {
            const QString name = lstInterfaces->List(i);
            // Read anew for each entry, after the previous entry's changes.
            const auto implemented = oVXComponent.ImplementedList();
            const bool ticked = lstInterfaces->Selected(i);
            const bool listed = implemented->Exists(name);
            if (ticked && !listed) {
                // On a refusal nothing is added to the implemented list and the class is not
                // marked changed.
                if (const QStringList refused = UnderscoredMembers(oVXComponents, name); !refused.isEmpty()) {
                    Message(UnderscoredMembersRefusal(
                        QStringLiteral("Interface:- ") + name + kTwoLines +
                            QStringLiteral("Cannot be Implemented: these Members have \"_\" in their Names"),
                        refused));
                    return;
                }
                if (const QStringList own = oVXComponent.OwnMembersNamedAsCopies(name); !own.isEmpty()) {
                    Message(OwnMembersRefusal(oVXComponent.ComponentName(), name, own));
                    return;
                }
                // The name serves as both key and item.
                implemented->AddItem(name, name);
                oVXComponent.Interface_Add(name);
                oVXComponent.Changed(true);
            } else if (!ticked && listed) {
                oVXComponent.Interface_Remove(name);
                oVXComponent.Changed(true);
            }
        });
    }
}
