#pragma once
// What the tests of the program's forms share: a machine folder of their own with scripted boxes and
// dialogs, and a script that takes the user's part at each modal show.
#include "DEMOCODE/forms/ShowModal.h"

#include "platform/forms/CommonDialogs.h"
#include "platform/runtime/MsgBox.h"

#include "tests/support/WidgetTest.h"

#include <QDialog>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace demotest {

// Each modal show runs the next step with the shown form; a show with no step left fails the test.
// The names of the forms shown are kept in order.
class ModalScript {
public:
    using Step = std::function<void(QDialog& form)>;

    ModalScript() {
        vxdemo::SetModalHook([this](QDialog& form) {
            shown.push_back(QString::fromUtf8(form.metaObject()->className()));
            if (steps_.empty()) {
                ADD_FAILURE() << "no step for " << shown.back().toStdString();
                return;
            }
            const Step step = std::move(steps_.front());
            steps_.pop_front();
            step(form);
        });
    }
    ~ModalScript() { vxdemo::SetModalHook(nullptr); }

    ModalScript& Then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    bool Done() const { return steps_.empty(); }

    std::vector<QString> shown;

private:
    std::deque<Step> steps_;
};

class DemoTest : public widgettest::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        ++testsInProcess;
        vb::SetMessageBoxService(boxes);
        vb::forms::SetCommonDialogService(dialogs);
    }
    void TearDown() override {
        vb::forms::SetCommonDialogService(nullptr);
        vb::SetMessageBoxService(nullptr);
        MachineTest::TearDown();
    }

    // The tests this process has run, this one included: a test of what a program's first draws are
    // needs the process to itself, as CTest gives every test.
    static inline int testsInProcess = 0;

    std::shared_ptr<vb::ScriptedMessageBoxService> boxes = std::make_shared<vb::ScriptedMessageBoxService>();
    std::shared_ptr<vb::forms::ScriptedCommonDialogService> dialogs =
        std::make_shared<vb::forms::ScriptedCommonDialogService>();
    ModalScript script;
};

// The text of a list view's cell, row and column from 0.
inline QString Cell(const QTreeWidget* view, int row, int column) {
    const QTreeWidgetItem* item = view->topLevelItem(row);
    return item ? item->text(column) : QStringLiteral("<no row>");
}

} // namespace demotest
