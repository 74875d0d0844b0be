#pragma once
// One member of a designed class: a property, method, event, variable or constant, with its accessors
// and their scopes, its arguments and return type, the standard member it is based on, and its marks
// for generation. A component keeps its members under their names.
#include "addin/codetext/VXCodes.h"
#include "addin/codetext/modVexlaneMainTypes.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class VXArguments;
class VXCodeLines;
class VXComponent;
class VXComponents;

class VXMember : public vb::Object {
public:
    VXMember();
    ~VXMember() override;
    VXMember(const VXMember&) = delete;
    VXMember& operator=(const VXMember&) = delete;

    QString TypeName() const override { return QStringLiteral("VXMember"); }

    // Accessors: 1 written, 0 not. Get is the Property Get of a property and the procedure itself of a
    // method; Fn is a property's Boolean function named after the member with "Fn" appended.
    int32_t HasMemberGet = 1;
    int32_t HasMemberLet = 0;
    int32_t HasMemberSet = 0;
    int32_t HasMemberFn = 0;
    // Whether the member editor lets the user switch that accessor.
    bool MemberGetEnabled = true;
    bool MemberLetEnabled = true;
    bool MemberSetEnabled = true;
    bool MemberFnEnabled = true;
    // Methods and events use ScopeGet.
    Scope ScopeGet = Scope::Public;
    Scope ScopeLet = Scope::Public;
    Scope ScopeSet = Scope::Public;
    Scope ScopeFn = Scope::Public;

    QString Arguments() const;
    void Arguments(const QString& sNewArgs);
    QString ArgumentsEx() const;
    std::shared_ptr<VXArguments> ArgumentList() const { return mArgumentList; }
    // The member keeps a copy of the given list, marked changed.
    void ArgumentList(const std::shared_ptr<VXArguments>& oArgumentList);
    std::shared_ptr<VXArguments> NewArgumentObject() const;

    // 0 none, 1 the list's key member, 2 its item member; anything else is stored as 0.
    int32_t AsKeyDef() const { return mAsKeyDef; }
    void AsKeyDef(int32_t vData) { mAsKeyDef = (vData == 1 || vData == 2) ? vData : 0; }
    // The return-as-array flag, kept in the argument list's last record.
    int16_t AsArray() const;
    void AsArray(int16_t vData);
    QString Description() const { return mDescription; }
    void Description(const QString& vData) { mDescription = vData; }
    // Empty on a generated member means the role its class kind gives it.
    QString BaseOn() const;
    void BaseOn(const QString& sBaseOn) { mBaseOn = sBaseOn; }
    bool CannotEditRet() const { return mCannotEditRet; }
    void CannotEditRet(bool bCannotEditRet) { mCannotEditRet = bCannotEditRet; }
    // Writing passes the same value on to the owning component.
    bool Changed() const { return mChanged; }
    void Changed(bool bChanged);
    bool Flag() const { return mFlag; }
    void Flag(bool value) { mFlag = value; }
    int32_t HelpContextID() const { return mHelpContextID; }
    void HelpContextID(int32_t vData) { mHelpContextID = vData; }
    QString HelpFileName() const;
    // A value outside the three origins is stored as Not_Vexlane.
    Origin IsVexlane() const { return mIsVexlane; }
    void IsVexlane(Origin value) {
        mIsVexlane = OriginFromNumber(OriginNumber(value)).value_or(Origin::Not_Vexlane);
    }
    QString MemberName() const { return mMemberName; }
    // The name of the Boolean Function a property named sProperty is written with.
    static QString FunctionNameOf(const QString& sProperty) { return sProperty + QStringLiteral("Fn"); }
    // The name of the Function this member is written with, where it has one (a key has none).
    QString FunctionName() const;
    void MemberName(const QString& sMemberName);
    QString MemberNameEx() const;
    // A value outside the five kinds is stored as a property.
    MemberKind MemberType() const { return mMemberType; }
    void MemberType(MemberKind vData);
    bool NewComponent() const { return mNewComponent; }
    void NewComponent(bool bNew) { mNewComponent = bNew; }
    Requirement Required() const { return mRequired; }
    void Required(Requirement bRequired) { mRequired = bRequired; }
    int32_t Status() const { return mStatus; }
    void Status(int32_t nstatus) { mStatus = nstatus; }
    // Whether the members' window lists the member, for the user to see and to name: the add-in's
    // internal routines, variables and constants it keeps to itself.
    bool IsListed() const {
        return !IsInternal(mRequired) && mMemberType != MemberKind::Variable &&
               mMemberType != MemberKind::Constant;
    }

    bool HasArguments() const;
    bool HasReturn() const;
    void HasReturn(bool bHasReturn);
    QString ReturnType() const;
    // A type ending in "()" sets AsArray as well.
    void ReturnType(const QString& vData);
    QString ReturnTypeEx() const;
    QString ReturnTypeExAs() const;
    // What the member's own accessors say of the kind of its type, for a type the project does not
    // declare: a property's Let without Set a value, its Set without Let an object; where they say
    // nothing, the kind its lines were written with for the type it names now (WrittenCode), so that
    // only a member never written is left to the type words' guess. A placeholder type ("x?") takes
    // what the property it names says.
    modVexlaneMain::AccessorKind AccessorsSay() const;
    // The code the member's lines in the module were last written with, kept with the type text they
    // were written for: read back from the module, or taken as the add-in writes the class.
    void WrittenCode(modVexlaneMain::TypeCode nCode) { mWritten = WrittenAs{ReturnTypeEx(), nCode}; }
    // That code, where it was written for the type text sType; nothing else.
    std::optional<modVexlaneMain::TypeCode> WrittenCode(const QString& sType) const;
    // The code the member's lines hold: WrittenCode for its type where kept, else ReturnTypeCode.
    modVexlaneMain::TypeCode WrittenTypeCode() const;
    // The code the member's type is written with: its type by modVexlaneMain::MemberTypeCode, with the
    // names of the scope that lives.
    modVexlaneMain::TypeCode ReturnTypeCode() const;

    std::weak_ptr<VXComponent> VXComponentPtr() const { return mVXComponentPtr; }
    void VXComponentPtr(std::weak_ptr<VXComponent> vNewValue);
    std::weak_ptr<VXComponents> VXComponentsPtr() const;
    // The buffer the member's code is generated into, made when first asked for: most members hold
    // no generated lines most of the time.
    std::shared_ptr<VXCodeLines> CodeLines() const;
    // Lets the generated lines go once they are in the module.
    void ReleaseCodeLines() { mCodeLines.reset(); }

    // Roles by BaseOn.
    bool ClassMember() const;
    bool StdProperty() const;
    bool StdClassMember() const;
    bool StdListMember() const;
    bool ListDataMember() const;
    bool ListDataMemberEx() const;
    bool NoMembers() const;

    // Declaration texts.
    QString MemberAs() const;
    QString MemberAsEx() const;
    QString DeReferenceMember() const;
    // The first line of one procedure: nGetLetSet 0 Fn, 1 Let, 2 Set, 3 Get (properties only).
    QString ProcedureDeclaration(int32_t nGetLetSet = 0) const;

    void CopyFrom(const VXMember& oOriginal, bool bChanged = false);
    void NewMemberInit(const QString& sMemberName, const QString& sBaseOn, Requirement nRequire,
                       int32_t nstatus, MemberKind nMemberType, const QString& sProcReqArgs,
                       const QString& sRetType, int32_t nAsKeyDef, int32_t nHasGet, Scope nScopeGet,
                       bool bMemberGetEnabled, int32_t nHasLet, Scope nScopeLet, bool bMemberLetEnabled,
                       int32_t nHasSet, Scope nScopeSet, bool bMemberSetEnabled, int32_t nHasFn,
                       Scope nScopeFn, bool bMemberFnEnabled, bool bCannotEditRet, Origin nIsVexlane,
                       int32_t nHelpContextID = 0, const QString& sDescription = QString());
    // The list's key and item declarations; mKey and mItem receive their name words.
    void SetKeyItem(const QString& sKeyAs, QString& mKey, const QString& sItemAs, QString& mItem);
    // The declarations alone, for a caller that has no use for their name words.
    void SetKeyItemAs(const QString& sKeyAs, const QString& sItemAs) {
        mKeyAs = sKeyAs;
        mItemAs = sItemAs;
    }
    QString KeyAs() const { return mKeyAs; }
    QString ItemAs() const { return mItemAs; }
    // The name words of the key and item declarations, as SetKeyItem or the last generation left them.
    QString KeyName() const { return mKeyName; }
    QString ItemName() const { return mItemName; }
    void SubstituteArguments();
    // Marks the member changed when an argument or the return type refers to member sItem.
    void UpDateChange(const QString& sItem);
    void UpdateScope(Scope PublicOrPrivate);
    void ReadClass_InitMember();
    // The scopes that the fit to the project's types made Friend, which it gives back once the member
    // takes no record that needs it; a Friend the user chose is not among them. Held in memory only: a
    // member read back holds none.
    enum class FitScope : uint8_t { Get = 1, Let = 2, Set = 4, Fn = 8 };
    bool FriendByFit(FitScope nScope) const { return (mFriendByFit & uint8_t(nScope)) != 0; }
    void FriendByFit(FitScope nScope, bool bSet) {
        mFriendByFit =
            bSet ? uint8_t(mFriendByFit | uint8_t(nScope)) : uint8_t(mFriendByFit & ~uint8_t(nScope));
    }

    // Code generation into the member's own buffer. WhatPropertyCode: 0 Fn, 1 Let, 2 Set, 3 Get, any
    // other value every part; nInterfaceCode writes declarations only.
    void CreateProcedure(int32_t WhatPropertyCode, bool nInterfaceCode, bool bClear);
    void PropertyCode(const QString& sFunct, int32_t WhatPropertyCode, bool bClear, bool bIndex = false);
    void CreateInterface(MemberKind MemberType, int32_t nGetLetSet, bool bClear = false);
    // The generated text while the member is changed and active; hands it over once.
    QString ClassCodeText();

private:
    std::shared_ptr<VXComponent> Component() const;
    QString PropertyDeclaration(int32_t nGetLetSet) const;

    int32_t mAsKeyDef = 0;
    QString mDescription;
    int32_t mHelpContextID = 0;
    std::shared_ptr<VXArguments> mArgumentList;
    QString mMemberName;
    MemberKind mMemberType = MemberKind::Property;
    QString mBaseOn;
    bool mCannotEditRet = false;
    Requirement mRequired = Requirement::Free;
    int32_t mStatus = 0;
    mutable std::shared_ptr<VXCodeLines> mCodeLines;
    std::weak_ptr<VXComponent> mVXComponentPtr;
    QString mKeyAs;
    QString mItemAs;
    QString mKeyName;
    QString mItemName;
    bool mChanged = true;
    bool mFlag = false;
    bool mNewComponent = true;
    Origin mIsVexlane = Origin::Not_Vexlane;
    uint8_t mFriendByFit = 0;
    struct WrittenAs {
        QString type;
        modVexlaneMain::TypeCode code;
    };
    std::optional<WrittenAs> mWritten;
};
