#pragma once
// What the editor tests share: the module data started, scripted message boxes, a project model
// built in the test, and an answer for a modal dialog that a command opens.
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "platform/runtime/MsgBox.h"

#include "tests/support/AddInProcessState.h"
#include "tests/support/WidgetTest.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace membertest {

// Answers the version question as the environment would.
class VersionListener : public IVXComponentsEvents {
public:
    QString Version = QStringLiteral("6.0");
    void GetVBVersion(QString& VBVersion) override { VBVersion = Version; }
};

class EditorTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        model = std::make_shared<VXComponents>();
        model->setEventListener(&version);
    }
    void TearDown() override {
        model->setEventListener(nullptr);
        MachineTest::TearDown();
    }

    std::shared_ptr<VXComponent> AddComponent(const QString& name, int32_t kind) {
        auto added = model->NewComponentObject();
        added->ClassTypeInitialize(ClassType(kind));
        added->ComponentName(name);
        added->IsVexlane(Origin::Generated);
        model->AddItem(added, name);
        return added;
    }

    static std::shared_ptr<VXMember> AddMember(VXComponent& owner, const QString& name,
                                               const QString& returnType, int32_t memberType = 2) {
        auto member = owner.NewMemberObject();
        member->MemberName(name);
        member->MemberType(static_cast<MemberKind>(memberType));
        member->ReturnType(returnType);
        owner.AddItem(member, name);
        return member;
    }

    // An unsorted list of type names in the given order, as the main window offers them.
    static std::shared_ptr<VXKeyListGeneral> Types(const QStringList& names) {
        auto list = std::make_shared<VXKeyListGeneral>();
        list->Sorted(false);
        for (const QString& name : names)
            list->AddItem(name);
        return list;
    }

    QStringList Prompts() const {
        QStringList prompts;
        for (const auto& shown : boxes->shown())
            prompts << shown.Prompt;
        return prompts;
    }

    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    testsupport::AddInProcessState state{{.boxes = boxes}};
    VersionListener version;
    std::shared_ptr<VXComponents> model;
};

// Once the next modal dialog is up, hands it to answer (which must close it).
inline void WhenModal(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

inline QStringList Entries(const QListWidget* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

} // namespace membertest
