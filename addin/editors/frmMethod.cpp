#include "addin/editors/frmMethod.h"

#include "addin/codetext/modVexlaneUtility.h"
#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/VXTypeFit.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Rounding.h"

#include <optional>

namespace {

const QString kTwoLines = QStringLiteral("\r\n\r\n");

void SetTabStop(QWidget* page, bool bTabStop) {
    page->setProperty("TabStop", bTabStop);
}

// The name of the Function the page's property would be written with, where its Fn is ticked.
QString FunctionNameOn(const FunctionCtrl& oPage, const QString& sName) {
    return oPage.MemberType() == MemberKind::Property && oPage.HasMemberFn() > 0
               ? VXMember::FunctionNameOf(modVexlaneUtility::StripTypeMarks(sName))
               : QString();
}

bool IsNamed(const QString& sName, const QString& sOther) {
    return vb::TextEqual(modVexlaneUtility::StripTypeMarks(sName), modVexlaneUtility::StripTypeMarks(sOther));
}

// Whether a list's Item resolves to an array, the member named sEdited (none where blank) taken as of
// type sEditedType: the Item's own type, else that of the members its placeholders name, followed as
// the writer follows them. A chain ends where a name is no other member, or after as many steps as the
// class has members, where the names go round.
bool ItemResolvesToArray(VXComponent& oList, const QString& sEdited, const QString& sEditedType) {
    const auto typeOf = [&](const QString& sName) -> std::optional<QString> {
        if (!sEdited.isEmpty() && IsNamed(sName, sEdited))
            return sEditedType;
        if (!oList.Exists(sName))
            return std::nullopt;
        return oList.Item(sName)->ReturnType();
    };
    QString owner = QStringLiteral("Item");
    std::optional<QString> type = typeOf(owner);
    for (int32_t step = 0; type && step <= oList.Count(); ++step) {
        if (type->trimmed().endsWith(QLatin1String("()")))
            return true;
        const QString name = modVexlaneUtility::StripTypeMarks(*type);
        if (!type->contains(u'?') || IsNamed(name, owner))
            return false;
        owner = name;
        type = typeOf(owner);
    }
    return false;
}

} // namespace

frmMethod::frmMethod(QWidget* parent)
    : EditorDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      TabStrip1(new vb::forms::TabStrip(this)), DecideCtrl1(new DecideCtrl(this)),
      tabPanel_(new QFrame(this)) {
    setObjectName(QStringLiteral("frmMethod"));
    setWindowTitle(QStringLiteral("Vexlane -  Property /Method /Event .. VB5 / 6 Code Generator"));
    setProperty("Tag", QStringLiteral("Member Form"));
    tabPanel_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    tabPanel_->lower();
    TabStrip1->addTab(QStringLiteral("&Decide"));
    TabStrip1->setTabToolTip(0, QStringLiteral("Decide"));
    TabStrip1->addTab(QStringLiteral("&Property"));
    TabStrip1->setTabToolTip(1, QStringLiteral("Property"));
    TabStrip1->setDrawBase(false);
    TabStrip1->setExpanding(false);
    DecideCtrl1->setAutoFillBackground(true);
    for (FunctionCtrl*& page : FunctionCtrl1) {
        page = new FunctionCtrl(this);
        page->setAutoFillBackground(true);
        page->hide();
    }
    cmdAction[0]->raise();
    cmdAction[1]->raise();
    connect(TabStrip1, &vb::forms::TabStrip::Click, this, &frmMethod::TabStrip1_Click);
    connect(DecideCtrl1, &DecideCtrl::Click, this, [this] { TabStrip1->setSelectedItem(2); });
    SetKeyPreview(true);
    SetSize(7875, 6120);
    setFixedSize(size());
}

frmMethod::~frmMethod() {
    SetKeyPreview(false);
}

void frmMethod::Form_Load() {
    mCurrentPage = 0;
    FunctionCtrl1[0]->setMemberType(MemberKind::Property);
    FunctionCtrl1[1]->setMemberType(MemberKind::Method);
    FunctionCtrl1[2]->setMemberType(MemberKind::Event);
    DecideCtrl1->setMemberType(MemberKind::Property);
    ShowPage(DecideCtrl1);
    SetTabStop(DecideCtrl1, true);
    Form_Resize();
}

bool frmMethod::InitForm(const std::shared_ptr<VXComponent>& oVXComponent, const QString& sMemberName,
                         const std::shared_ptr<VXKeyListGeneral>& vReturnTypes, MemberKind nMemberType) {
    Load();
    setCancel(true);
    mCurrentPage = 0;
    ReleaseEdit();
    if (!oVXComponent)
        return false;
    mVXComponent = oVXComponent;
    if (!sMemberName.trimmed().isEmpty()) {
        // A stale row of the member lists names a member the component no longer holds.
        if (!mVXComponent->Exists(sMemberName)) {
            ReleaseEdit();
            return false;
        }
        mVXMember = mVXComponent->Item(sMemberName);
        mNewMember = false;
    } else {
        mVXMember = mVXComponent->NewMemberObject();
        mVXMember->NewComponent(true);
        mVXMember->MemberType(nMemberType);
        if (nMemberType == MemberKind::Property) {
            mVXMember->HasMemberLet = 1;
            mVXMember->HasMemberSet = 1;
            mVXMember->HasMemberFn = 1;
        }
        mNewMember = true;
    }
    BuildReturnTypeList(*mVXComponent, vReturnTypes, mVXMember->MemberName(), mVXMember->AsKeyDef());
    DecideCtrl1->setHelpFileName(mVXComponent->HelpFileName());
    DecideCtrl1->Update(*mVXMember, true);
    SetTabStop(DecideCtrl1, false);
    for (FunctionCtrl* page : FunctionCtrl1) {
        page->Update(mVXComponent, mVXMember, mReturnTypes, true, mNewMember);
        SetTabStop(page, false);
    }
    DecideCtrl1->setMemberType(mVXMember->MemberType());
    TabStrip1->setSelectedItem(2);
    return true;
}

void frmMethod::BuildReturnTypeList(VXComponent& oVXComponent,
                                    const std::shared_ptr<VXKeyListGeneral>& vReturnTypes,
                                    const QString& sMemberName, int32_t nAsKeyDef) {
    mReturnTypes = std::make_shared<VXKeyListGeneral>();
    mReturnTypes->Sorted(false);
    mReturnTypes->AddItem(QStringLiteral("None"));
    if (vReturnTypes) {
        for (int32_t i = 1; i <= vReturnTypes->Count(); ++i)
            mReturnTypes->AddItem(vReturnTypes->Item(i));
    }
    // A placeholder names a property the user sees among the class's members.
    if (nAsKeyDef <= 0) {
        for (int32_t i = 1; i <= oVXComponent.Count(); ++i) {
            const auto member = oVXComponent.Item(i);
            if (member && member->MemberType() == MemberKind::Property && member->IsListed() &&
                member->MemberName().compare(sMemberName, Qt::CaseInsensitive) != 0)
                mReturnTypes->AddItem(member->MemberName() + u'?');
        }
    }
    if (sMemberName.compare(QStringLiteral("Item"), Qt::CaseInsensitive) == 0) {
        if (const auto model = modVexlaneMain::ComponentsFromPtr(oVXComponent.VXComponentsPtr()))
            model->StopRecursion(oVXComponent.ComponentName(), *mReturnTypes);
    }
}

// The page in front is the only one shown, so Tab never wanders into the pages behind it.
void frmMethod::ShowPage(QWidget* oPage) {
    for (QWidget* page : {static_cast<QWidget*>(DecideCtrl1), static_cast<QWidget*>(FunctionCtrl1[0]),
                          static_cast<QWidget*>(FunctionCtrl1[1]), static_cast<QWidget*>(FunctionCtrl1[2])})
        page->setVisible(page == oPage);
    oPage->raise();
}

void frmMethod::TabStrip1_Click() {
    if (TabStrip1->SelectedItem() == 1) {
        vb::ResumeNext([&] { SetTabStop(FunctionCtrl1[mCurrentPage], false); });
        vb::ResumeNext([&] { ShowPage(DecideCtrl1); });
        vb::ResumeNext([&] { SetTabStop(DecideCtrl1, true); });
        vb::ResumeNext([&] { DecideCtrl1->setFocus(); });
        return;
    }
    vb::ResumeNext([&] { SetTabStop(DecideCtrl1, false); });
    vb::ResumeNext([&] { SetTabStop(FunctionCtrl1[mCurrentPage], false); });
    vb::ResumeNext([&] { mCurrentPage = static_cast<int16_t>(DecideCtrl1->Selected()); });
    FunctionCtrl* page = FunctionCtrl1[mCurrentPage];
    vb::ResumeNext([&] { SetTabStop(page, true); });
    vb::ResumeNext([&] { TabStrip1->setTabText(1, page->Text()); });
    vb::ResumeNext([&] { ShowPage(page); });
    vb::ResumeNext([&] { page->setFocus(); });
}

void frmMethod::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
    NextTabOnCtrlTab(*TabStrip1, KeyCode, Shift);
}

void frmMethod::Form_Resize() {
    const QRect client = LayOutTabbedForm(*TabStrip1, *tabPanel_);
    DecideCtrl1->setGeometry(client);
    for (FunctionCtrl* page : FunctionCtrl1)
        page->setGeometry(client);
}

void frmMethod::cmdAction_Click(int16_t Index) {
    setCancel(true);
    if (Index != 0) {
        hide();
        return;
    }
    vb::ResumeNext([this] { OK(); });
}

void frmMethod::OK() {
    if (!mVXComponent || !mVXMember) {
        hide();
        return;
    }
    FunctionCtrl* page = FunctionCtrl1[mCurrentPage];
    const QString name = page->MemberName();
    if (name.size() < 3)
        return Message(QStringLiteral("Member Name CANNOT have less than 3 Characters"));
    if (name.contains(u' '))
        return Message(QStringLiteral("Member Name CANNOT contain Spaces"));
    if (page->MemberType() == MemberKind::Property && page->ReturnType().trimmed().isEmpty())
        return Message(QStringLiteral("Properties always have Return Values") + kTwoLines +
                       QStringLiteral("Select a Return Value from the List"));
    if (const QString refusal = page->ParamArrayRefusal(); !refusal.isEmpty())
        return Message(refusal);
    if (const QString refusal = ListItemRefusal(*page, name); !refusal.isEmpty())
        return Message(refusal);
    if (const QString refusal = RecordRefusal(*page, name); !refusal.isEmpty())
        return Message(refusal);
    if (const QString refusal = InterfaceMemberRefusal(*page, name); !refusal.isEmpty())
        return Message(refusal);
    if (const QString refusal = CopyNameRefusal(*page, name); !refusal.isEmpty())
        return Message(refusal);
    if (const QString refusal = FunctionNameRefusal(*page, name); !refusal.isEmpty())
        return Message(refusal);
    if (const QString refusal = NameRefusal(name); !refusal.isEmpty())
        return Message(refusal);
    setCancel(false);
    DecideCtrl1->Update(*mVXMember, false);
    page->Update(mVXComponent, mVXMember, nullptr, false, mNewMember);
    mVXMember->Changed(true);
    const auto model = modVexlaneMain::ComponentsFromPtr(mVXComponent->VXComponentsPtr());
    // The member list shows what Update Project will write.
    if (model)
        VXTypeFit::FitMember(*mVXMember, model->TypeLookup(), mNewMember);
    if (mVXComponent->IsVexlane() == Origin::Interface && model)
        model->Interface_MemberChanged(*mVXComponent, *mVXMember);
    if (name.compare(QStringLiteral("Item"), Qt::CaseInsensitive) == 0 && model) {
        const QString returnType = mVXMember->ReturnType();
        mVXComponent->ListOf(model->IsProjectClass(returnType, false) ? returnType : QString());
    }
    for (int32_t i = 1; i <= mVXComponent->Count(); ++i) {
        if (const auto member = mVXComponent->Item(i))
            member->UpDateChange(name);
    }
    hide();
}

// Why the name cannot be stored: a new member whose name the component holds already, or one the
// model refuses (with the model's own words). An existing member finds its own name.
QString frmMethod::NameRefusal(const QString& sName) {
    const QString taken = QStringLiteral("Member - \"") + sName + QStringLiteral("\"") + kTwoLines +
                          QStringLiteral("Cannot be the same as an existing Member Name");
    if (mVXComponent->Exists(sName))
        return mNewMember ? taken : QString();
    if (const QString refusal = mVXComponent->MemberNameRefusal(sName); !refusal.isEmpty())
        return refusal;
    return mVXComponent->AddItem(mVXMember, sName) <= 0 ? taken : QString();
}

// A list finds and sorts its items by comparing their values, which VB refuses on arrays; the other
// kinds go by index or key. Another member of a list is refused only where its own type would make the
// Item an array, so that a list read back with one still takes the edits of its other members.
QString frmMethod::ListItemRefusal(const FunctionCtrl& oPage, const QString& sName) const {
    if (mVXComponent->ClassType() != ClassType::VXList ||
        !ItemResolvesToArray(*mVXComponent, sName, oPage.ReturnType()))
        return QString();
    if (!IsNamed(sName, QStringLiteral("Item")) && ItemResolvesToArray(*mVXComponent, QString(), QString()))
        return QString();
    return QStringLiteral("\"Array Item\"\r\n\r\nCannot be taken by a List:\r\na List finds and sorts its "
                          "Items by value, and cannot hold Arrays.");
}

QString frmMethod::RecordRefusal(const FunctionCtrl& oPage, const QString& sName) const {
    const auto model = modVexlaneMain::ComponentsFromPtr(mVXComponent->VXComponentsPtr());
    if (!model)
        return QString();
    QStringList entries;
    for (int32_t i = 0; i < oPage.lstArgs->ListCount(); ++i)
        entries << oPage.lstArgs->List(i);
    const auto arguments = mVXComponent->NewArgumentObject();
    arguments->MemberName(sName);
    arguments->Arguments(entries.join(QStringLiteral(", ")));
    // An interface's own members are Public, but for the private copies of interfaces it implements.
    const bool interfaceMember = mVXComponent->IsVexlane() == Origin::Interface &&
                                 !modVexlaneMain::IsImplementedProc(*mVXComponent, sName);
    if (interfaceMember)
        arguments->ReturnType(oPage.ReturnType());
    return VXTypeFit::ModuleRecordRefusal(oPage.MemberType(), oPage.ScopeGet(), *arguments,
                                          model->TypeLookup(), interfaceMember);
}

// No class could implement the interface: VB refuses Implements of an interface with a public method
// or property named with "_", and an interface declares its members Public, whatever scope they were
// given, but for the private copies of the interfaces it implements itself.
QString frmMethod::InterfaceMemberRefusal(const FunctionCtrl& page, const QString& sName) const {
    if (mVXComponent->IsVexlane() != Origin::Interface || !sName.contains(u'_') ||
        !VXComponent::IsImplementedKind(page.MemberType()) ||
        modVexlaneMain::IsImplementedProc(*mVXComponent, sName))
        return QString();
    return UnderscoredMembersRefusal(QStringLiteral("Member Name CANNOT contain \"_\" in an Interface"),
                                     {sName});
}

// A class implementing the interface holds its copy of a member under the interface's name, "_" and
// the member's name: a member of the class's own under that name would be taken for the copy, written
// over, and its field and sections removed while its bodies still use them. A property's copy is
// written with its Function beside it, which one of the class's own methods of that name would
// make a second procedure of one name.
QString frmMethod::CopyNameRefusal(const FunctionCtrl& oPage, const QString& sName) const {
    const auto model = modVexlaneMain::ComponentsFromPtr(mVXComponent->VXComponentsPtr());
    if (mVXComponent->IsVexlane() != Origin::Interface || !model)
        return QString();
    const QString interfaceName = mVXComponent->ComponentName();
    QStringList taken = model->Interface_OwnMembersNamed(interfaceName, sName);
    if (const QString function = FunctionNameOn(oPage, sName); !function.isEmpty())
        taken << model->Interface_OwnMembersNamed(interfaceName, function);
    if (taken.isEmpty())
        return QString();
    return NamesRefusal(
        QStringLiteral("Member Name CANNOT be used in Interface ") + mVXComponent->ComponentName(), taken,
        QStringLiteral("These Classes have Members of their own with the Names the "
                       "Member's copies would take"));
}

// A property's Function is written under the property's name with "Fn" appended: a member of that
// name would be a second procedure of one name in the module, whichever of the two came first.
QString frmMethod::FunctionNameRefusal(const FunctionCtrl& oPage, const QString& sName) const {
    // A new member's name taken by another member is refused as such.
    if (mNewMember && mVXComponent->Exists(sName))
        return QString();
    const QString name = modVexlaneUtility::StripTypeMarks(sName);
    const QString function = FunctionNameOn(oPage, sName);
    const QString head = QStringLiteral("Member - \"") + sName + QStringLiteral("\"") + kTwoLines;
    for (int32_t i = 1; i <= mVXComponent->Count(); ++i) {
        const auto member = mVXComponent->Item(i);
        if (!member || member == mVXMember)
            continue;
        const QString other = modVexlaneUtility::StripTypeMarks(member->MemberName());
        if (vb::TextEqual(member->FunctionName(), name))
            return head + QStringLiteral("Cannot be the same as the Function of Member \"") + other +
                   QStringLiteral("\"");
        if (!function.isEmpty() && vb::TextEqual(other, function))
            return head + QStringLiteral("Cannot have a Function of the same Name as Member \"") + other +
                   QStringLiteral("\"");
    }
    return QString();
}

void frmMethod::ReleaseEdit() {
    mVXComponent.reset();
    mVXMember.reset();
    mReturnTypes.reset();
}

void frmMethod::Form_Unload(int16_t& Cancel) {
    (void)Cancel;
    ReleaseEdit();
    setCancel(true);
}
