#pragma once
// The project model: the designed classes of the open project, keyed by class name, each with a
// separate copy of its state as last read from or written to the project. Made with std::make_shared,
// so that its components can link back to it.
#include "addin/codetext/VXCodes.h"
#include "addin/model/VXKeyedList.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class VXComponent;
class VXKeyListGeneral;
class VXMember;
namespace VBIDE {
class CodeModule;
class VBComponent;
class VBE;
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

    // Add gives the component now stored, or none when the name was refused.
    ItemType Add(ItemType Item, const QString& Key, int32_t Index = 0);
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override;

    std::shared_ptr<VXComponents> Components() { return shared_from_this(); }
    QString VBVersion();
    QString HelpFileName() const { return mHelpFileName; }
    void HelpFileName(const QString& value) { mHelpFileName = value; }

    // The stored copy of a record; a missing record is reported (28500) and gives none.
    std::shared_ptr<VXComponent> ItemBackUp(const vb::Variant& vKeyIndex);
    void ItemBackUp(const vb::Variant& vKeyIndex, std::shared_ptr<VXComponent> ItemBackUp);
    bool ItemBackUpFn(const vb::Variant& vKeyIndex, std::shared_ptr<VXComponent>& ItemBackUp);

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
    // Adds the support module to the active project; errors of the environment reach the caller.
    void AddModVexlane(VBIDE::VBE& oVBInstance);

    bool Interface_InUse(const QString& sInterface);
    bool Interface_AddComponent(const std::shared_ptr<VXComponent>& oVXComponent, const QString& sBaseOn,
                                const QString& sClassName);
    void Interface_MemberChanged(const VXComponent& oParentInterface, const VXMember& oInterfaceMember);
    void Interface_MemberRemove(const QString& sParentInterface, const QString& sMemberName);
    void Interface_Remove(const QString& sInterface);
    void Interface_UpDateAll(const VXComponent& oParentInterface);

protected:
    void ItemAdded(int32_t Index) override;
    void SetClassMembersToNull() override { mHelpFileName.clear(); }

private:
    friend class VXComponent;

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
    void Interface_MemberRemove(const QString& sParentInterface, const QString& sMemberName,
                                const QStringList& path);
    void Interface_UpDateAll(const VXComponent& oParentInterface, const QStringList& path);

    QString mHelpFileName;
    IVXComponentsEvents* mEvents = nullptr;
};
