#pragma once
// The definition of one member of a designed class: its name, the procedure it is based on, its
// return type with "Return as Array", its arguments and, for a property, which accessors are written
// and with which scope. The member dialog holds one instance per member kind and moves a member in
// and out with Update.
//
// Values set in code raise the children's clicks as the user's do; the busy flag is what keeps the
// control's own changes out of its handlers, and a load relies on which of them get through.
#include "addin/codetext/VXCodes.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVexlaneMainTypes.h"
#include "addin/editors/TextBoxHookCtrl.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/OptionButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class VXComponent;
class VXKeyListGeneral;
class VXMember;

class FunctionCtrl : public QWidget {
    Q_OBJECT
public:
    // The kind and order of the argument buttons.
    enum ArgumentButton { AddArgument = 0, DeleteArgument = 1, MoveUp = 2, MoveDown = 3 };

    explicit FunctionCtrl(QWidget* parent = nullptr);
    ~FunctionCtrl() override;

    // bLoadControl: the member into the control (oRetTypes the return types offered, bNewItem whether
    // the name may change); otherwise the control into the member.
    void Update(const std::shared_ptr<VXComponent>& oVXComponent, const std::shared_ptr<VXMember>& oVXMember,
                const std::shared_ptr<VXKeyListGeneral>& oRetTypes, bool bLoadControl, bool bNewItem);
    void Clear();
    // The bases a member of a kind can have in a component of a kind, in the order offered.
    static std::shared_ptr<VXKeyListGeneral> MemberBaseOn(ClassType nClassType, MemberKind nMemberType);

    MemberKind MemberType() const { return memberType_; }
    void setMemberType(MemberKind nValue);
    // The caption of the member tab.
    QString Text() const;
    QString MemberName() const { return TxtName->Text(); }
    void setMemberName(const QString& New_MemberName);
    QString ReturnType() const;
    void setReturnType(const QString& sRetType);
    QString BaseOn() const;
    void setBaseOn(const QString& sBaseOn);
    int16_t AsArray() const { return CkArray->Value(); }
    void setAsArray(int16_t nValue);
    int32_t AsKeyDef() const { return asKeyDef_; }
    void setAsKeyDef(int32_t nValue) { asKeyDef_ = (nValue == 1 || nValue == 2) ? nValue : 0; }
    ClassType ParentClassType() const { return parentClassType_; }
    void setParentClassType(ClassType nValue) { parentClassType_ = nValue; }

    int32_t HasMemberGet() const;
    void setHasMemberGet(int32_t nValue) { SetAccessor(0, nValue); }
    int32_t HasMemberLet() const;
    void setHasMemberLet(int32_t nValue) { SetAccessor(1, nValue); }
    int32_t HasMemberSet() const;
    void setHasMemberSet(int32_t nValue) { SetAccessor(2, nValue); }
    int32_t HasMemberFn() const;
    void setHasMemberFn(int32_t nValue) { SetAccessor(3, nValue); }

    // Why the arguments cannot stand as listed: a ParamArray on a property written with a Let, Set or
    // Function, whose value VB would have to declare after it. Empty where they can.
    QString ParamArrayRefusal() const;

    // The Get row of a property, the first row of the other kinds; the Let ignores a code outside the
    // three scopes.
    ::Scope ScopeGet() const { return Scope(memberType_ == MemberKind::Property ? 1 : 0); }
    void setScopeGet(::Scope nValue) { SetScope(memberType_ == MemberKind::Property ? 1 : 0, nValue); }
    ::Scope ScopeLet() const { return Scope(2); }
    void setScopeLet(::Scope nValue) { SetScope(2, nValue); }
    ::Scope ScopeSet() const { return Scope(3); }
    void setScopeSet(::Scope nValue) { SetScope(3, nValue); }
    ::Scope ScopeFn() const { return Scope(4); }
    void setScopeFn(::Scope nValue) { SetScope(4, nValue); }

    std::array<QLabel*, 4> Label1{};
    TextBoxHookCtrl* TxtName = nullptr;
    vb::forms::ComboBox* cboBaseOn = nullptr;
    vb::forms::ListBox* lstRetType = nullptr;
    vb::forms::CheckBox* CkArray = nullptr;
    vb::forms::ListBox* lstArgs = nullptr;
    QWidget* btns = nullptr;
    std::array<QPushButton*, 4> btn{};
    QGroupBox* FrameProperty = nullptr;
    std::array<QGroupBox*, 6> FramePFP{};
    std::array<vb::forms::CheckBox*, 4> CkGet{};
    vb::forms::CheckBox* CkAsKey = nullptr;
    std::array<vb::forms::OptionButton*, 17> OptPFP{};

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildRows();
    void BuildArgumentButtons();

    // Loading and saving.
    void Load(const std::shared_ptr<VXComponent>& oVXComponent, const std::shared_ptr<VXMember>& oVXMember,
              const std::shared_ptr<VXKeyListGeneral>& oRetTypes, bool bNewItem);
    void Save(VXMember& oVXMember);
    void LoadAccessors(const VXMember& oVXMember);
    void LoadBase(const VXMember& oVXMember);
    void FillArgumentList(const VXMember& oVXMember);

    // The rules.
    void FillReturnTypes(const std::shared_ptr<VXKeyListGeneral>& oTypes);
    void SelectReturnType(const QString& sRetType);
    int32_t ReturnTypeKind() const;
    // The type words' guess for the chosen entry where nobody knows its type (neither the language,
    // the project nor the platform's libraries); nothing for any other entry.
    std::optional<modVXCode::TypeClass> UnknownTypeGuess() const;
    // Takes the Let and Set rows as they stand for the loaded type, to give them back with it.
    void KeepWriters();
    // The list's entry is the type the member was loaded with.
    bool LoadedTypeChosen() const;
    // The loaded type gives back the Let and Set the member was loaded with; a type nobody knows moves
    // the writer to the Let for a value the words guess, to the Set for an object.
    void TickGuessedAccessors();
    void ArrangeAccessors(bool bRefill);
    void EnableDeclarationRows(int32_t nFirst, int32_t nLast, bool bEnabled);
    void ApplyListIndexArgument(const QString& sBaseOn);
    QString IndexArgumentOfComponent() const;
    // The user's entry that bears the name of the index argument the base would put on top; empty
    // when there is none.
    QString IndexArgumentClash(const QString& sBaseOn) const;
    void ApplyNameLock();
    void SetAccessor(int32_t nRow, int32_t nValue);
    int32_t AccessorValue(int32_t nRow) const;
    ::Scope Scope(int32_t nRow) const;
    void SetScope(int32_t nRow, ::Scope nValue);
    void SetListExtent(vb::forms::ListBox* oList);
    std::shared_ptr<VXComponent> Component() const;

    // The layout by member kind, the placement and the argument buttons.
    void LayoutForMemberType(MemberKind nMemberType);
    void LayoutProperty();
    void LayoutMethodOrEvent(bool bEvent);
    void ApplyTabOrder();
    void Place();
    void EnableArgumentButtons(bool bEnabled);
    void btn_Click(int32_t Index);
    void AddArgumentFromDialog(VXComponent& oVXComponent);
    void DeleteSelectedArgument();
    void MoveSelectedArgument(int32_t nStep);

    void CkArray_Click();
    void CkGet_Click();
    void lstRetType_Click();
    void cboBaseOn_Click();

    MemberKind memberType_ = MemberKind::Property;
    ClassType parentClassType_ = ClassType::Not_Vexlane;
    int32_t asKeyDef_ = 0;
    std::array<bool, 4> accessorEnabled_{true, true, true, true};
    bool returnTypeLock_ = false;
    bool baseChoice_ = false;
    int32_t baseIndex_ = -1;
    std::shared_ptr<VXKeyListGeneral> heldTypes_;
    QString loadedType_;
    // What the loaded member's accessors say of the kind of its type, which decides for that type where
    // the project does not declare it.
    modVexlaneMain::AccessorKind loadedSays_ = modVexlaneMain::AccessorKind::None;
    // The Let and Set rows, ticks and scopes, as the user left them on the loaded type, which choosing
    // that type again gives back; whether the loaded type is still the one chosen.
    std::array<int16_t, 2> loadedWriters_{};
    std::array<::Scope, 2> loadedWriterScopes_{::Scope::Public, ::Scope::Public};
    bool onLoadedType_ = false;
    std::weak_ptr<VXComponent> component_;
    bool busy_ = false;
    // While setReturnType chooses the type: the user's choice alone has the guess tick the accessors.
    bool typeFromCode_ = false;
};
