/*
 * Backs the member form: the name, the base, the argument list, the return type with its array
 * box, and the Get, Let, Set and Fn rows, each with a tick and three scope options. Load fills the
 * controls from a VXMember and remembers the loaded type, what its accessors say and its writer
 * ticks, so that an OK with nothing changed writes back what was read. Save writes the controls
 * back into the member. The return type's kind (value, Variant or object) decides which writer
 * rows are open. The busy_ flag makes the click handlers return at once while code changes the
 * controls, so a change made by code does not set off a chain of further changes.
 */
#include "addin/editors/FunctionCtrl.h"

#include "addin/codetext/modVexlaneMainTypes.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "addin/editors/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/design/VXTypeFit.h"
#include "addin/model/design/modVexlaneMain.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/MsgBox.h"

#include <QFontMetrics>

namespace {

// The Enabled a control was given itself; a disabled frame around it does not count.
bool OwnEnabled(const QWidget* widget) {
    // Qt sets this attribute only when setEnabled(false) is called on the widget itself, whereas
    // isEnabled also turns false under a disabled parent.
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

// The argument a list kind's data procedures take first; empty for the other kinds.
QString IndexArgument(ClassType nClassType) {
    // A positional list kind is checked first, so a kind that also takes a key index gets the Long
    // argument.
    if (IsPositionalListKind(nClassType))
        return QStringLiteral("ByVal Index As Long");
    if (TakesKeyIndex(nClassType))
        return QStringLiteral("vKeyIndex As Variant");
    return QString();
}

// A member read back may hold a type the offered list lacks; offering it keeps the type through an
// unchanged OK instead of falling back to Variant.
void OfferType(vb::forms::ListBox* oList, const QString& sType) {
    // Compared with the type marks stripped and ignoring case, so differently written forms of the
    // same type are not offered twice.
    const QString type = modVexlaneUtility::StripTypeMarks(sType);
    if (type.isEmpty())
        return;
    for (int32_t i = 0; i < oList->ListCount(); ++i) {
        if (modVexlaneUtility::StripTypeMarks(oList->List(i)).compare(type, Qt::CaseInsensitive) == 0)
            return;
    }
    // A placeholder keeps its trailing "?", so the new entry still stands for another property's
    // type.
    oList->AddItem(sType.contains(u'?') ? type + u'?' : type);
}

bool SameArgument(const QString& sEntry, const QString& sArgument) {
    // Only the list entry is stripped; the argument it is compared with is one of the plain texts
    // that IndexArgument returns.
    return modVexlaneUtility::StripTypeMarks(sEntry).compare(sArgument, Qt::CaseInsensitive) == 0;
}

// The name an entry of the argument list declares: the first word after its keywords.
QString ArgumentName(const QString& sEntry) {
    static const QStringList keywords{QStringLiteral("Optional"), QStringLiteral("ByVal"),
                                      QStringLiteral("ByRef"), QStringLiteral("ParamArray")};
    // "Optional ByVal Count As Long" gives "Count"; an entry holding only keywords gives an empty
    // name.
    const QStringList words = modVexlaneUtility::StripTypeMarks(sEntry).split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (!keywords.contains(word, Qt::CaseInsensitive))
            return word;
    }
    return QString();
}

// An entry naming another property of the class, whose type it stands for.
bool IsPlaceholder(const QString& sType) {
    // Only a single "?" that ends the text counts: "Size?" does, "A?b?" does not.
    return !sType.isEmpty() && sType.indexOf(u'?') == sType.size() - 1;
}

bool IsListMemberBase(const QString& sBaseOn) {
    // Matched anywhere in the text and ignoring case.
    return sBaseOn.contains(QStringLiteral("List_Data"), Qt::CaseInsensitive) ||
           sBaseOn.contains(QStringLiteral("List_Method"), Qt::CaseInsensitive) ||
           sBaseOn.contains(QStringLiteral("List_Event"), Qt::CaseInsensitive);
}

} // namespace

FunctionCtrl::FunctionCtrl(QWidget* parent) : QWidget(parent) {
    BuildControls();
    connect(CkArray, &vb::forms::CheckBox::Click, this, &FunctionCtrl::CkArray_Click);
    for (vb::forms::CheckBox* box : CkGet)
        connect(box, &vb::forms::CheckBox::Click, this, &FunctionCtrl::CkGet_Click);
    connect(lstRetType, &vb::forms::ListBox::Click, this, &FunctionCtrl::lstRetType_Click);
    connect(cboBaseOn, &vb::forms::ComboBox::Click, this, &FunctionCtrl::cboBaseOn_Click);
    // Each of the four buttons hands btn_Click its own index.
    for (int32_t i = 0; i < 4; ++i)
        connect(btn[i], &QPushButton::clicked, this, [this, i] { btn_Click(i); });
    setFocusProxy(TxtName);
}

FunctionCtrl::~FunctionCtrl() = default;

std::shared_ptr<VXComponent> FunctionCtrl::Component() const {
    return modVexlaneMain::ComponentFromPtr(component_);
}

void FunctionCtrl::Update(const std::shared_ptr<VXComponent>& oVXComponent,
                          const std::shared_ptr<VXMember>& oVXMember,
                          const std::shared_ptr<VXKeyListGeneral>& oRetTypes, bool bLoadControl,
                          bool bNewItem) {
    // Without a member, neither a load nor a save does anything.
    if (!oVXMember)
        return;
    if (bLoadControl)
        Load(oVXComponent, oVXMember, oRetTypes, bNewItem);
    else
        Save(*oVXMember);
}

void FunctionCtrl::Load(const std::shared_ptr<VXComponent>& oVXComponent,
                        const std::shared_ptr<VXMember>& oVXMember,
                        const std::shared_ptr<VXKeyListGeneral>& oRetTypes, bool bNewItem) {
    busy_ = true;
    component_ = oVXComponent;
    // The parent's kind later decides the base choices, the key types and whether only a String
    // key is allowed.
    parentClassType_ = oVXComponent ? oVXComponent->ClassType() : ClassType::Not_Vexlane;
    returnTypeLock_ = oVXMember->CannotEditRet();
    heldTypes_ = oRetTypes;
    // These two values are what LoadedTypeChosen and ReturnTypeKind compare the current choice
    // against.
    loadedType_ = oVXMember->ReturnType();
    loadedSays_ = oVXMember->AccessorsSay();
    setAsKeyDef(oVXMember->AsKeyDef());
    // A key definition (asKeyDef_ 1) is never loaded as an array.
    setAsArray(asKeyDef_ == 1 ? 0 : oVXMember->AsArray());
    // For components whose version text begins with "5." the array box is hidden and taken out of
    // the tab order, and the member is loaded as not an array.
    if (oVXComponent && oVXComponent->VBVersion().startsWith(QStringLiteral("5."), Qt::CaseInsensitive)) {
        CkArray->setEnabled(false);
        CkArray->setVisible(false);
        CkArray->setFocusPolicy(Qt::NoFocus);
        CkArray->setProperty("TabIndex", 18);
        setAsArray(0);
    }
    FillArgumentList(*oVXMember);
    LoadAccessors(*oVXMember);
    // Taken right after the accessors load, so the snapshot holds the Let and Set ticks and scopes
    // as they were read.
    KeepWriters();
    setMemberName(oVXMember->MemberName());
    LoadBase(*oVXMember);
    // ArrangeAccessors, reached through setReturnType, returns at once while busy_ is set, so the
    // flag is lowered before the return type is set.
    busy_ = false;
    FillReturnTypes(heldTypes_);
    setReturnType(oVXMember->ReturnType());
    // This runs last, so it decides the name box's state over whatever ApplyNameLock set earlier.
    TxtName->setEnabled(bNewItem);
}

// The argument form shows a default on an Optional argument only; a default the module held on
// another argument stays in the list too, so that an unchanged OK writes it back as it was read.
void FunctionCtrl::FillArgumentList(const VXMember& oVXMember) {
    lstArgs->Clear();
    if (const auto arguments = oVXMember.ArgumentList()) {
        // A trailing return record is not an argument: a list of 3 with a return gives 2 entries,
        // numbered from 1.
        const int32_t count = arguments->Count() - (arguments->HasReturn() ? 1 : 0);
        for (int32_t i = 1; i <= count; ++i) {
            QString entry = arguments->Argument(i);
            const QString value = arguments->AsDefault(vb::Variant(i));
            // "Optional x As Long" with a default of 5 becomes "Optional x As Long = 5"; an entry
            // that already holds "=" is left as it is.
            if (!value.isEmpty() && !entry.contains(u'='))
                entry += QStringLiteral(" = ") + value;
            lstArgs->AddItem(entry);
        }
        lstArgs->setListIndex(lstArgs->ListCount() > 0 ? 0 : -1);
    }
    SetListExtent(lstArgs);
}

void FunctionCtrl::LoadAccessors(const VXMember& oVXMember) {
    // Slots 0 to 3 are Get, Let, Set and Fn; EnableDeclarationRows reads them for rows 1 to 4.
    accessorEnabled_[0] = oVXMember.MemberGetEnabled;
    setHasMemberGet(oVXMember.HasMemberGet);
    setScopeGet(oVXMember.ScopeGet);
    accessorEnabled_[1] = oVXMember.MemberLetEnabled;
    setHasMemberLet(oVXMember.HasMemberLet);
    setScopeLet(oVXMember.ScopeLet);
    accessorEnabled_[2] = oVXMember.MemberSetEnabled;
    setScopeSet(oVXMember.ScopeSet);
    setHasMemberSet(oVXMember.HasMemberSet);
    accessorEnabled_[3] = oVXMember.MemberFnEnabled;
    setHasMemberFn(oVXMember.HasMemberFn);
    setScopeFn(oVXMember.ScopeFn);
}

void FunctionCtrl::LoadBase(const VXMember& oVXMember) {
    cboBaseOn->Clear();
    // asKeyDef_ 0 offers a choice of bases; 1 offers only "Key" and 2 only "List_Data".
    if (asKeyDef_ < 1) {
        cboBaseOn->setEnabled(true);
        baseChoice_ = true;
        // An existing member that has a base, or that was generated, keeps its own base and gets
        // no choices.
        const bool ownBase = !oVXMember.NewComponent() &&
                             (!oVXMember.BaseOn().isEmpty() || IsVexlaneMade(oVXMember.IsVexlane()));
        if (!ownBase) {
            const auto choices = MemberBaseOn(parentClassType_, memberType_);
            modVexlaneUtility::FillListFromKeyList(cboBaseOn, *choices, true, QString());
        }
        // A list data member also gets its own base added after any choices, and the combo is then
        // locked.
        if (ownBase || oVXMember.ListDataMemberEx()) {
            cboBaseOn->AddItem(oVXMember.BaseOn());
            cboBaseOn->setEnabled(false);
            baseChoice_ = false;
        }
    } else {
        cboBaseOn->AddItem(asKeyDef_ == 1 ? QStringLiteral("Key") : QStringLiteral("List_Data"));
    }
    const QString first = cboBaseOn->ListCount() > 0 ? cboBaseOn->List(0) : QString();
    // A member with a name, or a combo with no entries, takes the member's base; a new unnamed
    // member takes the first choice.
    if (!TxtName->Text().isEmpty() || cboBaseOn->ListCount() == 0) {
        const QString base = oVXMember.BaseOn();
        setBaseOn(base.isEmpty() ? first : base);
    } else {
        setBaseOn(first);
    }
    // Kept so that cboBaseOn_Click can go back to this row when it refuses a base.
    baseIndex_ = cboBaseOn->ListIndex();
}

void FunctionCtrl::Save(VXMember& oVXMember) {
    oVXMember.MemberType(memberType_);
    oVXMember.AsKeyDef(asKeyDef_);
    const QString base = BaseOn();
    oVXMember.BaseOn(base);
    oVXMember.HasMemberGet = HasMemberGet();
    oVXMember.HasMemberLet = HasMemberLet();
    oVXMember.HasMemberSet = HasMemberSet();
    oVXMember.HasMemberFn = HasMemberFn();
    oVXMember.ScopeGet = ScopeGet();
    oVXMember.ScopeLet = ScopeLet();
    oVXMember.ScopeSet = ScopeSet();
    oVXMember.ScopeFn = ScopeFn();
    oVXMember.MemberName(TxtName->Text());
    // Runs before the arguments are written, so that under a list base the index argument heads
    // the list that is saved.
    ApplyListIndexArgument(base);
    if (auto arguments = oVXMember.ArgumentList())
        modVexlaneUtility::FillArgumentsFromList(lstArgs, *arguments);
    // None writes the return type empty, which takes the return record out: the member is a Sub.
    oVXMember.ReturnType(ReturnType());
    oVXMember.AsArray(CkArray->Value());
    // A status below 2 is worked out again, 0 without members and 1 with them; a status of 2 or
    // higher is kept.
    if (oVXMember.Status() < 2)
        oVXMember.Status(oVXMember.NoMembers() ? 0 : 1);
    // Interface members keep their origin; every other member is marked as generated.
    if (oVXMember.IsVexlane() != Origin::Interface)
        oVXMember.IsVexlane(Origin::Generated);
    oVXMember.Changed(true);
    busy_ = false;
}

void FunctionCtrl::Clear() {
    cboBaseOn->Clear();
    baseIndex_ = -1;
    lstRetType->Clear();
    heldTypes_.reset();
    loadedType_.clear();
    loadedSays_ = modVexlaneMain::AccessorKind::None;
    parentClassType_ = ClassType::VXCollection;
    asKeyDef_ = 0;
    setBaseOn(QString());
    // Every row is ticked, and every scope below is set to Public.
    for (int32_t row = 0; row < 4; ++row)
        SetAccessor(row, 1);
    setScopeGet(::Scope::Public);
    setScopeLet(::Scope::Public);
    setScopeSet(::Scope::Public);
    setScopeFn(::Scope::Public);
    setMemberName(QString());
    setReturnType(QString());
    CkArray->setValue(0);
}

std::shared_ptr<VXKeyListGeneral> FunctionCtrl::MemberBaseOn(ClassType nClassType, MemberKind nMemberType) {
    auto choices = std::make_shared<VXKeyListGeneral>();
    choices->Sorted(false);
    const auto add = [&](const char* text) { choices->AddItem(QString::fromLatin1(text)); };
    // List kinds get their list base first: a property of a list class is offered List_Data,
    // Class_Data and StdProperty, in that order, since the list is unsorted.
    if (IsListKind(nClassType)) {
        if (nMemberType == MemberKind::Method)
            add("List_Method");
        else if (nMemberType == MemberKind::Property)
            add("List_Data");
        else if (nMemberType == MemberKind::Event)
            add("List_Event");
    }
    switch (nMemberType) {
    case MemberKind::Method:
        add("Method");
        break;
    case MemberKind::Property:
        add("Class_Data");
        add("StdProperty");
        break;
    case MemberKind::Variable:
        add("csVariable");
        break;
    case MemberKind::Event:
        add("Event");
        break;
    case MemberKind::Constant:
        add("Const");
        break;
    default:
        break;
    }
    return choices;
}

void FunctionCtrl::setMemberType(MemberKind nValue) {
    memberType_ = nValue;
    LayoutForMemberType(nValue);
}

QString FunctionCtrl::Text() const {
    switch (memberType_) {
    case MemberKind::Method:
        return QStringLiteral("Method");
    case MemberKind::Variable:
        return QStringLiteral("Variable");
    case MemberKind::Event:
        return QStringLiteral("Event");
    case MemberKind::Constant:
        return QStringLiteral("Const");
    default:
        // Every kind not listed above reads as "Property".
        return QStringLiteral("Property");
    }
}

void FunctionCtrl::setMemberName(const QString& New_MemberName) {
    TxtName->setText(New_MemberName);
    // A name holding "()" ticks the array box.
    CkArray->setValue(New_MemberName.contains(QStringLiteral("()")) ? 1 : 0);
    ApplyNameLock();
}

void FunctionCtrl::ApplyNameLock() {
    // Key definitions and members whose return type cannot be edited keep both the name and the
    // base locked.
    if (asKeyDef_ > 0 || returnTypeLock_) {
        TxtName->setEnabled(false);
        cboBaseOn->setEnabled(false);
        return;
    }
    TxtName->setEnabled(true);
    // The base opens again only where LoadBase left a choice.
    if (baseChoice_)
        cboBaseOn->setEnabled(true);
}

QString FunctionCtrl::BaseOn() const {
    if (cboBaseOn->ListCount() == 0)
        return QString();
    // With no row selected, the first entry is reported.
    return cboBaseOn->List(cboBaseOn->ListIndex() < 0 ? 0 : cboBaseOn->ListIndex());
}

void FunctionCtrl::setBaseOn(const QString& sBaseOn) {
    // Also keeps the combo's click handler from acting on the selection made here.
    if (busy_)
        return;
    busy_ = true;
    modVexlaneUtility::FindListString(cboBaseOn, sBaseOn, true, false);
    // Only a base that was found moves the index argument; baseIndex_ is set either way, to -1
    // when there was no match.
    if (cboBaseOn->ListIndex() >= 0)
        ApplyListIndexArgument(sBaseOn);
    baseIndex_ = cboBaseOn->ListIndex();
    busy_ = false;
}

// A list member's index argument would take the place of the user's own argument of that name,
// which the save drops as a second declaration of the name: the base stays as it was.
void FunctionCtrl::cboBaseOn_Click() {
    if (busy_ || cboBaseOn->ListIndex() < 0)
        return;
    const QString base = cboBaseOn->List(cboBaseOn->ListIndex());
    if (const QString clash = IndexArgumentClash(base); !clash.isEmpty()) {
        busy_ = true;
        // The previous row is restored with busy_ raised, so the restore does not come back
        // through this handler.
        cboBaseOn->setListIndex(baseIndex_);
        busy_ = false;
        vb::MsgBox(QStringLiteral("Argument - \"") + clash + QStringLiteral("\"\r\n\r\n") +
                   QStringLiteral("Has the Name of the List Argument \"") + IndexArgumentOfComponent() +
                   QStringLiteral("\""));
        return;
    }
    baseIndex_ = cboBaseOn->ListIndex();
    ApplyListIndexArgument(base);
}

QString FunctionCtrl::IndexArgumentOfComponent() const {
    const auto component = Component();
    return component ? IndexArgument(component->ClassType()) : QString();
}

// For a positional list under List_Data, the arguments "x As Long" and "Index As String" give
// "Index As String": it is not the index argument itself but declares the same name, Index.
QString FunctionCtrl::IndexArgumentClash(const QString& sBaseOn) const {
    const QString index = IndexArgumentOfComponent();
    if (index.isEmpty() || !IsListMemberBase(sBaseOn))
        return QString();
    const QString name = ArgumentName(index);
    for (int32_t i = 0; i < lstArgs->ListCount(); ++i) {
        const QString entry = lstArgs->List(i);
        if (!SameArgument(entry, index) && ArgumentName(entry).compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

void FunctionCtrl::ApplyListIndexArgument(const QString& sBaseOn) {
    const auto component = Component();
    if (!component)
        return;
    const QString index = IndexArgument(component->ClassType());
    if (index.isEmpty())
        return;
    if (IsListMemberBase(sBaseOn)) {
        // An index argument already at the top is left alone, so repeating the step adds nothing.
        if (lstArgs->ListCount() == 0 || !SameArgument(lstArgs->List(0), index)) {
            // A copy the user moved down would be declared twice once the top one is added.
            for (int32_t i = lstArgs->ListCount() - 1; i >= 1; --i) {
                if (SameArgument(lstArgs->List(i), index))
                    lstArgs->RemoveItem(i);
            }
            lstArgs->AddItem(index, 0);
        }
    } else if (lstArgs->ListCount() > 0 && SameArgument(lstArgs->List(0), index)) {
        lstArgs->RemoveItem(0);
    }
    if (lstArgs->ListCount() > 0)
        SetListExtent(lstArgs);
}

// The held list stays offered with the box checked, so an array keeps the type it was chosen with.
void FunctionCtrl::setAsArray(int16_t nValue) {
    // The box is set first, because FillReturnTypes reads it.
    CkArray->setValue(nValue != 0 ? 1 : 0);
    FillReturnTypes(heldTypes_);
}

void FunctionCtrl::CkArray_Click() {
    if (busy_)
        return;
    busy_ = true;
    // Applying the box's own new value refills the types with the held list kept.
    setAsArray(CkArray->Value());
    busy_ = false;
}

void FunctionCtrl::FillReturnTypes(const std::shared_ptr<VXKeyListGeneral>& oTypes) {
    busy_ = true;
    // Read before the list is cleared, so the same type can be selected again afterwards.
    const QString noted = ReturnType();
    const bool array = CkArray->Value() == 1;
    std::shared_ptr<VXKeyListGeneral> entries;
    bool onlyString = false;
    // A key definition gets the key types, or only String where the parent takes only string keys;
    // a list definition gets the held types; otherwise the held types are used, all types only
    // when there are none and the array box is ticked.
    if (asKeyDef_ == 1) {
        onlyString = TakesStringKeyOnly(parentClassType_);
        entries = modVexlaneMain::KeyTypes;
    } else if (asKeyDef_ == 2) {
        entries = oTypes;
    } else if (oTypes) {
        entries = oTypes;
    } else if (array) {
        entries = modVexlaneMain::AllTypes;
    }
    lstRetType->Clear();
    if (onlyString)
        lstRetType->AddItem(QStringLiteral("String"));
    else if (entries)
        modVexlaneUtility::FillListFromKeyList(lstRetType, *entries, true, QString());
    // With neither held types nor a ticked array box, the loaded type offered here can be the
    // list's only entry.
    if (asKeyDef_ == 0)
        OfferType(lstRetType, loadedType_);
    modVexlaneUtility::FindListString(lstRetType, noted, true, true);
    SetListExtent(lstRetType);
    // A locked return type also locks the array box and the argument buttons.
    lstRetType->setEnabled(!returnTypeLock_);
    CkArray->setEnabled(!returnTypeLock_);
    EnableArgumentButtons(!returnTypeLock_);
    busy_ = false;
}

void FunctionCtrl::SelectReturnType(const QString& sRetType) {
    // A property with no type selects Variant.
    const QString type =
        sRetType.isEmpty() && memberType_ == MemberKind::Property ? QStringLiteral("Variant") : sRetType;
    modVexlaneUtility::FindListString(lstRetType, type, true, true);
}

QString FunctionCtrl::ReturnType() const {
    if (memberType_ == MemberKind::Event || lstRetType->ListCount() == 0 || lstRetType->ListIndex() < 0)
        return QString();
    QString type = lstRetType->List(lstRetType->ListIndex());
    // Only the entry None itself: a class whose name holds the letters keeps its type.
    if (type.compare(QStringLiteral("None"), Qt::CaseInsensitive) == 0)
        type = memberType_ == MemberKind::Property ? QStringLiteral("Variant") : QString();
    // "Long" with the box ticked reads "Long()".
    if (CkArray->Value() != 0)
        type += QStringLiteral("()");
    return type;
}

void FunctionCtrl::setReturnType(const QString& sRetType) {
    // The selection below raises the list's click; this flag stops that click from moving the
    // accessor ticks.
    typeFromCode_ = true;
    FillReturnTypes(heldTypes_);
    SelectReturnType(sRetType);
    // The array box follows the given type's "()", after the selection has been made.
    CkArray->setValue(sRetType.contains(QStringLiteral("()")) ? 1 : 0);
    ArrangeAccessors(true);
    typeFromCode_ = false;
}

int32_t FunctionCtrl::ReturnTypeKind() const {
    const auto component = Component();
    // Result 0 is a value or String, 1 is Variant and 2 is an object type; 1 is also the answer
    // when nothing can be judged, which leaves both writer rows open.
    if (!component || lstRetType->ListCount() == 0 || lstRetType->ListIndex() < 0)
        return 1;
    // A type nobody knows may be either kind, and only the user knows which: both rows stay open, and
    // what is ticked decides.
    if (UnknownTypeGuess())
        return 1;
    QString type = lstRetType->List(lstRetType->ListIndex());
    // The type the member was loaded with keeps the kind its accessors gave it, so that an OK with
    // nothing changed keeps them; another type a property names takes what that property says.
    const bool loaded = LoadedTypeChosen();
    modVexlaneMain::AccessorKind says = loaded ? loadedSays_ : modVexlaneMain::AccessorKind::None;
    // "Other?" takes the return type of the property Other, or Variant when the class has none by
    // that name.
    if (IsPlaceholder(type)) {
        const QString name = modVexlaneUtility::StripTypeMarks(type);
        const auto member = component->Exists(name) ? component->Item(name) : nullptr;
        type = member ? member->ReturnTypeEx() : QStringLiteral("Variant");
        if (member && !loaded)
            says = member->AccessorsSay();
    }
    // A blank names no type, as None does: both count as an object type.
    if (type.trimmed().isEmpty())
        return 2;
    // The project's own types decide as they do for the fit and the writer: an Enum or a record
    // takes a Let, a class a Set.
    const auto model = modVexlaneMain::ComponentsFromPtr(component->VXComponentsPtr());
    // With a model, the project's own types are looked up; without one, only the type code
    // decides.
    switch (model ? VXTypeFit::TypeKind(type, model->TypeLookup(), says)
                  : modVXCode::TypeClassOf(modVexlaneMain::MemberTypeCode(type, says))) {
    case modVXCode::TypeClass::Value:
    case modVXCode::TypeClass::String:
        return 0;
    case modVXCode::TypeClass::Variant:
        return 1;
    case modVXCode::TypeClass::Object:
        break;
    }
    return 2;
}

std::optional<modVXCode::TypeClass> FunctionCtrl::UnknownTypeGuess() const {
    const auto component = Component();
    const auto model = component ? modVexlaneMain::ComponentsFromPtr(component->VXComponentsPtr()) : nullptr;
    // No guess without a model or a selection; blanks, placeholders, None and any type the model
    // knows give none either.
    if (!model || lstRetType->ListIndex() < 0)
        return std::nullopt;
    const QString type = lstRetType->List(lstRetType->ListIndex());
    if (type.trimmed().isEmpty() || IsPlaceholder(type) || vb::TextEqual(type, QStringLiteral("None")))
        return std::nullopt;
    const VXTypeLookup types = model->TypeLookup();
    if (VXTypeFit::KnownTypeKind(type, types))
        return std::nullopt;
    // Only a type the model does not know gets a guess.
    return VXTypeFit::TypeKind(type, types);
}

// An array's mark is the box's, not the entry's.
bool FunctionCtrl::LoadedTypeChosen() const {
    if (lstRetType->ListIndex() < 0)
        return false;
    const QString entry = lstRetType->List(lstRetType->ListIndex());
    // A loaded "Long()" counts as chosen when the entry "Long" is selected.
    return vb::TextEqual(entry, loadedType_) || vb::TextEqual(entry + QStringLiteral("()"), loadedType_);
}

void FunctionCtrl::KeepWriters() {
    // Index 0 holds the Let tick and index 1 the Set tick; the scopes are taken from the same two
    // rows.
    loadedWriters_ = {CkGet[1]->Value(), CkGet[2]->Value()};
    loadedWriterScopes_ = {ScopeLet(), ScopeSet()};
    onLoadedType_ = true;
}

// Only as the user chooses the type: a member loaded keeps the ticks it was written with, and gets
// them back with its type, as the user left them there, whatever the guess made of them on the way.
// The tick that moves takes its scope along, as the fit moves an accessor; a property without a writer
// is left without one.
void FunctionCtrl::TickGuessedAccessors() {
    if (memberType_ != MemberKind::Property || asKeyDef_ == 1)
        return;
    if (LoadedTypeChosen()) {
        busy_ = true;
        for (int32_t writer = 0; writer < 2; ++writer) {
            SetAccessor(writer + 1, loadedWriters_[writer]);
            SetScope(writer + 2, loadedWriterScopes_[writer]);
        }
        busy_ = false;
        onLoadedType_ = true;
        return;
    }
    // The snapshot is taken when the user first moves off the loaded type, so ticks changed while
    // that type was chosen are the ones that come back.
    if (onLoadedType_) {
        KeepWriters();
        onLoadedType_ = false;
    }
    const auto guess = UnknownTypeGuess();
    // A Variant guess keeps both writers as they are.
    if (!guess || *guess == modVXCode::TypeClass::Variant)
        return;
    const bool object = *guess == modVXCode::TypeClass::Object;
    // An object guess moves the writer to Set (tick 2) and off Let (tick 1); a value guess does
    // the reverse.
    const int32_t taken = object ? 2 : 1;
    const int32_t left = object ? 1 : 2;
    if (CkGet[taken]->Value() == 0 && CkGet[left]->Value() == 0)
        return;
    busy_ = true;
    // The writer that becomes ticked takes the other's scope only if it was not ticked already:
    // guessed Object with Let ticked Private and Set unticked leaves Set ticked Private and Let
    // unticked.
    if (CkGet[taken]->Value() == 0)
        SetScope(taken + 1, Scope(left + 1));
    SetAccessor(taken, 1);
    SetAccessor(left, 0);
    busy_ = false;
}

void FunctionCtrl::ArrangeAccessors(bool bRefill) {
    if (busy_)
        return;
    busy_ = true;
    // Both values are read before any refill, which could change the selection.
    const int32_t kind = ReturnTypeKind();
    const QString noted = ReturnType();
    // Without a refill the entry chosen stays selected, None included: choosing another one from
    // inside the list's own change of row would leave its current row apart from the row it shows.
    if (bRefill) {
        FillReturnTypes(heldTypes_);
        if (!noted.isEmpty())
            SelectReturnType(noted);
    }
    if (memberType_ == MemberKind::Event) {
        // Only row 0 is closed for an event; for methods and the remaining kinds the rows are left
        // as they are.
        EnableDeclarationRows(0, 0, false);
    } else if (memberType_ == MemberKind::Property) {
        EnableDeclarationRows(0, 0, true);
        EnableDeclarationRows(1, 1, true);
        // Rows 2 and 3 are Let and Set: an object type closes Let and a value type closes Set.
        EnableDeclarationRows(2, 2, kind != 2);
        EnableDeclarationRows(3, 3, kind != 0);
        EnableDeclarationRows(4, 4, true);
    }
    busy_ = false;
}

void FunctionCtrl::EnableDeclarationRows(int32_t nFirst, int32_t nLast, bool bEnabled) {
    for (int32_t row = nFirst; row <= nLast; ++row) {
        FramePFP[row]->setEnabled(bEnabled);
        // Row 0 has no tick; rows 1 to 4 also need their accessor to be allowed, while the frame
        // follows bEnabled alone.
        const bool enabled = row == 0 ? bEnabled : bEnabled && accessorEnabled_[row - 1];
        if (row > 0)
            CkGet[row - 1]->setEnabled(enabled);
        // Each row owns the three options 3*row to 3*row+2.
        for (int32_t option = 3 * row; option < 3 * row + 3; ++option)
            OptPFP[option]->setEnabled(enabled);
    }
}

void FunctionCtrl::CkGet_Click() {
    if (busy_)
        return;
    // A tick change refills the types and opens or closes the rows again.
    ArrangeAccessors(true);
}

void FunctionCtrl::lstRetType_Click() {
    if (busy_)
        return;
    ArrangeAccessors(false);
    // Only a type the user chooses moves the writer ticks.
    if (!typeFromCode_)
        TickGuessedAccessors();
}

void FunctionCtrl::SetAccessor(int32_t nRow, int32_t nValue) {
    // Values outside 0 to 2 become 1, so SetAccessor(row, 5) ticks the box.
    CkGet[nRow]->setValue(nValue >= 0 && nValue <= 2 ? static_cast<int16_t>(nValue) : 1);
}

int32_t FunctionCtrl::AccessorValue(int32_t nRow) const {
    // A tick disabled on its own counts as 0; one disabled only through its frame keeps its value.
    return OwnEnabled(CkGet[nRow]) ? CkGet[nRow]->Value() : 0;
}

int32_t FunctionCtrl::HasMemberGet() const {
    // A member that is not a property always reports a Get, and never a Let or a Set.
    return memberType_ != MemberKind::Property ? 1 : AccessorValue(0);
}

int32_t FunctionCtrl::HasMemberLet() const {
    if (memberType_ != MemberKind::Property)
        return 0;
    // A key definition always has a Let, and never a Set or an Fn.
    return asKeyDef_ == 1 ? 1 : AccessorValue(1);
}

int32_t FunctionCtrl::HasMemberSet() const {
    if (memberType_ != MemberKind::Property || asKeyDef_ == 1)
        return 0;
    return AccessorValue(2);
}

int32_t FunctionCtrl::HasMemberFn() const {
    return asKeyDef_ == 1 ? 0 : AccessorValue(3);
}

::Scope FunctionCtrl::Scope(int32_t nRow) const {
    // With no option selected the scope is 1; if several are selected, the last one wins.
    int32_t scope = 1;
    for (int32_t position = 0; position < 3; ++position) {
        if (OptPFP[3 * nRow + position]->Value())
            scope = position + 1;
    }
    return static_cast<::Scope>(scope);
}

void FunctionCtrl::SetScope(int32_t nRow, ::Scope nValue) {
    const int32_t scope = ScopeNumber(nValue);
    // A scope outside 1 to 3 leaves the options as they are.
    if (scope >= 1 && scope <= 3)
        OptPFP[3 * nRow + scope - 1]->setValue(true);
}

void FunctionCtrl::SetListExtent(vb::forms::ListBox* oList) {
    // The list's font gives the width of an "X", which the helper uses to set how far the list can
    // scroll.
    modVexlaneUtility::SetListHorizontalExtent(QFontMetrics(oList->font()).horizontalAdvance(u'X'), oList);
}
