#pragma once
// The project model: the designed classes of the open project, keyed by class name, each with a
// separate copy of its state as last read from or written to the project. Made with std::make_shared,
// so that its components can link back to it.
#include "addin/codetext/VXCodes.h"
#include "addin/codetext/modVexlaneMainTypes.h"
#include "addin/model/design/VXKeyedList.h"
#include "addin/model/design/VXTypeFit.h"
#include "platform/runtime/Object.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class VXComponent;
class VXKeyListGeneral;
class VXMember;
namespace VBIDE {
class CodeModule;
class VBComponent;
class VBE;
class VBProject;
} // namespace VBIDE

// The events of the project model; the owner that listens installs itself and removes itself before
// it goes.
class IVXComponentsEvents {
public:
    virtual ~IVXComponentsEvents() = default;
    // Declared for the listener's sake; the model never raises it.
    virtual void ProgressBarStatus(int32_t /*Status*/) {}
    virtual void ProgressBarText(const QString& /*Text*/) {}
    virtual void UpDatefrmMain(const std::shared_ptr<VXComponent>& /*oVXComponent*/) {}
    // The handler answers with the development environment's version text.
    virtual void GetVBVersion(QString& /*VBVersion*/) {}
};

struct VXComponentsRecord {
    std::shared_ptr<VXComponent> Item;
    std::shared_ptr<VXComponent> ItemBackUp;
    QString Key;
};

class VXComponents : public VXKeyedList<VXComponentsRecord>,
                     public vb::Object,
                     public std::enable_shared_from_this<VXComponents> {
public:
    VXComponents();
    ~VXComponents() override;

    QString TypeName() const override { return QStringLiteral("VXComponents"); }

    void setEventListener(IVXComponentsEvents* listener) { mEvents = listener; }
    IVXComponentsEvents* eventListener() const { return mEvents; }

    // A new component's name is checked first (ComponentNameRefusal): a refused one is reported in
    // vb::Err() and gives 0, as a key the list holds already does.
    int32_t AddItem(ItemType Item, const QString& Key, int32_t Index = 0);
    // Add gives the component now stored, or none when the name was refused.
    ItemType Add(ItemType Item, const QString& Key, int32_t Index = 0);
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override;

    std::shared_ptr<VXComponents> Components() { return shared_from_this(); }
    QString VBVersion();
    QString HelpFileName() const { return mHelpFileName; }
    void HelpFileName(const QString& value) { mHelpFileName = value; }

    // Update Project's first step, before any class is written: the implementers' copies of each member
    // a changed interface's update will leave as its module holds it are put back, so that no class
    // implements a declaration its interface does not make, whichever is written first.
    void LeaveRefusedCopies(VBIDE::VBE& VBInstance);

    // The stored copy of a record; a missing record is reported (28500) and gives none.
    std::shared_ptr<VXComponent> ItemBackUp(const vb::Variant& vKeyIndex);
    void ItemBackUp(const vb::Variant& vKeyIndex, std::shared_ptr<VXComponent> ItemBackUp);
    bool ItemBackUpFn(const vb::Variant& vKeyIndex, std::shared_ptr<VXComponent>& ItemBackUp);

    // The project whose classes the model holds: ReadClass and Update Project set it. New names are
    // checked against its modules and in its code page.
    std::weak_ptr<VBIDE::VBProject> VBProjectPtr() const { return mVBProjectPtr; }
    void VBProjectPtr(std::weak_ptr<VBIDE::VBProject> value) { mVBProjectPtr = std::move(value); }
    // Why sName cannot name a new component, or empty when it can: Visual Basic's rules for a module
    // name, the project's code page, and no module of the project already named so (ignoring case).
    QString ComponentNameRefusal(const QString& sName) const;
    // Why sName cannot name a member, or empty: the rules of a procedure name, room for the generated
    // field "m" & name, and the project's code page.
    QString MemberNameRefusal(const QString& sName) const;
    // The same for a member of a component outside any model: the machine's code page without a project.
    static QString MemberNameRefusal(const QString& sName, const VBIDE::VBProject* oProject);
    // Why a text of the design (a description, a type) cannot go into the project's files, or empty.
    QString TextRefusal(const QString& sText) const;

    // Reads the names of the enums and record types that the project's modules declare.
    void ReadDeclaredTypes(const VBIDE::VBProject& oProject);
    // The code of a type the project knows by name: a class of the model is an object, an enum a Long,
    // a record type a record of the project; nothing for a name it does not know. The enums and record
    // types are read from the linked project when first needed, and again after the project has
    // changed or a component has come to or left the model.
    std::optional<modVexlaneMain::TypeCode> ProjectTypeCode(const QString& sName);
    // Whether sName is a record type that a standard module of the project declares: a class takes
    // such a record in no Public procedure, event or Public variable. A public class module's record
    // is no such record.
    bool IsModuleRecord(const QString& sName);
    // ProjectTypeCode's answers, with the project's own name and its modules' names taken for the
    // qualifiers of a type name (modShared.TRec, as VB reads it).
    modVexlaneMain::ProjectTypeNames TypeNames();
    // The two answers above, for the fit of a member to the project's types.
    VXTypeLookup TypeLookup();
    // The stamp of the answers above as they are now, the declared types read again where they may no
    // longer hold.
    VXTypesStamp TypesNow();

    // For as long as it lives the model writes one of its own class modules, which declare no type of
    // the project: the changes the project hears meanwhile leave the declared types as they were read,
    // so that writing many components reads the other modules once.
    class OwnModuleWrite {
    public:
        explicit OwnModuleWrite(VXComponents& oModel);
        ~OwnModuleWrite();
        OwnModuleWrite(const OwnModuleWrite&) = delete;
        OwnModuleWrite& operator=(const OwnModuleWrite&) = delete;

    private:
        VXComponents& mModel;
        std::optional<uint64_t> mOuter;
    };

    // A new, empty component linked to this model and not added to it.
    std::shared_ptr<VXComponent> NewComponentObject();
    void CheckPropertyBagIncluded();
    void CheckIVXPropertyBagIncluded(const VXComponent& oBaseVXComponent, bool bAddIfMissing = false);
    bool IsProjectClass(const QString& sClassName, bool bIncludeVBObjects = false);
    QString CheckVXClassName(const QString& sClassName, bool bChanged = false) const;
    // Removes from oList every class whose item-class chain runs into sComponentName.
    void StopRecursion(const QString& sComponentName, VXKeyListGeneral& oList);
    void UpDateFormMain(const std::shared_ptr<VXComponent>& oVXComponent);

    // Adds a component for a class module: 0 when a marked class was read to the end, else -1 (an
    // unmarked class stays as a read-only component).
    int32_t ReadClass(VBIDE::VBComponent& oVBComponent);
    // Whether a class module carries a class marker that reads as the add-in's own work.
    static bool IsVexlaneModule(const VBIDE::CodeModule& oCode);
    // Adds the support module to the active project; errors of the environment reach the caller.
    void AddModVexlane(VBIDE::VBE& oVBInstance);

    bool Interface_InUse(const QString& sInterface);
    bool Interface_AddComponent(const std::shared_ptr<VXComponent>& oVXComponent, const QString& sBaseOn,
                                const QString& sClassName);
    void Interface_MemberChanged(const VXComponent& oParentInterface, const VXMember& oInterfaceMember);
    // The members of their own ("Class.Member") that copies of the interface's member sMemberName would
    // be written over: a copy is named by the interface's name, "_" and the member's name.
    QStringList Interface_OwnMembersNamed(const QString& sInterface, const QString& sMemberName);
    void Interface_MemberRemove(const QString& sParentInterface, const QString& sMemberName);
    void Interface_Remove(const QString& sInterface);
    void Interface_UpDateAll(const VXComponent& oParentInterface);

protected:
    void ItemAdded(int32_t Index) override;
    // Which modules are the model's own decides which are read for declared types.
    void StoreItem(VXComponentsRecord& record, ItemType NewItem) override;
    void StoreKey(VXComponentsRecord& record, const QString& NewKey) override;
    void RemovingAt(int32_t Index) override;
    void SetClassMembersToNull() override;

private:
    friend class VXComponent;

    bool RefusesName(const QString& sKey, const QString& sProcedure) const;
    std::vector<std::shared_ptr<VBIDE::VBComponent>> TypeModules(const VBIDE::VBProject& oProject);
    // Names of ASCII characters, told apart without regard to case: an open table of the model's keys
    // by their hash, at most half full.
    struct AsciiNames {
        explicit AsciiNames(size_t nCount);
        void insert(const QString& sName);
        bool contains(QStringView sName) const;

    private:
        size_t slotOf(QStringView sName) const;
        std::vector<const QString*> mSlots;
    };
    std::optional<AsciiNames> VexlaneMadeNames() const;
    bool IsVexlaneMadeClass(const QString& sName, const std::optional<AsciiNames>& made);
    QString ListOfChain(const VXComponent& oComponent, const QString& sComponentName);
    bool ReadMembers(VXComponent& oComponent, VBIDE::CodeModule& oCode);
    void ProgressText(const QString& sText);
    void AddSupportComponent(const QString& sName, ClassType nClassType);
    std::shared_ptr<VXComponent> BaseForInterface(const QString& sBaseOn, const QString& sClassName,
                                                  bool& bRefused);

    // The walks pass the names of the interfaces already on their path; a component on the path is not
    // visited again, so interfaces that implement each other end the walk.
    void Interface_MemberChanged(const VXComponent& oParentInterface, const VXMember& oInterfaceMember,
                                 const QStringList& path);
    void Interface_OwnMembersNamed(const QString& sInterface, const QString& sMemberName,
                                   const QStringList& path, QStringList& found);
    void Interface_MemberRemove(const QString& sParentInterface, const QString& sMemberName,
                                const QStringList& path);
    void Interface_UpDateAll(const VXComponent& oParentInterface, const QStringList& path);

    QString mHelpFileName;
    IVXComponentsEvents* mEvents = nullptr;
    std::weak_ptr<VBIDE::VBProject> mVBProjectPtr;
    struct DeclaredTypes {
        QHash<QString, modVexlaneMain::TypeCode> byName; // by lower-case name
        QSet<QString> moduleRecords;                     // lower-case names of standard modules' records
        std::weak_ptr<const VBIDE::VBProject> project;
        uint64_t changes = 0; // the project's change count when they were read, or last known to hold
    };
    bool DeclaredTypesHold(const VBIDE::VBProject& oProject) const;
    // The declared types as they are now, read again where they may no longer hold; none without a
    // project.
    const DeclaredTypes* CurrentDeclaredTypes();
    // Nothing until read, and again whenever they may no longer hold.
    std::optional<DeclaredTypes> mDeclaredTypes;
    // While the model writes its own module: the project's change count when the write began.
    std::optional<uint64_t> mOwnWriteFrom;
    // The declared types last read, which outlive the read that may no longer hold, so that a read that
    // finds them again does not move the stamp.
    QHash<QString, modVexlaneMain::TypeCode> mDeclaredSeen;
    QSet<QString> mModuleRecordsSeen;
    QSet<QString> mQualifiersSeen; // lower-case names of the project and its modules
    VXTypesStamp mTypesStamp;
    void NoteDeclaredTypes(const QHash<QString, modVexlaneMain::TypeCode>& byName,
                           const QSet<QString>& moduleRecords, const QSet<QString>& qualifiers);
};
