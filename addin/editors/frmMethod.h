#pragma once
// The member dialog: creates or edits one property, method or event of a component. The first tab
// chooses the kind and takes the description and help context id; the second holds the definition
// page of that kind. OK checks the name and the return value, stores the member into the component
// and hides the dialog; the main window keeps one instance and fills it again for every edit.
#include "addin/editors/DecideCtrl.h"
#include "addin/editors/EditorDialog.h"
#include "addin/editors/FunctionCtrl.h"
#include "platform/forms/TabStrip.h"

#include <QFrame>

#include <array>
#include <cstdint>
#include <memory>

class VXComponent;
class VXKeyListGeneral;
class VXMember;

class frmMethod : public EditorDialog {
    Q_OBJECT
public:
    explicit frmMethod(QWidget* parent = nullptr);
    ~frmMethod() override;

    // A blank sMemberName makes a new member of kind nMemberType (a method, property or event),
    // which joins the component only at OK; otherwise the component's member of that name is
    // edited and the kind is not read. False, with Cancel True and nothing loaded, when the component holds
    // no such member.
    bool InitForm(const std::shared_ptr<VXComponent>& oVXComponent, const QString& sMemberName,
                  const std::shared_ptr<VXKeyListGeneral>& vReturnTypes,
                  MemberKind nMemberType = MemberKind::Property);

    // The type names the pages offer for this member: "None", the given types, then the other
    // properties of the component as placeholders ("Key?").
    std::shared_ptr<VXKeyListGeneral> ReturnTypes() const { return mReturnTypes; }
    // The page of the chosen kind: 0 property, 1 method, 2 event.
    int16_t CurrentPage() const { return mCurrentPage; }

    vb::forms::TabStrip* const TabStrip1;
    DecideCtrl* const DecideCtrl1;
    std::array<FunctionCtrl*, 3> FunctionCtrl1{};

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int16_t& Cancel) override;
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override;
    void cmdAction_Click(int16_t Index) override;

private:
    void BuildReturnTypeList(VXComponent& oVXComponent, const std::shared_ptr<VXKeyListGeneral>& vReturnTypes,
                             const QString& sMemberName, int32_t nAsKeyDef);
    void TabStrip1_Click();
    void ShowPage(QWidget* oPage);
    void OK();
    QString NameRefusal(const QString& sName);
    // Why a list cannot take the page's member: its Item would be an array; empty where it can.
    QString ListItemRefusal(const FunctionCtrl& oPage, const QString& sName) const;
    // Why the page's types cannot go into the class: an event's argument of a record that a standard
    // module declares, which Visual Basic refuses in any class; empty when they can.
    QString RecordRefusal(const FunctionCtrl& oPage, const QString& sName) const;
    QString InterfaceMemberRefusal(const FunctionCtrl& page, const QString& sName) const;
    QString CopyNameRefusal(const FunctionCtrl& oPage, const QString& sName) const;
    // Why the name cannot be stored beside the names of the Functions properties are written with.
    QString FunctionNameRefusal(const FunctionCtrl& oPage, const QString& sName) const;
    void ReleaseEdit();

    QFrame* const tabPanel_;
    int16_t mCurrentPage = 0;
    bool mNewMember = false;
    std::shared_ptr<VXComponent> mVXComponent;
    std::shared_ptr<VXMember> mVXMember;
    std::shared_ptr<VXKeyListGeneral> mReturnTypes;
};
