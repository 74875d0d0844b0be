#pragma once
// Chooses the interfaces a component implements: the project's interface components and the two
// property-bag interfaces, each with a check mark, ticked where the component implements it. After an
// OK the caller applies the marks with Update.
#include "addin/editors/EditorDialog.h"
#include "platform/forms/ListBox.h"

#include <QLabel>
#include <QPointer>
#include <array>

class VXComponent;
class VXComponents;
class VXKeyListGeneral;

class frmInterface : public EditorDialog {
    Q_OBJECT
public:
    explicit frmInterface(QWidget* parent = nullptr);

    // Lists "PropertyBag" and "IVXPropertyBag", then the model's other interfaces in model order,
    // each once; these only while no other interface implements the component. The owner is not used.
    void InitForm(const QPointer<QWidget>& oFrm, VXComponents& oVXComponents, VXComponent& oVXComponent);
    // Adds the ticked interfaces the component lacks and removes the unticked ones it has; an
    // interface the list does not offer is left as it is.
    void Update(VXComponents& oVXComponents, VXComponent& oVXComponent);

    // 0 "&Project Interfaces:", 1 the instructions.
    std::array<QLabel*, 2> Label1;
    vb::forms::ListBox* const lstInterfaces;

protected:
    void Form_Load() override;
    void cmdAction_Click(int16_t Index) override;

private:
    // Whether an interface other than the component sName lists sName (a whole name, ignoring case)
    // among the interfaces it implements.
    static bool IsImplementedByInterface(VXComponents& oVXComponents, const QString& sName);
    void AddInterface(const QString& sName, int32_t nPosition, VXKeyListGeneral& oImplemented);
    // The public members of the model's interface sName that VB would refuse to implement.
    static QStringList UnderscoredMembers(VXComponents& oVXComponents, const QString& sName);
    static QString OwnMembersRefusal(const QString& sClass, const QString& sInterface,
                                     const QStringList& sMembers);
};
