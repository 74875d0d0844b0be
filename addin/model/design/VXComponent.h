#pragma once
// One designed class: its definition (module name, kind, base, description, help context, comment
// switch, the options of a generated list, the interfaces it implements) and its members, keyed by
// member name. A component lives in a project model and is made with std::make_shared, so that its
// members can link back to it.
#include "addin/codetext/VXCodes.h"
#include "addin/model/design/VXKeyedList.h"
#include "addin/model/design/VXTypeFit.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class VXCodeLines;
class VXComponents;
class VXKeyListGeneral;
class VXMember;
class VXArguments;
struct VXStandardMember;
namespace VBIDE {
class CodeModule;
class VBE;
} // namespace VBIDE

// The events a component raises while it is written into the project; the owner that listens
// installs itself and removes itself before it goes.
class IVXComponentEvents {
public:
    virtual ~IVXComponentEvents() = default;
    // Declared for the listener's sake; the component never raises it.
    virtual void Status(int32_t /*Status*/) {}
    virtual void StatusClear(int32_t /*Count*/) {}
    virtual void StatusLabelText(const QString& /*Text*/) {}
    virtual void StatusRefresh() {}
    virtual void StatusItemText(const QString& /*Text*/) {}
    virtual void StatusUpDate(int32_t /*Count*/, const QString& /*Text*/) {}
};

struct VXComponentRecord {
    std::shared_ptr<VXMember> Item;
    QString Key;
};

class VXComponent : public VXKeyedList<VXComponentRecord>,
                    public vb::Object,
                    public std::enable_shared_from_this<VXComponent> {
public:
    VXComponent();
    ~VXComponent() override;

    QString TypeName() const override { return QStringLiteral("VXComponent"); }
    QString ClassName() const { return ClassNameOf(TypeName()); }

    void setEventListener(IVXComponentEvents* listener) { mEvents = listener; }
    IVXComponentEvents* eventListener() const { return mEvents; }

    // A member's name is checked first (MemberNameRefusal): a refused one is reported in vb::Err() and
    // gives 0, as a key the list holds already does.
    int32_t AddItem(ItemType Item, const QString& Key, int32_t Index = 0);
    // Add gives the member now stored, or none when the name was refused.
    ItemType Add(ItemType Item, const QString& Key, int32_t Index = 0);
    // Why sName cannot name a member of this component, or empty when it can: the model's rules for
    // member names, in the code page of the model's project.
    QString MemberNameRefusal(const QString& sName) const;

    // Definition.
    QString Description() const { return mDescription; }
    void Description(const QString& value) { mDescription = value; }
    QString BaseOn() const { return mBaseOn; }
    void BaseOn(const QString& value) { mBaseOn = value; }
    QString ComponentName() const { return mComponentName; }
    void ComponentName(const QString& value) { mComponentName = value; }
    // Writing the kind also puts its name into BaseOn (nothing for the unnamed list kind).
    ::ClassType ClassType() const { return mClassType; }
    void ClassType(::ClassType value);
    bool Comment() const { return mComment; }
    void Comment(bool value) { mComment = value; }
    int32_t HelpContextID() const { return mHelpContextID; }
    void HelpContextID(int32_t value) { mHelpContextID = value; }
    int32_t IncludeVXDebugMode() const { return mIncludeVXDebugMode; }
    void IncludeVXDebugMode(int32_t value) { mIncludeVXDebugMode = value; }
    // A value outside the three origins is stored as Not_Vexlane.
    Origin IsVexlane() const { return mIsVexlane; }
    void IsVexlane(Origin value) {
        mIsVexlane = OriginFromNumber(OriginNumber(value)).value_or(Origin::Not_Vexlane);
    }
    bool NewComponent() const { return mNewComponent; }
    void NewComponent(bool value) { mNewComponent = value; }

    // The options a generated list starts with, and its key and item fields.
    bool ListCompare() const { return mListCompare; }
    void ListCompare(bool value) { mListCompare = value; }
    bool ListDescending() const { return mListDescending; }
    void ListDescending(bool value) { mListDescending = value; }
    bool ListSorted() const { return mListSorted; }
    void ListSorted(bool value) { mListSorted = value; }
    bool ListUnique() const { return mListUnique; }
    void ListUnique(bool value) { mListUnique = value; }
    QString ListDef() const { return mListDef; }
    void ListDef(const QString& value) { mListDef = value; }
    QString ListDefAs() const { return mListDefAs; }
    void ListDefAs(const QString& value) { mListDefAs = value; }
    QString ListKey() const { return mListKey; }
    void ListKey(const QString& value) { mListKey = value; }
    QString ListKeyAs() const { return mListKeyAs; }
    void ListKeyAs(const QString& value) { mListKeyAs = value; }
    // The class a list holds: kept only when it is a class of the project (the Item member then
    // returns it), else "List_Data"; a kind-8 component keeps any name, other kinds none.
    QString ListOf() const { return mListOf; }
    void ListOf(const QString& value);

    // Links.
    std::weak_ptr<VXComponents> VXComponentsPtr() const { return mVXComponentsPtr; }
    void VXComponentsPtr(std::weak_ptr<VXComponents> value) { mVXComponentsPtr = std::move(value); }
    std::shared_ptr<VXComponent> Component() { return shared_from_this(); }
    QString HelpFileName() const;
    QString VBVersion() const;
    std::shared_ptr<VXKeyListGeneral> ImplementedList() const;
    // The buffer the class-level code is generated into, made when first asked for.
    std::shared_ptr<VXCodeLines> CodeLines() const;

    // The kind that governs the code of a member: the property-bag interfaces by name, else the kind
    // of the implemented interface the name begins with, else the component's own.
    ::ClassType ClassTypeEx(const VXMember& oVXMember) const;

    // Member tests, factories, copies.
    bool ClassMember(int32_t Index) const;
    bool ClassProperty(int32_t Index) const;
    bool ListDataMember(int32_t Index) const;
    bool ListDataMemberEx(int32_t Index) const;
    bool StdClassMember(int32_t Index) const;
    bool StdListMember(int32_t Index) const;
    bool Has_StdInterface(::ClassType nClassType);

    std::shared_ptr<VXMember> NewMemberObject();
    std::shared_ptr<VXArguments> NewArgumentObject();

    // A deep copy: new members, the component's own back-links and code lines kept.
    void CopyFrom(const VXComponent& oOriginal, bool bChanged = false);
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override;
    void ClearFlags();

    // Standard members by kind.
    void ClassTypeInitialize(::ClassType nClassType = ::ClassType::Not_Vexlane);
    void LoadKeyDefault();

    // Implemented interfaces.
    void Interface_Add(const QString& sInterface);
    void Interface_AddPrefix(const QString& sPrefix);
    void Interface_MemberChanged(const VXComponent& oParentInterface, const VXMember& oInterfaceMember);
    void Interface_MemberRemove(const QString& sInterface, const QString& sMemberName);
    void Interface_Remove(const QString& sInterface);
    void Interface_UpDateAll(const VXComponent& oParentInterface);
    bool IsImplemented(const QString& sImplemented);
    // The members of this component's own (no copies of an interface) named as the copies of the
    // interface sInterface's members would be, in the interface's order: implementing it would write
    // the copies over them.
    QStringList OwnMembersNamedAsCopies(const QString& sInterface);
    // A class cannot implement an interface with a public method or property named with "_": VB
    // refuses the Implements line. The names of the members of this component that an interface of
    // it declares so, in list order: an interface declares every member Public but the private copies
    // of the interfaces it implements itself, which are not its members.
    QStringList UnderscoredInterfaceMembers() const;
    // VB refuses a class module's Public procedure or variable that takes a record of a standard module,
    // and a Friend one is no part of an interface: the names of the members an interface of this
    // component would declare with such a record, in list order.
    QStringList ModuleRecordInterfaceMembers(const VXTypeLookup& oTypes) const;
    // Whether a class implementing an interface takes in its members of the kind: methods, properties
    // and variables; events are no part of what it implements.
    static bool IsImplementedKind(MemberKind nMemberType);
    // Whether oMember, under its name in this component, is one of the internal routines or a copy of
    // one through the interfaces this component implements, however deep: neither is ever copied into
    // an interface or an implementer.
    bool IsInternalRoutine(const VXMember& oMember) const;

    // Fits every member to the project's types of oModel (VXTypeFit::FitMember); true when one changed,
    // which marks the component changed too.
    bool FitToProjectTypes(VXComponents& oModel, std::vector<VXWrittenCode>* pWritten = nullptr);
    // The fit Update Project takes for every class; whether the class is to be written. A class that
    // did not change since it was fitted against the model's types as they are now fits as it did, and
    // is only looked at. Else it is fitted, and one the fit leaves alone joins the update where a type
    // its members name is known now for another code than the one it was written with; a class read
    // back and unchanged is fitted in the members that name a type only the project may declare, and
    // compared with the codes its lines were written with.
    bool FitForUpdate(VXComponents& oModel);
    // The fit again, with its record, once the update put members back as the module holds them.
    void FitForUpdateAgain(VXComponents& oModel);

    // Reading from and writing into the project.
    void InitExistingClass(const QString& sComponentName, ::ClassType nClassType, const QString& sListOf,
                           std::weak_ptr<VXComponents> nVXComponentsPtr);
    void ReadImplements(VBIDE::CodeModule& oCode);
    // Keeps, for each property of a type that only the project or nobody declares, the code its lines
    // in the module were written with, so that the first Update Project after an open sees the classes
    // whose types changed kind while the project was closed.
    void ReadWrittenCodes(const VBIDE::CodeModule& oCode);
    // Writes a changed generated class: a new module, or the existing one updated in place. False when
    // nothing was written or the writing failed (the module and the flags then stay as they were).
    [[nodiscard]] bool UpDateProject(VBIDE::VBE& VBInstance, VXComponents& oVXComponentsObject);
    // Update an existing class or interface module in place: true when it was brought up to date,
    // false when an error stopped the update (the lines already changed stay changed).
    [[nodiscard]] bool UpDateComponentCode(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject);
    void DeleteProcDecl(VXKeyListGeneral& DeleteProcs, VXMember& oOldMember, VXMember& oNewMember);
    void UpDateProcedureDeclaration(VXComponent& oOldVXComponent, VXKeyListGeneral& oMemberDeclare);
    // The text of a new interface module after its header; empty after a failure.
    QString VirtualInterfaceCode();
    [[nodiscard]] bool UpDateInterfaceComponent(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject);

protected:
    void ItemAdded(int32_t Index) override;
    void ChangedWritten() override;
    void SetClassMembersToNull() override;
    void ClearRest() override;
    QString ErrorSource(const QString& Procedure) const override {
        return ClassName() + QStringLiteral("::") + Procedure;
    }

private:
    friend class VXComponents;
    // The machine that writes the class into the project works on its definition and members.
    friend class VXComponentWriter;

    bool IsPropertyWith(int32_t Index, bool (VXMember::*test)() const) const;
    // The fit of a class read back and unchanged since: now takes the codes its types are written with.
    void FitReadBack(VXComponents& oModel, std::vector<VXWrittenCode>& now);
    bool RefusesName(const QString& sKey, const QString& sProcedure) const;

    void NewMemberInit(const VXStandardMember& row);
    void AddStandardMembers(::ClassType nClassType);
    std::shared_ptr<VXComponents> Owner() const;

    // The interface walks carry the names of the interfaces already on their way (per path), so that
    // interfaces that implement each other end the walk instead of recursing without end.
    void Interface_MemberChanged(const VXComponent& oParentInterface, const VXMember& oInterfaceMember,
                                 const QStringList& path);
    void Interface_MemberRemove(const QString& sInterface, const QString& sMemberName,
                                const QStringList& path);
    void Interface_Remove(const QString& sInterface, const QStringList& path);
    bool IsCopyTakenOff(VXComponents& oModel, const QString& sInterface, const QString& sPrefix,
                        const QString& sMemberName);
    void Interface_UpDateAll(const VXComponent& oParentInterface, const QStringList& path);
    bool GetInterfaceComponent(VXComponents& oModel, std::shared_ptr<VXComponent>& oCopy,
                               const QString& sInterface, bool& bPropertyBag);

    QString mDescription;
    QString mBaseOn;
    ::ClassType mClassType = ::ClassType::Not_Vexlane;
    mutable std::shared_ptr<VXCodeLines> mCodeLines;
    // What Update Project last fitted the class against, or for a class read back what its lines were
    // written with; nothing before, and a copy has none of its own.
    std::optional<VXTypesFitted> mTypesFitted;
    bool mComment = false;
    QString mComponentName;
    std::weak_ptr<VXComponents> mVXComponentsPtr;
    int32_t mHelpContextID = 0;
    std::shared_ptr<VXKeyListGeneral> mImplementedList;
    int32_t mIncludeVXDebugMode = 0;
    Origin mIsVexlane = Origin::Not_Vexlane;
    bool mListCompare = true;
    QString mListDef;
    QString mListDefAs;
    bool mListDescending = false;
    QString mListKey;
    QString mListKeyAs;
    QString mListOf;
    bool mListSorted = true;
    bool mListUnique = true;
    bool mNewComponent = true;
    IVXComponentEvents* mEvents = nullptr;
};
